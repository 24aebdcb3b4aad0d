/*
 * Lists the pending items of the payroll for a reference date in a modal, read-only grid. Prepara
 * builds a new logica from sessao, so the session must be set before Executar; the button then
 * runs Verificar for the chosen date. The rows belong to logica, and mostraLista copies them to
 * the grid again after each run.
 */
#include "frm_pendencias.h"
#include "editor_data.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

// The header labels and the list of texts in mostraLista follow this order. cTotal comes last, so
// its value, 6, is the number of columns.
enum Coluna { cEstabelecimento, cFuncionario, cDepartamento, cFuncao, cAviso, cMensagem, cTotal };

}  // namespace

TFrmPendencias::TFrmPendencias(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmPendencias"));
    setWindowTitle(QStringLiteral("Pendências da folha"));

    EdtDataRef = new EditorData(this);
    EdtDataRef->setObjectName(QStringLiteral("EdtDataRef"));
    EdtDataRef->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EdtDataRef->setCalendarPopup(true);
    btVerificar = new QPushButton(QStringLiteral("Verificar"), this);
    btVerificar->setObjectName(QStringLiteral("btVerificar"));
    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Data de referência"), this);
    rotulo->setBuddy(EdtDataRef);
    topo->addWidget(rotulo);
    topo->addWidget(EdtDataRef);
    topo->addWidget(btVerificar);
    topo->addStretch(1);

    grdLista = new QTableWidget(0, cTotal, this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    grdLista->setHorizontalHeaderLabels({QStringLiteral("Estabelecimento"), QStringLiteral("Funcionário"),
                                         QStringLiteral("Departamento"), QStringLiteral("Função"),
                                         QStringLiteral("Aviso"), QStringLiteral("Mensagem")});
    // The column is filled like the others but kept out of sight, so the grid's indexes still
    // match the enum.
    grdLista->setColumnHidden(cAviso, true);
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLista->verticalHeader()->setVisible(false);
    grdLista->horizontalHeader()->setStretchLastSection(true);

    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btSair);

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grdLista, 1);
    l->addLayout(rodape);

    connect(btVerificar, &QPushButton::clicked, this, &TFrmPendencias::btVerificarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 520);
}

void TFrmPendencias::Prepara() {
    logica = Pendencias(sessao);
    EdtDataRef->setDate(QDate::currentDate());
    mostraLista();
    // Centred on the desktop.
    if (QScreen* tela = QApplication::primaryScreen()) move(tela->availableGeometry().center() - rect().center());
}

int TFrmPendencias::Executar() {
    Prepara();
    return exec();
}

void TFrmPendencias::btVerificarClick() {
    btVerificar->setEnabled(false);
    // Override cursors are stacked, so this call needs its restoreOverrideCursor; a return placed
    // between the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    logica.Verificar(EdtDataRef->date());
    QApplication::restoreOverrideCursor();
    btVerificar->setEnabled(true);
    mostraLista();
}

void TFrmPendencias::mostraLista() {
    const auto& linhas = logica.linhas();
    // A shorter list deletes the surplus rows with their items. In the rows that remain, setItem
    // takes ownership of the new item and deletes the one it replaces, so repeated runs do not
    // pile up items.
    grdLista->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const Pendencias::Linha& p = linhas[size_t(i)];
        const QStringList textos = {p.estabelecimento, p.funcionario, p.departamento, p.funcao, p.aviso, p.mensagem};
        for (int c = 0; c < textos.size(); ++c) grdLista->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    grdLista->resizeColumnsToContents();
}

}  // namespace zorv
