// TFrmAvisoPrevio: "Aviso prévio", the thin form over AvisoPrevio. The
// caller sets sessao (connection, company, establishment and working
// month) and calls Executar; the
// list starts on the session's establishment and follows the one chosen in
// the establishment box.
#pragma once

#include "aviso_previo.h"
#include "sessao.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace zorv {

class SeletorEstabelecimento;

class TFrmAvisoPrevio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAvisoPrevio(QWidget* pai = nullptr);
    ~TFrmAvisoPrevio() override;

    Sessao sessao;

    void Prepara();
    int Executar();

    std::unique_ptr<AvisoPrevio> regras;

    SeletorEstabelecimento* seletor = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QPushButton* btnSeleciona = nullptr;
    QTableWidget* grdAvisos = nullptr;
    QGroupBox* gbAviso = nullptr;
    QLineEdit* edtDataAviso = nullptr;  // typed whole, "dd/mm/aaaa"
    QSpinBox* edtDiasAviso = nullptr;
    QSpinBox* edtDiasAbono = nullptr;
    QDateEdit* edtDataPrev = nullptr;
    QComboBox* cbMotivo = nullptr;
    QLineEdit* edtObs = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton *btnGravar = nullptr, *btnGravarSel = nullptr, *btnExcluir = nullptr, *btnExcluirSel = nullptr;
    QGroupBox* gbCancelamento = nullptr;
    QLineEdit* edtCancData = nullptr;
    QComboBox* cbCancMotivo = nullptr;
    QLineEdit* edtCancObs = nullptr;
    QLabel* lblCancStatus = nullptr;
    QPushButton *btnCancelar = nullptr, *btnCancelarSel = nullptr, *btnDescancelar = nullptr,
                *btnDescancelarSel = nullptr;
    QRadioButton* rbEmpregado = nullptr;
    QRadioButton* rbEmpregador = nullptr;
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnFechar = nullptr;

private:
    // The chosen establishment's list, on its first row.
    void abreEstabelecimento();
    bool leCampos();  // false: a date box holds no whole date (said)
    void mostraCampos();
    void mostraLista();
    void aoSairDeData();
    template <class F>
    void acao(F f);
    bool mostrando_ = false;
};

}  // namespace zorv
