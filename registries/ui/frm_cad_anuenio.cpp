#include "frm_cad_anuenio.h"

#include "modelo_registros.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TFrmCadAnuenio::TFrmCadAnuenio(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtLocalizar->setVisible(false);
    BtRelatorios->setVisible(false);
}

void TFrmCadAnuenio::MontaPaginas() {
    const DeclaracaoTela& d = regras.declaracao();
    auto* modelo = new ModeloRegistros(cdsDados, this);
    QStringList colunas;
    for (const CampoTela& c : d.campos) colunas << c.coluna;
    modelo->DefineColunas(colunas);
    for (int i = 0; i < d.paginas.size(); ++i) {
        QWidget* p = i == 0 ? tab1 : new QWidget;
        p->setObjectName(QStringLiteral("tab%1").arg(i + 1));
        if (i > 0) pagDados->addTab(p, d.paginas[i]);
        else pagDados->setTabText(0, d.paginas[0]);
        auto* l = new QVBoxLayout(p);
        auto* g = new QTableView(p);
        g->setObjectName(QStringLiteral("grade%1").arg(i + 1));
        g->setModel(modelo);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->setVisible(false);
        g->horizontalHeader()->setStretchLastSection(true);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& ix) {
            if (ix.isValid() && !cdsDados->editando()) cdsDados->IrPara(ix.row());
        });
        l->addWidget(g);
        grades << g;
    }
    connect(pagDados, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == regras.pagina() || !dadosAbertos()) return;
        // A bracket being typed stays on its page.
        if (!regras.MostraPagina(i)) {
            const QSignalBlocker b(pagDados);
            pagDados->setCurrentIndex(regras.pagina());
        }
    });
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadAnuenio::mostraAtual);
}

void TFrmCadAnuenio::FormShow() {
    // The brackets of the session's company, handed over with Executar.
    regras.DefineTabela();
    TFrmCadastro::FormShow();
}

void TFrmCadAnuenio::mostraAtual() {
    const int p = regras.pagina();
    if (p < 0 || p >= grades.size()) return;
    QTableView* g = grades[p];
    if (cdsDados->linhaAtual() >= 0 || cdsDados->estado() == EstadoRegistro::Inserindo) {
        auto* m = static_cast<ModeloRegistros*>(g->model());
        const int l = m->linhaAtual();
        if (l >= 0) g->selectRow(l);
    }
    g->resizeColumnsToContents();
}

}  // namespace zorv
