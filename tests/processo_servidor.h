// A server program started by a test program: in a process group of its
// own, ended with the test program however that ends, waited for until it
// listens on its port and answers a real request there, and stopped with its
// whole group when the object goes away.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include <signal.h>
#include <sys/types.h>

namespace zorv::teste {

// A port of 127.0.0.1 nobody listens on at this moment (0 when none). The
// pick reserves nothing: another program may take the port before the
// server binds it, which is why every server is started through
// iniciaComRepeticao.
int portaLivre();
// The next portaLivre() answers `porta`, once: a test takes a port first and
// has a server picked on it, to see the server come up on another one.
void forcaProximaPorta(int porta);

// One step of a line dialogue: `envia` (nothing when empty), then one
// answer whose last line must begin with `espera` ("220", "+OK"...). Lines
// "ddd-..." of a multi-line answer are read through.
struct PassoDialogo {
    QByteArray envia;
    QByteArray espera;
};
// Plays the steps on 127.0.0.1:porta within `limiteMs`. Empty when every
// answer was the expected one, else what happened instead.
QString dialogoTcp(int porta, const QList<PassoDialogo>& passos, int limiteMs = 5000);

// Starts a server through `tentativa`, which makes one start on a fresh port
// and waits until a real request there succeeds; false with what the server
// printed in `relato`. A failed start is tried once more (on another port):
// each failed attempt's output goes to the test's log (standard error) at
// once and, when both fail, into `erro`.
bool iniciaComRepeticao(const QString& nome, const std::function<bool(QString& relato)>& tentativa, QString& erro);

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
    // `pronto` (a real request on the server's own endpoint), when given,
    // holds too. A program that ended meanwhile is reaped (ativo() turns
    // false).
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
