// The user-report designer: a list of the employee work table's fields
// (FO_REL_FUNCIONARIOS), each ticked, ordered, sized and aligned as a
// column, one optional grouping field, the title and the orientation,
// written as a template of the report host's format on the parent
// "Modelo Zorv.fr3" (A4, Arial). A template the designer wrote is read back
// into the same choices; any template's text can be checked against the
// schema before it is saved.
#pragma once

#include "modelo_relatorio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zorv {

struct ColunaDesenho {
    QString campo;
    double largura = 30;  // millimetres
    rel::Alinhamento alinhamento = rel::Alinhamento::Esquerda;
};

struct DesenhoRelatorio {
    QString titulo;
    bool paisagem = false;
    QString agrupamento;  // a field, or empty
    std::vector<ColunaDesenho> colunas;

    // The work table's fields, in its order.
    static QStringList Campos();
    // The caption of a field ("DATA_ADMISSAO" -> "Admissão").
    static QString Rotulo(const QString& campo);
    // The printable width of the page (A4 less 10 mm margins).
    double LarguraUtil() const { return paisagem ? 277 : 190; }

    // The template's XML. Columns wider than the page are narrowed in
    // proportion; unknown fields are left out.
    QByteArray Modelo() const;
    // The choices of a template the designer wrote; nothing for any other
    // or an invalid one.
    static std::optional<DesenhoRelatorio> DoModelo(const QByteArray& xml);
};

struct FalhaModelo {
    int linha = 0;
    QString mensagem;
    // "Linha 12: ..." as the designer shows it.
    QString texto() const;
};
// The schema check of a template's text (CarregaModelo); nothing when valid.
std::optional<FalhaModelo> ConfereModelo(const QByteArray& xml);

}  // namespace zorv
