// TFrmRelInss ("INSS movimento mm/yyyy"): the window over RelInss. The
// report, the collection code, the movement and the establishment on top;
// the amounts typed for the month below, the slip's interest and due date
// and the conference's separations shown for their report only.
#pragma once

#include "dialogo_execucao.h"
#include "rel_inss.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zorv {

class ExecucaoThread;
class TRelatorios;

class TFrmRelInss : public DialogoComExecucao {
    Q_OBJECT
public:
    explicit TFrmRelInss(TRelatorios& host, QWidget* pai = nullptr);

    int pEmpresa = -1, pAno = 0, pMes = 0;
    // The establishments, the due date and the defaults, then the modal show.
    int Executar();
    bool Prepara();
    RelInss& logica() { return logica_; }

    QButtonGroup* rgOpcao = nullptr;
    QButtonGroup* rgCodigo = nullptr;
    QButtonGroup* rgCodigo150 = nullptr;
    QGroupBox* gbCodigo150 = nullptr;
    QButtonGroup* rgCalculo = nullptr;
    QComboBox* cbFilial = nullptr;
    QLineEdit* edtAcumulado = nullptr;
    QLineEdit* edtReembolso = nullptr;
    QLineEdit* edtAutonomos = nullptr;
    QLineEdit* edtTransportadores = nullptr;
    QCheckBox* chkCompensa = nullptr;
    QWidget* pnlGuia = nullptr;
    QLineEdit* edtJuros = nullptr;
    QCheckBox* chkVencimento = nullptr;
    QDateEdit* edtVencimento = nullptr;
    QWidget* pnlConferencia = nullptr;
    QCheckBox* chkSeparaDep = nullptr;
    QCheckBox* chkSeparaCat = nullptr;
    QCheckBox* chkDepSemMovimento = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnSair = nullptr;
    QLabel* lblSituacao = nullptr;  // what the run is doing

    void Relatorio();

private:
    void mostraValores();
    // The typed amounts and options; false after refusing an amount.
    bool leValores();
    void ajustaVisibilidade();

    RelInss logica_;
};

}  // namespace zorv
