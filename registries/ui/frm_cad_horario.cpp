#include "frm_cad_horario.h"
#include "registro_telas.h"

#include "cad_turnos.h"
#include "ligacao_campos.h"
#include "mensagens.h"
#include "modelo_registros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace zorv {

namespace {

// Digits and one colon, five characters at most; what is taken as it stands
// is Acceptable, the rest Intermediate until the editor is left.
class ValidadorHora : public QValidator {
public:
    ValidadorHora(const EditorHora* dono, QObject* pai) : QValidator(pai), dono_(dono) {}
    State validate(QString& texto, int&) const override {
        if (texto.size() > 5 || texto.count(QLatin1Char(':')) > 1) return Invalid;
        for (QChar c : texto)
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char(':') && c != QLatin1Char(' '))
                return Invalid;
        return dono_->aceita(texto) ? Acceptable : Intermediate;
    }
    void fixup(QString& texto) const override {
        if (const auto r = CadTurnos::NormalizaHora(texto); r && dono_->aceita(*r)) texto = *r;
    }

private:
    const EditorHora* dono_;
};

// The break grid: the type by its name, no times for a variable break.
class ModeloIntervalos : public ModeloRegistros {
public:
    ModeloIntervalos(ControladorRegistro* dados, QObject* pai) : ModeloRegistros(dados, pai), dados_(dados) {}
    QVariant data(const QModelIndex& i, int papel) const override {
        const QVariant v = ModeloRegistros::data(i, papel);
        if (!i.isValid()) return v;
        const QString campo = campoDaColuna(i.column());
        const bool hora = campo == QLatin1String("INICIO") || campo == QLatin1String("TERMINO");
        if (papel == Qt::TextAlignmentRole && campo == QLatin1String("TIPO"))
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        if (papel == Qt::TextAlignmentRole && hora) return QVariant::fromValue(Qt::AlignCenter);
        if (papel != Qt::DisplayRole) return v;
        if (campo == QLatin1String("TIPO")) return CadHorario::TextoTipoIntervalo(v);
        if (hora) {
            const bool atual = i.row() == linhaAtual() && dados_->editando();
            const QVariant tipo = atual ? dados_->valor(QStringLiteral("TIPO"))
                                        : dados_->valorNaLinha(i.row(), QStringLiteral("TIPO"));
            if (tipo.toInt() == 2) return QString();
        }
        return v;
    }

private:
    ControladorRegistro* dados_;
};

}  // namespace

EditorHora::EditorHora(QLineEdit* editor, bool livre) : QObject(editor), editor_(editor), livre_(livre) {}

EditorHora* EditorHora::De(QLineEdit* editor) {
    return editor ? editor->findChild<EditorHora*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

EditorHora* EditorHora::Instala(QLineEdit* editor, bool livre) {
    if (!editor) return nullptr;
    if (EditorHora* h = De(editor)) return h;
    auto* h = new EditorHora(editor, livre);
    editor->setInputMask(QString());
    editor->setMaxLength(5);
    editor->setValidator(new ValidadorHora(h, editor));
    editor->setToolTip(QStringLiteral("Hora no formato hh:mm"));
    editor->setAlignment(Qt::AlignCenter);
    editor->setFixedWidth(editor->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 24);
    editor->installEventFilter(h);
    return h;
}

bool EditorHora::aceita(const QString& texto) const {
    const QString t = texto.trimmed();
    if (t.isEmpty() || (livre_ && t.size() <= 1)) return true;
    return texto.size() == 5 && texto[2] == QLatin1Char(':') && texto[0].isDigit() && texto[1].isDigit() &&
           texto[3].isDigit() && texto[4].isDigit() && QTime::fromString(texto, QStringLiteral("HH:mm")).isValid();
}

bool EditorHora::Confere() {
    const QString t = editor_->text();
    if (aceita(t)) return true;
    if (const auto r = CadTurnos::NormalizaHora(t); r && aceita(*r)) {
        editor_->setText(*r);
        return true;
    }
    MostraAtencao(CadTurnos::kHoraInvalida);
    return false;
}

bool EditorHora::ConfereTodos(QWidget* raiz) {
    for (QLineEdit* e : raiz->findChildren<QLineEdit*>()) {
        EditorHora* h = De(e);
        if (!h || !e->isEnabled() || e->isReadOnly() || !e->isVisibleTo(raiz)) continue;
        if (!h->Confere()) {
            e->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool EditorHora::eventFilter(QObject* o, QEvent* e) {
    if (o != editor_ || editor_->isReadOnly() || !editor_->isEnabled()) return QObject::eventFilter(o, e);
    if (e->type() == QEvent::FocusOut) {
        // Switching windows (the message box too) is not leaving the editor.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && !Confere())
            QTimer::singleShot(0, editor_, [ed = editor_] { ed->setFocus(Qt::OtherFocusReason); });
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !Confere()) return true;
    }
    return QObject::eventFilter(o, e);
}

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
    for (const char* c : {"ENTRADA", "SAIDA", "INICIO_NOTURNO", "FIM_NOTURNO"})
        EditorHora::Instala(qobject_cast<QLineEdit*>(editor(QLatin1String(c))));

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
    modelo_ = new ModeloIntervalos(regras.intervalos(), dbgIntervalos);
    modelo_->DefineColunas({QStringLiteral("TIPO"), QStringLiteral("DURACAO"), QStringLiteral("INICIO"),
                            QStringLiteral("TERMINO")});
    dbgIntervalos->setModel(modelo_);
    dbgIntervalos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgIntervalos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The columns share the grid's width, never narrower than their titles:
    // the grid never scrolls sideways.
    QHeaderView* cab = dbgIntervalos->horizontalHeader();
    cab->setSectionResizeMode(QHeaderView::Stretch);
    int titulos = 0;
    for (const char* t : {"Tipo de intervalo", "Duração (min)", "Início", "Término"})
        titulos += cab->fontMetrics().horizontalAdvance(QString::fromUtf8(t)) + 24;
    dbgIntervalos->setMinimumWidth(titulos + 2 * dbgIntervalos->frameWidth());
    dbgIntervalos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    for (const auto& [codigo, texto] : CadHorario::TiposIntervalo()) cbTipoIntervalo->addItem(texto, codigo);
    edDuracaoIntervalo = new QLineEdit(pnlIntervalo);
    edDuracaoIntervalo->setObjectName(QStringLiteral("edDuracaoIntervalo"));
    edDuracaoIntervalo->setValidator(new QIntValidator(0, 1440, edDuracaoIntervalo));
    edDuracaoIntervalo->setFixedWidth(80);
    edInicioIntervalo = new QLineEdit(pnlIntervalo);
    edInicioIntervalo->setObjectName(QStringLiteral("edInicioIntervalo"));
    edTerminoIntervalo = new QLineEdit(pnlIntervalo);
    edTerminoIntervalo->setObjectName(QStringLiteral("edTerminoIntervalo"));
    EditorHora::Instala(edInicioIntervalo);
    EditorHora::Instala(edTerminoIntervalo);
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
    // Enter in an editor must not press a button of the page or a panel.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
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

void TFrmCadHorario::BtGravarClick() {
    // A time still being typed is completed (or refused) before the save.
    if (!EditorHora::ConfereTodos(pagDados)) return;
    TFrmCadastro::BtGravarClick();
}

void TFrmCadHorario::GravarIntervaloClick() {
    if (!EditorHora::ConfereTodos(pnlIntervalo) || !ligIntervalo_->GravaEditores()) return;
    regras.GravarIntervalo();
    fechaPainel();
}

void TFrmCadHorario::SairIntervaloClick() {
    regras.SairIntervalo();
    fechaPainel();
}

void TFrmCadHorario::ExcluirIntervaloClick() { regras.ExcluirIntervalo(); }

void TFrmCadHorario::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
}

}  // namespace zorv
