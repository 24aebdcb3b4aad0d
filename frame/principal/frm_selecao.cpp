#include "frm_selecao.h"

#include "banco.h"
#include "mensagens.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

const QString kDicaBusca = QStringLiteral(" (ENTER para selecionar, setas para percorrer)");

QTableWidget* novaGrade(QWidget* pai, const QStringList& titulos) {
    auto* g = new QTableWidget(pai);
    g->setObjectName(QStringLiteral("DBGridSel"));
    g->setColumnCount(static_cast<int>(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setToolTip(QStringLiteral("Clique no título da coluna para ordenar"));
    return g;
}

QTableWidgetItem* celula(const QString& texto) { return new QTableWidgetItem(texto); }

// The month spinner: its arrows step past December into January of the
// next year and back; `passo` tells such a step from a typed value.
class SpinMes : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    bool passo = false;

    void stepBy(int passos) override {
        passo = true;
        QSpinBox::stepBy(passos);
        passo = false;
    }
};

bool mesValido(int mes) { return mes >= 1 && mes <= 12; }

// Up/Down one row, PageUp/PageDown `pagina` rows; true when the key was one
// of them.
bool moveGrade(QTableWidget* g, int tecla, int pagina) {
    int passo = 0;
    switch (tecla) {
    case Qt::Key_Down: passo = 1; break;
    case Qt::Key_Up: passo = -1; break;
    case Qt::Key_PageDown: passo = pagina; break;
    case Qt::Key_PageUp: passo = -pagina; break;
    default: return false;
    }
    if (g->rowCount() > 0) {
        const int atual = std::max(0, g->currentRow());
        g->selectRow(std::clamp(atual + passo, 0, g->rowCount() - 1));
    }
    return true;
}

}  // namespace

// ---- Company ----------------------------------------------------------------

TFrmSelEmpresa::TFrmSelEmpresa(const QString& conexao, QWidget* parent, const QString& colunaAtividade)
    : QDialog(parent), logica_(conexao, colunaAtividade) {
    setObjectName(QStringLiteral("FrmSelEmpresa"));
    setWindowTitle(QStringLiteral("Selecione a empresa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    LbBusca = new QLabel(QStringLiteral("Busca pelo nome") + kDicaBusca, this);
    v->addWidget(LbBusca);
    auto* linha = new QHBoxLayout;
    EdProcura = new QLineEdit(this);
    EdProcura->setObjectName(QStringLiteral("EdProcura"));
    linha->addWidget(EdProcura, 1);
    BtSeleciona = new QPushButton(QStringLiteral("Seleciona"), this);
    BtSeleciona->setObjectName(QStringLiteral("BtSeleciona"));
    BtSeleciona->setToolTip(QStringLiteral("Seleciona empresa"));
    BtSeleciona->setDefault(true);
    BtCancela = new QPushButton(QStringLiteral("Cancela"), this);
    BtCancela->setObjectName(QStringLiteral("BtCancela"));
    BtInativas = new QPushButton(QStringLiteral("Ver inativas"), this);
    BtInativas->setObjectName(QStringLiteral("BtInativas"));
    linha->addWidget(BtSeleciona);
    linha->addWidget(BtCancela);
    linha->addWidget(BtInativas);
    v->addLayout(linha);
    LbEmpresas = new QLabel(QStringLiteral("Empresas ativas cadastradas"), this);
    LbEmpresas->setObjectName(QStringLiteral("LbEmpresas"));
    v->addWidget(LbEmpresas);
    DBGridSel = novaGrade(this, {QStringLiteral("Código"), QStringLiteral("Nome")});
    DBGridSel->setColumnWidth(0, 70);
    v->addWidget(DBGridSel, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    // A hint for the clerk: where the program lies is no business of his.
    StatusBar->showMessage(QStringLiteral("Duplo clique ou Enter seleciona a empresa."));
    v->addWidget(StatusBar);

    connect(BtSeleciona, &QPushButton::clicked, this, &TFrmSelEmpresa::Seleciona);
    connect(BtCancela, &QPushButton::clicked, this, &TFrmSelEmpresa::Cancela);
    connect(BtInativas, &QPushButton::clicked, this, &TFrmSelEmpresa::AlternaInativas);
    connect(DBGridSel, &QTableWidget::cellDoubleClicked, this, [this] { Seleciona(); });
    connect(DBGridSel->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmSelEmpresa::cliqueTitulo);
    connect(EdProcura, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int l = logica_.LocalizaTexto(colunaBusca_ == 0 ? 0 : 1, t);
        if (l >= 0) DBGridSel->selectRow(l);
    });
    EdProcura->installEventFilter(this);
    DBGridSel->installEventFilter(this);
    resize(560, 420);
}

void TFrmSelEmpresa::carrega(bool ativas) {
    try {
        logica_.Carrega(ativas);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    preenche();
}

void TFrmSelEmpresa::preenche() {
    const auto& l = logica_.Linhas();
    DBGridSel->setRowCount(static_cast<int>(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        DBGridSel->setItem(i, 0, celula(QString::number(l[i].codigo)));
        DBGridSel->setItem(i, 1, celula(l[i].nome));
    }
    if (!l.isEmpty()) DBGridSel->selectRow(0);
}

void TFrmSelEmpresa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    EdProcura->setFocus();
}

int TFrmSelEmpresa::Executar() {
    carrega(true);
    const int l = logica_.Localiza(vIdUltimaEmpresa);
    if (l >= 0) DBGridSel->selectRow(l);
    exec();
    return vAuxEmp;
}

void TFrmSelEmpresa::Seleciona() {
    resultado_ = logica_.Seleciona(DBGridSel->currentRow());
    vAuxEmp = resultado_.id;
    done(QDialog::Accepted);
}

void TFrmSelEmpresa::Cancela() {
    try {
        resultado_ = logica_.Cancela(vIdUltimaEmpresa);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        resultado_ = SelecaoEmpresa::Nenhuma();
    }
    vAuxEmp = resultado_.id;
    done(QDialog::Rejected);
}

void TFrmSelEmpresa::AlternaInativas() {
    if (tagInativas_ == 1) {
        BtInativas->setText(QStringLiteral("Ver ativas"));
        LbEmpresas->setText(QStringLiteral("Empresas inativas cadastradas"));
        tagInativas_ = 0;
        carrega(false);
    } else {
        BtInativas->setText(QStringLiteral("Ver inativas"));
        LbEmpresas->setText(QStringLiteral("Empresas ativas cadastradas"));
        tagInativas_ = 1;
        carrega(true);
    }
}

void TFrmSelEmpresa::cliqueTitulo(int coluna) {
    colunaBusca_ = coluna;
    logica_.Ordena(coluna);
    preenche();
    LbBusca->setText(QStringLiteral("Busca pelo ") + DBGridSel->horizontalHeaderItem(coluna)->text() + kDicaBusca);
    EdProcura->setFocus();
}

bool TFrmSelEmpresa::moveTecla(int tecla) { return moveGrade(DBGridSel, tecla, 6); }

bool TFrmSelEmpresa::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && moveTecla(static_cast<QKeyEvent*>(e)->key())) return true;
    return QDialog::eventFilter(o, e);
}

void TFrmSelEmpresa::keyPressEvent(QKeyEvent* e) {
    if (moveTecla(e->key())) return;
    QDialog::keyPressEvent(e);
}

// ---- Month ------------------------------------------------------------------

TFrmSelMesAno::TFrmSelMesAno(const QString& conexao, int idFilial, QWidget* parent)
    : QDialog(parent), conexao_(conexao), idFilial_(idFilial) {
    setObjectName(QStringLiteral("FrmSelMesAno"));
    setWindowTitle(QStringLiteral("Seleção de mês e ano de trabalho"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    EdtMes = new SpinMes(this);
    EdtMes->setObjectName(QStringLiteral("EdtMes"));
    EdtMes->setRange(0, 13);
    EdtAno = new QSpinBox(this);
    EdtAno->setObjectName(QStringLiteral("EdtAno"));
    EdtAno->setRange(2000, 2099);
    h->addWidget(new QLabel(QStringLiteral("Mês"), this));
    h->addWidget(EdtMes);
    h->addSpacing(12);
    h->addWidget(new QLabel(QStringLiteral("Ano"), this));
    h->addWidget(EdtAno);
    v->addLayout(h);
    BtSeleciona = new QPushButton(QStringLiteral("Seleciona"), this);
    BtSeleciona->setObjectName(QStringLiteral("BtSeleciona"));
    BtSeleciona->setToolTip(QStringLiteral("Confirma"));
    BtSeleciona->setDefault(true);
    v->addWidget(BtSeleciona);
    connect(EdtMes, &QSpinBox::valueChanged, this, &TFrmSelMesAno::ajusta);
    connect(BtSeleciona, &QPushButton::clicked, this, &TFrmSelMesAno::Seleciona);
}

void TFrmSelMesAno::ajusta() {
    if (ajustando_) return;
    const int mes = EdtMes->value();
    if (mes != 0 && mes != 13) return;
    // A typed 0 or 13 is no month: it is refused when selecting.
    if (auto* spin = dynamic_cast<SpinMes*>(EdtMes); spin && !spin->passo) return;
    const MesAno m = AjustaMesAno(mes, EdtAno->value());
    // At the ends of the year range the month stays at the range's edge.
    if (m.ano < EdtAno->minimum() || m.ano > EdtAno->maximum()) {
        ajustando_ = true;
        EdtMes->setValue(mes == 0 ? 1 : 12);
        ajustando_ = false;
        return;
    }
    ajustando_ = true;
    EdtAno->setValue(m.ano);
    EdtMes->setValue(m.mes);
    ajustando_ = false;
}

void TFrmSelMesAno::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    EdtMes->setFocus();
}

QDate TFrmSelMesAno::Executar() {
    ajustando_ = true;
    EdtAno->setValue(pAno);
    EdtMes->setValue(pMes);
    ajustando_ = false;
    exec();
    if (!mesValido(EdtMes->value())) return QDate(pAno, pMes, 1);
    return QDate(EdtAno->value(), EdtMes->value(), 1);
}

void TFrmSelMesAno::Seleciona() {
    if (!mesValido(EdtMes->value())) {
        MostraAviso(QStringLiteral("Mês inválido: informe um mês de 1 a 12."));
        EdtMes->setFocus();
        EdtMes->selectAll();
        return;
    }
    try {
        ViradaMesEmpresa(QSqlDatabase::database(conexao_, false), idFilial_, {pMes, pAno},
                         {EdtMes->value(), EdtAno->value()});
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    accept();
}

// ---- Establishments ---------------------------------------------------------

TFrmSelFilial::TFrmSelFilial(const QString& conexao, int idUsuario, QWidget* parent, const QString& aplicacao)
    : QDialog(parent), logica_(conexao, aplicacao), idUsuario_(idUsuario) {
    setObjectName(QStringLiteral("FrmSelFilial"));
    setWindowTitle(QStringLiteral("Selecione a empresa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    EdProcura = new QLineEdit(this);
    EdProcura->setObjectName(QStringLiteral("EdProcura"));
    linha->addWidget(EdProcura, 1);
    BtSeleciona = new QPushButton(QStringLiteral("Seleciona"), this);
    BtSeleciona->setObjectName(QStringLiteral("BtSeleciona"));
    BtSeleciona->setDefault(true);
    BtCancela = new QPushButton(QStringLiteral("Cancela"), this);
    BtCancela->setObjectName(QStringLiteral("BtCancela"));
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar todos"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    linha->addWidget(BtSeleciona);
    linha->addWidget(BtCancela);
    linha->addWidget(btnSelecionar);
    v->addLayout(linha);
    DBGridSel = novaGrade(this, {QString(), QStringLiteral("Código"), QStringLiteral("Filial"), QStringLiteral("CNPJ/CPF"),
                                 QStringLiteral("Nome")});
    DBGridSel->setColumnWidth(0, 28);
    DBGridSel->setColumnWidth(1, 60);
    DBGridSel->setColumnWidth(2, 60);
    DBGridSel->setColumnWidth(3, 150);
    v->addWidget(DBGridSel, 1);

    connect(BtSeleciona, &QPushButton::clicked, this, &TFrmSelFilial::Seleciona);
    connect(BtCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSelecionar, &QPushButton::clicked, this, &TFrmSelFilial::AlternaTodos);
    connect(DBGridSel, &QTableWidget::cellDoubleClicked, this, [this](int l) {
        logica_.Alterna(l);
        preenche(l);
    });
    connect(DBGridSel->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c >= 1) colunaBusca_ = c - 1;
        EdProcura->setFocus();
    });
    connect(EdProcura, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int l = logica_.LocalizaTexto(colunaBusca_, t);
        if (l >= 0) DBGridSel->selectRow(l);
    });
    EdProcura->installEventFilter(this);
    DBGridSel->installEventFilter(this);
    resize(680, 440);
}

int TFrmSelFilial::Executar() {
    const bool silencioso = vQtdRegSel == -1;
    try {
        vQtdRegSel = logica_.Carrega(idUsuario_);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        vQtdRegSel = 0;
        return vQtdRegSel;
    }
    if (silencioso) return vQtdRegSel;
    preenche(logica_.PrimeiraMarcada());
    exec();
    return vQtdRegSel;
}

void TFrmSelFilial::preenche(int linhaAtual) {
    const auto& l = logica_.Linhas();
    DBGridSel->setRowCount(static_cast<int>(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        DBGridSel->setItem(i, 0, celula(l[i].marcada ? QStringLiteral("✔") : QString()));
        DBGridSel->setItem(i, 1, celula(QString::number(l[i].codEmp)));
        DBGridSel->setItem(i, 2, celula(QString::number(l[i].idFilial)));
        DBGridSel->setItem(i, 3, celula(l[i].cnpjCpf));
        DBGridSel->setItem(i, 4, celula(l[i].nome));
    }
    if (linhaAtual >= 0 && linhaAtual < l.size()) DBGridSel->selectRow(linhaAtual);
    atualizaBotao();
}

void TFrmSelFilial::atualizaBotao() {
    btnSelecionar->setText(logica_.TodasMarcadas() ? QStringLiteral("Desmarcar todos") : QStringLiteral("Selecionar todos"));
}

void TFrmSelFilial::AlternaTodos() {
    logica_.MarcaTodas(!logica_.TodasMarcadas());
    preenche(DBGridSel->currentRow());
}

void TFrmSelFilial::Seleciona() {
    try {
        vQtdRegSel = logica_.Grava(idUsuario_);
    } catch (const ErroBanco& e) {
        MostraErro(QStringLiteral("Não foi possível gravar a seleção de filiais:\r\n") + e.mensagem());
        return;
    }
    accept();
}

bool TFrmSelFilial::moveTecla(int tecla) { return moveGrade(DBGridSel, tecla, 6); }

bool TFrmSelFilial::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && moveTecla(static_cast<QKeyEvent*>(e)->key())) return true;
    return QDialog::eventFilter(o, e);
}

void TFrmSelFilial::keyPressEvent(QKeyEvent* e) {
    if (moveTecla(e->key())) return;
    QDialog::keyPressEvent(e);
}

}  // namespace zorv
