// TFrmCadIndice: the screen "Índices mensais" over FO_INDICES, laid out from
// its declaration (cad_indice.h). The caller sets pCon, pAno and pMes (the
// working month), calls Executar and frees it.
#pragma once

#include "cad_indice.h"
#include "frm_cadastro.h"

class QLineEdit;

namespace zorv {

class TFrmCadIndice : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadIndice(QWidget* pai = nullptr);

    int pAno = 0;
    int pMes = 0;

    CadIndice regras;

    QLineEdit* edAno;
    QLineEdit* edMes;
    QLineEdit* edSalario;
    QLineEdit* edFgts;
    QLineEdit* edDiasUteis;
    QLineEdit* edDsr;

public slots:
    void FormShow() override;
};

}  // namespace zorv
