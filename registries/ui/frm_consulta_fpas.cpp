#include "frm_consulta_fpas.h"

#include "modelo_registros.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace zorv {

namespace {

QTableView* grade(QWidget* pai, ControladorRegistro* dados, const QStringList& colunas) {
    auto* g = new QTableView(pai);
    auto* m = new ModeloRegistros(dados, g);
    m->DefineColunas(colunas);
    g->setModel(m);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g, [dados](const QModelIndex& i) {
        if (i.isValid() && !dados->editando()) dados->IrPara(i.row());
    });
    return g;
}

}  // namespace

TFrmConsultaFpas::TFrmConsultaFpas(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmConsultaFpas"));
    setWindowTitle(QStringLiteral("Consulta códigos FPAS e terceiros"));
    auto* l = new QVBoxLayout(this);
    auto* gf = new QGroupBox(QStringLiteral(" FPAS "), this);
    auto* lf = new QVBoxLayout(gf);
    grdFpas = grade(gf, &consulta.fpas, {QStringLiteral("CTECFP"), QStringLiteral("DESCRICAO")});
    grdFpas->setObjectName(QStringLiteral("grdFpas"));
    // One line per code at the grid's normal row height (a wrapped
    // description made rows taller than the grid).
    grdFpas->setWordWrap(false);
    grdFpas->setTextElideMode(Qt::ElideRight);
    grdFpas->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdFpas->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    lf->addWidget(grdFpas);
    auto* gt = new QGroupBox(QStringLiteral(" Terceiros "), this);
    auto* lt = new QVBoxLayout(gt);
    grdTerceiros = grade(gt, &consulta.terceiros,
                         {QStringLiteral("CTECOD"), QStringLiteral("CTENOM"), QStringLiteral("CTEACT"),
                          QStringLiteral("CTEPFP")});
    grdTerceiros->setObjectName(QStringLiteral("grdTerceiros"));
    grdTerceiros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTerceiros->setToolTip(QStringLiteral("Duplo click para selecionar, ESC para cancelar"));
    lt->addWidget(grdTerceiros);
    l->addWidget(gf, 3);
    l->addWidget(gt, 2);
    auto* dica = new QLabel(QStringLiteral("Duplo click para selecionar, ESC para cancelar"), this);
    l->addWidget(dica);
    resize(760, 560);

    // A change typed in an FPAS row is saved as soon as the row is left.
    connect(&consulta.fpas, &ControladorRegistro::valorMudou, this, [this] {
        if (consulta.fpas.editando()) consulta.fpas.Posta();
    });
    connect(&consulta.fpas, &ControladorRegistro::registroMudou, this, [this] {
        const int linha = consulta.fpas.linhaAtual();
        if (linha >= 0 && grdFpas->model() && grdFpas->currentIndex().row() != linha) {
            grdFpas->setCurrentIndex(grdFpas->model()->index(linha, 0));
            grdFpas->scrollTo(grdFpas->currentIndex(), QAbstractItemView::PositionAtCenter);
        }
    });
    grdFpas->installEventFilter(this);
    connect(grdFpas, &QTableView::doubleClicked, this, &TFrmConsultaFpas::grdFpasDblClick);
    connect(grdTerceiros, &QTableView::doubleClicked, this, &TFrmConsultaFpas::grdTerceirosDblClick);
}

bool TFrmConsultaFpas::eventFilter(QObject* o, QEvent* e) {
    // Typing in an FPAS row puts it in edit; leaving the cell saves it.
    if (o == grdFpas && e->type() == QEvent::KeyPress && !consulta.fpas.editando()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (k->key() == Qt::Key_F2 || (t.size() == 1 && t[0].isPrint())) consulta.fpas.Edita();
    }
    return QDialog::eventFilter(o, e);
}

bool TFrmConsultaFpas::Prepara(const QSqlDatabase& db, const QString& codigo) {
    consulta.DefineConexao(db);
    if (!consulta.Abre()) return false;
    grdFpas->setColumnWidth(0, 60);
    grdTerceiros->resizeColumnsToContents();
    if (!consulta.Posiciona(codigo)) consulta.fpas.Primeiro();
    if (grdFpas->model() && consulta.fpas.linhaAtual() >= 0) {
        grdFpas->setCurrentIndex(grdFpas->model()->index(consulta.fpas.linhaAtual(), 0));
        grdFpas->scrollTo(grdFpas->currentIndex(), QAbstractItemView::PositionAtCenter);
    }
    escolha.reset();
    return true;
}

bool TFrmConsultaFpas::Executar(const QSqlDatabase& db, const QString& codigo) {
    if (!Prepara(db, codigo)) return false;
    return exec() == QDialog::Accepted && escolha.has_value();
}

void TFrmConsultaFpas::grdFpasDblClick() {
    escolha = consulta.EscolheFpas();
    if (escolha) accept();
    else if (consulta.terceiros.quantidade() > 0) grdTerceiros->setFocus();
}

void TFrmConsultaFpas::grdTerceirosDblClick() {
    escolha = consulta.EscolheTerceiros();
    if (escolha) accept();
}

}  // namespace zorv
