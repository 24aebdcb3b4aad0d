// The login's e-mails (InstalaEnvioEmailLogin, servicos.h) go out through the report host's SMTP
// client, with the same rules for secure connections.
#pragma once

namespace zorv {

// Installs that sender for the whole program.
void InstalaEmailLogin();

}  // namespace zorv
