#include "frm_pesq_padrao.h"

#include "contexto.h"
#include "ligacao_campos.h"
#include "sessao.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
        ParametrosTela p;
        p.conexao = vConexaoSql;
        p.empresa = vIdEmpresa;
        p.filial = vIdFilial;
        SessaoDaJanela().abre(telaCadastro, p, this);
    });
    connect(TBtFiltro, &QPushButton::clicked, this, [this] {
        logica.TiraFiltro();
        sincroniza();
        edtPesquisa->setFocus();
    });
    connect(dbgLista, &QTableWidget::cellDoubleClicked, this, [this] { escolheAtual(true); });
    edtPesquisa->installEventFilter(this);
    dbgLista->installEventFilter(this);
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
    if (mostra != dbgLista->isVisibleTo(this)) {
        dbgLista->setVisible(mostra);
        if (mostra) {
            if (larguraNormal_ == 0) larguraNormal_ = width();
            if (logica.vpWidth > 0) setFixedWidth(logica.vpWidth);
        } else if (larguraNormal_ > 0 && logica.vpWidth > 0) {
            setMinimumWidth(0);
            setMaximumWidth(QWIDGETSIZE_MAX);
            resize(larguraNormal_, height());
        }
    }
    setFixedHeight(mostra ? 150 : 40);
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

}  // namespace zorv
