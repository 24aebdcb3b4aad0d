#include "frm_rel_ficha_finan.h"

#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "frm_rel_lista_pessoal.h"
#include "grupo_opcoes.h"
#include "log_folha.h"
#include "relatorios.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

QGroupBox* grupoOpcoes(const QString& titulo, const QStringList& itens, QButtonGroup*& botoes, QWidget* pai) {
    QGroupBox* g = GrupoOpcoes(titulo, itens, botoes, pai);
    g->layout()->setContentsMargins(8, 4, 8, 6);
    g->layout()->setSpacing(2);
    return g;
}

QLineEdit* campoMes(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("00/0000;_"));
    e->setFixedWidth(80);
    return e;
}

}  // namespace

TFrmRelFichaFinan::TFrmRelFichaFinan(TFrmRelFolha& host, QWidget* pai) : QDialog(pai), host_(host), logica_(host) {
    setObjectName(QStringLiteral("FrmRelFichaFinan"));
    setWindowTitle(QStringLiteral("Ficha financeira e líquidos"));

    auto* principal = new QHBoxLayout(this);

    lista = new PainelFuncionarios(host_, this);
    principal->addWidget(lista, 1);

    auto* direita = new QVBoxLayout;
    direita->addWidget(grupoOpcoes(QStringLiteral("Modelo"),
                                   {QStringLiteral("Ficha financeira"), QStringLiteral("Líquidos"),
                                    QStringLiteral("Cargos e salários")},
                                   rgModelo, this));

    pnlPeriodo = new QWidget(this);
    auto* lp = new QVBoxLayout(pnlPeriodo);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* periodo = new QGroupBox(QStringLiteral("Período"), pnlPeriodo);
    auto* fp = new QFormLayout(periodo);
    fp->setContentsMargins(8, 4, 8, 6);
    edtInicio = campoMes(periodo);
    edtFim = campoMes(periodo);
    fp->addRow(QStringLiteral("Início"), edtInicio);
    fp->addRow(QStringLiteral("Fim"), edtFim);
    lp->addWidget(periodo);
    lp->addWidget(grupoOpcoes(QStringLiteral("Orientação"), {QStringLiteral("Paisagem"), QStringLiteral("Retrato")},
                              rgOrientacao, pnlPeriodo));
    auto* filtro = new QHBoxLayout;
    chkFiltrarEvento = new QCheckBox(QStringLiteral("Filtrar evento"), pnlPeriodo);
    edtEvento = new QLineEdit(QStringLiteral("1"), pnlPeriodo);
    edtEvento->setFixedWidth(60);
    edtEvento->setEnabled(false);
    filtro->addWidget(chkFiltrarEvento);
    filtro->addWidget(edtEvento);
    filtro->addStretch();
    lp->addLayout(filtro);
    direita->addWidget(pnlPeriodo);

    chkDepartamento = new QCheckBox(QStringLiteral("Classificar por departamento"), this);
    direita->addWidget(chkDepartamento);
    direita->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(btnSair);
    direita->addLayout(botoes);
    principal->addLayout(direita);

    connect(rgModelo, &QButtonGroup::idClicked, this, [this](int id) {
        logica_.modelo = id;
        atualizaVisiveis();
    });
    connect(chkFiltrarEvento, &QCheckBox::toggled, edtEvento, &QWidget::setEnabled);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmRelFichaFinan::Relatorio);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    atualizaVisiveis();
    resize(900, 560);
}

TFrmRelFichaFinan::~TFrmRelFichaFinan() = default;

void TFrmRelFichaFinan::atualizaVisiveis() {
    pnlPeriodo->setVisible(logica_.periodoVisivel());
    chkDepartamento->setVisible(logica_.departamentoVisivel());
}

void TFrmRelFichaFinan::Relatorio() {
    logica_.inicio = edtInicio->text();
    logica_.fim = edtFim->text();
    logica_.orientacao = rgOrientacao->checkedId();
    logica_.filtrarEvento = chkFiltrarEvento->isChecked();
    logica_.evento = edtEvento->text();
    logica_.classificarDepartamento = chkDepartamento->isChecked();
    logica_.Relatorio();
    if (logica_.campoComErro() == RelFichaFinan::CampoInicio) edtInicio->setFocus();
    else if (logica_.campoComErro() == RelFichaFinan::CampoFim) edtFim->setFocus();
}

bool TFrmRelFichaFinan::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    const bool ok = logica_.Mostra();
    edtInicio->setText(logica_.inicio);
    edtFim->setText(logica_.fim);
    lePosicao();
    return ok;
}

int TFrmRelFichaFinan::Executar() {
    host_.sessao = sessao;
    Prepara();
    return exec();
}

void TFrmRelFichaFinan::lePosicao() {
    const QString secao = RelFichaFinan::SecaoIni(host_.sessao.idUsuario, sessao.empresa);
    const int l = host_.dm().LeIniFormInt(secao, QStringLiteral("Width"), -1);
    const int a = host_.dm().LeIniFormInt(secao, QStringLiteral("Height"), -1);
    if (l > 0 && a > 0) resize(l, a);
    const int x = host_.dm().LeIniFormInt(secao, QStringLiteral("Left"), -1);
    const int y = host_.dm().LeIniFormInt(secao, QStringLiteral("Top"), -1);
    if (x >= 0 && y >= 0) move(x, y);
}

void TFrmRelFichaFinan::gravaPosicao() {
    const QString secao = RelFichaFinan::SecaoIni(host_.sessao.idUsuario, sessao.empresa);
    try {
        host_.dm().GravaIniForm(secao, QStringLiteral("Left"), QString::number(x()));
        host_.dm().GravaIniForm(secao, QStringLiteral("Top"), QString::number(y()));
        host_.dm().GravaIniForm(secao, QStringLiteral("Width"), QString::number(width()));
        host_.dm().GravaIniForm(secao, QStringLiteral("Height"), QString::number(height()));
    } catch (const ErroBanco& e) {
        // The placement is a convenience: losing it must not stop the close.
        qCWarning(lcFolha).noquote() << "FrmRelFichaFinan:" << e.mensagem();
    }
}

void TFrmRelFichaFinan::done(int r) {
    gravaPosicao();
    logica_.Fecha();
    QDialog::done(r);
}

}  // namespace zorv
