// The windows of the DARF forms over RelDarf: TFrmRelDarfIrrf ("Impressão
// do DARF do IRRF") and TFrmRelDarfPis ("Impressão do DARF do PIS"). The
// choices " Seleção " and " Cálculo " (and, for the IRRF, the payment
// period and " Filtragem "), the period and due dates typed as
// dd/mm/yyyy, fine and interest, "&Relatório" and "&Sair".
#pragma once

#include "rel_darf.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace zorv {

class TRelatorios;

class TFrmRelDarf : public QDialog {
    Q_OBJECT
public:
    TFrmRelDarf(TRelatorios& host, RelDarf::Tipo tipo, QWidget* pai = nullptr);

    int pEmpresa = -1, pFilial = -1, pAno = 0, pMes = 0;
    // The defaults into the fields, then the modal show.
    int Executar();
    void Prepara();
    RelDarf& logica() { return logica_; }

    QButtonGroup* rgSelecao = nullptr;
    QButtonGroup* rgCalculo = nullptr;
    QButtonGroup* rgFiltragem = nullptr;  // IRRF only
    QGroupBox* gbFiltragem = nullptr;
    QLineEdit* edtDataInicial = nullptr;  // IRRF only
    QLineEdit* edtDataFinal = nullptr;    // IRRF only
    QLineEdit* edtApuracao = nullptr;
    QLineEdit* edtVencimento = nullptr;
    QLineEdit* edtMulta = nullptr;
    QLineEdit* edtJuros = nullptr;
    QPushButton* btnRelatorio = nullptr;

    // The fields into the logic and its run; the focus goes to a refused date.
    void Relatorio();

protected:
    // Closing the screen closes the host's shared pick list.
    void done(int r) override;

private:
    void mostraDatas();
    void leCampos();
    // The fine and interest typed; false after refusing one.
    bool leValores();

    RelDarf logica_;
};

class TFrmRelDarfIrrf : public TFrmRelDarf {
    Q_OBJECT
public:
    explicit TFrmRelDarfIrrf(TRelatorios& host, QWidget* pai = nullptr) : TFrmRelDarf(host, RelDarf::Irrf, pai) {}
};

class TFrmRelDarfPis : public TFrmRelDarf {
    Q_OBJECT
public:
    explicit TFrmRelDarfPis(TRelatorios& host, QWidget* pai = nullptr) : TFrmRelDarf(host, RelDarf::Pis, pai) {}
};

}  // namespace zorv
