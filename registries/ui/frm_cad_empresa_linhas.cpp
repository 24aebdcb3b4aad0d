#include "frm_cad_empresa_linhas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace zorv {

bool MostraCampo(QTabWidget* abas, QWidget* campo) {
    if (!abas || !campo) return false;
    for (QWidget* w = campo; w; w = w->parentWidget()) {
        const int i = abas->indexOf(w);
        if (i < 0) continue;
        abas->setCurrentIndex(i);
        campo->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

QString TiraLinha(QFormLayout* origem, QWidget* editor) {
    int linha = -1;
    QFormLayout::ItemRole papel;
    if (editor) origem->getWidgetPosition(editor, &linha, &papel);
    if (linha < 0) return {};
    QString rotulo;
    const QFormLayout::TakeRowResult r = origem->takeRow(linha);
    if (r.labelItem && r.labelItem->widget()) {
        if (auto* l = qobject_cast<QLabel*>(r.labelItem->widget())) rotulo = l->text();
        // At once: a caption left for the event loop stays on its page, out
        // of any layout, while a screen opened from a menu (its own modal
        // loop) is up, and such captions pile up at the page's corner.
        delete r.labelItem->widget();
    }
    delete r.labelItem;
    delete r.fieldItem;
    return rotulo;
}

void LevaLinha(QFormLayout* origem, QWidget* editor, QFormLayout* destino, std::initializer_list<QWidget*> aDireita) {
    if (!editor) return;
    const QString rotulo = TiraLinha(origem, editor);
    if (aDireita.size() == 0) {
        destino->addRow(rotulo, editor);
        return;
    }
    auto* juntos = new QWidget(destino->parentWidget());
    auto* h = new QHBoxLayout(juntos);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(editor);
    for (QWidget* x : aDireita) h->addWidget(x);
    h->addStretch(1);
    destino->addRow(rotulo, juntos);
}

QFormLayout* FormularioCompacto(QWidget* pai) {
    auto* f = new QFormLayout(pai);
    f->setLabelAlignment(Qt::AlignRight);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return f;
}

QGroupBox* CaixaComFormulario(const QString& titulo, QWidget* pai, QFormLayout** formulario) {
    auto* g = new QGroupBox(titulo, pai);
    *formulario = FormularioCompacto(g);
    return g;
}

}  // namespace zorv
