#include "frm_calculo.h"

#include "aba_rescisao.h"
#include "arquivos_rescisao_aba.h"
#include "controle_calculo.h"
#include "execucao_lote.h"

#include "banco.h"
#include "campo_valor.h"
#include "log_folha.h"
#include "selecao.h"
#include "dm_conexao_sql.h"
#include "editor_data.h"
#include "frm_calculo_lanc.h"
#include "mensageiro_qt.h"
#include "sessao.h"
#include "mensagens.h"
#include "modelos_calculo.h"
#include "regras_calculo.h"
#include "seletor_estabelecimento.h"
#include "tela_calculo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zorv {

using namespace calculo;

// Room for the window manager's title bar and borders.
static const QSize kMolduraJanela(16, 40);

namespace {

const char* const kTitulosAbas[] = {"1 - Cálculo Mensal", "2 - Ad. Quinzenal", "3 - 1ª Parc 13º", "4 - 2ª Parc 13º",
                                    "5 - Férias",         "6 - Rescisão",      "7-Evento Programado"};
const char* const kBotaoCalcular[] = {"[F10] - Calcular folha", "[F10] - Calcular", "[F10] - Calcular 1ª Parcela",
                                      "[F10] - Calcular 2ª Parcela", "[F10] - Calcular férias", "[F10] - Calcular"};
const char* const kBotaoDescalcular[] = {nullptr, "Descalcular ", "Descalcular 1ª Parcela", "Descalcular 2ª Parcela",
                                         "Descalcular férias", "Descalcula rescisão"};

QLineEdit* campoData(QWidget* pai, const QString& nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaximumWidth(100);
    PreparaCaixaData(e);
    return e;
}

// The caption of a field, its buddy: a refused date names it.
QLabel* rotulo(const QString& texto, QWidget* pai, QWidget* campo) {
    auto* l = new QLabel(texto, pai);
    l->setBuddy(campo);
    return l;
}

QDate leData(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

void mostraData(QLineEdit* e, const QDate& d) {
    if (!e->hasFocus()) e->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// The vacation tab's fields and the logic's copy of them (the acquisition
// period is the logic's own and only shown).
// `saindo`: shown as a field is left, into the one the focus went to as
// well (its text selected, so typing replaces the proposal).
void mostraFerias(QWidget* raiz, const CamposFerias& c, bool saindo = false) {
    auto data = [raiz, saindo](const char* nome, const QDate& d) {
        auto* e = raiz->findChild<QLineEdit*>(QString::fromLatin1(nome));
        if (!e) return;
        if (saindo && e->hasFocus()) {
            const QString texto = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
            if (leData(e) != d) e->setText(texto);
            e->selectAll();
        } else {
            mostraData(e, d);
        }
    };
    data("perIni", c.perIni);
    data("perFim", c.perFim);
    // A typed text that is no date stays for the clerk to mend.
    auto dataDigitada = [&](const char* nome, const QDate& d) {
        if (!d.isValid() && c.dataInvalida == QLatin1String(nome)) return;
        data(nome, d);
    };
    dataDigitada("vcfrini", c.inicio);
    dataDigitada("vcfrfin", c.fim);
    dataDigitada("vcfrpag", c.pagamento);
    if (auto* e = raiz->findChild<QSpinBox*>(QStringLiteral("vcfrdias")); e && (saindo || !e->hasFocus())) {
        e->setValue(c.dias);
        if (e->hasFocus()) e->selectAll();
    }
    if (auto* e = raiz->findChild<QSpinBox*>(QStringLiteral("vcfrabo")); e && !e->hasFocus()) e->setValue(c.abono);
    if (auto* e = raiz->findChild<QComboBox*>(QStringLiteral("vcfrdec"))) e->setCurrentIndex(c.decimo ? 1 : 0);
}

void leFerias(QWidget* raiz, CamposFerias& c) {
    c.dataInvalida.clear();
    auto le = [&](const QString& nome, QDate& d) {
        auto* e = raiz->findChild<QLineEdit*>(nome);
        if (!e) return;
        d = leData(e);
        // Digits that make no date ("31/02/2018", "12/05/20"): named for the
        // calculation's refusal instead of taken as an empty field.
        const QString texto = e->text();
        const bool digitos = std::any_of(texto.begin(), texto.end(), [](QChar ch) { return ch.isDigit(); });
        if (!d.isValid() && digitos && c.dataInvalida.isEmpty()) c.dataInvalida = nome;
    };
    le(QStringLiteral("vcfrini"), c.inicio);
    le(QStringLiteral("vcfrfin"), c.fim);
    le(QStringLiteral("vcfrpag"), c.pagamento);
    if (auto* e = raiz->findChild<QSpinBox*>(QStringLiteral("vcfrdias"))) c.dias = e->value();
    if (auto* e = raiz->findChild<QSpinBox*>(QStringLiteral("vcfrabo"))) c.abono = e->value();
    if (auto* e = raiz->findChild<QComboBox*>(QStringLiteral("vcfrdec"))) c.decimo = e->currentIndex() == 1;
}

QString chaveIni(const Sessao& s) {
    return TDmConexaoSql::CaminhoIniForm(QStringLiteral("FrmCalculo"), s.idUsuario) + QStringLiteral("\\E") + QString::number(s.empresa);
}

}  // namespace

TFrmCalculo::TFrmCalculo(const Sessao& sessao, const ParametrosTela& p, QWidget* pai) : QDialog(pai), p_(p) {
    setObjectName(QStringLiteral("FrmCalculo"));
    const Sessao s = sessao.para(p);
    pConexao = s.conexao;
    pEmpresa = s.empresa;
    pAno = s.ano();
    pMes = s.mes();
    // The main window passes the whole caption ("Cálculo referente " and the
    // working month of its header); a bare month gets the prefix here.
    if (p.descricao.isEmpty()) setWindowTitle(QStringLiteral("Cálculos"));
    else if (p.descricao.startsWith(QStringLiteral("Cálculo"))) setWindowTitle(p.descricao);
    else setWindowTitle(QStringLiteral("Cálculo referente ") + p.descricao);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    c_ = std::make_unique<ControleCalculo>(s);
    c_->setVisao(this);
    execucao_ = new ExecucaoLote(pConexao, this);
    montaTela();
    // The vacation walk over several employees shows the bar and the name,
    // and stops between employees when "Cancelar" was pressed.
    auto cancelaFerias = std::make_shared<bool>(false);
    connect(btnCancelar, &QPushButton::clicked, this, [cancelaFerias] { *cancelaFerias = true; });
    c_->ferias.progresso = [this, cancelaFerias](int feitos, int total, const QString& nome) {
        if (nome.isEmpty()) {
            barra->hide();
            btnCancelar->hide();
            fimExecucao();
            return true;
        }
        if (feitos == 0) {
            *cancelaFerias = false;
            inicioExecucao();
            barra->setMaximum(std::max(total, 1));
            barra->show();
            btnCancelar->show();
            btnCancelar->setEnabled(true);
        }
        barra->setValue(feitos);
        lblProcessando->setText(nome);
        QApplication::processEvents();
        return !*cancelaFerias;
    };
    const QScreen* tela = pai && pai->screen() ? pai->screen() : QGuiApplication::primaryScreen();
    resize(TamanhoTelaCalculo(tela ? tela->availableGeometry().size() : QSize(1366, 738)));
}

QSize TamanhoTelaCalculo(const QSize& livre) { return QSize(1340, 720).boundedTo(livre - kMolduraJanela); }

TFrmCalculo::~TFrmCalculo() {
    // A window closed while shown leaves its focused field on the way out:
    // no field helper may run then, the logic goes first.
    for (QWidget* w : findChildren<QWidget*>()) w->blockSignals(true);
    c_->setVisao(nullptr);
}

int TFrmCalculo::Executar() { return exec(); }

// ---- Layout ------------------------------------------------------------------------------

void TFrmCalculo::montaTela() {
    auto* raiz = new QVBoxLayout(this);
    seletor = new SeletorEstabelecimento(this);
    raiz->addWidget(seletor);
    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    // Employee list.
    auto* esquerda = new QVBoxLayout;
    lblFuncionario = new QLabel(this);
    lblFuncionario->setObjectName(QStringLiteral("pnlFuncionario"));
    lblFuncionario->setFrameShape(QFrame::StyledPanel);
    lblFuncionario->setMinimumHeight(28);
    // The list's width stands: a long description ("... - (EM DESLIGAMENTO
    // (RESCISÃO))") goes on to a second line instead of widening the pane.
    lblFuncionario->setWordWrap(true);
    lblFuncionario->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont negrito = lblFuncionario->font();
    negrito.setBold(true);
    lblFuncionario->setFont(negrito);
    esquerda->addWidget(lblFuncionario);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisaFuncionario"));
    edtPesquisa->setPlaceholderText(QStringLiteral("PESQUISA FUNCIONÁRIO"));
    edtPesquisa->installEventFilter(this);
    esquerda->addWidget(edtPesquisa);
    grdFuncionarios = new QTableView(this);
    grdFuncionarios->setObjectName(QStringLiteral("grdFuncionarios"));
    modeloFuncionarios_ = new ModeloFuncionariosCalculo(*c_, this);
    grdFuncionarios->setModel(modeloFuncionarios_);
    grdFuncionarios->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFuncionarios->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFuncionarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFuncionarios->verticalHeader()->hide();
    grdFuncionarios->horizontalHeader()->setStretchLastSection(true);
    grdFuncionarios->setColumnWidth(0, 34);
    grdFuncionarios->setMinimumWidth(330);
    grdFuncionarios->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tab leaves the list for the tabs, as in any form: the arrows, Page Up
    // and Page Down choose the employee.
    grdFuncionarios->setTabKeyNavigation(false);
    grdFuncionarios->installEventFilter(this);
    esquerda->addWidget(grdFuncionarios, 1);
    lblQualificacao = new QLabel(QStringLiteral("*- Qualificação cadastral incompleta ou não informada..."), this);
    lblQualificacao->setStyleSheet(QStringLiteral("color: red;"));
    lblQualificacao->hide();
    esquerda->addWidget(lblQualificacao);
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar todos"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    esquerda->addWidget(btnSelecionar);
    corpo->addLayout(esquerda, 0);

    // Tabs.
    PagDados = new QTabWidget(this);
    PagDados->setObjectName(QStringLiteral("PagDados"));
    PagDados->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    for (int aba = 0; aba < ControleCalculo::QtdeAbas; ++aba) {
        PagDados->addTab(montaAba(aba), QString::fromUtf8(kTitulosAbas[aba]));
        PagDados->setTabToolTip(aba, QStringLiteral("Alt+%1").arg(aba + 1));
    }
    corpo->addWidget(PagDados, 1);

    // Progress of a run.
    auto* progresso = new QHBoxLayout;
    lblAguarde = new QLabel(QStringLiteral("Aguarde processado..."), this);
    lblAguarde->setFont(negrito);
    lblProcessando = new QLabel(this);
    barra = new QProgressBar(this);
    barra->setMinimumWidth(260);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelarCalculo"));
    progresso->addWidget(lblAguarde);
    progresso->addWidget(lblProcessando, 1);
    progresso->addWidget(barra);
    progresso->addWidget(btnCancelar);
    for (QWidget* w : {static_cast<QWidget*>(lblAguarde), static_cast<QWidget*>(lblProcessando), static_cast<QWidget*>(barra),
                       static_cast<QWidget*>(btnCancelar)})
        w->hide();
    raiz->addLayout(progresso);

    // Establishments and the bottom buttons.
    auto* rodape = new QHBoxLayout;
    grpEmpresa = new QGroupBox(QStringLiteral("Calcular empresa"), this);
    auto* ge = new QHBoxLayout(grpEmpresa);
    btnFiliais = new QPushButton(QStringLiteral("..."), grpEmpresa);
    btnFiliais->setObjectName(QStringLiteral("btnSelFilial"));
    btnFiliais->setToolTip(QStringLiteral("Selecionar empresas"));
    chkEmpresas = new QCheckBox(QStringLiteral(" Empresas selecionadas"), grpEmpresa);
    chkEmpresas->setObjectName(QStringLiteral("chkEmpresasSelecionadas"));
    ge->addWidget(btnFiliais);
    ge->addWidget(chkEmpresas);
    rodape->addWidget(grpEmpresa);
    rodape->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    auto* btnCalculadora = new QPushButton(QStringLiteral("Calculadora"), this);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setAutoDefault(false);
    btnRelatorio->setAutoDefault(false);
    btnCalculadora->setAutoDefault(false);
    rodape->addWidget(btnRelatorio);
    rodape->addWidget(btnCalculadora);
    rodape->addWidget(btnSair);
    raiz->addLayout(rodape);
    status_ = new QStatusBar(this);
    raiz->addWidget(status_);

    // Connections.
    connect(PagDados, &QTabWidget::currentChanged, this, &TFrmCalculo::mudaAba);
    connect(seletor, &SeletorEstabelecimento::mudou, this, &TFrmCalculo::mudaEstabelecimento);
    connect(grdFuncionarios->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { mudaFuncionario(atual.row()); });
    connect(grdFuncionarios, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || i.column() != 0) return;
        c_->AlternaSelecao(i.row());
        grdFuncionarios->setCurrentIndex(modeloFuncionarios_->index(i.row(), 1));
    });
    connect(grdFuncionarios, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.column() != 0) abreFuncionario(false);
    });
    connect(grdFuncionarios, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (c_->aba > ControleCalculo::AbaDecimo2 || !c_->FuncionarioAtual()) return;
        QMenu menu(this);
        QAction* a = menu.addAction(QStringLiteral("Calcular funcionário"));
        if (menu.exec(grdFuncionarios->viewport()->mapToGlobal(pos)) != a) return;
        leDatas();
        const int id = c_->FuncionarioAtual()->OUT_ID_FUNCIONARIO;
        if (c_->aba == ControleCalculo::AbaMensal) c_->CalcularMensal(id);
        else if (c_->aba == ControleCalculo::AbaAdiantamento) c_->CalcularAdiantamento(id);
    });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] {
        btnSelecionar->setText(c_->SelecionarTodos());
        if (c_->aba < 6 && paginasInternas[c_->aba]) paginasInternas[c_->aba]->update();
    });
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int linha = c_->Pesquisa(t);
        if (linha >= 0) grdFuncionarios->setCurrentIndex(modeloFuncionarios_->index(linha, 1));
    });
    connect(btnFiliais, &QPushButton::clicked, this, [this] {
        c_->SelecionaFiliais();
        chkEmpresas->setChecked(c_->empresasSelecionadas);
    });
    connect(chkEmpresas, &QCheckBox::toggled, this, [this](bool marcado) {
        const bool efetivo = c_->MarcaEmpresasSelecionadas(marcado);
        if (efetivo != marcado) {
            QSignalBlocker b(chkEmpresas);
            chkEmpresas->setChecked(efetivo);
        }
        for (int aba = 1; aba <= 3; ++aba) botaoDescalcular[aba]->setEnabled(!efetivo);
    });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        // The slips of the company and month this screen calculates.
        ParametrosTela p = p_;
        p.conexao = pConexao;
        p.empresa = c_->sessao.empresa;
        p.ano = c_->sessao.ano();
        p.mes = c_->sessao.mes();
        p.movimento = QDate(c_->sessao.ano(), c_->sessao.mes(), 1);
        abreTela(QStringLiteral("TFrmRelRecPagto"), p);
    });
    connect(btnCalculadora, &QPushButton::clicked, this, [] {
        for (const char* programa : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"}) {
            const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(programa));
            if (!caminho.isEmpty() && QProcess::startDetached(caminho, {})) return;
        }
        MostraAviso(QStringLiteral("Calculadora não encontrada."));
    });
    connect(btnSair, &QPushButton::clicked, this, &TFrmCalculo::reject);
    connect(btnCancelar, &QPushButton::clicked, execucao_, &ExecucaoLote::cancela);
    connect(execucao_, &ExecucaoLote::progresso, this, [this](int i, int total, const QString& nome) {
        barra->setMaximum(std::max(total, 1));
        barra->setValue(i);
        lblProcessando->setText(nome.isEmpty() ? QString() : QStringLiteral("Calculando %1 de %2: %3").arg(i + 1).arg(total).arg(nome));
        status_->showMessage(lblProcessando->text());
    });

    // Keys.
    for (int aba = 0; aba < ControleCalculo::QtdeAbas; ++aba) {
        auto* s = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + aba)), this);
        connect(s, &QShortcut::activated, this, [this, aba] {
            if (!executando_) PagDados->setCurrentIndex(aba);
        });
    }
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &TFrmCalculo::TeclaF10);
    auto* pgUp = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(pgUp, &QShortcut::activated, this, [this] {
        if (!executando_ && c_->atual > 0) grdFuncionarios->setCurrentIndex(modeloFuncionarios_->index(c_->atual - 1, 1));
    });
    auto* pgDown = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(pgDown, &QShortcut::activated, this, [this] {
        if (!executando_ && c_->atual + 1 < modeloFuncionarios_->rowCount())
            grdFuncionarios->setCurrentIndex(modeloFuncionarios_->index(c_->atual + 1, 1));
    });
}

QWidget* TFrmCalculo::montaAba(int aba) {
    auto* pagina = new QWidget(PagDados);
    auto* layout = new QHBoxLayout(pagina);
    layout->setContentsMargins(2, 2, 2, 2);
    if (aba == ControleCalculo::AbaProgramado) {
        lancamentos[aba] = new TFrmCalculoLanc(*c_, aba, pagina);
        layout->addWidget(lancamentos[aba]);
        return pagina;
    }

    auto* interno = new QTabWidget(pagina);
    interno->setTabPosition(QTabWidget::West);
    interno->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    paginasInternas[aba] = interno;
    layout->addWidget(interno);

    auto* calculos = new QWidget(interno);
    auto* v = new QVBoxLayout(calculos);
    auto* controles = new QHBoxLayout;
    botaoCalcular[aba] = new QPushButton(QString::fromUtf8(kBotaoCalcular[aba]), calculos);
    botaoCalcular[aba]->setAutoDefault(false);
    if (kBotaoDescalcular[aba]) {
        botaoDescalcular[aba] = new QPushButton(QString::fromUtf8(kBotaoDescalcular[aba]), calculos);
        botaoDescalcular[aba]->setAutoDefault(false);
        connect(botaoDescalcular[aba], &QPushButton::clicked, this, [this, aba] { descalcular(aba); });
    }
    connect(botaoCalcular[aba], &QPushButton::clicked, this, [this, aba] { calcular(aba); });

    switch (aba) {
    case ControleCalculo::AbaMensal:
        JvDataPagto_Mensal = campoData(calculos, QStringLiteral("JvDataPagto_Mensal"));
        controles->addWidget(rotulo(QStringLiteral("Data pagamento"), calculos, JvDataPagto_Mensal));
        controles->addWidget(JvDataPagto_Mensal);
        break;
    case ControleCalculo::AbaAdiantamento:
        JvDataPagto_Adian = campoData(calculos, QStringLiteral("JvDataPagto_Adian"));
        controles->addWidget(rotulo(QStringLiteral("Data pagamento"), calculos, JvDataPagto_Adian));
        controles->addWidget(JvDataPagto_Adian);
        chkMaternidade = new QCheckBox(QStringLiteral("Calcular afastadas por licença maternidade"), calculos);
        controles->addWidget(chkMaternidade);
        break;
    case ControleCalculo::AbaDecimo1:
        mesaconsiderar = new QSpinBox(calculos);
        mesaconsiderar->setObjectName(QStringLiteral("mesaconsiderar"));
        mesaconsiderar->setRange(1, 12);
        mesaconsiderar->setValue(11);
        controles->addWidget(new QLabel(QStringLiteral("Nº de meses a considerar para\r\nefeito de 1ª parcela de 13º"), calculos));
        controles->addWidget(mesaconsiderar);
        break;
    case ControleCalculo::AbaDecimo2:
        JvDataIRRF_13Parc = campoData(calculos, QStringLiteral("JvDataIRRF_13Parc"));
        controles->addWidget(rotulo(QStringLiteral("Data pagamento para IRRF"), calculos, JvDataIRRF_13Parc));
        controles->addWidget(JvDataIRRF_13Parc);
        break;
    default: break;
    }
    if (aba == ControleCalculo::AbaFerias || aba == ControleCalculo::AbaRescisao) {
        // Their many fields scroll rather than widen the window.
        auto* rolagem = new QScrollArea(calculos);
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidget(aba == ControleCalculo::AbaFerias ? montaFerias(rolagem) : montaRescisao(rolagem));
        if (aba == ControleCalculo::AbaFerias) rolagem->setMaximumHeight(rolagem->widget()->sizeHint().height() + 4);
        v->addWidget(rolagem, aba == ControleCalculo::AbaRescisao ? 1 : 0);
    }
    else {
        controles->addStretch();
        controles->addWidget(botaoCalcular[aba]);
        if (botaoDescalcular[aba]) controles->addWidget(botaoDescalcular[aba]);
        v->addLayout(controles);
    }

    if (aba == ControleCalculo::AbaRescisao) {
        interno->addTab(calculos, QStringLiteral("Rescisão"));
    } else {
        auto* grade = new QTableView(calculos);
        grade->setObjectName(QStringLiteral("grdCalculados%1").arg(aba + 1));
        if (!modeloCalculados_) modeloCalculados_ = new ModeloCalculados(*c_, this);
        grade->setModel(modeloCalculados_);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->verticalHeader()->hide();
        grade->verticalHeader()->setDefaultSectionSize(20);
        grade->setColumnWidth(ModeloCalculados::Codigo, 55);
        grade->setColumnWidth(ModeloCalculados::Nome, 250);
        grade->setColumnWidth(ModeloCalculados::Referencia, 80);
        grade->setColumnWidth(ModeloCalculados::Proventos, 95);
        grade->setColumnWidth(ModeloCalculados::Descontos, 95);
        grade->setColumnWidth(ModeloCalculados::Outros, 95);
        grade->setColumnWidth(ModeloCalculados::EhLanc, 24);
        // The description takes what is left, so that the grid never
        // scrolls sideways.
        grade->horizontalHeader()->setSectionResizeMode(ModeloCalculados::Nome, QHeaderView::Stretch);
        grades[aba] = grade;
        v->addWidget(grade, 1);
        auto* caixa = new QGroupBox(aba == ControleCalculo::AbaDecimo2 || aba == ControleCalculo::AbaFerias ? QStringLiteral("Log/Histórico")
                                                                                                             : QStringLiteral("Histórico de cálculo"),
                                    calculos);
        auto* hv = new QVBoxLayout(caixa);
        historicos_[aba] = new QPlainTextEdit(caixa);
        historicos_[aba]->setReadOnly(true);
        historicos_[aba]->setMaximumHeight(70);
        historicos_[aba]->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        hv->addWidget(historicos_[aba]);
        v->addWidget(caixa);
        connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, aba](const QModelIndex& i) {
            historicos_[aba]->setPlainText(i.isValid() && i.row() < static_cast<int>(c_->calculados.size())
                                               ? HistoricoBrasileiro(c_->calculados[i.row()].LOGHIS)
                                               : QString());
        });
        connect(grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
            if (!i.isValid() || i.row() >= static_cast<int>(c_->calculados.size())) return;
            ParametrosTela p = p_;
            p.conexao = pConexao;
            p.empresa = pEmpresa;
            p.codigo = c_->calculados[i.row()].CODIGO;
            abreTela(QStringLiteral("TFrmCadEventos"), p, {{QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS")}});
        });
        interno->addTab(calculos, QStringLiteral("Cálculos "));
    }

    lancamentos[aba] = new TFrmCalculoLanc(*c_, aba, interno);
    connect(lancamentos[aba], &TFrmCalculoLanc::calcular, this, [this, aba] { calcular(aba); });
    interno->addTab(lancamentos[aba], QStringLiteral("Lançamentos"));
    connect(interno, &QTabWidget::currentChanged, this, [this, aba](int indice) {
        if (c_->aba != aba) return;
        c_->MudaPaginaInterna(indice == 1);
        if (indice == 1) lancamentos[aba]->MostraPagina();
    });
    return pagina;
}

QWidget* TFrmCalculo::montaFerias(QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName(QStringLiteral("camposFerias"));
    auto* g = new QGridLayout(w);
    auto data = [w](const QString& nome) { return campoData(w, nome); };
    auto* perIni = data(QStringLiteral("perIni"));
    auto* perFim = data(QStringLiteral("perFim"));
    perIni->setReadOnly(true);
    perFim->setReadOnly(true);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(perIni);
    periodo->addWidget(new QLabel(QStringLiteral("a"), w));
    periodo->addWidget(perFim);
    periodo->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Período aquisitivo"), w), 0, 0);
    g->addLayout(periodo, 0, 1, 1, 3);
    auto* dias = new QSpinBox(w);
    dias->setObjectName(QStringLiteral("vcfrdias"));
    dias->setRange(0, 60);
    dias->setValue(30);
    auto* abono = new QSpinBox(w);
    abono->setObjectName(QStringLiteral("vcfrabo"));
    abono->setRange(0, 30);
    auto* decimo = new QComboBox(w);
    decimo->setObjectName(QStringLiteral("vcfrdec"));
    decimo->addItems({QStringLiteral("Não"), QStringLiteral("Sim")});
    auto* inicio = data(QStringLiteral("vcfrini"));
    g->addWidget(rotulo(QStringLiteral("Início das férias"), w, inicio), 1, 0);
    g->addWidget(inicio, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Dias de férias"), w), 1, 2);
    g->addWidget(dias, 1, 3);
    auto* fim = data(QStringLiteral("vcfrfin"));
    g->addWidget(rotulo(QStringLiteral("Final das férias"), w, fim), 2, 0);
    g->addWidget(fim, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Dias de abono"), w), 2, 2);
    g->addWidget(abono, 2, 3);
    auto* pagamento = data(QStringLiteral("vcfrpag"));
    g->addWidget(rotulo(QStringLiteral("Data do pagamento"), w, pagamento), 3, 0);
    g->addWidget(pagamento, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Antecipar 50% do 13º Salário"), w), 3, 2);
    g->addWidget(decimo, 3, 3);
    // Tab walks the fields as they read: row by row, left to right.
    {
        QWidget* ordem[] = {w->findChild<QLineEdit*>(QStringLiteral("vcfrini")), dias,
                            w->findChild<QLineEdit*>(QStringLiteral("vcfrfin")), abono,
                            w->findChild<QLineEdit*>(QStringLiteral("vcfrpag")), decimo};
        for (size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(botaoCalcular[ControleCalculo::AbaFerias]);
    auto* coletivas = new QPushButton(QStringLiteral("Calcular férias coletivas"), w);
    botoes->addWidget(coletivas);
    botoes->addWidget(botaoDescalcular[ControleCalculo::AbaFerias]);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), w);
    auto* menu = new QMenu(imprimir);
    const std::pair<const char*, ImpressaoFerias> itens[] = {
        {"Ambos", ImpressaoFerias::Ambos},           {"Aviso Férias", ImpressaoFerias::AvisoFerias},
        {"Recibo Férias", ImpressaoFerias::ReciboFerias}, {"Aviso Abono", ImpressaoFerias::AvisoAbono},
        {"Recibo Abono", ImpressaoFerias::ReciboAbono}};
    for (const auto& [texto, item] : itens)
        menu->addAction(QString::fromUtf8(texto), this, [this, item] {
            leDatas();
            c_->ferias.Imprimir(item);
        });
    imprimir->setMenu(menu);
    botoes->addWidget(imprimir);
    auto* controle = new QPushButton(QStringLiteral("Controle de Férias"), w);
    botoes->addWidget(controle);
    botoes->addStretch();
    g->addLayout(botoes, 4, 0, 1, 4);
    g->setColumnStretch(4, 1);
    for (QPushButton* b : {coletivas, imprimir, controle}) b->setAutoDefault(false);
    connect(coletivas, &QPushButton::clicked, this, [this] {
        if (executando_) return;
        leDatas();
        c_->ferias.CalcularFerias(QLatin1Char('C'));
        focaCampoFerias();
    });
    connect(controle, &QPushButton::clicked, this, [this] { abreFuncionario(true); });
    // Leaving the start proposes the payment date; the days and the end
    // follow each other.
    auto ajusta = [this](void (ControleFerias::*regra)()) {
        leFerias(this, c_->ferias.campos);
        (c_->ferias.*regra)();
        mostraFerias(this, c_->ferias.campos, true);
    };
    connect(w->findChild<QLineEdit*>(QStringLiteral("vcfrini")), &QLineEdit::editingFinished, this,
            [ajusta] { ajusta(&ControleFerias::SaiInicio); });
    connect(dias, &QSpinBox::editingFinished, this, [ajusta] { ajusta(&ControleFerias::SaiDias); });
    connect(w->findChild<QLineEdit*>(QStringLiteral("vcfrfin")), &QLineEdit::editingFinished, this,
            [ajusta] { ajusta(&ControleFerias::SaiFinal); });
    return w;
}

QWidget* TFrmCalculo::montaRescisao(QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName(QStringLiteral("camposRescisao"));
    // The dates and amounts beside the notice box; the options (whose
    // captions are long) and the buttons below them, across the whole tab.
    auto* v = new QVBoxLayout(w);
    auto* h = new QHBoxLayout;
    v->addLayout(h, 1);
    auto* f = new QFormLayout;
    auto* motivo = new QComboBox(w);
    motivo->setObjectName(QStringLiteral("JvCBMotivo"));
    motivo->setMinimumWidth(300);
    auto* tipo = new QComboBox(w);
    tipo->setObjectName(QStringLiteral("jvCBTipoAviso"));
    tipo->addItems({QStringLiteral("Indenizado"), QStringLiteral("Trabalhado"), QStringLiteral("Ausência/Dispensa")});
    auto dias = [w](const QString& nome) {
        auto* s = new QSpinBox(w);
        s->setObjectName(nome);
        s->setRange(0, 999);
        s->setSuffix(QStringLiteral(" Dia(s)"));
        s->setMaximumWidth(110);
        SelecionaAoEntrar(s);
        return s;
    };
    auto valor = [w](const QString& nome) {
        auto* e = new QLineEdit(QStringLiteral("0,00"), w);
        e->setObjectName(nome);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
        SelecionaAoEntrar(e);
        return e;
    };
    auto* linhaMotivo = new QHBoxLayout;
    linhaMotivo->addWidget(motivo, 1);
    auto* localizar = new QPushButton(QStringLiteral("Localizar (ALT+L)"), w);
    localizar->setObjectName(QStringLiteral("btnLocalizarMotivo"));
    localizar->setShortcut(QKeySequence(QStringLiteral("Alt+L")));
    localizar->setAutoDefault(false);
    linhaMotivo->addWidget(localizar);
    // The reasons' descriptions are long: their list takes the tab's width.
    auto* rotuloMotivo = new QLabel(QStringLiteral("Motivo do desligamento (F3 - Localizar)"), w);
    rotuloMotivo->setBuddy(motivo);
    v->insertWidget(0, rotuloMotivo);
    v->insertLayout(1, linhaMotivo);
    f->addRow(QStringLiteral("Tipo do aviso"), tipo);
    f->addRow(QStringLiteral("Data do aviso"), campoData(w, QStringLiteral("jvDTAviso")));
    f->addRow(QStringLiteral("Aviso prévio trabalhado"), dias(QStringLiteral("jvDiasAvisoTrab")));
    f->addRow(QStringLiteral("Data do afastamento"), campoData(w, QStringLiteral("jvDTAfasta")));
    f->addRow(QStringLiteral("Aviso prévio indenizado"), dias(QStringLiteral("jvDiasAvisoInden")));
    f->addRow(QStringLiteral("Data de projeção"), campoData(w, QStringLiteral("jvDTProjecao")));
    f->addRow(QStringLiteral("Data do pagamento"), campoData(w, QStringLiteral("jvDTPagto")));
    f->addRow(QStringLiteral("Saldo do Fgts"), valor(QStringLiteral("jvVlrFgts")));
    f->addRow(QStringLiteral("Pensão alim (%) (Saque FGTS) Campo 29."), valor(QStringLiteral("EdtPensaoFgts")));
    h->addLayout(f);

    auto* direita = new QVBoxLayout;
    v->addLayout(direita);
    auto* art479 = new QCheckBox(QStringLiteral("Indenização 50% rescisão antecipada de contrato (artigo 479/480) "), w);
    auto* art481 = new QCheckBox(QStringLiteral("Contrato de trabalho com cláusula assecuratória do direito recíproco (artigo 481)"), w);
    auto* art9 = new QCheckBox(QStringLiteral("Indenizar artigo 9º para vencimentos antecedentes a 30 dias da convenção coletiva"), w);
    art9->setChecked(true);
    art479->setObjectName(QStringLiteral("chk_artigo479"));
    art481->setObjectName(QStringLiteral("chk_artigo481"));
    art9->setObjectName(QStringLiteral("pagarartigonono"));
    connect(art479, &QCheckBox::toggled, art481, [art481](bool m) { if (m) art481->setChecked(false); });
    connect(art481, &QCheckBox::toggled, art479, [art479](bool m) { if (m) art479->setChecked(false); });
    direita->addWidget(art479);
    direita->addWidget(art481);
    direita->addWidget(art9);
    auto* complementar = new QCheckBox(QStringLiteral("Rescisão complementar"), w);
    complementar->setObjectName(QStringLiteral("chk_complementar"));
    direita->addWidget(complementar);
    auto* formulario = new QHBoxLayout;
    auto* oficial = new QRadioButton(QStringLiteral("Formulário oficial"), w);
    oficial->setChecked(true);
    oficial->setObjectName(QStringLiteral("rdo_resc_oficial"));
    formulario->addWidget(oficial);
    auto* conferencia = new QRadioButton(QStringLiteral("Formulário de conferência"), w);
    conferencia->setObjectName(QStringLiteral("rdo_resc_conf"));
    formulario->addWidget(conferencia);
    auto* vias = formulario;
    vias->addSpacing(24);
    auto* viasT = new QSpinBox(w);
    viasT->setRange(0, 9);
    viasT->setValue(2);
    viasT->setObjectName(QStringLiteral("ViasT"));
    auto* viasA = new QSpinBox(w);
    viasA->setRange(0, 9);
    viasA->setValue(4);
    viasA->setObjectName(QStringLiteral("ViasA"));
    vias->addWidget(new QLabel(QStringLiteral("Vias termo   anexo"), w));
    vias->addWidget(viasT);
    vias->addWidget(viasA);
    vias->addStretch();
    direita->addLayout(formulario);
    auto* anexo = new QCheckBox(QStringLiteral("Usar anexo VII (homologação) mesmo com menos de um ano"), w);
    anexo->setObjectName(QStringLiteral("chb_apempregador"));
    direita->addWidget(anexo);
    auto* informa = new QGroupBox(QStringLiteral(" Informativo  "), w);
    auto* iv = new QVBoxLayout(informa);
    auto* memInforma = new QPlainTextEdit(informa);
    memInforma->setObjectName(QStringLiteral("memInforma"));
    memInforma->setReadOnly(true);
    iv->addWidget(memInforma);
    h->addWidget(informa, 1);
    auto* botoes = new QGridLayout;
    botoes->addWidget(botaoCalcular[ControleCalculo::AbaRescisao], 0, 0);
    botoes->addWidget(botaoDescalcular[ControleCalculo::AbaRescisao], 0, 1);
    int coluna = 2;
    for (const char* texto : {"Imprimir", "Imprimir a GRFC", "Arquivo GRRF", "Gerar arquivo "}) {
        auto* b = new QPushButton(QString::fromUtf8(texto), w);
        b->setAutoDefault(false);
        botoes->addWidget(b, coluna / 3, coluna % 3);
        ++coluna;
        // The termination's two files, for the employee of the list.
        const QString nome = QString::fromUtf8(texto);
        if (nome == QStringLiteral("Arquivo GRRF") || nome == QStringLiteral("Gerar arquivo ")) {
            const bool eGrrf = nome == QStringLiteral("Arquivo GRRF");
            b->setObjectName(eGrrf ? QStringLiteral("BtnGRRF") : QStringLiteral("SEGURO"));
            if (eGrrf) b->setToolTip(QStringLiteral("Gerar arquivo para GRRF Conectividade Social"));
            connect(b, &QPushButton::clicked, this, [this, eGrrf] {
                const FuncionarioCalculo* f = c_->FuncionarioAtual();
                if (!f) return;
                auto run = eGrrf ? &BtnGRRFClick : &SEGUROClick;
                run(this, QSqlDatabase::database(pConexao, false), f->OUT_ID_FUNCIONARIO, pAno, pMes);
            });
            continue;
        }
        // The termination documents and the FGTS guide.
        if (nome == QStringLiteral("Imprimir") || nome == QStringLiteral("Imprimir a GRFC")) {
            const bool guia = nome == QStringLiteral("Imprimir a GRFC");
            b->setObjectName(guia ? QStringLiteral("GRFP") : QStringLiteral("btnImprimirRescisao"));
            connect(b, &QPushButton::clicked, this, [this, guia] {
                leDatas();
                if (guia) c_->rescisaoAba.ImprimeGrfc();
                else c_->rescisaoAba.ImprimeRescisao();
            });
            continue;
        }
        connect(b, &QPushButton::clicked, this, [] { MostraEmConstrucao(); });
    }
    // The government's unemployment-insurance pages, in the browser.
    for (auto [texto, nome] : {std::pair{"Site seguro desemprego", "btnSiteSeguro"},
                               std::pair{"Validador seguro desemprego", "btnValidadorSeguro"}}) {
        auto* b = new QPushButton(QString::fromUtf8(texto), w);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b, coluna / 3, coluna % 3);
        ++coluna;
    }
    botoes->setColumnStretch(3, 1);
    v->addLayout(botoes);
    LigaAbaRescisao(w, *c_);
    return w;
}

// ---- Opening and closing ----------------------------------------------------------------------------

void TFrmCalculo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (aberto_) return;
    aberto_ = true;
    // Over the middle of its owner, a little below its ribbon, but always
    // whole on the screen.
    if (QWidget* dono = parentWidget()) {
        const QRect area = dono->geometry();
        QPoint canto(area.center().x() - width() / 2, area.center().y() - height() / 2 + 70);
        if (const QScreen* tela = dono->screen()) {
            const QRect livre = tela->availableGeometry();
            canto.setX(std::clamp(canto.x(), livre.left(), std::max(livre.left(), livre.right() + 1 - width() - kMolduraJanela.width())));
            canto.setY(std::clamp(canto.y(), livre.top(), std::max(livre.top(), livre.bottom() + 1 - height() - kMolduraJanela.height())));
        }
        move(canto);
    }
    FormShow();
}

void TFrmCalculo::FormShow() {
    {
        QSignalBlocker b(PagDados);
        PagDados->setCurrentIndex(0);
    }
    for (QTabWidget* t : paginasInternas)
        if (t) {
            QSignalBlocker b(t);
            t->setCurrentIndex(0);
        }
    // The status bar names the company of the screen's own session.
    try {
        nomeEmpresa_ = SelecaoEmpresa(pConexao).DaEmpresa(pEmpresa).nome;
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Nome da empresa do cálculo:" << e.mensagem();
    }
    status_->showMessage(nomeEmpresa_);
    seletor->Carrega(QSqlDatabase::database(pConexao, false), pEmpresa, c_->pFilial);
    c_->pFilial = seletor->filial();
    if (!c_->FormShow()) {
        QMetaObject::invokeMethod(this, &TFrmCalculo::reject, Qt::QueuedConnection);
        return;
    }
    btnSelecionar->setText(c_->TextoBotaoSelecao());
    grdFuncionarios->setFocus();

    // The 2nd instalment's IRRF date is kept per user and company.
    if (DmConexaoSql) {
        const QDate salva = QDate::fromString(DmConexaoSql->LeIniForm(chaveIni(c_->sessao), QStringLiteral("JvDataIRRF_13Parc")),
                                              QStringLiteral("dd/MM/yyyy"));
        c_->dataIRRF13 = AvancaDataIRRF(salva, pMes, QDate(pAno, pMes, 1));
    }
    mostraDatas();
    mudaAba(0);
}

void TFrmCalculo::salvaDataIRRF() {
    if (!DmConexaoSql || !JvDataIRRF_13Parc) return;
    const QDate d = leData(JvDataIRRF_13Parc);
    try {
        DmConexaoSql->GravaIniForm(chaveIni(c_->sessao), QStringLiteral("JvDataIRRF_13Parc"), d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
}

bool TFrmCalculo::deixaTela() {
    if (!isVisible()) return true;
    leDatas();
    const QString pergunta = c_->PerguntaEntradasPendentes(ControleCalculo::Saida::Tela);
    return pergunta.isEmpty() || Confirma(pergunta, false);
}

void TFrmCalculo::closeEvent(QCloseEvent* e) {
    if (executando_) {
        e->ignore();
        return;
    }
    // Closed by reject() itself: it has asked and saved.
    if (fechando_) {
        e->accept();
        return;
    }
    // The title bar's close: QDialog goes through reject(), which asks.
    QDialog::closeEvent(e);
}

void TFrmCalculo::reject() {
    if (executando_) return;
    // Termination or vacation entries not yet calculated are not dropped by
    // "Sair", Esc or the title bar's close without a word.
    if (!deixaTela()) return;
    salvaDataIRRF();
    fechando_ = true;
    QDialog::reject();
    fechando_ = false;
}

// ---- List and tabs ------------------------------------------------------------------------------------

bool TFrmCalculo::eventFilter(QObject* o, QEvent* e) {
    if (o == grdFuncionarios && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl+Tab and Ctrl+Shift+Tab in the list go to the next and the
        // previous tab, as they do inside the tabs.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
            if (executando_) return true;
            const bool volta = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
            const int n = PagDados->count();
            PagDados->setCurrentIndex((PagDados->currentIndex() + (volta ? n - 1 : 1)) % n);
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && ((t[0] >= u'a' && t[0] <= u'z') || (t[0] >= u'A' && t[0] <= u'Z')) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            edtPesquisa->setFocus();
            edtPesquisa->setText(t.toUpper());
            edtPesquisa->setCursorPosition(1);
            return true;
        }
    }
    if (o == edtPesquisa && e->type() == QEvent::FocusIn) {
        auto* f = static_cast<QFocusEvent*>(e);
        if (f->reason() != Qt::OtherFocusReason) edtPesquisa->clear();
    }
    return QDialog::eventFilter(o, e);
}

bool TFrmCalculo::focusNextPrevChild(bool next) {
    // The entries of the vacation and termination tabs: Tab goes round
    // their fields and buttons, never into the employee list (where each
    // further Tab would choose the next employee).
    QWidget* atual = focusWidget();
    QWidget* campos = nullptr;
    for (const char* nome : {"camposFerias", "camposRescisao"}) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(nome));
        if (w && atual && w->isVisible() && w->isAncestorOf(atual)) campos = w;
    }
    if (!campos) return QDialog::focusNextPrevChild(next);
    const auto aceita = [campos](QWidget* w) {
        return campos->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
               !w->focusProxy();
    };
    // The next one in the chain that belongs to the tab, past the widgets
    // outside it (the chain goes round the whole window).
    QWidget* w = atual;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != atual && !aceita(w));
    if (w == atual) return true;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool TFrmCalculo::deixaFuncionario() {
    leDatas();
    const QString pergunta = c_->PerguntaEntradasPendentes();
    return pergunta.isEmpty() || Confirma(pergunta, false);
}

void TFrmCalculo::mudaAba(int aba) {
    leDatas();
    // Termination or vacation entries not yet calculated are not dropped by
    // another tab without a word (coming back reloads the tab).
    if (aba != c_->aba) {
        const QString pergunta = c_->PerguntaEntradasPendentes(ControleCalculo::Saida::Aba);
        if (!pergunta.isEmpty() && !Confirma(pergunta, false)) {
            QSignalBlocker b(PagDados);
            PagDados->setCurrentIndex(c_->aba);
            return;
        }
    }
    if (aba == ControleCalculo::AbaFerias) {
        c_->MudaAba(aba);
        btnSelecionar->setText(c_->TextoBotaoSelecao());
    } else {
        c_->MudaAba(aba);
    }
    if (aba < ControleCalculo::AbaProgramado && paginasInternas[aba]) {
        QSignalBlocker b(paginasInternas[aba]);
        paginasInternas[aba]->setCurrentIndex(0);
    }
    grpEmpresa->setVisible(aba <= ControleCalculo::AbaDecimo2);
    const bool rescisao = aba == ControleCalculo::AbaRescisao;
    btnSelecionar->setVisible(!rescisao);
    grdFuncionarios->setColumnHidden(0, rescisao);
    if (aba == ControleCalculo::AbaProgramado) lancamentos[aba]->MostraPagina();
}

void TFrmCalculo::mudaFuncionario(int linha) {
    if (atualizandoLista_ || linha < 0) return;
    // Vacation or termination entries not yet calculated are not dropped
    // without a word.
    if (c_->atual >= 0 && linha != c_->atual && !deixaFuncionario()) {
        // The list back on the employee shown: now, and again once the
        // click that asked has ended (the view selects the clicked row
        // after the current one changed).
        const auto volta = [this] {
            atualizandoLista_ = true;
            grdFuncionarios->setCurrentIndex(modeloFuncionarios_->index(c_->atual, 1));
            grdFuncionarios->selectRow(c_->atual);
            atualizandoLista_ = false;
        };
        volta();
        QTimer::singleShot(0, this, volta);
        return;
    }
    leDatas();
    c_->MudaFuncionario(linha);
    // The new employee's vacation fields, into the focused one as well.
    if (c_->aba == ControleCalculo::AbaFerias) mostraFerias(this, c_->ferias.campos, true);
    mostraFuncionario();
    const int aba = c_->aba;
    if (aba == ControleCalculo::AbaProgramado || c_->paginaLancamentos) lancamentos[aba]->Atualiza();
}

void TFrmCalculo::mudaEstabelecimento(int filial) {
    if (!deixaFuncionario() || !c_->MudaFilial(filial)) {
        QSignalBlocker b(seletor);
        seletor->Escolhe(c_->pFilial);
        return;
    }
    const int aba = c_->aba;
    if (aba == ControleCalculo::AbaProgramado || c_->paginaLancamentos) lancamentos[aba]->Atualiza();
}

void TFrmCalculo::mostraFuncionario() {
    const FuncionarioCalculo* f = c_->FuncionarioAtual();
    lblFuncionario->setText(f ? f->vDESCRICAO() : QString());
}

void TFrmCalculo::listaMudou() {
    atualizandoLista_ = true;
    modeloFuncionarios_->recarrega();
    if (c_->atual >= 0) grdFuncionarios->setCurrentIndex(modeloFuncionarios_->index(c_->atual, 1));
    atualizandoLista_ = false;
    bool incompleta = false;
    for (const auto& f : c_->dm.cdsFuncionarios) incompleta = incompleta || f.qualificacaoIncompleta();
    lblQualificacao->setVisible(incompleta);
    btnSelecionar->setText(c_->TextoBotaoSelecao());
    mostraFuncionario();
}

void TFrmCalculo::calculadosMudaram() {
    modeloCalculados_->recarrega();
    for (QPlainTextEdit* h : historicos_)
        if (h) h->clear();
    const int aba = c_->aba;
    if (aba < 5 && grades[aba] && !c_->calculados.empty())
        grades[aba]->setCurrentIndex(modeloCalculados_->index(0, ModeloCalculados::Codigo));
    if (botaoCalcular[ControleCalculo::AbaFerias]) botaoCalcular[ControleCalculo::AbaFerias]->setEnabled(c_->calculados.empty());
    mostraDatas();
}

void TFrmCalculo::mostraDatas() {
    if (JvDataPagto_Mensal) mostraData(JvDataPagto_Mensal, c_->dataPagtoMensal);
    if (JvDataPagto_Adian) mostraData(JvDataPagto_Adian, c_->dataPagtoAdian);
    if (JvDataIRRF_13Parc) mostraData(JvDataIRRF_13Parc, c_->dataIRRF13);
    mostraFerias(this, c_->ferias.campos);
    if (c_->aba == ControleCalculo::AbaRescisao) MostraCamposRescisao(this, c_->rescisaoAba);
}

void TFrmCalculo::focaCampoFerias() {
    if (c_->ferias.campoFoco.isEmpty()) return;
    if (auto* w = findChild<QWidget*>(c_->ferias.campoFoco)) w->setFocus();
}

void TFrmCalculo::leDatas() {
    if (JvDataPagto_Mensal) c_->dataPagtoMensal = leData(JvDataPagto_Mensal);
    if (JvDataPagto_Adian) c_->dataPagtoAdian = leData(JvDataPagto_Adian);
    if (JvDataIRRF_13Parc) c_->dataIRRF13 = leData(JvDataIRRF_13Parc);
    if (chkMaternidade) c_->salarioMaternidade = chkMaternidade->isChecked();
    if (mesaconsiderar) c_->mesaconsiderar = mesaconsiderar->value();
    if (c_->aba == ControleCalculo::AbaFerias) leFerias(this, c_->ferias.campos);
    if (c_->aba == ControleCalculo::AbaRescisao) LeCamposRescisao(this, c_->rescisaoAba.campos);
}

void TFrmCalculo::voltaParaCalculos() {
    for (int aba : {c_->aba, int(ControleCalculo::AbaMensal)})
        if (aba < ControleCalculo::AbaProgramado && paginasInternas[aba]) {
            QSignalBlocker b(paginasInternas[aba]);
            paginasInternas[aba]->setCurrentIndex(0);
        }
}

// ---- Runs ----------------------------------------------------------------------------------------------------

void TFrmCalculo::TeclaF10() {
    if (executando_) return;
    const int aba = PagDados->currentIndex();
    if (aba >= ControleCalculo::AbaProgramado) return;
    if (botaoCalcular[aba] && !botaoCalcular[aba]->isEnabled() && !c_->paginaLancamentos) return;
    calcular(aba);
}

void TFrmCalculo::calcular(int aba) {
    if (executando_) return;
    leDatas();
    c_->CalcularAbaAtiva();
    if (aba == ControleCalculo::AbaDecimo2 && JvDataIRRF_13Parc && !leData(JvDataIRRF_13Parc).isValid())
        JvDataIRRF_13Parc->setFocus();
    if (aba == ControleCalculo::AbaFerias) focaCampoFerias();
    if (aba == ControleCalculo::AbaRescisao) FocaCampoRescisao(this, c_->rescisaoAba);
}

void TFrmCalculo::descalcular(int aba) {
    if (executando_) return;
    switch (aba) {
    case ControleCalculo::AbaAdiantamento: c_->Descalcular(kMovAdiantamento, true); break;
    case ControleCalculo::AbaDecimo1: c_->Descalcular(kMovDecimo1, true); break;
    case ControleCalculo::AbaDecimo2: c_->Descalcular(kMovDecimo2, true); break;
    case ControleCalculo::AbaFerias: c_->ferias.DescalcularFerias(); break;
    case ControleCalculo::AbaRescisao:
        leDatas();
        c_->rescisaoAba.Descalcular();
        break;
    default: break;
    }
}

void TFrmCalculo::inicioExecucao() {
    executando_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const int aba = c_->aba;
    if (aba < 5 && grades[aba]) grades[aba]->hide();
    for (QWidget* w : {static_cast<QWidget*>(grdFuncionarios), static_cast<QWidget*>(PagDados), static_cast<QWidget*>(btnSelecionar),
                       static_cast<QWidget*>(edtPesquisa), static_cast<QWidget*>(grpEmpresa), static_cast<QWidget*>(btnRelatorio),
                       static_cast<QWidget*>(btnSair), static_cast<QWidget*>(seletor)})
        w->setEnabled(false);
    lblAguarde->show();
    lblProcessando->clear();
    lblProcessando->show();
    barra->setValue(0);
    QApplication::processEvents();
}

ResultadoLote TFrmCalculo::executaLote(QSqlDatabase, const PedidoLote& pedido) {
    barra->setMaximum(std::max<int>(1, static_cast<int>(pedido.funcionarios.size())));
    barra->show();
    btnCancelar->show();
    btnCancelar->setEnabled(true);
    const ResultadoLote r = execucao_->executa(pedido);
    barra->hide();
    btnCancelar->hide();
    return r;
}

void TFrmCalculo::fimExecucao() {
    lblAguarde->hide();
    lblProcessando->hide();
    const int aba = c_->aba;
    if (aba < 5 && grades[aba]) grades[aba]->show();
    for (QWidget* w : {static_cast<QWidget*>(grdFuncionarios), static_cast<QWidget*>(PagDados), static_cast<QWidget*>(btnSelecionar),
                       static_cast<QWidget*>(edtPesquisa), static_cast<QWidget*>(grpEmpresa), static_cast<QWidget*>(btnRelatorio),
                       static_cast<QWidget*>(btnSair), static_cast<QWidget*>(seletor)})
        w->setEnabled(true);
    status_->showMessage(nomeEmpresa_);
    QApplication::restoreOverrideCursor();
    executando_ = false;
}

bool TFrmCalculo::perguntaDiaPagamento() {
    if (!dynamic_cast<MensageiroQt*>(&mensageiro())) return VisaoCalculo::perguntaDiaPagamento();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Cálculo folha"),
                    QStringLiteral("Obrigatório informar dia do pagamento no cadastro da empresa."), QMessageBox::NoButton, this);
    QPushButton* abrir = box.addButton(QStringLiteral("Abrir cadastro"), QMessageBox::AcceptRole);
    QPushButton* cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(cancelar);
    box.setEscapeButton(cancelar);
    box.exec();
    return box.clickedButton() == abrir;
}

void TFrmCalculo::abreCadastroEmpresa() {
    ParametrosTela p = p_;
    p.conexao = pConexao;
    abreTela(QStringLiteral("TFrmCadEmpresa"), p);
}

std::optional<int> TFrmCalculo::dialogoFiliais() {
    if (!GanchosCalculo().selecionaFiliais) return std::nullopt;
    return GanchosCalculo().selecionaFiliais(c_->sessao, this);
}

void TFrmCalculo::abreTela(const QString& tela, const ParametrosTela& p, const QVariantMap& extras) {
    c_->sessao.abre(tela, p, this, extras);
}

void TFrmCalculo::abreFuncionario(bool paginaFerias) {
    const FuncionarioCalculo* f = c_->FuncionarioAtual();
    if (!f) return;
    ParametrosTela p = p_;
    p.conexao = pConexao;
    p.ano = pAno;
    p.mes = pMes;
    p.codigo = f->OUT_ID_FUNCIONARIO;
    abreTela(QStringLiteral("TFrmCadFuncionario"), p, {{QStringLiteral("pPaginaFerias"), paginaFerias}});
    c_->ReabreLista();
    lblQualificacao->hide();
}

}  // namespace zorv
