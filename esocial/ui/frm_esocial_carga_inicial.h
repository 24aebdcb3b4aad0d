// TFrmESocial_Carga_inicial: the eSocial manager in its two modes
// (pProcessoStart 2, the initial tables in the test or official
// environment; 3, the events in the official one). On the left the
// companies with their switches, on the right the current company's event
// rows refreshed every 21 seconds, with the correction menu, the viewer of
// the XML sent and received, the test-base reset, the deadline table, the
// printed list and the help page. The logic lives in gerenciador_esocial.h.
#pragma once

#include "gerenciador_esocial.h"
#include "registro_telas.h"
#include "sessao.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class QUrl;
class QWidget;

namespace zorv {

// The event rows of the manager, read 30 at a time as the grid scrolls.
class ModeloLotesESocial : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLotesESocial(esocial::GerenciadorESocial& g, QObject* pai = nullptr)
        : QAbstractTableModel(pai), g_(g) {}
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;
    // After the manager re-read its rows.
    void recarregado();
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

private:
    esocial::GerenciadorESocial& g_;
};

class TFrmESocial_Carga_inicial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmESocial_Carga_inicial(QWidget* pai = nullptr);
    ~TFrmESocial_Carga_inicial() override;

    // The context it opens on: the company and month it manages.
    Sessao sessao;
    int pProcessoStart = esocial::kModoCargaInicial;
    // The support secret of the service mode (the program's Config.ini).
    QByteArray pSegredo;
    // Opens the help page (the default browser).
    std::function<void(const QUrl&)> abreEndereco;
    // The row's XML in the viewer and the printed list (set by the program).
    std::function<void(QSqlDatabase, int idRetorno, int tipo, QWidget*)> mostraXml;
    std::function<void(int empresa, bool todos, QWidget*)> imprime;

    void Recebe(const ContextoTela& c);
    // Sets the caption and the environments by the mode, loads the lists and
    // shows the screen modally.
    int Executar();
    // The caption and environments of the mode, then the lists.
    void Prepara();

    esocial::GerenciadorESocial& gerenciador() { return *g_; }
    ModeloLotesESocial& modeloLotes() { return *modelo_; }

    void AbrirEmpresas();
    void AbrirLotes(bool reabrir);
    void ClicaEmpresa(int linha, int coluna);

    QWidget* pnlEmpresas;
    QRadioButton* rbTeste;
    QRadioButton* rbOficial;
    QLineEdit* edtPesquisa;
    QPushButton* btnSelecionar;
    QTableWidget* grdEmpresas;
    QRadioButton* rbTodos;
    QRadioButton* rbErros;
    QRadioButton* rbAgendamento;
    QLabel* lblContagem;
    QLabel* lblStatus;
    QWidget* pnlDireito;
    QTableView* grdLotes;
    QPlainTextEdit* mmResposta;
    QPlainTextEdit* mmRetorno;
    QPlainTextEdit* mmOcorrencia;
    QLabel* lblMensagem;
    QLineEdit* edtCodigo;
    QToolButton* btnBaixarErros;
    QMenu* mnuCorrecoes;
    QAction* Baixarlote1;
    QAction* Baixartodos1;
    QAction* Mudarstatusparapoderenviarnovamente1;
    QAction* Baixarereenviar1;
    QAction* Enviarcomoprocessado1;
    QAction* AgendadoEnviarimediatamente1;
    QPushButton* btnXmlEnvio;
    QPushButton* btnXmlResposta;
    QPushButton* btnXmlRetorno;
    QPushButton* btnZerar;
    QPushButton* btnPrazos;
    QPushButton* btnRelatorio;
    QPushButton* btnAjuda;
    QPushButton* btnEnviar;
    QPushButton* btnConsultar;
    QPushButton* btnAtualizar;
    QPushButton* btnSair;
    QWidget* pnlBotoes;
    QWidget* pnlProcessos;
    QTabWidget* pgProcessos;
    QTimer* tmrAtualiza;

public slots:
    void tmrAtualizaTimer();
    void btnEnviarClick();
    void btnConsultarClick();
    void btnSelecionarClick();
    void btnZerarClick();
    void btnRelatorioClick();
    void VisualizarXml(int tipo);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void done(int r) override;

private:
    void mostraEmpresas();
    void mostraLotes();
    void mostraLinha();
    void mostraMensagem();
    void escolheAmbiente();
    void escolheFiltro(esocial::FiltroLotes f);
    void corrige(const std::function<bool()>& acao);
    void alternaProcessos();
    void codigoServico();
    void abreEmpresa(int linha);

    std::unique_ptr<esocial::GerenciadorESocial> g_;
    ModeloLotesESocial* modelo_ = nullptr;
    esocial::ContagemAtualizacao contagem_;
};

}  // namespace zorv
