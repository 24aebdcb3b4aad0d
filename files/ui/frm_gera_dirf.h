// "Gerar arquivo Dirf": a thin Qt view over TelaDirf.
#pragma once

#include "partes_arquivo_governo.h"

#include "dirf_tela.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace zorv {

class ExecucaoThread;
class TRelatorios;

class TFrmGeraDirf : public DialogoArquivoGoverno {
    Q_OBJECT
public:
    explicit TFrmGeraDirf(QWidget* pai = nullptr);
    ~TFrmGeraDirf() override;

    // The session's establishment is the one declared; its working month
    // gives the years' defaults.
    TRelatorios* pRelatorios = nullptr;  // the report host (the program's when null)
    int Executar();

    QComboBox* DBLCBContador = nullptr;
    QToolButton* SBCadastro = nullptr;
    QLineEdit *anocalendario = nullptr, *anoreferencia = nullptr, *Lbl_Recibo = nullptr;
    QButtonGroup* RgRegime = nullptr;
    QCheckBox *RbTodos = nullptr, *chkInforme = nullptr, *Cbx_Retificadora = nullptr;
    QPushButton *imprimir = nullptr, *BtCancelar = nullptr, *BtDirf = nullptr, *BtSair = nullptr;
    QLabel* LMDSimpleLabel1 = nullptr;
    QStatusBar* sb = nullptr;
    QProgressBar* Progresso = nullptr;

    TelaDirf* logica() { return tela_.get(); }
    void imprimirClick();

protected:
    void inicia() override;

private:
    void leOpcoes();
    void abreCadastro() override;
    std::unique_ptr<TelaDirf> tela_;
};

}  // namespace zorv
