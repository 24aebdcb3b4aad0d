#include "atualiza_schemas.h"

#include "assinatura.h"
#include "atualiza_relatorios.h"
#include "atualizacao.h"
#include "conversao_esocial.h"
#include "dm_conexao_sql.h"
#include "excecoes.h"
#include "log_folha.h"
#include "mensagens.h"
#include "pastas.h"
#include "rotinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <new>

namespace zorv {

namespace t = textos_atualiza_schemas;
namespace tr = textos_atualiza_relatorios;

namespace {

const QString kSufixoEvento = QStringLiteral("-v02_04_02.xsd");

std::string caminhoStd(const QString& caminho) { return QFile::encodeName(caminho).toStdString(); }

QString semBarraFinal(const QString& pasta) { return QDir::cleanPath(QDir(pasta).absolutePath()); }

bool temSchemas(const QString& pasta) {
    return !QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files).isEmpty();
}

// Each event schema under the government's name, so that the folder is
// filled with one file per schema whichever name the package used (when it
// brings both, the government's stays).
void padronizaNomes(const QString& pasta) {
    const QDir d(pasta);
    for (const QString& nome : d.entryList({QStringLiteral("*.xsd")}, QDir::Files)) {
        const QString governo = NomeSchemaGoverno(nome);
        if (governo == nome) continue;
        if (QFileInfo::exists(d.filePath(governo))) QFile::remove(d.filePath(nome));
        else if (!QFile::rename(d.filePath(nome), d.filePath(governo)))
            throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível renomear %1.").arg(d.filePath(nome)));
    }
}

// Numbers separated by dots, as ComparaVersoes reads them.
bool versaoLegivel(const QString& versao) {
    static const QRegularExpression forma(QStringLiteral(R"(^\d{1,9}(\.\d{1,9}){0,5}$)"));
    return forma.match(versao).hasMatch();
}

// The version kept in `pasta`; empty when there is none or it does not read.
QString versaoGravada(const QString& pasta) {
    QFile f(QDir(pasta).filePath(t::kArquivoVersao));
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64) return {};
    const QString v = QString::fromUtf8(f.readAll()).trimmed();
    return versaoLegivel(v) ? v : QString();
}

QString naoSubstituiu(const QString& pasta) {
    return QStringLiteral("Não foi possível substituir a pasta de schemas %1; verifique se ela pode ser gravada. Os "
                          "schemas em uso foram mantidos.")
        .arg(QDir::toNativeSeparators(pasta));
}

}  // namespace

const QStringList& SchemasObrigatorios() {
    static const QStringList lista = [] {
        using esocial::TTipoEvento;
        QStringList l;
        for (TTipoEvento e : {TTipoEvento::teS1000, TTipoEvento::teS1005, TTipoEvento::teS1010, TTipoEvento::teS1020,
                              TTipoEvento::teS1030, TTipoEvento::teS1050, TTipoEvento::teS2190, TTipoEvento::teS2200,
                              TTipoEvento::teS2205, TTipoEvento::teS2206})
            l << QString::fromStdString(esocial::TipoEventoParaElemento(e)) + QStringLiteral(".xsd");
        l << QStringLiteral("EnvioLoteEventos-v1_1_1.xsd");
        return l;
    }();
    return lista;
}

QString NomeSchemaGoverno(const QString& nome) {
    if (nome.startsWith(QLatin1String("evt")) && nome.endsWith(kSufixoEvento) && nome.size() > kSufixoEvento.size() + 3)
        return nome.chopped(kSufixoEvento.size()) + QStringLiteral(".xsd");
    return nome;
}

QStringList SchemasAusentes(const QString& pasta) {
    QStringList presentes;
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files))
        presentes << NomeSchemaGoverno(nome);
    QStringList faltam;
    for (const QString& s : SchemasObrigatorios())
        if (!presentes.contains(s)) faltam << s;
    return faltam;
}

void InstalaSchemas(const QString& pacote, const QString& pasta, const QString& programa, const QString& versao) {
    padronizaNomes(pacote);
    if (const QStringList faltam = SchemasAusentes(pacote); !faltam.isEmpty())
        throw ErroAtualizaRelatorios(t::kFaltamSchemas + faltam.join(QStringLiteral(", ")));

    const QString atual = semBarraFinal(pasta);
    const QString nova = atual + QStringLiteral(".nova");
    const QString anterior = atual + QStringLiteral(".anterior");
    // A run cut between the two renames below left the schemas in use aside.
    if (!QFileInfo::exists(atual) && QFileInfo(anterior).isDir()) QDir().rename(anterior, atual);
    QDir(nova).removeRecursively();
    QDir(anterior).removeRecursively();

    try {
        esocial::PreencherPastaSchemas(caminhoStd(nova), caminhoStd(pacote));
        if (temSchemas(programa)) esocial::PreencherPastaSchemas(caminhoStd(nova), caminhoStd(programa));
        else qCWarning(lcFolha).noquote() << "Schemas do eSocial: sem a cópia do programa em" << programa;
    } catch (const esocial::EDFeException& e) {
        qCWarning(lcFolha).noquote() << "Schemas do eSocial:" << e.what();
        QDir(nova).removeRecursively();
        throw ErroAtualizaRelatorios(naoSubstituiu(atual));
    }
    // The version goes in with the schemas: a folder in place never holds
    // newer schemas under an older version, nor none.
    {
        QFile marca(QDir(nova).filePath(t::kArquivoVersao));
        if (!marca.open(QIODevice::WriteOnly | QIODevice::Truncate) || marca.write(versao.toUtf8()) != versao.toUtf8().size() ||
            !marca.flush()) {
            qCWarning(lcFolha).noquote() << "Schemas do eSocial: versão não gravada:" << marca.errorString();
            marca.close();
            QDir(nova).removeRecursively();
            throw ErroAtualizaRelatorios(naoSubstituiu(atual));
        }
    }

    if (QFileInfo::exists(atual) && !QDir().rename(atual, anterior)) {
        QDir(nova).removeRecursively();
        throw ErroAtualizaRelatorios(naoSubstituiu(atual));
    }
    if (!QDir().rename(nova, atual)) {
        if (QFileInfo::exists(anterior)) QDir().rename(anterior, atual);
        QDir(nova).removeRecursively();
        throw ErroAtualizaRelatorios(naoSubstituiu(atual));
    }
    QDir(anterior).removeRecursively();
}

bool MarcaSchemasIlegivel(const QString& pasta) {
    return QFileInfo::exists(QDir(pasta).filePath(t::kArquivoVersao)) && versaoGravada(pasta).isEmpty();
}

QString VersaoSchemasInstalada(const QString& pasta, const QString& programa) {
    if (const QString v = versaoGravada(pasta); !v.isEmpty()) return v;
    // A mark that is there but does not read may stand for any version.
    if (MarcaSchemasIlegivel(pasta)) return {};
    return programa.isEmpty() ? QString() : versaoGravada(programa);
}

QString AtualizadorSchemas::versaoDoServidor(const QString& trabalho) {
    const QString nome = t::kPacote + textos_assinatura::kExtensaoVersao;
    const QString arquivo = trabalho + nome;
    QString versao;
    if (ftp_.Baixa(nome, arquivo)) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly) && f.size() <= 64) versao = QString::fromUtf8(f.readAll()).trimmed();
    } else if (ftp_.cancelado()) {
        throw ErroAtualizaRelatorios(ftp_.erro());
    }
    QFile::remove(arquivo);
    if (!versaoLegivel(versao)) {
        qCWarning(lcFolha).noquote() << "Atualizador de schemas: versão do pacote ausente ou ilegível:" << versao.left(64);
        throw ErroAssinaturaRelatorios(textos_assinatura::kInvalida);
    }
    return versao;
}

QString AtualizadorSchemas::pastaDosSchemas() const {
    return pastaSchemas.isEmpty() ? QFile::decodeName(esocial::PastaSchemasPadrao().c_str()) : pastaSchemas;
}

QString AtualizadorSchemas::pastaDoPrograma() const {
    return pastaPrograma.isEmpty() ? QFile::decodeName(esocial::PastaSchemasPrograma().c_str()) : pastaPrograma;
}

AtualizadorSchemas::AtualizadorSchemas(TDmConexaoSql& dm, TransferenciaFtp& ftp)
    : AtualizadorPacote(dm, ftp, textos_atualiza_schemas::kPastaPacote, QStringLiteral("schemas/")) {}

AtualizadorSchemas::Resultado AtualizadorSchemas::Atualizar() {
    if (rodando_) {
        // A press while the package downloads stops it; the install itself
        // is a few renames and runs to its end.
        if (!instalando_) {
            ftp_.Aborta();
            ftp_.Desconecta();
        }
        return Resultado::Cancelado;
    }
    // Nothing unsigned is ever installed: without the key there is no point
    // in downloading.
    if (!confereChave("Atualizador de schemas:")) return Resultado::Erro;
    rodando_ = true;
    ftp_.DefineConta(pHost, pUserName, pPassword);
    if (!ftp_.Conecta()) {
        rodando_ = false;
        if (ftp_.cancelado()) return Resultado::Cancelado;
        qCWarning(lcFolha).noquote() << "Atualizador de schemas:" << ftp_.erro();
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Aviso"), textos_ftp::kNaoConectou);
        return Resultado::SemConexao;
    }
    Resultado r = Resultado::Atualizado;
    QString motivo;
    bool erroAssinatura = false;
    if (espera) espera(true);
    try {
        atualiza();
    } catch (const ErroAtualizaRelatorios& e) {
        if (ftp_.cancelado()) {
            r = Resultado::Cancelado;
            log(t::kCancelada);
        } else {
            r = Resultado::Erro;
            motivo = e.texto();
            erroAssinatura = dynamic_cast<const ErroAssinaturaRelatorios*>(&e) != nullptr;
        }
    } catch (const std::bad_alloc&) {
        r = Resultado::Erro;
        motivo = QStringLiteral("Não há memória suficiente para atualizar os schemas.");
    } catch (const std::exception& e) {
        qCWarning(lcFolha) << "Atualizador de schemas:" << e.what();
        r = Resultado::Erro;
        motivo = QStringLiteral("Falha inesperada ao atualizar os schemas.");
    }
    instalando_ = false;
    if (espera) espera(false);
    ftp_.Desconecta();
    rodando_ = false;
    if (r == Resultado::Erro) {
        log(motivo);
        if (erroAssinatura) MostraErro(motivo);
        else MostraAviso(tr::kErro + QLatin1Char('\n') + motivo);
    } else if (r == Resultado::Atualizado) {
        MostraAviso(t::kAtualizados);
    }
    return r;
}

void AtualizadorSchemas::atualiza() {
    if (limpaLog) limpaLog();
    log(tr::kBuscando);
    if (!ftp_.MudaPasta(pDirFtp)) throw ErroAtualizaRelatorios(ftp_.erro());
    const qint64 tamanho = ftp_.Tamanho(t::kPacote);
    if (ftp_.cancelado()) throw ErroAtualizaRelatorios(ftp_.erro());
    progresso.bytesATransferir = std::max<qint64>(0, tamanho);

    // Downloaded and extracted aside: the schemas in use stay until the
    // package has proved complete.
    const QString trabalho = pastaDeTrabalho();
    QDir(trabalho).removeRecursively();
    const QString extraidos = trabalho + QStringLiteral("extraidos/");
    if (!QDir().mkpath(extraidos))
        throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível criar a pasta %1.").arg(trabalho));
    // A package no newer than the installed one is not even downloaded.
    const QString versao = versaoDoServidor(trabalho);
    if (MarcaSchemasIlegivel(pastaDosSchemas()))
        throw ErroAtualizaRelatorios(t::kMarcaIlegivel.arg(QDir(pastaDosSchemas()).filePath(t::kArquivoVersao)));
    const QString instalada = VersaoSchemasInstalada(pastaDosSchemas(), pastaDoPrograma());
    if (!instalada.isEmpty() && ComparaVersoes(versao, instalada) <= 0)
        throw ErroAtualizaRelatorios(t::kNaoMaisNovo.arg(versao, instalada));
    const QString pacote = trabalho + t::kPacote;
    if (!ftp_.Baixa(t::kPacote, pacote))
        throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível baixar \"%1\": %2").arg(t::kPacote, ftp_.erro()));
    // The maker's signature of the package's name, version and bytes,
    // before anything is extracted.
    confereAssinatura(pacote, t::kPacote, "Atualizador de schemas:", versao);
    QList<ModeloRecusado> recusados;
    ExtraiPacoteRelatorios(pacote, extraidos, &recusados, QStringLiteral(".xsd"));
    for (const ModeloRecusado& m : recusados) log(QStringLiteral("%1: não instalado (%2)").arg(m.nome, m.motivo));

    instalando_ = true;
    const QString pasta = pastaDosSchemas();
    InstalaSchemas(extraidos, pasta, pastaDoPrograma(), versao);

    const QStringList arquivos = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
    const auto total = static_cast<qint64>(arquivos.size());
    if (barra) barra(total, 0);
    log(t::kAtualizando);
    log(QString());
    for (qint64 i = 0; i < total; ++i) {
        log(arquivos[static_cast<qsizetype>(i)]);
        if (barra) barra(total, i + 1);
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
}

}  // namespace zorv
