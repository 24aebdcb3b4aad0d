#include "frm_rel_documentos_pessoais.h"

#include "frm_rel_lista_pessoal.h"
#include "grupo_opcoes.h"
#include "relatorios.h"
#include "editor_data.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

QDateEdit* campoData(QWidget* pai) {
    auto* d = new EditorData(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumWidth(110);
    return d;
}

QLineEdit* campoValor(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setAlignment(Qt::AlignRight);
    e->setPlaceholderText(QStringLiteral("0,00"));
    e->setMaximumWidth(110);
    return e;
}

}  // namespace

// ---- the shared frame ---------------------------------------------------------------

TFrmRelDocumentoPessoal::TFrmRelDocumentoPessoal(TFrmRelFolha& host, const QString& nome, const QString& titulo,
                                                 QWidget* pai)
    : QDialog(pai), host_(host) {
    setObjectName(nome);
    setWindowTitle(titulo);
    auto* principal = new QHBoxLayout(this);
    lista = new PainelFuncionarios(host_, this);
    principal->addWidget(lista, 1);
    auto* direita = new QVBoxLayout;
    opcoes_ = new QVBoxLayout;
    direita->addLayout(opcoes_);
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
    resize(780, 520);
}

int TFrmRelDocumentoPessoal::Executar() {
    host_.sessao = sessao;
    Prepara();
    return exec();
}

void TFrmRelDocumentoPessoal::done(int r) {
    logicaBase().Fecha();
    QDialog::done(r);
}

void TFrmRelDocumentoPessoal::executaMantendoPosicao(const std::function<void()>& relatorio) {
    const int posicao = lista->posicao();
    relatorio();
    lista->posiciona(posicao);
}

// ---- contribution salaries ------------------------------------------------------------

TFrmRelSalarioContrib::TFrmRelSalarioContrib(TFrmRelFolha& host, QWidget* pai)
    : TFrmRelDocumentoPessoal(host, QStringLiteral("FrmRelSalarioContrib"),
                              QStringLiteral("Relatórios salários contribuição AAS e PPP"), pai),
      logica_(host) {
    opcoes_->addWidget(GrupoOpcoes(QStringLiteral("Imprimir"),
                                {QStringLiteral("Salários de Contribuição (AAS)"), QStringLiteral("PPP")}, rgImprimir,
                                this));
    gPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* lp = new QFormLayout(gPeriodo);
    edtInicio = campoData(gPeriodo);
    edtFim = campoData(gPeriodo);
    lp->addRow(QStringLiteral("Início"), edtInicio);
    lp->addRow(QStringLiteral("Fim"), edtFim);
    opcoes_->addWidget(gPeriodo);
    connect(rgImprimir, &QButtonGroup::idClicked, this, [this](int id) {
        logica_.imprimir = id;
        atualiza();
    });
}

void TFrmRelSalarioContrib::atualiza() { gPeriodo->setVisible(logica_.periodoVisivel()); }

bool TFrmRelSalarioContrib::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    const bool ok = logica_.Mostra();
    edtInicio->setDate(logica_.inicio);
    edtFim->setDate(logica_.fim);
    rgImprimir->button(logica_.imprimir)->setChecked(true);
    atualiza();
    return ok;
}

void TFrmRelSalarioContrib::Relatorio() {
    logica_.imprimir = rgImprimir->checkedId();
    logica_.inicio = edtInicio->date();
    logica_.fim = edtFim->date();
    executaMantendoPosicao([this] { logica_.Relatorio(); });
}

// ---- meal-voucher and basket receipts ---------------------------------------------------

TFrmRelReciboVale::TFrmRelReciboVale(TFrmRelFolha& host, QWidget* pai)
    : TFrmRelDocumentoPessoal(host, QStringLiteral("FrmRelReciboVale"),
                              QStringLiteral("Recibos de vale refeição e cesta básica"), pai),
      logica_(host) {
    opcoes_->addWidget(GrupoOpcoes(QStringLiteral(" Recibo de entrega "),
                                {QStringLiteral("Vale Refeição"), QStringLiteral("Cesta Básica")}, rgRecibo, this));
    auto* gOpcoes = new QGroupBox(QStringLiteral(" Opções "), this);
    auto* lo = new QVBoxLayout(gOpcoes);
    auto* campos = new QFormLayout;
    edtData = campoData(gOpcoes);
    edtValorRefeicoes = campoValor(gOpcoes);
    edtValorCesta = campoValor(gOpcoes);
    campos->addRow(QStringLiteral("Data do recibo"), edtData);
    campos->addRow(QStringLiteral("Valor Refeições"), edtValorRefeicoes);
    campos->addRow(QStringLiteral("Valor C.Básica"), edtValorCesta);
    lo->addLayout(campos);
    rgMes = new QButtonGroup(gOpcoes);
    const QStringList meses{QStringLiteral("Mês/Ano em Cálculo"), QStringLiteral("Mês Subsequente")};
    for (int i = 0; i < meses.size(); ++i) {
        auto* r = new QRadioButton(meses[i], gOpcoes);
        rgMes->addButton(r, i);
        lo->addWidget(r);
    }
    rgMes->button(0)->setChecked(true);
    opcoes_->addWidget(gOpcoes);
}

bool TFrmRelReciboVale::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    const bool ok = logica_.Mostra();
    edtData->setDate(logica_.data);
    return ok;
}

void TFrmRelReciboVale::Relatorio() {
    logica_.recibo = rgRecibo->checkedId();
    logica_.data = edtData->date();
    logica_.valorRefeicoes = edtValorRefeicoes->text();
    logica_.valorCestaBasica = edtValorCesta->text();
    logica_.mesSubsequente = rgMes->checkedId() == 1;
    executaMantendoPosicao([this] { logica_.Relatorio(); });
}

// ---- transport vouchers --------------------------------------------------------------------

TFrmRelVT::TFrmRelVT(TFrmRelFolha& host, QWidget* pai)
    : TFrmRelDocumentoPessoal(host, QStringLiteral("FrmRelVT"), QStringLiteral("Relatórios de Vale Transporte"), pai),
      logica_(host) {
    opcoes_->addWidget(GrupoOpcoes(
        QStringLiteral("Vale transporte"),
        {QStringLiteral("Recibo de entrega"), QStringLiteral("Concessão"), QStringLiteral("Não beneficiário")},
        rgDocumento, this));
    auto* linhaData = new QHBoxLayout;
    lblData = new QLabel(this);
    edtData = campoData(this);
    lblData->setBuddy(edtData);
    linhaData->addWidget(lblData);
    linhaData->addWidget(edtData);
    linhaData->addStretch();
    opcoes_->addLayout(linhaData);
    gMes = new QGroupBox(QStringLiteral("Mês"), this);
    auto* lm = new QVBoxLayout(gMes);
    rgMes = new QButtonGroup(gMes);
    const QStringList meses{QStringLiteral("Mês/Ano em Cálculo"), QStringLiteral("Mês Subsequente")};
    for (int i = 0; i < meses.size(); ++i) {
        auto* r = new QRadioButton(meses[i], gMes);
        rgMes->addButton(r, i);
        lm->addWidget(r);
    }
    rgMes->button(0)->setChecked(true);
    opcoes_->addWidget(gMes);
    connect(rgDocumento, &QButtonGroup::idClicked, this, [this](int id) {
        logica_.documento = id;
        atualiza();
    });
    atualiza();
}

void TFrmRelVT::atualiza() {
    lblData->setText(logica_.rotuloData());
    gMes->setVisible(logica_.mesVisivel());
}

bool TFrmRelVT::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    const bool ok = logica_.Mostra();
    edtData->setDate(logica_.data);
    rgDocumento->button(logica_.documento)->setChecked(true);
    atualiza();
    return ok;
}

void TFrmRelVT::Relatorio() {
    logica_.documento = rgDocumento->checkedId();
    logica_.data = edtData->date();
    logica_.mesSubsequente = rgMes->checkedId() == 1;
    executaMantendoPosicao([this] { logica_.Relatorio(); });
}

}  // namespace zorv
