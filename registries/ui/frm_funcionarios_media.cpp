/*
 * Shows one employee's monthly movements in two grids, the typed rows from cdsDados and the
 * calculated ones from regras, with an entry tab for the typed rows. FormShow gives the employee's
 * id to both regras and the query parameter before the base class's FormShow runs. Signals from
 * cdsDados then keep the entry tab and the month field in step with the record and its state. The
 * month field is not bound to a column: its text travels through regras.mesDigitado, which is set
 * again just before saving.
 */
#include "frm_funcionarios_media.h"
#include "campo_valor.h"
#include "registro_telas.h"

#include "ligacao_campos.h"
#include "modelo_registros.h"

#include <QBrush>
#include <QColor>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

const QColor kCinzaClaro(0xE8, 0xE8, 0xE8);
// Both grids use these titles by position, so the order has to match the DefineColunas list and
// the cells built in AtualizaCalculadas.
const QStringList kTitulos = {QStringLiteral("Movimento"), QStringLiteral("Falta em Hrs."), QStringLiteral("Horas"),
                              QStringLiteral("Valor"), QStringLiteral("Vlr.Último"), QStringLiteral("Tipo")};

// The typed rows: the month as mm/yyyy, the kind as its text, the 13th's
// rows on light grey.
class ModeloMedias : public ModeloRegistros {
public:
    ModeloMedias(ControladorRegistro* dados, QObject* pai) : ModeloRegistros(dados, pai), dados_(dados) {}
    QVariant data(const QModelIndex& i, int papel) const override {
        const QString campo = campoDaColuna(i.column());
        if (papel == Qt::BackgroundRole) {
            // The test reads the row's kind whatever the column, so the whole row is coloured.
            // Trimming lets a padded "D " count as "D".
            if (valor(i.row(), QStringLiteral("TIPO_MOVIMENTO")).toString().trimmed() == QLatin1String("D"))
                return QBrush(kCinzaClaro);
            return {};
        }
        if (papel == Qt::DisplayRole) {
            if (campo == QLatin1String("DT_MOVIMENTO"))
                return CadFuncionariosMedia::TextoMes(valor(i.row(), campo).toDate());
            if (campo == QLatin1String("TIPO_MOVIMENTO"))
                return CadFuncionariosMedia::TextoTipo(valor(i.row(), campo).toString());
        }
        return ModeloRegistros::data(i, papel);
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        // A column beyond the six titles falls through to the base class instead of indexing past
        // the list.
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < kTitulos.size()) return kTitulos[secao];
        return ModeloRegistros::headerData(secao, o, papel);
    }
    // Without ItemIsEditable the cells cannot be changed in the grid; changes go through the entry
    // tab.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

private:
    // The raw value of a row (the row being edited from the edit buffer).
    QVariant valor(int linha, const QString& campo) const {
        // A row whose kind is changed to "D" thus reads as a 13th's row before it is saved, while
        // the other rows keep their own values.
        if (linha == linhaAtual() && dados_->editando()) return dados_->valor(campo);
        return dados_->valorNaLinha(linha, campo);
    }
    ControladorRegistro* dados_;
};

// The item is created without an owner; the model takes it over in appendRow.
QStandardItem* celula(const QString& texto, bool numero) {
    auto* item = new QStandardItem(texto);
    item->setEditable(false);
    if (numero) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// The base class is constructed first, so cdsDados already exists when regras receives it. The
// month follows the state signal as well as the record signal, because an edit can end without a
// move to another record and the field must then show the stored month again.
TFrmFuncionariosMedia::TFrmFuncionariosMedia(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtRelatorios->setVisible(false);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmFuncionariosMedia::habilitaPagina);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmFuncionariosMedia::mostraMes);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmFuncionariosMedia::mostraMes);
}

// The base call has to come first, since the code below needs tab1's layout and the TIPO_MOVIMENTO
// editor.
void TFrmFuncionariosMedia::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    // the month, typed as mm/yyyy, below the kind
    auto* f = static_cast<QFormLayout*>(tab1->layout());
    int linha = -1;
    QFormLayout::ItemRole papel;
    // With the kind's editor in row 2, for instance, the month goes into row 3. If the editor is
    // not in this layout, linha is -1 and the month lands in row 0.
    f->getWidgetPosition(editor(QStringLiteral("TIPO_MOVIMENTO")), &linha, &papel);
    edtMesAno = new QLineEdit(tab1);
    edtMesAno->setObjectName(QStringLiteral("edtMesAno"));
    edtMesAno->setInputMask(QStringLiteral("99/9999;_"));
    edtMesAno->setMaximumWidth(edtMesAno->fontMetrics().horizontalAdvance(QStringLiteral("00/00000")) + 16);
    f->insertRow(linha + 1, QStringLiteral("Mes/Ano"), edtMesAno);
    connect(edtMesAno, &QLineEdit::textEdited, this, [this](const QString& t) { regras.mesDigitado = t; });

    auto* modelo = new ModeloMedias(cdsDados, this);
    modelo->DefineColunas({QStringLiteral("DT_MOVIMENTO"), QStringLiteral("FALTAS"), QStringLiteral("HORAS"),
                           QStringLiteral("VALOR"), QStringLiteral("VLRULTIMO"), QStringLiteral("TIPO_MOVIMENTO")});
    dbgLista = MontaLista(1, modelo);
    auto* v = static_cast<QVBoxLayout*>(pagina(1)->layout());
    auto* manual = new QLabel(QStringLiteral(" Lançamento manual por movimento"), pagina(1));
    manual->setObjectName(QStringLiteral("lblManual"));
    v->insertWidget(0, manual);
    auto* automatico = new QLabel(QStringLiteral(" Cálculo automático por movimento"), pagina(1));
    automatico->setObjectName(QStringLiteral("lblAutomatico"));
    v->addWidget(automatico);
    dbgCalculadas = new QTableView(pagina(1));
    dbgCalculadas->setObjectName(QStringLiteral("dbgCalculadas"));
    // A view does not take ownership of its model, so the grid is made the parent and deletes it.
    calculadas_ = new QStandardItemModel(0, kTitulos.size(), dbgCalculadas);
    calculadas_->setHorizontalHeaderLabels(kTitulos);
    dbgCalculadas->setModel(calculadas_);
    dbgCalculadas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCalculadas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCalculadas->verticalHeader()->setVisible(false);
    v->addWidget(dbgCalculadas);
    // compact rows, the last column up to the grid's edge
    for (QTableView* grade : {dbgLista, dbgCalculadas}) {
        grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 8);
        grade->horizontalHeader()->setStretchLastSection(true);
    }
}

void TFrmFuncionariosMedia::AtualizaCalculadas() {
    if (!calculadas_) return;
    // Removing the rows keeps the header titles, which clear() would drop.
    calculadas_->removeRows(0, calculadas_->rowCount());
    for (const MediaCalculada& m : regras.Calculadas()) {
        QList<QStandardItem*> linha = {celula(CadFuncionariosMedia::TextoMes(m.mes), false),
                                       celula(TextoDoValor(m.faltas), true),
                                       celula(TextoDoValor(m.horas), true),
                                       celula(TextoDoValor(m.valor), true),
                                       celula(TextoDoValor(m.repetido), true),
                                       celula(CadFuncionariosMedia::TextoTipo(m.tipo), false)};
        if (m.tipo == QLatin1String("D"))
            for (QStandardItem* i : linha) i->setBackground(kCinzaClaro);
        calculadas_->appendRow(linha);
    }
    dbgCalculadas->resizeColumnsToContents();
}

void TFrmFuncionariosMedia::FormShow() {
    regras.pIdFuncionario = pIdFuncionario;
    cdsDados->DefineParametro(QStringLiteral("pIdFuncionario"), pIdFuncionario);
    TFrmCadastro::FormShow();
    regras.LeNome();
    setWindowTitle(regras.Titulo());
    pagDados->setCurrentIndex(1);
    habilitaPagina();
    MostraAtualNaLista();
    AtualizaCalculadas();
}

void TFrmFuncionariosMedia::BtIncluirClick() {
    // When Incluir returns false, the screen stays as it was.
    if (!regras.Incluir()) return;
    pagDados->setTabEnabled(0, true);
    pagDados->setCurrentIndex(0);
    // Since mostraMes skips inserts, the month of the previously shown record would otherwise
    // remain here.
    edtMesAno->clear();
    habilitaPagina();
}

void TFrmFuncionariosMedia::BtEditarClick() {
    pagDados->setTabEnabled(0, true);
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtEditarClick();
    // If the base call did not enter editing, this disables the entry tab again and, with data
    // open, goes back to the list.
    habilitaPagina();
}

void TFrmFuncionariosMedia::BtGravarClick() {
    if (!DsDados->GravaEditores()) return;
    // Changes made by code, such as the clear in BtIncluirClick, do not emit textEdited, so the
    // text is copied again before saving.
    regras.mesDigitado = edtMesAno->text();
    regras.Gravar();
    MostraAtualNaLista();
}

void TFrmFuncionariosMedia::BtLocalizarClick() {
    TFrmCadastro::BtLocalizarClick();
    // The id flows the opposite way from FormShow: the search may leave another employee in
    // regras, so the screen's id, title and calculated rows follow it.
    pIdFuncionario = regras.pIdFuncionario;
    setWindowTitle(regras.Titulo());
    MostraAtualNaLista();
    AtualizaCalculadas();
}

void TFrmFuncionariosMedia::habilitaPagina() {
    const bool editando = cdsDados->editando();
    pagDados->setTabEnabled(0, editando);
    // The check on open data keeps a state change from switching tabs while there is no list to
    // show.
    if (!editando && dadosAbertos()) pagDados->setCurrentIndex(1);
}

void TFrmFuncionariosMedia::mostraMes() {
    // During an insert the month being typed must not be overwritten with the new record's date.
    // The null test covers signals that arrive before MontaPaginas has made the field.
    if (!edtMesAno || cdsDados->estado() == EstadoRegistro::Inserindo) return;
    const QString mes = CadFuncionariosMedia::TextoMes(cdsDados->valor(QStringLiteral("DT_MOVIMENTO")).toDate());
    edtMesAno->setText(mes);
    regras.mesDigitado = mes;
}

void TFrmFuncionariosMedia::Recebe(const ContextoTela& c) {
    // Only stores the id; FormShow applies it, so this has to be called first.
    pIdFuncionario = c.p.codigo;
}

}  // namespace zorv
