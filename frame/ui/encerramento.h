// Ends the message loop on SIGTERM or SIGINT (a session logout, Ctrl+C), so
// that the program closes its windows and its database connection normally.
//
// The embedded database engine installs handlers of its own for both
// signals, which shut the engine down under the program's feet; so the
// program blocks the two signals in every thread (BloqueiaSinaisDeEncerramento,
// first thing in main, before any thread exists) and one thread of its own
// waits for them.
#pragma once

namespace zorv {

// Call first in main(): blocks SIGTERM and SIGINT and starts the thread that
// waits for them.
void BloqueiaSinaisDeEncerramento();
// Call with the application object created: a signal then quits the loop.
void InstalaEncerramentoPorSinal();

}  // namespace zorv
