#include "atualizacao.h"

#include "arquivo_ini.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "dm_mysql.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "mensagens.h"
#include "texto_ansi.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QStringList>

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

QByteArray ChaveAtualizacao(const QString& pasta) {
    ArquivoIni ini;
    if (!ini.carregar(pasta + QStringLiteral("/Config.ini"))) return {};
    return ParaWin1252(ini.valor(QStringLiteral("ATUALIZACAO"), QStringLiteral("CHAVE")));
}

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

QString LeParametroCifrado(TDmConexaoSql& dm, const QString& chave, const QByteArray& chaveCifra) {
    // Read byte by byte: an enciphered value may hold bytes that
    // Windows-1252 leaves unassigned, which the engine refuses to turn into
    // UTF-8 text, and the driver gives no raw bytes of a text column.
    QByteArray bytes;
    try {
        QSqlQuery q = executar(
            dm.conexao(),
            QStringLiteral("with recursive POS (I) as (select 1 from RDB$DATABASE union all select I + 1 from POS "
                           "where I < 50) "
                           "select ascii_val(substring(cast(P.VALOR as varchar(50) character set octets) from POS.I "
                           "for 1)) from SI_PARAMETROS P join POS on POS.I <= octet_length(P.VALOR) "
                           "where P.PARAMETRO = ? order by POS.I"),
            {chave});
        while (q.next()) bytes.append(static_cast<char>(q.value(0).toInt() & 0xFF));
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "SI_PARAMETROS" << chave << ":" << e.mensagem();
        return {};
    }
    return DeWin1252(DecifraVigenere(bytes, chaveCifra));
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
    if (!a.chaveCifra.isEmpty()) {
        p.host = LeParametroCifrado(dm, QStringLiteral("MySql_Host"), a.chaveCifra);
        p.usuario = LeParametroCifrado(dm, QStringLiteral("MySql_User"), a.chaveCifra);
        p.senha = LeParametroCifrado(dm, QStringLiteral("MySql_Pass"), a.chaveCifra);
        p.base = LeParametroCifrado(dm, QStringLiteral("MySql_Base"), a.chaveCifra);
    }
    if (a.chaveCifra.isEmpty() || p.host.isEmpty() || p.usuario.isEmpty() || p.senha.isEmpty() || p.base.isEmpty()) {
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Atenção"), t::kNaoConfigurada);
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
