#include "frm_cad_materiais.h"

#include "relatorios.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TFrmCadMateriais::TFrmCadMateriais(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtRelatorios->setVisible(true);
}

void TFrmCadMateriais::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    tabRelatorio = new QWidget;
    tabRelatorio->setObjectName(QStringLiteral("tabRelatorio"));
    pagDados->addTab(tabRelatorio, QStringLiteral("Relatório"));
    auto* l = new QVBoxLayout(tabRelatorio);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), tabRelatorio);
    auto* lt = new QVBoxLayout(tipo);
    for (const QString& t : CadMateriais::TextosLista()) {
        auto* r = new QRadioButton(t, tipo);
        lt->addWidget(r);
        rgTipo << r;
    }
    rgTipo.first()->setChecked(true);
    l->addWidget(tipo);
    btn_imprimir = new QPushButton(QStringLiteral("Imprimir"), tabRelatorio);
    btn_imprimir->setObjectName(QStringLiteral("btn_imprimir"));
    btn_imprimir->setToolTip(QStringLiteral("Relatório (ALT+R)"));
    btn_imprimir->setStatusTip(QStringLiteral("Relatório (ALT+R)"));
    btn_imprimir->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    l->addWidget(btn_imprimir);
    l->addStretch(1);
    connect(btn_imprimir, &QPushButton::clicked, this, &TFrmCadMateriais::btn_imprimirClick);
}

CadMateriais::Lista TFrmCadMateriais::listaEscolhida() const {
    if (rgTipo.size() > 2 && rgTipo[2]->isChecked()) return CadMateriais::Lista::Epi;
    if (rgTipo.size() > 1 && rgTipo[1]->isChecked()) return CadMateriais::Lista::Materiais;
    return CadMateriais::Lista::Ambos;
}

void TFrmCadMateriais::BtIncluirClick() {
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtIncluirClick();
}

void TFrmCadMateriais::BtEditarClick() {
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtEditarClick();
}

void TFrmCadMateriais::BtExcluirClick() {
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtExcluirClick();
}

void TFrmCadMateriais::BtRelatoriosClick() { pagDados->setCurrentWidget(tabRelatorio); }

void TFrmCadMateriais::btn_imprimirClick() {
    if (Relatorios) CadMateriais::Imprime(*Relatorios, listaEscolhida(), sessao);
}

}  // namespace zorv
