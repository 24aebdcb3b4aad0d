// Folders and files of the eSocial component: the user's Documents folder,
// the program's folder and the plain file writes of saved events.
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

// PastaESocialPadrao() + "Schemas/v2_04_02/": where the schema download
// unpacks the official schema files.
std::string PastaSchemasPadrao();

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
