/*
 * Collects the options for the DIRF file and runs its generation through the dialog's execution
 * object, with progress and cancelling. The constructor lays out the widgets and hands the buttons
 * to the base class with ligaBotoes. Then inicia creates tela_, loads the defaults and the list of
 * responsible persons, and shows them. A click on the generate button copies the widgets into
 * tela_ with leOpcoes, and tela_ calls back with a request that dirf::GeraArquivo carries out.
 * Until inicia has run tela_ is null, and the click does nothing.
 */
#include "frm_gera_dirf.h"
#include "partes_arquivo_governo.h"

#include "banco.h"
#include "erros_banco.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlDatabase>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

// Limits a year to four digits, but the validator also accepts an empty or shorter text, so the
// value can be incomplete when leOpcoes copies it. The width is measured from the current font,
// which keeps the digits visible at other font sizes.
QLineEdit* campoAno(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setMaxLength(4);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    return e;
}

}  // namespace

TFrmGeraDirf::TFrmGeraDirf(QWidget* pai) : DialogoArquivoGoverno(pai) {
    setWindowTitle(QStringLiteral("Gerar arquivo Dirf"));
    ativaAjuda(QStringLiteral("AJUDA_DIRF"), TelaDirf::kAjudaDirf);
    auto* raiz = new QVBoxLayout(this);

    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Responsável pelo arquivo / informe"), this), 0, 0);
    auto* linhaResp = new QHBoxLayout;
    DBLCBContador = new QComboBox(this);
    DBLCBContador->setMinimumWidth(340);
    linhaResp->addWidget(DBLCBContador, 1);
    SBCadastro = new QToolButton(this);
    SBCadastro->setText(QStringLiteral("F4"));
    SBCadastro->setToolTip(QStringLiteral("F4 - Abre o cadastro"));
    linhaResp->addWidget(SBCadastro);
    grade->addLayout(linhaResp, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Ano Calendário"), this), 1, 0);
    anocalendario = campoAno(this);
    grade->addWidget(anocalendario, 1, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(QStringLiteral("Ano Referência"), this), 2, 0);
    anoreferencia = campoAno(this);
    grade->addWidget(anoreferencia, 2, 1, Qt::AlignLeft);
    raiz->addLayout(grade);

    auto* caixaRegime = new QGroupBox(QStringLiteral("Considerar pagamento da folha"), this);
    auto* lr = new QHBoxLayout(caixaRegime);
    RgRegime = new QButtonGroup(caixaRegime);
    // The position of each text becomes the button id, and leOpcoes stores that id directly as the
    // regime: 0 for the next month, 1 for the same month. Changing the order here would change the
    // value sent to the generation.
    const QStringList itens{QStringLiteral("No mês seguinte"), QStringLiteral("Dentro do mês")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixaRegime);
        RgRegime->addButton(r, i);
        lr->addWidget(r);
    }
    lr->addStretch();
    // The group is exclusive, so with one button checked from the start checkedId gives 0 or 1 and
    // not the -1 of an empty selection.
    RgRegime->button(0)->setChecked(true);
    raiz->addWidget(caixaRegime);

    RbTodos = new QCheckBox(QStringLiteral("Gerar arquivo de todos os funcionários (incluindo isentos de DIRF)"), this);
    chkInforme = new QCheckBox(QStringLiteral("Imprimir Informe de Rendimentos ao gerar arquivo"), this);
    raiz->addWidget(RbTodos);
    raiz->addWidget(chkInforme);
    auto* linhaRet = new QHBoxLayout;
    Cbx_Retificadora = new QCheckBox(QStringLiteral("Declaração retificadora"), this);
    linhaRet->addWidget(Cbx_Retificadora);
    linhaRet->addSpacing(16);
    linhaRet->addWidget(new QLabel(QStringLiteral("Nº do recibo"), this));
    Lbl_Recibo = new QLineEdit(this);
    // Only the length is limited here; there is no validator, and the text is copied as typed
    // whether or not the rectification box is ticked.
    Lbl_Recibo->setMaxLength(12);
    Lbl_Recibo->setMaximumWidth(Lbl_Recibo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 16);
    linhaRet->addWidget(Lbl_Recibo);
    linhaRet->addStretch();
    raiz->addLayout(linhaRet);
    auto* nota = new QLabel(
        QStringLiteral("Utilize preferencialmente o sistema da Receita Federal para imprimir o Informe de Rendimentos"), this);
    nota->setWordWrap(true);
    raiz->addWidget(nota);
    // The site address is looked up under a key, with the constant from TelaDirf passed along as
    // the default. It is HTML-escaped because it goes inside the href attribute, where a quote or
    // an ampersand would otherwise break the link.
    const ConfigArquivos config = ConfigArquivos::Carrega(PastaPrograma());
    LMDSimpleLabel1 = new QLabel(QStringLiteral("<a href=\"%1\">Site da DIRF</a>")
                                     .arg(config.endereco(QStringLiteral("SITE_DIRF"), TelaDirf::kSiteDirf).toHtmlEscaped()),
                                 this);
    LMDSimpleLabel1->setToolTip(QStringLiteral("Click aqui para acessar a página da DIRF"));
    // Makes Qt open the address in the system browser; without it the label would only emit
    // linkActivated, which nothing here handles.
    LMDSimpleLabel1->setOpenExternalLinks(true);
    raiz->addWidget(LMDSimpleLabel1);
    raiz->addStretch();

    auto* base = new QHBoxLayout;
    Progresso = new QProgressBar(this);
    Progresso->setTextVisible(false);
    // A range of 0 to 1 at value 0 draws an empty bar. A range of 0 to 0 would show Qt's moving
    // busy indicator while the dialog is idle.
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    base->addWidget(Progresso, 1);
    imprimir = new QPushButton(QStringLiteral("Gerar arquivo"), this);
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar geração"), this);
    BtCancelar->setEnabled(false);
    BtDirf = new QPushButton(QStringLiteral("DIRF"), this);
    BtDirf->setToolTip(QStringLiteral("Abre o programa DIRF (se instalado)"));
    BtSair = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {imprimir, BtCancelar, BtDirf, BtSair}) {
        // Keeps Enter in one of the text fields from clicking a button, which QDialog would
        // otherwise do with its auto-default buttons.
        b->setAutoDefault(false);
        base->addWidget(b);
    }
    raiz->addLayout(base);
    sb = new QStatusBar(this);
    sb->setSizeGripEnabled(false);
    raiz->addWidget(sb);

    // Designated initializers have to follow the order in which the members are declared, so
    // entries can be left out but not rearranged. The lambda captures this, which stays valid as
    // long as the dialog does.
    ligaBotoes({.gerar = imprimir,
                .gera = [this] { imprimirClick(); },
                .cancelar = BtCancelar,
                .programa = BtDirf,
                .tipo = QStringLiteral("DIRF"),
                .sair = BtSair,
                .cadastro = SBCadastro,
                .progresso = Progresso,
                .status = sb});
    focoAoMostrar(DBLCBContador);
    resize(640, 420);
}

TFrmGeraDirf::~TFrmGeraDirf() = default;

// Set sessao, and pRelatorios if another report host is wanted, before this call, because it
// blocks until the dialog closes.
int TFrmGeraDirf::Executar() { return exec(); }

// Creates tela_ and the execution object together, because imprimirClick tests only tela_ before
// it uses execucao_. A database error while loading is shown and the method goes on, so the fields
// then display whatever tela_ holds. The regime and the check boxes are not filled from tela_ and
// keep the state given by the constructor.
void TFrmGeraDirf::inicia() {
    tela_ = std::make_unique<TelaDirf>(sessao.banco(), sessao.movimento, sessao.filial);
    criaExecucao(sessao.conexao, QStringLiteral("dirf"));
    try {
        tela_->inicia();
    } catch (const ErroBanco& e) {
        MostraErro(TextoErroBanco(e));
    }
    anocalendario->setText(tela_->opcoes.anoCalendario);
    anoreferencia->setText(tela_->opcoes.anoReferencia);
    MostraResponsaveis(DBLCBContador, tela_->responsaveis, tela_->responsavel);
}

// Dereferences tela_, so it may only run after inicia.
void TFrmGeraDirf::abreCadastro() { RecarregaResponsaveisAposCadastro(this, sessao, *tela_, DBLCBContador); }

// Copies every choice into tela_, which is what the generation reads; a new option on the screen
// has no effect until it is copied here.
void TFrmGeraDirf::leOpcoes() {
    dirf::Opcoes& o = tela_->opcoes;
    o.anoCalendario = anocalendario->text();
    o.anoReferencia = anoreferencia->text();
    o.regime = RgRegime->checkedId();
    o.todos = RbTodos->isChecked();
    o.informe = chkInforme->isChecked();
    o.retificadora = Cbx_Retificadora->isChecked();
    o.recibo = Lbl_Recibo->text();
    // The item data of the combo holds the person's numeric code. With no current item the data is
    // invalid and the code becomes 0, which imprimirClick treats as nobody chosen.
    tela_->responsavel = DBLCBContador->currentData().isValid() ? DBLCBContador->currentData().toInt() : 0;
}

// Returns at once while a generation is running, so tela_->opcoes is not overwritten in the middle
// of it.
void TFrmGeraDirf::imprimirClick() {
    if (!tela_ || execucao_->executando()) return;
    leOpcoes();
    // Without a responsible person gera is still called, but with no report host and no callback
    // to produce a file. The focus then moves to the field that has to be filled.
    if (tela_->responsavel <= 0) {
        tela_->gera(nullptr);
        DBLCBContador->setFocus();
        return;
    }
    // The work is nested: tela_->gera prepares a dirf::Pedido and calls the inner function, which
    // passes it to execucao_ and returns the dirf::Resultado to gera. The innermost lambda holds
    // pedido by reference, so it relies on GeraNaExecucao not returning before the work has ended.
    executaGeracao([this] {
        return tela_->gera(pRelatorios ? pRelatorios : Relatorios, [this](const dirf::Pedido& pedido) {
            return GeraNaExecucao<dirf::Resultado>(
                *execucao_,
                [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
                    // Uses the connection received as db and not the session's, since a Qt SQL
                    // connection may be used only in the thread that created it. The cancelar flag
                    // is atomic so that it can be set from another thread during the run.
                    return dirf::GeraArquivo(db, pedido, relata, cancelar);
                });
        });
    });
}

}  // namespace zorv
