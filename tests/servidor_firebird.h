// A private Firebird server for one test program: its own root folder
// (configuration, security database with a known SYSDBA password, lock
// folder), listening on a free port of 127.0.0.1 only, and stopped with
// everything it started when the object goes away. No system service is
// used, so test programs running side by side each get their own server.
//
//   ServidorFirebird servidor;
//   if (!ServidorFirebird::instalado()) GTEST_SKIP() << ServidorFirebird::motivoAusente().toStdString();
//   ASSERT_TRUE(servidor.iniciar()) << servidor.erro().toStdString();
//   abrirBanco(servidor.endereco(caminho), "nome", "SYSDBA", servidor.senha());
//
// Databases opened through it must be readable and writable by the user the
// test runs as (the server runs as that user).
#pragma once

#include "processo_servidor.h"

#include <QString>
#include <QTemporaryDir>

namespace zorv::teste {

class ServidorFirebird {
public:
    explicit ServidorFirebird(const QString& senhaSysdba = QStringLiteral("masterkey"));
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    // True when the server program is installed on this machine.
    static bool instalado();
    // The reason to give when a test skips for want of the program.
    static QString motivoAusente();

    // Prepares the private root and starts the server, waiting until its
    // port accepts connections. False, with erro() telling why, on failure.
    bool iniciar();
    // Stops the server (and its children). Called by the destructor.
    void parar();

    bool ativo() const { return processo_.ativo(); }
    // The server process's id (a test kills it by a signal of its own).
    pid_t pid() const { return processo_.pid(); }
    int porta() const { return porta_; }
    const QString& senha() const { return senha_; }
    const QString& erro() const { return erro_; }
    // "127.0.0.1/<port>:<path>", the Database value for a file on this server.
    QString endereco(const QString& caminhoBanco) const;

private:
    bool prepararRaiz();
    bool iniciarNaPorta(int porta);

    QTemporaryDir raiz_;
    QString senha_;
    QString erro_;
    int porta_ = 0;
    ProcessoServidor processo_;
};

}  // namespace zorv::teste
