#include "grupo_opcoes.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace zorv {

QGroupBox* GrupoOpcoes(const QString& titulo, const QStringList& textos, QButtonGroup*& grupo, QWidget* pai) {
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QVBoxLayout(g);
    grupo = new QButtonGroup(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* r = new QRadioButton(textos[i], g);
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    grupo->button(0)->setChecked(true);
    return g;
}

QButtonGroup* AcrescentaOpcoes(QWidget* dono, QBoxLayout* destino, const QString& titulo, const QStringList& textos,
                               QGroupBox** caixa) {
    QButtonGroup* grupo = nullptr;
    QGroupBox* g = GrupoOpcoes(titulo, textos, grupo, dono);
    g->layout()->setContentsMargins(8, 4, 8, 6);
    destino->addWidget(g);
    if (caixa) *caixa = g;
    return grupo;
}

}  // namespace zorv
