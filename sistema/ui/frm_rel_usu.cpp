/*
 * Edits the user's report templates in two ways, as a grid of columns or as the template's own
 * text, on top of the base registry form. Both ways save through regras.GravaModelo, and
 * AbreMontagem then reads the template back, so after a save the two tabs show the same stored
 * content. The grid itself holds the design while it is edited: DesenhoDaTela reads it and
 * MostraDesenho rebuilds it. A template that does not translate into columns can be changed only
 * as text.
 */
#include "frm_rel_usu.h"

#include "mensagens.h"
#include "relatorios.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

enum Coluna { cCampo, cLargura, cAlinhamento };

// The position in this list is the index that alinhamentoDe and indiceDe translate: 0 left, 1
// centre, 2 right. A change of order here must be made in both.
const QStringList kAlinhamentos = {QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")};

// An index other than 1 or 2, including the -1 of a combo box without a choice, counts as left.
rel::Alinhamento alinhamentoDe(int i) {
    switch (i) {
    case 1: return rel::Alinhamento::Centro;
    case 2: return rel::Alinhamento::Direita;
    default: return rel::Alinhamento::Esquerda;
    }
}

int indiceDe(rel::Alinhamento a) {
    switch (a) {
    case rel::Alinhamento::Centro: return 1;
    case rel::Alinhamento::Direita: return 2;
    default: return 0;
    }
}

}  // namespace

// Base classes are constructed before members, so regras can take the base's cdsDados. Monta is
// called from this body, where virtual calls already reach this class's overrides, MontaPaginas
// among them.
TFrmRelUsu::TFrmRelUsu(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtRelatorios->setVisible(true);
    resize(1040, 715);
}

void TFrmRelUsu::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    QWidget* montagem = pagina(1);
    // A widget accepts one layout only, so the one that may already be there must go before the
    // new one is installed; deleting a null pointer does nothing.
    delete montagem->layout();
    auto* lm = new QVBoxLayout(montagem);
    tabsMontagem = new QTabWidget(montagem);
    tabsMontagem->setObjectName(QStringLiteral("tabsMontagem"));
    lm->addWidget(tabsMontagem);

    // ---- the designer ----
    tabColunas = new QWidget;
    tabsMontagem->addTab(tabColunas, QStringLiteral("Colunas"));
    lblAviso = new QLabel(tabColunas);
    lblAviso->setWordWrap(true);
    lblAviso->setVisible(false);
    edTitulo = new QLineEdit(tabColunas);
    edTitulo->setObjectName(QStringLiteral("edTitulo"));
    edTitulo->setMaxLength(100);
    rbRetrato = new QRadioButton(QStringLiteral("Retrato"), tabColunas);
    rbPaisagem = new QRadioButton(QStringLiteral("Paisagem"), tabColunas);
    rbRetrato->setChecked(true);
    auto* orientacao = new QHBoxLayout;
    orientacao->addWidget(rbRetrato);
    orientacao->addWidget(rbPaisagem);
    orientacao->addStretch(1);
    cbGrupo = new QComboBox(tabColunas);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    // This entry must stay at index 0, where MostraDesenho falls back when the design's grouping
    // field is not in the list.
    cbGrupo->addItem(QStringLiteral("(sem agrupamento)"), QString());
    for (const QString& c : DesenhoRelatorio::Campos()) cbGrupo->addItem(DesenhoRelatorio::Rotulo(c), c);
    cbGrupo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* f = new QFormLayout;
    f->setLabelAlignment(Qt::AlignRight);
    f->addRow(QStringLiteral("Título"), edTitulo);
    f->addRow(QStringLiteral("Orientação"), orientacao);
    f->addRow(QStringLiteral("Agrupar por"), cbGrupo);

    grdColunas = new QTableWidget(0, 3, tabColunas);
    grdColunas->setObjectName(QStringLiteral("grdColunas"));
    grdColunas->setHorizontalHeaderLabels(
        {QStringLiteral("Campo"), QStringLiteral("Largura (mm)"), QStringLiteral("Alinhamento")});
    grdColunas->verticalHeader()->setVisible(false);
    grdColunas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdColunas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdColunas->horizontalHeader()->setSectionResizeMode(cCampo, QHeaderView::Stretch);
    grdColunas->verticalHeader()->setDefaultSectionSize(grdColunas->fontMetrics().height() + 8);

    btSobe = new QPushButton(QStringLiteral("Subir"), tabColunas);
    btDesce = new QPushButton(QStringLiteral("Descer"), tabColunas);
    btVisualizar = new QPushButton(QStringLiteral("Visualizar"), tabColunas);
    btVisualizar->setObjectName(QStringLiteral("btVisualizar"));
    btGravarMontagem = new QPushButton(QStringLiteral("Gravar montagem"), tabColunas);
    btGravarMontagem->setObjectName(QStringLiteral("btGravarMontagem"));
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(btSobe);
    ordem->addWidget(btDesce);
    ordem->addStretch(1);

    // The fields' list takes the page's height; the choices and the
    // buttons stand beside it.
    auto* lado = new QVBoxLayout;
    lado->addLayout(f);
    lado->addLayout(ordem);
    lado->addStretch(1);
    lado->addWidget(btVisualizar);
    lado->addWidget(btGravarMontagem);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(grdColunas, 3);
    corpo->addLayout(lado, 2);

    auto* lc = new QVBoxLayout(tabColunas);
    lc->addWidget(lblAviso);
    lc->addLayout(corpo, 1);
    // Puts the fields in the grid before a template is loaded; those that the default design does
    // not hold as columns come unticked.
    MostraDesenho(DesenhoRelatorio{});

    // ---- the template's text ----
    auto* tabTexto = new QWidget;
    tabsMontagem->addTab(tabTexto, QStringLiteral("Texto do modelo"));
    mmoModelo = new QPlainTextEdit(tabTexto);
    mmoModelo->setObjectName(QStringLiteral("mmoModelo"));
    mmoModelo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    btGravarTexto = new QPushButton(QStringLiteral("Conferir e gravar"), tabTexto);
    btGravarTexto->setObjectName(QStringLiteral("btGravarTexto"));
    auto* bt = new QHBoxLayout;
    bt->addStretch(1);
    bt->addWidget(btGravarTexto);
    auto* lt = new QVBoxLayout(tabTexto);
    lt->addWidget(mmoModelo, 1);
    lt->addLayout(bt);

    // currentRow() is -1 when no row is current, and MoveLinha ignores the call.
    connect(btSobe, &QPushButton::clicked, this, [this] { MoveLinha(grdColunas->currentRow(), -1); });
    connect(btDesce, &QPushButton::clicked, this, [this] { MoveLinha(grdColunas->currentRow(), +1); });
    connect(btGravarMontagem, &QPushButton::clicked, this, &TFrmRelUsu::btGravarMontagemClick);
    connect(btVisualizar, &QPushButton::clicked, this, &TFrmRelUsu::btVisualizarClick);
    connect(btGravarTexto, &QPushButton::clicked, this, &TFrmRelUsu::btGravarTextoClick);
}

// Takes only the ticked rows, in grid order, so the width and alignment of the others are not part
// of the result. MoveLinha needs those too and reads the rows itself.
DesenhoRelatorio TFrmRelUsu::DesenhoDaTela() const {
    DesenhoRelatorio d;
    d.titulo = edTitulo->text().trimmed();
    d.paisagem = rbPaisagem->isChecked();
    d.agrupamento = cbGrupo->currentData().toString();
    for (int i = 0; i < grdColunas->rowCount(); ++i) {
        const QTableWidgetItem* campo = grdColunas->item(i, cCampo);
        if (!campo || campo->checkState() != Qt::Checked) continue;
        // These casts are unchecked: they rely on MostraDesenho having placed exactly these widget
        // types in the two columns. Another editor there requires changes here and in MoveLinha.
        const auto* largura = static_cast<QDoubleSpinBox*>(grdColunas->cellWidget(i, cLargura));
        const auto* alinhamento = static_cast<QComboBox*>(grdColunas->cellWidget(i, cAlinhamento));
        d.colunas.push_back(
            ColunaDesenho{campo->data(Qt::UserRole).toString(), largura->value(), alinhamentoDe(alinhamento->currentIndex())});
    }
    return d;
}

// Rebuilds the whole grid, dropping what was on it. If the design has columns C, A and Campos()
// gives A, B, C, the rows come out as C, A, B with the first two ticked; B gets width 30 and left
// alignment.
void TFrmRelUsu::MostraDesenho(const DesenhoRelatorio& d) {
    edTitulo->setText(d.titulo);
    (d.paisagem ? rbPaisagem : rbRetrato)->setChecked(true);
    // findData gives -1 for an unknown field, and qMax turns that into 0, the entry without
    // grouping.
    cbGrupo->setCurrentIndex(qMax(0, cbGrupo->findData(d.agrupamento)));
    // The chosen columns first, in their order; then the other fields.
    std::vector<ColunaDesenho> linhas = d.colunas;
    QStringList usados;
    for (const ColunaDesenho& c : d.colunas) usados << c.campo;
    for (const QString& c : DesenhoRelatorio::Campos())
        if (!usados.contains(c)) linhas.push_back(ColunaDesenho{c, 30, rel::Alinhamento::Esquerda});
    // Going through zero rows removes the old items and cell widgets, so none of the previous
    // design's editors stays behind.
    grdColunas->setRowCount(0);
    grdColunas->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const ColunaDesenho& c = linhas[size_t(i)];
        auto* campo = new QTableWidgetItem(DesenhoRelatorio::Rotulo(c.campo));
        campo->setData(Qt::UserRole, c.campo);
        campo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The design's columns fill the first d.colunas.size() rows, so the row number alone tells
        // whether the field was chosen.
        campo->setCheckState(i < int(d.colunas.size()) ? Qt::Checked : Qt::Unchecked);
        grdColunas->setItem(i, cCampo, campo);
        auto* largura = new QDoubleSpinBox(grdColunas);
        // The range must be set before the value, since a spin box's default maximum of 99.99
        // would cut a width of 150. Values outside the range are clamped: 3 shows as 5 and 300 as
        // 277, and the next save of the design stores the clamped number.
        largura->setRange(5, 277);
        largura->setDecimals(1);
        largura->setValue(c.largura);
        grdColunas->setCellWidget(i, cLargura, largura);
        auto* alinhamento = new QComboBox(grdColunas);
        alinhamento->addItems(kAlinhamentos);
        alinhamento->setCurrentIndex(indiceDe(c.alinhamento));
        grdColunas->setCellWidget(i, cAlinhamento, alinhamento);
    }
    grdColunas->resizeColumnToContents(cLargura);
    grdColunas->resizeColumnToContents(cAlinhamento);
}

// Swaps two rows by copying every row to memory, exchanging the pair and redrawing the grid,
// because the editors are cell widgets and do not travel with the items.
void TFrmRelUsu::MoveLinha(int linha, int sentido) {
    const int destino = linha + sentido;
    // linha needs its own test: with no current row, moving down gives -1 + 1 = 0, a destination
    // that looks valid.
    if (linha < 0 || destino < 0 || destino >= grdColunas->rowCount()) return;
    // Used for the title, orientation and grouping; its columns are replaced below by the full
    // list of rows.
    DesenhoRelatorio d = DesenhoDaTela();
    // The rows as they stand, ticked or not, with the two swapped.
    struct Linha {
        ColunaDesenho coluna;
        bool marcada;
    };
    std::vector<Linha> linhas;
    for (int i = 0; i < grdColunas->rowCount(); ++i) {
        const auto* largura = static_cast<QDoubleSpinBox*>(grdColunas->cellWidget(i, cLargura));
        const auto* alinhamento = static_cast<QComboBox*>(grdColunas->cellWidget(i, cAlinhamento));
        linhas.push_back({ColunaDesenho{grdColunas->item(i, cCampo)->data(Qt::UserRole).toString(), largura->value(),
                                        alinhamentoDe(alinhamento->currentIndex())},
                          grdColunas->item(i, cCampo)->checkState() == Qt::Checked});
    }
    std::swap(linhas[size_t(linha)], linhas[size_t(destino)]);
    d.colunas.clear();
    // Unticked rows go in as columns too, otherwise MostraDesenho would push them behind the
    // ticked ones. It then ticks every row, and the loop after it restores the real marks.
    for (const Linha& l : linhas) d.colunas.push_back(l.coluna);
    MostraDesenho(d);
    for (int i = 0; i < int(linhas.size()); ++i)
        grdColunas->item(i, cCampo)->setCheckState(linhas[size_t(i)].marcada ? Qt::Checked : Qt::Unchecked);
    // The selection follows the moved row, so repeated clicks keep moving the same field.
    grdColunas->setCurrentCell(destino, cCampo);
}

// Reloads both tabs from the current record's template, replacing edits not yet saved on either of
// them. Without a record it leaves the screen as it is.
void TFrmRelUsu::AbreMontagem() {
    if (!cdsDados->temRegistro()) return;
    pagDados->setCurrentIndex(1);
    const QByteArray xml = regras.Modelo();
    mmoModelo->setPlainText(QString::fromUtf8(xml));
    const std::optional<DesenhoRelatorio> d = DesenhoRelatorio::DoModelo(xml);
    // When DoModelo gives no design, the grid still holds the previous one. Disabling the tab also
    // disables its save button, so that old design cannot be written over this template.
    tabColunas->setEnabled(d.has_value());
    lblAviso->setVisible(!d);
    if (d) {
        MostraDesenho(*d);
        tabsMontagem->setCurrentIndex(0);
    } else {
        lblAviso->setText(QStringLiteral("Este modelo não foi montado por colunas: altere-o pelo texto do modelo."));
        tabsMontagem->setCurrentIndex(1);
    }
}

void TFrmRelUsu::BtIncluirClick() {
    // The page "Montagem" would still show the previous record's template, so the first page is
    // brought up before the base begins the new record.
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtIncluirClick();
}

void TFrmRelUsu::BtGravarClick() {
    TFrmCadastro::BtGravarClick();
    // The base method returns no result, so the dataset's state decides: while it is still
    // editing, the user stays on the current page.
    if (!cdsDados->editando()) AbreMontagem();
}

void TFrmRelUsu::BtRelatoriosClick() {
    if (!host || !cdsDados->temRegistro()) return;
    regras.Executa(*host);
}

void TFrmRelUsu::BtLocalizarClick() {
    // The id is compared before and after so that finding the same record again does not reload
    // "Montagem" and drop unsaved edits. With no record before, antes is an invalid QVariant,
    // which differs from a real id, so the first record found opens the page.
    const QVariant antes = cdsDados->temRegistro() ? cdsDados->valor(QStringLiteral("ID_RELATORIOS")) : QVariant();
    TFrmCadastro::BtLocalizarClick();
    if (cdsDados->temRegistro() && cdsDados->valor(QStringLiteral("ID_RELATORIOS")) != antes) AbreMontagem();
}

// Returns true only once the template is stored; btVisualizarClick depends on this to run the
// report only after a successful save. A design without ticked fields is refused before
// GravaModelo is called.
bool TFrmRelUsu::gravaMontagem() {
    if (!cdsDados->temRegistro()) return false;
    const DesenhoRelatorio d = DesenhoDaTela();
    if (d.colunas.empty()) {
        MostraAtencao(QStringLiteral("Marque ao menos um campo para o relatório."));
        return false;
    }
    if (!regras.GravaModelo(d.Modelo())) return false;
    // Reading the template back also reorders the grid: unticked fields fall behind the chosen
    // ones and return to the default width and alignment.
    AbreMontagem();
    return true;
}

void TFrmRelUsu::btGravarMontagemClick() { gravaMontagem(); }

void TFrmRelUsu::btVisualizarClick() {
    // What is shown is what is saved.
    if (gravaMontagem()) BtRelatoriosClick();
}

void TFrmRelUsu::btGravarTextoClick() {
    if (!cdsDados->temRegistro()) return;
    const QByteArray xml = mmoModelo->toPlainText().toUtf8();
    // The check yields a value only on failure. Its message is then shown and the text stays in
    // the editor, unsaved.
    if (const std::optional<FalhaModelo> f = ConfereModelo(xml)) {
        MostraErro(f->texto());
        return;
    }
    // AbreMontagem judges the new text again, so an edit made here can enable or disable the
    // "Colunas" tab.
    if (regras.GravaModelo(xml)) AbreMontagem();
}

}  // namespace zorv
