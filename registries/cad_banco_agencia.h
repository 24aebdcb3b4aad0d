// Banks and agencies ("Cadastro de bancos e agências"): FO_BANCOS with the
// cheque layout in millimetres and, in the detail grid, its FO_AGENCIAS
// rows (names, city and state upper-cased). TFrmCadBancoAgencia
// (ui/frm_cad_banco_agencia.h) is the screen; closing it leaves the
// current bank's code in pCodigo.
#pragma once

#include "cadaux.h"
#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoBancoAgencia();

class CadBancoAgencia : public RegrasRegistro {
public:
    explicit CadBancoAgencia(ControladorRegistro* dados);

    ControladorRegistro& agencias;  // the declared detail
    AcoesCadAux acoesAgencias{&agencias};

    void Configura() override;
    // Before an agency is posted: its letters upper-cased.
    bool AntesDeGravarAgencia();
    // The current bank's code, -1 without one.
    int CodigoAtual() const;
};

}  // namespace zorv
