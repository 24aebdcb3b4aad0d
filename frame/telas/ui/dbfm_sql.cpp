#include "dbfm_sql.h"
#include "frm_pesq_padrao.h"

#include "ligacao_campos.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TDBFmSql::TDBFmSql(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("DBFmSql"));
    setWindowTitle(QStringLiteral("Cadastro"));
    // Single border, no border icons: the screen is left through Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    cdsDados = new ControladorRegistro(this);
    cdsDados->setObjectName(QStringLiteral("cdsDados"));
    DsDados = new LigacaoCampos(cdsDados, this);

    PArquivos = new QWidget(this);
    PArquivos->setObjectName(QStringLiteral("PArquivos"));
    PArquivos->setAutoFillBackground(true);
    auto* barra = new QHBoxLayout(PArquivos);
    barra->setContentsMargins(4, 4, 4, 4);
    barra->setSpacing(2);
    BtIncluir = botao(QStringLiteral("BtIncluir"), QStringLiteral("&Incluir"), QStringLiteral("Incluir (ALT+I)"),
                      QStyle::SP_FileIcon);
    BtEditar = botao(QStringLiteral("BtEditar"), QStringLiteral("&Alterar"), QStringLiteral("Alterar (ALT+A)"),
                     QStyle::SP_FileDialogDetailedView);
    BtGravar = botao(QStringLiteral("BtGravar"), QStringLiteral("&Gravar"), QStringLiteral("Gravar (ALT+G)"),
                     QStyle::SP_DialogSaveButton);
    BtCancelar = botao(QStringLiteral("BtCancelar"), QStringLiteral("&Cancelar"),
                       QStringLiteral("Cancelar (ALT+C ou ESC)"), QStyle::SP_DialogCancelButton);
    BtExcluir = botao(QStringLiteral("BtExcluir"), QStringLiteral("&Excluir"), QStringLiteral("Excluir (ALT+E)"),
                      QStyle::SP_TrashIcon);
    BtRelatorios = botao(QStringLiteral("BtRelatorios"), QStringLiteral("&Relatório"),
                         QStringLiteral("Relatório (ALT+R)"), QStyle::SP_FileDialogContentsView);
    BtLocalizar = botao(QStringLiteral("BtLocalizar"), QStringLiteral("&Localizar"),
                        QStringLiteral("Localizar (ALT+L)"), QStyle::SP_FileDialogInfoView);
    BtSair = botao(QStringLiteral("BtSair"), QStringLiteral("&Sair"), QStringLiteral("Sair (ALT+S)"),
                   QStyle::SP_DialogCloseButton);
    for (QToolButton* b : {BtIncluir, BtEditar, BtGravar, BtCancelar, BtExcluir, BtRelatorios, BtLocalizar})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(BtSair);
    BtRelatorios->setVisible(false);
    BtGravar->setEnabled(false);
    BtCancelar->setEnabled(false);

    pnlDados = new QWidget(this);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    QFont fonte(QStringLiteral("Segoe UI"));
    fonte.setPointSize(9);
    pnlDados->setFont(fonte);
    auto* dados = new QVBoxLayout(pnlDados);
    dados->setContentsMargins(4, 4, 4, 4);
    pagDados = new QTabWidget(pnlDados);
    pagDados->setObjectName(QStringLiteral("pagDados"));
    tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("tab1"));
    pagDados->addTab(tab1, QString());
    dados->addWidget(pagDados);

    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    SBPainel0 = new QLabel(SB);
    SBPainel0->setAlignment(Qt::AlignCenter);
    SBPainel1 = new QLabel(SB);
    SBPainel1->setAlignment(Qt::AlignCenter);
    // Panel 1 keeps the state; panel 0 takes the rest of the width.
    SBPainel1->setFixedWidth(80);
    SB->addWidget(SBPainel0, 1);
    SB->addPermanentWidget(SBPainel1);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(PArquivos);
    principal->addWidget(pnlDados, 1);
    principal->addWidget(SB);

    connect(BtIncluir, &QToolButton::clicked, this, &TDBFmSql::BtIncluirClick);
    connect(BtEditar, &QToolButton::clicked, this, &TDBFmSql::BtEditarClick);
    connect(BtGravar, &QToolButton::clicked, this, &TDBFmSql::BtGravarClick);
    connect(BtCancelar, &QToolButton::clicked, this, &TDBFmSql::BtCancelarClick);
    connect(BtExcluir, &QToolButton::clicked, this, &TDBFmSql::BtExcluirClick);
    connect(BtRelatorios, &QToolButton::clicked, this, &TDBFmSql::BtRelatoriosClick);
    connect(BtSair, &QToolButton::clicked, this, &TDBFmSql::BtSairClick);

    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TDBFmSql::DSDadosStateChange);
    connect(cdsDados, &ControladorRegistro::focoEmIncluir, this, &TDBFmSql::focaIncluir);
    connect(cdsDados, &ControladorRegistro::focoNoPrimeiroControle, this, [this] {
        if (QWidget* w = PrimeiroControle()) w->setFocus(Qt::OtherFocusReason);
    });
    DSDadosStateChange();
}

TDBFmSql::~TDBFmSql() = default;

QToolButton* TDBFmSql::botao(const QString& nome, const QString& texto, const QString& dica, int icone) {
    auto* b = new QToolButton(PArquivos);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setStatusTip(dica);
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icone)));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(64);
    return b;
}

int TDBFmSql::Executar() {
    // Every record set of the screen works on the caller's connection (a
    // detail set without one of its own follows its master anyway).
    if (pCon.isValid())
        for (ControladorRegistro* c : findChildren<ControladorRegistro*>()) c->DefineConexao(pCon);
    EntregaSessao(sessao);
    return exec();
}

void TDBFmSql::EntregaSessao(const Sessao& s) {
    sessao = s;
    for (ControladorRegistro* c : findChildren<ControladorRegistro*>()) c->sessao = s;
    EntregaSessaoAsPesquisas(this, s);
}

void TDBFmSql::Liga(QWidget* editor, const QString& campo) { DsDados->Liga(editor, campo); }

void TextoSemAlargar(QLabel* rotulo) {
    if (!rotulo) return;
    QSizePolicy p = rotulo->sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    rotulo->setSizePolicy(p);
    rotulo->setMinimumWidth(0);
}

QWidget* TDBFmSql::PrimeiroControle() const {
    QWidget* pagina = pagDados->currentWidget();
    if (!pagina) return nullptr;
    QWidget* w = pagina->nextInFocusChain();
    while (w && w != pagina) {
        if (pagina->isAncestorOf(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            (w->isVisibleTo(pagina)))
            return w;
        w = w->nextInFocusChain();
    }
    return nullptr;
}

void TDBFmSql::focaIncluir() {
    if (BtIncluir->isEnabled() && BtIncluir->isVisible()) BtIncluir->setFocus(Qt::OtherFocusReason);
}

void TDBFmSql::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    // The size the screen opens with stays its size: no value shown or
    // typed afterwards (a pasted text, a long name in a caption) widens it
    // past the screen; what does not fit is cut inside it.
    setMinimumSize(size());
    FormShow();
}

void TDBFmSql::FormShow() {
    vTaskDialog = false;
    pagDados->setCurrentIndex(0);
    abriu_ = cdsDados->Abrir();
    if (!abriu_) {
        // The error was shown; the screen cannot work without its data.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    focaIncluir();
}

void TDBFmSql::DSDadosStateChange() {
    const ControladorRegistro::Botoes b = cdsDados->botoes();
    BtIncluir->setEnabled(b.incluir);
    BtEditar->setEnabled(b.alterar);
    BtExcluir->setEnabled(b.excluir);
    BtLocalizar->setEnabled(b.localizar);
    BtRelatorios->setEnabled(b.relatorio);
    BtSair->setEnabled(b.sair);
    BtGravar->setEnabled(b.gravar);
    BtCancelar->setEnabled(b.cancelar);
    SBPainel1->setText(cdsDados->textoEstado());
}

void TDBFmSql::BtIncluirClick() { cdsDados->Incluir(); }

void TDBFmSql::BtEditarClick() { cdsDados->Alterar(); }

void TDBFmSql::BtGravarClick() {
    if (!DsDados->GravaEditores()) return;
    cdsDados->Gravar();
}

void TDBFmSql::BtCancelarClick() { cdsDados->Cancelar(); }

void TDBFmSql::BtExcluirClick() { cdsDados->Excluir(); }

void TDBFmSql::BtRelatoriosClick() {}

void TDBFmSql::BtSairClick() {
    if (cdsDados->editando()) return;
    FormClose();
    done(QDialog::Rejected);
}

void TDBFmSql::FormClose() {
    if (cdsDados->aberto()) cdsDados->Fechar();
}

void TDBFmSql::closeEvent(QCloseEvent* e) {
    if (cdsDados->editando()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
    done(QDialog::Rejected);
}

void TDBFmSql::reject() {
    // Esc is the Cancelar button's key: it cancels an edit and never closes.
    if (BtCancelar->isEnabled()) BtCancelarClick();
}

bool TDBFmSql::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        SBPainel0->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

}  // namespace zorv
