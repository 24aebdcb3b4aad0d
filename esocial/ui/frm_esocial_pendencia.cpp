#include "frm_esocial_pendencia.h"

#include "erros_banco.h"

#include "banco.h"
#include "conjunto.h"
#include "mensagens.h"
#include "relatorios.h"
#include "servicos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zorv {

using namespace esocial;

namespace {

constexpr int kPrimeiraAnaliseMs = 60000;
constexpr int kAnaliseSeguinteMs = 600000;

enum ColunaEmpresa { ceSel, ceEmpresa, ceDataInicial, ceCarga, ceTotal };
enum ColunaPendencia { cpSeq, cpEmpresa, cpLocal, cpMensagem, cpTotal };

const QString kSqlPesquisa = QStringLiteral(
    "select first 1 id_empresa from empresas where (coalesce(emp_ativa_esocial, 0) <> -1) "
    "and ((upper(nome) like :pNome) or (cast(cod_emp as varchar(10)) = :pCodigo)) order by nome");

const QString kSqlFilialFuncionario =
    QStringLiteral("select id_filial from fo_funcionarios where id_funcionario = :pID");

}  // namespace

std::shared_ptr<rel::Conjunto> ConjuntoPendencias(const QList<LinhaPendencia>& linhas) {
    auto c = std::make_shared<rel::Conjunto>();
    c->nome = kConjuntoPendencias;
    c->defineCampos({QStringLiteral("ORDEM"), QStringLiteral("EMPRESA"), QStringLiteral("LOCAL"),
                     QStringLiteral("DESCRICAO"), QStringLiteral("TABELA"), QStringLiteral("ID"),
                     QStringLiteral("COR")});
    for (const LinhaPendencia& l : linhas)
        c->adiciona({l.ordem, l.Empresa, l.Local, l.Descricao, l.tabela, l.id, l.Cor});
    return c;
}

TFrmESocial_Pendencia::TFrmESocial_Pendencia(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmESocial_Pendencia"));
    setWindowTitle(QStringLiteral("Gerenciador de pendências"));

    // The companies.
    pnlEmpresas = new QGroupBox(QStringLiteral("Empresas"), this);
    pnlEmpresas->setObjectName(QStringLiteral("pnlEmpresas"));
    rbSelecionado = new QRadioButton(QStringLiteral("E-Social Selecionado"), pnlEmpresas);
    rbNaoSelecionado = new QRadioButton(QStringLiteral("E-Social não selecionado"), pnlEmpresas);
    rbSelecionado->setChecked(true);
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(rbSelecionado);
    grupo->addButton(rbNaoSelecionado);
    edtPesquisa = new QLineEdit(pnlEmpresas);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(QStringLiteral("PESQUISA EMPRESA"));
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar todos"), pnlEmpresas);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    grdEmpresas = new QTableWidget(0, ceTotal, pnlEmpresas);
    grdEmpresas->setObjectName(QStringLiteral("grdEmpresas"));
    grdEmpresas->setHorizontalHeaderLabels({QStringLiteral("Sel"), QStringLiteral("Empresa"),
                                            QStringLiteral("Data inicial"), QStringLiteral("Carga Inicial")});
    grdEmpresas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEmpresas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEmpresas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEmpresas->verticalHeader()->setVisible(false);
    grdEmpresas->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    grdEmpresas->horizontalHeader()->setSectionResizeMode(ceEmpresa, QHeaderView::Stretch);
    auto* linhaFiltro = new QHBoxLayout;
    linhaFiltro->addWidget(rbSelecionado);
    linhaFiltro->addWidget(rbNaoSelecionado);
    linhaFiltro->addSpacing(12);
    linhaFiltro->addWidget(edtPesquisa, 1);
    linhaFiltro->addWidget(btnSelecionar);
    auto* le = new QVBoxLayout(pnlEmpresas);
    le->addLayout(linhaFiltro);
    le->addWidget(grdEmpresas, 1);

    // The analysis.
    btnAnalisar = new QPushButton(QStringLiteral("Analisar"), this);
    btnAnalisar->setObjectName(QStringLiteral("btnAnalisar"));
    btnAnalisar->setToolTip(QStringLiteral("Retorna as pendências que serão enviados para o webservice do E-Social"));
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    btnRelatorio->hide();
    chkAtualizar = new QCheckBox(QStringLiteral("   Atualizar tela automaticamente"), this);
    chkAtualizar->setObjectName(QStringLiteral("chkAtualizar"));
    chkAtualizar->setToolTip(QStringLiteral("Atualiza a tela a cada 10 minutos..."));
    chkAtualizar->setChecked(true);
    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    lblProgresso->hide();
    auto* linhaAnalise = new QHBoxLayout;
    btnAnalisar->setMinimumWidth(110);
    btnRelatorio->setMinimumWidth(110);
    linhaAnalise->addWidget(btnAnalisar);
    linhaAnalise->addWidget(btnRelatorio);
    linhaAnalise->addWidget(chkAtualizar);
    linhaAnalise->addSpacing(12);
    linhaAnalise->addWidget(lblProgresso);
    linhaAnalise->addStretch(1);

    grdPendencias = new QTableWidget(0, cpTotal, this);
    grdPendencias->setObjectName(QStringLiteral("grdPendencias"));
    grdPendencias->setHorizontalHeaderLabels(
        {QStringLiteral("Seq."), QStringLiteral("Empresa"), QStringLiteral("Local"), QStringLiteral("Mensagem")});
    grdPendencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPendencias->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPendencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPendencias->verticalHeader()->setVisible(false);
    grdPendencias->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    grdPendencias->horizontalHeader()->setSectionResizeMode(cpMensagem, QHeaderView::Stretch);

    lblDuploClique = new QLabel(QStringLiteral("Duplo clique no selecionado abre cadastro..."), this);
    lblDuploClique->setObjectName(QStringLiteral("lblDuploClique"));
    lblDuploClique->installEventFilter(this);
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblDuploClique);
    rodape->addStretch(1);
    rodape->addWidget(btnSair);

    auto* l = new QVBoxLayout(this);
    l->addWidget(pnlEmpresas, 1);
    l->addLayout(linhaAnalise);
    l->addWidget(grdPendencias, 3);
    l->addLayout(rodape);

    tmrAnalise = new QTimer(this);
    tmrAnalise->setInterval(kPrimeiraAnaliseMs);

    connect(btnAnalisar, &QPushButton::clicked, this, &TFrmESocial_Pendencia::btnAnalisarClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFrmESocial_Pendencia::btnRelatorioClick);
    connect(btnSelecionar, &QPushButton::clicked, this, &TFrmESocial_Pendencia::btnSelecionarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(tmrAnalise, &QTimer::timeout, this, &TFrmESocial_Pendencia::tmrAnaliseTimer);
    connect(edtPesquisa, &QLineEdit::textEdited, this, &TFrmESocial_Pendencia::PesquisaEmpresa);
    // Either choice reloads the list; "não selecionado" has nothing to analyse.
    connect(rbSelecionado, &QRadioButton::toggled, this, [this](bool marcado) {
        btnAnalisar->setVisible(marcado);
        if (marcado) tmrAnalise->start();
        else tmrAnalise->stop();
        CarregarEmpresas();
    });
    connect(grdEmpresas, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna == ceSel) MarcaEmpresa(linha, !empresas_.value(linha).selecionado);
    });
    connect(grdEmpresas, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { abreEmpresa(linha); });
    connect(grdPendencias, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { abreLinha(linha); });
    resize(1200, 680);
}

void TFrmESocial_Pendencia::Recebe(const ContextoTela& c) {
    // The call's company as given: -1 lists every company.
    empresaChamada = c.p.empresa;
    // From an event row of the eSocial manager: that company alone, ticked
    // and fixed, analysed soon after the screen opens.
    if (c.extras.contains(QStringLiteral("pAnaliseMs"))) {
        empresaFixa_ = true;
        tmrAnalise->setInterval(c.extras.value(QStringLiteral("pAnaliseMs")).toInt());
    }
}

int TFrmESocial_Pendencia::Executar() {
    if (!carregada_) {
        pExternoEventos = false;
        rbSelecionado->setChecked(true);
        CarregarEmpresas();
    }
    if (empresaFixa_) {
        for (int i = 0; i < empresas_.size(); ++i) MarcaEmpresa(i, true);
        pnlEmpresas->setEnabled(false);
    }
    tmrAnalise->start();
    return exec();
}

void TFrmESocial_Pendencia::CarregarEmpresas() {
    try {
        empresas_ = CarregarEmpresasPendencia(sessao.banco(), empresaChamada, rbSelecionado->isChecked());
    } catch (const ErroBanco& e) {
        empresas_.clear();
        MostraErro(QStringLiteral("Não foi possível carregar as empresas: ") + TextoErroBanco(e));
    }
    carregada_ = true;
    mostraEmpresas();
}

void TFrmESocial_Pendencia::mostraEmpresas() {
    grdEmpresas->setRowCount(int(empresas_.size()));
    for (int i = 0; i < empresas_.size(); ++i) {
        const EmpresaPendencia& e = empresas_[i];
        auto* sel = new QTableWidgetItem;
        sel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        sel->setCheckState(e.selecionado ? Qt::Checked : Qt::Unchecked);
        grdEmpresas->setItem(i, ceSel, sel);
        grdEmpresas->setItem(i, ceEmpresa, new QTableWidgetItem(e.nome));
        grdEmpresas->setItem(i, ceDataInicial,
                             new QTableWidgetItem(e.dataInicial.toString(QStringLiteral("dd/MM/yyyy"))));
        grdEmpresas->setItem(i, ceCarga, new QTableWidgetItem(e.cargaInicial));
    }
    grdEmpresas->resizeColumnToContents(ceSel);
    grdEmpresas->resizeColumnToContents(ceDataInicial);
    grdEmpresas->resizeColumnToContents(ceCarga);
    atualizaBotaoSelecionar();
}

void TFrmESocial_Pendencia::MarcaEmpresa(int linha, bool marca) {
    if (linha < 0 || linha >= empresas_.size()) return;
    empresas_[linha].selecionado = marca;
    if (QTableWidgetItem* i = grdEmpresas->item(linha, ceSel)) i->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
    atualizaBotaoSelecionar();
}

void TFrmESocial_Pendencia::atualizaBotaoSelecionar() {
    const bool todas = !empresas_.isEmpty() && std::all_of(empresas_.begin(), empresas_.end(),
                                                           [](const EmpresaPendencia& e) { return e.selecionado; });
    btnSelecionar->setText(todas ? QStringLiteral("Desmarcar todos") : QStringLiteral("Selecionar todos"));
}

void TFrmESocial_Pendencia::btnSelecionarClick() {
    const bool marca = btnSelecionar->text() == QStringLiteral("Selecionar todos");
    for (int i = 0; i < empresas_.size(); ++i) MarcaEmpresa(i, marca);
}

int TFrmESocial_Pendencia::linhaDaEmpresa(int id) const {
    for (int i = 0; i < empresas_.size(); ++i)
        if (empresas_[i].id == id) return i;
    return -1;
}

void TFrmESocial_Pendencia::PesquisaEmpresa(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return;
    // A failed search leaves the list as it is.
    try {
        QSqlQuery q = executar(sessao.banco(), kSqlPesquisa,
                               QVariantMap{{QStringLiteral("pNome"), QLatin1Char('%') + t.toUpper() + QLatin1Char('%')},
                                           {QStringLiteral("pCodigo"), t}});
        if (!q.next()) return;
        const int linha = linhaDaEmpresa(q.value(0).toInt());
        if (linha >= 0) grdEmpresas->selectRow(linha);
    } catch (const ErroBanco&) {
    }
}

void TFrmESocial_Pendencia::btnAnalisarClick() {
    resultado_ = {};
    btnRelatorio->hide();
    lblProgresso->hide();
    mostraPendencias();
    if (empresas_.isEmpty()) return;

    const int atual = grdEmpresas->currentRow();
    tmrAnalise->stop();
    pnlEmpresas->setEnabled(false);
    lblProgresso->setText(kAguardeAnalisando);
    lblProgresso->show();

    AnalisePendencias analise(sessao.banco());
    analise.hoje = hoje;
    analise.externo = pExternoEventos;
    if (!pastaSchemas.empty()) analise.pastaSchemas = pastaSchemas;
    if (!origemSchemas.empty()) analise.origemSchemas = origemSchemas;
    // The label follows the check, repainted a few times a second.
    QElapsedTimer desenho;
    desenho.start();
    analise.aoAnalisar = [this, &desenho](const QString& texto) {
        if (desenho.elapsed() < 100) return;
        desenho.restart();
        lblProgresso->setText(texto);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    resultado_ = analise.Analisar(empresas_);

    pnlEmpresas->setEnabled(true);
    mostraPendencias();
    // A complete check without lines says so, rather than an empty grid.
    if (resultado_.semPendencias() && std::any_of(empresas_.cbegin(), empresas_.cend(),
                                                    [](const EmpresaPendencia& e) { return e.selecionado; })) {
        lblProgresso->setText(kNadaPendente);
    } else {
        lblProgresso->hide();
    }
    if (grdPendencias->rowCount() > 0) grdPendencias->setCurrentCell(0, cpSeq);
    if (atual >= 0) grdEmpresas->selectRow(atual);
    if (rbSelecionado->isChecked()) tmrAnalise->start();
    btnRelatorio->setVisible(!empresas_.isEmpty());
    if (!resultado_.completa)
        MostraAtencao(QStringLiteral("A verificação de pendências não foi concluída: ") + resultado_.motivo +
                      QStringLiteral("\nCorrija o problema e clique em \"Analisar\" novamente."));
}

void TFrmESocial_Pendencia::mostraPendencias() {
    const QList<LinhaPendencia>& linhas = resultado_.linhas;
    grdPendencias->setRowCount(int(linhas.size()));
    const QColor faixa = palette().color(QPalette::ToolTipBase);
    QFont negrito = grdPendencias->font();
    negrito.setBold(true);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaPendencia& p = linhas[i];
        const QStringList textos{QString::number(p.ordem), p.Empresa, p.Local, p.Descricao};
        for (int c = 0; c < cpTotal; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setBackground(p.Cor == 1 ? QColor(Qt::white) : faixa);
            if (c == cpMensagem) item->setFont(negrito);
            grdPendencias->setItem(i, c, item);
        }
    }
    grdPendencias->resizeColumnToContents(cpSeq);
    grdPendencias->resizeColumnToContents(cpEmpresa);
    grdPendencias->resizeColumnToContents(cpLocal);
}

void TFrmESocial_Pendencia::abreLinha(int linha) {
    if (linha < 0 || linha >= resultado_.linhas.size()) return;
    const LinhaPendencia& l = resultado_.linhas[linha];
    AbrirCadastro(l.tabela, l.id, l.idEmpresa, l.campo);
}

void TFrmESocial_Pendencia::AbrirCadastro(const QString& tabela, int id, int empresa, const QString& campo) {
    ParametrosTela p = sessao.parametros();
    p.empresa = empresa;
    p.codigo = id;
    QString tela;
    QVariantMap extras;
    if (tabela == QLatin1String("EMPRESAS")) {
        tela = QStringLiteral("TFrmCadEmpresa");
        p.empresa = id;
        // On the tab of the failing field.
        if (!campo.isEmpty()) extras.insert(QStringLiteral("pCampo"), campo);
    } else if (tabela == QLatin1String("FILIAIS")) {
        tela = QStringLiteral("TFrmCadEstabelecimento");
        p.filial = id;
        extras.insert(QStringLiteral("pNovoItem"), false);
        if (!campo.isEmpty()) extras.insert(QStringLiteral("pCampo"), campo);
    } else if (tabela == QLatin1String("FO_RESP_ARQUIVOS")) {
        tela = QStringLiteral("TFrmCadRespArquivos");
        extras.insert(QStringLiteral("pEsocial"), -1);
    } else if (tabela == QLatin1String("FO_EVENTOS")) {
        tela = QStringLiteral("TFrmCadEventos");
        extras.insert(QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS"));
    } else if (tabela == QLatin1String("FO_FUNCOES")) {
        tela = QStringLiteral("TFrmCadFuncoes");
    } else if (tabela == QLatin1String("FO_LOTACAO_TRIBUTARIA")) {
        tela = QStringLiteral("TFrmCadLotacoesTrib");
    } else if (tabela == QLatin1String("FO_HORARIO")) {
        tela = QStringLiteral("TFrmCadHorario");
    } else if (tabela == QLatin1String("FO_SINDICATOS")) {
        tela = QStringLiteral("TFrmCadSindicatos");
    } else if (tabela == QLatin1String("FO_FUNCIONARIOS") || tabela == QLatin1String("FO_FUNCIONARIOS_DEP") ||
               tabela == QLatin1String("FO_FUNCIONARIOS_AFAST")) {
        tela = QStringLiteral("TFrmCadFuncionario");
        // On the tab of the failing field: the field itself, or the tab of
        // the dependants or of the leaves.
        if (tabela == QLatin1String("FO_FUNCIONARIOS_DEP"))
            extras.insert(QStringLiteral("pPagina"), kPaginaDependentes);
        else if (tabela == QLatin1String("FO_FUNCIONARIOS_AFAST"))
            extras.insert(QStringLiteral("pPagina"), kPaginaAfastamentos);
        else if (!campo.isEmpty())
            extras.insert(QStringLiteral("pCampo"), campo);
        p.filial = 0;
        try {
            QSqlQuery q = executar(sessao.banco(), kSqlFilialFuncionario, QVariantMap{{QStringLiteral("pID"), id}});
            if (q.next()) p.filial = q.value(0).toInt();
        } catch (const ErroBanco&) {
        }
    }
    if (tela.isEmpty()) return;
    const bool ativo = tmrAnalise->isActive();
    tmrAnalise->stop();
    sessao.abre(tela, p, this, extras);
    if (ativo) tmrAnalise->start();
}

void TFrmESocial_Pendencia::abreEmpresa(int linha) {
    if (linha < 0 || linha >= empresas_.size()) return;
    const int id = empresas_[linha].id;
    const bool ativo = tmrAnalise->isActive();
    tmrAnalise->stop();
    ParametrosTela p = sessao.parametros();
    p.empresa = id;
    sessao.abre(QStringLiteral("TFrmCadEmpresa"), p, this);
    CarregarEmpresas();
    const int nova = linhaDaEmpresa(id);
    if (nova >= 0) {
        grdEmpresas->selectRow(nova);
        MarcaEmpresa(nova, true);
    }
    if (ativo) tmrAnalise->start();
}

void TFrmESocial_Pendencia::tmrAnaliseTimer() {
    if (chkAtualizar->isChecked()) btnAnalisarClick();
    tmrAnalise->setInterval(kAnaliseSeguinteMs);
}

void TFrmESocial_Pendencia::btnRelatorioClick() {
    if (!relatorios || !relatorios->AbreRelatorio(kRelatorioPendencias)) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    relatorios->DefineConjunto(kConjuntoPendencias, ConjuntoPendencias(resultado_.linhas));
    relatorios->Variavel(QStringLiteral("NrFolhaInicial"), 1);
    relatorios->Variavel(QStringLiteral("Titulo1"), QStringLiteral("E-Social relatório de pendências"));
    relatorios->Variavel(QStringLiteral("Titulo2"), QStringLiteral(" "));
    QApplication::restoreOverrideCursor();
    // The preview shows a failure in an "Erro" box.
    relatorios->ShowReport();
}

bool TFrmESocial_Pendencia::eventFilter(QObject* alvo, QEvent* evento) {
    // A double click on the hint stops the engine's two timers, as the
    // manager's own switch does: a running pass goes to its end and arms the
    // next one, and the manager's "Enviar" arms the send again. Never a
    // pause, which only its own retomar would end.
    if (alvo == lblDuploClique && evento->type() == QEvent::MouseButtonDblClick) {
        if (AgendaESocial* agenda = AgendaESocial::Atual()) agenda->desarma();
        lblDuploClique->setText(kParalizadoESocial);
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

}  // namespace zorv
