// TFrmCadMunicipios: the municipalities (MUNICIPIOS). The caller sets pCon
// and pCmucod (-1 for none), calls Executar and frees it.
#pragma once

#include "cad_sindicatos.h"
#include "frm_cadastro.h"

namespace zorv {

class TFrmCadMunicipios : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadMunicipios(QWidget* pai = nullptr);

    int pCmucod = -1;

    CadMunicipios regras;

public slots:
    void FormShow() override;
};

}  // namespace zorv
