// Screen tests on a real display. Offscreen, a window never becomes active
// and setFocus() sends no focus event: focus, keyboard and mouse behaviour is
// tested under an X server with a window manager. A test starts Xvfb
// (1366x768) and openbox on a display of their own and runs itself again
// there (RodaNaTelaReal); that run (NaTelaReal() true) drives the screen and
// must end by itself, passing, within the time given.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace zorv::teste {

// True in the run on the display.
bool NaTelaReal();
// Runs the test `teste` ("Suite.Caso") again in a child on a display of its
// own and checks that it passed there (skips when Xvfb is missing).
void RodaNaTelaReal(const char* teste);

// Waits until `pronto` holds, handling the window system's events meanwhile.
bool Espera(const std::function<bool()>& pronto, int limiteMs = 5000);
// The window still answers: a timer of its event loop runs.
bool Responde();
// Shows the window and waits until it is the active one.
bool Ativa(QWidget& janela);
// A click of the left button at `ponto` of `w` made by the X server itself
// (the pointer moved there, pressed and released), as the clerk's mouse
// does; false when the server takes no such click. Waits for the events.
bool CliqueReal(QWidget* w, QPoint ponto);
// At the middle of `w`.
bool CliqueReal(QWidget* w);

}  // namespace zorv::teste
