// The program's own handling of SIGTERM and SIGINT (a desktop logging out,
// Ctrl+C), below Qt.
//
// The embedded database engine's client library installs handlers of its
// own for both signals the first time the process attaches to a database
// (or to its services); they shut the engine down under the program's feet,
// and the program may then spin holding the engine's lock, which blocks
// every other embedded attachment on the machine. So the program has the
// library install those at start (an attachment attempt without a database
// name), installs its own over them, and puts its own back after each
// attachment the frame makes (ReinstalaTratadorDeSinais). They only note the signal and write a
// byte to a pipe, which the main thread watches (encerramento.h).
#pragma once

namespace zorv {

// Installs the handlers of SIGTERM and SIGINT; returns the pipe's read end
// (-1 when the pipe cannot be created). Repeated calls return the same pipe.
int IniciaTratadorDeSinais();

// Puts the handlers back where something replaced them. Does nothing until
// IniciaTratadorDeSinais was called. Call after every attachment attempt.
void ReinstalaTratadorDeSinais();

// The signal received (SIGTERM or SIGINT); 0 while none arrived.
int SinalDeEncerramento();

}  // namespace zorv
