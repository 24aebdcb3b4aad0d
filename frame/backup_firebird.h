// Backup and restore of a Firebird database through the engine's services
// manager. For a plain local path the service runs in this process's own
// embedded engine ("service_mgr"), so a database this process already holds
// open can be copied; for "host/port:path" the server does the work
// ("host/port:service_mgr") and the file names are the server's. User and
// password go in the service parameter block; no outside program is run.
// The engine's verbose lines come back through the log callback.
#pragma once

#include "executor_script.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace zorv {

class ErroBackup : public std::runtime_error {
public:
    explicit ErroBackup(std::string mensagem, int sqlcode = 0)
        : std::runtime_error(mensagem), mensagem_(std::move(mensagem)), sqlcode_(sqlcode) {}
    const std::string& mensagem() const { return mensagem_; }
    int sqlcode() const { return sqlcode_; }

private:
    std::string mensagem_;
    int sqlcode_;
};

class BackupFirebird {
public:
    using Registro = std::function<void(const std::string& linha)>;

    // `p.banco` is the database the backup reads or the restore writes.
    explicit BackupFirebird(ParametrosBanco p, Registro registro = {});

    // Writes a portable backup of the database to `arquivo` (a path as the
    // service sees it). A local file is made readable and writable by its
    // owner only (0600). Throws ErroBackup with the engine's message; a
    // half-written file of a local backup is removed.
    void backup(const std::string& arquivo);
    // Restores `arquivo` into the database. Without `substituir` an existing
    // database is an error; with it the database is replaced (nobody may be
    // attached to it). Throws ErroBackup.
    void restaurar(const std::string& arquivo, bool substituir, int tamanhoPagina = 8192);

    // "service_mgr" for a local path, "host/port:service_mgr" for a server.
    static std::string servicoDe(const std::string& banco);
    // The path part of a database name ("/x/y.fdb" of "host/3050:/x/y.fdb").
    static std::string caminhoDe(const std::string& banco);
    static bool local(const std::string& banco);

private:
    // Runs the service; with `linhaFinal`, the verbose output must reach a
    // line holding it, or the work is taken as cut short (ErroBackup).
    void executar(const std::string& pedido, const std::string& linhaFinal = {});

    ParametrosBanco p_;
    Registro registro_;
};

}  // namespace zorv
