// The amount typed in a screen's box, read the one way every screen reads
// one (ValorDigitado).
#pragma once

#include "moeda.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace zorv {

// The amount of the box `e` (empty is zero) into `valor`. A text that is
// not an amount of at most `casas` decimals is refused naming the field
// `campo` ("Valor inválido em ..."); the box then takes the focus with its
// text selected, `valor` stays as it was and the answer is false.
bool LeValorDoCampo(QLineEdit* e, const QString& campo, Moeda& valor, int casas = 2);

// An amount as a box shows it: "1.234,56" (thousands dotted, `casas`
// decimals, rounded half up).
QString TextoDoValor(Moeda valor, int casas = 2);

// A box of an amount typed by the clerk: right-aligned, it takes digits with
// a decimal comma, the thousands dotted or not ("30000,00", "30.000,00"),
// selects its text when entered (SelecionaAoEntrar) and, when left holding
// an amount, shows it as TextoDoValor does ("30.000,00"). LeValorDoCampo
// reads it.
void PreparaCampoValor(QLineEdit* e, int casas = 2);

// An amount or number box (a line or spin box): entered by a click, Tab or a shortcut, its whole
// text is selected, so what the clerk types replaces it ("0,00" then "8000"
// is 8.000,00, not 80000,00).
// Spin boxes too.
void SelecionaAoEntrar(QWidget* e);

}  // namespace zorv
