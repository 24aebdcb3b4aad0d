#include "frm_cad_empresa.h"

#include "contexto.h"
#include "ligacao_campos.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "servicos.h"

#include <QFileDialog>
#include <QFormLayout>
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
        aplicaRegrasTela();
    });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString&) { aplicaRegrasTela(); });
    connect(&regras.anual, &ControladorRegistro::registroMudou, this, [this] { mostraAnual(); });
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
    // Payroll page: the certificate registry of the eSocial screens.
    if (QFormLayout* f = formulario(pagina(2))) {
        SBCadastro = new QPushButton(QStringLiteral("Certificado digital..."), pagina(2));
        SBCadastro->setObjectName(QStringLiteral("SBCadastro"));
        SBCadastro->setToolTip(QStringLiteral("F4 - Abre o cadastro"));
        f->addRow(QString(), SBCadastro);
        connect(SBCadastro, &QPushButton::clicked, this, [this] {
            ParametrosTela p;
            p.conexao = pCon.connectionName();
            p.empresa = cdsDados->valor(QStringLiteral("ID_EMPRESA")).toInt();
            p.codigo = cdsDados->valor(QStringLiteral("ESOCIAL_ID_CERTIFICADO")).isNull()
                           ? -1
                           : cdsDados->valor(QStringLiteral("ESOCIAL_ID_CERTIFICADO")).toInt();
            ServicoESocial().AbreTela(QStringLiteral("TFrmESocial_Certificados"), p);
        });
    }
    // Accounting page: the yearly chart-of-accounts rows.
    if (QFormLayout* f = formulario(pagina(5))) {
        auto* caixa = new QWidget(pagina(5));
        auto* v = new QVBoxLayout(caixa);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(QStringLiteral("Plano de contas da empresa"), caixa));
        gridAnual = grade(caixa, {QStringLiteral("Ano"), QStringLiteral("Plano de contas")});
        gridAnual->setObjectName(QStringLiteral("gridAnual"));
        v->addWidget(gridAnual);
        btnCadastroPlano = new QPushButton(QStringLiteral("Cadastro"), caixa);
        btnCadastroPlano->setObjectName(QStringLiteral("btnCadastroPlano"));
        v->addWidget(btnCadastroPlano, 0, Qt::AlignLeft);
        f->addRow(caixa);
        connect(btnCadastroPlano, &QPushButton::clicked, this, [this] {
            ParametrosTela p;
            p.conexao = pCon.connectionName();
            ServicoArquivos().AbreTela(QStringLiteral("TFrmCadGrupoPlanoContas"), p);
            mostraAnual();
        });
    }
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

void TFrmCadEmpresa::FormShow() {
    regras.pEmpresa = pEmpresa;
    cdsDados->DefineParametro(QStringLiteral("in_empresa"), pEmpresa);
    TFrmCadastro::FormShow();
    if (!dadosAbertos()) return;
    regras.esocial.GuardaAnteriores();
    regras.CarregaEstabelecimentos();
    mostraEstabelecimentos();
    pagDados->setCurrentIndex(1);
}

void TFrmCadEmpresa::BtIncluirClick() {
    if (regras.Incluir()) {
        mostraEstabelecimentos();
        pagDados->setCurrentIndex(1);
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
}

void TFrmCadEmpresa::mostraAnual() {
    if (!gridAnual) return;
    const int n = regras.anual.aberto() ? regras.anual.quantidade() : 0;
    gridAnual->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        gridAnual->setItem(i, 0, new QTableWidgetItem(regras.anual.textoNaLinha(i, QStringLiteral("ANO"))));
        gridAnual->setItem(i, 1, new QTableWidgetItem(regras.anual.textoNaLinha(i, QStringLiteral("ID_PLANO_CTA"))));
    }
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
    ContextoTela c;
    c.tela = QStringLiteral("TFrmCadEstabelecimento");
    c.p.conexao = pCon.connectionName();
    c.p.empresa = cdsDados->valor(QStringLiteral("ID_EMPRESA")).toInt();
    c.p.filial = filial;
    c.extras.insert(QStringLiteral("pNovoItem"), novo);
    c.extras.insert(QStringLiteral("largura"), width());
    c.extras.insert(QStringLiteral("altura"), height());
    c.dono = this;
    if (RegistroTelas::Abre(c) == vIdEmpresa && vIdEmpresa > 0) regras.filialDeTrabalhoMudou = true;
    regras.CarregaEstabelecimentos();
    mostraEstabelecimentos();
}

}  // namespace zorv
