#include "frm_config_conexao.h"

#include "rotinas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv {

TFrmConfigConexao::TFrmConfigConexao(const QString& arquivo, QWidget* parent) : QDialog(parent), logica_(arquivo) {
    setObjectName(QStringLiteral("FrmConfigConexao"));
    setWindowTitle(QStringLiteral("Configurador de conexão"));

    auto* grupo = new QGroupBox(QStringLiteral("Configurações atuais"), this);
    mmo_aux = new QPlainTextEdit(grupo);
    mmo_aux->setObjectName(QStringLiteral("mmo_aux"));
    mmo_aux->setReadOnly(true);
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(mmo_aux);

    edt_server = new QLineEdit(this);
    edt_server->setObjectName(QStringLiteral("edt_server"));
    edt_porta = new QLineEdit(QStringLiteral("3025"), this);
    edt_porta->setObjectName(QStringLiteral("edt_porta"));
    edt_banco = new QLineEdit(this);
    edt_banco->setObjectName(QStringLiteral("edt_banco"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Servidor (IP ou nome)"), edt_server);
    form->addRow(QStringLiteral("Porta"), edt_porta);
    form->addRow(QStringLiteral("Caminho do banco de dados (relativo ao servidor)"), edt_banco);

    btn_testar = new QPushButton(QStringLiteral("Testar conexão"), this);
    btn_testar->setObjectName(QStringLiteral("btn_testar"));
    btn_salvar = new QPushButton(QStringLiteral("Salvar"), this);
    btn_salvar->setObjectName(QStringLiteral("btn_salvar"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtSair->setObjectName(QStringLiteral("BtSair"));
    BtSair->setToolTip(QStringLiteral("Sair (ALT+S)"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btn_testar);
    botoes->addWidget(btn_salvar);
    botoes->addStretch();
    botoes->addWidget(BtSair);

    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addLayout(form);
    l->addLayout(botoes);
    setMinimumWidth(520);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(btn_testar, &QPushButton::clicked, this, &TFrmConfigConexao::testar);
    connect(btn_salvar, &QPushButton::clicked, this, &TFrmConfigConexao::salvar);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFrmConfigConexao::configura(const QStringList& argumentos) {
    if (!TemParametro(argumentos, QStringLiteral("/config"))) return false;
    executar();
    return true;
}

int TFrmConfigConexao::executar() { return exec(); }

void TFrmConfigConexao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    carregar();
}

void TFrmConfigConexao::carregar() {
    logica_.carregar();
    mostraMemo();
}

void TFrmConfigConexao::mostraMemo() { mmo_aux->setPlainText(logica_.memo().join(QLatin1Char('\n'))); }

void TFrmConfigConexao::testar() {
    logica_.testar();
    mostraMemo();
}

void TFrmConfigConexao::salvar() {
    logica_.servidor = edt_server->text();
    logica_.porta = edt_porta->text();
    logica_.banco = edt_banco->text();
    const bool fechar = logica_.salvar();
    mostraMemo();
    if (fechar) accept();
}

}  // namespace zorv
