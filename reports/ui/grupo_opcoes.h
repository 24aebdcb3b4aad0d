// The radio-button groups of the report screens.
#pragma once

#include <QString>
#include <QStringList>

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QWidget;

namespace zorv {

// A group box of radio buttons, one for each text in a column, the first
// checked; `grupo` receives the buttons with their index as id.
QGroupBox* GrupoOpcoes(const QString& titulo, const QStringList& textos, QButtonGroup*& grupo, QWidget* pai);

// The same group with tighter margins, added to `destino`; the buttons come
// back, the box in `caixa` when asked.
QButtonGroup* AcrescentaOpcoes(QWidget* dono, QBoxLayout* destino, const QString& titulo, const QStringList& textos,
                               QGroupBox** caixa = nullptr);

}  // namespace zorv
