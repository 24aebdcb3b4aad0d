#include "frm_cad_empresa.h"

#include "contexto.h"
#include "frm_cad_empresa_linhas.h"
#include "frm_pesq_padrao.h"
#include "ligacao_campos.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "servicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShortcut>
#include <QHeaderView>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

QTableWidget* grade(QWidget* pai, const QStringList& titulos) {
    auto* g = new QTableWidget(pai);
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QFormLayout* formulario(QWidget* pagina) { return pagina ? qobject_cast<QFormLayout*>(pagina->layout()) : nullptr; }

}  // namespace

TFrmCadEmpresa::TFrmCadEmpresa(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    regras.abreEstabelecimento = [this](int filial, bool novo) { abreEstabelecimento(filial, novo); };
    connect(cdsDados, &ControladorRegistro::registroMudou, this, [this] {
        mostraEstabelecimentos();
        mostraAnual();
        mostraPesquisas();
        aplicaRegrasTela();
    });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString&) { aplicaRegrasTela(); });
    connect(&regras.anual, &ControladorRegistro::registroMudou, this, [this] { mostraAnual(); });
    connect(&regras.anual, &ControladorRegistro::estadoMudou, this, [this] { aplicaEstadoAnual(); });
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this](EstadoRegistro e) {
        if (e == EstadoRegistro::Inserindo)
            for (TFrmPesqPadrao* f : {FrmPesqContabilista, FrmPesqResponsavel, FrmPesqRespESocial}) f->pLimpaCampo();
        aplicaEstadoAnual();
    });
    connect(pagDados, &QTabWidget::currentChanged, this, [this] {
        aplicaRegrasTela();
        mostraLogo();
    });
}

void TFrmCadEmpresa::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    // First page: the id and the establishments.
    if (QFormLayout* f = formulario(pagina(0))) {
        lblId = new QLabel(pagina(0));
        lblId->setObjectName(QStringLiteral("lblId"));
        f->insertRow(0, QString(), lblId);
        auto* caixa = new QWidget(pagina(0));
        auto* v = new QVBoxLayout(caixa);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(QStringLiteral(" Estabelecimentos da empresa"), caixa));
        DBGridSel = grade(caixa, {QStringLiteral("Cód."), QStringLiteral("CNPJ/CEI/CPF"), QStringLiteral("Estabelecimento")});
        DBGridSel->setObjectName(QStringLiteral("DBGridSel"));
        v->addWidget(DBGridSel);
        btnNovo = new QPushButton(QStringLiteral("Novo estabelecimento"), caixa);
        btnNovo->setObjectName(QStringLiteral("btnNovo"));
        btnNovo->setToolTip(QStringLiteral("Abre módulo do estabelecimento opção inclusão"));
        v->addWidget(btnNovo, 0, Qt::AlignLeft);
        f->addRow(caixa);
        connect(btnNovo, &QPushButton::clicked, this, [this] { abreEstabelecimento(-1, true); });
        connect(DBGridSel, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
            const auto& l = regras.estabelecimentos();
            if (linha >= 0 && linha < int(l.size())) abreEstabelecimento(l[size_t(linha)].id, false);
        });
    }
    montaComplementares();
    montaFolha();
    montaContabilidade();
    montaFiscal();
    // Logo page.
    if (QFormLayout* f = formulario(pagina(9))) {
        imgLogo = new QLabel(QStringLiteral("Imagem no formato BMP"), pagina(9));
        imgLogo->setObjectName(QStringLiteral("imgLogo"));
        imgLogo->setMinimumSize(200, 120);
        btnLogo = new QPushButton(QStringLiteral("Selecionar"), pagina(9));
        btnLogo->setObjectName(QStringLiteral("btnLogo"));
        f->addRow(imgLogo);
        f->addRow(QString(), btnLogo);
        connect(btnLogo, &QPushButton::clicked, this, [this] {
            const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Logomarca"), QString(),
                                                                 QStringLiteral("Bitmaps (*.bmp)"));
            if (arquivo.isEmpty()) return;
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly)) return;
            if (regras.GravaLogo(f.readAll())) mostraLogo();
        });
    }
    // Checks on leaving their edits.
    const auto aoSair = [this](const char* coluna, bool (CadEmpresa::*verifica)()) {
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(coluna))))
            connect(e, &QLineEdit::editingFinished, this, [this, verifica] {
                if (!cdsDados->editando()) return;
                DsDados->GravaEditores();
                (regras.*verifica)();
            });
    };
    aoSair("COD_EMP", &CadEmpresa::SaiCodigo);
    aoSair("FOLHA_DIA_ADIAN", &CadEmpresa::SaiDiaAdiantamento);
    aoSair("FOLHA_DIA_MENSAL", &CadEmpresa::SaiDiaMensal);
    aoSair("DIA_VENC_HONORARIOS", &CadEmpresa::SaiDiaHonorarios);
}

void TFrmCadEmpresa::ligaPesquisa(TFrmPesqPadrao* f, const QString& coluna) {
    f->lbl_Titulo->setVisible(false);
    f->setMinimumWidth(420);
    // The row chosen goes into the record, never a typed code that names
    // none (the save refuses that naming the field).
    connect(f, &TFrmPesqPadrao::escolheu, this, [this, f, coluna] {
        regras.SaiPesquisa(coluna, f->vpCodPrincipal() > 0 ? QString::number(f->vpCodPrincipal()) : QString());
    });
    connect(f, &TFrmPesqPadrao::abreCadastro, this, [this, f, coluna] {
        const auto cad = regras.CadastroDaPesquisa(coluna, f->edtPesquisa->text());
        if (!cad) return;
        ParametrosTela p;
        p.conexao = pCon.connectionName();
        p.empresa = cad->empresa;
        p.codigo = cad->codigo;
        QVariantMap extras;
        if (cad->esocial >= 0) extras.insert(QStringLiteral("pEsocial"), cad->esocial);
        const int antes = regras.UltimaChaveDaPesquisa(coluna);
        sessao.abre(cad->tela, p, this, extras);
        // The person registered there fills an empty field; she may also
        // have been renamed or removed there.
        regras.TomaNovoDaPesquisa(coluna, antes);
        mostraPesquisas();
    });
}

void TFrmCadEmpresa::montaComplementares() {
    QFormLayout* f = formulario(pagina(1));
    if (!f) return;
    cbNatureza = new QComboBox(pagina(1));
    cbNatureza->setObjectName(QStringLiteral("cbNatureza"));
    cbNatureza->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbNatureza->setMinimumContentsLength(70);
    {
        // The code and the list, on the code's row.
        QWidget* codigo = editor(QStringLiteral("COD_NAT_JURIDICA"));
        int linha = -1;
        QFormLayout::ItemRole papel;
        f->getWidgetPosition(codigo, &linha, &papel);
        const QString rotulo = TiraLinha(f, codigo);
        auto* juntos = new QWidget(pagina(1));
        auto* h = new QHBoxLayout(juntos);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(codigo);
        h->addWidget(cbNatureza);
        h->addStretch(1);
        f->insertRow(qMax(linha, 0), rotulo, juntos);
    }
    // The activity flags in one box.
    auto* ativa = new QGroupBox(QStringLiteral(" Empresa ativa para "), pagina(1));
    auto* h = new QHBoxLayout(ativa);
    for (const char* c : {"EMP_ATIVA_FOLHA", "EMP_ATIVA_CONTABIL", "EMP_ATIVA_FISCAL", "EMP_ATIVA_GERENCIADOR"}) {
        QWidget* w = editor(QLatin1String(c));
        TiraLinha(f, w);
        h->addWidget(w);
    }
    h->addStretch(1);
    FrmPesqResponsavel = new TFrmPesqPadrao(pagina(1));
    FrmPesqResponsavel->setObjectName(QStringLiteral("FrmPesqResponsavel"));
    f->addRow(QStringLiteral("Responsável pela empresa"), FrmPesqResponsavel);
    FrmPesqContabilista = new TFrmPesqPadrao(pagina(1));
    FrmPesqContabilista->setObjectName(QStringLiteral("FrmPesqContabilista"));
    f->addRow(QStringLiteral("Contador Responsável"), FrmPesqContabilista);
    lblMatriz = new QLabel(QStringLiteral("Estabelecimento Matriz"), pagina(1));
    cbMatriz = new QComboBox(pagina(1));
    cbMatriz->setObjectName(QStringLiteral("cbMatriz"));
    cbMatriz->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbMatriz->setMinimumContentsLength(60);
    f->addRow(lblMatriz, cbMatriz);
    f->addRow(ativa);
    DsDados->Liga(cbMatriz, QStringLiteral("ID_EMPRESA_MATRIZ"));
    ligaPesquisa(FrmPesqResponsavel, QStringLiteral("ID_RESPONSAVEL"));
    ligaPesquisa(FrmPesqContabilista, QStringLiteral("ID_CONTABILISTA"));
    connect(cbNatureza, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || (!cdsDados->editando() && !cdsDados->Edita())) return;
        cdsDados->DefineValor(QStringLiteral("COD_NAT_JURIDICA"), cbNatureza->itemData(i));
    });
    connect(cbNatureza, &QComboBox::currentTextChanged, cbNatureza, &QComboBox::setToolTip);
}

void TFrmCadEmpresa::montaFolha() {
    QFormLayout* f = formulario(pagina(2));
    if (!f) return;
    auto* corpo = new QWidget(pagina(2));
    auto* h = new QHBoxLayout(corpo);
    h->setContentsMargins(0, 0, 0, 0);
    auto* esquerda = new QWidget(corpo);
    auto* ve = new QVBoxLayout(esquerda);
    ve->setContentsMargins(0, 0, 0, 0);
    auto* geral = new QWidget(esquerda);
    QFormLayout* fg = FormularioCompacto(geral);
    fg->setContentsMargins(0, 0, 0, 0);
    for (const char* c : {"PORTE_CAGED", "FAT_LIM_MAX", "PAT", "P_RURAL"}) LevaLinha(f, editor(QLatin1String(c)), fg);
    FrmPesqRespESocial = new TFrmPesqPadrao(geral);
    FrmPesqRespESocial->setObjectName(QStringLiteral("FrmPesqRespESocial"));
    fg->addRow(QStringLiteral("Responsável pelo e-Social"), FrmPesqRespESocial);
    ve->addWidget(geral);
    auto* caixas = new QWidget(esquerda);
    auto* hc = new QHBoxLayout(caixas);
    hc->setContentsMargins(0, 0, 0, 0);
    QFormLayout* arred = nullptr;
    hc->addWidget(CaixaComFormulario(QStringLiteral(" Arredondamento "), caixas, &arred), 0, Qt::AlignTop);
    for (const char* c : {"ARRED_MENSALISTA", "ARRED_HORISTA", "ARRED_ADIANTAMENTO"})
        LevaLinha(f, editor(QLatin1String(c)), arred);
    QFormLayout* refeicao = nullptr;
    hc->addWidget(CaixaComFormulario(QStringLiteral(" Alimentação "), caixas, &refeicao), 0, Qt::AlignTop);
    for (const char* c : {"PERC_CAFE_MANHA", "PERC_CESTA_BASICA", "PERC_ALMOCO"})
        LevaLinha(f, editor(QLatin1String(c)), refeicao);
    QFormLayout* dias = nullptr;
    hc->addWidget(CaixaComFormulario(QStringLiteral(" Dia de pagamento "), caixas, &dias), 0, Qt::AlignTop);
    for (const char* c : {"FOLHA_DIA_ADIAN", "FOLHA_DIA_MENSAL"}) LevaLinha(f, editor(QLatin1String(c)), dias);
    hc->addStretch(1);
    ve->addWidget(caixas);
    ve->addStretch(1);
    h->addWidget(esquerda, 0, Qt::AlignTop);

    // The eSocial box with its certificate.
    QFormLayout* es = nullptr;
    QGroupBox* gEs = CaixaComFormulario(QStringLiteral(" E-Social "), corpo, &es);
    gEs->setObjectName(QStringLiteral("gbESocial"));
    for (const char* c : {"EMP_ATIVA_ESOCIAL", "ESOCIAL_AMBIENTE", "ESOCIAL_OUTROSOFTWARE", "ESOCIAL_DATA_INICIAL"})
        LevaLinha(f, editor(QLatin1String(c)), es);
    // What the start date is for, on the box and on its caption.
    if (QWidget* inicio = editor(QStringLiteral("ESOCIAL_DATA_INICIAL"))) {
        const QString dica = QStringLiteral(
            "Início da validade dos dados do empregador no eSocial (S-1000): o primeiro mês da empresa neste "
            "sistema, ou o dia em que ela passou a ser obrigada ao eSocial, se depois");
        inicio->setToolTip(dica);
        inicio->setStatusTip(dica);
        if (QWidget* rotulo = es->labelForField(inicio)) rotulo->setToolTip(dica);
    }
    cbCertificado = new QComboBox(gEs);
    cbCertificado->setObjectName(QStringLiteral("cbCertificado"));
    cbCertificado->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCertificado->setMinimumContentsLength(30);
    SBCadastro = new QPushButton(QStringLiteral("..."), gEs);
    SBCadastro->setObjectName(QStringLiteral("SBCadastro"));
    SBCadastro->setToolTip(QStringLiteral("F4 - Abre o cadastro"));
    SBCadastro->setMaximumWidth(40);
    auto* linha = new QWidget(gEs);
    auto* hl = new QHBoxLayout(linha);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(cbCertificado);
    hl->addWidget(SBCadastro);
    es->addRow(QStringLiteral("Certificado digital"), linha);
    DsDados->Liga(cbCertificado, QStringLiteral("ESOCIAL_ID_CERTIFICADO"));
    h->addWidget(gEs, 0, Qt::AlignTop);
    h->addStretch(1);
    f->addRow(corpo);

    ligaPesquisa(FrmPesqRespESocial, QStringLiteral("ID_RESPONSAVEL_ESOCIAL"));
    const auto abreCertificados = [this] {
        if (cdsDados->editando()) DsDados->GravaEditores();
        ParametrosTela p;
        p.conexao = pCon.connectionName();
        p.empresa = cdsDados->valor(QStringLiteral("ID_EMPRESA")).toInt();
        p.filial = sessao.filial;
        p.codigo = cdsDados->valor(QStringLiteral("ESOCIAL_ID_CERTIFICADO")).isNull()
                       ? -1
                       : cdsDados->valor(QStringLiteral("ESOCIAL_ID_CERTIFICADO")).toInt();
        const auto& l = regras.estabelecimentos();
        for (const EstabelecimentoEmpresa& e : l)
            if (e.id == sessao.filial) p.descricao = e.texto();
        sessao.abre(QStringLiteral("TFrmESocial_Certificados"), p, this);
        carregaListas();
    };
    connect(SBCadastro, &QPushButton::clicked, this, abreCertificados);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), cbCertificado, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f4, &QShortcut::activated, this, abreCertificados);
}

void TFrmCadEmpresa::montaContabilidade() {
    QFormLayout* f = formulario(pagina(5));
    if (!f) return;
    cbGrupoHistorico = new QComboBox(pagina(5));
    cbGrupoHistorico->setObjectName(QStringLiteral("cbGrupoHistorico"));
    cbGrupoHistorico->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbGrupoHistorico->setMinimumContentsLength(30);
    f->addRow(QStringLiteral("Grupo de históricos"), cbGrupoHistorico);
    DsDados->Liga(cbGrupoHistorico, QStringLiteral("ID_CO_GRUPOS_HISTORICOS"));

    auto* caixa = new QGroupBox(QStringLiteral("Plano de contas da empresa"), pagina(5));
    auto* v = new QVBoxLayout(caixa);
    gridAnual = grade(caixa, {QStringLiteral("Ano"), QStringLiteral("Plano de contas")});
    gridAnual->setObjectName(QStringLiteral("gridAnual"));
    gridAnual->setMinimumWidth(560);
    v->addWidget(gridAnual);
    auto* editores = new QWidget(caixa);
    auto* he = new QHBoxLayout(editores);
    he->setContentsMargins(0, 0, 0, 0);
    edtAno = new QLineEdit(editores);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setMaxLength(4);
    edtAno->setFixedWidth(60);
    cbPlano = new QComboBox(editores);
    cbPlano->setObjectName(QStringLiteral("cbPlano"));
    cbPlano->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbPlano->setMinimumContentsLength(40);
    he->addWidget(new QLabel(QStringLiteral("Ano"), editores));
    he->addWidget(edtAno);
    he->addSpacing(12);
    he->addWidget(new QLabel(QStringLiteral("Plano de contas"), editores));
    he->addWidget(cbPlano);
    he->addStretch(1);
    v->addWidget(editores);
    auto* botoes = new QWidget(caixa);
    auto* hb = new QHBoxLayout(botoes);
    hb->setContentsMargins(0, 0, 0, 0);
    const auto botao = [&](const char* nome, const char* texto, const char* dica) {
        auto* b = new QPushButton(QString::fromUtf8(texto), botoes);
        b->setObjectName(QLatin1String(nome));
        if (dica) b->setToolTip(QString::fromUtf8(dica));
        hb->addWidget(b);
        return b;
    };
    btnAux_incluir = botao("btnAux_incluir", "Incluir", "Inclui um novo exercício / plano de contas");
    btnAux_Alterar = botao("btnAux_Alterar", "Alterar", nullptr);
    btnAux_Gravar = botao("btnAux_Gravar", "Gravar", "Teclando + salva o item.");
    btnAux_Cancelar = botao("btnAux_Cancelar", "Cancelar", nullptr);
    hb->addSpacing(24);
    btnCadastroPlano = botao("btnCadastroPlano", "Cadastro", nullptr);
    hb->addStretch(1);
    v->addWidget(botoes);
    f->addRow(caixa);
    caixa->setMaximumWidth(760);

    connect(btnAux_incluir, &QPushButton::clicked, this, [this] {
        if (!regras.IncluiAno()) return;
        edtAno->clear();
        cbPlano->setCurrentIndex(-1);
        edtAno->setFocus();
    });
    connect(btnAux_Alterar, &QPushButton::clicked, this, [this] {
        const int linha = gridAnual->currentRow();
        if (linha >= 0) regras.anual.IrPara(linha);
        if (regras.AlteraAno()) mostraAnoAtual();
    });
    connect(btnAux_Gravar, &QPushButton::clicked, this, [this] {
        const QVariant plano = cbPlano->currentIndex() >= 0 ? cbPlano->currentData() : QVariant();
        if (regras.GravaAno(edtAno->text(), plano)) mostraAnual();
    });
    connect(btnAux_Cancelar, &QPushButton::clicked, this, [this] {
        regras.anual.CancelaEdicao();
        mostraAnual();
    });
    connect(gridAnual, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && !regras.anual.editando()) regras.anual.IrPara(linha);
    });
    connect(btnCadastroPlano, &QPushButton::clicked, this, [this] {
        if (cdsDados->editando()) DsDados->GravaEditores();
        ParametrosTela p;
        p.conexao = pCon.connectionName();
        sessao.abre(QStringLiteral("TFrmCadGrupoPlanoContas"), p, this);
        carregaListas();
        mostraAnual();
    });
    aplicaEstadoAnual();
}

void TFrmCadEmpresa::montaFiscal() {
    QFormLayout* f = formulario(pagina(6));
    if (!f) return;
    auto* corpo = new QWidget(pagina(6));
    auto* h = new QHBoxLayout(corpo);
    h->setContentsMargins(0, 0, 0, 0);
    const auto coluna = [&](std::initializer_list<QWidget*> ws) {
        auto* c = new QWidget(corpo);
        auto* v = new QVBoxLayout(c);
        v->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : ws) v->addWidget(w);
        v->addStretch(1);
        h->addWidget(c, 0, Qt::AlignTop);
    };
    QFormLayout* ret = nullptr;
    QGroupBox* gRet = CaixaComFormulario(QStringLiteral(" Retenções "), corpo, &ret);
    for (const char* c : {"PIS", "IR", "INSS", "COFINS", "CSSL"}) {
        const QByteArray marca = QByteArrayLiteral("RT") + c;
        QWidget* perc = editor(QLatin1String(marca + "_PER"));
        auto* rotulo = new QLabel(TiraLinha(f, perc), gRet);
        rotulo->setMinimumWidth(80);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LevaLinha(f, editor(QLatin1String(marca)), ret, {rotulo, perc});
        if (auto* m = qobject_cast<QCheckBox*>(editor(QLatin1String(marca)))) m->setMinimumWidth(90);
    }
    QFormLayout* outros = nullptr;
    QGroupBox* gOutros = CaixaComFormulario(QString(), corpo, &outros);
    for (const char* c : {"CONTRIBUINTEIPI", "FEDDARF_IRPJ_CS", "FUNRURAL"}) LevaLinha(f, editor(QLatin1String(c)), outros);
    coluna({gRet, gOutros});

    QFormLayout* pc = nullptr;
    gbPisCofins = CaixaComFormulario(QStringLiteral(" Pis/Cofins "), corpo, &pc);
    for (const char* c : {"PISCOFINS_TIPOREGIME", "PISCOFINS_TIPOALIQ", "PISCOFINS_TIPOCREDITO", "PER_PIS", "PER_COFINS",
                          "PISCOFINS_TIPOAP"})
        LevaLinha(f, editor(QLatin1String(c)), pc);
    QFormLayout* sn = nullptr;
    gbSimples = CaixaComFormulario(QStringLiteral(" Site Simples Nacional "), corpo, &sn);
    for (const char* c : {"SIMPLES_CPF_RESP", "SIMPLES_CODIGO"}) LevaLinha(f, editor(QLatin1String(c)), sn);
    cbSimples = new QComboBox(gbSimples);
    cbSimples->setObjectName(QStringLiteral("cbSimples"));
    cbSimples->setMinimumContentsLength(12);
    sn->addRow(QStringLiteral("Enquadramento"), cbSimples);
    DsDados->Liga(cbSimples, QStringLiteral("SIMPLES_TABELA"));
    coluna({gbPisCofins, gbSimples});

    QFormLayout* rec = nullptr;
    QGroupBox* gRec = CaixaComFormulario(QStringLiteral(" Códigos de receita e variação "), corpo, &rec);
    for (const char* c : {"IPI", "COFINS", "REFIS", "PIS", "CSSL", "IRPJ", "AIR"}) {
        QWidget* variacao = editor(QLatin1String(QByteArrayLiteral("V") + c));
        auto* rotulo = new QLabel(TiraLinha(f, variacao), gRec);
        LevaLinha(f, editor(QLatin1String(QByteArrayLiteral("CR") + c)), rec, {rotulo, variacao});
    }
    coluna({gRec});
    h->addStretch(1);
    f->addRow(corpo);
}

void TFrmCadEmpresa::carregaListas() {
    const auto enche = [](QComboBox* cb, const std::vector<OpcaoCampo>& itens) {
        if (!cb) return;
        cb->clear();
        for (const OpcaoCampo& o : itens) cb->addItem(o.texto, o.codigo);
        cb->setCurrentIndex(-1);
    };
    enche(cbNatureza, regras.Itens(CadEmpresa::Lista::NaturezasJuridicas));
    enche(cbCertificado, regras.Itens(CadEmpresa::Lista::Certificados));
    enche(cbGrupoHistorico, regras.Itens(CadEmpresa::Lista::GruposHistoricos));
    enche(cbPlano, regras.Itens(CadEmpresa::Lista::PlanosContas));
    enche(cbSimples, regras.Itens(CadEmpresa::Lista::TabelasSimples));
    // Reloaded on an open record: the lists show its values again.
    if (dadosAbertos()) {
        DsDados->AtualizaEditores();
        mostraPesquisas();
    }
}

void TFrmCadEmpresa::mostraPesquisas() {
    const bool registro = cdsDados->temRegistro() && cdsDados->estado() != EstadoRegistro::Inserindo;
    const auto mostra = [&](TFrmPesqPadrao* f, const char* coluna) {
        if (!f) return;
        const QVariant v = registro || cdsDados->editando() ? cdsDados->valor(QLatin1String(coluna)) : QVariant();
        if (!v.isNull() && v.toInt() > 0) f->pBuscaDados(QString::number(v.toInt()), QStringLiteral("I"));
        else f->pLimpaCampo();
    };
    // The responsible persons are the shown company's own: after a new
    // company's first save its look-up lists that company's.
    const int empresa = registro ? cdsDados->valor(QStringLiteral("ID_EMPRESA")).toInt() : pEmpresa;
    if (FrmPesqResponsavel) FrmPesqResponsavel->logica.sessao.empresa = empresa;
    if (FrmPesqResponsavel && empresa != filtroResponsavel_) {
        FrmPesqResponsavel->pInicia(TipoPesquisa::ttResponsavel, 0, QStringLiteral("and id_empresa = %1").arg(empresa));
        filtroResponsavel_ = empresa;
    }
    mostra(FrmPesqContabilista, "ID_CONTABILISTA");
    mostra(FrmPesqResponsavel, "ID_RESPONSAVEL");
    mostra(FrmPesqRespESocial, "ID_RESPONSAVEL_ESOCIAL");
    if (cbNatureza) {
        const QString codigo =
            cdsDados->temRegistro() ? cdsDados->texto(QStringLiteral("COD_NAT_JURIDICA")).trimmed() : QString();
        cbNatureza->setCurrentIndex(codigo.isEmpty() ? -1 : cbNatureza->findData(codigo));
    }
}

void TFrmCadEmpresa::mostraAnoAtual() {
    if (!regras.anual.temRegistro()) return;
    edtAno->setText(regras.anual.valor(QStringLiteral("ANO")).toString());
    const QVariant plano = regras.anual.valor(QStringLiteral("ID_PLANO_CTA"));
    cbPlano->setCurrentIndex(plano.isNull() ? -1 : cbPlano->findData(plano.toString()));
}

void TFrmCadEmpresa::aplicaEstadoAnual() {
    if (!btnAux_incluir) return;
    const bool editando = regras.anual.editando();
    const bool empresa = cdsDados->temRegistro() && cdsDados->estado() != EstadoRegistro::Inserindo;
    btnAux_incluir->setEnabled(!editando && (empresa || cdsDados->estado() == EstadoRegistro::Inserindo));
    btnAux_Alterar->setEnabled(!editando && regras.anual.aberto() && regras.anual.quantidade() > 0);
    btnAux_Gravar->setEnabled(editando);
    btnAux_Cancelar->setEnabled(editando);
    edtAno->setEnabled(editando);
    cbPlano->setEnabled(editando);
}

void TFrmCadEmpresa::FormShow() {
    regras.pEmpresa = pEmpresa;
    cdsDados->DefineParametro(QStringLiteral("in_empresa"), pEmpresa);
    carregaListas();
    const struct {
        TFrmPesqPadrao* f;
        TipoPesquisa tipo;
    } pesquisas[] = {{FrmPesqContabilista, TipoPesquisa::ttContabilista},
                     {FrmPesqResponsavel, TipoPesquisa::ttResponsavel},
                     {FrmPesqRespESocial, TipoPesquisa::ttRespArquivos}};
    for (const auto& p : pesquisas) {
        p.f->logica.Reinicia(cdsDados->conexao());
        p.f->pInicia(p.tipo, 0, QStringLiteral("and id_empresa = %1").arg(pEmpresa));
    }
    filtroResponsavel_ = pEmpresa;
    // The base opens the company on the first page: its code, name and
    // establishments.
    TFrmCadastro::FormShow();
    if (!dadosAbertos()) return;
    regras.esocial.GuardaAnteriores();
    regras.CarregaEstabelecimentos();
    mostraEstabelecimentos();
    mostraPesquisas();
    if (!campoInicial_.isEmpty()) {
        QWidget* alvo = campoInicial_ == QLatin1String("ID_RESPONSAVEL_ESOCIAL") ? FrmPesqRespESocial->edtPesquisa
                        : campoInicial_ == QLatin1String("ESOCIAL_ID_CERTIFICADO") ? cbCertificado
                        : pesquisa(campoInicial_)                                   ? pesquisa(campoInicial_)->edtPesquisa
                                                                                     : editor(campoInicial_);
        MostraCampo(pagDados, alvo);
    }
}

void TFrmCadEmpresa::Recebe(const ContextoTela& c) {
    campoInicial_ = c.extras.value(QStringLiteral("pCampo")).toString().trimmed().toUpper();
}

void TFrmCadEmpresa::BtIncluirClick() {
    if (regras.Incluir()) {
        mostraEstabelecimentos();
        // The name is typed on the first page.
        pagDados->setCurrentIndex(0);
        cdsDados->PedeFoco(QStringLiteral("NOME"));
    }
}

void TFrmCadEmpresa::BtGravarClick() {
    if (!DsDados->GravaEditores()) return;
    if (regras.Gravar()) pagDados->setCurrentIndex(1);
    mostraEstabelecimentos();
}

void TFrmCadEmpresa::BtExcluirClick() {
    if (regras.Excluir()) {
        FormClose();
        done(QDialog::Accepted);
    }
}

void TFrmCadEmpresa::BtSairClick() {
    if (cdsDados->editando()) return;
    regras.Sair();
    TFrmCadastro::BtSairClick();
}

void TFrmCadEmpresa::DSDadosStateChange() {
    TFrmCadastro::DSDadosStateChange();
    // The code is typed only for a new company; its establishments wait
    // until it exists.
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("COD_EMP")))) {
        const bool inclusao = cdsDados->estado() == EstadoRegistro::Inserindo;
        e->setReadOnly(!inclusao);
        e->setFocusPolicy(inclusao ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (btnNovo) btnNovo->setEnabled(cdsDados->estado() != EstadoRegistro::Inserindo && cdsDados->temRegistro());
    if (DBGridSel) DBGridSel->setEnabled(cdsDados->estado() != EstadoRegistro::Inserindo);
}

void TFrmCadEmpresa::aplicaRegrasTela() {
    const bool registro = cdsDados->temRegistro() || cdsDados->editando();
    if (lblId)
        lblId->setText(QStringLiteral("Id empresa: ") +
                       (registro ? cdsDados->valor(QStringLiteral("ID_EMPRESA")).toString() : QString()));
    if (!registro) return;
    const auto habilita = [this](const char* coluna, bool sim) {
        if (QWidget* w = editor(QLatin1String(coluna))) w->setEnabled(sim);
    };
    const auto mostra = [this](std::initializer_list<const char*> colunas, bool sim) {
        for (const char* c : colunas)
            if (QWidget* w = editor(QLatin1String(c))) {
                w->setVisible(sim);
                if (auto* f = formulario(w->parentWidget()))
                    if (QWidget* r = f->labelForField(w)) r->setVisible(sim);
            }
    };
    habilita("ESOCIAL_AMBIENTE", regras.esocial.ListaAmbienteHabilitada());
    habilita("ESOCIAL_OUTROSOFTWARE", regras.esocial.OutroSoftwareHabilitado());
    mostra({"ESOCIAL_ISE_LEI", "ESOCIAL_ISE_NUMERO", "ESOCIAL_ISE_DTEMIS", "ESOCIAL_ISE_DTVENC"},
           regras.esocial.IsencaoVisivel());
    habilita("ESOCIAL_PCD_PROCESSO", cdsDados->valor(QStringLiteral("ESOCIAL_PCD_ID")).toInt() == 1);
    mostra({"PISCOFINS_TIPOREGIME", "PISCOFINS_TIPOALIQ", "PER_PIS", "PER_COFINS", "FEDDARF_IRPJ_CS"},
           regras.PisCofinsVisivel());
    mostra({"PISCOFINS_TIPOCREDITO"}, regras.PisCofinsVisivel() && regras.CreditoVisivel());
    mostra({"PISCOFINS_TIPOAP"}, regras.PisCofinsVisivel() && regras.IncidenciaCumulativaVisivel());
    mostra({"SIMPLES_CPF_RESP", "SIMPLES_CODIGO"}, regras.SimplesVisivel());
    // The Simples box takes the place of the PIS/COFINS one.
    if (gbPisCofins) gbPisCofins->setVisible(regras.PisCofinsVisivel());
    if (gbSimples) gbSimples->setVisible(regras.SimplesVisivel());
}

void TFrmCadEmpresa::mostraEstabelecimentos() {
    if (!DBGridSel) return;
    const auto& l = regras.estabelecimentos();
    DBGridSel->setRowCount(int(l.size()));
    for (int i = 0; i < int(l.size()); ++i) {
        DBGridSel->setItem(i, 0, new QTableWidgetItem(QString::number(l[size_t(i)].codigo)));
        DBGridSel->setItem(i, 1, new QTableWidgetItem(l[size_t(i)].documento));
        DBGridSel->setItem(i, 2, new QTableWidgetItem(l[size_t(i)].nome));
    }
    DBGridSel->resizeColumnsToContents();
    DBGridSel->horizontalHeader()->setStretchLastSection(true);
    // The head-office list: only with establishments.
    if (cbMatriz) {
        cbMatriz->clear();
        for (const OpcaoCampo& o : regras.ItensMatriz()) cbMatriz->addItem(o.texto, o.codigo);
        const QVariant m = cdsDados->temRegistro() || cdsDados->editando()
                               ? cdsDados->valor(QStringLiteral("ID_EMPRESA_MATRIZ"))
                               : QVariant();
        cbMatriz->setCurrentIndex(m.isNull() ? -1 : cbMatriz->findData(m.toString()));
        cbMatriz->setVisible(!l.empty());
        lblMatriz->setVisible(!l.empty());
    }
}

void TFrmCadEmpresa::mostraAnual() {
    if (!gridAnual) return;
    const int n = regras.anual.aberto() ? regras.anual.quantidade() : 0;
    gridAnual->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        gridAnual->setItem(i, 0, new QTableWidgetItem(regras.anual.textoNaLinha(i, QStringLiteral("ANO"))));
        // The plan by its name.
        const QString plano = regras.anual.textoNaLinha(i, QStringLiteral("ID_PLANO_CTA")).trimmed();
        const int j = plano.isEmpty() || !cbPlano ? -1 : cbPlano->findData(plano);
        gridAnual->setItem(i, 1, new QTableWidgetItem(j >= 0 ? cbPlano->itemText(j) : plano));
    }
    if (regras.anual.linhaAtual() >= 0 && regras.anual.linhaAtual() < n) gridAnual->selectRow(regras.anual.linhaAtual());
    aplicaEstadoAnual();
}

void TFrmCadEmpresa::mostraLogo() {
    if (!imgLogo || pagDados->currentIndex() != 9) return;
    QPixmap p;
    if (p.loadFromData(regras.Logo(), "BMP"))
        imgLogo->setPixmap(p.scaled(imgLogo->size(), Qt::KeepAspectRatio));
    else
        imgLogo->setText(QStringLiteral("Imagem no formato BMP"));
}

void TFrmCadEmpresa::abreEstabelecimento(int filial, bool novo) {
    ParametrosTela p;
    p.conexao = pCon.connectionName();
    p.empresa = cdsDados->valor(QStringLiteral("ID_EMPRESA")).toInt();
    p.filial = filial;
    const QVariantMap extras{{QStringLiteral("pNovoItem"), novo},
                             {QStringLiteral("largura"), width()},
                             {QStringLiteral("altura"), height()},
                             {QStringLiteral("filialDeTrabalho"), sessao.filial}};
    const bool mudou = sessao.abre(QStringLiteral("TFrmCadEstabelecimento"), p, this, extras) > 0;
    regras.CarregaEstabelecimentos();
    if (mudou) {
        // The working establishment was deleted there, and the company's
        // lowest-coded one left (none: -1) became the working one.
        regras.filialDeTrabalhoMudou = true;
        const auto& restantes = regras.estabelecimentos();
        sessao.filial = restantes.empty() ? -1 : restantes.front().id;
    }
    mostraEstabelecimentos();
}

}  // namespace zorv
