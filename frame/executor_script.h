// Runs SQL scripts against a Firebird database through the client library:
// the template build, the converter's template install and the schema
// updater all use it. Understands 'strings' with '', "identifiers",
// -- and /* */ comments, SET TERM in both directions, SET SQL DIALECT,
// COMMIT and ROLLBACK; commits after each DDL statement and stops at the
// first error, naming file and line. In one-transaction mode (umaTransacao)
// nothing is committed until commit(): a whole set of procedures goes in or
// none does.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorv {

// The client library's status vector (ISC_STATUS*) as text: its messages
// one after another, joined by `separador`.
std::string TextoStatusFirebird(const intptr_t* status, const char* separador);

struct ComandoScript {
    std::string texto;   // without the terminator
    int linha = 0;       // line where the statement starts (1-based)
};

// Splits a script into statements. SET TERM is consumed here and does not
// appear in the result.
std::vector<ComandoScript> dividirScript(std::string_view script);

class ErroScript : public std::runtime_error {
public:
    ErroScript(std::string arquivo, int linha, std::string mensagem, int sqlcode = 0);
    const std::string& arquivo() const { return arquivo_; }
    int linha() const { return linha_; }
    const std::string& mensagem() const { return mensagem_; }
    int sqlcode() const { return sqlcode_; }

private:
    std::string arquivo_;
    int linha_;
    std::string mensagem_;
    int sqlcode_;
};

struct ParametrosBanco {
    std::string banco;             // plain path (embedded) or host/port:path
    std::string usuario = "SYSDBA";
    std::string senha = "masterkey";
    std::string charset = "UTF8";
};

class ExecutorScript {
public:
    explicit ExecutorScript(const ParametrosBanco& p);
    ~ExecutorScript();
    ExecutorScript(const ExecutorScript&) = delete;
    ExecutorScript& operator=(const ExecutorScript&) = delete;

    // Creates an empty database (dialect 3, page size, default character set).
    static void criarBanco(const ParametrosBanco& p, int tamanhoPagina = 8192,
                           const std::string& charsetPadrao = "WIN1252");

    void executarTexto(std::string_view script, const std::string& nomeArquivo);
    void executarArquivo(const std::string& caminho);
    // Runs every script listed in a manifest (one path a line, absolute or
    // relative to the manifest's folder; '#' starts a comment). Lines tagged
    // "[exemplo]" are skipped when comExemplo is false.
    void executarManifesto(const std::string& caminho, bool comExemplo = true);

    // While set, DDL is not committed after each statement nor a script at
    // its end, and a script's own COMMIT or ROLLBACK is refused; commit()
    // confirms everything run since, the destructor drops it.
    void umaTransacao(bool ativa);

    void commit();
    void rollback();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace zorv
