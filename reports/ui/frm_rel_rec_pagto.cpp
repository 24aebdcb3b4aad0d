#include "frm_rel_rec_pagto.h"

#include "editor_data.h"
#include "frm_rel_lista_pessoal.h"
#include "relatorios.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zorv {

namespace {

QGroupBox* grupoOpcoes(const QString& titulo, const QStringList& itens, QButtonGroup*& botoes, QWidget* pai,
                       int colunas = 1) {
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QGridLayout(g);
    l->setContentsMargins(8, 4, 8, 6);
    l->setVerticalSpacing(2);
    botoes = new QButtonGroup(g);
    const int linhas = (static_cast<int>(itens.size()) + colunas - 1) / colunas;
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], g);
        botoes->addButton(r, i);
        l->addWidget(r, i % linhas, i / linhas);
    }
    botoes->button(0)->setChecked(true);
    return g;
}

}  // namespace

TFrmRelRecPagto::TFrmRelRecPagto(TFrmRelFolha& host, QWidget* pai) : QDialog(pai), host_(host), logica_(host) {
    setObjectName(QStringLiteral("FrmRelRecPagto"));
    setWindowTitle(QStringLiteral("Folha e recibo de pagamento"));

    auto* principal = new QHBoxLayout(this);

    lista = new PainelFuncionarios(host_, this);
    principal->addWidget(lista, 1);

    // The choices.
    auto* direita = new QVBoxLayout;
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(grupoOpcoes(QStringLiteral("Impressão"),
                                  {QStringLiteral("Recibos de pagamento"), QStringLiteral("Folha analítica"),
                                   QStringLiteral("Folha sintética"), QStringLiteral("Emissão de cheques")},
                                  rgImpressao, this));
    grpModelo = grupoOpcoes(QStringLiteral("Modelos de recibo de pagamento"),
                            {QStringLiteral("Folha branca (A4)"), QStringLiteral("Formulário contínuo (Lab2)"),
                             QStringLiteral("Recibo de autônomo - RPA"), QStringLiteral("Recibo de Pró-Labore")},
                            rgModelo, this);
    linha1->addWidget(grpModelo);
    direita->addLayout(linha1);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(grupoOpcoes(QStringLiteral("Opção de Cálculo"),
                                  {QStringLiteral("Cálculo mensal"), QStringLiteral("Adiantamento quinzenal"),
                                   QStringLiteral("1ª parcela 13º salário"), QStringLiteral("2ª parcela 13º salário")},
                                  rgOpcao, this));
    linha2->addWidget(grupoOpcoes(QStringLiteral("Classificação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Somente os funcionários"),
                                   QStringLiteral("Somente os diretores"), QStringLiteral("Somente os autônomos")},
                                  rgClassificacao, this));
    direita->addLayout(linha2);
    direita->addWidget(grupoOpcoes(QStringLiteral("Condição"), {QStringLiteral("Todos"), QStringLiteral("Em desligamento")},
                                   rgCondicao, this, 2));
    chkDepartamento = new QCheckBox(QStringLiteral("Classificar por departamento"), this);
    chkManual = new QCheckBox(QStringLiteral("Separar lançamento manual"), this);
    direita->addWidget(chkDepartamento);
    direita->addWidget(chkManual);

    grpMensagem = new QGroupBox(QStringLiteral("Mensagem recibo de pagamento"), this);
    auto* lm = new QVBoxLayout(grpMensagem);
    lm->setContentsMargins(8, 4, 8, 6);
    for (auto*& e : edtLinha) {
        e = new QLineEdit(grpMensagem);
        e->setMaxLength(RelRecPagto::kTamanhoMensagem);
        lm->addWidget(e);
    }
    direita->addWidget(grpMensagem);

    auto* cheque = new QHBoxLayout;
    lblDataCheque = new QLabel(QStringLiteral("Data assinatura cheque"), this);
    edtDataCheque = new EditorData(this);
    edtDataCheque->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataCheque->setCalendarPopup(true);
    lblDataCheque->setBuddy(edtDataCheque);
    cheque->addWidget(lblDataCheque);
    cheque->addWidget(edtDataCheque);
    cheque->addStretch();
    direita->addLayout(cheque);
    direita->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(btnSair);
    direita->addLayout(botoes);
    principal->addLayout(direita);

    connect(rgImpressao, &QButtonGroup::idClicked, this, [this](int id) {
        logica_.DefineImpressao(id);
        atualizaVisiveis();
        if (logica_.dataChequeVisivel()) edtDataCheque->setFocus();
    });
    connect(rgModelo, &QButtonGroup::idClicked, this, [this](int id) {
        logica_.DefineModelo(id);
        QSignalBlocker b(rgClassificacao);
        rgClassificacao->button(logica_.classificacao())->setChecked(true);
    });
    connect(rgOpcao, &QButtonGroup::idClicked, this, [this](int id) { logica_.DefineOpcaoCalculo(id); });
    connect(rgClassificacao, &QButtonGroup::idClicked, this, [this](int id) { logica_.DefineClassificacao(id); });
    connect(rgCondicao, &QButtonGroup::idClicked, this, [this](int id) {
        if (logica_.DefineCondicao(id)) lista->todosMarcados();
    });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        transfereEscolhas();
        logica_.Relatorio();
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    atualizaVisiveis();
    resize(1000, 620);
}

TFrmRelRecPagto::~TFrmRelRecPagto() = default;

void TFrmRelRecPagto::atualizaVisiveis() {
    grpModelo->setVisible(logica_.modeloVisivel());
    grpMensagem->setVisible(logica_.mensagemVisivel());
    lblDataCheque->setVisible(logica_.dataChequeVisivel());
    edtDataCheque->setVisible(logica_.dataChequeVisivel());
    chkManual->setEnabled(logica_.separaManualHabilitado());
}

void TFrmRelRecPagto::transfereEscolhas() {
    logica_.porDepartamento = chkDepartamento->isChecked();
    logica_.separaManual = chkManual->isChecked();
    logica_.linha1 = edtLinha[0]->text();
    logica_.linha2 = edtLinha[1]->text();
    logica_.linha3 = edtLinha[2]->text();
    logica_.dataCheque = edtDataCheque->date();
}

bool TFrmRelRecPagto::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    const bool ok = logica_.Mostra();
    edtDataCheque->setDate(logica_.dataCheque);
    return ok;
}

int TFrmRelRecPagto::Executar() {
    host_.sessao = sessao;
    Prepara();
    return exec();
}

void TFrmRelRecPagto::done(int r) {
    logica_.Fecha();
    QDialog::done(r);
}

}  // namespace zorv
