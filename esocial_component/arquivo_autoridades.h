// The file of extra certification authorities (PEM) that the transport
// trusts besides the computer's: read before it is kept, so that a file that
// is missing, is not a certificate file or holds an expired authority is
// told when chosen and at the send, not as an unknown server.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace zorv::esocial {

enum class EstadoArquivoAutoridades {
    Lido,            // at least one certificate
    NaoExiste,       // no such path
    Pasta,           // the path is a folder
    Ilegivel,        // could not be opened
    SemCertificado,  // opened, but no PEM certificate in it
};

struct AutoridadeDoArquivo {
    std::string nome;  // the subject's common name (its whole name without one)
    int ano = 0, mes = 0, dia = 0;  // the last day of validity (UTC)
    bool vencida = false;
};

struct ArquivoAutoridades {
    EstadoArquivoAutoridades estado = EstadoArquivoAutoridades::NaoExiste;
    std::vector<AutoridadeDoArquivo> autoridades;  // in the file's order
    bool todasVencidas() const;
    // The first expired one (nullptr when none).
    const AutoridadeDoArquivo* primeiraVencida() const;
};

// Reads the certificates of a PEM file; `agora` decides what has expired.
ArquivoAutoridades LeArquivoAutoridades(const std::string& caminho, std::time_t agora);

// "dd/mm/yyyy" of an authority's last day.
std::string DataDaValidade(const AutoridadeDoArquivo& a);

}  // namespace zorv::esocial
