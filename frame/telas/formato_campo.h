// Field values of the registry screens: the kind of a column as the
// statement returns it, the text an editor shows for a value and the value an
// editor's text stands for (Brazilian display: "1.234,56", "dd/MM/yyyy"),
// and the `like` pattern match the in-memory search lists use.
#pragma once

#include "moeda.h"

#include <QLocale>
#include <QSqlField>
#include <QString>
#include <QVariant>

#include <optional>

namespace zorv {

enum class TipoCampo { Texto, Inteiro, Decimal, Data, DataHora, Hora, Outro };

// The kind of a column of a QIBASE result.
TipoCampo TipoDoCampo(const QSqlField& f);
// Decimals of a NUMERIC column (0 for other kinds).
int CasasDoCampo(const QSqlField& f);
// Width in characters a column shows (text: its size; numbers and dates:
// the width of their display).
int LarguraDoCampo(const QSqlField& f);
// True for a CHAR column (its values come back blank-padded).
bool CampoChar(const QSqlField& f);

QLocale LocaleBr();

// The display format of a phone column: its digits shown as a phone
// ("(11) 3333-4444", TextoTelefone of telefone.h), stored as typed.
inline QString FormatoTelefone() { return QStringLiteral("telefone"); }

// Display text of a value. For numbers `formato` is a FormatoExibicao
// ("#,0.00": thousands and two decimals, "0": whole number, "#.##": only
// the decimals the value has); for dates "dd/mm/yyyy", for times "hh:mm" (no
// seconds), for texts FormatoTelefone(); empty gives the kind's own text
// (decimals with their column's places, the thousands dotted). Null gives an
// empty text.
QString TextoExibicao(TipoCampo tipo, const QVariant& valor, const QString& formato = QString(), int casas = 2);

// The value a typed text stands for: an empty (blank) text is null; a text
// that is not a value of the kind gives nothing. Decimals are read by
// ValorDigitado and come back as text at `casas` places; dates are
// dd/MM/yyyy.
std::optional<QVariant> ValorDeTexto(TipoCampo tipo, const QString& texto, int casas = 2);

// A decimal value (text, number or Moeda text) as money; nothing for null.
std::optional<Moeda> MoedaDeValor(const QVariant& valor);

// SQL `like`: "%" any run of characters, "_" one character; case-sensitive
// (callers upper-case both sides).
bool CombinaLike(const QString& texto, const QString& padrao);

// Upper case, accented letters too.
QString Maiusculas(const QString& texto);

}  // namespace zorv
