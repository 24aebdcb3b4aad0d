#include "frm_pesq_padrao.h"

#include "contexto.h"
#include "editor_data.h"
#include "mensagens.h"
#include "ligacao_campos.h"
#include "sessao.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

namespace zorv {

TFrmPesqPadrao::TFrmPesqPadrao(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("FrmPesqPadrao"));
    lbl_Titulo = new QLabel(QStringLiteral("Conta"), this);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setMaximumWidth(90);
    lbl_Desc = new QLabel(this);
    lbl_Desc->setObjectName(QStringLiteral("lbl_Desc"));
    btn_debito = new QToolButton(this);
    btn_debito->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btn_debito->setToolTip(QStringLiteral("F3 - Pesquisa"));
    btn_debito->setFocusPolicy(Qt::NoFocus);
    SBCadastro = new QToolButton(this);
    SBCadastro->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    SBCadastro->setToolTip(QStringLiteral("F4 - Abre o cadastro"));
    SBCadastro->setFocusPolicy(Qt::NoFocus);
    dbgLista = new QTableWidget(this);
    dbgLista->setObjectName(QStringLiteral("dbgLista"));
    dbgLista->setColumnCount(2);
    dbgLista->setColumnHidden(0, true);
    dbgLista->horizontalHeader()->setVisible(false);
    dbgLista->verticalHeader()->setVisible(false);
    dbgLista->horizontalHeader()->setStretchLastSection(true);
    dbgLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgLista->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgLista->setVisible(false);
    TBtFiltro = new QPushButton(QStringLiteral("Tirar Filtro"), this);
    TBtFiltro->setToolTip(QStringLiteral("Essa opção mostra todos os dados."));
    TBtFiltro->setVisible(false);
    // Enter typed in the host form's editors must not press the filter.
    TBtFiltro->setAutoDefault(false);
    lblAviso = new QLabel(QStringLiteral("   Duplo click Seleciona a Conta     "), this);
    lblAviso->setVisible(false);

    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    g->addWidget(lbl_Titulo, 0, 0, 1, 5);
    g->addWidget(edtPesquisa, 1, 0);
    g->addWidget(btn_debito, 1, 1);
    g->addWidget(SBCadastro, 1, 2);
    g->addWidget(lbl_Desc, 1, 3);
    g->addWidget(TBtFiltro, 1, 4);
    g->addWidget(lblAviso, 2, 0, 1, 5);
    g->addWidget(dbgLista, 3, 0, 1, 5);
    g->setColumnStretch(3, 1);
    grade_ = g;
    lista_ = dbgLista;
    setFixedHeight(40);

    InstalaCoresFoco(edtPesquisa);
    QPalette p = dbgLista->palette();
    p.setColor(QPalette::Base, CorFoco());
    dbgLista->setPalette(p);

    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        logica.MudouTexto(t);
        sincroniza();
    });
    connect(btn_debito, &QToolButton::clicked, this, [this] {
        logica.ListaTudo();
        sincroniza();
        if (dbgLista->isVisible()) dbgLista->setFocus();
    });
    connect(SBCadastro, &QToolButton::clicked, this, &TFrmPesqPadrao::abreCadastro);
    connect(this, &TFrmPesqPadrao::abreCadastro, this, [this] {
        if (telaCadastro.isEmpty()) return;
        logica.sessao.abre(telaCadastro, ParametrosTela{}, this);
    });
    connect(TBtFiltro, &QPushButton::clicked, this, [this] {
        logica.TiraFiltro();
        sincroniza();
        edtPesquisa->setFocus();
    });
    connect(dbgLista, &QTableWidget::cellDoubleClicked, this, [this] { escolheAtual(true); });
    // In the drop-down a single click chooses, as Enter does (the automatic
    // list, the frame's body, says it takes a double click).
    connect(dbgLista, &QTableWidget::cellClicked, this, [this](int linha) {
        if (logica.vpListaAutomatica) return;
        dbgLista->setCurrentCell(linha, 1);
        escolheAtual(true);
    });
    edtPesquisa->installEventFilter(this);
    dbgLista->installEventFilter(this);
}

TFrmPesqPadrao::~TFrmPesqPadrao() {
    // A list lying over the window goes with the frame (without choosing
    // anything on its way out).
    if (lista_ && lista_->parentWidget() != this) {
        lista_->removeEventFilter(this);
        delete lista_.data();
    }
}

void TFrmPesqPadrao::pInicia(TipoPesquisa vTipo, int vWidth, const QString& vWhere, bool vListaAutomatica) {
    edtPesquisa->setToolTip(QStringLiteral("F3 - Pesquisa\r\nF4 - Abre Cadastro"));
    logica.pInicia(vTipo, vWidth, vWhere, vListaAutomatica);
    if (vListaAutomatica) {
        lbl_Desc->setVisible(false);
        btn_debito->setVisible(false);
        SBCadastro->setVisible(false);
        TBtFiltro->setVisible(true);
        lblAviso->setVisible(true);
        edtPesquisa->setMaximumWidth(250);
        edtPesquisa->setMinimumWidth(250);
    }
    sincroniza();
}

void TFrmPesqPadrao::pLimpaCampo() {
    logica.pLimpaCampo();
    sincroniza();
}

void TFrmPesqPadrao::pBuscaDados(const QString& vtexto, const QString& vOpcao) {
    logica.pBuscaDados(vtexto, vOpcao);
    sincroniza();
}

void TFrmPesqPadrao::pMostraLista(bool mostra) {
    logica.pMostraLista(mostra);
    sincroniza();
}

void TFrmPesqPadrao::sincroniza() {
    if (edtPesquisa->text() != logica.textoEdit) edtPesquisa->setText(logica.textoEdit);
    lbl_Desc->setText(logica.descricao);
    const auto& linhas = logica.resultado();
    dbgLista->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        dbgLista->setItem(i, 0, new QTableWidgetItem(linhas[i].idAuxiliar));
        dbgLista->setItem(i, 1, new QTableWidgetItem(linhas[i].campos[0]));
    }
    if (logica.atual >= 0) dbgLista->selectRow(logica.atual);
    const bool mostra = logica.listaVisivel;
    if (mostra != !dbgLista->isHidden()) {
        if (mostra) acomodaLista();
        const bool dentro = dbgLista->parentWidget() == this;
        dbgLista->setVisible(mostra);
        if (mostra && dentro) {
            if (larguraNormal_ == 0) larguraNormal_ = width();
            if (logica.vpWidth > 0) setFixedWidth(logica.vpWidth);
        } else if (!mostra && dentro && larguraNormal_ > 0 && logica.vpWidth > 0) {
            setMinimumWidth(0);
            setMaximumWidth(QWIDGETSIZE_MAX);
            resize(larguraNormal_, height());
        }
    }
    posicionaLista();
    setFixedHeight(mostra && dbgLista->parentWidget() == this ? 150 : 40);
}

void TFrmPesqPadrao::acomodaLista() {
    // The automatic list is the frame's body; a frame alone has no window
    // around it to lie over.
    QWidget* destino = isWindow() || logica.vpListaAutomatica ? this : window();
    if (dbgLista->parentWidget() == destino) return;
    dbgLista->setParent(destino);
    if (destino == this) {
        grade_->addWidget(dbgLista, 3, 0, 1, 5);
        return;
    }
    dbgLista->setFont(font());
    // Tab from the code box still reaches the list, and from it what follows.
    QWidget::setTabOrder(edtPesquisa, dbgLista);
    if (janelaVigiada_) janelaVigiada_->removeEventFilter(this);
    janelaVigiada_ = destino;
    destino->installEventFilter(this);
}

void TFrmPesqPadrao::posicionaLista() {
    QWidget* janela = dbgLista->parentWidget();
    if (janela == this || !janela || dbgLista->isHidden()) return;
    constexpr int margem = 4;
    const QPoint canto = edtPesquisa->mapTo(janela, QPoint(0, 0));
    const int largura = qMax(0, qMin(logica.vpWidth > 0 ? logica.vpWidth : width(), janela->width() - 2 * margem));
    const int x = qMax(margem, qMin(canto.x(), janela->width() - margem - largura));
    // Its rows, eight at most, when they fit; else what fits below the box,
    // or above it when there is more room there.
    const int linhas = qBound(1, dbgLista->rowCount(), 8);
    const int desejada = dbgLista->verticalHeader()->defaultSectionSize() * linhas + 2 * dbgLista->frameWidth();
    const int topoAbaixo = canto.y() + edtPesquisa->height();
    const int abaixo = janela->height() - margem - topoAbaixo;
    const int acima = canto.y() - margem;
    QRect r;
    if (abaixo >= desejada || abaixo >= acima)
        r = QRect(x, topoAbaixo, largura, qMax(0, qMin(desejada, abaixo)));
    else {
        const int altura = qMin(desejada, acima);
        r = QRect(x, canto.y() - altura, largura, altura);
    }
    dbgLista->setGeometry(r);
    dbgLista->raise();
}

void TFrmPesqPadrao::escondeLista() {
    if (dbgLista->parentWidget() == this || dbgLista->isHidden()) return;
    logica.listaVisivel = false;
    dbgLista->hide();
}

void TFrmPesqPadrao::hideEvent(QHideEvent* e) {
    QFrame::hideEvent(e);
    escondeLista();
}

void TFrmPesqPadrao::moveEvent(QMoveEvent* e) {
    QFrame::moveEvent(e);
    posicionaLista();
}

void TFrmPesqPadrao::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    posicionaLista();
}

void TFrmPesqPadrao::changeEvent(QEvent* e) {
    QFrame::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && !isEnabled()) escondeLista();
}

void TFrmPesqPadrao::fechaLista() {
    digitandoNaLista_ = true;  // leaving the list is no choice here
    logica.listaVisivel = false;
    sincroniza();
    edtPesquisa->setFocus();
    digitandoNaLista_ = false;
}

void TFrmPesqPadrao::escolheAtual(bool voltaAoEdit) {
    const int linha = dbgLista->currentRow();
    logica.EscolheLinha(linha >= 0 ? linha : logica.atual);
    sincroniza();
    if (voltaAoEdit) edtPesquisa->setFocus();
    emit escolheu();
}

bool TFrmPesqPadrao::eventFilter(QObject* o, QEvent* e) {
    if (o == janelaVigiada_ && e->type() == QEvent::Resize) {
        // Once the window's layout has placed the frame anew.
        QMetaObject::invokeMethod(this, [this] { posicionaLista(); }, Qt::QueuedConnection);
        return QFrame::eventFilter(o, e);
    }
    // Esc with the drop-down open closes the drop-down only (no choice);
    // the window behind it stays open. The override also keeps Esc from any
    // shortcut of the window.
    if ((o == edtPesquisa || o == dbgLista) && !logica.vpListaAutomatica && dbgLista->isVisible() &&
        (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        e->accept();
        if (e->type() == QEvent::KeyPress) fechaLista();
        return true;
    }
    if (o == edtPesquisa) {
        // F3 and F4 in the code box are the look-up's own, even where the
        // window has a shortcut on them (the employee screen's F3).
        if (e->type() == QEvent::ShortcutOverride) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_F3 || tecla == Qt::Key_F4) {
                e->accept();
                return true;
            }
        }
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Down && dbgLista->isVisible()) {
                dbgLista->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_F3) {
                btn_debito->click();
                return true;
            }
            if (k->key() == Qt::Key_F4) {
                emit abreCadastro();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Going into the list is not leaving the look-up.
            if (!logica.vpListaAutomatica && QApplication::focusWidget() != dbgLista && !digitandoNaLista_) {
                logica.SaiuDoEdit();
                sincroniza();
                emit escolheu();
            }
        }
    } else if (o == dbgLista) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                escolheAtual(true);
                return true;
            }
            const QString t = k->text();
            if (k->key() == Qt::Key_Backspace || (t.size() == 1 && t[0].isLetterOrNumber())) {
                // The key goes to the edit; the list is left without a choice.
                digitandoNaLista_ = true;
                const QString novo = k->key() == Qt::Key_Backspace ? QString() : t;
                if (!logica.vpListaAutomatica) logica.listaVisivel = false;
                edtPesquisa->setText(novo);
                logica.MudouTexto(novo);
                sincroniza();
                edtPesquisa->setFocus();
                edtPesquisa->setCursorPosition(novo.size());
                digitandoNaLista_ = false;
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && !digitandoNaLista_ && dbgLista->isVisible()) {
            escolheAtual(false);
        }
    }
    return QFrame::eventFilter(o, e);
}

QString TFrmPesqPadrao::rotulo() const {
    if (!lbl_Titulo->isHidden() && !lbl_Titulo->text().trimmed().isEmpty()) return lbl_Titulo->text().trimmed();
    if (const QString r = RotuloDoCampo(this); !r.isEmpty()) return r;
    // A frame alone in its box is named by the box ("Sindicato").
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            QString t = g->title();
            t.remove(QLatin1Char('&'));
            if (!t.trimmed().isEmpty()) return t.trimmed();
        }
    return lbl_Titulo->text().trimmed();
}

namespace {

// On the screen as the clerk may reach it: shown, or on a tab page not in
// front (a page is hidden while another one shows).
bool AlcancavelNaTela(const QWidget* w, const QWidget* janela) {
    for (; w && w != janela; w = w->parentWidget()) {
        if (!w->isHidden()) continue;
        if (!qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
    }
    return true;
}

}  // namespace

bool TFrmPesqPadrao::resolveTexto() {
    // The box as it stands (a text set or cleared by the program too).
    if (!logica.vpListaAutomatica) logica.textoEdit = edtPesquisa->text();
    if (!logica.textoSemEscolha()) return true;
    // Typed and not yet looked up (the save button takes no focus).
    if (logica.vpCodPrincipal <= 0 || logica.textoEdit.trimmed() != logica.vpCodAuxiliar.trimmed()) {
        digitandoNaLista_ = true;
        logica.SaiuDoEdit();
        sincroniza();
        digitandoNaLista_ = false;
        emit escolheu();
    }
    return !logica.textoSemEscolha();
}

bool ConfereEscolhasPesquisas(QWidget* tela) {
    if (!tela) return true;
    QWidget* janela = tela->window();
    for (TFrmPesqPadrao* f : janela->findChildren<TFrmPesqPadrao*>()) {
        if (f->window() != janela || !f->isEnabled() || !AlcancavelNaTela(f, janela)) continue;
        if (f->resolveTexto()) continue;
        const QString texto = f->edtPesquisa->text().trimmed();
        const QString campo = f->rotulo();
        MostraEditor(f);
        MostraAtencao(QStringLiteral("\"%1\" informado em \"%2\" não foi encontrado no cadastro: escolha um item "
                                     "da lista (F3) ou apague o texto.")
                          .arg(texto, campo));
        f->edtPesquisa->setFocus(Qt::OtherFocusReason);
        f->edtPesquisa->selectAll();
        return false;
    }
    return true;
}

void EntregaSessaoAsPesquisas(QObject* tela, const Sessao& sessao) {
    for (TFrmPesqPadrao* f : tela->findChildren<TFrmPesqPadrao*>()) f->logica.sessao = sessao;
}

}  // namespace zorv
