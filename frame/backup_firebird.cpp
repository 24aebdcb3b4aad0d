#include "backup_firebird.h"

#include "sinais_encerramento.h"

#include <ibase.h>

#include <chrono>
#include <cctype>
#include <cstdio>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <thread>

namespace zorv {
namespace {

std::string textoStatusBackup(const ISC_STATUS* st) { return TextoStatusFirebird(st, " - "); }

void poeTexto(std::string& b, char item, const std::string& s) {
    b.push_back(item);
    const size_t n = s.size();
    b.push_back(char(n & 0xff));
    b.push_back(char((n >> 8) & 0xff));
    b += s;
}

void poeInteiro(std::string& b, char item, unsigned v) {
    b.push_back(item);
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}

bool existe(const std::string& caminho) {
    struct stat s;
    return ::stat(caminho.c_str(), &s) == 0;
}

}  // namespace

BackupFirebird::BackupFirebird(ParametrosBanco p, Registro registro)
    : p_(std::move(p)), registro_(std::move(registro)) {}

bool BackupFirebird::local(const std::string& banco) {
    // "host/port:path" or "host:path" (the host holds no '/', '\\' or ':',
    // the port only letters, digits and '_'); a one-letter host is a drive.
    const size_t doisPontos = banco.find(':');
    if (doisPontos == std::string::npos || doisPontos == 0) return true;
    const std::string antes = banco.substr(0, doisPontos);
    const size_t barra = antes.find('/');
    const std::string host = antes.substr(0, barra);
    if (host.empty() || host.find('\\') != std::string::npos) return true;
    if (barra != std::string::npos) {
        const std::string porta = antes.substr(barra + 1);
        if (porta.empty()) return true;
        for (unsigned char c : porta)
            if (!std::isalnum(c) && c != '_') return true;
        return false;
    }
    return host.size() == 1;
}

std::string BackupFirebird::servicoDe(const std::string& banco) {
    if (local(banco)) return "service_mgr";
    return banco.substr(0, banco.find(':')) + ":service_mgr";
}

std::string BackupFirebird::caminhoDe(const std::string& banco) {
    if (local(banco)) return banco;
    return banco.substr(banco.find(':') + 1);
}

namespace {

// While a service of this process's own engine runs, the process's input is
// the empty /dev/null: the embedded restore reads the next volume's name
// from it when a backup file ends early, and would otherwise wait for ever
// on a terminal or pipe that nobody answers. At end of input it gives up.
class SemEntradaDoConsole {
public:
    SemEntradaDoConsole() {
        trava_.lock();
        const int nulo = ::open("/dev/null", O_RDONLY);
        if (nulo < 0) return;
        salvo_ = ::dup(0);
        ::dup2(nulo, 0);
        ::close(nulo);
    }
    ~SemEntradaDoConsole() {
        if (salvo_ >= 0) {
            ::dup2(salvo_, 0);
            ::close(salvo_);
        }
        trava_.unlock();
    }

private:
    static inline std::mutex trava_;
    int salvo_ = -1;
};

}  // namespace

namespace {

// Whether the service attached as `svc` is still doing its work.
bool emAndamento(isc_svc_handle& svc) {
    ISC_STATUS_ARRAY st{};
    char itens[] = {char(isc_info_svc_running)};
    char resposta[16]{};
    if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof itens, itens, sizeof resposta, resposta)) return false;
    if (static_cast<unsigned char>(resposta[0]) != isc_info_svc_running) return false;
    return isc_vax_integer(resposta + 1, 4) != 0;
}

}  // namespace

void BackupFirebird::executar(const std::string& pedido, const std::string& linhaFinal) {
    std::optional<SemEntradaDoConsole> semEntrada;
    if (local(p_.banco)) semEntrada.emplace();
    bool chegouAoFim = linhaFinal.empty();
    std::string spb;
    spb.push_back(char(isc_spb_version));
    spb.push_back(char(isc_spb_current_version));
    auto poeCurto = [&spb](char item, const std::string& s) {
        spb.push_back(item);
        spb.push_back(char(s.size()));
        spb += s;
    };
    poeCurto(char(isc_spb_user_name), p_.usuario);
    poeCurto(char(isc_spb_password), p_.senha);

    ISC_STATUS_ARRAY st{};
    isc_svc_handle svc = 0;
    const std::string servico = servicoDe(p_.banco);
    const bool falhou =
        isc_service_attach(st, 0, servico.c_str(), &svc, static_cast<unsigned short>(spb.size()), spb.data()) != 0;
    ReinstalaTratadorDeSinais();  // the engine's first attachment installs its own
    if (falhou) throw ErroBackup(textoStatusBackup(st), isc_sqlcode(st));

    struct Fecha {
        isc_svc_handle& h;
        ~Fecha() {
            ISC_STATUS_ARRAY s{};
            if (h) isc_service_detach(s, &h);
        }
    } fecha{svc};

    if (isc_service_start(st, &svc, nullptr, static_cast<unsigned short>(pedido.size()),
                          const_cast<char*>(pedido.data())))
        throw ErroBackup(textoStatusBackup(st), isc_sqlcode(st));

    // The verbose lines, until the service says it has no more; a failure of
    // the work itself comes back in the status of the last query.
    char itens[] = {char(isc_info_svc_line)};
    std::string pendente;
    for (;;) {
        char resposta[16384];
        if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof itens, itens, sizeof resposta, resposta))
            throw ErroBackup(textoStatusBackup(st), isc_sqlcode(st));
        const char* p = resposta;
        bool fim = false;
        bool linhaVazia = false;
        while (p < resposta + sizeof resposta && !fim) {
            const unsigned char item = static_cast<unsigned char>(*p++);
            if (item == isc_info_svc_line) {
                const int n = isc_vax_integer(p, 2);
                p += 2;
                if (n == 0) {
                    linhaVazia = true;
                } else {
                    const std::string linha(p, size_t(n));
                    if (!chegouAoFim && linha.find(linhaFinal) != std::string::npos) chegouAoFim = true;
                    if (registro_) registro_(linha);
                }
                p += n;
            } else if (item == isc_info_truncated || item == isc_info_data_not_ready) {
                // nothing more in this answer; ask again
            } else {
                fim = true;  // isc_info_end or anything unexpected
            }
            if (item == isc_info_end) fim = true;
        }
        // An empty line is the end of the output only once the service has
        // stopped: on a busy machine the engine can hand one back while the
        // copy is still being written.
        if (linhaVazia && !emAndamento(svc)) break;
        if (linhaVazia) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!chegouAoFim)
        throw ErroBackup("O arquivo de backup terminou antes do fim: está incompleto ou danificado.", 0);
}

void BackupFirebird::backup(const std::string& arquivo) {
    std::string pedido;
    pedido.push_back(char(isc_action_svc_backup));
    poeTexto(pedido, char(isc_spb_dbname), caminhoDe(p_.banco));
    poeTexto(pedido, char(isc_spb_bkp_file), arquivo);
    pedido.push_back(char(isc_spb_verbose));
    const bool eLocal = local(p_.banco);
    const bool haviaArquivo = eLocal && existe(arquivo);
    // The copy holds every personal and pay record of the database: a local
    // file is readable by its owner only, from before the engine writes the
    // first byte (the engine keeps the mode of a file that is there).
    if (eLocal) {
        if (haviaArquivo) {
            ::chmod(arquivo.c_str(), S_IRUSR | S_IWUSR);
        } else {
            const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (fd >= 0) ::close(fd);
        }
    }
    try {
        executar(pedido);
    } catch (...) {
        if (eLocal && !haviaArquivo) std::remove(arquivo.c_str());
        throw;
    }
    if (eLocal) ::chmod(arquivo.c_str(), S_IRUSR | S_IWUSR);
}

void BackupFirebird::restaurar(const std::string& arquivo, bool substituir, int tamanhoPagina) {
    std::string pedido;
    pedido.push_back(char(isc_action_svc_restore));
    poeTexto(pedido, char(isc_spb_bkp_file), arquivo);
    poeTexto(pedido, char(isc_spb_dbname), caminhoDe(p_.banco));
    poeInteiro(pedido, char(isc_spb_options), substituir ? isc_spb_res_replace : isc_spb_res_create);
    if (tamanhoPagina > 0) poeInteiro(pedido, char(isc_spb_res_page_size), unsigned(tamanhoPagina));
    pedido.push_back(char(isc_spb_verbose));
    executar(pedido, "finishing, closing, and going home");
}

}  // namespace zorv
