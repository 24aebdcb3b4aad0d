// TFrmCadNotasTomadoras: "Notas  para tomadoras de serviço", the service
// invoices of the working month with the INSS withheld on them. The taker
// is chosen in a look-up of the company's takers (departments whose SEFIP
// code is not 115), whose registry button opens the department screen. The
// caller sets pCon, pEmpresa, pAno and pMes (the working month) and pSql
// (the action's statement, replaced on showing by the one that opens a
// single invoice), calls Executar and frees it.
#pragma once

#include "cad_departamento.h"
#include "frm_cadastro.h"

class QLineEdit;

namespace zorv {

struct ContextoTela;

class TFrmPesqPadrao;

class TFrmCadNotasTomadoras : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadNotasTomadoras(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    int pEmpresa = -1;
    int pAno = 0;
    int pMes = 0;
    QString pSql;

    CadNotasTomadoras regras;

    TFrmPesqPadrao* FrmPesqTomador = nullptr;
    QLineEdit* edRetido = nullptr;  // "Valor Inss Retido"

public slots:
    void FormShow() override;

protected:
    void MontaPaginas() override;

private:
    void mostraRegistro();
    void mostraRetido();
    void escolheuTomador();
    void abreDepartamento();
};

}  // namespace zorv
