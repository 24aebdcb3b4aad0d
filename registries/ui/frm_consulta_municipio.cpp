#include "frm_consulta_municipio.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

TFrmConsultaMunicipio::TFrmConsultaMunicipio(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmConsultaMunicipio"));
    setWindowTitle(QStringLiteral("Consulta municípios"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Pesquisa pelo nome"), this));
    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    edtBusca->installEventFilter(this);
    l->addWidget(edtBusca);
    grdMunicipios = new QTableWidget(0, 4, this);
    grdMunicipios->setObjectName(QStringLiteral("grdMunicipios"));
    grdMunicipios->setHorizontalHeaderLabels(
        {QStringLiteral("Nome"), QStringLiteral("Cód. IBGE"), QStringLiteral("Cód. Fazenda"), QStringLiteral("Cód. auxiliar")});
    grdMunicipios->verticalHeader()->setVisible(false);
    grdMunicipios->setColumnWidth(0, 260);
    grdMunicipios->horizontalHeader()->setStretchLastSection(true);
    grdMunicipios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMunicipios->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMunicipios->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(grdMunicipios, 1);
    resize(620, 480);

    connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (logica.Posiciona(t) >= 0) grdMunicipios->selectRow(logica.atual);
    });
    connect(grdMunicipios, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        logica.atual = linha;
        escolhe();
    });
    connect(grdMunicipios, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0) logica.atual = linha;
    });
}

bool TFrmConsultaMunicipio::Carrega() {
    logica = ConsultaMunicipio(pConexao);
    if (!logica.Abre(pUf)) return false;
    const auto& linhas = logica.linhas();
    grdMunicipios->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const Municipio& m = linhas[size_t(i)];
        grdMunicipios->setItem(i, 0, new QTableWidgetItem(m.nome));
        grdMunicipios->setItem(i, 1, new QTableWidgetItem(m.codIbge));
        grdMunicipios->setItem(i, 2, new QTableWidgetItem(m.codFazenda));
        grdMunicipios->setItem(i, 3, new QTableWidgetItem(m.codAux));
    }
    if (logica.atual >= 0) grdMunicipios->selectRow(logica.atual);
    return true;
}

bool TFrmConsultaMunicipio::Executar() {
    if (!Carrega()) return false;
    edtBusca->setFocus();
    return exec() == QDialog::Accepted;
}

bool TFrmConsultaMunicipio::eventFilter(QObject* o, QEvent* e) {
    if (o == edtBusca && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            escolhe();
            return true;
        }
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            const int n = int(logica.linhas().size());
            if (n > 0) {
                logica.atual = std::clamp(logica.atual + (tecla == Qt::Key_Up ? -1 : 1), 0, n - 1);
                grdMunicipios->selectRow(logica.atual);
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmConsultaMunicipio::escolhe() {
    if (!logica.Escolhe()) return;
    pcmucod = logica.pcmucod;
    pcmunome = logica.pcmunome;
    accept();
}

}  // namespace zorv
