// TFrmCalculoLanc: the entries page ("Lançamentos") that each tab of the
// calculation screen embeds, and the programmed-entries page of the tab
// "7-Evento Programado". The widgets only; what they do is in
// TLancamentosCalculo and ControleCalculo.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace zorv {

class ControleCalculo;
class ModeloLancamentos;
class TFrmPesqPadrao;
class TLancamentosCalculo;

class TFrmCalculoLanc : public QWidget {
    Q_OBJECT
public:
    TFrmCalculoLanc(ControleCalculo& controle, int aba, QWidget* pai = nullptr);

    // The page is showing: caption, the all-ticked buttons, focus on the code.
    void MostraPagina();
    // The page's rows or fields changed in the logic.
    void Atualiza();

    QPushButton* btnCalcular = nullptr;  // "[F10] - Calcular" (none on the programmed page)
    QPushButton* btnGravar = nullptr;
    QPushButton* btnGravarGeral = nullptr;
    QPushButton* btnExcluirGeral = nullptr;
    TFrmPesqPadrao* FrmPesqEventos = nullptr;  // the rubric look-up ("Código/Descrição da verba")
    QLineEdit* edtCodigo = nullptr;             // its code edit
    QLineEdit* vdigpct = nullptr;
    QLineEdit* vdigqtd = nullptr;
    QLineEdit* vdigref = nullptr;
    QLineEdit* vdigref_hm = nullptr;
    QLineEdit* vdigval = nullptr;
    QSpinBox* EdtMesI = nullptr;
    QSpinBox* EdtAnoI = nullptr;
    QSpinBox* EdtMesF = nullptr;
    QSpinBox* EdtAnoF = nullptr;
    QTableView* grade = nullptr;

signals:
    void calcular();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TLancamentosCalculo& pagina();
    // Copies the widgets into the page's fields; false after a message when
    // a number cannot be read.
    bool leCampos();
    void mostraCampos();
    void escolheuEvento();
    void gravar();
    void gravarGeral();
    void excluirGeral();
    void cliqueGrade(const QModelIndex& i);

    ControleCalculo& c_;
    int aba_;
    bool programado_;
    QGroupBox* grupo_ = nullptr;
    ModeloLancamentos* modelo_ = nullptr;
};

// The group caption of a tab's entries page.
QString TituloLancamentos(int aba);

}  // namespace zorv
