// Ends the program cleanly on SIGTERM or SIGINT (a desktop logging out,
// Ctrl+C), in one place for folha, Mudalor and Plenvik.
//
// The handlers (sinais_encerramento.h) wake the main thread, which then
// hides every window without asking anything (no close handler runs), ends
// every running event loop (a modal dialog's included) and the main one
// with status 0, as a normal end of the program, and makes work in progress
// stop: a worker thread of ExecucaoThread is cancelled, and the importer's
// and the repairer's loops read SinalDeEncerramento(). Once the main loop
// has ended and the windows are gone, EncerramentoPorSinal's destructor
// rolls back and closes every connection still open, so that the engine
// detaches normally.
#pragma once

#include "sinais_encerramento.h"

namespace zorv {

// Installs the handlers and the main thread's watch of them. Call with the
// application object created; repeated calls change nothing.
void InstalaEncerramentoPorSinal();

// Runs the main event loop (QApplication::exec) and returns its status;
// returns 0 at once when a signal already ended a start-up dialog's loop.
// With ZORV_PRONTO set in the environment, creates that file once the loop
// runs (a watcher's readiness check).
int ExecutaLacoPrincipal();

// Rolls back and closes every database connection of the calling thread
// that is still open.
void EncerraConexoes();

// For main(): created right after the application object, before any
// window; at its end, after a signal, EncerraConexoes().
class EncerramentoPorSinal {
public:
    EncerramentoPorSinal() { InstalaEncerramentoPorSinal(); }
    ~EncerramentoPorSinal() {
        if (SinalDeEncerramento() != 0) EncerraConexoes();
    }
    EncerramentoPorSinal(const EncerramentoPorSinal&) = delete;
    EncerramentoPorSinal& operator=(const EncerramentoPorSinal&) = delete;
};

}  // namespace zorv
