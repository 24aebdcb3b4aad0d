#include "frm_rel_inss.h"

#include "campo_valor.h"
#include "dm_conexao_sql.h"
#include "execucao_thread.h"
#include "grupo_opcoes.h"
#include "relatorios.h"
#include "editor_data.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

QLineEdit* campoValor(QWidget* dono) {
    auto* e = new QLineEdit(dono);
    PreparaCampoValor(e);
    e->setFixedWidth(110);
    return e;
}

}  // namespace

TFrmRelInss::TFrmRelInss(TRelatorios& host, QWidget* pai) : DialogoComExecucao(pai), logica_(host) {
    setObjectName(QStringLiteral("FrmRelInss"));
    auto* l = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    rgOpcao = AcrescentaOpcoes(this, esquerda, QStringLiteral("Opção"),
                          {QStringLiteral("Emissão guia INSS"), QStringLiteral("Relatório de conferência")});
    rgCalculo = AcrescentaOpcoes(this, esquerda, QStringLiteral("Cálculo"),
                            {QStringLiteral("Folha de pagamento mensal"), QStringLiteral("2ª Parcela 13º Salário")});
    rgCodigo150 = AcrescentaOpcoes(this, esquerda, QStringLiteral("Código 150"),
                              {QStringLiteral("Guia única"), QStringLiteral("Utilizar CNPJ/CEI do tomador")}, &gbCodigo150);
    esquerda->addStretch();
    topo->addLayout(esquerda);
    auto* direita = new QVBoxLayout;
    rgCodigo = AcrescentaOpcoes(
        this, direita, QStringLiteral("Código recolhimento SEFIP"),
        {QStringLiteral("115 - Recolhimento ao FGTS e informações à Previdência Social"),
         QStringLiteral("150 - Prestadora de serviços com cessão de mão-de-obra, trabalho temporário, construção civil - "
                        "empreitada parcial"),
         QStringLiteral("155 - Obra de construção civil - empreitada total ou obra própria"),
         QStringLiteral("211 - Cooperativa de trabalho")});
    for (QAbstractButton* b : rgCodigo->buttons()) {
        auto* r = static_cast<QRadioButton*>(b);
        r->setMinimumWidth(0);
    }
    auto* fFilial = new QFormLayout;
    cbFilial = new QComboBox(this);
    cbFilial->setMinimumWidth(360);
    fFilial->addRow(QStringLiteral("Filial"), cbFilial);
    direita->addLayout(fFilial);

    auto* gbMinimo = new QGroupBox(QStringLiteral("Controle do valor mínimo a recolher"), this);
    auto* fMinimo = new QFormLayout(gbMinimo);
    edtAcumulado = campoValor(gbMinimo);
    fMinimo->addRow(QStringLiteral("Valor acumulado até o mês anterior"), edtAcumulado);
    direita->addWidget(gbMinimo);

    auto* fValores = new QFormLayout;
    edtReembolso = campoValor(this);
    edtAutonomos = campoValor(this);
    edtTransportadores = campoValor(this);
    fValores->addRow(QStringLiteral("Reembolso licença maternidade"), edtReembolso);
    fValores->addRow(QStringLiteral("Autônomos adicionais (Base)"), edtAutonomos);
    fValores->addRow(QStringLiteral("Transportadores autônomos (Base)"), edtTransportadores);
    direita->addLayout(fValores);
    chkCompensa = new QCheckBox(QStringLiteral("Compensar salário maternidade"), this);
    chkCompensa->setChecked(true);
    direita->addWidget(chkCompensa);

    pnlGuia = new QWidget(this);
    auto* fGuia = new QFormLayout(pnlGuia);
    fGuia->setContentsMargins(0, 0, 0, 0);
    edtJuros = campoValor(pnlGuia);
    fGuia->addRow(QStringLiteral("Valor multa e juros"), edtJuros);
    chkVencimento = new QCheckBox(QStringLiteral("Imprimir vencimento"), pnlGuia);
    chkVencimento->setChecked(true);
    edtVencimento = new EditorData(pnlGuia);
    edtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtVencimento->setCalendarPopup(true);
    edtVencimento->setFixedWidth(130);
    fGuia->addRow(chkVencimento, edtVencimento);
    direita->addWidget(pnlGuia);

    pnlConferencia = new QWidget(this);
    auto* lConf = new QVBoxLayout(pnlConferencia);
    lConf->setContentsMargins(0, 0, 0, 0);
    chkSeparaDep = new QCheckBox(QStringLiteral("Separa por departamento"), pnlConferencia);
    chkSeparaCat = new QCheckBox(QStringLiteral("Separa por categoria"), pnlConferencia);
    chkDepSemMovimento = new QCheckBox(QStringLiteral("Imprimir departamento sem movimento"), pnlConferencia);
    lConf->addWidget(chkSeparaDep);
    lConf->addWidget(chkSeparaCat);
    lConf->addWidget(chkDepSemMovimento);
    direita->addWidget(pnlConferencia);
    direita->addStretch();
    topo->addLayout(direita, 1);
    l->addLayout(topo, 1);

    auto* botoes = new QHBoxLayout;
    lblSituacao = new QLabel(this);
    botoes->addWidget(lblSituacao, 1);
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(btnSair);
    l->addLayout(botoes);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    // FO_GPS runs on a worker attachment; the window keeps painting and
    // says what it is doing.
    execucao_ = new ExecucaoThread(host.dm().nomeConexao(), QStringLiteral("gps"), this);
    connect(execucao_, &ExecucaoThread::progresso, this,
            [this](int, int, const QString& texto) { lblSituacao->setText(texto); });
    logica_.execucao = execucao_;
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmRelInss::Relatorio);

    connect(chkVencimento, &QCheckBox::toggled, edtVencimento, &QWidget::setEnabled);
    const auto muda = [this](auto define) {
        return [this, define](int id) {
            (logica_.*define)(id);
            mostraValores();
            ajustaVisibilidade();
        };
    };
    connect(rgOpcao, &QButtonGroup::idClicked, this, muda(&RelInss::DefineOpcao));
    connect(rgCodigo, &QButtonGroup::idClicked, this, muda(&RelInss::DefineCodigo));
    connect(rgCodigo150, &QButtonGroup::idClicked, this, muda(&RelInss::DefineOpcao150));
    connect(rgCalculo, &QButtonGroup::idClicked, this, muda(&RelInss::DefineCalculo));
    connect(cbFilial, &QComboBox::activated, this, [this](int i) {
        logica_.DefineFilial(cbFilial->itemData(i).toInt());
        mostraValores();
    });
}

void TFrmRelInss::mostraValores() {
    edtAcumulado->setText(TextoDoValor(logica_.acumulado));
    edtReembolso->setText(TextoDoValor(logica_.reembolso));
    edtAutonomos->setText(TextoDoValor(logica_.autonomos));
    edtTransportadores->setText(TextoDoValor(logica_.transportadores));
    edtJuros->setText(TextoDoValor(logica_.jurosMulta));
    if (logica_.vencimento.isValid()) edtVencimento->setDate(logica_.vencimento);
}

bool TFrmRelInss::leValores() {
    if (!LeValorDoCampo(edtAcumulado, QStringLiteral("Valor acumulado até o mês anterior"), logica_.acumulado) ||
        !LeValorDoCampo(edtReembolso, QStringLiteral("Reembolso licença maternidade"), logica_.reembolso) ||
        !LeValorDoCampo(edtAutonomos, QStringLiteral("Autônomos adicionais (Base)"), logica_.autonomos) ||
        !LeValorDoCampo(edtTransportadores, QStringLiteral("Transportadores autônomos (Base)"), logica_.transportadores) ||
        !LeValorDoCampo(edtJuros, QStringLiteral("Valor multa e juros"), logica_.jurosMulta))
        return false;
    logica_.compensaMaternidade = chkCompensa->isChecked();
    logica_.imprimeVencimento = chkVencimento->isChecked();
    logica_.vencimento = edtVencimento->date();
    logica_.separaDepartamento = chkSeparaDep->isChecked();
    logica_.separaCategoria = chkSeparaCat->isChecked();
    return true;
}

void TFrmRelInss::ajustaVisibilidade() {
    gbCodigo150->setVisible(logica_.codigo150Visivel());
    pnlGuia->setVisible(logica_.painelGuiaVisivel());
    pnlConferencia->setVisible(!logica_.painelGuiaVisivel());
    chkDepSemMovimento->setVisible(logica_.departamentoSemMovimentoVisivel());
}

bool TFrmRelInss::Prepara() {
    logica_.pEmpresa = pEmpresa;
    logica_.pAno = pAno;
    logica_.pMes = pMes;
    setWindowTitle(logica_.Titulo());
    const bool ok = logica_.Mostra();
    cbFilial->clear();
    for (const RelInss::Filial& f : logica_.filiais) cbFilial->addItem(f.texto, f.id);
    mostraValores();
    ajustaVisibilidade();
    return ok;
}

void TFrmRelInss::Relatorio() {
    if (execucao_->executando()) return;
    if (!leValores()) return;
    btnRelatorio->setEnabled(false);
    btnSair->setEnabled(false);
    logica_.Relatorio();
    lblSituacao->clear();
    btnRelatorio->setEnabled(true);
    btnSair->setEnabled(true);
}

int TFrmRelInss::Executar() {
    Prepara();
    return exec();
}

}  // namespace zorv
