#include "encerramento.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zorv {

namespace {
int gPar[2] = {-1, -1};

bool criaPar() { return gPar[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gPar) == 0; }

void avisa() {
    const char c = 1;
    [[maybe_unused]] auto n = ::write(gPar[0], &c, 1);
}

void aoSinal(int) { avisa(); }
}  // namespace

void BloqueiaSinaisDeEncerramento() {
    if (!criaPar()) return;
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    std::thread([sinais] {
        for (;;) {
            int s = 0;
            if (sigwait(&sinais, &s) == 0) avisa();
        }
    }).detach();
}

void InstalaEncerramentoPorSinal() {
    if (!criaPar()) return;
    static QSocketNotifier* aviso = nullptr;
    if (!aviso) {
        aviso = new QSocketNotifier(gPar[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(aviso, &QSocketNotifier::activated, [] {
            char c;
            [[maybe_unused]] auto n = ::read(gPar[1], &c, 1);
            QCoreApplication::exit(0);  // also ends a modal dialog's loop
        });
    }
    // Where the signals are not blocked (a test, say), a plain handler.
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace zorv
