/*
 * Works out the component's folders from environment variables, the user-dirs file and the running
 * program's path, and does its plain file reads and writes. The folder functions build on one
 * another by simple concatenation, which works because IncluirSeparador ends a non-empty folder
 * with a separator. PreencherPastaSchemas ties the parts together: it lists a source folder,
 * derives the target names and copies through LerArquivo and GravarArquivo. A failed write raises
 * EDFeException, while a failed read is reported by the return value and left to the caller.
 */
#include "pastas.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "excecoes.h"
#include "texto.h"

namespace zorv::esocial {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSufixoVersao = "-v02_04_02";

// An empty HOME counts as unset; then the account entry of the current user id is asked, and /tmp
// stands in when neither gives a folder.
std::string pastaPessoal() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs file ("$HOME/Documentos"),
// with $HOME expanded; empty when absent.
std::string lerUserDirs(const std::string& arquivo, const std::string& pessoal) {
    // A file that cannot be opened makes the first getline fail, so the result is empty and the
    // caller falls back.
    std::ifstream f(arquivo);
    std::string linha;
    while (std::getline(f, linha)) {
        const std::string_view l = texto::Aparar(linha);
        constexpr std::string_view chave = "XDG_DOCUMENTS_DIR=";
        // substr stops at the end of a short line instead of throwing, so blank lines, comments
        // and other keys simply differ from the key.
        if (l.substr(0, chave.size()) != chave) continue;
        std::string_view v = l.substr(chave.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        std::string r(v);
        // "$HOME" has 5 characters: with the home /home/u, "$HOME/Documentos" becomes
        // /home/u/Documentos.
        if (r.rfind("$HOME", 0) == 0) r = pessoal + r.substr(5);
        // Only an absolute path is accepted; any other value is passed over and the search goes on
        // with the next lines.
        if (!r.empty() && r.front() == '/') return r;
    }
    return {};
}

}  // namespace

std::string IncluirSeparador(std::string_view pasta) {
    std::string r(texto::Aparar(pasta));
    // Without the empty test an empty folder would turn into "/", the root of the file system.
    if (!r.empty() && r.back() != kSeparadorPasta) r.push_back(kSeparadorPasta);
    return r;
}

std::string PastaDocumentos() {
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d) return IncluirSeparador(d);
    const std::string pessoal = pastaPessoal();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string pastaConfig = (config && *config) ? std::string(config) : pessoal + "/.config";
    if (std::string r = lerUserDirs(pastaConfig + "/user-dirs.dirs", pessoal); !r.empty())
        return IncluirSeparador(r);
    return IncluirSeparador(pessoal + "/Documents");
}

std::string PastaESocialPadrao() { return PastaDocumentos() + "Arquivos Zorv/Folha/ESocial/"; }

std::string PastaSchemasPadrao() { return PastaESocialPadrao() + "Schemas/v2_04_02/"; }

std::string PastaSchemasPrograma() { return PastaPrograma() + "Schemas/v02_04_02/"; }

void PreencherPastaSchemas(const std::string& pasta, const std::string& origem) {
    std::error_code erro;
    // The list is completed before the first copy, so files written below cannot join it, and with
    // nothing to copy the exception comes before the target folder is created.
    std::vector<fs::path> arquivos;
    for (fs::directory_iterator i(origem, erro), fim; !erro && i != fim; i.increment(erro)) {
        if (i->path().extension() == ".xsd" && i->is_regular_file(erro)) arquivos.push_back(i->path());
    }
    if (arquivos.empty()) throw EDFeException("Pasta de schemas não encontrada: " + origem);

    const std::string destino = IncluirSeparador(pasta);
    CriarPasta(destino);
    for (const fs::path& arquivo : arquivos) {
        const std::string nome = arquivo.filename().string();
        // An event schema takes the layout's suffix once: a file already
        // named as the component opens it keeps its name.
        const std::string haste = arquivo.stem().string();
        // The size test comes first because the subtraction would wrap around for a stem shorter
        // than the suffix. "evtAdmissao" has 11 characters and the suffix 10, so "vtAdmissao" is
        // compared and differs.
        const bool comVersao = haste.size() >= kSufixoVersao.size() &&
                               haste.compare(haste.size() - kSufixoVersao.size(), kSufixoVersao.size(),
                                             kSufixoVersao) == 0;
        const std::string caminho =
            destino + (nome.rfind("evt", 0) == 0 && !comVersao ? haste + std::string(kSufixoVersao) + ".xsd" : nome);
        // When the source holds an event schema both with and without the suffix, both lead to
        // this same path, and the one listed first is kept.
        if (fs::exists(caminho, erro)) continue;
        std::string conteudo;
        if (!LerArquivo(arquivo.string(), conteudo))
            throw EDFeException("Erro ao ler o arquivo: " + arquivo.string());
        GravarArquivo(caminho, conteudo);
    }
}

std::string PastaPrograma() {
    std::error_code erro;
    // The link names the running executable whatever the working directory is; the current folder
    // is used only when the link cannot be read.
    const fs::path exe = fs::read_symlink("/proc/self/exe", erro);
    if (erro) return IncluirSeparador(fs::current_path(erro).string());
    return IncluirSeparador(exe.parent_path().string());
}

void CriarPasta(const std::string& pasta) {
    if (pasta.empty()) return;
    std::error_code erro;
    fs::create_directories(pasta, erro);
    // An error does not count when the folder is there anyway, for instance because another
    // process created it meanwhile.
    if (erro && !fs::is_directory(pasta))
        throw EDFeException("Erro ao criar a pasta: " + pasta + " (" + erro.message() + ")");
}

void GravarArquivo(const std::string& caminho, std::string_view conteudo) {
    const fs::path p(caminho);
    // A failure to create the folder is raised again under the file's path, so callers get the
    // same message as for a failed write.
    try {
        if (p.has_parent_path()) CriarPasta(p.parent_path().string());
    } catch (const EDFeException&) {
        throw EDFeException("Erro ao salvar o arquivo: " + caminho);
    }
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (f) f.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    // Closing here writes out the buffered bytes while the result can still be tested; the
    // destructor would hide a failure such as a full disk.
    if (f) f.close();
    if (!f) throw EDFeException("Erro ao salvar o arquivo: " + caminho);
}

bool LerArquivo(const std::string& caminho, std::string& conteudo) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    // For an empty file this sets the fail state of s, not of f, so the result is still true with
    // an empty text.
    s << f.rdbuf();
    if (f.bad()) return false;
    // Assigned only after the whole read went well: on false the caller's text is unchanged.
    conteudo = s.str();
    return true;
}

}  // namespace zorv::esocial
