// A server program started by a test program: in a process group of its
// own, ended with the test program however that ends, waited for until it
// listens on its port, and stopped with its whole group when the object goes
// away.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <signal.h>
#include <sys/types.h>

namespace zorv::teste {

// A port of 127.0.0.1 nobody listens on at this moment (0 when none).
int portaLivre();

class ProcessoServidor {
public:
    struct Opcoes {
        // The environment as "NAME=value" entries; empty keeps the test's.
        QStringList ambiente;
        // The working folder; empty keeps the test's.
        QString pasta;
        // The file that takes its standard output and error; empty keeps the test's.
        QString saida;
        // Sent to it when the test program ends.
        int sinalAoFimDoPai = SIGKILL;
        // How long a stop request is waited for before SIGKILL.
        int esperaAoPararMs = 1000;
    };

    ProcessoServidor() = default;
    ~ProcessoServidor() { parar(); }
    ProcessoServidor(const ProcessoServidor&) = delete;
    ProcessoServidor& operator=(const ProcessoServidor&) = delete;

    // Starts `programa` with `argumentos`. False when it could not be forked.
    bool iniciar(const QString& programa, const QStringList& argumentos, const Opcoes& opcoes);

    enum class Espera { Ouvindo, Terminou, Esgotada };
    // Waits until the program itself listens on `porta` of 127.0.0.1 and
    // `pronto`, when given, holds too. A program that ended meanwhile is
    // reaped (ativo() turns false).
    Espera aguardaPorta(int porta, int limiteMs, const std::function<bool()>& pronto = {});

    // SIGTERM to the group, the grace of esperaAoPararMs, then SIGKILL to
    // what is left of it.
    void parar();

    bool ativo() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

private:
    bool ouvindoNaPorta(int porta) const;

    pid_t pid_ = -1;
    int esperaAoPararMs_ = 1000;
};

}  // namespace zorv::teste
