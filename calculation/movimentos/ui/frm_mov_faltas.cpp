#include "frm_mov_faltas.h"

#include "banco.h"
#include "frm_pesq_padrao.h"
#include "mensagens.h"
#include "relatorios.h"
#include "sessao.h"
#include "editor_data.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

TFrmMovFaltas::TFrmMovFaltas(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmMovFaltas"));
    setWindowTitle(QStringLiteral("Movimento de faltas"));
    resize(720, 560);
    auto* raiz = new QVBoxLayout(this);
    pagFaltas = new QTabWidget(this);
    raiz->addWidget(pagFaltas, 1);

    tabLancamentos = new QWidget;
    pagFaltas->addTab(tabLancamentos, QStringLiteral("Lançamentos"));
    auto* ll = new QVBoxLayout(tabLancamentos);
    FrmPesqFuncionario = new TFrmPesqPadrao(tabLancamentos);
    FrmPesqFuncionario->setObjectName(QStringLiteral("FrmPesqFuncionario"));
    FrmPesqFuncionario->telaCadastro = QStringLiteral("TFrmCadFuncionario");
    FrmPesqFuncionario->lbl_Titulo->setText(QStringLiteral("Funcionário"));
    ll->addWidget(FrmPesqFuncionario);
    auto* linhaDia = new QHBoxLayout;
    linhaDia->addWidget(new QLabel(QStringLiteral("Dia"), tabLancamentos));
    // The day is taken as typed: one beyond the month is refused by the
    // inclusion, never cut to its first digit.
    edtDia = new QLineEdit(tabLancamentos);
    edtDia->setObjectName(QStringLiteral("edtDia"));
    edtDia->setMaxLength(2);
    edtDia->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtDia));
    edtDia->setAlignment(Qt::AlignRight);
    edtDia->setFixedWidth(edtDia->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    edtDia->installEventFilter(this);
    linhaDia->addWidget(edtDia);
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), tabLancamentos);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), tabLancamentos);
    btnFiltrar = new QPushButton(QStringLiteral("&Filtrar"), tabLancamentos);
    btnTirarFiltro = new QPushButton(QStringLiteral("&Tirar filtro"), tabLancamentos);
    for (QPushButton* b : {btnIncluir, btnExcluir, btnFiltrar, btnTirarFiltro}) linhaDia->addWidget(b);
    linhaDia->addStretch(1);
    ll->addLayout(linhaDia);
    grdFaltas = new QTableWidget(0, 2, tabLancamentos);
    grdFaltas->setHorizontalHeaderLabels({QStringLiteral("Funcionário"), QStringLiteral("Dia")});
    grdFaltas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFaltas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdFaltas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFaltas->verticalHeader()->setVisible(false);
    grdFaltas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdFaltas->setColumnWidth(1, 110);
    ll->addWidget(grdFaltas, 1);

    tabRelatorio = new QWidget;
    pagFaltas->addTab(tabRelatorio, QStringLiteral("Relatório"));
    auto* lr = new QFormLayout(tabRelatorio);
    edtDataIni = new EditorData(tabRelatorio);
    edtDataFim = new EditorData(tabRelatorio);
    for (QDateEdit* d : {edtDataIni, edtDataFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    lr->addRow(QStringLiteral("Data inicial"), edtDataIni);
    lr->addRow(QStringLiteral("Data final"), edtDataFim);

    auto* botoes = new QHBoxLayout;
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnFechar = new QPushButton(QStringLiteral("F&echar"), this);
    botoes->addStretch(1);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    connect(btnIncluir, &QPushButton::clicked, this, &TFrmMovFaltas::btnIncluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmMovFaltas::btnExcluirClick);
    connect(btnFiltrar, &QPushButton::clicked, this, &TFrmMovFaltas::btnFiltrarClick);
    connect(btnTirarFiltro, &QPushButton::clicked, this, &TFrmMovFaltas::btnTirarFiltroClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmMovFaltas::btnRelatorioClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(FrmPesqFuncionario, &TFrmPesqPadrao::abreCadastro, this, [this] {
        ParametrosTela p;
        p.codigo = FrmPesqFuncionario->vpCodPrincipal() > 0 ? FrmPesqFuncionario->vpCodPrincipal() : -1;
        sessao.abre(QStringLiteral("TFrmCadFuncionario"), p, this);
    });
    // A double click puts the row's employee in the look-up box.
    connect(grdFaltas, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (!regras || linha < 0 || linha >= static_cast<int>(regras->Linhas().size())) return;
        try {
            FrmPesqFuncionario->pBuscaDados(QString::number(regras->Linhas()[linha].idFuncionario), QStringLiteral("I"));
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
        }
    });
}

TFrmMovFaltas::~TFrmMovFaltas() = default;

void TFrmMovFaltas::Prepara() {
    EntregaSessaoAsPesquisas(this, sessao);
    regras = std::make_unique<MovFaltas>(sessao.banco(), sessao.ano(), sessao.mes());
    FrmPesqFuncionario->pInicia(TipoPesquisa::ttFuncionario);
    edtDataIni->setDate(regras->primeiroDia());
    edtDataFim->setDate(regras->ultimoDia());
    try {
        regras->Abre();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    mostraLinhas();
}

int TFrmMovFaltas::Executar() {
    Prepara();
    exec();
    return 0;
}

bool TFrmMovFaltas::eventFilter(QObject* o, QEvent* e) {
    // Enter or Tab in the day box includes at once.
    if (o == edtDia && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
            btnIncluirClick();
            return k != Qt::Key_Tab;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmMovFaltas::btnIncluirClick() {
    if (!regras) return;
    if (regras->Inclui(FrmPesqFuncionario->vpCodPrincipal(), edtDia->text().trimmed().toInt())) edtDia->clear();
    mostraLinhas();
}

void TFrmMovFaltas::btnExcluirClick() {
    if (!regras) return;
    regras->Exclui(grdFaltas->currentRow());
    mostraLinhas();
}

void TFrmMovFaltas::btnFiltrarClick() {
    if (!regras) return;
    try {
        regras->Filtra(FrmPesqFuncionario->vpCodPrincipal());
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    mostraLinhas();
}

void TFrmMovFaltas::btnTirarFiltroClick() {
    if (!regras) return;
    try {
        regras->Filtra(-1);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    mostraLinhas();
}

void TFrmMovFaltas::btnRelatorioClick() {
    if (pagFaltas->currentWidget() != tabRelatorio) {
        pagFaltas->setCurrentWidget(tabRelatorio);
        return;
    }
    if (!regras || !Relatorios) return;
    regras->Imprime(*Relatorios, edtDataIni->date(), edtDataFim->date(),
                    Relatorios->fRetornaNomeEmpresaFilial(sessao.filial, false));
}

void TFrmMovFaltas::mostraLinhas() {
    const auto& linhas = regras->Linhas();
    grdFaltas->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        grdFaltas->setItem(i, 0, new QTableWidgetItem(linhas[i].nome));
        grdFaltas->setItem(i, 1, new QTableWidgetItem(linhas[i].data.toString(QStringLiteral("dd/MM/yyyy"))));
    }
}

}  // namespace zorv
