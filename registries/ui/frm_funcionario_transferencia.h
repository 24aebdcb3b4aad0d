// TFrmTransferirFuncFilial: the support tool that moves employees with their
// payroll history to another establishment (funcionario_transferencia.h).
// "De:" and "Para:", the transfer date, the employee list with ticks (none
// at first), select and clear all, type-ahead search, and the transfer with
// a progress bar and cancel.
#pragma once

#include "funcionario_transferencia.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zorv {

class TFrmTransferirFuncFilial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTransferirFuncFilial(QWidget* pai = nullptr);

    QSqlDatabase pConexao;
    int pFilial = -1;  // the working establishment, "De:" at first
    int pAno = 0, pMes = 0;  // kept for the caller; the transfer does not read them
    std::unique_ptr<TransfereFuncionarios> logica;

    QComboBox* dbc_DE = nullptr;
    QComboBox* dbc_PARA = nullptr;
    QLineEdit* EdtData = nullptr;  // the transfer date, dd/mm/yyyy
    QTableWidget* DbgFun = nullptr;
    QLineEdit* EdtLocaliza = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* BtGerar = nullptr;
    QPushButton* BtCancelar = nullptr;
    QPushButton* BtSair = nullptr;
    QProgressBar* progresso = nullptr;

    // Opens the lists; the screen is ready to show.
    void FormShow();
    int Executar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraLista();
    bool cancelado_ = false;
};

}  // namespace zorv
