#include "frm_cad_tab_salarios.h"

#include "frm_cadaux.h"

#include <QAction>
#include <QFormLayout>

namespace zorv {

TFrmCadTabSalarios::TFrmCadTabSalarios(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) { Monta(regras); }

void TFrmCadTabSalarios::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    Frm_cadaux = new TFrm_cadaux(tab1);
    Frm_cadaux->DefineDados(&regras.meses, {QStringLiteral("ANO"), QStringLiteral("MES"), QStringLiteral("TABSAL")});
    if (auto* f = qobject_cast<QFormLayout*>(tab1->layout())) f->addRow(Frm_cadaux);
    // A saved month row also saves the table record still in edit.
    connect(Frm_cadaux->act_gravar, &QAction::triggered, this, [this] {
        if (!regras.meses.editando() && cdsDados->editando()) cdsDados->Gravar();
    });
}

}  // namespace zorv
