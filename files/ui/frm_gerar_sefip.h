// "Geração de arquivo para SEFIP": a thin Qt view over TelaSefip.
#pragma once

#include "partes_arquivo_governo.h"

#include "tela_sefip.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QToolButton;

namespace zorv {

class ExecucaoThread;

class TFrmGerarSefip : public DialogoArquivoGoverno {
    Q_OBJECT
public:
    explicit TFrmGerarSefip(QWidget* pai = nullptr);
    ~TFrmGerarSefip() override;

    // Shows the screen modally; the modal result.
    int Executar();

    // Controls (named as the clerk knows them).
    QComboBox* DBLCBContador = nullptr;
    QToolButton* SBCadastro = nullptr;
    QLineEdit* EdtLocaliza = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QTableWidget* DbgFun = nullptr;
    QComboBox* codigorec = nullptr;
    QCheckBox* CbDeclara = nullptr;
    QLineEdit *prodruralfisica = nullptr, *prodruraljuridica = nullptr, *evento = nullptr;
    QLineEdit *compensacao = nullptr, *compensacaoinicio = nullptr, *compensacaofinal = nullptr;
    QLineEdit* cooperativas = nullptr;
    QLineEdit *outrasentidades = nullptr, *comruralfisicaanterior = nullptr, *comruraljuridicaanterior = nullptr,
              *eventoanterior = nullptr;
    QButtonGroup *PagamentoFgts = nullptr, *PagamentoGps = nullptr, *alteraend = nullptr, *alterarcnae = nullptr,
                 *Folha = nullptr, *origemevento = nullptr;
    QDateEdit *DataPagFgts = nullptr, *DataPagGps = nullptr;
    QPushButton *BtGerar = nullptr, *BtSefip = nullptr, *BtSair = nullptr, *BtCancelar = nullptr;
    QStatusBar* StatusBar = nullptr;
    QProgressBar* Progresso = nullptr;

    TelaSefip* logica() { return tela_.get(); }
    // The run of "Gerar arquivo" (on a worker thread).
    void BtGerarClick();

protected:
    void inicia() override;

private:
    void mostraResponsaveis();
    void abreCadastro() override;
    // The options typed; false after refusing an amount.
    bool leOpcoes();
    std::unique_ptr<TelaSefip> tela_;
};

}  // namespace zorv
