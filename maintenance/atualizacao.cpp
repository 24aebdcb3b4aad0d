#include "atualizacao.h"

#include "arquivo_ini.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "dm_mysql.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "mensagens.h"
#include "texto_ansi.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QCursor>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace zorv {

namespace t = textos_atualizacao;

QByteArray CifraVigenere(const QByteArray& texto, const QByteArray& chave) {
    if (chave.isEmpty()) return texto;
    QByteArray r(texto.size(), '\0');
    for (qsizetype i = 0; i < texto.size(); ++i)
        r[i] = static_cast<char>((static_cast<unsigned char>(texto[i]) +
                                  static_cast<unsigned char>(chave[i % chave.size()])) & 0xFF);
    return r;
}

QByteArray DecifraVigenere(const QByteArray& cifrado, const QByteArray& chave) {
    if (chave.isEmpty()) return cifrado;
    QByteArray r(cifrado.size(), '\0');
    for (qsizetype i = 0; i < cifrado.size(); ++i)
        r[i] = static_cast<char>((256 + static_cast<unsigned char>(cifrado[i]) -
                                  static_cast<unsigned char>(chave[i % chave.size()])) & 0xFF);
    return r;
}

namespace {

// The AES key of a deployment key, derived once per run.
QByteArray chaveDerivada(const QByteArray& chave) {
    static QMutex trava;
    static QHash<QByteArray, QByteArray> derivadas;
    QMutexLocker l(&trava);
    auto it = derivadas.constFind(chave);
    if (it != derivadas.constEnd()) return *it;
    QByteArray k(32, '\0');
    if (PKCS5_PBKDF2_HMAC(chave.constData(), int(chave.size()),
                          reinterpret_cast<const unsigned char*>(kSalChave.constData()), int(kSalChave.size()),
                          kIteracoesChave, EVP_sha256(), int(k.size()),
                          reinterpret_cast<unsigned char*>(k.data())) != 1)
        return {};
    derivadas.insert(chave, k);
    return k;
}

struct FechaCtx {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

constexpr int kTamanhoNonce = 12;
constexpr int kTamanhoTag = 16;

unsigned char* u(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }
const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

}  // namespace

QString CifraParametro(const QString& valor, const QByteArray& chave, const QString& parametro) {
    const QByteArray k = chaveDerivada(chave);
    if (chave.isEmpty() || k.isEmpty()) return {};
    const QByteArray claro = valor.toUtf8(), ad = parametro.toUtf8();
    QByteArray nonce(kTamanhoNonce, '\0'), cifrado(claro.size() + 16, '\0'), tag(kTamanhoTag, '\0');
    if (RAND_bytes(u(nonce), kTamanhoNonce) != 1) return {};
    std::unique_ptr<EVP_CIPHER_CTX, FechaCtx> c(EVP_CIPHER_CTX_new());
    int n = 0, fim = 0;
    if (!c || EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, u(k), u(nonce)) != 1 ||
        EVP_EncryptUpdate(c.get(), nullptr, &n, u(ad), int(ad.size())) != 1 ||
        EVP_EncryptUpdate(c.get(), u(cifrado), &n, u(claro), int(claro.size())) != 1 ||
        EVP_EncryptFinal_ex(c.get(), u(cifrado) + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, kTamanhoTag, tag.data()) != 1)
        return {};
    cifrado.truncate(n + fim);
    return kPrefixoCifra + QString::fromLatin1((nonce + cifrado + tag).toBase64());
}

std::optional<QString> DecifraParametro(const QString& armazenado, const QByteArray& chave, const QString& parametro) {
    if (!armazenado.startsWith(kPrefixoCifra) || chave.isEmpty()) return std::nullopt;
    const auto b64 = QByteArray::fromBase64Encoding(armazenado.mid(kPrefixoCifra.size()).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!b64 || b64.decoded.size() < kTamanhoNonce + kTamanhoTag) return std::nullopt;
    const QByteArray k = chaveDerivada(chave);
    if (k.isEmpty()) return std::nullopt;
    const QByteArray& tudo = *b64;
    const QByteArray nonce = tudo.left(kTamanhoNonce), tag = tudo.right(kTamanhoTag),
                     cifrado = tudo.mid(kTamanhoNonce, tudo.size() - kTamanhoNonce - kTamanhoTag),
                     ad = parametro.toUtf8();
    QByteArray claro(cifrado.size() + 16, '\0');
    QByteArray tagCopia = tag;
    std::unique_ptr<EVP_CIPHER_CTX, FechaCtx> c(EVP_CIPHER_CTX_new());
    int n = 0, fim = 0;
    if (!c || EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, u(k), u(nonce)) != 1 ||
        EVP_DecryptUpdate(c.get(), nullptr, &n, u(ad), int(ad.size())) != 1 ||
        EVP_DecryptUpdate(c.get(), u(claro), &n, u(cifrado), int(cifrado.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, kTamanhoTag, tagCopia.data()) != 1 ||
        EVP_DecryptFinal_ex(c.get(), u(claro) + n, &fim) != 1)
        return std::nullopt;
    claro.truncate(n + fim);
    return QString::fromUtf8(claro);
}

ConfiguracaoAtualizacao LeConfiguracaoAtualizacao(const QString& pasta) {
    ConfiguracaoAtualizacao c;
    ArquivoIni ini;
    if (!ini.carregar(pasta + QStringLiteral("/Config.ini"))) return c;
    const QString secao = QStringLiteral("ATUALIZACAO");
    c.chave = ParaWin1252(ini.valor(secao, QStringLiteral("CHAVE")));
    const auto der = QByteArray::fromBase64Encoding(ini.valor(secao, QStringLiteral("CHAVE_PUBLICA")).trimmed().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (der) c.chavePublica = *der;
    const QString ca = ini.valor(secao, QStringLiteral("CA_SERVIDOR")).trimmed();
    if (!ca.isEmpty()) c.arquivoCA = QDir::isAbsolutePath(ca) ? ca : QDir(pasta).filePath(ca);
    return c;
}

QByteArray ChaveAtualizacao(const QString& pasta) { return LeConfiguracaoAtualizacao(pasta).chave; }

QString LeParametro(TDmConexaoSql& dm, const QString& chave) {
    try {
        QSqlQuery q = executar(dm.conexao(), QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = ?"),
                               {chave});
        return q.next() ? q.value(0).toString() : QString();
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "SI_PARAMETROS" << chave << ":" << e.mensagem();
        return {};
    }
}

namespace {

// A deciphered old value worth rewriting: text, not what a wrong key makes
// of it (control characters, bytes Windows-1252 leaves unassigned).
bool textoPlausivel(const QByteArray& b) {
    for (char ch : b) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
    }
    return true;
}

}  // namespace

QString LeParametroCifrado(TDmConexaoSql& dm, const QString& chave, const QByteArray& chaveCifra) {
    try {
        QSqlQuery q = executar(dm.conexao(),
                               QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = ? and VALOR starting with ?"),
                               {chave, kPrefixoCifra});
        if (q.next()) {
            const std::optional<QString> v = DecifraParametro(q.value(0).toString(), chaveCifra, chave);
            if (!v) qCWarning(lcFolha).noquote() << "SI_PARAMETROS" << chave << ": o valor não confere com a chave do Config.ini";
            return v.value_or(QString());
        }
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "SI_PARAMETROS" << chave << ":" << e.mensagem();
        return {};
    }
    // The old form, read byte by byte: an enciphered value may hold bytes
    // that Windows-1252 leaves unassigned, which the engine refuses to turn
    // into UTF-8 text, and the driver gives no raw bytes of a text column.
    QByteArray bytes;
    try {
        QSqlQuery q = executar(
            dm.conexao(),
            QStringLiteral("with recursive POS (I) as (select 1 from RDB$DATABASE union all select I + 1 from POS "
                           "where I < 200) "
                           "select ascii_val(substring(cast(P.VALOR as varchar(200) character set octets) from POS.I "
                           "for 1)) from SI_PARAMETROS P join POS on POS.I <= octet_length(P.VALOR) "
                           "where P.PARAMETRO = ? order by POS.I"),
            {chave});
        while (q.next()) bytes.append(static_cast<char>(q.value(0).toInt() & 0xFF));
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "SI_PARAMETROS" << chave << ":" << e.mensagem();
        return {};
    }
    const QByteArray claro = DecifraVigenere(bytes, chaveCifra);
    const QString valor = DeWin1252(claro);
    if (bytes.isEmpty() || chaveCifra.isEmpty() || !textoPlausivel(claro)) return valor;
    const QString novo = CifraParametro(valor, chaveCifra, chave);
    if (novo.isEmpty()) return valor;
    try {
        executar(dm.conexao(), QStringLiteral("update SI_PARAMETROS set VALOR = ? where PARAMETRO = ?"), {novo, chave});
    } catch (const ErroBanco& e) {
        // SI_PARAMETROS.VALOR still 50 wide: the old form stays.
        static QSet<QString> avisados;
        if (!avisados.contains(chave)) {
            avisados.insert(chave);
            qCWarning(lcFolha).noquote() << "SI_PARAMETROS" << chave << ": mantido na cifra antiga -" << e.mensagem();
        }
    }
    return valor;
}

// ---- The decision -----------------------------------------------------------

int ComparaVersoes(const QString& a, const QString& b) {
    const QStringList pa = a.trimmed().split(QLatin1Char('.')), pb = b.trimmed().split(QLatin1Char('.'));
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qlonglong x = i < pa.size() ? pa[i].trimmed().toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].trimmed().toLongLong() : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool VersaoIgnorada(const QString& versaoServidor) {
    const QString digitos = QString(versaoServidor).remove(QLatin1Char('.'));
    for (const char* v : {"7107", "4112", "1102", "6103"})
        if (digitos == QLatin1String(v)) return true;
    return false;
}

CaminhoAtualizacao DecideAtualizacao(const EstadoVerificacao& e) {
    const bool liberado = e.versaoLib.toUpper() == QLatin1String("S") || e.forcado;
    if (ComparaVersoes(e.versaoPrograma, e.versaoServidor) < 0 && liberado && !VersaoIgnorada(e.versaoServidor))
        return CaminhoAtualizacao::OferecePrograma;
    if ((e.versaoBanco < e.scriptServidor && e.scriptLib.toUpper() == QLatin1String("S")) || e.forcado)
        return CaminhoAtualizacao::AtualizaBase;
    return CaminhoAtualizacao::GravaUltimaVerificacao;
}

LiberacaoAtualizacao LiberaAtualizacao(bool backupHoje, int conexoes, bool forcado) {
    if (!backupHoje && !forcado) return LiberacaoAtualizacao::PrecisaBackup;
    if (conexoes >= 2) return LiberacaoAtualizacao::OutrasConexoes;
    return LiberacaoAtualizacao::Liberada;
}

// ---- The check --------------------------------------------------------------

namespace {

struct CursorEspera {
    bool ativo = false;
    CursorEspera() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            ativo = true;
        }
    }
    ~CursorEspera() {
        if (ativo) QGuiApplication::restoreOverrideCursor();
    }
};

// The guard of both updates; false after its message.
ResultadoVerificacao libera(TDmConexaoSql& dm, bool forcado, bool* ok) {
    *ok = false;
    // When the database cannot tell, the update does not go ahead.
    bool backup = false;
    int conexoes = 2;
    try {
        backup = dm.VerificaBackup();
        conexoes = dm.xConexoesBanco();
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Verificação de atualização:" << e.mensagem();
    }
    switch (LiberaAtualizacao(backup, conexoes, forcado)) {
    case LiberacaoAtualizacao::PrecisaBackup:
        Mensagem(IconeMensagem::Atencao, t::kTituloDisponivel, t::kPrecisaBackup);
        return ResultadoVerificacao::PrecisaBackup;
    case LiberacaoAtualizacao::OutrasConexoes:
        MostraAtencao(t::kOutrosModulos);
        return ResultadoVerificacao::OutrasConexoes;
    case LiberacaoAtualizacao::Liberada:
        break;
    }
    *ok = true;
    return ResultadoVerificacao::NadaAFazer;
}

}  // namespace

ResultadoVerificacao VerificaAtualizacao(AmbienteVerificacao& a) {
    CursorEspera cursor;
    TDmConexaoSql& dm = *a.dm;
    TdmMySql& my = *a.mysql;

    // The version server's settings first: without them there is nothing to
    // connect to (no address is built into the program).
    ParametrosMySql p = my.parametros();
    p.arquivoCA = a.arquivoCA;
    if (!a.chaveCifra.isEmpty()) {
        p.host = LeParametroCifrado(dm, QStringLiteral("MySql_Host"), a.chaveCifra);
        p.usuario = LeParametroCifrado(dm, QStringLiteral("MySql_User"), a.chaveCifra);
        p.senha = LeParametroCifrado(dm, QStringLiteral("MySql_Pass"), a.chaveCifra);
        p.base = LeParametroCifrado(dm, QStringLiteral("MySql_Base"), a.chaveCifra);
    }
    if (a.chaveCifra.isEmpty() || p.host.isEmpty() || p.usuario.isEmpty() || p.senha.isEmpty() || p.base.isEmpty()) {
        // A database without update servers is the usual case: the check of
        // every start says nothing then; only a forced one ("/at") tells it.
        if (a.forcado)
            Mensagem(IconeMensagem::Atencao, QStringLiteral("Atenção"), t::kNaoConfigurada);
        else
            qCInfo(lcFolha) << "Verificação de atualização: nenhum servidor de versões configurado.";
        return ResultadoVerificacao::NaoConfigurada;
    }
    my.DefineParametros(p);
    if (!my.Conecta()) return ResultadoVerificacao::SemServidor;
    struct Desliga {
        TdmMySql& m;
        ~Desliga() {
            m.xMySqlAuxiliar(QStringLiteral("CLOSE"));
            m.Desconecta();
        }
    } desliga{my};

    EstadoVerificacao e;
    e.versaoPrograma = a.versaoPrograma;
    e.forcado = a.forcado;
    const QString versaoBanco = LeParametro(dm, QStringLiteral("Versao_Banco"));
    e.versaoBanco = versaoBanco.trimmed().toInt();
    if (a.mostraStatus)
        a.mostraStatus(QStringLiteral("Servidor: ") + dm.vServer + QStringLiteral("    BD Versão ") + versaoBanco);

    my.xMySqlAuxiliar(t::kConsultaVersoes);
    e.versaoServidor = my.campo(0).trimmed();
    e.scriptServidor = my.campo(1).trimmed().toInt();
    e.versaoLib = my.campo(2).trimmed();
    e.scriptLib = my.campo(3).trimmed();
    my.xMySqlAuxiliar(QStringLiteral("CLOSE"));

    switch (DecideAtualizacao(e)) {
    case CaminhoAtualizacao::OferecePrograma: {
        const QString pergunta = QStringLiteral("Baixar versão atualizada do site.\r\rVersão sistema:  ") +
                                 a.versaoPrograma + QStringLiteral(" (") + a.build + QStringLiteral(")\rVersão site:  ") +
                                 e.versaoServidor + QStringLiteral("\r\rDeseja atualizar?");
        if (!Pergunta(IconeMensagem::Pergunta, QStringLiteral("Confirmação"), pergunta, false))
            return ResultadoVerificacao::ProgramaRecusado;
        bool ok = false;
        const ResultadoVerificacao r = libera(dm, a.forcado, &ok);
        if (!ok) return r;
        if (a.baixaPrograma) a.baixaPrograma(e.versaoServidor);
        return ResultadoVerificacao::ProgramaBaixado;
    }
    case CaminhoAtualizacao::AtualizaBase: {
        bool ok = false;
        const ResultadoVerificacao r = libera(dm, a.forcado, &ok);
        if (!ok) return r;
        // The version server's connection is the updater's own from here.
        my.Desconecta();
        if (a.atualizaBase) a.atualizaBase(e.versaoBanco, e.scriptServidor);
        return ResultadoVerificacao::BaseAtualizada;
    }
    case CaminhoAtualizacao::GravaUltimaVerificacao:
        break;
    }
    const QDate hoje = a.hoje.isValid() ? a.hoje : QDate::currentDate();
    try {
        executar(dm.conexao(),
                 QStringLiteral("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?) matching "
                                "(PARAMETRO)"),
                 {QStringLiteral("Ultima_Verific"), hoje.toString(QStringLiteral("dd/MM/yyyy"))});
    } catch (const ErroBanco& ex) {
        qCWarning(lcFolha).noquote() << "Ultima_Verific:" << ex.mensagem();
    }
    return ResultadoVerificacao::NadaAFazer;
}

}  // namespace zorv
