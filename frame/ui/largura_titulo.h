// The window manager writes a window's title in its title bar followed by
// the program's name (" — Folha Corvanta") and cuts out the middle of what
// does not fit. A dialog sized for its contents alone may be narrower than
// that: each window is widened, as it is shown, to take its title whole.
#pragma once

#include <QFont>
#include <QString>

class QMessageBox;
class QWidget;

namespace zorv {

// The width a window needs for its title bar to show `titulo` whole: the
// title as the platform writes it (the application's display name after it,
// unless it ends with that name already), in bold `fonte`, plus the room of
// the icon and the buttons.
int LarguraTitulo(const QString& titulo, const QFont& fonte);

// Widens `janela` to LarguraTitulo of its title in the application's font
// (never beyond its screen's free width); a window wide enough stays as it
// is. Message boxes size themselves on showing, and windows without a
// title bar have no title to fit: they are left alone.
void AjustaLarguraAoTitulo(QWidget& janela);

// A message box sizes itself on showing, from its text and buttons alone: a
// spacer of LarguraTitulo of its title (never beyond its screen's free
// width) in its layout makes it take its title whole.
void AlargaMensagemAoTitulo(QMessageBox& caixa);

// Installs on the application a filter that calls AjustaLarguraAoTitulo on
// each window (main windows and dialogs) as it is shown, before the dialog
// centres itself on its parent. Call once the application exists.
void InstalaLarguraTitulos();

}  // namespace zorv
