#include "frm_gerar_caged.h"
#include "partes_arquivo_governo.h"

#include "banco.h"
#include "contexto.h"
#include "erros_banco.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

QButtonGroup* grupo(QGroupBox* caixa, const QStringList& itens) {
    auto* g = new QButtonGroup(caixa);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(8, 4, 8, 4);
    l->setSpacing(2);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        g->addButton(r, i);
        l->addWidget(r);
    }
    g->button(0)->setChecked(true);
    return g;
}

}  // namespace

TFrmGerarCaged::TFrmGerarCaged(QWidget* pai) : DialogoArquivoGoverno(pai) {
    setWindowTitle(QStringLiteral("Geração de arquivo para CAGED"));
    auto* raiz = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    auto* caixaEmp = new QGroupBox(QStringLiteral("Empresas"), this);
    auto* le = new QVBoxLayout(caixaEmp);
    auto* linhaBusca = new QHBoxLayout;
    EdtLocaliza = new QLineEdit(caixaEmp);
    EdtLocaliza->setPlaceholderText(QStringLiteral("Pesquisa empresa"));
    connect(EdtLocaliza, &QLineEdit::textEdited, EdtLocaliza, [this](const QString& t) {
        const int pos = EdtLocaliza->cursorPosition();
        EdtLocaliza->setText(t.toUpper());
        EdtLocaliza->setCursorPosition(pos);
    });
    linhaBusca->addWidget(EdtLocaliza, 1);
    BtnSelecionar = new QPushButton(GradeEstabelecimentos::kSelecionarTodos, caixaEmp);
    linhaBusca->addWidget(BtnSelecionar);
    le->addLayout(linhaBusca);
    DbgFun = new QTableWidget(0, 2, caixaEmp);
    DbgFun->setHorizontalHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Descrição")});
    DbgFun->setToolTip(QStringLiteral("Clique para selecionar/desmarcar"));
    DbgFun->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DbgFun->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DbgFun->verticalHeader()->hide();
    DbgFun->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgFun->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgFun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    le->addWidget(DbgFun, 1);
    corpo->addWidget(caixaEmp, 5);

    auto* direita = new QVBoxLayout;
    corpo->addLayout(direita, 3);
    direita->addWidget(new QLabel(QStringLiteral("Contador responsável"), this));
    DBLCBContador = new QComboBox(this);
    DBLCBContador->setMinimumWidth(300);
    direita->addWidget(DBLCBContador);
    auto* caixaDados = new QGroupBox(QStringLiteral(" Dados cadastrais "), this);
    alterarempresa = grupo(caixaDados, {QStringLiteral("Nada a atualizar"), QStringLiteral("Atualização de dados cadastrais"),
                                        QStringLiteral("Encerramento de atividade")});
    direita->addWidget(caixaDados);
    auto* caixaPrimeira = new QGroupBox(QStringLiteral(" Primeira declaração da empresa "), this);
    primeiradeclaracao = grupo(caixaPrimeira, {QStringLiteral("Não"), QStringLiteral("Sim")});
    direita->addWidget(caixaPrimeira);
    auto* caixaRel = new QGroupBox(QStringLiteral(" Relatório "), this);
    auto* lr = new QHBoxLayout(caixaRel);
    lr->addWidget(new QLabel(QStringLiteral("Adimitidos/Demitidos"), caixaRel));
    lr->addStretch();
    BtRelatorios = new QPushButton(QStringLiteral("&Relatório"), caixaRel);
    BtRelatorios->setToolTip(QStringLiteral("Relatório (ALT+R)"));
    lr->addWidget(BtRelatorios);
    direita->addWidget(caixaRel);
    const ConfigArquivos config = ConfigArquivos::Carrega(PastaPrograma());
    lbl_caged = new QLabel(QStringLiteral("<a href=\"%1\">Site CAGED</a>")
                               .arg(config.endereco(QStringLiteral("SITE_CAGED"), TelaCaged::kSiteCaged).toHtmlEscaped()),
                           this);
    lbl_caged->setOpenExternalLinks(true);
    direita->addWidget(lbl_caged);
    direita->addStretch();

    PArquivos = new QWidget(this);
    auto* base = new QHBoxLayout(PArquivos);
    base->setContentsMargins(0, 0, 0, 0);
    Progresso = new QProgressBar(PArquivos);
    Progresso->setTextVisible(false);
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    base->addWidget(Progresso, 1);
    BtGerar = new QPushButton(QStringLiteral("&Gerar arquivo"), PArquivos);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar geração"), PArquivos);
    BtCancelar->setEnabled(false);
    BtACI = new QPushButton(QStringLiteral("ACI WIN"), PArquivos);
    BtACI->setToolTip(QStringLiteral("Abre o programa CAGED (se instalado)"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), PArquivos);
    for (QPushButton* b : {BtGerar, BtCancelar, BtACI, BtSair}) {
        b->setAutoDefault(false);
        base->addWidget(b);
    }
    BtRelatorios->setAutoDefault(false);
    raiz->addWidget(PArquivos);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    raiz->addWidget(StatusBar);

    connect(BtnSelecionar, &QPushButton::clicked, this, [this] {
        if (!tela_) return;
        const int atual = DbgFun->currentRow();
        tela_->grade.clicaBotao();
        mostraGrade();
        if (atual >= 0) DbgFun->setCurrentCell(atual, 1);
    });
    connect(DbgFun, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (!tela_ || coluna != 0) return;
        tela_->grade.alterna(linha);
        DbgFun->item(linha, 0)->setCheckState(tela_->grade.linhas()[linha].sel ? Qt::Checked : Qt::Unchecked);
    });
    EdtLocaliza->installEventFilter(this);
    connect(EdtLocaliza, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!tela_) return;
        const int l = tela_->grade.localiza(t);
        if (l >= 0) DbgFun->setCurrentCell(l, 1);
    });
    connect(BtGerar, &QPushButton::clicked, this, &TFrmGerarCaged::BtGerarClick);
    connect(BtRelatorios, &QPushButton::clicked, this, &TFrmGerarCaged::BtRelatoriosClick);
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        if (execucao_) execucao_->cancela();
    });
    connect(BtACI, &QPushButton::clicked, this, [] {
        AbreProgramaGoverno(QStringLiteral("CAGED"), ConfigArquivos::Carrega(PastaPrograma()).programa(QStringLiteral("CAGED")));
    });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 560);
}

TFrmGerarCaged::~TFrmGerarCaged() = default;

int TFrmGerarCaged::Executar() { return exec(); }

void TFrmGerarCaged::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!tela_) Prepara();
    EdtLocaliza->setFocus();
}

void TFrmGerarCaged::Prepara() {
    const QString conexao = pConexao.isEmpty() ? vConexaoSql : pConexao;
    const QDate movimento = vDataMovimento.isValid() ? vDataMovimento : QDate::currentDate();
    tela_ = std::make_unique<TelaCaged>(QSqlDatabase::database(conexao, false), pAno > 0 ? pAno : movimento.year(),
                                        pMes > 0 ? pMes : movimento.month());
    execucao_ = new ExecucaoThread(conexao, QStringLiteral("caged"), this);
    connect(execucao_, &ExecucaoThread::progresso, this, [this](int feito, int total, const QString& texto) {
        Progresso->setRange(0, std::max(total, 1));
        Progresso->setValue(feito);
        if (!texto.isEmpty()) StatusBar->showMessage(texto);
    });
    try {
        tela_->inicia(vIdEmpresa);
    } catch (const ErroBanco& e) {
        MostraErro(TextoErroBanco(e));
    }
    mostraGrade();
    MostraResponsaveis(DBLCBContador, tela_->contadores, tela_->contador);
}

void TFrmGerarCaged::mostraGrade() { MostraGradeEstabelecimentos(DbgFun, BtnSelecionar, tela_->grade); }

bool TFrmGerarCaged::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == EdtLocaliza && e->type() == QEvent::FocusIn) EdtLocaliza->clear();
    return QDialog::eventFilter(objeto, e);
}

void TFrmGerarCaged::leOpcoes() {
    tela_->opcoes.alteracao = alterarempresa->checkedId() + 1;
    tela_->opcoes.primeiraDeclaracao = primeiradeclaracao->checkedId() == 1;
    tela_->contador = DBLCBContador->currentData().isValid() ? DBLCBContador->currentData().toInt() : 0;
}

void TFrmGerarCaged::BtGerarClick() {
    if (!tela_ || execucao_->executando()) return;
    leOpcoes();
    StatusBar->clearMessage();
    const auto habilita = [this](bool sim) {
        for (QWidget* w : std::initializer_list<QWidget*>{BtGerar, BtACI, BtSair, BtRelatorios, DbgFun, BtnSelecionar})
            w->setEnabled(sim);
        BtCancelar->setEnabled(!sim);
    };
    habilita(false);
    const QString texto = tela_->gera([this](const caged::Pedido& pedido) {
        return GeraNaExecucao<caged::Resultado>(
            *execucao_, [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
                return caged::GeraArquivo(db, pedido, relata, cancelar);
            });
    });
    habilita(true);
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    StatusBar->showMessage(texto);
}

void TFrmGerarCaged::BtRelatoriosClick() {
    TRelatorios* host = pRelatorios ? pRelatorios : Relatorios;
    if (!tela_ || !host) return;
    leOpcoes();
    PArquivos->setEnabled(false);
    tela_->relatorio(*host);
    PArquivos->setEnabled(true);
}

}  // namespace zorv
