#include "frm_rel_adm_dem.h"

#include "editor_data.h"
#include "erros_banco.h"
#include "frm_rel_lista_pessoal.h"
#include "relatorios.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zorv {

namespace {

QGroupBox* grupo(const QString& titulo, QWidget* pai) {
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(8, 4, 8, 6);
    l->setSpacing(2);
    return g;
}

QCheckBox* marca(QGroupBox* g, const QString& texto) {
    auto* c = new QCheckBox(texto, g);
    g->layout()->addWidget(c);
    return c;
}

QDateEdit* campoData(QWidget* pai) {
    auto* d = new EditorData(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

TFrmRelAdmDem::TFrmRelAdmDem(TFrmRelFolha& host, QWidget* pai) : QDialog(pai), host_(host), logica_(host) {
    setObjectName(QStringLiteral("FrmRelAdmDem"));
    setWindowTitle(QStringLiteral("Relatórios de admissão, demissão e declarações"));

    auto* principal = new QHBoxLayout(this);

    lista = new PainelFuncionarios(host_, this);
    principal->addWidget(lista, 1);

    // Two columns of document groups.
    auto* col1 = new QVBoxLayout;
    auto* gAdm = grupo(QStringLiteral("Admissão"), this);
    chkContratoExp = marca(gAdm, QStringLiteral("Contrato de experiência CLT"));
    chkContratoTemp = marca(gAdm, QStringLiteral("Contrato de serviço temporário"));
    chkProrrogacao = marca(gAdm, QStringLiteral("Termo de prorrogação de contrato"));
    chkVencimentos = marca(gAdm, QStringLiteral("Vencimentos de experiência"));
    chkAcordo = marca(gAdm, QStringLiteral("Acordo para compensação de horas"));
    chkDcn = marca(gAdm, QStringLiteral("Documento de cadastramento do NIS (DCN)"));
    chkRevezamento = marca(gAdm, QStringLiteral("Escala de revezamento"));
    chkRevezamento->setEnabled(false);
    col1->addWidget(gAdm);
    grpRevezamento = grupo(QStringLiteral("Texto para horário da escala de revez."), this);
    memRevezamento = new QPlainTextEdit(grpRevezamento);
    memRevezamento->setMinimumHeight(150);
    grpRevezamento->layout()->addWidget(memRevezamento);
    grpRevezamento->setVisible(false);
    col1->addWidget(grpRevezamento);

    auto* gDes = new QGroupBox(QStringLiteral("Desligamento"), this);
    auto* ld = new QGridLayout(gDes);
    ld->setContentsMargins(8, 4, 8, 6);
    ld->setVerticalSpacing(2);
    chkAvisoEmpregador = new QCheckBox(QStringLiteral("Aviso do empregador"), gDes);
    chkAvisoEmpregado = new QCheckBox(QStringLiteral("Aviso do empregado"), gDes);
    edtDataAviso = campoData(gDes);
    edtDiasAviso = new QSpinBox(gDes);
    edtDiasAviso->setRange(0, 999);
    edtDiasAviso->setValue(30);
    auto* lblDataAviso = new QLabel(QStringLiteral("Data do aviso"), gDes);
    auto* lblDiasAviso = new QLabel(QStringLiteral("Dia de aviso"), gDes);
    lblDataAviso->setBuddy(edtDataAviso);
    lblDiasAviso->setBuddy(edtDiasAviso);
    ld->addWidget(chkAvisoEmpregador, 0, 0);
    ld->addWidget(lblDataAviso, 0, 1);
    ld->addWidget(edtDataAviso, 0, 2);
    ld->addWidget(chkAvisoEmpregado, 1, 0);
    ld->addWidget(lblDiasAviso, 1, 1);
    ld->addWidget(edtDiasAviso, 1, 2);
    col1->addWidget(gDes);

    auto* gOpc = new QGroupBox(QStringLiteral("Opções"), this);
    auto* lo = new QGridLayout(gOpc);
    lo->setContentsMargins(8, 4, 8, 6);
    lo->setVerticalSpacing(2);
    lblDataInicial = new QLabel(QStringLiteral("Data inicial"), gOpc);
    lblDataFinal = new QLabel(QStringLiteral("Data final"), gOpc);
    auto* lblAss = new QLabel(QStringLiteral("Data assinatura"), gOpc);
    edtDataInicial = campoData(gOpc);
    edtDataFinal = campoData(gOpc);
    edtDataAssinatura = campoData(gOpc);
    lblDataInicial->setBuddy(edtDataInicial);
    lblDataFinal->setBuddy(edtDataFinal);
    lblAss->setBuddy(edtDataAssinatura);
    lo->addWidget(lblDataInicial, 0, 0);
    lo->addWidget(edtDataInicial, 0, 1);
    lo->addWidget(lblDataFinal, 1, 0);
    lo->addWidget(edtDataFinal, 1, 1);
    lo->addWidget(lblAss, 2, 0);
    lo->addWidget(edtDataAssinatura, 2, 1);
    col1->addWidget(gOpc);
    col1->addStretch();

    auto* col2 = new QVBoxLayout;
    auto* gCtps = grupo(QStringLiteral("CTPS"), this);
    chkReciboCtps = marca(gCtps, QStringLiteral("Recibo de devolução"));
    chkEtiqueta = marca(gCtps, QStringLiteral("Etiqueta"));
    col2->addWidget(gCtps);
    auto* gDep = grupo(QStringLiteral("Declaração de dependentes"), this);
    chkDepIr = marca(gDep, QStringLiteral("IR"));
    chkDepSf = marca(gDep, QStringLiteral("Salário família"));
    col2->addWidget(gDep);
    auto* gMat = grupo(QStringLiteral("Materiais, uniformes, EPI"), this);
    chkMateriais = marca(gMat, QStringLiteral("Recibo de entrega de materiais e uniformes"));
    chkEpi = marca(gMat, QStringLiteral("Recibo de entrega de EPI"));
    col2->addWidget(gMat);
    auto* gFicha = new QGroupBox(QStringLiteral("Ficha de registro do empregado"), this);
    auto* lf = new QGridLayout(gFicha);
    lf->setContentsMargins(8, 4, 8, 6);
    lf->setVerticalSpacing(2);
    chkFrente = new QCheckBox(QStringLiteral("Frente"), gFicha);
    chkVerso = new QCheckBox(QStringLiteral("Verso"), gFicha);
    lblDescanso = new QLabel(QStringLiteral("Dia de descanso"), gFicha);
    edtDescanso = new QLineEdit(QStringLiteral("Domingo"), gFicha);
    lblDescanso->setBuddy(edtDescanso);
    lf->addWidget(chkFrente, 0, 0);
    lf->addWidget(lblDescanso, 0, 1);
    lf->addWidget(edtDescanso, 0, 2);
    lf->addWidget(chkVerso, 1, 0);
    col2->addWidget(gFicha);
    auto* gLista = grupo(QStringLiteral(" Listagem (todas as empresas) "), this);
    chkAdmitidos = marca(gLista, QStringLiteral("Admitidos"));
    chkDemitidos = marca(gLista, QStringLiteral("Demitidos"));
    col2->addWidget(gLista);
    col2->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRelatorio);
    botoes->addWidget(btnSair);
    col2->addLayout(botoes);

    principal->addLayout(col1);
    principal->addLayout(col2);

    // Each of the two boxes, when clicked, enables the rotation box as it is.
    connect(chkContratoExp, &QCheckBox::clicked, this, [this](bool v) { chkRevezamento->setEnabled(v); });
    connect(chkAcordo, &QCheckBox::clicked, this, [this](bool v) { chkRevezamento->setEnabled(v); });
    for (QCheckBox* c : {chkRevezamento, chkFrente, chkVencimentos, chkAdmitidos, chkDemitidos})
        connect(c, &QCheckBox::toggled, this, [this] { atualizaVisiveis(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        transfereEscolhas();
        logica_.Relatorio();
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // The employee made current brings his termination's notice and
    // signature dates into the fields.
    connect(lista->grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (!atual.isValid() || atual.row() >= host_.cdsFuncionarios().rowCount()) return;
                transfereEscolhas();
                try {
                    if (!logica_.PadroesDaRescisao(host_.cdsFuncionarios().linha(atual.row()).OUT_ID_FUNCIONARIO)) return;
                } catch (const ErroBanco&) {
                    return;  // the fields keep what they show
                }
                mostraDatasAviso();
            });

    atualizaVisiveis();
    resize(1180, 660);
}

TFrmRelAdmDem::~TFrmRelAdmDem() = default;

void TFrmRelAdmDem::atualizaVisiveis() {
    grpRevezamento->setVisible(chkRevezamento->isChecked());
    lblDescanso->setVisible(chkFrente->isChecked());
    edtDescanso->setVisible(chkFrente->isChecked());
    transfereEscolhas();
    const bool datas = logica_.datasVisiveis();
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicial, lblDataFinal, edtDataInicial, edtDataFinal})
        w->setVisible(datas);
}

void TFrmRelAdmDem::transfereEscolhas() {
    RelAdmDem::Escolhas& e = logica_.e;
    e.contratoExperiencia = chkContratoExp->isChecked();
    e.contratoTemporario = chkContratoTemp->isChecked();
    e.prorrogacao = chkProrrogacao->isChecked();
    e.vencimentos = chkVencimentos->isChecked();
    e.acordoHoras = chkAcordo->isChecked();
    e.dcn = chkDcn->isChecked();
    e.revezamento = chkRevezamento->isChecked();
    e.textoRevezamento = memRevezamento->toPlainText();
    e.avisoEmpregador = chkAvisoEmpregador->isChecked();
    e.avisoEmpregado = chkAvisoEmpregado->isChecked();
    e.dataAviso = edtDataAviso->date();
    e.diasAviso = edtDiasAviso->value();
    e.reciboCtps = chkReciboCtps->isChecked();
    e.etiquetaCtps = chkEtiqueta->isChecked();
    e.dependentesIr = chkDepIr->isChecked();
    e.dependentesSalarioFamilia = chkDepSf->isChecked();
    e.reciboMateriais = chkMateriais->isChecked();
    e.reciboEpi = chkEpi->isChecked();
    e.fichaFrente = chkFrente->isChecked();
    e.fichaVerso = chkVerso->isChecked();
    e.diaDescanso = edtDescanso->text();
    e.admitidos = chkAdmitidos->isChecked();
    e.demitidos = chkDemitidos->isChecked();
    e.dataInicial = edtDataInicial->date();
    e.dataFinal = edtDataFinal->date();
    e.dataAssinatura = edtDataAssinatura->date();
}

bool TFrmRelAdmDem::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    const bool ok = logica_.Mostra();
    const RelAdmDem::Escolhas& e = logica_.e;
    edtDataInicial->setDate(e.dataInicial);
    edtDataFinal->setDate(e.dataFinal);
    mostraDatasAviso();
    memRevezamento->setPlainText(e.textoRevezamento);
    return ok;
}

void TFrmRelAdmDem::mostraDatasAviso() {
    const RelAdmDem::Escolhas& e = logica_.e;
    edtDataAssinatura->setDate(e.dataAssinatura);
    edtDataAviso->setDate(e.dataAviso);
    edtDiasAviso->setValue(e.diasAviso);
}

int TFrmRelAdmDem::Executar() {
    host_.sessao = sessao;
    Prepara();
    return exec();
}

void TFrmRelAdmDem::done(int r) {
    transfereEscolhas();
    logica_.Fecha();
    QDialog::done(r);
}

}  // namespace zorv
