// Values of the reports and their display in Brazilian Portuguese, whatever
// the desktop's locale: "#,0.00" gives 1.234,56; "R$ #,0.00" gives
// R$ 1.234,56; "dd/mm/yyyy" gives 05/03/2024; "mmmm/yyyy" gives março/2024.
//
// Amounts read from NUMERIC columns travel as Decimal (an exact Moeda with
// the column's scale) and are formatted without passing through a double.
#pragma once

#include "moeda.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace zorv::rel {

struct Decimal {
    Moeda valor;
    int casas = 2;
    bool operator==(const Decimal& o) const { return valor == o.valor && casas == o.casas; }
};

QVariant comoDecimal(Moeda valor, int casas);
bool ehDecimal(const QVariant& v);
Decimal decimalDe(const QVariant& v);

// Numbers (Decimal, integers, doubles and numeric texts "1234.56" or
// "1234,56") as an exact amount of at most four places; nothing for
// anything else.
std::optional<Moeda> valorNumerico(const QVariant& v);
bool ehNumerico(const QVariant& v);
// A double as an amount (rounded half away from zero at four places).
std::optional<Moeda> moedaDeDouble(double d);

// Delphi-style number format: sections "positive;negative;zero", digit
// placeholders 0 and #, "," for thousands, "." for the decimals, literals
// in quotes or as they stand. Rounds half away from zero.
QString FormataNumero(Moeda valor, const QString& formato);
// Delphi-style date format: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn
// (m right after an hour means minutes) s ss, '/' and ':' as they stand,
// 'quoted' literals.
QString FormataDataHora(const QDateTime& valor, const QString& formato);
bool ehFormatoNumerico(const QString& formato);

// The text of a value: with `formato` when it fits the value, else the
// default display (decimals with their own scale and a comma, dates
// dd/mm/yyyy, true/false as "Verdadeiro"/"Falso", null as empty).
QString FormataValor(const QVariant& v, const QString& formato = QString());

// Total order used to sort cross-table headers and compare group values.
int comparaValores(const QVariant& a, const QVariant& b);
bool valoresIguais(const QVariant& a, const QVariant& b);

// The Brazilian locale every report uses.
const QLocale& localeBr();

}  // namespace zorv::rel

Q_DECLARE_METATYPE(zorv::rel::Decimal)
