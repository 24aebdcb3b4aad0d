// Why the payroll database could not be opened, in words a clerk can act
// on: the engine's message (always English) is sorted into the causes a user
// can fix, and for a local file the file itself is looked at, which makes
// the cause certain where the engine's text is vague.
#pragma once

#include <QString>

namespace zorv {

enum class MotivoConexao {
    Desconhecido,          // nothing the user can be told; only the log knows
    SemBancoNaConfiguracao,  // the connection file names no database
    ArquivoAusente,
    EPasta,                // the path is a folder
    NaoEBanco,             // the file is not a Firebird database
    SemPermissao,          // the file cannot be opened for reading and writing
    EmUso,                 // held by another program (embedded: one process)
    UsuarioSenha,          // the server refused the user name or password
    ServidorInacessivel,   // the server could not be reached
};

// Sorts the engine's message (as the driver reports it). Pure.
MotivoConexao ClassificaErroConexao(const QString& mensagemMotor);

// True when `banco` (the Database value) names a file opened by the embedded
// engine, not "host/port:path" or "host:path" on a server.
bool BancoLocal(const QString& banco);

// What the file itself says of a local database: ArquivoAusente, EPasta,
// SemPermissao, NaoEBanco (empty file) or Desconhecido (nothing wrong seen,
// or a server database).
MotivoConexao MotivoPeloArquivo(const QString& banco);

// The cause to show: the file's when it found one, else the engine's.
MotivoConexao MotivoDaFalha(const QString& banco, const QString& mensagemMotor);

// The sentence for the user; empty for Desconhecido.
QString TextoMotivoConexao(MotivoConexao motivo);

}  // namespace zorv
