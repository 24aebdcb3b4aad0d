#include "frm_rel_medias.h"

#include "frm_rel_lista_pessoal.h"
#include "grupo_opcoes.h"
#include "relatorios.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

QLineEdit* campoMes(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("00/0000;_"));
    e->setMaximumWidth(90);
    return e;
}

}  // namespace

TFrmRelMediasSalariais::TFrmRelMediasSalariais(TFrmRelFolha& host, QWidget* pai)
    : QDialog(pai), host_(host), logica_(host) {
    setObjectName(QStringLiteral("FrmRelMediasSalariais"));
    setWindowTitle(QStringLiteral("Relatório Médias Salariais"));
    auto* principal = new QHBoxLayout(this);
    lista = new PainelFuncionarios(host_, this);
    principal->addWidget(lista, 1);

    auto* direita = new QVBoxLayout;
    auto* gPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* lp = new QFormLayout(gPeriodo);
    edtInicio = campoMes(gPeriodo);
    edtFim = campoMes(gPeriodo);
    lp->addRow(QStringLiteral("Início"), edtInicio);
    lp->addRow(QStringLiteral("Fim"), edtFim);
    direita->addWidget(gPeriodo);
    direita->addWidget(GrupoOpcoes(QStringLiteral("Orientação"), {QStringLiteral("Paisagem"), QStringLiteral("Retrato")},
                              rgOrientacao, this));
    direita->addWidget(
        GrupoOpcoes(QStringLiteral(" Tipo Média "), {QStringLiteral("Décimo"), QStringLiteral("Férias")}, rgTipo, this));
    direita->addStretch();
    auto* botoes = new QHBoxLayout;
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(btnSair);
    direita->addLayout(botoes);
    principal->addLayout(direita);

    connect(btnRelatorio, &QPushButton::clicked, this, [this] { Relatorio(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 520);
}

TFrmRelMediasSalariais::~TFrmRelMediasSalariais() = default;

void TFrmRelMediasSalariais::transfereEscolhas() {
    logica_.inicio = edtInicio->text();
    logica_.fim = edtFim->text();
    logica_.orientacao = rgOrientacao->checkedId();
    logica_.tipo = rgTipo->checkedId();
}

bool TFrmRelMediasSalariais::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    const bool ok = logica_.Mostra();
    edtInicio->setText(logica_.inicio);
    edtFim->setText(logica_.fim);
    rgOrientacao->button(logica_.orientacao)->setChecked(true);
    rgTipo->button(logica_.tipo)->setChecked(true);
    return ok;
}

void TFrmRelMediasSalariais::Relatorio() {
    transfereEscolhas();
    const int posicao = lista->posicao();
    logica_.Relatorio();
    lista->posiciona(posicao);
    if (logica_.campoComErro() == RelMediasSalariais::CampoInicio) edtInicio->setFocus();
    else if (logica_.campoComErro() == RelMediasSalariais::CampoFim) edtFim->setFocus();
}

int TFrmRelMediasSalariais::Executar() {
    host_.sessao = sessao;
    Prepara();
    return exec();
}

void TFrmRelMediasSalariais::done(int r) {
    transfereEscolhas();
    logica_.Fecha();
    QDialog::done(r);
}

}  // namespace zorv
