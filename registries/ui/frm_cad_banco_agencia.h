// TFrmCadBancoAgencia: "Cadastro de bancos e agências", the bank with its
// agencies in the embedded grid and the page "Layout Cheque". The caller
// sets pCon, calls Executar, reads pCodigo (the bank the screen ended on,
// -1 when none) and frees it.
#pragma once

#include "cad_banco_agencia.h"
#include "frm_cadastro.h"

namespace zorv {

class TFrm_cadaux;

class TFrmCadBancoAgencia : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadBancoAgencia(QWidget* pai = nullptr);

    CadBancoAgencia regras;
    TFrm_cadaux* Frm_cadaux = nullptr;
    int pCodigo = -1;
    // What the caller gets back: the bank the screen ended on.
    int Resultado() const { return pCodigo; }

public slots:
    void FormClose() override;
    void BtIncluirClick() override;

protected:
    void MontaPaginas() override;
};

}  // namespace zorv
