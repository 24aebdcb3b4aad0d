#include "frm_localizar.h"

#include "mensagens.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace zorv {

class ModeloLocalizar : public QAbstractTableModel {
public:
    explicit ModeloLocalizar(Localizador* l, QObject* pai) : QAbstractTableModel(pai), l_(l) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : l_->linhas(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(l_->colunas().size()); }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (!i.isValid()) return {};
        if (papel == Qt::DisplayRole) return l_->textoExibicao(i.row(), i.column());
        if (papel == Qt::TextAlignmentRole)
            return QVariant::fromValue(l_->colunas()[i.column()].alinhamento | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && s < l_->colunas().size())
            return l_->colunas()[s].titulo;
        return {};
    }
    void recarrega() {
        beginResetModel();
        endResetModel();
    }

private:
    Localizador* l_;
};

TFrmLocalizar::TFrmLocalizar(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmLocalizar"));
    setWindowTitle(QStringLiteral("Localiza"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(600, 420);

    GBOrdem = new QGroupBox(QStringLiteral(" Localizar "), this);
    edLocalizar = new QLineEdit(GBOrdem);
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    auto* gl = new QHBoxLayout(GBOrdem);
    gl->addWidget(edLocalizar);
    BtSeleciona = new QPushButton(QStringLiteral("Seleciona"), this);
    BtSeleciona->setToolTip(QStringLiteral("Confirma"));
    BtTirarFiltro = new QPushButton(QStringLiteral("Tirar Filtro"), this);
    BtTirarFiltro->setToolTip(QStringLiteral("Tira filtro"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setToolTip(QStringLiteral("Sair (ALT+S)"));
    for (QPushButton* b : {BtSeleciona, BtTirarFiltro, BtSair}) b->setAutoDefault(false);

    DBGLocalizar = new QTableView(this);
    DBGLocalizar->setObjectName(QStringLiteral("DBGLocalizar"));
    DBGLocalizar->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGLocalizar->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGLocalizar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGLocalizar->verticalHeader()->setVisible(false);
    DBGLocalizar->verticalHeader()->setDefaultSectionSize(20);
    DBGLocalizar->horizontalHeader()->setSectionsClickable(true);
    DBGLocalizar->horizontalHeader()->setStretchLastSection(true);
    modelo_ = new ModeloLocalizar(&logica, this);
    DBGLocalizar->setModel(modelo_);

    auto* topo = new QHBoxLayout;
    topo->addWidget(GBOrdem, 1);
    topo->addWidget(BtSeleciona);
    topo->addWidget(BtTirarFiltro);
    topo->addWidget(BtSair);
    auto* rodape = new QVBoxLayout;
    rodape->setSpacing(0);
    for (const char* t : {"Clique no título da coluna para ordenar e procurar", "Duplo clique no item para selecionar",
                          "Seta para cima ou para baixo avança de 1 em 1", "Page Up ou Page Down avança de 10 em 10"})
        rodape->addWidget(new QLabel(QString::fromUtf8(t), this));
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGLocalizar, 1);
    l->addLayout(rodape);

    connect(BtSeleciona, &QPushButton::clicked, this, [this] {
        logica.Seleciona();
        accept();
    });
    connect(BtTirarFiltro, &QPushButton::clicked, this, [this] {
        logica.TiraFiltro();
        edLocalizar->clear();
        edLocalizar->setFocus();
        sincroniza();
    });
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(edLocalizar, &QLineEdit::textEdited, this, [this](const QString& t) {
        logica.Digita(t);
        sincroniza();
    });
    connect(DBGLocalizar->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmLocalizar::clicaTitulo);
    connect(DBGLocalizar, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        logica.IrPara(i.row());
        logica.Seleciona();
        accept();
    });
    edLocalizar->installEventFilter(this);
    DBGLocalizar->installEventFilter(this);
}

TFrmLocalizar::~TFrmLocalizar() = default;

int TFrmLocalizar::Executar(QVariant& resultado) {
    logica.Limpa();
    resultado = -1;
    edLocalizar->clear();
    if (!logica.Abrir()) {
        if (!logica.erro().isEmpty()) MostraErro(logica.erro());
        return QDialog::Rejected;
    }
    GBOrdem->setTitle(logica.legenda);
    aplicaMascara();
    sincroniza();
    DBGLocalizar->setColumnHidden(0, true);
    DBGLocalizar->resizeColumnsToContents();
    const int r = exec();
    if (DBGLocalizar->currentIndex().isValid()) logica.IrPara(DBGLocalizar->currentIndex().row());
    resultado = logica.Resultado();
    return r;
}

void TFrmLocalizar::aplicaMascara() {
    edLocalizar->setInputMask(QString());
    edLocalizar->setValidator(nullptr);
    if (logica.mascara.startsWith(QLatin1String("!99/99/9999"))) edLocalizar->setInputMask(QStringLiteral("99/99/9999;_"));
    else if (logica.mascara.startsWith(QLatin1String("!99999999")))
        edLocalizar->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), edLocalizar));
    edLocalizar->setMaxLength(logica.maxCaracteres > 0 ? logica.maxCaracteres : 32767);
}

void TFrmLocalizar::clicaTitulo(int coluna) {
    const QString antes = logica.vIndiceOrdem;
    logica.ClicaTitulo(coluna);
    if (logica.vIndiceOrdem != antes) {
        edLocalizar->clear();
        GBOrdem->setTitle(logica.legenda);
        aplicaMascara();
    }
    edLocalizar->setMaxLength(logica.maxCaracteres > 0 ? logica.maxCaracteres : 32767);
    edLocalizar->setFocus();
    sincroniza();
}

void TFrmLocalizar::sincroniza() {
    modelo_->recarrega();
    DBGLocalizar->setColumnHidden(0, true);
    mostraAtual();
}

void TFrmLocalizar::mostraAtual() {
    if (logica.atual >= 0) DBGLocalizar->selectRow(logica.atual);
}

bool TFrmLocalizar::eventFilter(QObject* o, QEvent* e) {
    if (o == edLocalizar && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(e);
        int passos = 0;
        switch (k->key()) {
        case Qt::Key_Up: passos = -1; break;
        case Qt::Key_Down: passos = 1; break;
        case Qt::Key_PageUp: passos = -10; break;
        case Qt::Key_PageDown: passos = 10; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (e->type() == QEvent::KeyRelease) BtSeleciona->click();
            return true;
        case Qt::Key_Escape:
            if (e->type() == QEvent::KeyRelease) BtSair->click();
            return true;
        default: return false;
        }
        if (e->type() == QEvent::KeyPress) {
            if (DBGLocalizar->currentIndex().isValid()) logica.IrPara(DBGLocalizar->currentIndex().row());
            logica.Move(passos);
            mostraAtual();
        }
        return true;
    }
    if (o == DBGLocalizar && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.size() == 1 && t[0].isLetterOrNumber()) {
            edLocalizar->setFocus();
            edLocalizar->setText(t);
            edLocalizar->setCursorPosition(1);
            logica.Digita(t);
            sincroniza();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace zorv
