// Text rules of the QX import: digits, masks, numbers written as text.
#pragma once

#include "moeda.h"

#include <QSqlRecord>
#include <QString>

#include <optional>

namespace zorv::mudalor {

inline const QString kMascaraCpf = QStringLiteral("999.999.999-99");
inline const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99");
inline const QString kMascaraCei = QStringLiteral("99.999.99999/99");
inline const QString kMascaraCep = QStringLiteral("00000-000");

// A text column of the staging database, trimmed; each control character
// (TAB, CR, LF, NUL) becomes a blank, so no name or address is stored with
// one that would later shift the columns of a fixed-width file.
QString texto(const QSqlRecord& r, const char* coluna);

// The text without anything that is not a decimal digit.
QString SomenteNumeros(const QString& texto);
// Left-padded with "0" up to `tamanho`; a longer text is returned unchanged.
QString ZerosEsquerda(const QString& texto, int tamanho);
// Lays the digits of `texto` into the mask from the left ('9' and '0' are
// digit places, anything else a literal); places without a digit become
// blanks and surplus digits are dropped.
QString AplicaMascara(const QString& texto, const QString& mascara);

// How an establishment is registered: 1 CNPJ, 2 CEI, 3 CPF, 0 none.
struct Inscricao {
    int tipo = 0;
    QString texto;  // in its mask
};
// The CPF when it holds a digit, else the CNPJ, else the CEI.
Inscricao InscricaoDe(const QString& cpf, const QString& cnpj, const QString& cei);

// "AV" for an avenue, "R" for anything else.
QString TipoLogradouro(const QString& logradouro);
// A whole number written as text, or nothing.
std::optional<int> InteiroDe(const QString& texto);
// A number with a decimal comma or point (whatever the desktop's locale), or
// nothing; two decimal places.
std::optional<Moeda> NumeroDe(const QString& texto);

}  // namespace zorv::mudalor
