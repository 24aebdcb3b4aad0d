#include "frm_cad_tab_salarios.h"

#include "frm_cadaux.h"

#include <QAction>

namespace zorv {

TFrmCadTabSalarios::TFrmCadTabSalarios(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) { Monta(regras); }

void TFrmCadTabSalarios::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    Frm_cadaux = gradeDetalhe(0);
    // A saved month row also saves the table record still in edit.
    connect(Frm_cadaux->act_gravar, &QAction::triggered, this, [this] {
        if (!regras.meses.editando() && cdsDados->editando()) cdsDados->Gravar();
    });
}

}  // namespace zorv
