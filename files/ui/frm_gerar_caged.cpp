#include "frm_gerar_caged.h"
#include "partes_arquivo_governo.h"

#include "banco.h"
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

    ligaGrade(EdtLocaliza, BtnSelecionar, DbgFun, [this] { return tela_ ? &tela_->grade : nullptr; });
    ligaBotoes({.gerar = BtGerar,
                .gera = [this] { BtGerarClick(); },
                .cancelar = BtCancelar,
                .programa = BtACI,
                .tipo = QStringLiteral("CAGED"),
                .sair = BtSair,
                .progresso = Progresso,
                .status = StatusBar});
    focoAoMostrar(EdtLocaliza);
    connect(BtRelatorios, &QPushButton::clicked, this, &TFrmGerarCaged::BtRelatoriosClick);
    resize(1100, 560);
}

TFrmGerarCaged::~TFrmGerarCaged() = default;

int TFrmGerarCaged::Executar() { return exec(); }

void TFrmGerarCaged::inicia() {
    const QDate movimento = sessao.movimento.isValid() ? sessao.movimento : QDate::currentDate();
    tela_ = std::make_unique<TelaCaged>(sessao.banco(), movimento.year(), movimento.month());
    criaExecucao(sessao.conexao, QStringLiteral("caged"));
    try {
        tela_->inicia(sessao.empresa);
    } catch (const ErroBanco& e) {
        MostraErro(TextoErroBanco(e));
    }
    MostraGradeEstabelecimentos(DbgFun, BtnSelecionar, tela_->grade);
    MostraResponsaveis(DBLCBContador, tela_->contadores, tela_->contador);
}

void TFrmGerarCaged::leOpcoes() {
    tela_->opcoes.alteracao = alterarempresa->checkedId() + 1;
    tela_->opcoes.primeiraDeclaracao = primeiradeclaracao->checkedId() == 1;
    tela_->contador = DBLCBContador->currentData().isValid() ? DBLCBContador->currentData().toInt() : 0;
}

void TFrmGerarCaged::BtGerarClick() {
    if (!tela_ || execucao_->executando()) return;
    leOpcoes();
    executaGeracao(
        [this] {
            return tela_->gera([this](const caged::Pedido& pedido) {
                return GeraNaExecucao<caged::Resultado>(
                    *execucao_,
                    [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
                        return caged::GeraArquivo(db, pedido, relata, cancelar);
                    });
            });
        },
        {BtRelatorios});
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
