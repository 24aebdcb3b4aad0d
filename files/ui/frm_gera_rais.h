// "Gerar arquivo Rais": a thin Qt view over TelaRais.
#pragma once

#include "partes_arquivo_governo.h"

#include "rais_tela.h"

#include <QDialog>

#include <memory>

// Lets the user choose establishments and special situations for a RAIS file and start its
// generation. The widgets are public and belong to their Qt parents, while tela_ holds the data
// and options and exists only after inicia.
class QButtonGroup;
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

class TFrmGeraRais : public DialogoArquivoGoverno {
    Q_OBJECT
public:
    explicit TFrmGeraRais(QWidget* pai = nullptr);
    ~TFrmGeraRais() override;

    // The session's working month: the base year is the year before.
    int Executar();

    QComboBox* DBLCBContador = nullptr;
    QToolButton* SBCadastro = nullptr;
    QDateEdit* datageracao = nullptr;
    QLineEdit* vcnpjvinculado = nullptr;
    QLineEdit* EdtLocaliza = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QTableWidget* DbgFun = nullptr;
    // In RgNegativa id 1 marks the negative declaration; in the other three id 0 is "Sim".
    QButtonGroup *RgNegativa = nullptr, *Encerramento = nullptr, *retificacao = nullptr, *RGContSind = nullptr;
    QDateEdit *dataencerramento = nullptr, *dataretificacao = nullptr;
    QLineEdit *EdtCrea = nullptr, *EdtCnpjSind = nullptr;
    QPushButton *gerar = nullptr, *BtCancelar = nullptr, *BtRais = nullptr, *BtSair = nullptr;
    QStatusBar* sb = nullptr;
    QProgressBar* Progresso = nullptr;

    // Null until inicia has run; the dialog keeps ownership, so the pointer must not be deleted or
    // kept after it.
    TelaRais* logica() { return tela_.get(); }
    void gerarClick();

protected:
    void inicia() override;

private:
    void mostraResponsaveis();
    void abreCadastro() override;
    void leOpcoes();
    std::unique_ptr<TelaRais> tela_;
};

}  // namespace zorv
