#include "pesquisa_menu.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace zorv {

QString PesquisaMenu::Normaliza(const QString& texto) {
    // Decomposed, so that each accent becomes a mark of its own that is
    // then dropped: "Cálculo" and "calculo" compare equal.
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.isSpace() || c.category() == QChar::Mark_NonSpacing) continue;
        r.append(c);
    }
    return r.toUpper();
}

void PesquisaMenu::Carrega(const QList<ItemPesquisaMenu>& itens) {
    todos_ = itens;
    QCollator col(QLocale(QLocale::Portuguese, QLocale::Brazil));
    col.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(todos_.begin(), todos_.end(),
                     [&](const ItemPesquisaMenu& a, const ItemPesquisaMenu& b) { return col.compare(a.item, b.item) < 0; });
    visiveis_ = todos_;
}

void PesquisaMenu::Filtra(const QString& texto) {
    const QString t = Normaliza(texto);
    if (t.isEmpty()) {
        visiveis_ = todos_;
        return;
    }
    visiveis_.clear();
    for (const ItemPesquisaMenu& i : todos_)
        if (Normaliza(i.itemComplemento()).contains(t)) visiveis_.append(i);
}

}  // namespace zorv
