// TFrmRelAdmDem ("Relatórios de admissão, demissão e declarações"): the
// window over RelAdmDem. The shared pick list on the left, the document
// groups and the dates on the right; "&Relatório" prints what is ticked.
#pragma once

#include "sessao.h"

#include "rel_adm_dem.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace zorv {

class PainelFuncionarios;
class TFrmRelFolha;

class TFrmRelAdmDem : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelAdmDem(TFrmRelFolha& host, QWidget* pai = nullptr);
    ~TFrmRelAdmDem() override;

    // Shows the screen modally (loads the pick list first).
    int Executar();
    // The session the screen opens on: its company and month are the
    // report's, and its report host prints on it.
    Sessao sessao;
    // The loading of FormShow, without the modal loop (tests, captures).
    bool Prepara();

    RelAdmDem& logica() { return logica_; }

    PainelFuncionarios* lista = nullptr;
    // "Admissão"
    QCheckBox *chkContratoExp = nullptr, *chkContratoTemp = nullptr, *chkProrrogacao = nullptr;
    QCheckBox *chkVencimentos = nullptr, *chkAcordo = nullptr, *chkDcn = nullptr, *chkRevezamento = nullptr;
    QGroupBox* grpRevezamento = nullptr;
    QPlainTextEdit* memRevezamento = nullptr;
    // "Desligamento"
    QCheckBox *chkAvisoEmpregador = nullptr, *chkAvisoEmpregado = nullptr;
    QDateEdit* edtDataAviso = nullptr;
    QSpinBox* edtDiasAviso = nullptr;
    // "CTPS", dependants, materials, register sheet, lists
    QCheckBox *chkReciboCtps = nullptr, *chkEtiqueta = nullptr;
    QCheckBox *chkDepIr = nullptr, *chkDepSf = nullptr;
    QCheckBox *chkMateriais = nullptr, *chkEpi = nullptr;
    QCheckBox *chkFrente = nullptr, *chkVerso = nullptr;
    QLabel* lblDescanso = nullptr;
    QLineEdit* edtDescanso = nullptr;
    QCheckBox *chkAdmitidos = nullptr, *chkDemitidos = nullptr;
    // "Opções"
    QLabel *lblDataInicial = nullptr, *lblDataFinal = nullptr;
    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr, *edtDataAssinatura = nullptr;
    QPushButton *btnRelatorio = nullptr, *btnSair = nullptr;

    // The choices of the controls into the logic.
    void transfereEscolhas();

protected:
    void done(int r) override;

private:
    void atualizaVisiveis();
    // "Data assinatura", "Data do aviso" and "Dia de aviso" from the logic.
    void mostraDatasAviso();

    TFrmRelFolha& host_;
    RelAdmDem logica_;
};

}  // namespace zorv
