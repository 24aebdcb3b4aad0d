// TFrmCadAnuenio: the working company's one-year, two-year and five-year
// brackets, one grid per page; changing the page reopens the list on that
// table. No search and no report. The caller sets pCon, calls Executar and
// frees it.
#pragma once

#include "cad_anuenio.h"
#include "frm_cadastro.h"

class QTableView;

namespace zorv {

class TFrmCadAnuenio : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmCadAnuenio(QWidget* pai = nullptr);

    CadAnuenio regras;
    QList<QTableView*> grades;  // one per page

public slots:
    void FormShow() override;

protected:
    void MontaPaginas() override;

private:
    void mostraAtual();
};

}  // namespace zorv
