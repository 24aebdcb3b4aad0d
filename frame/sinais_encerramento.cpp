#include "sinais_encerramento.h"

#include <ibase.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zorv {

namespace {

std::atomic<int> gLeitura{-1};
std::atomic<int> gEscrita{-1};
std::atomic<int> gSinal{0};

// Only async-signal-safe work: note the signal and wake the main thread.
void aoSinal(int sinal) {
    const int erro = errno;
    int esperado = 0;
    gSinal.compare_exchange_strong(esperado, sinal);
    const char c = static_cast<char>(sinal);
    const int fd = gEscrita.load();
    if (fd >= 0 && ::write(fd, &c, 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = erro;
}

void instala(int sinal) {
    struct sigaction atual {};
    if (::sigaction(sinal, nullptr, &atual) == 0 && !(atual.sa_flags & SA_SIGINFO) && atual.sa_handler == aoSinal)
        return;
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sinal, &sa, nullptr);
}

}  // namespace

int IniciaTratadorDeSinais() {
    if (gLeitura.load() < 0) {
        int par[2];
        if (::pipe2(par, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
        gEscrita = par[1];
        gLeitura = par[0];
        // The client library installs its handlers on its first attachment
        // attempt, even one that fails. An attempt without a database name
        // makes that happen now, so that ours go in after it and no signal
        // can reach the engine's while a real attachment is under way.
        ISC_STATUS_ARRAY st{};
        isc_db_handle db = 0;
        isc_attach_database(st, 0, "", &db, 0, nullptr);
        if (db) isc_detach_database(st, &db);
    }
    instala(SIGTERM);
    instala(SIGINT);
    return gLeitura.load();
}

void ReinstalaTratadorDeSinais() {
    if (gLeitura.load() < 0) return;
    instala(SIGTERM);
    instala(SIGINT);
}

int SinalDeEncerramento() { return gSinal.load(); }

}  // namespace zorv
