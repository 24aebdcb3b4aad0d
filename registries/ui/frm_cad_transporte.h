// TFrmCadTransporte: "Empresas de transporte", the transport companies and
// lines of the voucher. The caller sets pCon, calls Executar and frees it.
#pragma once

#include "cad_transporte.h"
#include "frm_cadastro.h"

namespace zorv {

class TFrmCadTransporte : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadTransporte(QWidget* pai = nullptr);

    CadTransporte regras;
};

}  // namespace zorv
