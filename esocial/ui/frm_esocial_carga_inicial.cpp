#include "frm_esocial_carga_inicial.h"

#include "dlg_visualiza_xml.h"
#include "mensagens.h"
#include "relatorio_retorno.h"
#include "revenda.h"
#include "servicos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zorv {

using namespace esocial;

namespace {

enum ColunaEmpresa { ceSel, ceCert, ceEmpresa, ceDataInicial, ceCarga, ceTotal };
enum ColunaLote {
    clIcone,
    clStatus,
    clRegistro,
    clCodigo,
    clAgendado,
    clDescResposta,
    clDataHora,
    clProtocolo,
    clDescRetorno,
    clDescOcorrencia,
    clDataRetorno,
    clIdentificacao,
    clTotal
};

const char* const kTitulosLotes[] = {"",          "Status",    "Registro",        "Código",
                                     "Agendado p/", "Desc.Resposta", "Data/Hora", "Protocolo",
                                     "Desc.Retorno", "Desc.Ocorrência", "Data/Retorno", "Identificação"};

// The pictures of the status and "Cert" columns: a filled circle or square.
QIcon marca(const QColor& cor, bool quadrado = false) {
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter pt(&p);
    pt.setRenderHint(QPainter::Antialiasing);
    pt.setPen(cor.darker(140));
    pt.setBrush(cor);
    if (quadrado) pt.drawRoundedRect(1, 1, 12, 12, 2, 2);
    else pt.drawEllipse(1, 1, 12, 12);
    return QIcon(p);
}

QIcon iconeLote(IconeLote i) {
    switch (i) {
    case IconeLote::Processado: return marca(QColor(0x2e, 0x9d, 0x3a));
    case IconeLote::Erro: return marca(QColor(0xd0, 0x2b, 0x2b));
    case IconeLote::Agendado: return marca(QColor(0x2f, 0x6f, 0xd6));
    case IconeLote::Aguardando: return marca(QColor(0xf0, 0xb4, 0x1c));
    case IconeLote::Esperando: return marca(QColor(0x9a, 0x9a, 0x9a));
    case IconeLote::Nenhum: break;
    }
    return {};
}

QString dataHora(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString(); }

}  // namespace

// ---- the event grid's model ------------------------------------------------

int ModeloLotesESocial::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(g_.lotes.size()); }
int ModeloLotesESocial::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : clTotal; }

QVariant ModeloLotesESocial::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= g_.lotes.size()) return {};
    const LinhaLote& l = g_.lotes[i.row()];
    if (papel == Qt::DecorationRole && i.column() == clIcone)
        return iconeLote(IconeDaLinha(l.status, l.protocoloEnvio, l.descricao));
    if (papel == Qt::ForegroundRole && i.column() == clAgendado)
        return QColor(AgendadoNoFuturo(l.agendaDt, hoje()) ? Qt::red : Qt::black);
    if (papel != Qt::DisplayRole) return {};
    switch (i.column()) {
    case clStatus: return l.statusDes;
    case clRegistro: return l.classe;
    case clCodigo: return l.idItem;
    case clAgendado: return l.agendaDt.toString(QStringLiteral("dd/MM/yyyy"));
    case clDescResposta: return l.descResposta;
    case clDataHora: return dataHora(l.dhRecepcao);
    case clProtocolo: return l.protocoloEnvio;
    case clDescRetorno: return l.descricao;
    case clDescOcorrencia: return l.descOcorrencia;
    case clDataRetorno: return dataHora(l.dhRetorno);
    case clIdentificacao: return l.idEvento;
    default: return {};
    }
}

QVariant ModeloLotesESocial::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= clTotal) return {};
    return QString::fromUtf8(kTitulosLotes[secao]);
}

bool ModeloLotesESocial::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && g_.haMais(); }

void ModeloLotesESocial::fetchMore(const QModelIndex& pai) {
    if (pai.isValid()) return;
    const int antes = int(g_.lotes.size());
    QList<LinhaLote> copia;
    if (!g_.BuscarMais()) return;
    // The rows came in at the end.
    const int depois = int(g_.lotes.size());
    if (depois <= antes) return;
    beginInsertRows({}, antes, depois - 1);
    endInsertRows();
}

void ModeloLotesESocial::recarregado() {
    beginResetModel();
    endResetModel();
}

// ---- the screen ------------------------------------------------------------

TFrmESocial_Carga_inicial::TFrmESocial_Carga_inicial(QWidget* pai)
    : QDialog(pai), g_(std::make_unique<GerenciadorESocial>(Sessao{}, kModoCargaInicial)) {
    setObjectName(QStringLiteral("FrmESocial_Carga_inicial"));
    setWindowTitle(QStringLiteral("Tabelas iniciais - Gerenciador e-Social"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    const int alturaLinha = fontMetrics().height() + 8;

    // The companies.
    pnlEmpresas = new QWidget(this);
    pnlEmpresas->setObjectName(QStringLiteral("pnlEmpresas"));
    rbTeste = new QRadioButton(QStringLiteral("Ambiente de teste"), pnlEmpresas);
    rbOficial = new QRadioButton(QStringLiteral("Ambiente Oficial"), pnlEmpresas);
    auto* grupoAmbiente = new QButtonGroup(this);
    grupoAmbiente->addButton(rbTeste);
    grupoAmbiente->addButton(rbOficial);
    rbTeste->setChecked(true);
    edtPesquisa = new QLineEdit(pnlEmpresas);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(QStringLiteral("PESQUISA EMPRESA"));
    edtPesquisa->installEventFilter(this);
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar todos"), pnlEmpresas);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    grdEmpresas = new QTableWidget(0, ceTotal, pnlEmpresas);
    grdEmpresas->setObjectName(QStringLiteral("grdEmpresas"));
    grdEmpresas->setHorizontalHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Cert"), QStringLiteral("Empresa"),
                                            QStringLiteral("Data inicial"), QStringLiteral("Carga Inicial")});
    grdEmpresas->setColumnHidden(ceDataInicial, true);
    grdEmpresas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEmpresas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEmpresas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEmpresas->verticalHeader()->setVisible(false);
    grdEmpresas->verticalHeader()->setDefaultSectionSize(alturaLinha);
    grdEmpresas->horizontalHeader()->setSectionResizeMode(ceEmpresa, QHeaderView::Stretch);
    auto* le = new QVBoxLayout(pnlEmpresas);
    le->setContentsMargins(0, 0, 0, 0);
    auto* linhaAmbiente = new QHBoxLayout;
    linhaAmbiente->addWidget(rbTeste);
    linhaAmbiente->addWidget(rbOficial);
    linhaAmbiente->addStretch(1);
    le->addLayout(linhaAmbiente);
    auto* linhaPesquisa = new QHBoxLayout;
    linhaPesquisa->addWidget(edtPesquisa, 1);
    linhaPesquisa->addWidget(btnSelecionar);
    le->addLayout(linhaPesquisa);
    le->addWidget(grdEmpresas, 1);
    pnlEmpresas->setFixedWidth(440);

    // The event rows.
    pnlDireito = new QWidget(this);
    pnlDireito->setObjectName(QStringLiteral("pnlDireito"));
    rbTodos = new QRadioButton(QStringLiteral("Todos"), pnlDireito);
    rbErros = new QRadioButton(QStringLiteral("Somente erros"), pnlDireito);
    rbAgendamento = new QRadioButton(QStringLiteral("Agendamento"), pnlDireito);
    auto* grupoFiltro = new QButtonGroup(this);
    for (QRadioButton* r : {rbTodos, rbErros, rbAgendamento}) grupoFiltro->addButton(r);
    rbTodos->setChecked(true);
    lblContagem = new QLabel(TextoContagem(20), pnlDireito);
    lblContagem->setObjectName(QStringLiteral("lblContagem"));
    lblContagem->installEventFilter(this);
    lblStatus = new QLabel(pnlDireito);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto* linhaFiltro = new QHBoxLayout;
    for (QRadioButton* r : {rbTodos, rbErros, rbAgendamento}) linhaFiltro->addWidget(r);
    linhaFiltro->addSpacing(24);
    linhaFiltro->addWidget(lblContagem);
    linhaFiltro->addSpacing(24);
    linhaFiltro->addWidget(lblStatus);
    linhaFiltro->addStretch(1);

    modelo_ = new ModeloLotesESocial(*g_, this);
    grdLotes = new QTableView(pnlDireito);
    grdLotes->setObjectName(QStringLiteral("grdLotes"));
    grdLotes->setModel(modelo_);
    grdLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLotes->verticalHeader()->setVisible(false);
    grdLotes->verticalHeader()->setDefaultSectionSize(alturaLinha);
    grdLotes->setContextMenuPolicy(Qt::CustomContextMenu);
    const int larguras[] = {26, 220, 70, 60, 90, 200, 150, 230, 260, 260, 150, 320};
    for (int c = 0; c < clTotal; ++c) grdLotes->setColumnWidth(c, larguras[c]);

    const auto memo = [this](const QString& titulo, QPlainTextEdit*& m) {
        auto* caixa = new QGroupBox(titulo, pnlDireito);
        m = new QPlainTextEdit(caixa);
        m->setReadOnly(true);
        auto* l = new QVBoxLayout(caixa);
        l->setContentsMargins(4, 2, 4, 4);
        l->addWidget(m);
        caixa->setFixedHeight(fontMetrics().height() * 5 + 24);
        return caixa;
    };
    auto* linhaMemos = new QHBoxLayout;
    linhaMemos->addWidget(memo(QStringLiteral(" Resposta "), mmResposta), 1);
    linhaMemos->addWidget(memo(QStringLiteral(" Retorno "), mmRetorno), 1);
    linhaMemos->addWidget(memo(QStringLiteral(" Ocorrência "), mmOcorrencia), 1);

    // The message line, with the service code's field over its right end.
    lblMensagem = new QLabel(QStringLiteral("Mensagem"), pnlDireito);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFrameShape(QFrame::StyledPanel);
    lblMensagem->setMinimumHeight(alturaLinha);
    // A long text (a failed send's reason) neither widens the window nor is
    // lost: the line shows what fits and the tip holds it all.
    lblMensagem->setSizePolicy(QSizePolicy::Ignored, lblMensagem->sizePolicy().verticalPolicy());
    lblMensagem->installEventFilter(this);
    edtCodigo = new QLineEdit(lblMensagem);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setEchoMode(QLineEdit::Password);
    edtCodigo->setFixedWidth(110);
    edtCodigo->hide();
    edtCodigo->installEventFilter(this);

    auto* ld = new QVBoxLayout(pnlDireito);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addLayout(linhaFiltro);
    ld->addWidget(grdLotes, 1);
    ld->addLayout(linhaMemos);
    ld->addWidget(lblMensagem);

    // The correction menu: the grid's pop-up and the drop-down of
    // "Baixar Erros".
    mnuCorrecoes = new QMenu(this);
    Baixarlote1 = mnuCorrecoes->addAction(QStringLiteral("Baixa erro selecionado"));
    Baixartodos1 = mnuCorrecoes->addAction(QStringLiteral("Baixar todos os erros"));
    mnuCorrecoes->addSeparator();
    Mudarstatusparapoderenviarnovamente1 = mnuCorrecoes->addAction(QStringLiteral("Reprocessar/Reenviar"));
    Mudarstatusparapoderenviarnovamente1->setToolTip(QStringLiteral("Muda o status para poder enviar novamente..."));
    Baixarereenviar1 = mnuCorrecoes->addAction(QStringLiteral("Baixar \"Aguardando\" e Reenviar"));
    Baixarereenviar1->setToolTip(
        QStringLiteral("Ao aguardar retorno e demora muito tempo, baixar e reenviar novamente..."));
    mnuCorrecoes->addSeparator();
    Enviarcomoprocessado1 = mnuCorrecoes->addAction(QStringLiteral("Alterar retorno \"Duplicidade\" para \"Processado\""));
    mnuCorrecoes->addSeparator();
    AgendadoEnviarimediatamente1 = mnuCorrecoes->addAction(QStringLiteral("Enviar agendamento \"Hoje\""));
    mnuCorrecoes->setToolTipsVisible(true);

    // The bottom bar; a double click on it shows the "Processos" panel.
    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->installEventFilter(this);
    btnBaixarErros = new QToolButton(pnlBotoes);
    btnBaixarErros->setText(QStringLiteral("Baixar Erros"));
    btnBaixarErros->setMenu(mnuCorrecoes);
    btnBaixarErros->setPopupMode(QToolButton::MenuButtonPopup);
    btnBaixarErros->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnBaixarErros->setMinimumHeight(btnSelecionar->sizeHint().height());
    const auto botao = [this](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, pnlBotoes);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnXmlEnvio = botao(QStringLiteral("Visualiza xml de envio"), "btnXmlEnvio");
    btnXmlResposta = botao(QStringLiteral("Visualiza resposta"), "btnXmlResposta");
    btnXmlRetorno = botao(QStringLiteral("Visualiza retorno"), "btnXmlRetorno");
    btnZerar = botao(QStringLiteral("Zera Base Teste"), "btnZerar");
    btnZerar->setToolTip(QStringLiteral("Exclui da base de homologação os dados da empresa"));
    btnPrazos = botao(QStringLiteral("Prazo eventos"), "btnPrazos");
    btnPrazos->setToolTip(QStringLiteral("Módulo prazo para agendamento de Eventos..."));
    btnRelatorio = botao(QStringLiteral("&Relatório"), "btnRelatorio");
    btnAjuda = botao(QStringLiteral("&Ajuda"), "btnAjuda");
    btnEnviar = botao(QStringLiteral("Enviar"), "btnEnviar");
    btnConsultar = botao(QStringLiteral("Consultar"), "btnConsultar");
    btnAtualizar = botao(QStringLiteral("Atualizar"), "btnAtualizar");
    btnSair = botao(QStringLiteral("&Sair"), "btnSair");
    btnEnviar->hide();
    btnConsultar->hide();
    btnAtualizar->hide();
    auto* lb = new QHBoxLayout(pnlBotoes);
    lb->setContentsMargins(0, 4, 0, 0);
    lb->addWidget(btnBaixarErros);
    for (QPushButton* b : {btnXmlEnvio, btnXmlResposta, btnXmlRetorno, btnZerar, btnPrazos, btnRelatorio, btnAjuda,
                           btnEnviar, btnConsultar, btnAtualizar})
        lb->addWidget(b);
    lb->addStretch(1);
    lb->addWidget(btnSair);

    // The hidden process panel.
    pnlProcessos = new QGroupBox(QStringLiteral("Processos"), this);
    pnlProcessos->setObjectName(QStringLiteral("pnlProcessos"));
    pgProcessos = new QTabWidget(pnlProcessos);
    for (const char* t : {"Retorno", "XML de Envio", "XML de Retorno do Envio", "Retorno processamento"}) {
        auto* m = new QPlainTextEdit(pgProcessos);
        m->setReadOnly(true);
        pgProcessos->addTab(m, QString::fromUtf8(t));
    }
    auto* lp = new QVBoxLayout(pnlProcessos);
    lp->addWidget(pgProcessos);
    pnlProcessos->setFixedHeight(180);
    pnlProcessos->hide();

    auto* meio = new QHBoxLayout;
    meio->addWidget(pnlEmpresas);
    meio->addWidget(pnlDireito, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(meio, 1);
    l->addWidget(pnlProcessos);
    l->addWidget(pnlBotoes);

    const QString ajuda = RevendaAtual().enderecos.ajudaESocial.trimmed();
    btnAjuda->setEnabled(!ajuda.isEmpty());
    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    mostraXml = [](QSqlDatabase db, int id, int tipo, QWidget* dono) {
        MostraXmlEvento(db, id, static_cast<TipoXmlEvento>(tipo), dono);
    };
    imprime = [](int empresa, bool todos, QWidget*) { ImprimeRelatorioRetornoESocial(empresa, todos); };

    tmrAtualiza = new QTimer(this);
    tmrAtualiza->setInterval(1000);

    connect(tmrAtualiza, &QTimer::timeout, this, &TFrmESocial_Carga_inicial::tmrAtualizaTimer);
    connect(rbTeste, &QRadioButton::toggled, this, [this](bool m) {
        if (m) escolheAmbiente();
    });
    connect(rbOficial, &QRadioButton::toggled, this, [this](bool m) {
        if (m) escolheAmbiente();
    });
    connect(rbTodos, &QRadioButton::toggled, this, [this](bool m) {
        if (m) escolheFiltro(FiltroLotes::Todos);
    });
    connect(rbErros, &QRadioButton::toggled, this, [this](bool m) {
        if (m) escolheFiltro(FiltroLotes::SomenteErros);
    });
    connect(rbAgendamento, &QRadioButton::toggled, this, [this](bool m) {
        if (m) escolheFiltro(FiltroLotes::Agendamento);
    });
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        edtPesquisa->setText(t.toUpper());
        const int linha = g_->PesquisaEmpresa(t);
        if (linha >= 0) grdEmpresas->selectRow(linha);
    });
    connect(btnSelecionar, &QPushButton::clicked, this, &TFrmESocial_Carga_inicial::btnSelecionarClick);
    connect(grdEmpresas, &QTableWidget::cellClicked, this, &TFrmESocial_Carga_inicial::ClicaEmpresa);
    connect(grdEmpresas, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { abreEmpresa(linha); });
    connect(grdLotes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                g_->linhaLote = i.isValid() ? i.row() : -1;
                mostraLinha();
            });
    connect(grdLotes, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.row() < 0 || i.row() >= g_->lotes.size()) return;
        const LinhaLote linha = g_->lotes[i.row()];
        const bool ativo = tmrAtualiza->isActive();
        tmrAtualiza->stop();
        g_->AbrirCadastroEvento(linha, this);
        if (ativo) tmrAtualiza->start();
    });
    connect(grdLotes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuCorrecoes->exec(grdLotes->viewport()->mapToGlobal(p)); });
    connect(btnBaixarErros, &QToolButton::clicked, Baixarlote1, &QAction::trigger);
    connect(Baixarlote1, &QAction::triggered, this, [this] { corrige([this] { return g_->BaixaErroSelecionado(); }); });
    connect(Baixartodos1, &QAction::triggered, this, [this] {
        tmrAtualiza->stop();
        corrige([this] { return g_->BaixarTodosErros(); });
        rbTodos->blockSignals(true);
        rbTodos->setChecked(true);
        rbTodos->blockSignals(false);
        mostraEmpresas();
        if (!btnConsultar->isVisibleTo(this)) tmrAtualiza->start();
    });
    connect(Mudarstatusparapoderenviarnovamente1, &QAction::triggered, this,
            [this] { corrige([this] { return g_->Reprocessar(); }); });
    connect(Baixarereenviar1, &QAction::triggered, this, [this] { corrige([this] { return g_->BaixarEReenviar(); }); });
    connect(Enviarcomoprocessado1, &QAction::triggered, this,
            [this] { corrige([this] { return g_->DuplicidadeParaProcessado(); }); });
    connect(AgendadoEnviarimediatamente1, &QAction::triggered, this,
            [this] { corrige([this] { return g_->EnviarAgendamentoHoje(); }); });
    connect(btnXmlEnvio, &QPushButton::clicked, this, [this] { VisualizarXml(0); });
    connect(btnXmlResposta, &QPushButton::clicked, this, [this] { VisualizarXml(1); });
    connect(btnXmlRetorno, &QPushButton::clicked, this, [this] { VisualizarXml(2); });
    connect(btnZerar, &QPushButton::clicked, this, &TFrmESocial_Carga_inicial::btnZerarClick);
    connect(btnPrazos, &QPushButton::clicked, this, [this] {
        ParametrosTela p = sessao.parametros();
        sessao.abre(QStringLiteral("TFrmCadeSocialAgenda"), p, this);
    });
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmESocial_Carga_inicial::btnRelatorioClick);
    connect(btnAjuda, &QPushButton::clicked, this, [this] {
        const QString e = RevendaAtual().enderecos.ajudaESocial.trimmed();
        if (!e.isEmpty() && abreEndereco) abreEndereco(QUrl(e));
    });
    connect(btnEnviar, &QPushButton::clicked, this, &TFrmESocial_Carga_inicial::btnEnviarClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TFrmESocial_Carga_inicial::btnConsultarClick);
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { AbrirLotes(false); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(1280, 720);
    tmrAtualiza->start();
}

TFrmESocial_Carga_inicial::~TFrmESocial_Carga_inicial() = default;

void TFrmESocial_Carga_inicial::Recebe(const ContextoTela& c) {
    if (c.p.processo == kModoCargaInicial || c.p.processo == kModoEventos) pProcessoStart = c.p.processo;
}

void TFrmESocial_Carga_inicial::Prepara() {
    g_->sessao = sessao;
    g_->pProcessoStart = pProcessoStart;
    g_->segredo = pSegredo;
    modelo_->hoje = g_->hoje;
    const bool eventos = pProcessoStart == kModoEventos;
    setWindowTitle(g_->titulo());
    rbTeste->blockSignals(true);
    rbOficial->blockSignals(true);
    rbTeste->setVisible(!eventos);
    rbTeste->setChecked(!eventos);
    rbOficial->setChecked(eventos);
    rbTeste->blockSignals(false);
    rbOficial->blockSignals(false);
    g_->ambienteTeste = !eventos;
    btnZerar->setVisible(!eventos);
    AbrirEmpresas();
}

int TFrmESocial_Carga_inicial::Executar() {
    Prepara();
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void TFrmESocial_Carga_inicial::escolheAmbiente() {
    g_->ambienteTeste = rbTeste->isChecked();
    btnZerar->setVisible(g_->ambienteTeste);
    // The list is loaded afresh, on the working company.
    g_->empresas.clear();
    g_->empresasAbertas = false;
    g_->atual = -1;
    AbrirEmpresas();
    AbrirLotes(true);
}

void TFrmESocial_Carga_inicial::escolheFiltro(FiltroLotes f) {
    g_->filtro = f;
    AbrirLotes(true);
}

void TFrmESocial_Carga_inicial::AbrirEmpresas() {
    g_->AbrirEmpresas();
    mostraEmpresas();
    mostraMensagem();
}

void TFrmESocial_Carga_inicial::mostraEmpresas() {
    const auto& es = g_->empresas;
    grdEmpresas->setRowCount(int(es.size()));
    const QIcon certA1 = marca(QColor(0x2e, 0x9d, 0x3a), true);
    const QIcon certOutro = marca(QColor(0x2f, 0x6f, 0xd6), true);
    for (int i = 0; i < es.size(); ++i) {
        const EmpresaGerenciador& e = es[i];
        auto* sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        sel->setCheckState(e.selecionado ? Qt::Checked : Qt::Unchecked);
        grdEmpresas->setItem(i, ceSel, sel);
        auto* cert = new QTableWidgetItem;
        if (e.selecionado) cert->setIcon(e.cert == 1 ? certA1 : certOutro);
        grdEmpresas->setItem(i, ceCert, cert);
        grdEmpresas->setItem(i, ceEmpresa, new QTableWidgetItem(e.nome));
        grdEmpresas->setItem(i, ceDataInicial, new QTableWidgetItem(e.dataInicial.toString(QStringLiteral("dd/MM/yyyy"))));
        grdEmpresas->setItem(i, ceCarga, new QTableWidgetItem(e.cargaInicialTexto()));
    }
    grdEmpresas->resizeColumnToContents(ceSel);
    grdEmpresas->resizeColumnToContents(ceCert);
    grdEmpresas->resizeColumnToContents(ceCarga);
    if (g_->atual >= 0) grdEmpresas->selectRow(g_->atual);
    const bool todas = !es.isEmpty() && std::all_of(es.begin(), es.end(), [](const auto& e) { return e.selecionado; });
    btnSelecionar->setText(todas ? QStringLiteral("Desmarcar todos") : QStringLiteral("Selecionar todos"));
}

void TFrmESocial_Carga_inicial::ClicaEmpresa(int linha, int coluna) {
    if (linha < 0 || linha >= g_->empresas.size()) return;
    g_->atual = linha;
    if (coluna == ceSel) {
        g_->empresas[linha].selecionado = !g_->empresas[linha].selecionado;
        g_->SalvarEnvio(linha);
        mostraEmpresas();
        mostraMensagem();
    }
    AbrirLotes(true);
}

void TFrmESocial_Carga_inicial::btnSelecionarClick() {
    g_->MarcaTodas(btnSelecionar->text() == QStringLiteral("Selecionar todos"));
    mostraEmpresas();
}

void TFrmESocial_Carga_inicial::btnEnviarClick() {
    g_->Enviar();
    mostraEmpresas();
    mostraMensagem();
}

void TFrmESocial_Carga_inicial::btnConsultarClick() { g_->Consultar(); }

void TFrmESocial_Carga_inicial::abreEmpresa(int linha) {
    if (linha < 0 || linha >= g_->empresas.size()) return;
    const int id = g_->empresas[linha].id;
    const bool ativo = tmrAtualiza->isActive();
    tmrAtualiza->stop();
    ParametrosTela p = sessao.parametros();
    p.empresa = id;
    sessao.abre(QStringLiteral("TFrmCadEmpresa"), p, this);
    // Shown ticked: stored by a later click or "Enviar".
    g_->AbrirEmpresas();
    const int nova = g_->linhaDaEmpresa(id);
    if (nova >= 0) {
        g_->atual = nova;
        g_->empresas[nova].selecionado = true;
    }
    mostraEmpresas();
    mostraMensagem();
    if (ativo) tmrAtualiza->start();
}

void TFrmESocial_Carga_inicial::AbrirLotes(bool reabrir) {
    const bool ativo = tmrAtualiza->isActive();
    tmrAtualiza->stop();
    if (!g_->AbrirLotes(reabrir) && !g_->empresasAbertas) {
        // A failed read: the next refresh comes three ticks later and
        // reloads the company list.
        contagem_.tag = contagem_.vTimeTag - 3;
        contagem_.forcaEmpresas();
        mostraEmpresas();
    }
    mostraLotes();
    mostraMensagem();
    if (ativo || reabrir) tmrAtualiza->start();
    if (btnConsultar->isVisibleTo(this)) tmrAtualiza->stop();
}

void TFrmESocial_Carga_inicial::mostraLotes() {
    modelo_->recarregado();
    if (g_->linhaLote >= 0) grdLotes->setCurrentIndex(modelo_->index(g_->linhaLote, clStatus));
    mostraLinha();
}

void TFrmESocial_Carga_inicial::mostraLinha() {
    const LinhaLote* l = g_->loteAtual();
    mmResposta->setPlainText(l ? l->descResposta : QString());
    mmRetorno->setPlainText(l ? l->descricao : QString());
    mmOcorrencia->setPlainText(l ? l->descOcorrencia : QString());
    mostraMensagem();
}

void TFrmESocial_Carga_inicial::mostraMensagem() {
    // Without an error of the screen's own, a send of the current row that
    // reached no one says why.
    const LinhaLote* l = g_->loteAtual();
    const bool semErro = g_->mensagem.isEmpty() || g_->mensagem == QLatin1String("Mensagem");
    lblMensagem->setText(semErro && l && (l->tentativasSemResposta() > 0 || l->falhaDeConsulta()) ? l->descricao
                                                                                                    : g_->mensagem);
    lblMensagem->setToolTip(lblMensagem->text());
}

void TFrmESocial_Carga_inicial::corrige(const std::function<bool()>& acao) {
    acao();
    mostraLotes();
    mostraMensagem();
}

void TFrmESocial_Carga_inicial::tmrAtualizaTimer() {
    const ContagemAtualizacao::Passo p = contagem_.tick();
    if (!p.atualiza) {
        lblContagem->setText(p.texto);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    if (p.recarregaEmpresas || g_->recarregarEmpresas) {
        g_->recarregarEmpresas = false;
        AbrirEmpresas();
    }
    AbrirLotes(!g_->lotesAbertos);
    const AgendaESocial* agenda = AgendaESocial::Atual();
    const int envio = agenda ? agenda->etiqueta(TipoPassagemESocial::Envio) : 0;
    const int consulta = agenda ? agenda->etiqueta(TipoPassagemESocial::Consulta) : 0;
    lblStatus->setText(TextoProximaExecucao(envio, consulta, agenda ? agenda->falha(TipoPassagemESocial::Envio) : QString(),
                                            agenda ? agenda->falha(TipoPassagemESocial::Consulta) : QString()));
    lblStatus->setToolTip(lblStatus->text());
}

void TFrmESocial_Carga_inicial::btnZerarClick() {
    if (!rbTeste->isChecked()) return;
    // The reset itself pauses the passes once the question is answered
    // "Sim"; "Não" leaves the scheduler as it was.
    pnlDireito->setEnabled(false);
    g_->ZeraBaseTeste();
    pnlDireito->setEnabled(true);
    if (g_->recarregarEmpresas) contagem_.forcaEmpresas();
    g_->recarregarEmpresas = false;
    mostraLotes();
    mostraMensagem();
}

void TFrmESocial_Carga_inicial::btnRelatorioClick() {
    if (imprime) imprime(g_->empresaAtualId(), rbTodos->isChecked(), this);
    else MostraAtencao(QStringLiteral("Relatório não encontrado."));
}

void TFrmESocial_Carga_inicial::VisualizarXml(int tipo) {
    const LinhaLote* l = g_->loteAtual();
    if (!l || !mostraXml) return;
    mostraXml(sessao.banco(), l->id, tipo, this);
}

void TFrmESocial_Carga_inicial::alternaProcessos() {
    const bool abrir = !pnlProcessos->isVisibleTo(this);
    pnlProcessos->setVisible(abrir);
    pnlProcessos->setFixedHeight(abrir ? 180 : 50);
}

void TFrmESocial_Carga_inicial::codigoServico() {
    if (!edtCodigo->isVisibleTo(this)) {
        edtCodigo->clear();
        edtCodigo->move(lblMensagem->width() - edtCodigo->width() - 2, (lblMensagem->height() - edtCodigo->height()) / 2);
        edtCodigo->show();
        edtCodigo->setFocus();
        return;
    }
    // A wrong code changes nothing.
    if (!g_->ConfereCodigoServico(edtCodigo->text())) return;
    edtCodigo->hide();
    btnEnviar->setVisible(!btnEnviar->isVisibleTo(this));
    btnConsultar->setVisible(!btnConsultar->isVisibleTo(this));
    if (btnConsultar->isVisibleTo(this)) tmrAtualiza->stop();
    else tmrAtualiza->start();
}

bool TFrmESocial_Carga_inicial::eventFilter(QObject* alvo, QEvent* evento) {
    const bool duplo = evento->type() == QEvent::MouseButtonDblClick;
    if (duplo && alvo == lblContagem) {
        contagem_.forca();
        return true;
    }
    if (duplo && alvo == pnlBotoes) {
        alternaProcessos();
        return true;
    }
    if (duplo && (alvo == lblMensagem || alvo == edtCodigo)) {
        codigoServico();
        return true;
    }
    if (alvo == edtPesquisa && evento->type() == QEvent::FocusIn) edtPesquisa->clear();
    return QDialog::eventFilter(alvo, evento);
}

void TFrmESocial_Carga_inicial::done(int r) {
    // The refresh runs on this thread: once its timer stopped none is in
    // flight, and the window goes at once.
    tmrAtualiza->stop();
    QDialog::done(r);
}

}  // namespace zorv
