// TFrmCadIndice: the screen "Índices mensais" over FO_INDICES, on the base
// registry form. The caller sets pCon, pAno and pMes (the working month),
// calls Executar and frees it.
#pragma once

#include "cad_indice.h"
#include "dbfm_sql.h"

class QLineEdit;

namespace zorv {

class TFrmCadIndice : public TDBFmSql {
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
    void BtLocalizarClick();
};

}  // namespace zorv
