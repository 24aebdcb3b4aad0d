// The eSocial schema updater: downloads the schema package "v2_04_02.zip"
// from the download server's folder "../downloads/esocial/schemas/" and
// installs its schema files (every entry whose name contains ".xsd", by its
// base name) into the companies' schema folder (PastaSchemasPadrao()).
//
// The package is extracted only when its signature "v2_04_02.zip.sig"
// verifies under the maker's public key (assinatura.h, chavePublica) as the
// signature of the package's name and version ("v2_04_02.zip.versao", read
// first) with its bytes; a missing or wrong one says
// textos_assinatura::kInvalida ("Erro"), and without a valid key nothing is
// downloaded. The installed version is kept in the schema folder
// (kArquivoVersao), written with the schemas before they take the old
// ones' place; a package whose version is not above it (a folder without a
// version counts as the program's own copy, whose version the program
// carries beside it) is refused before it is downloaded, and so is every
// package while the folder's mark is there but unreadable, so an older
// signed package never replaces a newer one.
//
// The folder in use is never emptied by a failed run: the package is
// downloaded and extracted into a work folder, checked to hold every schema
// the engine validates against (the events it sends and the batch
// envelope), and only then a new folder is filled from it (then from the
// copy beside the program for what the package lacks) and put in place of
// the old one. A failed, cut or empty download leaves the schemas as they
// were. The window (frm_atualiza_esocial_schema.h) is a thin layer over
// AtualizadorSchemas.
#pragma once

#include "atualiza_pacote.h"
#include "transferencia_ftp.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zorv {

class TDmConexaoSql;

namespace textos_atualiza_schemas {
inline const QString kTitulo = QStringLiteral("Atualizador de schema do E-Social");
inline const QString kPacote = QStringLiteral("v2_04_02.zip");
inline const QString kPastaPacote = QStringLiteral("../downloads/esocial/schemas/");
inline const QString kAtualizando = QStringLiteral("Atualizando Schema");
inline const QString kAtualizados = QStringLiteral("E-Social Schemas atualizados.");
inline const QString kFaltamSchemas = QStringLiteral(
    "O pacote de schemas baixado está incompleto; os schemas em uso foram mantidos. Contacte o suporte. "
    "Faltam: ");
inline const QString kCancelada = QStringLiteral("Atualização cancelada; os schemas em uso foram mantidos.");
inline const QString kNaoMaisNovo = QStringLiteral(
    "O pacote de schemas do servidor (versão %1) não é mais novo que o instalado (versão %2); os schemas em uso "
    "foram mantidos.");
inline const QString kMarcaIlegivel = QStringLiteral(
    "A versão dos schemas instalados (arquivo %1) não pôde ser lida; nenhum pacote foi instalado, para que um pacote "
    "mais antigo não substitua schemas mais novos. Entre em contato com o suporte.");
// The installed package's version, in the schema folder (and the version
// of the copy beside the program, in its folder).
inline const QString kArquivoVersao = QStringLiteral(".versao_pacote");
}  // namespace textos_atualiza_schemas

// The schema files a package must hold, by the government's names: the
// events the engine sends ("evtAdmissao.xsd", ...) and the batch envelope
// "EnvioLoteEventos-v1_1_1.xsd".
const QStringList& SchemasObrigatorios();

// The component opens an event schema with the layout's suffix
// ("evtAdmissao-v02_04_02.xsd"); a package may bring either name. The
// government's name of such a file, any other name as it is.
QString NomeSchemaGoverno(const QString& nome);

// The schemas of SchemasObrigatorios() missing from `pasta`, either name of
// an event schema counting.
QStringList SchemasAusentes(const QString& pasta);

// Fills a new folder from the extracted package in `pacote` (then from
// `programa`, the copy beside the program, for what the package lacks),
// writes `versao` in it (kArquivoVersao) and puts it in place of `pasta`,
// whose previous contents go: the schemas and their version arrive
// together. Throws ErroAtualizaRelatorios with the reason when the package
// lacks a schema or a folder cannot be written; `pasta` is then as it was.
void InstalaSchemas(const QString& pacote, const QString& pasta, const QString& programa, const QString& versao);

// The version of the package installed in `pasta`. A folder without a
// version (filled from the program's copy, or installed before versions
// were kept) holds at least the program's copy: it counts as the version
// recorded in `programa` (empty when that has none either). A folder whose
// mark is there but does not read has no version (empty): no package is
// installed over it (MarcaSchemasIlegivel).
QString VersaoSchemasInstalada(const QString& pasta, const QString& programa = {});
bool MarcaSchemasIlegivel(const QString& pasta);

class AtualizadorSchemas : public AtualizadorPacote {
public:
    AtualizadorSchemas(TDmConexaoSql& dm, TransferenciaFtp& ftp);

    // The companies' schema folder (PastaSchemasPadrao() when empty).
    QString pastaSchemas;
    // The copy beside the program (PastaSchemasPrograma() when empty).
    QString pastaPrograma;

    // "Atualizar" (and the run without the window): connects, downloads,
    // installs and disconnects, with the message of each outcome. A press
    // while the package downloads stops it.
    Resultado Atualizar();

    QString pastaDosSchemas() const;
    QString pastaDoPrograma() const;

private:
    void atualiza();
    // The package's version announced beside it on the server, downloaded
    // into `trabalho`; throws ErroAssinaturaRelatorios when there is none.
    QString versaoDoServidor(const QString& trabalho);

    bool instalando_ = false;
};

}  // namespace zorv
