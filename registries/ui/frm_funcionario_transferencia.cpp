/*
 * Builds the transfer dialog and connects its widgets to the logic object, which holds the
 * establishments, the employees and their ticks. FormShow creates that object from pConexao, so it
 * has to run before a handler fires; Executar calls it and then enters the modal loop. Handlers
 * that change the list pass the action to logica and let mostraLista redraw the table, which is
 * only a view of the logic's list. During a long transfer a callback pumps events, so the cancel
 * button can set cancelado_ and the callback's result carries that back to the logic.
 */
#include "frm_funcionario_transferencia.h"

#include "contexto.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace zorv {

namespace {
// Selections this long show the progress bar and the cancel button.
constexpr int kListaLonga = 20;
}  // namespace

// Logica is still null while this runs. The lambdas read it only when a signal arrives, so
// building and connecting here is fine as long as FormShow comes before user input.
TFrmTransferirFuncFilial::TFrmTransferirFuncFilial(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmTransferirFuncFilial"));
    setWindowTitle(QStringLiteral("Transferir funcionário de empresa - só utilize com orientação do suporte"));
    resize(760, 560);
    auto* g = new QGridLayout(this);
    // The padded texts line up in a fixed-pitch font.
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    dbc_DE = new QComboBox(this);
    dbc_DE->setObjectName(QStringLiteral("dbc_DE"));
    dbc_PARA = new QComboBox(this);
    dbc_PARA->setObjectName(QStringLiteral("dbc_PARA"));
    for (QComboBox* c : {dbc_DE, dbc_PARA}) {
        c->setFont(fixa);
        c->setMinimumContentsLength(62);
    }
    g->addWidget(new QLabel(QStringLiteral("De:"), this), 0, 0);
    g->addWidget(dbc_DE, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Para:"), this), 1, 0);
    g->addWidget(dbc_PARA, 1, 1, 1, 3);
    EdtData = new QLineEdit(this);
    EdtData->setObjectName(QStringLiteral("EdtData"));
    EdtData->setInputMask(QStringLiteral("00/00/0000;_"));
    EdtData->setMaximumWidth(EdtData->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    g->addWidget(new QLabel(QStringLiteral("Data da transferência:"), this), 2, 0);
    g->addWidget(EdtData, 2, 1, 1, 3, Qt::AlignLeft);

    EdtLocaliza = new QLineEdit(this);
    EdtLocaliza->setObjectName(QStringLiteral("EdtLocaliza"));
    EdtLocaliza->setPlaceholderText(QStringLiteral("Localizar funcionário"));
    // QLineEdit has no signal for gaining focus, so eventFilter watches for it.
    EdtLocaliza->installEventFilter(this);
    BtnSelecionar = new QPushButton(QStringLiteral("Seleciona todos"), this);
    BtnSelecionar->setObjectName(QStringLiteral("BtnSelecionar"));
    g->addWidget(new QLabel(QStringLiteral("Localizar:"), this), 3, 0);
    g->addWidget(EdtLocaliza, 3, 1, 1, 2);
    g->addWidget(BtnSelecionar, 3, 3);

    DbgFun = new QTableWidget(0, 3, this);
    DbgFun->setObjectName(QStringLiteral("DbgFun"));
    DbgFun->setHorizontalHeaderLabels({QStringLiteral("Sel."), QStringLiteral("Matrícula"), QStringLiteral("Nome")});
    DbgFun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgFun->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgFun->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgFun->verticalHeader()->hide();
    DbgFun->horizontalHeader()->setStretchLastSection(true);
    DbgFun->setToolTip(QStringLiteral("Clique para selecionar/desmarcar"));
    g->addWidget(DbgFun, 4, 0, 1, 4);

    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("progresso"));
    progresso->hide();
    g->addWidget(progresso, 5, 0, 1, 4);

    auto* botoes = new QHBoxLayout;
    BtGerar = new QPushButton(QStringLiteral("Transferir"), this);
    BtGerar->setObjectName(QStringLiteral("BtGerar"));
    BtCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->hide();
    BtSair = new QPushButton(QStringLiteral("Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    botoes->addStretch();
    botoes->addWidget(BtGerar);
    botoes->addWidget(BtCancelar);
    botoes->addWidget(BtSair);
    g->addLayout(botoes, 6, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setRowStretch(4, 1);

    // The activated signal comes from a user's choice, not from setCurrentIndex. Filling the boxes
    // in FormShow therefore does not reach these handlers.
    connect(dbc_DE, &QComboBox::activated, this, [this](int i) {
        logica->EscolheDe(i);
        mostraLista();
    });
    connect(dbc_PARA, &QComboBox::activated, this, [this](int i) { logica->EscolhePara(i); });
    connect(BtnSelecionar, &QPushButton::clicked, this, [this] {
        const int atual = DbgFun->currentRow();
        logica->AlternaTodos();
        mostraLista();
        if (atual >= 0) DbgFun->selectRow(atual);
    });
    // The table row doubles as the index into logica->funcionarios, which holds because
    // mostraLista writes entry i to row i and sorting is not turned on. The two connections below
    // copy this lambda, since the local is gone once the constructor returns.
    const auto alterna = [this](int linha) {
        logica->Alterna(linha);
        mostraLista();
        DbgFun->selectRow(linha);
    };
    connect(DbgFun, &QTableWidget::cellClicked, this, [alterna](int linha, int coluna) {
        if (coluna == 0) alterna(linha);
    });
    connect(DbgFun, &QTableWidget::cellDoubleClicked, this, [alterna](int linha) { alterna(linha); });
    // Only typing triggers the search; the clear in eventFilter does not. A negative index,
    // meaning no match, leaves the current selection alone.
    connect(EdtLocaliza, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int i = logica->Localiza(t);
        if (i >= 0) DbgFun->selectRow(i);
    });
    connect(BtGerar, &QPushButton::clicked, this, [this] {
        // Counted once before the start and captured by value: 19 ticked employees run without bar
        // or cancel button, 20 show both.
        const bool longa = logica->selecionados() >= kListaLonga;
        cancelado_ = false;
        progresso->setVisible(longa);
        BtCancelar->setVisible(longa);
        // The callback's processEvents can deliver clicks while Transferir is still running, so
        // the button is disabled to stop a second start.
        BtGerar->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        logica->progresso = [this, longa](int feito, int total) {
            if (longa) {
                progresso->setMaximum(total);
                progresso->setValue(feito);
                // Without this the bar would not repaint and a click on the cancel button would
                // wait until the transfer had ended.
                QApplication::processEvents();
            }
            return !cancelado_;
        };
        // An incomplete or impossible date such as 31/02/2024 becomes an invalid QDate and is
        // passed on as such.
        logica->data = QDate::fromString(EdtData->text(), QStringLiteral("dd/MM/yyyy"));
        logica->Transferir();
        QApplication::restoreOverrideCursor();
        progresso->hide();
        BtCancelar->hide();
        BtGerar->setEnabled(true);
        mostraLista();
    });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancelado_ = true; });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::accept);
}

// Each call replaces the logic object, so nothing from an earlier showing is carried over.
void TFrmTransferirFuncFilial::FormShow() {
    logica = std::make_unique<TransfereFuncionarios>(pConexao);
    logica->AbreEstabelecimentos();
    for (QComboBox* c : {dbc_DE, dbc_PARA}) {
        c->clear();
        // Items follow the order of estabelecimentos, which lets the box's index go straight to
        // EscolheDe and EscolhePara.
        for (const EstabelecimentoTransferencia& e : logica->estabelecimentos) c->addItem(e.descricao, e.filial);
        // Adding the first item to an empty box selects it, so the index is reset to leave "Para:"
        // blank until the user picks.
        c->setCurrentIndex(-1);
    }
    const int atual = logica->IndiceFilial(pFilial);
    dbc_DE->setCurrentIndex(atual);
    logica->EscolheDe(atual);
    mostraLista();
}

int TFrmTransferirFuncFilial::Executar() {
    FormShow();
    return exec();
}

bool TFrmTransferirFuncFilial::eventFilter(QObject* o, QEvent* e) {
    // The search box is cleared when entered.
    if (o == EdtLocaliza && e->type() == QEvent::FocusIn) EdtLocaliza->clear();
    return QDialog::eventFilter(o, e);
}

void TFrmTransferirFuncFilial::mostraLista() {
    const auto& l = logica->funcionarios;
    DbgFun->setRowCount(int(l.size()));
    for (int i = 0; i < int(l.size()); ++i) {
        auto* marca = new QTableWidgetItem;
        marca->setCheckState(l[size_t(i)].selecionado ? Qt::Checked : Qt::Unchecked);
        // Leaving out ItemIsUserCheckable keeps Qt from flipping the tick itself; it changes only
        // through logica and a redraw.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        DbgFun->setItem(i, 0, marca);
        DbgFun->setItem(i, 1, new QTableWidgetItem(l[size_t(i)].matricula));
        DbgFun->setItem(i, 2, new QTableWidgetItem(l[size_t(i)].nome));
    }
    DbgFun->resizeColumnToContents(0);
    DbgFun->resizeColumnToContents(1);
    BtnSelecionar->setText(logica->TextoSelecionar());
}

}  // namespace zorv
