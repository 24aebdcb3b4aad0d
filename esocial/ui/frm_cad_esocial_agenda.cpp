#include "frm_cad_esocial_agenda.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "mensagens.h"

#include <algorithm>

namespace zorv {

namespace {

const QString kDicaPrazo =
    QStringLiteral("Dias contados do fato do evento (admissão, afastamento, desligamento...) até o envio; "
                   "negativo: dias antes do fato");

QPushButton* NovoBotao(const QString& texto, QWidget* pai, QHBoxLayout* barra) {
    auto* b = new QPushButton(texto, pai);
    // Enter moves between the fields; it never presses a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setMinimumWidth(86);
    barra->addWidget(b);
    return b;
}

QLineEdit* NovoCampo(QWidget* pai, int tamanho) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    return e;
}

}  // namespace

TFrmCadeSocialAgenda::TFrmCadeSocialAgenda(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmCadeSocialAgenda"));
    setWindowTitle(QStringLiteral("Agendamento de eventos"));
    auto* raiz = new QVBoxLayout(this);

    pgcPrincipal = new QTabWidget(this);
    auto* pagina = new QWidget(pgcPrincipal);
    auto* lp = new QVBoxLayout(pagina);
    lp->setContentsMargins(4, 4, 4, 4);
    lp->setSpacing(0);
    grdPrazos = new QTableWidget(0, 3, pagina);
    grdPrazos->setHorizontalHeaderLabels(
        {QStringLiteral("Evento"), QStringLiteral("Prazo"), QStringLiteral("Descrição")});
    grdPrazos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPrazos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPrazos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPrazos->verticalHeader()->setVisible(false);
    grdPrazos->verticalHeader()->setDefaultSectionSize(18);
    grdPrazos->setWordWrap(false);
    grdPrazos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdPrazos->horizontalHeaderItem(1)->setToolTip(kDicaPrazo);
    grdPrazos->setColumnWidth(0, 360);
    grdPrazos->setColumnWidth(1, 60);
    grdPrazos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdPrazos->setFixedHeight(kAlturaGradeNavegando);
    lp->addWidget(grdPrazos);

    pnlInformacoes = new QGroupBox(QStringLiteral(" Informações "), pagina);
    pnlInformacoes->setFixedHeight(kAlturaGradeNavegando - kAlturaGradeEditando);
    auto* li = new QGridLayout(pnlInformacoes);
    li->setContentsMargins(6, 4, 6, 4);
    li->setVerticalSpacing(4);
    edtEventosCod = NovoCampo(pnlInformacoes, 10);
    edtEventosCod->setFixedWidth(80);
    edtEventosDes = NovoCampo(pnlInformacoes, 100);
    edtPrazoQtde = NovoCampo(pnlInformacoes, 5);
    edtPrazoQtde->setFixedWidth(80);
    edtPrazoQtde->setValidator(new QIntValidator(-366, 366, edtPrazoQtde));
    edtPrazoQtde->setToolTip(kDicaPrazo);
    edtPrazoDes = NovoCampo(pnlInformacoes, 100);
    li->addWidget(new QLabel(QStringLiteral("Evento"), pnlInformacoes), 0, 0);
    li->addWidget(edtEventosCod, 0, 1);
    li->addWidget(new QLabel(QStringLiteral("Descrição eventos"), pnlInformacoes), 0, 2);
    li->addWidget(edtEventosDes, 0, 3);
    li->addWidget(new QLabel(QStringLiteral("Prazo"), pnlInformacoes), 1, 0);
    li->addWidget(edtPrazoQtde, 1, 1);
    li->addWidget(new QLabel(QStringLiteral("Descrição"), pnlInformacoes), 1, 2);
    li->addWidget(edtPrazoDes, 1, 3);
    li->setColumnStretch(3, 1);
    pnlInformacoes->setVisible(false);
    lp->addWidget(pnlInformacoes);
    lp->addStretch(1);
    for (QLineEdit* e : {edtEventosCod, edtEventosDes, edtPrazoQtde, edtPrazoDes}) e->installEventFilter(this);
    pgcPrincipal->addTab(pagina, QStringLiteral("Lançamentos"));
    raiz->addWidget(pgcPrincipal);

    pnlBotoes = new QWidget(this);
    auto* lb = new QHBoxLayout(pnlBotoes);
    lb->setContentsMargins(4, 4, 4, 4);
    edtCodigo = new QLineEdit(pnlBotoes);
    edtCodigo->setMaxLength(10);
    edtCodigo->setFixedWidth(100);
    edtCodigo->setEchoMode(QLineEdit::Password);
    edtCodigo->setVisible(false);
    connect(edtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) edtCodigo->setText(t.toUpper());
    });
    lb->addWidget(edtCodigo);
    lb->addStretch(1);
    btnIncluir = NovoBotao(QStringLiteral("&Incluir"), pnlBotoes, lb);
    btnAlterar = NovoBotao(QStringLiteral("&Alterar"), pnlBotoes, lb);
    btnGravar = NovoBotao(QStringLiteral("&Gravar"), pnlBotoes, lb);
    btnCancelar = NovoBotao(QStringLiteral("&Cancelar"), pnlBotoes, lb);
    btnExcluir = NovoBotao(QStringLiteral("&Excluir"), pnlBotoes, lb);
    btnSair = NovoBotao(QStringLiteral("&Sair"), pnlBotoes, lb);
    pnlBotoes->installEventFilter(this);
    raiz->addWidget(pnlBotoes);

    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    // Wide enough for the longest shipped description of a deadline.
    resize(1080, sizeHint().height());
    AjustaModo();
}

TFrmCadeSocialAgenda::~TFrmCadeSocialAgenda() = default;

bool TFrmCadeSocialAgenda::Prepara() {
    if (!dm) return false;
    regras = std::make_unique<AgendaPrazos>(*dm, segredo);
    const bool ok = regras->Abre();
    CarregaGrade(0);
    AjustaModo();
    return ok;
}

int TFrmCadeSocialAgenda::Executar() {
    Prepara();
    pgcPrincipal->setCurrentIndex(0);
    return exec();
}

void TFrmCadeSocialAgenda::CarregaGrade(int linhaAtual) {
    const QList<PrazoEvento> linhas = regras ? regras->linhas() : QList<PrazoEvento>();
    grdPrazos->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const PrazoEvento& p = linhas[i];
        grdPrazos->setItem(i, 0, new QTableWidgetItem(p.evento()));
        auto* prazo = new QTableWidgetItem(p.prazoQtde.isNull() ? QString() : QString::number(p.prazoQtde.toInt()));
        prazo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdPrazos->setItem(i, 1, prazo);
        auto* descricao = new QTableWidgetItem(p.prazoDes);
        descricao->setToolTip(p.prazoDes);
        grdPrazos->setItem(i, 2, descricao);
    }
    if (!linhas.isEmpty()) grdPrazos->selectRow(std::clamp(linhaAtual, 0, int(linhas.size()) - 1));
}

void TFrmCadeSocialAgenda::AjustaModo() {
    const bool editando = regras && regras->editando();
    grdPrazos->setFixedHeight(editando ? kAlturaGradeEditando : kAlturaGradeNavegando);
    pnlInformacoes->setVisible(editando);
    btnIncluir->setEnabled(!editando);
    btnAlterar->setEnabled(!editando);
    btnExcluir->setEnabled(!editando);
    grdPrazos->setEnabled(!editando);
    btnGravar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
}

void TFrmCadeSocialAgenda::MostraEdicao() {
    const PrazoEvento& p = regras->emEdicao();
    edtEventosCod->setText(p.eventosCod);
    edtEventosDes->setText(p.eventosDes);
    edtPrazoQtde->setText(p.prazoQtde.isNull() ? QString() : QString::number(p.prazoQtde.toInt()));
    edtPrazoDes->setText(p.prazoDes);
    AjustaModo();
    edtEventosCod->setFocus();
}

QString TFrmCadeSocialAgenda::Codigo() {
    // Without a code the field shows, ready for it, as the refusal asks.
    if (edtCodigo->text().trimmed().isEmpty() && !segredo.isEmpty()) {
        edtCodigo->setVisible(true);
        QMetaObject::invokeMethod(edtCodigo, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return edtCodigo->text();
}

void TFrmCadeSocialAgenda::btnIncluirClick() {
    if (regras && regras->Incluir(Codigo())) MostraEdicao();
}

void TFrmCadeSocialAgenda::btnAlterarClick() {
    if (!regras) return;
    if (grdPrazos->currentRow() < 0) {
        MostraAtencao(QStringLiteral("Escolha na lista o prazo a alterar."));
        return;
    }
    if (regras->Alterar(Codigo(), grdPrazos->currentRow())) MostraEdicao();
}

void TFrmCadeSocialAgenda::btnGravarClick() {
    if (!regras) return;
    PrazoEvento p;
    p.eventosCod = edtEventosCod->text();
    p.eventosDes = edtEventosDes->text();
    p.prazoQtde = edtPrazoQtde->text().trimmed().isEmpty() ? QVariant() : QVariant(edtPrazoQtde->text().toInt());
    p.prazoDes = edtPrazoDes->text();
    const int id = regras->emEdicao().id;
    if (!regras->Gravar(Codigo(), p)) return;
    int linha = 0;
    for (int i = 0; i < regras->linhas().size(); ++i)
        if (regras->linhas()[i].id == id) linha = i;
    CarregaGrade(linha);
    AjustaModo();
}

void TFrmCadeSocialAgenda::btnCancelarClick() {
    if (regras && regras->Cancelar(Codigo())) AjustaModo();
}

void TFrmCadeSocialAgenda::btnExcluirClick() {
    const int linha = grdPrazos->currentRow();
    if (regras && regras->Excluir(Codigo(), linha)) {
        CarregaGrade(linha);
        AjustaModo();
    }
}

void TFrmCadeSocialAgenda::AlternaCodigo() {
    const bool mostra = edtCodigo->isHidden();
    edtCodigo->setVisible(mostra);
    if (mostra) edtCodigo->setFocus();
}

bool TFrmCadeSocialAgenda::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == pnlBotoes && evento->type() == QEvent::MouseButtonPress) {
        AlternaCodigo();
        return true;
    }
    if (evento->type() == QEvent::KeyPress && alvo != pnlBotoes) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TFrmCadeSocialAgenda::reject() {
    // Esc cancels the row being edited; it closes the window only while
    // browsing.
    if (regras && regras->editando()) {
        btnCancelarClick();
        return;
    }
    QDialog::reject();
}

}  // namespace zorv
