#include "frm_cad_horario_grade.h"
#include "registro_telas.h"

#include "mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TFrmCadHorarioGrade::TFrmCadHorarioGrade(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    connect(regras.dias(), &ControladorRegistro::registroMudou, this, &TFrmCadHorarioGrade::mostraDias);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadHorarioGrade::mostraDias);
}

void TFrmCadHorarioGrade::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    QWidget* pag = pagina(0);
    auto* f = qobject_cast<QFormLayout*>(pag->layout());
    if (QWidget* d = editor(QStringLiteral("DESCRICAO"))) d->installEventFilter(this);

    grpDias = new QGroupBox(QStringLiteral("Jornadas diárias"), pag);
    grpDias->setObjectName(QStringLiteral("grpDias"));
    auto* gl = new QVBoxLayout(grpDias);
    auto* barra = new QHBoxLayout;
    btnIncluirDia = new QPushButton(QStringLiteral("Incluir"), grpDias);
    btnIncluirDia->setObjectName(QStringLiteral("btnIncluirDia"));
    btnHorario = new QPushButton(QStringLiteral("&Horário"), grpDias);
    btnHorario->setObjectName(QStringLiteral("btnHorario"));
    btnTurnos = new QPushButton(QStringLiteral("Cadastro de &turnos"), grpDias);
    btnTurnos->setObjectName(QStringLiteral("btnTurnos"));
    btnTurnos->setToolTip(QStringLiteral("Turnos antigos, com horários fixos por dia da semana"));
    barra->addWidget(btnIncluirDia);
    barra->addWidget(btnHorario);
    barra->addWidget(btnTurnos);
    barra->addStretch(1);
    gl->addLayout(barra);
    dbgDias = new QTableWidget(0, 3, grpDias);
    dbgDias->setObjectName(QStringLiteral("dbgDias"));
    dbgDias->setHorizontalHeaderLabels({QStringLiteral("Dia"), QStringLiteral("Dia da semana"), QStringLiteral("Horário")});
    dbgDias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDias->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDias->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgDias->verticalHeader()->setVisible(false);
    // The day and its name as wide as their titles, the schedule taking the
    // rest: the grid never scrolls sideways.
    const QFontMetrics fm = dbgDias->horizontalHeader()->fontMetrics();
    dbgDias->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Dia")) + 28);
    dbgDias->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("Dia da semana")) + 28);
    dbgDias->horizontalHeader()->setStretchLastSection(true);
    dbgDias->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgDias->setMinimumHeight(200);
    dbgDias->setToolTip(QStringLiteral("Utilize o botão direito para editar ou excluir"));
    dbgDias->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* alterar = new QAction(QStringLiteral("Alterar jornada diária"), dbgDias);
    auto* excluir = new QAction(QStringLiteral("Excluir jornada diária"), dbgDias);
    dbgDias->addAction(alterar);
    dbgDias->addAction(excluir);
    gl->addWidget(dbgDias);
    f->addRow(grpDias);
    connect(alterar, &QAction::triggered, this, [this] { AbrePainel(false); });
    connect(excluir, &QAction::triggered, this, &TFrmCadHorarioGrade::ExcluirDiaClick);
    connect(dbgDias, &QTableWidget::cellDoubleClicked, this, [this] { AbrePainel(false); });
    connect(dbgDias, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0) regras.dias()->IrPara(linha);
    });
    connect(btnIncluirDia, &QPushButton::clicked, this, [this] { AbrePainel(true); });
    connect(btnHorario, &QPushButton::clicked, this, &TFrmCadHorarioGrade::BtHorarioClick);
    connect(btnTurnos, &QPushButton::clicked, this, &TFrmCadHorarioGrade::BtTurnosClick);

    // The panel "  Jornadas diárias".
    pnlJornada = new QFrame(this);
    pnlJornada->setObjectName(QStringLiteral("pnlJornada"));
    pnlJornada->setFrameShape(QFrame::StyledPanel);
    pnlJornada->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(pnlJornada);
    auto* titulo = new QLabel(QStringLiteral("  Jornadas diárias"), pnlJornada);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    pl->addWidget(titulo);
    pnlSemana = new QWidget(pnlJornada);
    auto* sl = new QGridLayout(pnlSemana);
    const char* const nomes[] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                                 "Sexta-Feira",   "Sábado",      "Domingo"};
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(nomes[i]), pnlSemana);
        c->setObjectName(QStringLiteral("cbDia%1").arg(i + 1));
        sl->addWidget(c, i % 4, i / 4);
        cbDias << c;
    }
    pl->addWidget(pnlSemana);
    pnlDia = new QWidget(pnlJornada);
    auto* dl = new QFormLayout(pnlDia);
    dl->setContentsMargins(0, 0, 0, 0);
    cbDia = new QComboBox(pnlDia);
    cbDia->setObjectName(QStringLiteral("cbDia"));
    const char* const dias[] = {"1 - Segunda feira", "2 - Terça feira", "3 - Quarta feira", "4 - Quinta feira",
                                "5 - Sexta feira",   "6 - Sábado",      "7 - Domingo",      "8 - Dia variável"};
    for (int i = 0; i < 8; ++i) cbDia->addItem(QString::fromUtf8(dias[i]), i + 1);
    pl->addWidget(pnlDia);
    auto* hl = new QFormLayout;
    cbHorario = new QComboBox(pnlJornada);
    cbHorario->setObjectName(QStringLiteral("cbHorario"));
    cbHorario->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // "Dia" and "Horário" line up, their choices as wide as the panel.
    auto* lblDia = new QLabel(QStringLiteral("Dia"), pnlDia);
    auto* lblHorario = new QLabel(QStringLiteral("Horário"), pnlJornada);
    const int rotulo = qMax(lblDia->sizeHint().width(), lblHorario->sizeHint().width());
    for (QLabel* r : {lblDia, lblHorario}) {
        r->setMinimumWidth(rotulo);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QFormLayout* fl : {dl, hl}) fl->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    dl->addRow(lblDia, cbDia);
    hl->addRow(lblHorario, cbHorario);
    pl->addLayout(hl);
    auto* botoes = new QHBoxLayout;
    btnGravarJornada = new QPushButton(QStringLiteral("Gravar"), pnlJornada);
    btnSairJornada = new QPushButton(QStringLiteral("Sair"), pnlJornada);
    botoes->addStretch(1);
    botoes->addWidget(btnGravarJornada);
    botoes->addWidget(btnSairJornada);
    pl->addLayout(botoes);
    pnlJornada->hide();
    // Enter in an editor must not press a button of the page or a panel.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connect(btnGravarJornada, &QPushButton::clicked, this, &TFrmCadHorarioGrade::GravarJornadaClick);
    connect(btnSairJornada, &QPushButton::clicked, this, &TFrmCadHorarioGrade::SairJornadaClick);
}

void TFrmCadHorarioGrade::FormShow() {
    regras.pEmpresa = pEmpresa;
    cdsDados->DefineParametro(QStringLiteral("p1"), pCodigo);
    carregaHorarios();
    TFrmCadastro::FormShow();
    mostraDias();
}

void TFrmCadHorarioGrade::carregaHorarios() {
    cbHorario->clear();
    for (const HorarioLista& h : regras.Horarios()) cbHorario->addItem(h.resumo, h.id);
    cbHorario->setCurrentIndex(-1);
}

void TFrmCadHorarioGrade::mostraDias() {
    ControladorRegistro* d = regras.dias();
    const QSignalBlocker b(dbgDias);
    dbgDias->setRowCount(d->quantidade());
    for (int i = 0; i < d->quantidade(); ++i) {
        const int dia = d->valorNaLinha(i, QStringLiteral("DIA")).toInt();
        dbgDias->setItem(i, 0, new QTableWidgetItem(QString::number(dia)));
        dbgDias->setItem(i, 1, new QTableWidgetItem(CadHorarioGrade::DiaSemana(dia)));
        dbgDias->setItem(i, 2, new QTableWidgetItem(regras.resumoDoDia(i)));
    }
    if (d->linhaAtual() >= 0) dbgDias->selectRow(d->linhaAtual());
    btnIncluirDia->setEnabled(cdsDados->temRegistro());
}

void TFrmCadHorarioGrade::AbrePainel(bool novo) {
    if (!cdsDados->temRegistro()) return;
    if (!novo && !regras.dias()->temRegistro()) return;
    novo_ = novo;
    const bool semana = novo && regras.painelSemanal();
    pnlSemana->setVisible(semana);
    pnlDia->setVisible(!semana);
    for (int i = 0; i < 7; ++i) cbDias[i]->setChecked(i < 5);
    if (novo) {
        cbDia->setCurrentIndex(-1);
        cbHorario->setCurrentIndex(-1);
    } else {
        cbDia->setCurrentIndex(cbDia->findData(regras.dias()->valor(QStringLiteral("DIA")).toInt()));
        cbHorario->setCurrentIndex(cbHorario->findData(regras.dias()->valor(QStringLiteral("ID_FO_HORARIO")).toInt()));
    }
    pnlJornada->adjustSize();
    pnlJornada->move(270, 200);
    pnlJornada->raise();
    pnlJornada->show();
    pagDados->setEnabled(false);
    PArquivos->setEnabled(false);
    (semana ? static_cast<QWidget*>(cbDias.first()) : cbDia)->setFocus();
}

void TFrmCadHorarioGrade::fechaPainel() {
    pnlJornada->hide();
    pagDados->setEnabled(true);
    PArquivos->setEnabled(true);
}

void TFrmCadHorarioGrade::GravarJornadaClick() {
    const QVariant horario = cbHorario->currentIndex() >= 0 ? cbHorario->currentData() : QVariant();
    bool ok;
    if (pnlSemana->isVisible()) {
        std::array<bool, 7> marcados{};
        for (int i = 0; i < 7; ++i) marcados[size_t(i)] = cbDias[i]->isChecked();
        ok = regras.GravaSemana(marcados, horario);
    } else {
        const QVariant dia = cbDia->currentIndex() >= 0 ? cbDia->currentData() : QVariant();
        ok = regras.GravaDia(novo_, dia, horario);
    }
    if (!ok) return;  // the panel stays open
    fechaPainel();
    mostraDias();
}

void TFrmCadHorarioGrade::SairJornadaClick() {
    if (regras.dias()->editando()) regras.dias()->CancelaEdicao();
    fechaPainel();
}

void TFrmCadHorarioGrade::ExcluirDiaClick() {
    if (!regras.dias()->temRegistro()) return;
    if (!Confirma(QStringLiteral("Confirma a exclusão do registro?"))) return;
    regras.dias()->Exclui();
    mostraDias();
}

void TFrmCadHorarioGrade::BtHorarioClick() {
    ParametrosTela p;
    p.conexao = cdsDados->conexao().connectionName();
    p.empresa = regras.pEmpresa;
    sessao.abre(QStringLiteral("TFrmCadHorario"), p, this);
    carregaHorarios();
}

void TFrmCadHorarioGrade::BtTurnosClick() {
    ParametrosTela p;
    p.conexao = cdsDados->conexao().connectionName();
    p.empresa = regras.pEmpresa;
    p.codigo = regras.TurnoDeOrigem();
    sessao.abre(QStringLiteral("TFrmCadTurnos"), p, this);
}

bool TFrmCadHorarioGrade::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && o == editor(QStringLiteral("DESCRICAO"))) regras.EntraDescricao();
    return TFrmCadastro::eventFilter(o, e);
}

void TFrmCadHorarioGrade::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
}

}  // namespace zorv
