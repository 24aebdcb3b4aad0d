// TFrmCadFunc_Preliminar: "Cadastro preliminar funcionários", the future
// employees of the company with name, CPF, birth and admission dates, and
// their list on the second tab. The caller sets pCon and pEmpresa, calls
// Executar and frees it.
#pragma once

#include "cad_func_preliminar.h"
#include "frm_cadastro.h"

class QTableView;

namespace zorv {

class TFrmCadFunc_Preliminar : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadFunc_Preliminar(QWidget* pai = nullptr);

    int pEmpresa = -1;
    CadFuncPreliminar regras;
    QTableView* dbgLista = nullptr;

public slots:
    void FormShow() override;
    void BtIncluirClick() override;

protected:
    void MontaPaginas() override;
};

}  // namespace zorv
