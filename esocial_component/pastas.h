// Folders and files of the eSocial component: the user's Documents folder,
// the program's folder, the schema folders and the plain file writes of saved
// events.
#pragma once

#include <string>
#include <string_view>

namespace zorv::esocial {

inline constexpr char kSeparadorPasta = '/';

// The user's Documents folder with a trailing separator: $XDG_DOCUMENTS_DIR,
// else the XDG_DOCUMENTS_DIR line of the user-dirs file
// ($XDG_CONFIG_HOME or ~/.config, "user-dirs.dirs"), else ~/Documents.
std::string PastaDocumentos();

// Documents + "Arquivos Zorv/Folha/ESocial/": where events and answers are saved.
std::string PastaESocialPadrao();

// PastaESocialPadrao() + "Schemas/v2_04_02/": the schema folder of the
// companies, where the schema download unpacks the official schema files.
// When the eSocial engine configures a company it fills this folder with
// PreencherPastaSchemas from the copy that comes with the program
// (PastaSchemasPrograma()), so that events validate before any download.
std::string PastaSchemasPadrao();

// PastaPrograma() + "Schemas/v02_04_02/": the official schema files of layout
// 2.4.02 as the government's package names them (evtAdmissao.xsd, ...), copied
// beside the program by the build; "Schemas/xmldsig/" beside it holds the
// signature schema that the answer schemas import from "../xmldsig/".
std::string PastaSchemasPrograma();

// Fills `pasta` (created with all its levels) with the schema files (*.xsd)
// of `origem` under the names the component opens: each evt*.xsd as its stem
// + "-v02_04_02.xsd" (evtAdmissao-v02_04_02.xsd), every other file under its
// own name; an event schema already named so keeps its name. Only files missing in `pasta` are copied, byte for byte: a folder
// updated by the schema download keeps its files. Throws EDFeException with
// "Pasta de schemas não encontrada: " + origem when there is nothing to copy,
// and with "Erro ao salvar o arquivo: " + path for a file it cannot write.
void PreencherPastaSchemas(const std::string& pasta, const std::string& origem = PastaSchemasPrograma());

// The folder of the running program, with a trailing separator.
std::string PastaPrograma();

// Trimmed, with a trailing separator (empty stays empty).
std::string IncluirSeparador(std::string_view pasta);

// Creates the folder with all its levels; throws EDFeException when it cannot.
void CriarPasta(const std::string& pasta);

// Writes the bytes, replacing the file and creating its folder; throws
// EDFeException with "Erro ao salvar o arquivo: " + path when it cannot.
void GravarArquivo(const std::string& caminho, std::string_view conteudo);

// The whole file; false when it cannot be read.
bool LerArquivo(const std::string& caminho, std::string& conteudo);

}  // namespace zorv::esocial
