// The field of the termination form (TRCT) a rubric prints under
// (CODRESCISAO of FO_EVENTOS and FO_EVENTOS_CAD_MODELO): a text kept as the
// clerk typed it, since the form's sub-fields run 66.1, 66.2 ... 66.10 and
// "66.10" is not "66.1". No field is null.
#pragma once

#include "moeda.h"

#include <QString>

#include <optional>

namespace zorv {

// Characters a code takes at most: the form prints a whole field used by
// several parcels with its sub-field number after it ("66.12").
inline constexpr int kTamanhoCodigoRescisao = 8;

// A code as typed: digits with at most one decimal mark between digits (a
// comma is taken as the point: "66,10" is "66.10"), spaces around ignored,
// at most kTamanhoCodigoRescisao characters; otherwise kept as typed. An
// empty text, or one of zeros only ("0", "0.0"), is no field: an empty
// string. Nothing for any other text ("66..1", "abc", ".5", "66.").
std::optional<QString> CodigoRescisaoDigitado(const QString& texto);

// The code of a field held as a number (a database of an older version, the
// file of another system): a whole number without decimals (66.00 is "66"),
// a decimal part without its trailing zeros (112.10 is "112.1", as a number
// cannot tell them apart); 0 is no field (an empty string).
QString CodigoRescisaoDeNumero(Moeda numero);

}  // namespace zorv
