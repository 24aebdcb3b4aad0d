// Display formats of numbers ("#,0.00", "R$ #,0.00", "0.###",
// "#,0.00;(#,0.00);'zero'"), read once and used alike by the screens, the
// reports and the spreadsheet export. The text is always Brazilian (dot for
// thousands, comma for decimals) whatever the desktop's locale.
//
// A format has up to three sections separated by ';' outside quotes: for
// positive values, for negative ones (written without a sign) and for zero;
// an empty or missing section falls back to the first (a negative value
// then gets a leading '-'). In a section, '0' is a digit always shown, '#'
// one shown only when needed, ',' asks for thousands grouping and '.' marks
// the decimals; text in single or double quotes, and any other character,
// is shown as it stands before or after the number. At most four decimals
// are shown; the value is rounded half away from zero.
#pragma once

#include "moeda.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace zorv {

struct SecaoFormato {
    QString prefixo;     // text before the number
    QString sufixo;      // text after it
    int inteiros = 0;    // integer digits always shown ('0' before the point)
    int decimais = 0;    // decimals always shown ('0' after the point)
    int opcionais = 0;   // decimals shown when not zero ('#' after the point)
    bool milhar = false; // thousands grouping
    bool vazia = true;   // the section was empty in the format
    bool digitos = false; // it has placeholders (a section of text only has none)
};

class FormatoExibicao {
public:
    explicit FormatoExibicao(const QString& formato = QString());

    const QString& texto() const { return formato_; }
    bool vazio() const { return formato_.isEmpty(); }
    // Whether the format has a digit placeholder ('0' or '#') outside quotes;
    // date formats ("dd/mm/yyyy") have none.
    bool numerico() const { return numerico_; }
    // Decimal places of the first section (fixed and optional, at most 4).
    int casas() const;
    const std::vector<SecaoFormato>& secoes() const { return secoes_; }

    // The value as shown. An empty format shows the value with a decimal
    // comma and only the decimals it needs ("1234,5").
    QString formata(Moeda valor) const;

    // The same format as a spreadsheet number format (decimal point and
    // thousands comma, quoted texts): "#,0.00" gives "#,##0.00", "R$ #,0.00"
    // gives "\"R$ \"#,##0.00". Empty for an empty format.
    std::string codigoPlanilha() const;

private:
    QString formato_;
    bool numerico_ = false;
    std::vector<SecaoFormato> secoes_;
};

// Shortcut for one value.
QString FormataExibicao(Moeda valor, const QString& formato);

// The reverse for what a clerk types, the one reading of a typed amount on
// every screen (Moeda::deTextoBr): "1.500,50", "1500,50" and "1500.50" are
// all 1500.50, "1.500" is 1500; at most `casas` decimals (0..4) and an
// optional leading '-'; spaces around are ignored; an empty text is zero.
// Nothing for any other text: no character is dropped to make it fit.
std::optional<Moeda> ValorDigitado(const QString& texto, int casas = 2);

}  // namespace zorv
