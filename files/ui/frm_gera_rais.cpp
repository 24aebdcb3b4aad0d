/*
 * Collects the establishments and options for the RAIS file and runs its generation through the
 * dialog's execution object. The constructor builds the widgets, then gives the grid to ligaGrade
 * and the buttons to ligaBotoes, which the base class provides. Afterwards inicia creates tela_,
 * loads its data and fills the grid and the list of responsible persons. A click on the generate
 * button copies the widgets into tela_ with leOpcoes, and tela_ calls back with a request that
 * rais::GeraArquivo carries out. The options are read only at that click, so nothing typed before
 * it reaches tela_->opcoes.
 */
#include "frm_gera_rais.h"
#include "partes_arquivo_governo.h"

#include "banco.h"
#include "erros_banco.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "rotinas.h"
#include "editor_data.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace zorv {

namespace {

// Starts at today's date, so a date field holds a valid date even if the user never touches it.
// The fixed format shows 5 March 2024 as 05/03/2024 whatever the system locale is.
QDateEdit* campoData(QWidget* pai) {
    auto* d = new EditorData(QDate::currentDate(), pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Turns typed text into capitals while the user writes. The signal is textEdited, which setText
// does not emit, so the handler does not call itself again.
QLineEdit* campoMaiusculo(QWidget* pai, int maximo, const QString& dica) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(maximo);
    e->setToolTip(dica);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // setText moves the cursor to the end, so the position is saved and put back. Typing x
        // between A and B gives "AxB" with the cursor at 2; the text becomes "AXB" and the cursor
        // returns to 2, not 3.
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
    return e;
}

// A radio group "Sim / Não" (or other items) in a group box, with an
// optional widget beside the first item.
QButtonGroup* grupo(QGroupBox* caixa, const QStringList& itens, int marcado, QWidget* aoLado = nullptr,
                    QWidget* aoLado2 = nullptr) {
    // Button ids are the positions in itens, and marcado must be one of them, because button()
    // returns null for an unknown id. The id tests in leOpcoes depend on the order of the texts.
    auto* g = new QButtonGroup(caixa);
    auto* l = new QGridLayout(caixa);
    l->setContentsMargins(6, 4, 6, 4);
    l->setVerticalSpacing(2);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        g->addButton(r, i);
        l->addWidget(r, i, 0);
    }
    // The companions go in row 0, beside the first item, because they hold the details that belong
    // to the answer "Sim".
    if (aoLado) l->addWidget(aoLado, 0, 1);
    if (aoLado2) l->addWidget(aoLado2, 0, 2);
    // The empty fourth column takes the spare width, which keeps the buttons and their companions
    // together on the left.
    l->setColumnStretch(3, 1);
    g->button(marcado)->setChecked(true);
    return g;
}

}  // namespace

TFrmGeraRais::TFrmGeraRais(QWidget* pai) : DialogoArquivoGoverno(pai) {
    setWindowTitle(QStringLiteral("Gerar arquivo Rais"));
    ativaAjuda(QStringLiteral("AJUDA_RAIS"), TelaRais::kAjudaRais);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Responsável pelo arquivo"), this));
    DBLCBContador = new QComboBox(this);
    DBLCBContador->setMinimumWidth(320);
    topo->addWidget(DBLCBContador);
    SBCadastro = new QToolButton(this);
    SBCadastro->setText(QStringLiteral("F4"));
    SBCadastro->setToolTip(QStringLiteral("F4 - Abre o cadastro"));
    topo->addWidget(SBCadastro);
    topo->addSpacing(16);
    topo->addWidget(new QLabel(QStringLiteral("Data Geração"), this));
    datageracao = campoData(this);
    topo->addWidget(datageracao);
    topo->addSpacing(16);
    topo->addWidget(new QLabel(QStringLiteral("Cnpj no caso de Cei Vinculado"), this));
    // Takes up to 14 characters, letters included, since only the length and the case are
    // controlled here. The text is passed on as typed.
    vcnpjvinculado = campoMaiusculo(this, 14, QString());
    vcnpjvinculado->setMaximumWidth(150);
    topo->addWidget(vcnpjvinculado);
    topo->addStretch();
    raiz->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    auto* caixaEmp = new QGroupBox(QStringLiteral("Empresas"), this);
    auto* le = new QVBoxLayout(caixaEmp);
    auto* linhaBusca = new QHBoxLayout;
    EdtLocaliza = new QLineEdit(caixaEmp);
    EdtLocaliza->setPlaceholderText(QStringLiteral("Pesquisa empresa"));
    linhaBusca->addWidget(EdtLocaliza, 1);
    BtnSelecionar = new QPushButton(GradeEstabelecimentos::kSelecionarTodos, caixaEmp);
    linhaBusca->addWidget(BtnSelecionar);
    le->addLayout(linhaBusca);
    DbgFun = new QTableWidget(0, 2, caixaEmp);
    DbgFun->setHorizontalHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Descrição")});
    DbgFun->setToolTip(QStringLiteral("Clique para selecionar/desmarcar"));
    // The selection column stays as narrow as its content and the description takes the rest of
    // the width, so no horizontal scrolling is needed for a long name to use the space.
    DbgFun->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DbgFun->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DbgFun->verticalHeader()->hide();
    DbgFun->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgFun->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited by typing; rows are selected or cleared by clicking, as the tooltip
    // says.
    DbgFun->setEditTriggers(QAbstractItemView::NoEditTriggers);
    le->addWidget(DbgFun, 1);
    corpo->addWidget(caixaEmp, 5);

    auto* direita = new QVBoxLayout;
    corpo->addLayout(direita, 4);
    auto* caixaNeg = new QGroupBox(QStringLiteral("Tipo de Rais das empresas selecionadas"), this);
    // Here id 1 is the special case, the negative declaration, while in the three groups below id
    // 0 is "Sim". Keep that difference in mind when reading leOpcoes.
    RgNegativa = grupo(caixaNeg, {QStringLiteral("Com funcionários"), QStringLiteral("Sem funcionários (NEGATIVA)")}, 0);
    direita->addWidget(caixaNeg);
    auto* caixaEnc = new QGroupBox(QStringLiteral("Encerramento de atividades"), this);
    // The date field has to exist before the call to grupo, which places it in the box's layout.
    dataencerramento = campoData(caixaEnc);
    // The 1 checks "Não", so a closing of activities is declared only when the user asks for it.
    Encerramento = grupo(caixaEnc, {QStringLiteral("Sim          Data"), QStringLiteral("Não")}, 1, dataencerramento);
    direita->addWidget(caixaEnc);
    auto* caixaRet = new QGroupBox(QStringLiteral("Retificação da declaração"), this);
    dataretificacao = campoData(caixaRet);
    EdtCrea = campoMaiusculo(caixaRet, 12, QStringLiteral("Nº do recibo anterior"));
    EdtCrea->setPlaceholderText(QStringLiteral("Nº do recibo anterior"));
    // The width is measured from the placeholder in the current font, so the hint is not cut off;
    // the extra 24 pixels leave room for the frame and margins.
    EdtCrea->setMinimumWidth(EdtCrea->fontMetrics().horizontalAdvance(EdtCrea->placeholderText()) + 24);
    retificacao = grupo(caixaRet, {QStringLiteral("Sim          Data"), QStringLiteral("Não")}, 1, dataretificacao, EdtCrea);
    direita->addWidget(caixaRet);
    auto* caixaSind = new QGroupBox(QStringLiteral("Recolhimento cont sindical centralizado"), this);
    EdtCnpjSind = campoMaiusculo(caixaSind, 18, QStringLiteral("Estabelecimento centralizador da contribuição sindical"));
    EdtCnpjSind->setPlaceholderText(QStringLiteral("CNPJ do centralizador"));
    EdtCnpjSind->setMinimumWidth(EdtCnpjSind->fontMetrics().horizontalAdvance(EdtCnpjSind->placeholderText()) + 24);
    // Hidden by hand because the group starts at "Não" and the handler that shows or hides the
    // field is connected only at the end of the constructor.
    EdtCnpjSind->setVisible(false);
    RGContSind = grupo(caixaSind, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1, EdtCnpjSind);
    direita->addWidget(caixaSind);
    auto* atencao = new QLabel(QStringLiteral("Atenção: caso a empresa tenha alguma situação especial abaixo deverá ser "
                                              "gerada individualmente"),
                               this);
    atencao->setWordWrap(true);
    direita->addWidget(atencao);
    const ConfigArquivos config = ConfigArquivos::Carrega(PastaPrograma());
    auto* links = new QHBoxLayout;
    // Each entry holds the link text, the key of the address in the configuration and the default
    // address passed with that key. Another link needs only one more entry.
    for (const auto& [texto, chave, padrao] :
         {std::tuple{QStringLiteral("Site da RAIS"), QStringLiteral("SITE_RAIS"), TelaRais::kSiteRais},
          std::tuple{QStringLiteral("Manual da RAIS"), QStringLiteral("MANUAL_RAIS"), TelaRais::kManualRais}}) {
        // The two-argument arg fills both markers in one pass. With two separate calls, a sequence
        // such as %2F inside the address would be taken for the second marker and replaced by the
        // link text.
        auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(config.endereco(chave, padrao).toHtmlEscaped(), texto),
                             this);
        l->setOpenExternalLinks(true);
        links->addWidget(l);
    }
    links->addStretch();
    direita->addLayout(links);
    direita->addStretch();

    auto* base = new QHBoxLayout;
    Progresso = new QProgressBar(this);
    Progresso->setTextVisible(false);
    // Gives an empty bar while idle; a range of 0 to 0 would make Qt show a busy indicator
    // instead.
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    base->addWidget(Progresso, 1);
    gerar = new QPushButton(QStringLiteral("&Gerar arquivo"), this);
    gerar->setToolTip(QStringLiteral("Gerar arquivo"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar geração"), this);
    BtCancelar->setEnabled(false);
    BtRais = new QPushButton(QStringLiteral("Validador RAIS"), this);
    BtRais->setToolTip(QStringLiteral("Abre o programa RAIS (se instalado)"));
    BtSair = new QPushButton(QStringLiteral("Sai&r"), this);
    for (QPushButton* b : {gerar, BtCancelar, BtRais, BtSair}) {
        // Without this, Enter in the search field or in another text field could click one of
        // these buttons.
        b->setAutoDefault(false);
        base->addWidget(b);
    }
    raiz->addLayout(base);
    sb = new QStatusBar(this);
    sb->setSizeGripEnabled(false);
    raiz->addWidget(sb);

    // Passes a function and not a pointer, because tela_ is created only in inicia. Before that
    // the function returns null, and afterwards it gives the grid of the current tela_.
    ligaGrade(EdtLocaliza, BtnSelecionar, DbgFun, [this] { return tela_ ? &tela_->grade : nullptr; });
    ligaBotoes({.gerar = gerar,
                .gera = [this] { gerarClick(); },
                .cancelar = BtCancelar,
                .programa = BtRais,
                .tipo = QStringLiteral("RAIS"),
                .sair = BtSair,
                .cadastro = SBCadastro,
                .progresso = Progresso,
                .status = sb});
    focoAoMostrar(DBLCBContador);
    // Changing the answer toggles two buttons, so the signal comes twice. Going from "Não" to
    // "Sim" gives id 0 with true and id 1 with false; reacting to id 0 alone is enough for both
    // directions.
    connect(RGContSind, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (id != 0) return;
        EdtCnpjSind->setVisible(marcado);
        // Clears the number together with hiding it, so leOpcoes does not pick up a value that the
        // user can no longer see.
        if (!marcado) EdtCnpjSind->clear();
    });
    resize(1240, 620);
}

TFrmGeraRais::~TFrmGeraRais() = default;

// Blocks until the dialog closes, so sessao has to be filled in before the call.
int TFrmGeraRais::Executar() { return exec(); }

// Creates tela_ first, since the title, the grid and the list all come from it. The execution
// object is set up in the same method because gerarClick tests only tela_ before using execucao_.
// A database error is shown and the method continues, so the grid and the list then display
// whatever was loaded.
void TFrmGeraRais::inicia() {
    tela_ = std::make_unique<TelaRais>(sessao.banco(), sessao.movimento);
    setWindowTitle(tela_->titulo());
    criaExecucao(sessao.conexao, QStringLiteral("rais"));
    try {
        tela_->inicia(sessao.empresa);
    } catch (const ErroBanco& e) {
        MostraErro(TextoErroBanco(e));
    }
    MostraGradeEstabelecimentos(DbgFun, BtnSelecionar, tela_->grade);
    mostraResponsaveis();
}

void TFrmGeraRais::mostraResponsaveis() { MostraResponsaveis(DBLCBContador, tela_->responsaveis, tela_->responsavel); }

// Dereferences tela_, so it may only run after inicia.
void TFrmGeraRais::abreCadastro() { RecarregaResponsaveisAposCadastro(this, sessao, *tela_, DBLCBContador); }

// Copies the state of the widgets into tela_. The dates and the earlier receipt number are copied
// even when the answer beside them is "Não", so the flags, and not the values, tell whether they
// apply.
void TFrmGeraRais::leOpcoes() {
    rais::Opcoes& o = tela_->opcoes;
    o.dataGeracao = datageracao->date();
    o.cnpjVinculado = vcnpjvinculado->text();
    o.negativa = RgNegativa->checkedId() == 1;
    o.encerramento = Encerramento->checkedId() == 0;
    o.dataEncerramento = dataencerramento->date();
    o.retificacao = retificacao->checkedId() == 0;
    o.dataRetificacao = dataretificacao->date();
    o.reciboAnterior = EdtCrea->text();
    o.contribuicaoCentralizada = RGContSind->checkedId() == 0;
    o.cnpjCentralizador = EdtCnpjSind->text();
    // The combo's item data is the person's numeric code; no current item gives 0, which
    // gerarClick treats as nobody chosen.
    tela_->responsavel = DBLCBContador->currentData().isValid() ? DBLCBContador->currentData().toInt() : 0;
}

// Ignored before inicia and while a generation is running, so the options are not rewritten during
// the work.
void TFrmGeraRais::gerarClick() {
    if (!tela_ || execucao_->executando()) return;
    leOpcoes();
    // With nobody chosen, gera is called without the callback that produces the file, and the
    // focus then goes to the field to be filled.
    if (tela_->responsavel <= 0) {
        tela_->gera();
        DBLCBContador->setFocus();
        return;
    }
    // tela_->gera prepares the rais::Pedido and calls the inner function, which hands it to
    // execucao_ and returns the rais::Resultado to gera. The innermost lambda refers to pedido
    // without copying it, so GeraNaExecucao must not return before the work is finished.
    executaGeracao([this] {
        return tela_->gera([this](const rais::Pedido& pedido) {
            return GeraNaExecucao<rais::Resultado>(
                *execucao_,
                [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
                    // Works on the connection supplied as db, not on sessao.banco(), because Qt
                    // allows a SQL connection to be used only in the thread that created it.
                    return rais::GeraArquivo(db, pedido, relata, cancelar);
                });
        });
    });
}

}  // namespace zorv
