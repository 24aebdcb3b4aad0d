// TFrmCadMunicipios: the municipalities (MUNICIPIOS). The caller sets pCon
// and pCmucod (-1 for none), calls Executar and frees it.
#pragma once

#include "cad_sindicatos.h"
#include "frm_cadastro.h"

namespace zorv {

struct ContextoTela;

class TFrmCadMunicipios : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadMunicipios(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pCmucod = -1;

    CadMunicipios regras;

public slots:
    void FormShow() override;
};

}  // namespace zorv
