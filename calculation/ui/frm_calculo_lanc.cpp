#include "frm_calculo_lanc.h"

#include "controle_calculo.h"
#include "frm_pesq_padrao.h"
#include "servicos.h"
#include "sessao.h"
#include "tela_calculo.h"

#include "formato_exibicao.h"
#include "mensagens.h"
#include "modelos_calculo.h"
#include "regras_calculo.h"
#include "rotinas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zorv {

QString TituloLancamentos(int aba) {
    switch (aba) {
    case ControleCalculo::AbaMensal: return QStringLiteral("Dados para lançamento - mensal");
    case ControleCalculo::AbaAdiantamento: return QStringLiteral("Dados para lançamento - adiantamento");
    case ControleCalculo::AbaDecimo1: return QStringLiteral("Dados para lançamento - primeira parcela 13º");
    case ControleCalculo::AbaDecimo2: return QStringLiteral("Dados para lançamento - décimo terceiro");
    case ControleCalculo::AbaFerias: return QStringLiteral("Dados para lançamento - férias");
    case ControleCalculo::AbaRescisao: return QStringLiteral("Dados para lançamento - rescisão");
    default: return QStringLiteral("Evento programado");
    }
}

namespace {
QLineEdit* campoValor(QWidget* pai, const QString& nome, bool horas = false) {
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    // Digits only, with thousands points and two decimals after the comma
    // ("1.234,56"); "Horas, decimal" also takes hours and minutes ("8:30").
    static const QRegularExpression numero(QStringLiteral("[0-9.]{0,13}(,[0-9]{0,2})?"));
    static const QRegularExpression numeroOuHoras(QStringLiteral("[0-9.]{0,13}(,[0-9]{0,2})?|[0-9]{1,4}:[0-5]?[0-9]?"));
    e->setValidator(new QRegularExpressionValidator(horas ? numeroOuHoras : numero, e));
    return e;
}
QString textoValor(Moeda m) { return calculo::FormataReferencia(m); }
}  // namespace

TFrmCalculoLanc::TFrmCalculoLanc(ControleCalculo& controle, int aba, QWidget* pai)
    : QWidget(pai), c_(controle), aba_(aba), programado_(aba == ControleCalculo::AbaProgramado) {
    setObjectName(programado_ ? QStringLiteral("FrmEventoProg") : QStringLiteral("FrmCalculoLanc%1").arg(aba));
    auto* raiz = new QVBoxLayout(this);
    grupo_ = new QGroupBox(TituloLancamentos(aba), this);
    auto* g = new QGridLayout(grupo_);

    FrmPesqEventos = new TFrmPesqPadrao(grupo_);
    FrmPesqEventos->setObjectName(QStringLiteral("FrmPesqEventos"));
    FrmPesqEventos->logica.sessao = c_.sessao;
    FrmPesqEventos->lbl_Titulo->setText(QStringLiteral("Código/Descrição da verba"));
    FrmPesqEventos->pInicia(TipoPesquisa::ttEventosSemBase);
    edtCodigo = FrmPesqEventos->edtPesquisa;
    g->addWidget(FrmPesqEventos, 0, 0, 2, 5);

    vdigpct = campoValor(grupo_, QStringLiteral("vdigpct"));
    vdigqtd = campoValor(grupo_, QStringLiteral("vdigqtd"));
    vdigref = campoValor(grupo_, QStringLiteral("vdigref"), true);
    vdigref_hm = campoValor(grupo_, QStringLiteral("vdigref_hm"));
    vdigval = campoValor(grupo_, QStringLiteral("vdigval"));
    const QList<QPair<QString, QLineEdit*>> campos = {{QStringLiteral("Percentual"), vdigpct},
                                                      {QStringLiteral("Dias"), vdigqtd},
                                                      {QStringLiteral("Horas, decimal"), vdigref},
                                                      {QStringLiteral("Horas, minutos"), vdigref_hm},
                                                      {QStringLiteral("Valor"), vdigval}};
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(new QLabel(campos[i].first, grupo_), 2, i);
        g->addWidget(campos[i].second, 3, i);
    }
    int linha = 4;
    if (programado_) {
        auto spin = [this](const QString& nome, int min, int max) {
            auto* s = new QSpinBox(grupo_);
            s->setObjectName(nome);
            s->setRange(min, max);
            return s;
        };
        EdtMesI = spin(QStringLiteral("EdtMesI"), 1, 12);
        EdtAnoI = spin(QStringLiteral("EdtAnoI"), 2000, 2099);
        EdtMesF = spin(QStringLiteral("EdtMesF"), 1, 12);
        EdtAnoF = spin(QStringLiteral("EdtAnoF"), 2000, 2099);
        auto* mi = new QHBoxLayout;
        mi->addWidget(EdtMesI);
        mi->addWidget(new QLabel(QStringLiteral("/"), grupo_));
        mi->addWidget(EdtAnoI);
        auto* mf = new QHBoxLayout;
        mf->addWidget(EdtMesF);
        mf->addWidget(new QLabel(QStringLiteral("/"), grupo_));
        mf->addWidget(EdtAnoF);
        g->addWidget(new QLabel(QStringLiteral("Mês Inicial"), grupo_), linha, 0);
        g->addWidget(new QLabel(QStringLiteral("Mês Final"), grupo_), linha, 2);
        ++linha;
        g->addLayout(mi, linha, 0, 1, 2);
        g->addLayout(mf, linha, 2, 1, 2);
        ++linha;
    }

    auto* botoes = new QHBoxLayout;
    btnGravar = new QPushButton(QStringLiteral("Gravar"), grupo_);
    btnGravarGeral = new QPushButton(QStringLiteral("        Gravar        (selecionados)"), grupo_);
    btnGravarGeral->setObjectName(QStringLiteral("btnGravarGeral"));
    btnExcluirGeral = new QPushButton(QStringLiteral("        Excluir        (selecionados)"), grupo_);
    btnExcluirGeral->setObjectName(QStringLiteral("btnExcluirGeral"));
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnGravarGeral);
    botoes->addWidget(btnExcluirGeral);
    if (!programado_) {
        btnCalcular = new QPushButton(QStringLiteral("[F10] - Calcular"), grupo_);
        botoes->addWidget(btnCalcular);
        connect(btnCalcular, &QPushButton::clicked, this, &TFrmCalculoLanc::calcular);
    }
    botoes->addStretch();
    g->addLayout(botoes, linha, 0, 1, 5);
    if (aba == ControleCalculo::AbaRescisao || aba == ControleCalculo::AbaFerias) {
        btnGravarGeral->hide();
        btnExcluirGeral->hide();
    }
    raiz->addWidget(grupo_);

    grade = new QTableView(this);
    grade->setObjectName(QStringLiteral("grdLanc"));
    modelo_ = new ModeloLancamentos(pagina(), programado_, this);
    grade->setModel(modelo_);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setColumnWidth(0, 60);
    grade->setColumnWidth(1, 220);
    // The programmed grid's nine columns fit the tab without scrolling.
    for (int coluna = 2; coluna < modelo_->columnCount(); ++coluna) grade->setColumnWidth(coluna, coluna == 5 ? 95 : 75);
    raiz->addWidget(grade, 1);

    connect(FrmPesqEventos, &TFrmPesqPadrao::escolheu, this, &TFrmCalculoLanc::escolheuEvento);
    // Going back from the look-up's list to the code is not a choice: the
    // list closes and the code stays as typed.
    FrmPesqEventos->dbgLista->installEventFilter(this);
    connect(FrmPesqEventos, &TFrmPesqPadrao::abreCadastro, this, [this] {
        ParametrosTela p;
        p.empresa = c_.sessao.empresa;
        p.codigo = 0;
        c_.sessao.abre(QStringLiteral("TFrmCadEventos"), p, this, {{QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS")}});
    });
    connect(vdigref_hm, &QLineEdit::editingFinished, this, [this] {
        const auto hm = ValorDigitado(vdigref_hm->text(), 4);
        if (!hm) return;
        if (auto t = pagina().SaiHorasMinutos(*hm)) vdigref->setText(*t);
    });
    connect(btnGravar, &QPushButton::clicked, this, &TFrmCalculoLanc::gravar);
    connect(btnGravarGeral, &QPushButton::clicked, this, &TFrmCalculoLanc::gravarGeral);
    connect(btnExcluirGeral, &QPushButton::clicked, this, &TFrmCalculoLanc::excluirGeral);
    connect(grade, &QTableView::clicked, this, &TFrmCalculoLanc::cliqueGrade);
}

TLancamentosCalculo& TFrmCalculoLanc::pagina() { return c_.Pagina(aba_); }

bool TFrmCalculoLanc::eventFilter(QObject* o, QEvent* e) {
    if (o == FrmPesqEventos->dbgLista && e->type() == QEvent::FocusOut && QApplication::focusWidget() == edtCodigo &&
        FrmPesqEventos->dbgLista->isVisible()) {
        FrmPesqEventos->pMostraLista(false);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TFrmCalculoLanc::MostraPagina() {
    grupo_->setTitle(TituloLancamentos(aba_));
    btnGravarGeral->setEnabled(c_.PermiteTodos());
    btnExcluirGeral->setEnabled(c_.PermiteTodos());
    Atualiza();
    edtCodigo->setFocus();
}

void TFrmCalculoLanc::Atualiza() {
    modelo_->recarrega();
    mostraCampos();
}

void TFrmCalculoLanc::mostraCampos() {
    TLancamentosCalculo& p = pagina();
    if (p.codigo.isEmpty()) FrmPesqEventos->pLimpaCampo();
    else if (edtCodigo->text().trimmed() != p.codigo) FrmPesqEventos->pBuscaDados(p.codigo, QStringLiteral("C"));
    vdigpct->setText(textoValor(p.vdigpct));
    vdigqtd->setText(textoValor(p.vdigqtd));
    vdigref->setText(p.vdigref.isEmpty() ? QStringLiteral("0,00") : p.vdigref);
    vdigref_hm->setText(QStringLiteral("0,00"));
    vdigval->setText(textoValor(p.vdigval));
    if (programado_) {
        EdtMesI->setValue(p.mesInicial);
        EdtAnoI->setValue(p.anoInicial);
        EdtMesF->setValue(p.mesFinal);
        EdtAnoF->setValue(p.anoFinal);
    }
}

bool TFrmCalculoLanc::leCampos() {
    TLancamentosCalculo& p = pagina();
    p.codigo = edtCodigo->text().trimmed();
    p.descricao = FrmPesqEventos->vpCodAuxiliar().trimmed() == p.codigo ? FrmPesqEventos->vpDescricao() : QString();
    const struct {
        QLineEdit* campo;
        const char* rotulo;
        Moeda* destino;
    } numeros[] = {{vdigpct, "Percentual", &p.vdigpct}, {vdigqtd, "Dias", &p.vdigqtd}, {vdigval, "Valor", &p.vdigval}};
    for (const auto& [campo, rotulo, destino] : numeros) {
        const auto m = ValorDigitado(campo->text(), 4);
        if (!m) {
            MostraAtencao(TextoValorInvalido(QString::fromUtf8(rotulo)));
            campo->setFocus();
            return false;
        }
        *destino = m->arredondado(2, Arredondamento::MeioAcima);
    }
    p.vdigref = vdigref->text();
    if (programado_) {
        p.mesInicial = EdtMesI->value();
        p.anoInicial = EdtAnoI->value();
        p.mesFinal = EdtMesF->value();
        p.anoFinal = EdtAnoF->value();
    }
    return true;
}

void TFrmCalculoLanc::escolheuEvento() {
    TLancamentosCalculo& p = pagina();
    p.codigo = edtCodigo->text().trimmed();
    p.descricao = FrmPesqEventos->vpCodAuxiliar().trimmed() == p.codigo ? FrmPesqEventos->vpDescricao() : QString();
    // Leaving the look-up with a rubric goes on to "Percentual".
    if (!p.descricao.isEmpty() && edtCodigo->hasFocus()) vdigpct->setFocus();
}

void TFrmCalculoLanc::gravar() {
    if (!leCampos()) return;
    if (!c_.Gravar(aba_)) {
        if (pagina().descricao.isEmpty()) edtCodigo->setFocus();
        return;
    }
    Atualiza();
    edtCodigo->setFocus();
}

void TFrmCalculoLanc::gravarGeral() {
    if (!leCampos()) return;
    c_.GravarTodos(aba_);
    Atualiza();
    edtCodigo->setFocus();
}

void TFrmCalculoLanc::excluirGeral() {
    if (!leCampos()) return;
    int codigoCursor = 0;
    const QModelIndex i = grade->currentIndex();
    if (i.isValid() && i.row() < static_cast<int>(pagina().cdsLanc.size())) codigoCursor = pagina().cdsLanc[i.row()].PROCOD;
    else if (!pagina().cdsLanc.empty()) codigoCursor = pagina().cdsLanc.front().PROCOD;
    c_.ExcluirTodos(aba_, codigoCursor);
    Atualiza();
}

void TFrmCalculoLanc::cliqueGrade(const QModelIndex& i) {
    if (!i.isValid() || i.row() >= static_cast<int>(pagina().cdsLanc.size())) return;
    if (!Confirma(QStringLiteral("Deseja realmente excluir este registro?"), false)) return;
    try {
        pagina().pExcluirDados(pagina().cdsLanc[i.row()].ID_EVENTOS_LANCADOS);
        pagina().Recarrega();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    modelo_->recarrega();
}

}  // namespace zorv
