/*
 * Builds the payroll accounting dialog and passes its buttons on to a Contabilizacao object, which
 * generates, transfers and exports the entries. The constructor only lays out widgets and connects
 * signals. The first show event runs FormShow, which creates logica_ from the session, restores
 * the saved choices and fills the grid. After a successful generation the grid is rebuilt from
 * what logica_ holds, so the table is a copy and never the source of the data. Closing by way of
 * done writes the month, year and department switch back for the next opening.
 */
#include "frm_gera_contabilidade.h"

#include "dm_conexao_sql.h"
#include "formato_exibicao.h"
#include "rotinas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

// January sits at 0, so these positions match the indexes of CBMes, and the month number is always
// index + 1. Some names hold non-ASCII letters, which is why they are converted with fromUtf8.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Builds a titled row of radio buttons in which a button's id is its position in itens; folha()
// and arquivoClick test those ids, so reordering the texts changes what a choice means. The first
// item starts checked, so itens must hold at least one entry: button(0) is null for an empty
// group.
QButtonGroup* grupo(QWidget* dono, const QString& titulo, const QStringList& itens, QLayout* destino) {
    auto* caixa = new QGroupBox(titulo, dono);
    auto* l = new QHBoxLayout(caixa);
    auto* g = new QButtonGroup(dono);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        g->addButton(r, i);
        l->addWidget(r);
    }
    g->button(0)->setChecked(true);
    destino->addWidget(caixa);
    return g;
}

}  // namespace

TFrmGeraContabilidade::TFrmGeraContabilidade(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Contabilização"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(QStringLiteral("Movimento"), this);
    auto* gp = new QGridLayout(periodo);
    CBMes = new QComboBox(periodo);
    // Items are added in month order with a two-digit number, so index 0 reads "01 - Janeiro" and
    // index 11 "12 - Dezembro".
    for (int i = 0; i < 12; ++i)
        CBMes->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(kMeses[i])));
    SEAno = new QSpinBox(periodo);
    // QSpinBox clamps setValue to this range, so a stored year outside it ends at the nearest
    // limit when FormShow restores it.
    SEAno->setRange(2000, 2050);
    EdtDia = new QLineEdit(periodo);
    EdtDia->setMaxLength(2);
    // The pattern limits typing to two digits but still admits an empty field or a number such as
    // 99; the day is passed to Gera, whose false result sends the focus back here.
    EdtDia->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), EdtDia));
    EdtDia->setMaximumWidth(50);
    gp->addWidget(new QLabel(QStringLiteral("Mês"), periodo), 0, 0);
    gp->addWidget(CBMes, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Ano"), periodo), 0, 2);
    gp->addWidget(SEAno, 0, 3);
    gp->addWidget(new QLabel(QStringLiteral("Dia do lançamento"), periodo), 1, 0);
    gp->addWidget(EdtDia, 1, 1, Qt::AlignLeft);
    topo->addWidget(periodo);
    rgpFolha = grupo(this, QStringLiteral("Folha"), {QStringLiteral("Mensal"), QStringLiteral("13º salário")}, topo);
    ChbSeparaDep = new QCheckBox(QStringLiteral("Separar por departamento"), this);
    topo->addWidget(ChbSeparaDep);
    RgTipoTxt = grupo(this, QStringLiteral("Tipo do arquivo texto"),
                      {QStringLiteral("Tamanho fixo"), QStringLiteral("Separador")}, topo);
    topo->addStretch(1);
    raiz->addLayout(topo);

    auto* botoes = new QHBoxLayout;
    BtnGerar = new QPushButton(QStringLiteral("Gerar lançamentos"), this);
    BtnTransferir = new QPushButton(QStringLiteral("Transferir lançamentos"), this);
    BtnArquivo = new QPushButton(QStringLiteral("Gerar arquivo texto"), this);
    for (QPushButton* b : {BtnGerar, BtnTransferir, BtnArquivo}) {
        // QDialog makes push buttons auto-default, and then Enter in a field could click one of
        // them; with this off, Enter in the day field does not start a generation.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    raiz->addLayout(botoes);

    // The six columns are filled by position in mostraGrade, so the header texts and the cell list
    // there must keep the same order.
    DBGrid = new QTableWidget(0, 6, this);
    DBGrid->setHorizontalHeaderLabels({QStringLiteral("Movimento"), QStringLiteral("Data"), QStringLiteral("Débito"),
                                       QStringLiteral("Crédito"), QStringLiteral("Valor"), QStringLiteral("Histórico")});
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->verticalHeader()->setVisible(false);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DBGrid, 1);
    auto* aviso = new QLabel(QStringLiteral("Atenção: o valor de INSS da empresa é calculado pela emissão da GPS, se houve "
                                            "alteração nos cálculos a mesma deve ser re-emitida."),
                             this);
    aviso->setWordWrap(true);
    raiz->addWidget(aviso);
    resize(1000, 560);

    // Connected last on purpose: adding the first item to CBMes already changes its index, and
    // mudouMes writes to EdtDia, which does not exist at that point.
    connect(CBMes, &QComboBox::currentIndexChanged, this, &TFrmGeraContabilidade::mudouMes);
    connect(SEAno, &QSpinBox::valueChanged, this, &TFrmGeraContabilidade::mudouMes);
    connect(BtnGerar, &QPushButton::clicked, this, &TFrmGeraContabilidade::gerarClick);
    connect(BtnTransferir, &QPushButton::clicked, this, &TFrmGeraContabilidade::transferirClick);
    connect(BtnArquivo, &QPushButton::clicked, this, &TFrmGeraContabilidade::arquivoClick);
}

TFrmGeraContabilidade::~TFrmGeraContabilidade() = default;

// The user id is part of the section, so sessao must be filled in before the settings are read or
// written.
QString TFrmGeraContabilidade::secao() const {
    return TDmConexaoSql::CaminhoIniForm(QStringLiteral("TFrmGeraContabilidade"), sessao.idUsuario);
}

// Sets up logica_ first, since the button visibility and the grid below depend on it. Month and
// year start from the session's movement, or from today when that date is invalid, and a value
// saved for the user replaces them.
void TFrmGeraContabilidade::FormShow() {
    logica_ = std::make_unique<Contabilizacao>(sessao.banco(), sessao.empresa, sessao.filial);
    const QDate mov = sessao.movimento.isValid() ? sessao.movimento : QDate::currentDate();
    int m = mov.month(), a = mov.year();
    bool separa = false;
    if (pDm) {
        // The setting holds the combo index, not the month number. For March the default passed is
        // 2, and adding 1 gives m = 3 again.
        m = pDm->LeIniFormInt(secao(), QStringLiteral("CBMes"), m - 1) + 1;
        a = pDm->LeIniFormInt(secao(), QStringLiteral("SEAno"), a);
        separa = pDm->LeIniFormBool(secao(), QStringLiteral("ChbSeparaDep"), false);
    }
    // A saved index outside the list is pulled back in: 15 gives m = 16, and qBound turns 15 into
    // 11, December.
    CBMes->setCurrentIndex(qBound(0, m - 1, 11));
    SEAno->setValue(a);
    ChbSeparaDep->setChecked(separa);
    // Called directly because the setters emit nothing when the value does not change, for example
    // January of 2000 on a new dialog, and the day would stay empty.
    mudouMes();
    BtnTransferir->setVisible(logica_->TemPlano());
    mostraGrade();
}

// The dialog is shown inside exec, which triggers FormShow, so sessao, pDm and pPasta have to be
// set before this call.
int TFrmGeraContabilidade::Executar() { return exec(); }

// The flag keeps later show events, such as a restore after minimizing, from running FormShow
// again, which would replace logica_ and reset the controls.
void TFrmGeraContabilidade::showEvent(QShowEvent* e) {
    if (!iniciado_) {
        iniciado_ = true;
        FormShow();
    }
    QDialog::showEvent(e);
}

// Accepting, rejecting and closing the window all end in QDialog::done, so overriding it covers
// each way out. The base call stays outside the try block and runs whether or not the settings
// were written.
void TFrmGeraContabilidade::done(int r) {
    if (pDm) {
        try {
            pDm->GravaIniForm(secao(), QStringLiteral("CBMes"), QString::number(CBMes->currentIndex()));
            pDm->GravaIniForm(secao(), QStringLiteral("SEAno"), QString::number(SEAno->value()));
            pDm->GravaIniFormBool(secao(), QStringLiteral("ChbSeparaDep"), ChbSeparaDep->isChecked());
        } catch (...) {
            // The settings are a convenience: closing never fails on them.
        }
    }
    QDialog::done(r);
}

int TFrmGeraContabilidade::mes() const { return CBMes->currentIndex() + 1; }

// Only id 1 selects the 13th salary; any other id counts as the monthly payroll.
FolhaContabil TFrmGeraContabilidade::folha() const {
    return rgpFolha->checkedId() == 1 ? FolhaContabil::Decimo : FolhaContabil::Mensal;
}

// Replaces the day with the one UltimoDia gives for the selected month and year, so a day typed by
// hand is lost when either changes.
void TFrmGeraContabilidade::mudouMes() {
    EdtDia->setText(QString::number(Contabilizacao::UltimoDia(mes(), SEAno->value())));
}

// Text that is not a number, including an empty field, is passed to Gera as day 0. When Gera
// returns false the grid keeps its earlier rows and the focus goes to the day.
void TFrmGeraContabilidade::gerarClick() {
    if (!logica_) return;
    bool ok = false;
    const int dia = EdtDia->text().toInt(&ok);
    if (logica_->Gera(ok ? dia : 0, mes(), SEAno->value(), folha(), ChbSeparaDep->isChecked()))
        mostraGrade();
    else
        EdtDia->setFocus();
}

// Does nothing while the grid is empty, so a batch has to be on screen first.
void TFrmGeraContabilidade::transferirClick() {
    // The batch shown carries its own month and payroll: the controls may
    // have been changed since it was generated.
    if (logica_ && DBGrid->rowCount() > 0) logica_->Transfere();
}

// A negative idTemp means there is no batch to write, and the click is then ignored.
void TFrmGeraContabilidade::arquivoClick() {
    if (logica_ && logica_->idTemp() >= 0)
        logica_->GeraArquivo(RgTipoTxt->checkedId() == 1 ? TipoTextoContabil::Separador : TipoTextoContabil::TamanhoFixo,
                             pPasta.isEmpty() ? PastaArquivosFolha() : pPasta);
}

// Rebuilds the whole table from logica_, or empties it when logica_ does not exist yet. Setting
// the row count drops surplus rows, and setItem takes ownership of the new cell and deletes the
// one it replaces.
void TFrmGeraContabilidade::mostraGrade() {
    const auto linhas = logica_ ? logica_->Lancamentos() : std::vector<LancamentoContabil>{};
    DBGrid->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LancamentoContabil& l = linhas[size_t(i)];
        const QStringList cels = {l.movimento, l.data.toString(QStringLiteral("dd/MM/yyyy")), l.debito, l.credito,
                                  QString::fromStdString(l.valor.textoBr(2)), l.historico};
        for (int c = 0; c < cels.size(); ++c) {
            auto* it = new QTableWidgetItem(cels[c]);
            // Column 4 is the amount, aligned right so that the decimals line up.
            if (c == 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid->setItem(i, c, it);
        }
    }
    DBGrid->resizeColumnsToContents();
}

}  // namespace zorv
