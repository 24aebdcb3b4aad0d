#include "frm_consulta_cbo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

TFrmConsultaCbo::TFrmConsultaCbo(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmConsultaCbo"));
    setWindowTitle(QStringLiteral("Consulta CBO"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Pesquisa pela descrição"), this));
    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    edtBusca->installEventFilter(this);
    l->addWidget(edtBusca);
    grdCbo = new QTableWidget(0, 2, this);
    grdCbo->setObjectName(QStringLiteral("grdCbo"));
    grdCbo->setHorizontalHeaderLabels({QStringLiteral("CBO"), QStringLiteral("Descrição")});
    grdCbo->verticalHeader()->setVisible(false);
    grdCbo->horizontalHeader()->setStretchLastSection(true);
    grdCbo->horizontalHeader()->setSectionsClickable(true);
    grdCbo->setColumnWidth(0, 80);
    grdCbo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCbo->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCbo->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(grdCbo, 1);
    resize(720, 480);

    connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString& t) {
        logica.Filtra(t);
        mostra();
    });
    connect(grdCbo->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        logica.OrdenaPor(c);
        mostra();
    });
    connect(grdCbo, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        logica.atual = linha;
        escolhe();
    });
    connect(grdCbo, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0) logica.atual = linha;
    });
}

bool TFrmConsultaCbo::Executar() {
    logica = ConsultaCbo(pConexao);
    logica.psql = psql;
    if (!logica.Abre()) return false;
    mostra();
    return exec() == QDialog::Accepted;
}

void TFrmConsultaCbo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edtBusca->clear();
    edtBusca->setFocus();
}

void TFrmConsultaCbo::mostra() {
    const auto& linhas = logica.linhas();
    grdCbo->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        grdCbo->setItem(i, 0, new QTableWidgetItem(linhas[size_t(i)].codigo));
        grdCbo->setItem(i, 1, new QTableWidgetItem(linhas[size_t(i)].nome));
    }
    auto* h = grdCbo->horizontalHeader();
    h->setSortIndicatorShown(logica.colunaOrdem() >= 0);
    if (logica.colunaOrdem() >= 0)
        h->setSortIndicator(logica.colunaOrdem(), logica.descendente() ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (logica.atual >= 0) grdCbo->selectRow(logica.atual);
}

bool TFrmConsultaCbo::eventFilter(QObject* o, QEvent* e) {
    if (o == edtBusca && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        int passo = 0;
        if (tecla == Qt::Key_Up) passo = -1;
        else if (tecla == Qt::Key_Down) passo = 1;
        else if (tecla == Qt::Key_PageUp) passo = -10;
        else if (tecla == Qt::Key_PageDown) passo = 10;
        if (passo != 0) {
            logica.Move(passo);
            if (logica.atual >= 0) grdCbo->selectRow(logica.atual);
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            escolhe();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmConsultaCbo::escolhe() {
    if (!logica.Escolhe()) return;
    pcbocod = logica.pcbocod;
    accept();
}

}  // namespace zorv
