// Transport companies and lines ("Empresas de transporte"): one list for
// the whole database, from which the employees' voucher lines are chosen.
// TFrmCadTransporte (ui/frm_cad_transporte.h) is the screen.
#pragma once

#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoTransporte();

class CadTransporte : public RegrasRegistro {
public:
    explicit CadTransporte(ControladorRegistro* dados);
};

}  // namespace zorv
