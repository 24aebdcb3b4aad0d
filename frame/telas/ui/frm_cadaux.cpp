#include "frm_cadaux.h"

#include "modelo_registros.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zorv {

TFrm_cadaux::TFrm_cadaux(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("Frm_cadaux"));
    DbGrid_aux = new QTableView(this);
    DbGrid_aux->setObjectName(QStringLiteral("DbGrid_aux"));
    DbGrid_aux->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGrid_aux->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGrid_aux->verticalHeader()->setVisible(false);
    DbGrid_aux->horizontalHeader()->setStretchLastSection(true);
    DbGrid_aux->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    DbGrid_aux->setContextMenuPolicy(Qt::ActionsContextMenu);

    PArquivos = new QWidget(this);
    BtIncluir = new QPushButton(QStringLiteral("Incluir"), PArquivos);
    BtIncluir->setDefault(true);
    BtAlterar = new QPushButton(QStringLiteral("Alterar"), PArquivos);
    BtExcluir = new QPushButton(QStringLiteral("Excluir"), PArquivos);
    BtnGravarAux = new QPushButton(QStringLiteral("Gravar"), PArquivos);
    BtnCancelarAux = new QPushButton(QStringLiteral("Cancelar"), PArquivos);
    lblDica = new QLabel(QStringLiteral("Tecle + para incluir"), PArquivos);
    lblDica->setVisible(false);
    auto* barra = new QHBoxLayout(PArquivos);
    barra->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {BtIncluir, BtAlterar, BtExcluir, BtnGravarAux, BtnCancelarAux}) barra->addWidget(b);
    barra->addWidget(lblDica);
    barra->addStretch(1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(PArquivos);
    l->addWidget(DbGrid_aux, 1);

    act_incluir = new QAction(QStringLiteral("Incluir"), this);
    act_alterar = new QAction(QStringLiteral("Alterar"), this);
    act_excluir = new QAction(QStringLiteral("Excluir"), this);
    act_gravar = new QAction(QStringLiteral("Gravar"), this);
    act_cancelar = new QAction(QStringLiteral("Cancelar"), this);
    DbGrid_aux->addAction(act_incluir);
    DbGrid_aux->addAction(act_alterar);
    DbGrid_aux->addAction(act_excluir);

    connect(act_incluir, &QAction::triggered, this, [this] {
        if (acoes.Incluir()) {
            mostraAtual();
            DbGrid_aux->setFocus();
        }
    });
    connect(act_alterar, &QAction::triggered, this, [this] {
        if (acoes.Alterar()) mostraAtual();
    });
    connect(act_gravar, &QAction::triggered, this, [this] {
        // A cell still open in its editor is written when it loses the focus.
        DbGrid_aux->setFocus();
        acoes.Gravar();
    });
    connect(act_cancelar, &QAction::triggered, this, [this] {
        if (acoes.Cancelar()) BtIncluir->setFocus();
    });
    connect(act_excluir, &QAction::triggered, this, [this] { acoes.Excluir(); });
    connect(BtIncluir, &QPushButton::clicked, act_incluir, &QAction::trigger);
    connect(BtAlterar, &QPushButton::clicked, act_alterar, &QAction::trigger);
    connect(BtExcluir, &QPushButton::clicked, act_excluir, &QAction::trigger);
    connect(BtnGravarAux, &QPushButton::clicked, act_gravar, &QAction::trigger);
    connect(BtnCancelarAux, &QPushButton::clicked, act_cancelar, &QAction::trigger);
    DsDadosAuxStateChange();
}

void TFrm_cadaux::DefineDados(ControladorRegistro* dados, const QStringList& colunas) {
    acoes.DefineDados(dados);
    delete modelo_;
    modelo_ = new ModeloRegistros(dados, this);
    modelo_->DefineColunas(colunas);
    DbGrid_aux->setModel(modelo_);
    connect(dados, &ControladorRegistro::estadoMudou, this, &TFrm_cadaux::DsDadosAuxStateChange);
    connect(dados, &ControladorRegistro::registroMudou, this, &TFrm_cadaux::mostraAtual);
    connect(DbGrid_aux->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [dados](const QModelIndex& i) {
                if (i.isValid() && !dados->editando()) dados->IrPara(i.row());
            });
    DsDadosAuxStateChange();
    mostraAtual();
}

void TFrm_cadaux::mostraAtual() {
    if (!modelo_) return;
    const int l = modelo_->linhaAtual();
    if (l >= 0) DbGrid_aux->selectRow(l);
    DbGrid_aux->resizeColumnsToContents();
}

void TFrm_cadaux::DsDadosAuxStateChange() {
    const ControladorRegistro::Botoes b = acoes.botoes();
    BtIncluir->setEnabled(b.incluir);
    BtAlterar->setEnabled(b.alterar);
    BtExcluir->setEnabled(b.excluir);
    BtnGravarAux->setEnabled(b.gravar);
    BtnCancelarAux->setEnabled(b.cancelar);
    act_incluir->setEnabled(b.incluir);
    act_alterar->setEnabled(b.alterar);
    act_excluir->setEnabled(b.excluir);
    act_gravar->setEnabled(b.gravar);
    act_cancelar->setEnabled(b.cancelar);
}

}  // namespace zorv
