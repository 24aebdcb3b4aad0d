// The menu search (F3): every action with its caption, category and hint,
// shown in caption order and filtered by what the user types. Blanks are
// dropped from the typed text and from the searched text alike, so that
// "folha ponto" finds "Folha ponto e etiqueta"; letters are compared
// upper-cased and without their accents, so that "calc" finds "Cálculo".
#pragma once

#include <QList>
#include <QString>

namespace zorv {

struct ItemPesquisaMenu {
    QString item;        // the action's caption
    QString categoria;   // its category
    QString acao;        // its component name
    QString complemento; // its hint
    QString itemComplemento() const { return item + QLatin1Char(' ') + complemento; }
};

class PesquisaMenu {
public:
    // Fills the list from the action table, in caption order (case and
    // accents of the caption's first letters as a person would sort them).
    void Carrega(const QList<ItemPesquisaMenu>& itens);
    // Filters by the typed text; an empty (or blank) text shows every row.
    void Filtra(const QString& texto);
    // The rows shown.
    const QList<ItemPesquisaMenu>& Visiveis() const { return visiveis_; }

    // The text as it is compared: without blanks and accents, upper-cased.
    static QString Normaliza(const QString& texto);

private:
    QList<ItemPesquisaMenu> todos_;
    QList<ItemPesquisaMenu> visiveis_;
};

}  // namespace zorv
