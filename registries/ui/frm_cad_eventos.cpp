#include "frm_cad_eventos.h"

#include "frm_localizar.h"
#include "frm_pesq_padrao.h"
#include "revenda.h"

#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace zorv {

namespace {

// Moves a declared editor (and its caption) out of its page's form.
QWidget* retira(QFormLayout* f, QWidget* editor, QWidget** rotulo = nullptr) {
    const QFormLayout::TakeRowResult r = f->takeRow(editor);
    QWidget* l = r.labelItem ? r.labelItem->widget() : nullptr;
    delete r.labelItem;
    delete r.fieldItem;
    if (rotulo) *rotulo = l;
    else delete l;
    return editor;
}

const char* const kBases[] = {"PROPER", "PRODSR", "PROCFD", "PROANU", "PROVTR", "PROSFA", "PRODSC", "PROHAT",
                              "PROPTL", "PROPEN", "PRORAI", "PROREL", "PROBHE", "PROBAN", "ACUMULATOTAL", "PROVAD"};

}  // namespace

TFrmCadEventos::TFrmCadEventos(const QString& pTable, int pEmpresa, int pProcod, QWidget* pai)
    : TFrmCadastro(pai), regras(cdsDados, pTable, pEmpresa, pProcod) {
    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    Monta(regras);
    setWindowTitle(regras.titulo());
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, [this] {
        AtualizaTipo();
        AtualizaVerbaAd();
    });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c == QLatin1String("TIPO")) AtualizaTipo();
        else if (c == QLatin1String("PROVAD")) AtualizaVerbaAd();
    });
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this] {
        BtIncluirProvento->setEnabled(BtIncluir->isEnabled());
        BtIncluirDesconto->setEnabled(BtIncluirProvento->isEnabled());
    });
}

void TFrmCadEventos::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    // The two include buttons take the place of Incluir.
    BtIncluir->setVisible(false);
    if (auto* barra = PArquivos->layout()) {
        const auto botao = [this, barra](const QString& nome, const QString& texto) {
            // Drawn as the toolbar's own buttons.
            auto* b = new QToolButton(PArquivos);
            b->setObjectName(nome);
            b->setText(texto);
            b->setToolTip(QString(texto).remove(QLatin1Char('&')));
            b->setIcon(BtIncluir->icon());
            b->setIconSize(BtIncluir->iconSize());
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setAutoRaise(true);
            b->setMinimumWidth(BtIncluir->minimumWidth());
            if (auto* caixa = qobject_cast<QBoxLayout*>(barra)) caixa->insertWidget(0, b);
            else barra->addWidget(b);
            return b;
        };
        BtIncluirDesconto = botao(QStringLiteral("BtIncluirDesconto"), QStringLiteral("Incluir &desconto"));
        BtIncluirProvento = botao(QStringLiteral("BtIncluirProvento"), QStringLiteral("Incluir &provento"));
    }
    connect(BtIncluirProvento, &QToolButton::clicked, this, &TFrmCadEventos::BtIncluirProventoClick);
    connect(BtIncluirDesconto, &QToolButton::clicked, this, &TFrmCadEventos::BtIncluirDescontoClick);

    // Page "Dados": the eSocial nature and the accounts.
    auto* dados = qobject_cast<QFormLayout*>(pagina(0)->layout());
    lblModelo = new QLabel(CadEventos::kRotuloModelo, pagina(0));
    lblModelo->setObjectName(QStringLiteral("lblModelo"));
    lblModelo->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    lblModelo->setVisible(regras.modelo());
    dados->insertRow(0, lblModelo);
    if (auto* h = qobject_cast<QLineEdit*>(editor(QStringLiteral("HISTORICO_CTB")))) {
        const QString dica = QStringLiteral("Colocando a opção #MESANO# informará no histórico o mês e ano do movimento.");
        h->setToolTip(dica);
        h->setStatusTip(dica);
        h->setFixedWidth(420);
    }
    FrmPesqNatureza = new TFrmPesqPadrao(pagina(0));
    FrmPesqNatureza->setObjectName(QStringLiteral("FrmPesqNatureza"));
    FrmPesqNatureza->lbl_Titulo->setText(QStringLiteral("Natureza e-Social"));
    dados->addRow(FrmPesqNatureza);

    QWidget* debito = editor(QStringLiteral("PROCCD"));
    QWidget* credito = editor(QStringLiteral("PROCCC"));
    QWidget *rDebito = nullptr, *rCredito = nullptr;
    retira(dados, debito, &rDebito);
    retira(dados, credito, &rCredito);
    PnContas = new QWidget(pagina(0));
    PnContas->setObjectName(QStringLiteral("PnContas"));
    auto* lc = new QFormLayout(PnContas);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setLabelAlignment(Qt::AlignRight);
    lc->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    debito->setParent(PnContas);
    credito->setParent(PnContas);
    if (rDebito) rDebito->setParent(PnContas);
    if (rCredito) rCredito->setParent(PnContas);
    // The captions line up with those of the page.
    int largura = 0;
    for (int i = 0; i < dados->rowCount(); ++i)
        if (QLayoutItem* r = dados->itemAt(i, QFormLayout::LabelRole); r && r->widget())
            largura = qMax(largura, r->widget()->sizeHint().width());
    for (QWidget* r : {rDebito, rCredito})
        if (auto* l = qobject_cast<QLabel*>(r)) {
            l->setMinimumWidth(largura);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    lc->addRow(rDebito, debito);
    lc->addRow(rCredito, credito);
    dados->addRow(PnContas);
    FrmPesqDebito = new TFrmPesqPadrao(pagina(0));
    FrmPesqDebito->setObjectName(QStringLiteral("FrmPesqDebito"));
    FrmPesqDebito->lbl_Titulo->setText(QStringLiteral("Conta de débito"));
    FrmPesqCredito = new TFrmPesqPadrao(pagina(0));
    FrmPesqCredito->setObjectName(QStringLiteral("FrmPesqCredito"));
    FrmPesqCredito->lbl_Titulo->setText(QStringLiteral("Conta de crédito"));
    dados->addRow(FrmPesqDebito);
    dados->addRow(FrmPesqCredito);
    PnContas->setVisible(!regras.vTemPlcta);
    FrmPesqDebito->setVisible(regras.vTemPlcta);
    FrmPesqCredito->setVisible(regras.vTemPlcta);
    // A choice goes into the record as it is made (the mouse's, Enter's, the
    // code looked up on leaving the box or by the save's own check), putting
    // a saved record into edit only when it changes the column: leaving the
    // box on the value the record holds changes nothing. Typing puts a saved
    // record into edit at once, so the typed text is never dropped.
    for (TFrmPesqPadrao* p : {FrmPesqNatureza, FrmPesqDebito, FrmPesqCredito}) {
        connect(p, &TFrmPesqPadrao::escolheu, this, [this, p] { GravaEscolha(p); });
        connect(p->edtPesquisa, &QLineEdit::textEdited, this, [this] {
            if (cdsDados->temRegistro() && !cdsDados->editando()) cdsDados->Edita();
        });
    }

    // Page "Incidências e bases": the flags in their group, two columns.
    QWidget* pag = pagina(1);
    auto* inc = qobject_cast<QFormLayout*>(pag->layout());
    // The average rules in their group, where they stood.
    int linhaMedias = -1;
    QFormLayout::ItemRole papel;
    inc->getWidgetPosition(editor(QStringLiteral("PRODEC")), &linhaMedias, &papel);
    auto* grpMedias = new QGroupBox(QStringLiteral("Composição de médias"), pag);
    grpMedias->setObjectName(QStringLiteral("grpMedias"));
    auto* gm = new QFormLayout(grpMedias);
    gm->setLabelAlignment(Qt::AlignRight);
    gm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const char* c : {"PRODEC", "PROFER"}) {
        QWidget* rotulo = nullptr;
        QWidget* e = retira(inc, editor(QLatin1String(c)), &rotulo);
        e->setParent(grpMedias);
        if (rotulo) rotulo->setParent(grpMedias);
        gm->addRow(rotulo, e);
    }
    inc->insertRow(linhaMedias, grpMedias);
    grpBases = new QGroupBox(QStringLiteral("Este evento forma base para:"), pag);
    grpBases->setObjectName(QStringLiteral("grpBases"));
    auto* g = new QGridLayout(grpBases);
    int i = 0;
    for (const char* c : kBases) {
        QWidget* e = retira(inc, editor(QLatin1String(c)));
        e->setParent(grpBases);
        g->addWidget(e, i % 8, i / 8);
        ++i;
    }
    QWidget* rotuloAd = nullptr;
    QWidget* ad = retira(inc, editor(QStringLiteral("PROCOD_VERBA_AD")), &rotuloAd);
    delete rotuloAd;
    ad->setParent(grpBases);
    lblVerbaAd = new QLabel(grpBases);
    lblVerbaAd->setObjectName(QStringLiteral("lblVerbaAd"));
    auto* linhaAd = new QHBoxLayout;
    linhaAd->addWidget(ad);
    linhaAd->addWidget(lblVerbaAd, 1);
    g->addLayout(linhaAd, 8, 1);
    inc->addRow(grpBases);
    if (auto* e = qobject_cast<QLineEdit*>(ad)) connect(e, &QLineEdit::editingFinished, this, &TFrmCadEventos::AtualizaVerbaAd);
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("PROCOD"))))
        connect(e, &QLineEdit::editingFinished, this, &TFrmCadEventos::AtualizaVerbaAd);

    Pesquisas(QStringLiteral("Inicia"));
    AtualizaTipo();
    AtualizaVerbaAd();
    // Enter in an editor must not press a button of the page or a panel.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

void TFrmCadEventos::Pesquisas(const QString& passo) {
    const QString p = passo.toUpper();
    if (p == QLatin1String("INICIA")) {
        for (TFrmPesqPadrao* c : {FrmPesqDebito, FrmPesqCredito}) {
            c->logica.vpAno = QDate::currentDate().year();
            if (regras.vTemPlcta) c->pInicia(TipoPesquisa::ttPlanoContas);
        }
        FrmPesqNatureza->pInicia(TipoPesquisa::ttEventosNatureza);
    } else if (p == QLatin1String("BUSCA")) {
        if (!cdsDados->temRegistro()) return Pesquisas(QStringLiteral("Limpa"));
        if (regras.vTemPlcta) {
            FrmPesqDebito->pBuscaDados(cdsDados->texto(QStringLiteral("PROCCD")).trimmed(), QStringLiteral("I"));
            FrmPesqCredito->pBuscaDados(cdsDados->texto(QStringLiteral("PROCCC")).trimmed(), QStringLiteral("I"));
        }
        const QString nat = cdsDados->texto(QStringLiteral("COD_NAT_RUBRICA")).trimmed();
        if (nat.isEmpty()) FrmPesqNatureza->pLimpaCampo();
        else FrmPesqNatureza->pBuscaDados(nat, QStringLiteral("C"));
    } else if (p == QLatin1String("LIMPA")) {
        for (TFrmPesqPadrao* c : {FrmPesqNatureza, FrmPesqDebito, FrmPesqCredito}) c->pLimpaCampo();
    } else if (p == QLatin1String("SALVA")) {
        if (!cdsDados->editando()) return;
        for (TFrmPesqPadrao* c : {FrmPesqNatureza, FrmPesqDebito, FrmPesqCredito}) GravaEscolha(c);
    }
}

QString TFrmCadEventos::colunaDaPesquisa(const TFrmPesqPadrao* p) const {
    if (p == FrmPesqNatureza) return QStringLiteral("COD_NAT_RUBRICA");
    // The account look-ups write only with a chart of accounts (else the
    // plain edits of PnContas hold the columns).
    if (!regras.vTemPlcta) return {};
    if (p == FrmPesqDebito) return QStringLiteral("PROCCD");
    if (p == FrmPesqCredito) return QStringLiteral("PROCCC");
    return {};
}

void TFrmCadEventos::GravaEscolha(TFrmPesqPadrao* p) {
    const QString coluna = colunaDaPesquisa(p);
    if (coluna.isEmpty() || !cdsDados->temRegistro()) return;
    // The nature is its code, an account its reduced code as text; nothing
    // chosen is null.
    const int chave = p->vpCodPrincipal();
    QVariant valor;
    if (chave > 0) valor = p == FrmPesqNatureza ? QVariant(chave) : QVariant(QString::number(chave));
    const QString atual = cdsDados->texto(coluna).trimmed();
    if ((atual == QLatin1String("0") ? QString() : atual) == valor.toString()) return;
    if (!cdsDados->editando() && !cdsDados->Edita()) return;
    cdsDados->DefineValor(coluna, valor);
}

void TFrmCadEventos::AtualizaTipo() {
    if (grpBases) grpBases->setVisible(regras.mostraIncidencias());
}

void TFrmCadEventos::AtualizaVerbaAd() {
    if (!lblVerbaAd) return;
    const bool marcado = cdsDados->temRegistro() && cdsDados->valor(QStringLiteral("PROVAD")).toInt() == 1;
    QWidget* ad = editor(QStringLiteral("PROCOD_VERBA_AD"));
    ad->setVisible(marcado);
    lblVerbaAd->setVisible(marcado);
    QString descricao;
    if (marcado) regras.VerificaVerbaAd(&descricao);
    lblVerbaAd->setText(descricao);
}

void TFrmCadEventos::BtIncluirProventoClick() {
    pagDados->setCurrentIndex(0);
    regras.vprovento = true;
    TFrmCadastro::BtIncluirClick();
    Pesquisas(QStringLiteral("Limpa"));
}

void TFrmCadEventos::BtIncluirDescontoClick() {
    pagDados->setCurrentIndex(0);
    regras.vprovento = false;
    TFrmCadastro::BtIncluirClick();
    Pesquisas(QStringLiteral("Limpa"));
}

void TFrmCadEventos::BtGravarClick() {
    // The look-ups' choices are in the record already; a text typed and not
    // yet looked up is resolved by the save's check of every look-up, whose
    // choice then reaches the record before it is written.
    TFrmCadastro::BtGravarClick();
    if (!cdsDados->editando()) Pesquisas(QStringLiteral("Busca"));
}

void TFrmCadEventos::BtCancelarClick() {
    TFrmCadastro::BtCancelarClick();
    Pesquisas(QStringLiteral("Busca"));
}

void TFrmCadEventos::BtExcluirClick() {
    TFrmCadastro::BtExcluirClick();
    Pesquisas(QStringLiteral("Busca"));
}

void TFrmCadEventos::FormShow() {
    // The chart of accounts is read on the screen's own connection.
    regras.LeContas();
    regras.VerificaCadastro();
    PnContas->setVisible(!regras.vTemPlcta);
    FrmPesqDebito->setVisible(regras.vTemPlcta);
    FrmPesqCredito->setVisible(regras.vTemPlcta);
    Pesquisas(QStringLiteral("Inicia"));
    TFrmCadastro::FormShow();
    Pesquisas(QStringLiteral("Busca"));
}

void TFrmCadEventos::BtLocalizarClick() {
    const BuscaTela& b = regras.declaracao().busca;
    TFrmLocalizar dlg(this);
    if (b.largura > 0) dlg.resize(b.largura, dlg.height());
    dlg.vConexao = cdsDados->conexao();
    dlg.vInstrucaoSQL = regras.sqlBusca();
    dlg.logica.vValores = regras.ValoresBusca();
    dlg.vTitulos = b.titulos;
    dlg.vALinhamento = b.alinhamentos;
    dlg.vCampo = b.campo;
    QVariant resultado;
    dlg.Executar(resultado);
    if (regras.AplicaLocalizar(resultado)) {
        Pesquisas(QStringLiteral("Busca"));
        AtualizaTipo();
    }
}

bool TFrmCadEventos::event(QEvent* e) {
    // The caption's help button opens the help page.
    if (e->type() == QEvent::EnterWhatsThisMode) {
        if (abreEndereco) abreEndereco(QUrl(RevendaAtual().enderecos.ajudaEventos));
        return true;
    }
    return TFrmCadastro::event(e);
}

}  // namespace zorv
