// TFrmCadIntegContabil: "Integração contábil", one row at a time, with the
// debit and credit accounts chosen in two look-ups on the current year's
// chart of accounts (F4 opens the accounts registry). The caller sets pCon,
// calls Executar and frees it.
#pragma once

#include "cad_integ_contabil.h"
#include "frm_cadastro.h"

namespace zorv {

class TFrmPesqPadrao;

class TFrmCadIntegContabil : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadIntegContabil(QWidget* pai = nullptr);

    CadIntegContabil regras;
    TFrmPesqPadrao* FrmDebito = nullptr;
    TFrmPesqPadrao* FrmCredito = nullptr;

public slots:
    void FormShow() override;

private:
    void abreContas(TFrmPesqPadrao* origem);
};

}  // namespace zorv
