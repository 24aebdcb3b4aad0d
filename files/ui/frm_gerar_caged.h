// "Geração de arquivo para CAGED": a thin Qt view over TelaCaged.
#pragma once

#include "partes_arquivo_governo.h"

#include "caged_tela.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QWidget;

namespace zorv {

class ExecucaoThread;
class TRelatorios;

class TFrmGerarCaged : public DialogoArquivoGoverno {
    Q_OBJECT
public:
    explicit TFrmGerarCaged(QWidget* pai = nullptr);
    ~TFrmGerarCaged() override;

    TRelatorios* pRelatorios = nullptr;  // the report host (the program's when null)
    int Executar();

    QLineEdit* EdtLocaliza = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QTableWidget* DbgFun = nullptr;
    QComboBox* DBLCBContador = nullptr;
    QButtonGroup* alterarempresa = nullptr;
    QButtonGroup* primeiradeclaracao = nullptr;
    QWidget* PArquivos = nullptr;
    QPushButton *BtGerar = nullptr, *BtCancelar = nullptr, *BtACI = nullptr, *BtSair = nullptr, *BtRelatorios = nullptr;
    QLabel* lbl_caged = nullptr;
    QStatusBar* StatusBar = nullptr;
    QProgressBar* Progresso = nullptr;

    TelaCaged* logica() { return tela_.get(); }
    void BtGerarClick();
    void BtRelatoriosClick();

protected:
    void inicia() override;

private:
    void leOpcoes();
    std::unique_ptr<TelaCaged> tela_;
};

}  // namespace zorv
