// The widgets of the tab "6 - Rescisão" and the tab's logic
// (ControleRescisao): what the fields show, what they hold when an action
// runs, and the field helpers the clerk's moves trigger.
#pragma once

#include <QWidget>

namespace zorv {

class ControleCalculo;
struct CamposRescisao;
class ControleRescisao;

// Fills the tab's controls (found by name under `raiz`) from the logic, the
// focused one too: every caller reads the controls into the logic first.
void MostraCamposRescisao(QWidget* raiz, const ControleRescisao& r);
// Reads the controls into the fields.
void LeCamposRescisao(QWidget* raiz, CamposRescisao& c);
// Connects the controls of the tab built under `aba` to the logic: the
// reason list and its F3 search, the notice type, the date helpers, the
// article boxes and the two unemployment-insurance pages.
void LigaAbaRescisao(QWidget* aba, ControleCalculo& c);
// Moves the focus to the control a refused check named.
void FocaCampoRescisao(QWidget* raiz, const ControleRescisao& r);

}  // namespace zorv
