#include "frm_cad_horario.h"

#include "ligacao_campos.h"
#include "modelo_registros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

// Times are typed and shown as "hh:mm".
void mascaraHora(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setInputMask(QStringLiteral("99:99"));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 20);
    }
}

}  // namespace

TFrmCadHorario::TFrmCadHorario(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadHorario::mostraFlexivel);
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c == QLatin1String("FLEXIVEL")) mostraFlexivel();
    });
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmCadHorario::mostraFlexivel);
}

void TFrmCadHorario::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    QWidget* pag = pagina(0);
    auto* f = qobject_cast<QFormLayout*>(pag->layout());
    for (const char* c : {"ENTRADA", "SAIDA", "INICIO_NOTURNO", "FIM_NOTURNO"}) mascaraHora(editor(QLatin1String(c)));

    cbFlexivel = new QCheckBox(QStringLiteral("Permitida flexibilidade"), pag);
    cbFlexivel->setObjectName(QStringLiteral("cbFlexivel"));
    f->insertRow(3, QString(), cbFlexivel);
    connect(cbFlexivel, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!cdsDados->temRegistro() || (!cdsDados->editando() && !cdsDados->Edita())) {
            mostraFlexivel();
            return;
        }
        cdsDados->DefineValor(QStringLiteral("FLEXIVEL"), marcado ? QStringLiteral("S") : QStringLiteral("N"));
    });

    // The night window in its group.
    grpNoturno = new QGroupBox(QStringLiteral("Horário sujeito a adicional noturno"), pag);
    grpNoturno->setObjectName(QStringLiteral("grpNoturno"));
    auto* gn = new QFormLayout(grpNoturno);
    gn->setLabelAlignment(Qt::AlignRight);
    gn->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const char* c : {"INICIO_NOTURNO", "FIM_NOTURNO", "DURACAO_NOTURNO"}) {
        QWidget* e = editor(QLatin1String(c));
        const QFormLayout::TakeRowResult r = f->takeRow(e);
        QWidget* rotulo = r.labelItem ? r.labelItem->widget() : nullptr;
        delete r.labelItem;
        delete r.fieldItem;
        e->setParent(grpNoturno);
        if (rotulo) rotulo->setParent(grpNoturno);
        gn->addRow(rotulo, e);
    }
    f->addRow(grpNoturno);
    // The stored durations of a non-flexible schedule are computed.
    editor(QStringLiteral("DURACAO_NOTURNO"))->setEnabled(false);

    // The breaks.
    grpIntervalos = new QGroupBox(QStringLiteral("Intervalos"), pag);
    grpIntervalos->setObjectName(QStringLiteral("grpIntervalos"));
    auto* gi = new QVBoxLayout(grpIntervalos);
    dbgIntervalos = new QTableView(grpIntervalos);
    dbgIntervalos->setObjectName(QStringLiteral("dbgIntervalos"));
    modelo_ = new ModeloRegistros(regras.intervalos(), dbgIntervalos);
    modelo_->DefineColunas({QStringLiteral("TIPO"), QStringLiteral("DURACAO"), QStringLiteral("INICIO"),
                            QStringLiteral("TERMINO")});
    dbgIntervalos->setModel(modelo_);
    dbgIntervalos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgIntervalos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgIntervalos->horizontalHeader()->setStretchLastSection(true);
    dbgIntervalos->verticalHeader()->setVisible(false);
    dbgIntervalos->setToolTip(QStringLiteral("Utilize o botão direito para editar ou excluir"));
    dbgIntervalos->setMinimumHeight(120);
    dbgIntervalos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* alterar = new QAction(QStringLiteral("Alterar intervalo"), dbgIntervalos);
    auto* excluir = new QAction(QStringLiteral("Excluir intervalo"), dbgIntervalos);
    dbgIntervalos->addAction(alterar);
    dbgIntervalos->addAction(excluir);
    connect(alterar, &QAction::triggered, this, [this] { AbrePainelIntervalo(false); });
    connect(excluir, &QAction::triggered, this, &TFrmCadHorario::ExcluirIntervaloClick);
    connect(dbgIntervalos, &QTableView::doubleClicked, this, [this] { AbrePainelIntervalo(false); });
    connect(dbgIntervalos, &QTableView::clicked, this,
            [this](const QModelIndex& i) { regras.intervalos()->IrPara(i.row()); });
    btnIncluirIntervalo = new QPushButton(QStringLiteral("Incluir"), grpIntervalos);
    btnIncluirIntervalo->setObjectName(QStringLiteral("btnIncluirIntervalo"));
    btnIncluirIntervalo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(btnIncluirIntervalo, &QPushButton::clicked, this, [this] { AbrePainelIntervalo(true); });
    gi->addWidget(btnIncluirIntervalo);
    gi->addWidget(dbgIntervalos);
    f->addRow(grpIntervalos);

    // The break panel, over the page.
    pnlIntervalo = new QFrame(this);
    pnlIntervalo->setObjectName(QStringLiteral("pnlIntervalo"));
    pnlIntervalo->setFrameShape(QFrame::StyledPanel);
    pnlIntervalo->setAutoFillBackground(true);
    auto* pf = new QFormLayout(pnlIntervalo);
    pf->setLabelAlignment(Qt::AlignRight);
    cbTipoIntervalo = new QComboBox(pnlIntervalo);
    cbTipoIntervalo->setObjectName(QStringLiteral("cbTipoIntervalo"));
    cbTipoIntervalo->addItem(QStringLiteral("Horário fixo"), 1);
    cbTipoIntervalo->addItem(QStringLiteral("Horário variável"), 2);
    edDuracaoIntervalo = new QLineEdit(pnlIntervalo);
    edDuracaoIntervalo->setObjectName(QStringLiteral("edDuracaoIntervalo"));
    edDuracaoIntervalo->setValidator(new QIntValidator(0, 1440, edDuracaoIntervalo));
    edDuracaoIntervalo->setFixedWidth(80);
    edInicioIntervalo = new QLineEdit(pnlIntervalo);
    edInicioIntervalo->setObjectName(QStringLiteral("edInicioIntervalo"));
    edTerminoIntervalo = new QLineEdit(pnlIntervalo);
    edTerminoIntervalo->setObjectName(QStringLiteral("edTerminoIntervalo"));
    mascaraHora(edInicioIntervalo);
    mascaraHora(edTerminoIntervalo);
    pf->addRow(QStringLiteral("Tipo de intervalo"), cbTipoIntervalo);
    pf->addRow(QStringLiteral("Duração (min)"), edDuracaoIntervalo);
    pf->addRow(QStringLiteral("Início"), edInicioIntervalo);
    pf->addRow(QStringLiteral("Término"), edTerminoIntervalo);
    auto* botoes = new QHBoxLayout;
    btnGravarIntervalo = new QPushButton(QStringLiteral("Gravar"), pnlIntervalo);
    btnSairIntervalo = new QPushButton(QStringLiteral("Sair"), pnlIntervalo);
    botoes->addStretch(1);
    botoes->addWidget(btnGravarIntervalo);
    botoes->addWidget(btnSairIntervalo);
    pf->addRow(botoes);
    pnlIntervalo->adjustSize();
    pnlIntervalo->hide();
    ligIntervalo_ = new LigacaoCampos(regras.intervalos(), this);
    ligIntervalo_->Liga(cbTipoIntervalo, QStringLiteral("TIPO"));
    ligIntervalo_->Liga(edDuracaoIntervalo, QStringLiteral("DURACAO"));
    ligIntervalo_->Liga(edInicioIntervalo, QStringLiteral("INICIO"));
    ligIntervalo_->Liga(edTerminoIntervalo, QStringLiteral("TERMINO"));
    connect(btnGravarIntervalo, &QPushButton::clicked, this, &TFrmCadHorario::GravarIntervaloClick);
    connect(btnSairIntervalo, &QPushButton::clicked, this, &TFrmCadHorario::SairIntervaloClick);
    connect(edInicioIntervalo, &QLineEdit::editingFinished, this, [this] {
        ligIntervalo_->GravaEditores();
        regras.SaiDoInicio();
    });
    connect(regras.intervalos(), &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c != QLatin1String("TIPO")) return;
        const bool fixo = regras.intervalos()->valor(QStringLiteral("TIPO")).toInt() == 1;
        edInicioIntervalo->setVisible(fixo);
        edTerminoIntervalo->setVisible(fixo);
        if (auto* pf2 = qobject_cast<QFormLayout*>(pnlIntervalo->layout())) {
            pf2->setRowVisible(edInicioIntervalo, fixo);
            pf2->setRowVisible(edTerminoIntervalo, fixo);
        }
        if (!fixo) regras.SaiDoInicio();
    });
}

void TFrmCadHorario::FormShow() {
    regras.pEmpresa = pEmpresa;
    cdsDados->DefineParametro(QStringLiteral("p1"), pCodigo);
    TFrmCadastro::FormShow();
}

void TFrmCadHorario::mostraFlexivel() {
    const bool flexivel = !regras.horasEditaveis();
    cbFlexivel->setChecked(cdsDados->temRegistro() && flexivel);
    editor(QStringLiteral("ENTRADA"))->setEnabled(!flexivel);
    editor(QStringLiteral("SAIDA"))->setEnabled(!flexivel);
    btnIncluirIntervalo->setEnabled(cdsDados->temRegistro());
}

void TFrmCadHorario::AbrePainelIntervalo(bool novo) {
    if (novo ? !regras.IncluirIntervalo() : !regras.AlterarIntervalo()) return;
    pnlIntervalo->move(270, 200);
    pnlIntervalo->adjustSize();
    pnlIntervalo->raise();
    pnlIntervalo->show();
    pagDados->setEnabled(false);
    PArquivos->setEnabled(false);
    ligIntervalo_->AtualizaEditores();
    emit regras.intervalos()->valorMudou(QStringLiteral("TIPO"));
    cbTipoIntervalo->setFocus();
}

void TFrmCadHorario::fechaPainel() {
    pnlIntervalo->hide();
    pagDados->setEnabled(true);
    PArquivos->setEnabled(true);
}

void TFrmCadHorario::GravarIntervaloClick() {
    if (!ligIntervalo_->GravaEditores()) return;
    regras.GravarIntervalo();
    fechaPainel();
}

void TFrmCadHorario::SairIntervaloClick() {
    regras.SairIntervalo();
    fechaPainel();
}

void TFrmCadHorario::ExcluirIntervaloClick() { regras.ExcluirIntervalo(); }

}  // namespace zorv
