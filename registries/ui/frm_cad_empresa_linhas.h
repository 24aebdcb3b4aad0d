// Regrouping the generic form's rows on the company and establishment
// screens: a declared field's row (caption and editor) moves from its
// page's form into a box, optionally with further widgets on the editor's
// right, so that long pages fit the screen in columns.
#pragma once

#include <QString>

#include <initializer_list>

class QFormLayout;
class QTabWidget;
class QGroupBox;
class QWidget;

namespace zorv {

// Takes the row of `editor` out of `origem` (the editor stays alive); its
// caption, empty when it had none or was not there.
QString TiraLinha(QFormLayout* origem, QWidget* editor);
// Moves the row of `editor` from `origem` to `destino`, with `aDireita`
// beside the editor.
void LevaLinha(QFormLayout* origem, QWidget* editor, QFormLayout* destino, std::initializer_list<QWidget*> aDireita = {});
// A box with a right-aligned form.
QGroupBox* CaixaComFormulario(const QString& titulo, QWidget* pai, QFormLayout** formulario);
// Shows the tab of `abas` that holds `campo` and puts the focus there: a
// screen opened on the field to fix. False when `campo` is on no tab.
bool MostraCampo(QTabWidget* abas, QWidget* campo);
// A right-aligned form on `pai` whose fields keep their size.
QFormLayout* FormularioCompacto(QWidget* pai);

}  // namespace zorv
