#include "frm_rel_lista_pessoal.h"

#include "relatorios.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zorv {

PainelFuncionarios::PainelFuncionarios(TFrmRelFolha& host, QWidget* pai) : QWidget(pai), host_(host) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* busca = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Pesquisa funcionário"), this);
    edtPesquisa = new QLineEdit(this);
    lbl->setBuddy(edtPesquisa);
    busca->addWidget(lbl);
    busca->addWidget(edtPesquisa, 1);
    l->addLayout(busca);
    grid = new QTableView(this);
    grid->setModel(&host_.cdsFuncionarios());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setSectionResizeMode(ModeloFuncionarios::ColNome, QHeaderView::Stretch);
    grid->setColumnWidth(ModeloFuncionarios::ColSelecionado, 34);
    grid->setColumnWidth(ModeloFuncionarios::ColCategoria, 70);
    grid->setMinimumWidth(360);
    l->addWidget(grid, 1);
    auto* botoes = new QHBoxLayout;
    btnSelecao = new QPushButton(QStringLiteral("Desmarcar todos"), this);
    botoes->addWidget(btnSelecao);
    botoes->addStretch();
    l->addLayout(botoes);

    edtPesquisa->installEventFilter(this);
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int linha = host_.cdsFuncionarios().Localiza(t);
        if (linha >= 0) posiciona(linha);
    });
    connect(btnSelecao, &QPushButton::clicked, this, [this] {
        todos_ = !todos_;
        host_.SelecionaF(todos_);
        btnSelecao->setText(todos_ ? QStringLiteral("Desmarcar todos") : QStringLiteral("Selecionar todos"));
    });
}

void PainelFuncionarios::todosMarcados() {
    todos_ = true;
    btnSelecao->setText(QStringLiteral("Desmarcar todos"));
}

int PainelFuncionarios::posicao() const { return grid->currentIndex().isValid() ? grid->currentIndex().row() : -1; }

void PainelFuncionarios::posiciona(int linha) {
    if (linha < 0 || linha >= host_.cdsFuncionarios().rowCount()) return;
    grid->setCurrentIndex(host_.cdsFuncionarios().index(linha, ModeloFuncionarios::ColNome));
    grid->selectRow(linha);
}

bool PainelFuncionarios::eventFilter(QObject* o, QEvent* e) {
    // The search starts afresh each time the box is entered.
    if (o == edtPesquisa && e->type() == QEvent::FocusIn) edtPesquisa->clear();
    return QWidget::eventFilter(o, e);
}

}  // namespace zorv
