#include "frm_cad_estabelecimento.h"
#include "revenda.h"
#include "servico_cep_web.h"

#include "banco.h"
#include "frm_cad_empresa_linhas.h"
#include "frm_consulta_municipio.h"
#include "frm_pesq_padrao.h"
#include "ligacao_campos.h"
#include "registro_telas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

// An editor with further widgets on its right.
QWidget* lado(QWidget* pai, std::initializer_list<QWidget*> widgets) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets) h->addWidget(x);
    h->addStretch(1);
    return w;
}

}  // namespace

TFrmCadEstabelecimento::TFrmCadEstabelecimento(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, [this] { mostraRegistro(); });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c.compare(QLatin1String("TIPO_INSCRICAO"), Qt::CaseInsensitive) == 0) ajustaTipoInscricao();
        else if (c.compare(QLatin1String("COD_MUNICIPIO"), Qt::CaseInsensitive) == 0)
            lblMunicipio->setText(regras.NomeDoMunicipio());
        else if (c.compare(QLatin1String("COD_CNAE"), Qt::CaseInsensitive) == 0) {
            const QString codigo = cdsDados->texto(QStringLiteral("COD_CNAE")).trimmed();
            cbCnae->setCurrentIndex(codigo.isEmpty() ? -1 : cbCnae->findData(codigo));
        }
    });
    // Excluir only on the first page.
    connect(pagDados, &QTabWidget::currentChanged, this, [this] { DSDadosStateChange(); });
}

void TFrmCadEstabelecimento::MontaPaginas() {
    TFrmCadastro::MontaPaginas();

    // ---- General page: the company, the identification on the left, the
    // address and contact on the right.
    auto* geral = qobject_cast<QFormLayout*>(pagina(0)->layout());
    auto* colunas = new QWidget(pagina(0));
    auto* h = new QHBoxLayout(colunas);
    h->setContentsMargins(0, 0, 0, 0);
    auto* esquerda = new QWidget(colunas);
    QFormLayout* id = FormularioCompacto(esquerda);
    id->setContentsMargins(0, 0, 0, 0);
    lblEmpresa = new QLabel(esquerda);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblId = new QLabel(esquerda);
    lblId->setObjectName(QStringLiteral("lblId"));
    id->addRow(QStringLiteral("Empresa"), lblEmpresa);
    id->addRow(QString(), lblId);
    btn_cnpj = new QPushButton(QStringLiteral("CNPJ"), esquerda);
    btn_cnpj->setObjectName(QStringLiteral("btn_cnpj"));
    btn_cnpj->setToolTip(QStringLiteral("Consulta CNPJ no site da receita federal"));
    for (const char* c : {"COD_FILIAL", "NOME_FILIAL", "TIPO_INSCRICAO"}) LevaLinha(geral, editor(QLatin1String(c)), id);
    LevaLinha(geral, editor(QLatin1String("CNPJ_CPF")), id, {btn_cnpj});
    for (const char* c : {"IE", "IM", "SUFRAMA", "ATIVA"}) LevaLinha(geral, editor(QLatin1String(c)), id);
    h->addWidget(esquerda, 0, Qt::AlignTop);

    auto* direita = new QWidget(colunas);
    auto* v = new QVBoxLayout(direita);
    v->setContentsMargins(0, 0, 0, 0);
    QFormLayout* end = nullptr;
    v->addWidget(CaixaComFormulario(QStringLiteral(" Endereço "), direita, &end));
    // The street types come from their table.
    cbTipoEndereco = new QComboBox(direita);
    cbTipoEndereco->setObjectName(QStringLiteral("cbTipoEndereco"));
    cbTipoEndereco->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbTipoEndereco->setMinimumContentsLength(20);
    end->addRow(QStringLiteral("Tipo"), cbTipoEndereco);
    DsDados->Liga(cbTipoEndereco, QStringLiteral("ENDERECO_TIPO"));
    for (const char* c : {"ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "UF"}) LevaLinha(geral, editor(QLatin1String(c)), end);
    lblMunicipio = new QLabel(direita);
    lblMunicipio->setObjectName(QStringLiteral("lblMunicipio"));
    lblMunicipio->setMinimumWidth(220);
    btnMunicipio = new QToolButton(direita);
    btnMunicipio->setObjectName(QStringLiteral("btnMunicipio"));
    btnMunicipio->setText(QStringLiteral("..."));
    btnMunicipio->setToolTip(QStringLiteral("F3 - Pesquisa município"));
    end->addRow(QStringLiteral("Município"), lado(direita, {btnMunicipio, lblMunicipio}));
    btn_correios = new QPushButton(QStringLiteral("CEP"), direita);
    btn_correios->setObjectName(QStringLiteral("btn_correios"));
    btn_correios->setToolTip(QStringLiteral("Busca o endereço pelo CEP"));
    LevaLinha(geral, editor(QLatin1String("CEP")), end, {btn_correios});
    QFormLayout* contato = nullptr;
    v->addWidget(CaixaComFormulario(QStringLiteral(" Contato "), direita, &contato));
    for (const char* c : {"FONE1", "FONE2", "EMAIL"}) LevaLinha(geral, editor(QLatin1String(c)), contato);
    v->addStretch(1);
    h->addWidget(direita, 1, Qt::AlignTop);
    geral->addRow(colunas);
    connect(btnMunicipio, &QToolButton::clicked, this, &TFrmCadEstabelecimento::btnMunicipioClick);
    connect(btn_correios, &QPushButton::clicked, this, &TFrmCadEstabelecimento::btn_correiosClick);
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        if (pagDados->currentIndex() == 0) btnMunicipioClick();
    });

    // ---- Complementary page: the activity with its list, the registry.
    auto* comp = qobject_cast<QFormLayout*>(pagina(1)->layout());
    cbCnae = new QComboBox(pagina(1));
    cbCnae->setObjectName(QStringLiteral("cbCnae"));
    cbCnae->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCnae->setMinimumContentsLength(125);
    {
        auto* corpo = new QWidget(pagina(1));
        auto* cv = new QVBoxLayout(corpo);
        cv->setContentsMargins(0, 0, 0, 0);
        auto* topo = new QWidget(corpo);
        QFormLayout* ft = FormularioCompacto(topo);
        ft->setContentsMargins(0, 0, 0, 0);
        LevaLinha(comp, editor(QLatin1String("COD_CNAE")), ft, {cbCnae});
        cv->addWidget(topo);
        QFormLayout* junta = nullptr;
        cv->addWidget(CaixaComFormulario(QStringLiteral("Junta comercial"), corpo, &junta), 0, Qt::AlignLeft);
        for (const char* c : {"NOME_JUNTA", "NIRE", "DATA_REG_JUNTA"}) LevaLinha(comp, editor(QLatin1String(c)), junta);
        comp->addRow(corpo);
    }
    connect(cbCnae, &QComboBox::currentTextChanged, cbCnae, &QComboBox::setToolTip);
    connect(cbCnae, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || (!cdsDados->editando() && !cdsDados->Edita())) return;
        cdsDados->DefineValor(QStringLiteral("COD_CNAE"), cbCnae->itemData(i));
    });

    // ---- Payroll page: three columns of boxes.
    auto* folha = qobject_cast<QFormLayout*>(pagina(2)->layout());
    auto* corpo = new QWidget(pagina(2));
    auto* fh = new QHBoxLayout(corpo);
    fh->setContentsMargins(0, 0, 0, 0);
    const auto coluna = [&](std::initializer_list<QGroupBox*> grupos) {
        auto* c = new QWidget(corpo);
        auto* cv = new QVBoxLayout(c);
        cv->setContentsMargins(0, 0, 0, 0);
        for (QGroupBox* g : grupos) cv->addWidget(g);
        cv->addStretch(1);
        fh->addWidget(c, 0, Qt::AlignTop);
    };
    QFormLayout* inss = nullptr;
    QGroupBox* gInss = CaixaComFormulario(QStringLiteral(" Dados INSS/GPS "), corpo, &inss);
    btnFpas = new QPushButton(QStringLiteral("FPAS..."), gInss);
    btnFpas->setObjectName(QStringLiteral("btnFpas"));
    btnFpas->setToolTip(QStringLiteral("Consulta códigos FPAS e terceiros"));
    btnTerceiros = new QPushButton(QStringLiteral("Terceiros..."), gInss);
    btnTerceiros->setObjectName(QStringLiteral("btnTerceiros"));
    btnTerceiros->setToolTip(QStringLiteral("Consulta códigos FPAS e terceiros"));
    LevaLinha(folha, editor(QLatin1String("COD_FPAS")), inss, {btnFpas});
    LevaLinha(folha, editor(QLatin1String("COD_GPS")), inss);
    LevaLinha(folha, editor(QLatin1String("COD_TERCEIROS")), inss, {btnTerceiros});
    for (const char* c : {"PERC_FPAS", "PERC_TERCEIROS", "PERC_FAP", "PERC_ACIDENTE_TRABALHO", "PERC_ISENCAO_FIL",
                          "PERC_EMP_AUT"})
        LevaLinha(folha, editor(QLatin1String(c)), inss);
    QFormLayout* outros = nullptr;
    QGroupBox* gDados = CaixaComFormulario(QStringLiteral(" Dados "), corpo, &outros);
    for (const char* c : {"PERC_AD_QUINZENAL", "TIPO_FGTS", "MES_BASE", "ESOCIAL_LIVROP"}) LevaLinha(folha, editor(QLatin1String(c)), outros);
    coluna({gInss, gDados});

    QFormLayout* horas = nullptr;
    QGroupBox* gHoras = CaixaComFormulario(QStringLiteral(" Banco de horas "), corpo, &horas);
    LevaLinha(folha, editor(QLatin1String("BH_HORAS")), horas);
    for (int i = 1; i <= 4; ++i) {
        const QByteArray qt = QByteArrayLiteral("BH_QT") + QByteArray::number(i);
        const QByteArray prov = QByteArrayLiteral("BH_PROV") + QByteArray::number(i);
        // The rubric beside its quantity.
        QWidget* evento = editor(QLatin1String(prov));
        auto* l = new QLabel(TiraLinha(folha, evento), gHoras);
        LevaLinha(folha, editor(QLatin1String(qt.constData())), horas, {l, evento});
    }
    QFormLayout* banco = nullptr;
    QGroupBox* gBanco = CaixaComFormulario(QStringLiteral(" Banco pagamento salário "), corpo, &banco);
    FrmPesqAgencia = pesquisa(QStringLiteral("BANCO_AGENCIA"));
    FrmPesqAgencia->setObjectName(QStringLiteral("FrmPesqAgencia"));
    FrmPesqAgencia->setMinimumWidth(330);
    for (const char* c : {"BANCO_AGENCIA", "BANCO_CONTA", "BANCO_CONVENIO"}) LevaLinha(folha, editor(QLatin1String(c)), banco);
    coluna({gHoras, gBanco});

    QFormLayout* aprendiz = nullptr;
    QGroupBox* gAprendiz = CaixaComFormulario(QStringLiteral(" Contratação aprendiz "), corpo, &aprendiz);
    aprendiz->setRowWrapPolicy(QFormLayout::WrapLongRows);
    for (const char* c : {"ESOCIAL_APR_ID", "ESOCIAL_APR_PROCESSO", "ESOCIAL_APR_FLUC", "ESOCIAL_APR_ENTID"})
        LevaLinha(folha, editor(QLatin1String(c)), aprendiz);
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("ESOCIAL_APR_ENTID")))) e->setFixedWidth(300);
    if (auto* cb = qobject_cast<QComboBox*>(editor(QStringLiteral("ESOCIAL_APR_ID")))) {
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cb->setMinimumContentsLength(26);
    }
    coluna({gAprendiz});
    fh->addStretch(1);
    folha->addRow(corpo);

    connect(btnFpas, &QPushButton::clicked, this, &TFrmCadEstabelecimento::btnFpasClick);
    connect(btnTerceiros, &QPushButton::clicked, this, &TFrmCadEstabelecimento::btnFpasClick);
    connect(FrmPesqAgencia, &TFrmPesqPadrao::abreCadastro, this, [this] {
        ParametrosTela p;
        p.conexao = cdsDados->conexao().connectionName();
        p.empresa = pEmpresa;
        // That registry answers with the bank it ended on, not an agency:
        // the stored agency is shown again, as the registry may have changed it.
        sessao.abre(QStringLiteral("TFrmCadBancoAgencia"), p, this);
        mostraPesquisas();
    });

    // Checks on leaving their edits.
    const auto aoSair = [this](const char* coluna, auto acao) {
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(coluna))))
            connect(e, &QLineEdit::editingFinished, this, [this, acao] {
                // A number the editor refused has had its box: no second
                // one about the same fault.
                if (!cdsDados->editando() || !DsDados->GravaEditores()) return;
                acao();
            });
    };
    aoSair("CNPJ_CPF", [this] { regras.SaiDocumento(); });
    aoSair("COD_FILIAL", [this] { regras.SaiCodigo(); });
    aoSair("BANCO_CONTA", [this] { regras.SaiContaBancaria(); });
}

void TFrmCadEstabelecimento::FormShow() {
    regras.pEmpresa = pEmpresa;
    regras.pFilial = pFilial;
    cdsDados->DefineParametro(QStringLiteral("in_empresa"), pEmpresa);
    // Lists of the first two pages; the screen works without them.
    try {
        cbTipoEndereco->clear();
        QSqlQuery t = executar(cdsDados->conexao(),
                               QStringLiteral("select tipo, descricao from endereco_tipo order by descricao"));
        while (t.next()) cbTipoEndereco->addItem(t.value(1).toString().trimmed(), t.value(0).toString().trimmed());
        cbTipoEndereco->setCurrentIndex(-1);
        cbCnae->clear();
        QSqlQuery q = executar(cdsDados->conexao(),
                               QStringLiteral("select CN3COD2, CN3NOME from CODIGO_ATIVIDADE order by CN3NOME"));
        while (q.next()) cbCnae->addItem(q.value(1).toString().trimmed(), q.value(0).toString().trimmed());
    } catch (const ErroBanco&) {
    }
    pagDados->setCurrentIndex(0);
    TFrmCadastro::FormShow();
    if (!dadosAbertos()) return;
    const bool ok = regras.VerificaGrupoEmpresa();
    if (lblEmpresa) lblEmpresa->setText(ok ? regras.codigoEmpresa() + QStringLiteral(" - ") + regras.nomeEmpresa()
                                           : QString());
    if (pFilial > 0) cdsDados->Localiza({{QStringLiteral("ID_FILIAL"), pFilial}});
    mostraRegistro();
    if (pNovoItem) BtIncluirClick();
    else if (!campoInicial_.isEmpty())
        MostraCampo(pagDados, pesquisa(campoInicial_) ? pesquisa(campoInicial_)->edtPesquisa : editor(campoInicial_));
}

void TFrmCadEstabelecimento::BtIncluirClick() {
    if (regras.Incluir()) {
        pagDados->setCurrentIndex(0);
        regras.EntraNome();
        cdsDados->PedeFoco(QStringLiteral("COD_FILIAL"));
    }
}

void TFrmCadEstabelecimento::BtEditarClick() { regras.Alterar(); }

void TFrmCadEstabelecimento::BtExcluirClick() {
    bool fechar = false;
    if (regras.Excluir(&fechar) && fechar) {
        FormClose();
        done(QDialog::Accepted);
    }
}

void TFrmCadEstabelecimento::DSDadosStateChange() {
    TFrmCadastro::DSDadosStateChange();
    const bool editando = cdsDados->editando();
    if (btn_cnpj) btn_cnpj->setEnabled(editando);
    if (btn_correios) btn_correios->setEnabled(editando);
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("COD_FILIAL")))) {
        const bool inclusao = cdsDados->estado() == EstadoRegistro::Inserindo;
        e->setReadOnly(editando && !inclusao);
        e->setFocusPolicy(editando && !inclusao ? Qt::NoFocus : Qt::StrongFocus);
    }
    if (pagDados->currentIndex() != 0) BtExcluir->setEnabled(false);
}

void TFrmCadEstabelecimento::mostraRegistro() {
    ajustaTipoInscricao();
    const bool registro = cdsDados->temRegistro() || cdsDados->editando();
    if (lblId)
        lblId->setText(QStringLiteral("Id filial: ") +
                       (registro ? cdsDados->valor(QStringLiteral("ID_FILIAL")).toString() : QString()));
    if (lblMunicipio) lblMunicipio->setText(regras.NomeDoMunicipio());
    if (cbCnae) {
        const QString codigo = registro ? cdsDados->texto(QStringLiteral("COD_CNAE")).trimmed() : QString();
        cbCnae->setCurrentIndex(codigo.isEmpty() ? -1 : cbCnae->findData(codigo));
    }
}

void TFrmCadEstabelecimento::ajustaTipoInscricao() {
    if (!btn_cnpj) return;
    // The tax authority's company look-up is not configured in this program:
    // without it the button stays hidden (it would only be shown for a CNPJ).
    btn_cnpj->setVisible(false);
}

int TFrmCadEstabelecimento::dialogoMunicipio(const QString& uf) {
    TFrmConsultaMunicipio dlg(this);
    dlg.pConexao = cdsDados->conexao();
    dlg.pUf = uf;
    return dlg.Executar() ? dlg.pcmucod : 0;
}

void TFrmCadEstabelecimento::btnMunicipioClick() {
    DsDados->GravaEditores();
    regras.PesquisaMunicipio([this](const QString& uf) { return dialogoMunicipio(uf); });
}

void TFrmCadEstabelecimento::btn_correiosClick() {
    if (!servicoCep || !cdsDados->editando()) return;
    DsDados->GravaEditores();
    regras.BuscaCep(*servicoCep, [this](const QString& uf) { return dialogoMunicipio(uf); });
}

void TFrmCadEstabelecimento::btnFpasClick() {
    const auto e = EscolheFpas(sessao, cdsDados->conexao().connectionName(),
                               cdsDados->texto(QStringLiteral("COD_FPAS")).trimmed(), this);
    if (e) regras.AplicaFpas(*e);
}

void TFrmCadEstabelecimento::Recebe(const ContextoTela& c) {
    pNovoItem = c.extras.value(QStringLiteral("pNovoItem"), false).toBool();
    campoInicial_ = c.extras.value(QStringLiteral("pCampo")).toString().trimmed().toUpper();
    regras.filialDeTrabalho = c.extras.value(QStringLiteral("filialDeTrabalho"), -1).toInt();
    servicoCep = std::make_shared<ServicoCepWeb>(RevendaAtual().enderecos.cep);
}

}  // namespace zorv
