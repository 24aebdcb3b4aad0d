#include "frm_controle_vale_transp.h"
#include "registro_telas.h"

#include "banco.h"
#include "estabelecimentos.h"
#include "mensagens.h"
#include "seletor_estabelecimento.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

QTableWidget* Grade(const QStringList& titulos, QWidget* pai) {
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    return g;
}

QTableWidgetItem* Direita(const QString& t) {
    auto* i = new QTableWidgetItem(t);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

}  // namespace

TFrmControleValeTransp::TFrmControleValeTransp(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmControleValeTransp"));
    setWindowTitle(QStringLiteral("Lançamento de vale transporte"));
    resize(1040, 600);
    auto* raiz = new QVBoxLayout(this);
    seletor = new SeletorEstabelecimento(this);
    raiz->addWidget(seletor);
    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    auto* esquerda = new QGroupBox(QStringLiteral("Funcionários"), this);
    auto* le = new QVBoxLayout(esquerda);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar"), esquerda));
    edtLocalizar = new QLineEdit(esquerda);
    busca->addWidget(edtLocalizar, 1);
    btnSeleciona = new QPushButton(QStringLiteral("Desmarca todos"), esquerda);
    busca->addWidget(btnSeleciona);
    le->addLayout(busca);
    grdFuncionarios = Grade({QStringLiteral("Sel"), QStringLiteral("Nome"), QStringLiteral("Condição")}, esquerda);
    grdFuncionarios->setColumnWidth(0, 40);
    grdFuncionarios->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdFuncionarios->setColumnWidth(2, 190);
    le->addWidget(grdFuncionarios, 1);
    auto* lanc = new QHBoxLayout;
    lanc->addWidget(new QLabel(QStringLiteral("Quantidade de dias no mês"), esquerda));
    edtDias = new QSpinBox(esquerda);
    edtDias->setRange(0, 31);
    lanc->addWidget(edtDias);
    btnLancar = new QPushButton(QStringLiteral("Lançar"), esquerda);
    lanc->addWidget(btnLancar);
    lanc->addStretch(1);
    le->addLayout(lanc);
    corpo->addWidget(esquerda, 1);

    auto* direita = new QGroupBox(QStringLiteral("Vales do mês"), this);
    auto* ld = new QVBoxLayout(direita);
    auto* campos = new QFormLayout;
    cbLinha = new QComboBox(direita);
    cbLinha->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbLinha->setMinimumContentsLength(30);
    edtPorDia = new QSpinBox(direita);
    edtPorDia->setRange(0, 99);
    edtPorMes = new QSpinBox(direita);
    edtPorMes->setRange(0, 9999);
    campos->addRow(QStringLiteral("Linha"), cbLinha);
    campos->addRow(QStringLiteral("Por dia"), edtPorDia);
    campos->addRow(QStringLiteral("Por mês"), edtPorMes);
    ld->addLayout(campos);
    auto* acoes = new QHBoxLayout;
    btnGravar = new QPushButton(QStringLiteral("Gravar"), direita);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), direita);
    acoes->addWidget(btnGravar);
    acoes->addWidget(btnExcluir);
    acoes->addStretch(1);
    ld->addLayout(acoes);
    grdLancamentos = Grade({QStringLiteral("Linha"), QStringLiteral("Por dia"), QStringLiteral("Por mês"),
                            QStringLiteral("Valor")},
                           direita);
    grdLancamentos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) grdLancamentos->setColumnWidth(c, 80);
    ld->addWidget(grdLancamentos, 1);
    corpo->addWidget(direita, 1);

    auto* botoes = new QHBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch(1);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    connect(seletor, &SeletorEstabelecimento::mudou, this, [this] { abreEstabelecimento(); });
    connect(btnGravar, &QPushButton::clicked, this, &TFrmControleValeTransp::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmControleValeTransp::btnExcluirClick);
    connect(btnLancar, &QPushButton::clicked, this, &TFrmControleValeTransp::btnLancarClick);
    connect(btnSeleciona, &QPushButton::clicked, this, &TFrmControleValeTransp::btnSelecionaClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdFuncionarios, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (!regras || coluna != 0) return;
        regras->Alterna(linha);
        grdFuncionarios->item(linha, 0)->setCheckState(regras->Funcionarios()[linha].selecionado ? Qt::Checked
                                                                                                  : Qt::Unchecked);
    });
    connect(grdFuncionarios, &QTableWidget::currentCellChanged, this, [this] { mostraLancamentos(); });
    connect(edtLocalizar, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!regras) return;
        const int l = regras->Localiza(t);
        if (l >= 0) grdFuncionarios->selectRow(l);
    });
    // A double click loads the row into the boxes.
    connect(grdLancamentos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (linha < 0 || linha >= static_cast<int>(lancamentos_.size())) return;
        const auto& l = lancamentos_[linha];
        cbLinha->setCurrentIndex(cbLinha->findData(l.idLinha));
        edtPorDia->setValue(l.porDia);
        edtPorMes->setValue(l.porMes);
    });
}

TFrmControleValeTransp::~TFrmControleValeTransp() = default;

void TFrmControleValeTransp::Prepara() {
    // Opened from an employee's record: his establishment, whatever the
    // session's.
    int filial = sessao.filial;
    if (pIdFuncionario > 0) {
        try {
            if (const int dele = EstabelecimentoDoFuncionario(sessao.banco(), pIdFuncionario); dele > 0) filial = dele;
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
        }
    }
    seletor->Carrega(sessao.banco(), sessao.empresa, filial);
    abreEstabelecimento();
}

void TFrmControleValeTransp::abreEstabelecimento() {
    regras = std::make_unique<ControleValeTransp>(sessao.banco(), seletor->filial(), sessao.movimento);
    try {
        regras->Abre();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    cbLinha->clear();
    cbLinha->addItem(QString(), -1);
    for (const auto& l : regras->Linhas()) cbLinha->addItem(l.texto, l.codigo);
    btnSeleciona->setText(QStringLiteral("Desmarca todos"));
    mostraFuncionarios();
    const int pos = regras->PosicaoDe(pIdFuncionario);
    if (!regras->Funcionarios().empty()) grdFuncionarios->selectRow(pos >= 0 ? pos : 0);
    mostraLancamentos();
}

int TFrmControleValeTransp::Executar() {
    Prepara();
    exec();
    return 0;
}

int TFrmControleValeTransp::funcionarioAtual() const {
    const int l = grdFuncionarios->currentRow();
    if (!regras || l < 0 || l >= static_cast<int>(regras->Funcionarios().size())) return -1;
    return regras->Funcionarios()[l].id;
}

void TFrmControleValeTransp::btnGravarClick() {
    if (!regras) return;
    if (!regras->Grava(funcionarioAtual(), cbLinha->currentData().toInt(), edtPorDia->value(), edtPorMes->value()))
        return;
    cbLinha->setCurrentIndex(0);
    edtPorDia->setValue(0);
    edtPorMes->setValue(0);
    mostraLancamentos();
}

void TFrmControleValeTransp::btnExcluirClick() {
    const int l = grdLancamentos->currentRow();
    if (!regras || l < 0 || l >= static_cast<int>(lancamentos_.size())) return;
    if (regras->Exclui(lancamentos_[l].id)) mostraLancamentos();
}

void TFrmControleValeTransp::btnLancarClick() {
    if (regras && regras->Lanca(edtDias->value())) mostraLancamentos();
}

void TFrmControleValeTransp::btnSelecionaClick() {
    if (!regras) return;
    const bool marca = btnSeleciona->text() == QStringLiteral("Seleciona todos");
    regras->SelecionaTodos(marca);
    btnSeleciona->setText(marca ? QStringLiteral("Desmarca todos") : QStringLiteral("Seleciona todos"));
    mostraFuncionarios();
}

void TFrmControleValeTransp::mostraFuncionarios() {
    const int atual = grdFuncionarios->currentRow();
    const auto& fs = regras->Funcionarios();
    grdFuncionarios->setRowCount(static_cast<int>(fs.size()));
    for (int i = 0; i < static_cast<int>(fs.size()); ++i) {
        auto* sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sel->setCheckState(fs[i].selecionado ? Qt::Checked : Qt::Unchecked);
        grdFuncionarios->setItem(i, 0, sel);
        grdFuncionarios->setItem(i, 1, new QTableWidgetItem(fs[i].nome));
        grdFuncionarios->setItem(i, 2, new QTableWidgetItem(fs[i].condicao));
    }
    if (atual >= 0 && atual < grdFuncionarios->rowCount()) grdFuncionarios->selectRow(atual);
}

void TFrmControleValeTransp::mostraLancamentos() {
    lancamentos_.clear();
    const int f = funcionarioAtual();
    if (f > 0) {
        try {
            lancamentos_ = regras->LancamentosDe(f);
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
        }
    }
    grdLancamentos->setRowCount(static_cast<int>(lancamentos_.size()));
    for (int i = 0; i < static_cast<int>(lancamentos_.size()); ++i) {
        const auto& l = lancamentos_[i];
        grdLancamentos->setItem(i, 0, new QTableWidgetItem(l.linha));
        grdLancamentos->setItem(i, 1, Direita(QString::number(l.porDia)));
        grdLancamentos->setItem(i, 2, Direita(QString::number(l.porMes)));
        grdLancamentos->setItem(i, 3, Direita(QString::fromStdString(l.valor.arredondado(2, Arredondamento::MeioAcima).textoBr(2))));
    }
}

void TFrmControleValeTransp::Recebe(const ContextoTela& c) {
    pIdFuncionario = c.p.codigo;
}

}  // namespace zorv
