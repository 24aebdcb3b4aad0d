// TFrmCadTabSalarios: a salary table of the working company with its
// monthly values in the embedded grid. The caller sets pCon, calls Executar
// and frees it.
#pragma once

#include "cad_tab_salarios.h"
#include "frm_cadastro.h"

namespace zorv {

class TFrm_cadaux;

class TFrmCadTabSalarios : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadTabSalarios(QWidget* pai = nullptr);

    CadTabSalarios regras;
    TFrm_cadaux* Frm_cadaux = nullptr;

protected:
    void MontaPaginas() override;
};

}  // namespace zorv
