// TFrmRelProvisaoFerDec ("Relatórios Provisões de Férias e 13º "): the
// window over RelProvisao. The option, the limit date and the department
// order of the vacation-due list; a run shows its progress with a cancel
// button while the procedure works employee by employee.
#pragma once

#include "rel_provisao.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QPushButton;

namespace zorv {

class TRelatorios;

class TFrmRelProvisaoFerDec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelProvisaoFerDec(TRelatorios& host, QWidget* pai = nullptr);

    int pEmpresa = -1, pFilial = -1, pAno = 0, pMes = 0;
    // The limit date, then the modal show.
    int Executar();
    void Prepara();
    RelProvisao& logica() { return logica_; }

    QButtonGroup* rgOpcao = nullptr;
    QDateEdit* edtDataLimite = nullptr;
    QCheckBox* chkClassificaDep = nullptr;
    QPushButton* btnRelatorio = nullptr;

    void Relatorio();

protected:
    // The window stays while a run is going on (its progress has the
    // cancel button).
    void reject() override;

private:
    RelProvisao logica_;
    bool executando_ = false;
};

}  // namespace zorv
