// TFrmCalculo ("Cálculos"): the screen from which the clerk computes the
// payroll of the working month. The employee list on the left, seven tabs
// on the right, each with its result grid and its entries page. The screen
// only shows ControleCalculo's state and forwards the clerk's actions; the
// batch runs go to a worker thread (ExecucaoLote) while a progress panel
// shows the employee being computed and offers "Cancelar".
#pragma once

#include "servicos.h"
#include "sessao.h"
#include "visao_calculo.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTableView;

namespace zorv {

class ControleCalculo;
class ExecucaoLote;
class ModeloCalculados;
class ModeloFuncionariosCalculo;
class SeletorEstabelecimento;
class TFrmCalculoLanc;

// The screen's first size on a screen whose free area is `livre`: wide
// enough for the seven tabs beside the employee list, never bigger than
// that area less the window's frame.
QSize TamanhoTelaCalculo(const QSize& livre);

class TFrmCalculo : public QDialog, public VisaoCalculo {
    Q_OBJECT
public:
    // On `sessao` narrowed by `p` (Sessao::para): its connection, user,
    // establishment, company and month; p.descricao is the caption.
    TFrmCalculo(const Sessao& sessao, const ParametrosTela& p, QWidget* pai = nullptr);
    ~TFrmCalculo() override;

    // Shows the screen modally.
    int Executar();

    ControleCalculo& controle() { return *c_; }

    QString pConexao;
    int pEmpresa = -1;
    int pAno = 0;
    int pMes = 0;

    // ---- Controls named after the screen's own ----
    QTabWidget* PagDados = nullptr;
    // The establishment whose employees the list shows.
    SeletorEstabelecimento* seletor = nullptr;
    QTableView* grdFuncionarios = nullptr;
    QLineEdit* edtPesquisa = nullptr;  // "PESQUISA FUNCIONÁRIO"
    QPushButton* btnSelecionar = nullptr;
    QLabel* lblFuncionario = nullptr;
    QLabel* lblQualificacao = nullptr;
    QLineEdit* JvDataPagto_Mensal = nullptr;
    QLineEdit* JvDataPagto_Adian = nullptr;
    QLineEdit* JvDataIRRF_13Parc = nullptr;
    QCheckBox* chkMaternidade = nullptr;
    QSpinBox* mesaconsiderar = nullptr;
    QCheckBox* chkEmpresas = nullptr;
    QPushButton* btnFiliais = nullptr;
    QGroupBox* grpEmpresa = nullptr;
    std::array<QPushButton*, 6> botaoCalcular{};
    std::array<QPushButton*, 6> botaoDescalcular{};
    std::array<QTabWidget*, 6> paginasInternas{};
    std::array<QTableView*, 5> grades{};
    std::array<TFrmCalculoLanc*, 7> lancamentos{};
    QPushButton* btnRelatorio = nullptr;
    QPushButton* btnSair = nullptr;
    QLabel* lblAguarde = nullptr;
    QLabel* lblProcessando = nullptr;
    QProgressBar* barra = nullptr;
    QPushButton* btnCancelar = nullptr;

    // F10: the calculate button of the active tab (or of its entries page).
    void TeclaF10();

    // ---- VisaoCalculo ----
    void inicioExecucao() override;
    void fimExecucao() override;
    ResultadoLote executaLote(QSqlDatabase db, const PedidoLote& pedido) override;
    bool perguntaDiaPagamento() override;
    void abreCadastroEmpresa() override;
    std::optional<int> dialogoFiliais() override;
    void calculadosMudaram() override;
    void listaMudou() override;
    void voltaParaCalculos() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // Tab and Shift+Tab on the vacation's or the termination's fields go
    // round them and their tab's buttons: never into the employee list.
    bool focusNextPrevChild(bool next) override;

private:
    void montaTela();
    QWidget* montaAba(int aba);
    QWidget* montaFerias(QWidget* pai);
    QWidget* montaRescisao(QWidget* pai);
    void FormShow();
    void mudaAba(int aba);
    void mudaFuncionario(int linha);
    // True when the current employee may be left: nothing typed on the
    // vacation or termination tab would be lost, or the clerk said so.
    bool deixaFuncionario();
    // The same before the screen closes.
    bool deixaTela();
    void mudaEstabelecimento(int filial);
    void mostraFuncionario();
    void mostraDatas();
    void leDatas();
    void calcular(int aba);
    void descalcular(int aba);
    // Focus on the vacation field a refused check names.
    void focaCampoFerias();
    void abreTela(const QString& tela, const ParametrosTela& p, const QVariantMap& extras = {});
    void abreFuncionario(bool paginaFerias);
    void salvaDataIRRF();

    ParametrosTela p_;
    std::unique_ptr<ControleCalculo> c_;
    ModeloFuncionariosCalculo* modeloFuncionarios_ = nullptr;
    ModeloCalculados* modeloCalculados_ = nullptr;
    std::array<QPlainTextEdit*, 5> historicos_{};
    QStatusBar* status_ = nullptr;
    QString nomeEmpresa_;  // the status bar's text
    ExecucaoLote* execucao_ = nullptr;
    bool aberto_ = false;
    bool executando_ = false;
    bool atualizandoLista_ = false;
    bool fechando_ = false;  // reject() has asked already
};

}  // namespace zorv
