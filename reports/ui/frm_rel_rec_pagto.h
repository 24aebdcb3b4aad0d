// TFrmRelRecPagto ("Folha e recibo de pagamento"): the window over
// RelRecPagto. The shared pick list on the left; the choices, the message
// lines of the slips and the cheque date on the right; "&Relatório" runs
// what is chosen.
#pragma once

#include "sessao.h"

#include "rel_rec_pagto.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorv {

class PainelFuncionarios;
class TFrmRelFolha;

class TFrmRelRecPagto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelRecPagto(TFrmRelFolha& host, QWidget* pai = nullptr);
    ~TFrmRelRecPagto() override;

    // Shows the screen modally (loads the pick list first).
    int Executar();
    // The session the screen opens on: its company and month are the
    // report's, and its report host prints on it.
    Sessao sessao;
    // The loading of FormShow, without the modal loop (tests, captures).
    bool Prepara();

    RelRecPagto& logica() { return logica_; }

    PainelFuncionarios* lista = nullptr;
    QButtonGroup* rgImpressao = nullptr;
    QButtonGroup* rgModelo = nullptr;
    QButtonGroup* rgOpcao = nullptr;
    QButtonGroup* rgClassificacao = nullptr;
    QButtonGroup* rgCondicao = nullptr;
    QGroupBox* grpModelo = nullptr;
    QGroupBox* grpMensagem = nullptr;
    QCheckBox* chkDepartamento = nullptr;
    QCheckBox* chkManual = nullptr;
    QLineEdit* edtLinha[3] = {};
    QLabel* lblDataCheque = nullptr;
    QDateEdit* edtDataCheque = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnSair = nullptr;

protected:
    void done(int r) override;

private:
    void atualizaVisiveis();
    void transfereEscolhas();

    TFrmRelFolha& host_;
    RelRecPagto logica_;
};

}  // namespace zorv
