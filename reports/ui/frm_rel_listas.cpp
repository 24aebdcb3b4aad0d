#include "frm_rel_listas.h"

#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "relatorios.h"
#include "editor_data.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zorv {

namespace {

// The shared pick list with its two marking buttons, into `destino`.
QTableView* montaLista(TFrmRelFolha& host, QWidget* dono, QBoxLayout* destino) {
    auto* esquerda = new QVBoxLayout;
    auto* grid = new QTableView(dono);
    grid->setModel(&host.cdsFuncionarios());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setSectionResizeMode(ModeloFuncionarios::ColNome, QHeaderView::Stretch);
    grid->setColumnWidth(ModeloFuncionarios::ColSelecionado, 34);
    grid->setColumnWidth(ModeloFuncionarios::ColCategoria, 70);
    grid->setMinimumWidth(380);
    esquerda->addWidget(grid, 1);
    auto* marca = new QHBoxLayout;
    auto* todos = new QPushButton(QStringLiteral("Marcar todos"), dono);
    auto* nenhum = new QPushButton(QStringLiteral("Desmarcar todos"), dono);
    marca->addWidget(todos);
    marca->addWidget(nenhum);
    marca->addStretch();
    esquerda->addLayout(marca);
    destino->addLayout(esquerda, 1);
    QObject::connect(todos, &QPushButton::clicked, dono, [&host] { host.SelecionaF(true); });
    QObject::connect(nenhum, &QPushButton::clicked, dono, [&host] { host.SelecionaF(false); });
    QObject::connect(grid, &QTableView::clicked, dono, [&host](const QModelIndex& i) {
        if (i.column() != ModeloFuncionarios::ColSelecionado) host.cdsFuncionarios().AlternaSelecao(i.row());
    });
    return grid;
}

// "&Relatório" and "&Sair" at the bottom right.
QPushButton* montaBotoes(QDialog* dono, QBoxLayout* destino) {
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* relatorio = new QPushButton(QStringLiteral("&Relatório"), dono);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), dono);
    botoes->addWidget(relatorio);
    botoes->addWidget(sair);
    destino->addLayout(botoes);
    QObject::connect(sair, &QPushButton::clicked, dono, &QDialog::reject);
    return relatorio;
}

}  // namespace

// ---- TFrmRelEvolucaoSal -----------------------------------------------------

TFrmRelEvolucaoSal::TFrmRelEvolucaoSal(TFrmRelFolha& host, QWidget* pai) : QDialog(pai), host_(host), logica_(host) {
    setObjectName(QStringLiteral("FrmRelEvolucaoSal"));
    setWindowTitle(QStringLiteral("Evolução salarial"));
    auto* l = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    gridFuncionarios = montaLista(host_, this, corpo);
    l->addLayout(corpo, 1);
    btnRelatorio = montaBotoes(this, l);
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { logica_.Relatorio(); });
    resize(560, 520);
}

bool TFrmRelEvolucaoSal::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    return logica_.Mostra();
}

int TFrmRelEvolucaoSal::Executar() {
    host_.sessao = sessao;
    Prepara();
    return exec();
}

void TFrmRelEvolucaoSal::done(int r) {
    logica_.Fecha();
    QDialog::done(r);
}

// ---- TFrmRelFolhaPonto ------------------------------------------------------

TFrmRelFolhaPonto::TFrmRelFolhaPonto(TFrmRelFolha& host, QWidget* pai) : QDialog(pai), host_(host), logica_(host) {
    setObjectName(QStringLiteral("FrmRelFolhaPonto"));
    setWindowTitle(QStringLiteral("Folha de ponto e etiqueta para cartão ponto"));
    auto* principal = new QHBoxLayout(this);
    gridFuncionarios = montaLista(host_, this, principal);

    auto* direita = new QVBoxLayout;
    auto* grupo = new QGroupBox(QStringLiteral("Opção desejada"), this);
    auto* lg = new QVBoxLayout(grupo);
    lg->setContentsMargins(8, 4, 8, 6);
    rgOpcao = new QButtonGroup(grupo);
    const QStringList itens = {QStringLiteral("Folha de ponto"), QStringLiteral("Etiqueta cartão ponto")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], grupo);
        rgOpcao->addButton(r, i);
        lg->addWidget(r);
    }
    rgOpcao->button(0)->setChecked(true);
    direita->addWidget(grupo);

    pnlPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* fp = new QFormLayout(pnlPeriodo);
    fp->setContentsMargins(8, 4, 8, 6);
    auto data = [this] {
        auto* e = new EditorData(pnlPeriodo);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    edtInicio = data();
    edtFim = data();
    fp->addRow(QStringLiteral("Início"), edtInicio);
    fp->addRow(QStringLiteral("Fim"), edtFim);
    direita->addWidget(pnlPeriodo);
    direita->addStretch();
    btnRelatorio = montaBotoes(this, direita);
    principal->addLayout(direita);

    connect(rgOpcao, &QButtonGroup::idClicked, this, [this](int id) {
        logica_.opcao = id;
        pnlPeriodo->setVisible(logica_.periodoVisivel());
    });
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmRelFolhaPonto::Relatorio);
    resize(820, 520);
}

void TFrmRelFolhaPonto::Relatorio() {
    logica_.inicio = edtInicio->date();
    logica_.fim = edtFim->date();
    logica_.Relatorio();
    if (logica_.campoComErro() == RelFolhaPonto::CampoInicio) edtInicio->setFocus();
}

bool TFrmRelFolhaPonto::Prepara() {
    logica_.pEmpresa = sessao.empresa;
    logica_.pAno = sessao.ano();
    logica_.pMes = sessao.mes();
    const bool ok = logica_.Mostra();
    edtInicio->setDate(logica_.inicio);
    edtFim->setDate(logica_.fim);
    const QString secao = RelFolhaPonto::SecaoIni(host_.sessao.idUsuario, sessao.empresa);
    const int l = host_.dm().LeIniFormInt(secao, QStringLiteral("Width"), -1);
    const int a = host_.dm().LeIniFormInt(secao, QStringLiteral("Height"), -1);
    if (l > 0 && a > 0) resize(l, a);
    const int x = host_.dm().LeIniFormInt(secao, QStringLiteral("Left"), -1);
    const int y = host_.dm().LeIniFormInt(secao, QStringLiteral("Top"), -1);
    if (x >= 0 && y >= 0) move(x, y);
    return ok;
}

int TFrmRelFolhaPonto::Executar() {
    host_.sessao = sessao;
    Prepara();
    return exec();
}

void TFrmRelFolhaPonto::done(int r) {
    const QString secao = RelFolhaPonto::SecaoIni(host_.sessao.idUsuario, sessao.empresa);
    try {
        host_.dm().GravaIniForm(secao, QStringLiteral("Left"), QString::number(x()));
        host_.dm().GravaIniForm(secao, QStringLiteral("Top"), QString::number(y()));
        host_.dm().GravaIniForm(secao, QStringLiteral("Width"), QString::number(width()));
        host_.dm().GravaIniForm(secao, QStringLiteral("Height"), QString::number(height()));
    } catch (const ErroBanco& e) {
        // The placement is a convenience: losing it must not stop the close.
        qCWarning(lcFolha).noquote() << "FrmRelFolhaPonto:" << e.mensagem();
    }
    logica_.Fecha();
    QDialog::done(r);
}

// ---- TFrmRelQuadroHorario ---------------------------------------------------

TFrmRelQuadroHorario::TFrmRelQuadroHorario(TRelatorios& host, QWidget* pai) : QDialog(pai), logica_(host) {
    setObjectName(QStringLiteral("FrmRelQuadroHorario"));
    setWindowTitle(QStringLiteral("Quadro de horário"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    EdData = new EditorData(this);
    EdData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EdData->setCalendarPopup(true);
    f->addRow(QStringLiteral("Data para o quadro"), EdData);
    l->addLayout(f);
    l->addWidget(new QLabel(QStringLiteral("Observações"), this));
    memoObs = new QPlainTextEdit(this);
    l->addWidget(memoObs, 1);
    btnRelatorio = montaBotoes(this, l);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmRelQuadroHorario::Relatorio);
    resize(520, 320);
}

void TFrmRelQuadroHorario::Relatorio() {
    logica_.pEmpresa = pEmpresa;
    logica_.pAno = pAno;
    logica_.pMes = pMes;
    logica_.data = EdData->date();
    logica_.observacoes = memoObs->toPlainText().split(QLatin1Char('\n'));
    logica_.Relatorio();
}

int TFrmRelQuadroHorario::Executar() {
    EdData->setDate(QDate::currentDate());
    return exec();
}

// ---- TFrmRelAniversariantes -------------------------------------------------

TFrmRelAniversariantes::TFrmRelAniversariantes(TRelatorios& host, QWidget* pai) : QDialog(pai), logica_(host) {
    setObjectName(QStringLiteral("FrmRelAniversariantes"));
    setWindowTitle(QStringLiteral("Aniversariantes"));
    auto* l = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Aniversário"), this);
    auto* lg = new QVBoxLayout(grupo);
    lg->setContentsMargins(8, 4, 8, 6);
    rgAniversario = new QButtonGroup(grupo);
    const QStringList itens = {QStringLiteral("De nascimento"), QStringLiteral("De admissão")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], grupo);
        rgAniversario->addButton(r, i);
        lg->addWidget(r);
    }
    rgAniversario->button(0)->setChecked(true);
    l->addWidget(grupo);
    auto* f = new QFormLayout;
    edtMovimento = new EditorData(this);
    edtMovimento->setDisplayFormat(QStringLiteral("MM/yyyy"));
    f->addRow(QStringLiteral("Movimento"), edtMovimento);
    l->addLayout(f);
    l->addStretch();
    btnRelatorio = montaBotoes(this, l);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmRelAniversariantes::Relatorio);
    resize(360, 220);
}

void TFrmRelAniversariantes::Prepara() {
    logica_.pEmpresa = pEmpresa;
    logica_.pAno = pAno;
    logica_.pMes = pMes;
    logica_.Mostra();
    edtMovimento->setDate(logica_.movimento);
}

void TFrmRelAniversariantes::Relatorio() {
    logica_.tipo = rgAniversario->checkedId();
    logica_.movimento = edtMovimento->date();
    logica_.Relatorio();
}

int TFrmRelAniversariantes::Executar() {
    Prepara();
    return exec();
}

}  // namespace zorv
