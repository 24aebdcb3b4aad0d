#include "frm_rel_darf.h"

#include "campo_valor.h"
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

QLineEdit* campoData(QWidget* dono) {
    auto* e = new QLineEdit(dono);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(100);
    return e;
}

QLineEdit* campoValor(QWidget* dono) {
    auto* e = new QLineEdit(dono);
    PreparaCampoValor(e);
    e->setFixedWidth(100);
    return e;
}

QString textoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate leData(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

}  // namespace

TFrmRelDarf::TFrmRelDarf(TRelatorios& host, RelDarf::Tipo tipo, QWidget* pai) : QDialog(pai), logica_(host, tipo) {
    const bool irrf = tipo == RelDarf::Irrf;
    setObjectName(irrf ? QStringLiteral("FrmRelDarfIrrf") : QStringLiteral("FrmRelDarfPis"));
    setWindowTitle(irrf ? QStringLiteral("Impressão do DARF do IRRF") : QStringLiteral("Impressão do DARF do PIS"));
    auto* l = new QVBoxLayout(this);
    auto* opcoes = new QHBoxLayout;
    rgSelecao = AcrescentaOpcoes(this, opcoes, QStringLiteral(" Seleção "),
                            {QStringLiteral("Funcionários"), QStringLiteral("Pró-Labore"), QStringLiteral("Autônomos"),
                             QStringLiteral("Todos")});
    auto* colunaCalculo = new QVBoxLayout;
    rgCalculo = AcrescentaOpcoes(this, colunaCalculo, QStringLiteral(" Cálculo "),
                            {QStringLiteral("Folha de Pagamento Mensal"), QStringLiteral("2ª Parcela 13º Salário")});
    colunaCalculo->addStretch();
    opcoes->addLayout(colunaCalculo);
    if (irrf)
        rgFiltragem = AcrescentaOpcoes(this, opcoes, QStringLiteral(" Filtragem "),
                                  {QStringLiteral("Cálculo da folha"), QStringLiteral("Recebidos de férias"),
                                   QStringLiteral("Rescisões contratuais"), QStringLiteral("Férias + Rescisões")},
                                  &gbFiltragem);
    l->addLayout(opcoes);

    auto* f = new QFormLayout;
    if (irrf) {
        edtDataInicial = campoData(this);
        edtDataFinal = campoData(this);
        f->addRow(QStringLiteral("Data pagamento inicial"), edtDataInicial);
        f->addRow(QStringLiteral("Data de pagamento final"), edtDataFinal);
    }
    edtApuracao = campoData(this);
    edtVencimento = campoData(this);
    edtMulta = campoValor(this);
    edtJuros = campoValor(this);
    f->addRow(irrf ? QStringLiteral("Período de apuração") : QStringLiteral("Data Ocorrencia Per. Base"), edtApuracao);
    f->addRow(QStringLiteral("Data de vencimento"), edtVencimento);
    f->addRow(QStringLiteral("Multa"), edtMulta);
    f->addRow(QStringLiteral("Juros"), edtJuros);
    l->addLayout(f);
    l->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(sair);
    l->addLayout(botoes);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmRelDarf::Relatorio);

    connect(rgCalculo, &QButtonGroup::idClicked, this, [this](int id) {
        leCampos();
        logica_.DefineCalculo(id);
        mostraDatas();
    });
    if (rgFiltragem)
        connect(rgFiltragem, &QButtonGroup::idClicked, this, [this](int id) {
            leCampos();
            logica_.DefineFiltragem(id);
            mostraDatas();
        });
}

void TFrmRelDarf::mostraDatas() {
    if (edtDataInicial) edtDataInicial->setText(textoData(logica_.dataInicial));
    if (edtDataFinal) edtDataFinal->setText(textoData(logica_.dataFinal));
    edtApuracao->setText(textoData(logica_.dataApuracao));
    edtVencimento->setText(textoData(logica_.dataVencimento));
    if (rgFiltragem) {
        rgFiltragem->button(logica_.filtragem())->setChecked(true);
        gbFiltragem->setEnabled(logica_.filtragemHabilitada());
    }
}

void TFrmRelDarf::leCampos() {
    logica_.selecao = rgSelecao->checkedId();
    if (edtDataInicial) logica_.dataInicial = leData(edtDataInicial);
    if (edtDataFinal) logica_.dataFinal = leData(edtDataFinal);
    logica_.dataApuracao = leData(edtApuracao);
    logica_.dataVencimento = leData(edtVencimento);
}

bool TFrmRelDarf::leValores() {
    return LeValorDoCampo(edtMulta, QStringLiteral("Multa"), logica_.multa) &&
           LeValorDoCampo(edtJuros, QStringLiteral("Juros"), logica_.juros);
}

void TFrmRelDarf::Prepara() {
    logica_.pEmpresa = pEmpresa;
    logica_.pFilial = pFilial;
    logica_.pAno = pAno;
    logica_.pMes = pMes;
    logica_.Mostra();
    edtMulta->setText(TextoDoValor(logica_.multa));
    edtJuros->setText(TextoDoValor(logica_.juros));
    mostraDatas();
}

void TFrmRelDarf::Relatorio() {
    leCampos();
    if (!leValores()) return;
    if (logica_.Relatorio()) return;
    if (logica_.campoInvalido() == RelDarf::CampoApuracao) edtApuracao->setFocus();
    else if (logica_.campoInvalido() == RelDarf::CampoVencimento) edtVencimento->setFocus();
}

void TFrmRelDarf::done(int r) {
    // The program's shared pick list lives on the employee-report host,
    // not on the host the DARF prints through.
    if (FrmRelFolha) FrmRelFolha->cdsFuncionarios().Fecha();
    QDialog::done(r);
}

int TFrmRelDarf::Executar() {
    Prepara();
    return exec();
}

}  // namespace zorv
