#include "atualiza_relatorios.h"

#include "atualizacao.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <zip.h>

namespace zorv {

namespace t = textos_atualiza_relatorios;

QStringList ExtraiPacoteRelatorios(const QString& pacote, const QString& pasta) {
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(pacote).constData(), ZIP_RDONLY, &codigo);
    if (!z) throw ErroAtualizaRelatorios(t::kDanificado + pacote);
    struct Fecha {
        zip_t* z;
        ~Fecha() { zip_discard(z); }
    } fecha{z};
    const zip_int64_t n = zip_get_num_entries(z, 0);
    if (n <= 0) throw ErroAtualizaRelatorios(t::kDanificado + pacote);

    QStringList gravados;
    const QString destino = QDir(pasta).absolutePath() + QLatin1Char('/');
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* bruto = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!bruto) continue;
        const QString nome = QString::fromUtf8(bruto);
        if (!nome.contains(QStringLiteral(".fr3"))) continue;
        // Flat, by the base name: no entry writes outside the folder.
        const QString base = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
        if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) continue;
        zip_file_t* e = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!e) throw ErroAtualizaRelatorios(t::kDanificado + nome);
        QByteArray dados;
        char buf[65536];
        zip_int64_t lidos = 0;
        while ((lidos = zip_fread(e, buf, sizeof buf)) > 0) dados.append(buf, static_cast<qsizetype>(lidos));
        zip_fclose(e);
        if (lidos < 0) throw ErroAtualizaRelatorios(t::kDanificado + nome);
        QSaveFile f(destino + base);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
            throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível gravar %1: %2").arg(destino + base, f.errorString()));
        if (!gravados.contains(base)) gravados << base;
    }
    return gravados;
}

QStringList CarregaRelatorios(QSqlDatabase db, const QString& pasta,
                              const std::function<void(const QString&, int, int)>& cada) {
    const QDir d(pasta);
    const QStringList arquivos = d.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    emTransacao(db, [&] {
        for (int i = 0; i < arquivos.size(); ++i) {
            const QString& nome = arquivos[i];
            if (cada) cada(nome, i, static_cast<int>(arquivos.size()));
            QFile f(d.filePath(nome));
            if (!f.open(QIODevice::ReadOnly))
                throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível ler %1: %2").arg(f.fileName(), f.errorString()));
            const QByteArray conteudo = f.readAll();
            executar(db, QStringLiteral("delete from SI_RELATORIOS where NOME = ?"), {nome});
            executar(db,
                     QStringLiteral("insert into SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, USUARIO) "
                                    "values (gen_id(GEN_ID_RELATORIOS, 1), ?, ?, 0, 0)"),
                     {nome, conteudo});
        }
    });
    return arquivos;
}

void MarcaModeloPai(QSqlDatabase db) {
    try {
        executar(db, QStringLiteral("update SI_RELATORIOS set MODELO = 1 where NOME = ?"), {t::kModelo});
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Modelo pai:" << e.mensagem();
    }
}

AtualizadorRelatorios::AtualizadorRelatorios(TDmConexaoSql& dm, TransferenciaFtp& ftp) : dm_(dm), ftp_(ftp) {
    progresso.Liga(ftp_);
    progresso.painel = [this](int p, const QString& s) {
        if (painel) painel(p, s);
    };
    progresso.barra = [this](qint64 m, qint64 p) {
        if (barra) barra(m, p);
    };
    ftp_.eventos.status = [this](const QString& s) {
        if (painel) painel(2, s);
    };
}

void AtualizadorRelatorios::LeConfiguracao(const QByteArray& chaveCifra) {
    pHost = LeParametroCifrado(dm_, QStringLiteral("Ftp_Host"), chaveCifra);
    pUserName = LeParametroCifrado(dm_, QStringLiteral("Ftp_User"), chaveCifra);
    pPassword = LeParametroCifrado(dm_, QStringLiteral("Ftp_Pass"), chaveCifra);
    // Ftp_Dir is read but the package always lies in the same folder.
    pDirFtp = t::kPastaPacote;
    dm_.xSqlAuxiliar(QStringLiteral("CLOSE"));
}

QString AtualizadorRelatorios::pastaDeTrabalho() const {
    QString p = pastaTrabalho.isEmpty() ? PastaTemporaria() + QStringLiteral("corvanta/relatorios/") : pastaTrabalho;
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

void AtualizadorRelatorios::Fecha() {
    if (ftp_.conectado()) ftp_.Desconecta();
}

AtualizadorRelatorios::Resultado AtualizadorRelatorios::Atualizar() {
    if (rodando_) {
        // A press while the package downloads stops it; the load itself is
        // one short transaction and runs to its end.
        if (!carregando_) {
            ftp_.Aborta();
            ftp_.Desconecta();
        }
        return Resultado::Cancelado;
    }
    rodando_ = true;
    ftp_.DefineConta(pHost, pUserName, pPassword);
    if (!ftp_.Conecta()) {
        rodando_ = false;
        if (ftp_.cancelado()) return Resultado::Cancelado;
        qCWarning(lcFolha).noquote() << "Atualizador de relatórios:" << ftp_.erro();
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Aviso"), textos_ftp::kNaoConectou);
        return Resultado::SemConexao;
    }
    Resultado r = Resultado::Atualizado;
    if (espera) espera(true);
    try {
        atualiza();
    } catch (const ErroAtualizaRelatorios& e) {
        if (ftp_.cancelado()) {
            r = Resultado::Cancelado;
            log(QStringLiteral("Atualização cancelada; nenhum relatório foi alterado."));
        } else {
            r = Resultado::Erro;
            log(e.texto());
        }
    } catch (const ErroBanco& e) {
        r = Resultado::Erro;
        log(e.mensagem());
    }
    carregando_ = false;
    if (espera) espera(false);
    if (r == Resultado::Erro) MostraAviso(t::kErro);
    MarcaModeloPai(dm_.conexao());
    ftp_.Desconecta();
    rodando_ = false;
    if (r == Resultado::Atualizado) MostraAviso(t::kAtualizados);
    return r;
}

void AtualizadorRelatorios::atualiza() {
    if (limpaLog) limpaLog();
    log(t::kBuscando);
    if (!ftp_.MudaPasta(pDirFtp)) throw ErroAtualizaRelatorios(ftp_.erro());
    const qint64 tamanho = ftp_.Tamanho(t::kPacote);
    if (ftp_.cancelado()) throw ErroAtualizaRelatorios(ftp_.erro());
    progresso.bytesATransferir = std::max<qint64>(0, tamanho);

    const QString pasta = pastaDeTrabalho();
    QDir(pasta).removeRecursively();
    if (!QDir().mkpath(pasta))
        throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    const QString pacote = pasta + t::kPacote;
    if (!ftp_.Baixa(t::kPacote, pacote))
        throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível baixar \"%1\": %2").arg(t::kPacote, ftp_.erro()));

    ExtraiPacoteRelatorios(pacote, pasta);
    log(t::kLimpando + QDir::toNativeSeparators(pasta));

    carregando_ = true;
    log(t::kAtualizando);
    log(QString());
    const QStringList carregados =
        CarregaRelatorios(dm_.conexao(), pasta, [this](const QString& nome, int i, int total) {
            log(nome);
            if (barra) barra(total, i);
            if (QCoreApplication::instance()) QCoreApplication::processEvents();
        });
    if (barra) barra(carregados.size(), carregados.size());
}

}  // namespace zorv
