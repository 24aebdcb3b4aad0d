#include "frm_aviso_previo.h"

#include "banco.h"
#include "mensagens.h"
#include "relatorios.h"
#include "editor_data.h"
#include "rotinas.h"
#include "seletor_estabelecimento.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

QDateEdit* Data(QWidget* pai) {
    auto* d = new EditorData(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A date typed whole ("dd/mm/aaaa"); an empty box is no date.
QLineEdit* DataDigitavel(QWidget* pai, const char* nome) {
    auto* d = new QLineEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setInputMask(QStringLiteral("00/00/0000;_"));
    d->setFixedWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return d;
}

QString TextoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The date of a box, or false (with the box naming the field, the focus
// back on it) when something typed there is no whole date.
bool LeData(QLineEdit* e, const QString& campo, QDate& data) {
    QString digitos = e->text();
    digitos.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (digitos.isEmpty()) {
        data = QDate();
        return true;
    }
    const QDate d = DataDigitada(e->text());
    if (!d.isValid()) {
        MostraAviso(TextoDataInvalida(campo));
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        return false;
    }
    data = d;
    return true;
}

QComboBox* Lista(const QStringList& itens, QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->addItem(QString(), -1);
    for (const QString& i : itens) c->addItem(i, i.left(1).toInt());
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(40);
    return c;
}

void MostraSituacao(QLabel* l, AvisoPrevio::Situacao s) {
    l->setText(AvisoPrevio::TextoSituacao(s));
    l->setStyleSheet(s == AvisoPrevio::Situacao::Transmitido ? QStringLiteral("color: green; font-weight: bold")
                                                              : QStringLiteral("color: red; font-weight: bold"));
}

QTableWidgetItem* Figura(const QString& status) {
    auto* i = new QTableWidgetItem;
    if (status == QLatin1String("OK"))
        i->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    else if (status == QLatin1String("ER"))
        i->setIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical));
    return i;
}

}  // namespace

TFrmAvisoPrevio::TFrmAvisoPrevio(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmAvisoPrevio"));
    setWindowTitle(QStringLiteral("Aviso prévio"));
    resize(1350, 660);
    auto* topo = new QVBoxLayout(this);
    seletor = new SeletorEstabelecimento(this);
    topo->addWidget(seletor);
    auto* raiz = new QHBoxLayout;
    topo->addLayout(raiz, 1);

    auto* esquerda = new QVBoxLayout;
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisa funcionário"), this));
    edtPesquisa = new QLineEdit(this);
    busca->addWidget(edtPesquisa, 1);
    btnSeleciona = new QPushButton(QStringLiteral("Selecionar todos"), this);
    busca->addWidget(btnSeleciona);
    esquerda->addLayout(busca);
    grdAvisos = new QTableWidget(0, 6, this);
    grdAvisos->setHorizontalHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Nome"), QStringLiteral("Data do Aviso"),
                                          QString(), QStringLiteral("Dt.Cancelado"), QString()});
    grdAvisos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAvisos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAvisos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAvisos->verticalHeader()->setVisible(false);
    grdAvisos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdAvisos->setColumnWidth(0, 36);
    grdAvisos->setColumnWidth(2, 100);
    grdAvisos->setColumnWidth(3, 28);
    grdAvisos->setColumnWidth(4, 100);
    grdAvisos->setColumnWidth(5, 28);
    esquerda->addWidget(grdAvisos, 1);
    grdAvisos->setFixedWidth(490);
    raiz->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    gbAviso = new QGroupBox(QStringLiteral(" Aviso prévio "), this);
    auto* la = new QGridLayout(gbAviso);
    edtDataAviso = DataDigitavel(gbAviso, "edtDataAviso");
    edtDiasAviso = new QSpinBox(gbAviso);
    edtDiasAviso->setRange(0, 31);
    edtDiasAbono = new QSpinBox(gbAviso);
    edtDiasAbono->setRange(0, 31);
    edtDataPrev = Data(gbAviso);
    edtDataPrev->setReadOnly(true);
    edtDataPrev->setCalendarPopup(false);
    edtDataPrev->setButtonSymbols(QAbstractSpinBox::NoButtons);
    la->addWidget(new QLabel(QStringLiteral("Data do aviso"), gbAviso), 0, 0);
    la->addWidget(new QLabel(QStringLiteral("Dias de aviso"), gbAviso), 0, 1);
    la->addWidget(new QLabel(QStringLiteral("Dias de abono"), gbAviso), 0, 2);
    la->addWidget(new QLabel(QStringLiteral("Data prevista"), gbAviso), 0, 3);
    la->addWidget(edtDataAviso, 1, 0);
    la->addWidget(edtDiasAviso, 1, 1);
    la->addWidget(edtDiasAbono, 1, 2);
    la->addWidget(edtDataPrev, 1, 3);
    la->addWidget(new QLabel(QStringLiteral("Motivo do desligamento"), gbAviso), 2, 0, 1, 4);
    cbMotivo = Lista(AvisoPrevio::MotivosDesligamento(), gbAviso);
    la->addWidget(cbMotivo, 3, 0, 1, 4);
    la->addWidget(new QLabel(QStringLiteral("Observação"), gbAviso), 4, 0, 1, 4);
    edtObs = new QLineEdit(gbAviso);
    edtObs->setMaxLength(100);
    la->addWidget(edtObs, 5, 0, 1, 4);
    lblStatus = new QLabel(gbAviso);
    la->addWidget(lblStatus, 6, 0, 1, 4);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), gbAviso);
    btnGravarSel = new QPushButton(QStringLiteral("Gravar (Selecionados)"), gbAviso);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), gbAviso);
    btnExcluirSel = new QPushButton(QStringLiteral("Excluir (Selecionados)"), gbAviso);
    la->addWidget(btnGravar, 7, 0);
    la->addWidget(btnGravarSel, 7, 1);
    la->addWidget(btnExcluir, 7, 2);
    la->addWidget(btnExcluirSel, 7, 3);
    direita->addWidget(gbAviso);

    gbCancelamento = new QGroupBox(QStringLiteral(" Cancelamento "), this);
    auto* lc = new QGridLayout(gbCancelamento);
    edtCancData = DataDigitavel(gbCancelamento, "edtCancData");
    cbCancMotivo = Lista(AvisoPrevio::MotivosCancelamento(), gbCancelamento);
    cbCancMotivo->setMinimumContentsLength(30);
    lc->addWidget(new QLabel(QStringLiteral("Data"), gbCancelamento), 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Motivo"), gbCancelamento), 0, 1, 1, 3);
    lc->addWidget(edtCancData, 1, 0);
    lc->addWidget(cbCancMotivo, 1, 1, 1, 3);
    lc->addWidget(new QLabel(QStringLiteral("Observação"), gbCancelamento), 2, 0, 1, 4);
    edtCancObs = new QLineEdit(gbCancelamento);
    edtCancObs->setMaxLength(100);
    lc->addWidget(edtCancObs, 3, 0, 1, 4);
    lblCancStatus = new QLabel(gbCancelamento);
    lc->addWidget(lblCancStatus, 4, 0, 1, 4);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), gbCancelamento);
    btnCancelarSel = new QPushButton(QStringLiteral("Cancelar (Selecionados)"), gbCancelamento);
    btnDescancelar = new QPushButton(QStringLiteral("Descancelar"), gbCancelamento);
    btnDescancelarSel = new QPushButton(QStringLiteral("Descancelar (Selecionados)"), gbCancelamento);
    lc->addWidget(btnCancelar, 5, 0);
    lc->addWidget(btnCancelarSel, 5, 1);
    lc->addWidget(btnDescancelar, 5, 2);
    lc->addWidget(btnDescancelarSel, 5, 3);
    direita->addWidget(gbCancelamento);

    auto* gbRel = new QGroupBox(QStringLiteral(" Relatório Desligamento "), this);
    auto* lr = new QHBoxLayout(gbRel);
    rbEmpregado = new QRadioButton(QStringLiteral("Aviso do empregado"), gbRel);
    rbEmpregador = new QRadioButton(QStringLiteral("Aviso do empregador"), gbRel);
    rbEmpregador->setChecked(true);
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), gbRel);
    lr->addWidget(rbEmpregado);
    lr->addWidget(rbEmpregador);
    lr->addStretch(1);
    lr->addWidget(btnRelatorio);
    direita->addWidget(gbRel);
    direita->addStretch(1);
    auto* fim = new QHBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fim->addStretch(1);
    fim->addWidget(btnFechar);
    direita->addLayout(fim);
    raiz->addLayout(direita, 1);

    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(seletor, &SeletorEstabelecimento::mudou, this, [this] { abreEstabelecimento(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { acao([this] { regras->Grava(false); }); });
    connect(btnGravarSel, &QPushButton::clicked, this, [this] { acao([this] { regras->Grava(true); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { acao([this] { regras->Exclui(false); }); });
    connect(btnExcluirSel, &QPushButton::clicked, this, [this] { acao([this] { regras->Exclui(true); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { acao([this] { regras->Cancela(false); }); });
    connect(btnCancelarSel, &QPushButton::clicked, this, [this] { acao([this] { regras->Cancela(true); }); });
    connect(btnDescancelar, &QPushButton::clicked, this, [this] { acao([this] { regras->Descancela(false); }); });
    connect(btnDescancelarSel, &QPushButton::clicked, this, [this] { acao([this] { regras->Descancela(true); }); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        if (!regras || !Relatorios || !leCampos()) return;
        regras->Relatorio(*Relatorios, rbEmpregado->isChecked() ? AvisoPrevio::Carta::Empregado
                                                                : AvisoPrevio::Carta::Empregador);
    });
    connect(btnSeleciona, &QPushButton::clicked, this, [this] {
        if (!regras) return;
        const bool marca = btnSeleciona->text() == QStringLiteral("Selecionar todos");
        regras->SelecionaTodos(marca);
        btnSeleciona->setText(marca ? QStringLiteral("Desmarcar todos") : QStringLiteral("Selecionar todos"));
        mostraLista();
    });
    connect(grdAvisos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (!regras) return;
        if (coluna == 0) regras->Alterna(linha);
        try {
            regras->Posiciona(linha);
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
        }
        mostraLista();
        mostraCampos();
    });
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!regras) return;
        const int l = regras->Localiza(t);
        if (l < 0) return;
        regras->Posiciona(l);
        grdAvisos->selectRow(l);
        mostraCampos();
    });
    for (QLineEdit* d : {edtDataAviso, edtCancData})
        connect(d, &QLineEdit::editingFinished, this, &TFrmAvisoPrevio::aoSairDeData);
    for (QSpinBox* s : {edtDiasAviso, edtDiasAbono})
        connect(s, &QSpinBox::editingFinished, this, &TFrmAvisoPrevio::aoSairDeData);
}

TFrmAvisoPrevio::~TFrmAvisoPrevio() = default;

void TFrmAvisoPrevio::Prepara() {
    seletor->Carrega(sessao.banco(), sessao.empresa, sessao.filial);
    abreEstabelecimento();
}

void TFrmAvisoPrevio::abreEstabelecimento() {
    regras = std::make_unique<AvisoPrevio>(sessao.banco(), seletor->filial(), sessao.ano(), sessao.mes());
    try {
        regras->Abre();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    btnSeleciona->setText(QStringLiteral("Selecionar todos"));
    mostraLista();
    mostraCampos();
}

int TFrmAvisoPrevio::Executar() {
    Prepara();
    exec();
    return 0;
}

template <class F>
void TFrmAvisoPrevio::acao(F f) {
    if (!regras) return;
    if (!leCampos()) return;
    try {
        f();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    mostraLista();
    mostraCampos();
}

void TFrmAvisoPrevio::aoSairDeData() {
    if (!regras || mostrando_) return;
    if (!leCampos()) return;
    regras->Recalcula();
    mostraCampos();
}

bool TFrmAvisoPrevio::leCampos() {
    auto& c = regras->campos;
    QDate aviso, cancelamento;
    if (!LeData(edtDataAviso, QStringLiteral("Data do aviso"), aviso)) return false;
    if (!LeData(edtCancData, QStringLiteral("Data do cancelamento"), cancelamento)) return false;
    c.dataAviso = aviso;
    c.diasAviso = edtDiasAviso->value();
    c.diasAbono = edtDiasAbono->value();
    c.motivo = cbMotivo->currentData().toInt();
    c.obs = edtObs->text();
    c.cancData = cancelamento;
    c.cancMotivo = cbCancMotivo->currentData().toInt();
    c.cancObs = edtCancObs->text();
    return true;
}

void TFrmAvisoPrevio::mostraCampos() {
    mostrando_ = true;
    const auto& c = regras->campos;
    edtDataAviso->setText(TextoData(c.dataAviso));
    edtDiasAviso->setValue(c.diasAviso);
    edtDiasAbono->setValue(c.diasAbono);
    edtDataPrev->setDate(c.dataPrev);
    cbMotivo->setCurrentIndex(std::max(0, cbMotivo->findData(c.motivo)));
    edtObs->setText(c.obs);
    edtCancData->setText(TextoData(c.cancData));
    cbCancMotivo->setCurrentIndex(std::max(0, cbCancMotivo->findData(c.cancMotivo)));
    edtCancObs->setText(c.cancObs);
    gbCancelamento->setVisible(regras->cancelamentoVisivel());
    MostraSituacao(lblStatus, regras->situacaoAviso());
    MostraSituacao(lblCancStatus, regras->situacaoCancelamento());
    for (QPushButton* b : {btnGravar, btnGravarSel, btnExcluir, btnExcluirSel}) b->setEnabled(regras->botoesAviso());
    for (QPushButton* b : {btnCancelar, btnCancelarSel, btnDescancelar, btnDescancelarSel})
        b->setEnabled(regras->botoesCancelamento());
    mostrando_ = false;
}

void TFrmAvisoPrevio::mostraLista() {
    const auto& ls = regras->Linhas();
    grdAvisos->setRowCount(static_cast<int>(ls.size()));
    for (int i = 0; i < static_cast<int>(ls.size()); ++i) {
        const auto& l = ls[i];
        auto* sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sel->setCheckState(l.selecionado ? Qt::Checked : Qt::Unchecked);
        grdAvisos->setItem(i, 0, sel);
        grdAvisos->setItem(i, 1, new QTableWidgetItem(l.nome));
        grdAvisos->setItem(i, 2, new QTableWidgetItem(l.dataAviso.toString(QStringLiteral("dd/MM/yyyy"))));
        grdAvisos->setItem(i, 3, Figura(l.status));
        grdAvisos->setItem(i, 4, new QTableWidgetItem(l.cancData.toString(QStringLiteral("dd/MM/yyyy"))));
        grdAvisos->setItem(i, 5, Figura(l.cancelStatus));
    }
    if (regras->atual() >= 0) grdAvisos->selectRow(regras->atual());
}

}  // namespace zorv
