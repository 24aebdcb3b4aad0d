#include "frm_cad_funcionario.h"
#include "revenda.h"
#include "servico_cep_web.h"

#include "banco.h"
#include "frame_telefone.h"
#include "frm_consulta_municipio.h"
#include "frm_funcionario_detalhes.h"
#include "frm_localizar.h"
#include "frm_pesq_padrao.h"
#include "ligacao_campos.h"
#include "mensagens.h"
#include "registro_telas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

const char* const kUfs[] = {"FUNUFC", "FUNOEM", "CNH_UF", "EXAME_UF", "FUNEST", "FUNENC"};

// Editors on one row of a form: the first keeps its row and caption, the
// others come after it, each with its own caption.
void MesmaLinha(QFormLayout* f, QWidget* primeiro, const std::vector<std::pair<QWidget*, QString>>& outros) {
    if (!primeiro) return;
    auto* juntos = new QWidget(primeiro->parentWidget());
    auto* h = new QHBoxLayout(juntos);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto& [w, rotulo] : outros) {
        if (f->indexOf(w) < 0) continue;
        const QFormLayout::TakeRowResult r = f->takeRow(w);
        if (r.labelItem) {
            delete r.labelItem->widget();
            delete r.labelItem;
        }
        delete r.fieldItem;
    }
    delete f->replaceWidget(primeiro, juntos);
    h->addWidget(primeiro);
    for (const auto& [w, rotulo] : outros) {
        if (!w) continue;
        if (!rotulo.isEmpty()) h->addWidget(new QLabel(rotulo, juntos));
        h->addWidget(w);
    }
    h->addStretch(1);
}

void MesmaLinha(QFormLayout* f, QWidget* primeiro, QWidget* segundo, const QString& rotulo) {
    MesmaLinha(f, primeiro, {{segundo, rotulo}});
}

}  // namespace

TFrmCadFuncionario::TFrmCadFuncionario(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    regras.dono = this;
    Monta(regras);

    auto* menu = new QMenu(BtLocalizar);
    menu->addAction(QStringLiteral("Ativos"), this, &TFrmCadFuncionario::LocalizaAtivos);
    menu->addAction(QStringLiteral("Todos"), this, &TFrmCadFuncionario::LocalizaTodos);
    BtLocalizar->setMenu(menu);
    BtLocalizar->setPopupMode(QToolButton::MenuButtonPopup);

    // The actions show the whole record (frames and month boxes) once they
    // are done; a row read or dropped by the controller shows its state.
    connect(cdsDados, &ControladorRegistro::registroMudou, this, [this] { mostraEstado(); });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this] { mostraEstado(); });
    connect(cdsDados, &ControladorRegistro::focoNoCampo, this, [this](const QString& c) {
        QWidget* w = c == QLatin1String("edt_sal")   ? edt_sal
                     : c == QLatin1String("edt_fun") ? edt_fun
                     : c == QLatin1String("FUNFON")  ? FrameTelefone->ed_Fone
                                                     : editor(c);
        if (!w) return;
        for (int i = 0; i < pagDados->count(); ++i)
            if (pagDados->widget(i)->isAncestorOf(w)) pagDados->setCurrentIndex(i);
        w->setFocus(Qt::OtherFocusReason);
        // the refused text selected: "13" typed over a refused matrícula
        // replaces it instead of making "131"
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    });
    connect(pagDados, &QTabWidget::currentChanged, this, [this](int i) {
        BtExcluir->setVisible(i == 0);
        mostraEstado();
    });
}

QFormLayout* TFrmCadFuncionario::grupo(QGridLayout* grade, QWidget* pagina, const QString& titulo, int linha,
                                       int coluna, int linhas, int colunas) {
    auto* g = new QGroupBox(titulo, pagina);
    auto* f = new QFormLayout(g);
    f->setLabelAlignment(Qt::AlignRight);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    f->setContentsMargins(6, 4, 6, 4);
    f->setVerticalSpacing(3);
    grade->addWidget(g, linha, coluna, linhas, colunas, Qt::AlignTop);
    return f;
}

QWidget* TFrmCadFuncionario::poe(QFormLayout* f, QWidget* pagina, const char* coluna) {
    const CampoTela* c = regras.declaracao().campo(QString::fromLatin1(coluna));
    QWidget* w = CriaEditor(*c, pagina, f);
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // Long captions are read in the open list.
        int maior = 0;
        for (int i = 0; i < cb->count(); ++i) maior = qMax(maior, int(cb->itemText(i).size()));
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cb->setMinimumContentsLength(qMin(60, maior));
    }
    return w;
}

QLineEdit* TFrmCadFuncionario::caixaMes(const QString& nome) {
    auto* e = new QLineEdit(tab1);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setCursor(Qt::PointingHandCursor);
    e->setToolTip(QStringLiteral("Clique ou tecle Enter para abrir o histórico"));
    e->setMinimumWidth(220);
    e->installEventFilter(this);
    return e;
}

void TFrmCadFuncionario::poeAvanca(QWidget* pagina, QGridLayout* grade, int linha) {
    auto* b = new QPushButton(QStringLiteral(">>"), pagina);
    b->setObjectName(QStringLiteral("btnAvanca") + pagina->objectName());
    b->setToolTip(QStringLiteral("Próxima aba"));
    b->setFixedWidth(40);
    grade->addWidget(b, linha, grade->columnCount() - 1, Qt::AlignRight | Qt::AlignBottom);
    connect(b, &QPushButton::clicked, this, [this] {
        const int i = pagDados->currentIndex() + 1;
        if (i < pagDados->count() && pagDados->isTabEnabled(i)) pagDados->setCurrentIndex(i);
    });
}

void TFrmCadFuncionario::MontaPaginas() {
    const DeclaracaoTela& d = regras.declaracao();
    pagDados->setTabText(0, d.paginas[0]);
    QWidget* tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("tab2"));
    QWidget* tab3 = new QWidget;
    tab3->setObjectName(QStringLiteral("tab3"));
    pagDados->addTab(tab2, d.paginas[1]);
    pagDados->addTab(tab3, d.paginas[2]);

    // ---- Tab 1 -------------------------------------------------------------
    auto* g1 = new QGridLayout(tab1);
    g1->setContentsMargins(4, 4, 4, 4);
    g1->setHorizontalSpacing(6);
    g1->setVerticalSpacing(4);
    QFormLayout* f = grupo(g1, tab1, QStringLiteral("Funcionário"), 0, 0, 1, 3);
    {
        QWidget* matricula = poe(f, tab1, "FUNMAT");
        QWidget* nome = poe(f, tab1, "FUNNOM");
        nome->setFixedWidth(420);
        MesmaLinha(f, matricula, {{nome, QStringLiteral("Nome")}, {poe(f, tab1, "FUNPAG"), QStringLiteral("Pagamento")}});
    }
    {
        vfuncat = new QComboBox(tab1);
        vfuncat->setObjectName(QStringLiteral("vfuncat"));
        vfuncat->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        vfuncat->setMinimumContentsLength(92);
        btnCategoria = new QToolButton(tab1);
        btnCategoria->setObjectName(QStringLiteral("btnCategoria"));
        btnCategoria->setArrowType(Qt::DownArrow);
        auto* juntos = new QWidget(tab1);
        auto* h = new QHBoxLayout(juntos);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(vfuncat);
        h->addWidget(btnCategoria);
        h->addStretch(1);
        f->addRow(QStringLiteral("Categoria"), juntos);
        connect(vfuncat, qOverload<int>(&QComboBox::activated), this, [this](int i) {
            if (!regras.EscolheCategoria(i)) {
                vfuncat->setCurrentIndex(regras.IndiceCategoria());
                if (cdsDados->temRegistro() && i >= 0 && i < int(regras.categorias().size()) &&
                    regras.categorias()[size_t(i)].cabecalho())
                    QTimer::singleShot(0, vfuncat, [this] {
                        vfuncat->setFocus();
                        vfuncat->showPopup();
                    });
            }
        });
        connect(btnCategoria, &QToolButton::clicked, vfuncat, &QComboBox::showPopup);
    }
    f = grupo(g1, tab1, QStringLiteral("Contrato"), 1, 0);
    {
        QWidget* admissao = poe(f, tab1, "FUNADM");
        MesmaLinha(f, admissao, {{poe(f, tab1, "FUNEXP1"), QStringLiteral("1ª Exp")}, {poe(f, tab1, "FUNEXP2"), QStringLiteral("2ª Exp")}});
    }
    poe(f, tab1, "TPADMISSAO");
    poe(f, tab1, "INDADMISSAO");
    poe(f, tab1, "TPREGJOR");
    poe(f, tab1, "TMPPARC");
    poe(f, tab1, "TPCONTR");
    {
        pnlPrazo = new QWidget(tab1);
        pnlPrazo->setObjectName(QStringLiteral("pnlPrazo"));
        auto* fp = new QFormLayout(pnlPrazo);
        fp->setContentsMargins(0, 0, 0, 0);
        fp->setLabelAlignment(Qt::AlignRight);
        MesmaLinha(fp, poe(fp, pnlPrazo, "DTTERM"), poe(fp, pnlPrazo, "CLAUASSEC"), QStringLiteral("Cl.Assecuratória"));
        f->addRow(pnlPrazo);
    }
    MesmaLinha(f, poe(f, tab1, "FUNPRO"), poe(f, tab1, "FUNHSE"), QString());

    f = grupo(g1, tab1, QStringLiteral("Vínculo e adicionais de risco"), 2, 0, 1, 2);
    poe(f, tab1, "FUNVEM");
    poe(f, tab1, "FUNVIN");
    MesmaLinha(f, poe(f, tab1, "FUNSAT"), poe(f, tab1, "FUNPER"), QStringLiteral("%Pericul."));
    MesmaLinha(f, poe(f, tab1, "FUNMOB"), poe(f, tab1, "FUNPIN"), QStringLiteral("Percentual"));

    auto* coluna2 = new QGridLayout;
    coluna2->setVerticalSpacing(4);
    g1->addLayout(coluna2, 1, 1, Qt::AlignTop);
    f = grupo(coluna2, tab1, QStringLiteral("No mês de trabalho"), 0, 0);
    edt_sal = caixaMes(QStringLiteral("edt_sal"));
    edt_fun = caixaMes(QStringLiteral("edt_fun"));
    edt_dep = caixaMes(QStringLiteral("edt_dep"));
    edt_turno = caixaMes(QStringLiteral("edt_turno"));
    f->addRow(QStringLiteral("Salário"), edt_sal);
    f->addRow(QStringLiteral("Função"), edt_fun);
    f->addRow(QStringLiteral("Departamento"), edt_dep);
    f->addRow(QStringLiteral("Turno de Trabalho"), edt_turno);

    f = grupo(coluna2, tab1, QStringLiteral("Sindicato"), 1, 0);
    FrmPesqSindicato = new TFrmPesqPadrao(tab1);
    FrmPesqSindicato->setObjectName(QStringLiteral("FrmPesqSindicato"));
    FrmPesqSindicato->lbl_Titulo->setVisible(false);
    f->addRow(FrmPesqSindicato);
    FrmPesqTabSalario = new TFrmPesqPadrao(tab1);
    FrmPesqTabSalario->setObjectName(QStringLiteral("FrmPesqTabSalario"));
    FrmPesqTabSalario->setVisible(false);

    auto* coluna3 = new QGridLayout;
    coluna3->setVerticalSpacing(4);
    g1->addLayout(coluna3, 1, 2, 2, 1, Qt::AlignTop);
    f = grupo(coluna3, tab1, QStringLiteral("Adiantamento quinzenal"), 0, 0);
    poe(f, tab1, "FUNADT");
    MesmaLinha(f, poe(f, tab1, "FUNPAQ"), poe(f, tab1, "FUNVAQ"), QStringLiteral("Em valor"));
    f = grupo(coluna2, tab1, QStringLiteral("Pensão alimentícia"), 2, 0);
    poe(f, tab1, "P_ALIM_TIPO");
    poe(f, tab1, "FUNPEN");
    f = grupo(coluna3, tab1, QStringLiteral("Informações adicionais"), 1, 0);
    MesmaLinha(f, poe(f, tab1, "FUNVAD"), poe(f, tab1, "FUNPVA"), QString());
    {
        auto* marcas = new QWidget(tab1);
        auto* gm = new QGridLayout(marcas);
        gm->setContentsMargins(0, 0, 0, 0);
        gm->setVerticalSpacing(2);
        const char* flags[] = {"FUNVAT", "FUNNOT", "FUNCSI", "FUNCEB", "FUNCAM", "FUNALM",
                               "FUNANU", "FUNBIE", "FUNQUI", "FUNALV", "FUNHAT", "FUNFGT"};
        for (int i = 0; i < 12; ++i) {
            const CampoTela* c = regras.declaracao().campo(QString::fromLatin1(flags[i]));
            auto* w = new QCheckBox(c->rotulo, marcas);
            w->setObjectName(QStringLiteral("ed") + c->coluna);
            Liga(w, c->coluna);
            gm->addWidget(w, i / 2, i % 2);
        }
        f->addRow(marcas);
    }
    poe(f, tab1, "ESOCIAL_QUALIF_CAD");
    QWidget* preliminar = poe(f, tab1, "ESOCIAL_PRELIMINAR");
    preliminar->setToolTip(QStringLiteral("Cadastro preliminar não vai aparecer no calculo da folha."));
    g1->setColumnStretch(3, 1);
    g1->setRowStretch(3, 1);
    poeAvanca(tab1, g1, 4);

    // ---- Tab 2 -------------------------------------------------------------
    auto* g2 = new QGridLayout(tab2);
    g2->setContentsMargins(4, 4, 4, 4);
    cabecalhos << new QLabel(tab2);
    g2->addWidget(cabecalhos.back(), 0, 0, 1, 3);
    f = grupo(g2, tab2, QStringLiteral("Documentos"), 1, 0);
    poe(f, tab2, "FUNPIS");
    poe(f, tab2, "FUNCPF");
    poe(f, tab2, "FUNNAC");
    poe(f, tab2, "FUNCHE");
    poe(f, tab2, "FUNHCO");
    f = grupo(g2, tab2, QStringLiteral("Carteira de trabalho"), 2, 0);
    poe(f, tab2, "FUNCTP");
    MesmaLinha(f, poe(f, tab2, "FUNSER"), poe(f, tab2, "FUNUFC"), QStringLiteral("UF"));
    f = grupo(g2, tab2, QStringLiteral("RG"), 1, 1);
    poe(f, tab2, "FUNRGE");
    poe(f, tab2, "RG_OEM2");
    MesmaLinha(f, poe(f, tab2, "FUNOEM"), poe(f, tab2, "RG_DT_EXP"), QStringLiteral("Expedição"));
    f = grupo(g2, tab2, QStringLiteral("Título de eleitor"), 2, 1);
    poe(f, tab2, "FUNTIT");
    MesmaLinha(f, poe(f, tab2, "FUNZON"), poe(f, tab2, "FUNSEC"), QStringLiteral("Seção"));
    f = grupo(g2, tab2, QStringLiteral("Carteira de habilitação"), 1, 2);
    MesmaLinha(f, poe(f, tab2, "FUNCMO"), poe(f, tab2, "FUNCCM"), QStringLiteral("Categ."));
    MesmaLinha(f, poe(f, tab2, "FUNVCM"), poe(f, tab2, "CNH_UF"), QStringLiteral("UF"));
    poe(f, tab2, "CNH_DT_EXP");
    poe(f, tab2, "CNH_DT_PRIMEIRA");
    f = grupo(g2, tab2, QStringLiteral("Estrangeiro"), 2, 2);
    poe(f, tab2, "RNE_NUMERO");
    poe(f, tab2, "RNE_EMISSOR");
    poe(f, tab2, "RNE_DT_EXP");
    f = grupo(g2, tab2, QStringLiteral(" Exame "), 3, 0, 1, 2);
    MesmaLinha(f, poe(f, tab2, "EXAME_NUMERO"), poe(f, tab2, "EXAME_DATA"), QStringLiteral("Data"));
    MesmaLinha(f, poe(f, tab2, "EXAME_UF"), poe(f, tab2, "EXAME_LAB_CNPJ"), QStringLiteral("Laboratório/CNPJ"));
    poe(f, tab2, "EXAME_CRM");
    g2->setColumnStretch(3, 1);
    g2->setRowStretch(4, 1);
    poeAvanca(tab2, g2, 5);

    // ---- Tab 3 -------------------------------------------------------------
    auto* g3 = new QGridLayout(tab3);
    g3->setContentsMargins(4, 4, 4, 4);
    cabecalhos << new QLabel(tab3);
    g3->addWidget(cabecalhos.back(), 0, 0, 1, 2);
    f = grupo(g3, tab3, QStringLiteral("Endereço"), 1, 0);
    {
        QWidget* cep = poe(f, tab3, "FUNCEP");
        // The CEP as it is stored ("80020-310"): eight digits, the dash put in.
        if (auto* e = qobject_cast<QLineEdit*>(cep)) e->setInputMask(QStringLiteral("99999-999;_"));
        btn_correios = new QPushButton(QStringLiteral("CEP"), tab3);
        btn_correios->setObjectName(QStringLiteral("btn_correios"));
        btn_correios->setToolTip(QStringLiteral("Busca o endereço do CEP"));
        MesmaLinha(f, cep, btn_correios, QString());
        connect(btn_correios, &QPushButton::clicked, this, [this] {
            if (!servicoCep) return;
            DsDados->GravaEditores();
            regras.BuscaCep(*servicoCep);
        });
    }
    cbEndTipo = new QComboBox(tab3);
    cbEndTipo->setObjectName(QStringLiteral("edFUNEND_TIPO"));
    cbEndTipo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbEndTipo->setMinimumContentsLength(20);
    f->addRow(QStringLiteral("Tipo"), cbEndTipo);
    Liga(cbEndTipo, QStringLiteral("FUNEND_TIPO"));
    poe(f, tab3, "FUNEND");
    MesmaLinha(f, poe(f, tab3, "FUNEND_NUM"), poe(f, tab3, "FUNEND_COMP"), QStringLiteral("Complemento"));
    poe(f, tab3, "FUNBAI");
    {
        QWidget* uf = poe(f, tab3, "FUNEST");
        QWidget* cidade = poe(f, tab3, "FUNCID");
        MesmaLinha(f, uf, cidade, QStringLiteral("Cidade"));
        btnCidade = new QPushButton(QStringLiteral("..."), tab3);
        btnCidade->setObjectName(QStringLiteral("btnCidade"));
        btnCidade->setToolTip(QStringLiteral("Pesquisa o município (F3)"));
        btnCidade->setFixedWidth(30);
        cidade->parentWidget()->layout()->addWidget(btnCidade);
        connect(btnCidade, &QPushButton::clicked, this, [this] { municipio(false); });
    }
    FrameTelefone = new TFrameTelefone(tab3);
    FrameTelefone->setObjectName(QStringLiteral("FrameTelefone"));
    FrameTelefone->lb_Fone->setVisible(false);
    f->addRow(QStringLiteral("Telefone"), FrameTelefone);
    Liga(FrameTelefone->ed_Fone, QStringLiteral("FUNFON"));

    f = grupo(g3, tab3, QStringLiteral("Nascimento"), 1, 1);
    poe(f, tab3, "FUNNCT");
    {
        QWidget* uf = poe(f, tab3, "FUNENC");
        QWidget* cidade = poe(f, tab3, "FUNCNC");
        MesmaLinha(f, uf, cidade, QStringLiteral("Cidade de Nascimento"));
        btnCidadeNasc = new QPushButton(QStringLiteral("..."), tab3);
        btnCidadeNasc->setObjectName(QStringLiteral("btnCidadeNasc"));
        btnCidadeNasc->setToolTip(QStringLiteral("Pesquisa o município de nascimento (F3)"));
        btnCidadeNasc->setFixedWidth(30);
        cidade->parentWidget()->layout()->addWidget(btnCidadeNasc);
        connect(btnCidadeNasc, &QPushButton::clicked, this, [this] { municipio(true); });
    }
    if (auto* e = qobject_cast<QLineEdit*>(poe(f, tab3, "DTNASC_COD_PAIS")))
        connect(e, &QLineEdit::editingFinished, this, [this] { regras.SaiPaisNascimento(); });
    poe(f, tab3, "FUNMAE");
    poe(f, tab3, "FUNPAI");

    f = grupo(g3, tab3, QStringLiteral("Dados pessoais"), 2, 1);
    {
        QWidget* email = poe(f, tab3, "EMAIL");
        email->setFixedWidth(300);
        Btnemail1 = new QPushButton(QStringLiteral("E-mail"), tab3);
        Btnemail1->setObjectName(QStringLiteral("Btnemail1"));
        Btnemail1->setToolTip(QStringLiteral("Abre o programa de e-mail"));
        MesmaLinha(f, email, Btnemail1, QString());
        connect(Btnemail1, &QPushButton::clicked, this, [this] {
            const QUrl url = regras.EnderecoEmail();
            if (!url.isEmpty()) QDesktopServices::openUrl(url);
        });
    }
    poe(f, tab3, "FUNESC");
    MesmaLinha(f, poe(f, tab3, "FUNCIV"), poe(f, tab3, "FUNCOR"), QStringLiteral("Cor"));
    poe(f, tab3, "FUNDEF");
    poe(f, tab3, "FUNSEX");
    MesmaLinha(f, poe(f, tab3, "FUNCRT"), poe(f, tab3, "FUNREL"), QStringLiteral("Relógio"));

    f = grupo(g3, tab3, QStringLiteral("Conta corrente"), 2, 0);
    poe(f, tab3, "FUNCCC");
    gbConta = new QGroupBox(QStringLiteral("Dados da conta"), tab3);
    gbConta->setObjectName(QStringLiteral("gbConta"));
    {
        auto* fc = new QFormLayout(gbConta);
        fc->setLabelAlignment(Qt::AlignRight);
        if (auto* e = qobject_cast<QLineEdit*>(poe(fc, gbConta, "FUNCCO")))
            connect(e, &QLineEdit::editingFinished, this, [this] { regras.SaiConta(); });
        poe(fc, gbConta, "FUNCEF");
        FrmPesqBancoAgencia = new TFrmPesqPadrao(gbConta);
        FrmPesqBancoAgencia->setObjectName(QStringLiteral("FrmPesqBancoAgencia"));
        FrmPesqBancoAgencia->lbl_Titulo->setText(QStringLiteral("Banco/Agência"));
        fc->addRow(FrmPesqBancoAgencia);
    }
    f->addRow(gbConta);
    g3->setColumnStretch(2, 1);
    g3->setRowStretch(3, 1);
    poeAvanca(tab3, g3, 4);

    // ---- Tabs 4 to 9: hosts of the detail sets and of the buttons ------------
    const QStringList outras = {QStringLiteral("&4 - Dependentes"),   QStringLiteral("&5 - Fotos e histórico"),
                                QStringLiteral("&6 - Controle de férias"), QStringLiteral("&7 - Materiais"),
                                QStringLiteral("&8 - Vale transporte"), QStringLiteral("&9 - Afastamentos/Médias")};
    QList<QWidget*> paginasDetalhe;
    for (int i = 0; i < outras.size(); ++i) {
        auto* p = new QWidget;
        paginasDetalhe << p;
        p->setObjectName(QStringLiteral("tab%1").arg(i + 4));
        auto* g = new QGridLayout(p);
        g->setContentsMargins(4, 4, 4, 4);
        cabecalhos << new QLabel(p);
        g->addWidget(cabecalhos.back(), 0, 0, 1, 2);
        if (i == outras.size() - 1) {
            btnAfastamentos = new QPushButton(QStringLiteral("Afastamentos"), p);
            btnAfastamentos->setObjectName(QStringLiteral("btnAfastamentos"));
            btnAfastamentos->setMinimumWidth(140);
            g->addWidget(btnAfastamentos, 1, 0, Qt::AlignLeft | Qt::AlignTop);
            connect(btnAfastamentos, &QPushButton::clicked, this, [this] { regras.detalhes().AbreAfastamentos(); });
        }
        g->setRowStretch(2, 1);
        g->setColumnStretch(1, 1);
        if (i < outras.size() - 1) poeAvanca(p, g, 3);
        pagDados->addTab(p, outras[i]);
    }
    abas = new AbasFuncionario(regras, paginasDetalhe, this);
    regras.detalhes().gravaFuncionario = [this] {
        if (!DsDados->GravaEditores()) return false;
        leQuadros();
        const bool ok = regras.Gravar();
        mostraRegistro();
        return ok;
    };
    connect(pagDados, &QTabWidget::currentChanged, this, [this](int i) {
        BtExcluir->setVisible(i == 0);
        if (i >= 3) abas->EntraPagina(i - 3);
    });
    connect(cdsDados, &ControladorRegistro::registroMudou, abas, &AbasFuncionario::Atualiza);
    for (QLabel* l : std::as_const(cabecalhos)) {
        TextoSemAlargar(l);
        QFont fonte = l->font();
        fonte.setBold(true);
        l->setFont(fonte);
    }

    // ---- Field rules ---------------------------------------------------------
    for (const char* c : kUfs) {
        auto* e = qobject_cast<QLineEdit*>(editor(QString::fromLatin1(c)));
        if (!e) continue;
        const QString coluna = QString::fromLatin1(c);
        connect(e, &QLineEdit::editingFinished, this, [this, e, coluna] {
            if (!regras.SaiUF(coluna)) QTimer::singleShot(0, e, [e] { e->setFocus(Qt::OtherFocusReason); });
        });
    }
    for (TFrmPesqPadrao* q : {FrmPesqSindicato, FrmPesqBancoAgencia})
        connect(q->edtPesquisa, &QLineEdit::textEdited, this, [this] {
            if (cdsDados->temRegistro() && !cdsDados->editando()) cdsDados->Edita();
        });
    connect(FrmPesqSindicato, &TFrmPesqPadrao::abreCadastro, this, &TFrmCadFuncionario::abreSindicatos);
    connect(FrmPesqBancoAgencia, &TFrmPesqPadrao::abreCadastro, this, &TFrmCadFuncionario::abreAgencias);
    if (auto* c = qobject_cast<QCheckBox*>(editor(QStringLiteral("FUNCCC"))))
        connect(c, &QCheckBox::clicked, this, [this] { mostraEstado(); });

    // ---- Navigator beside the toolbar ----------------------------------------
    const QStyle::StandardPixmap icones[4] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                              QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    const QString dicas[4] = {QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"),
                              QStringLiteral("Último")};
    auto* barra = static_cast<QHBoxLayout*>(PArquivos->layout());
    const int antesSair = barra->indexOf(BtSair) - 1;  // before the stretch
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(PArquivos);
        b->setObjectName(QStringLiteral("DBNavegador%1").arg(i));
        b->setIcon(style()->standardIcon(icones[i]));
        b->setIconSize(QSize(20, 20));
        b->setToolTip(dicas[i]);
        b->setAutoRaise(true);
        barra->insertWidget(antesSair + i, b);
        DBNavegador[i] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { navega(CadFuncionario::Movimento(i)); });
    }
    // Alt with the arrows moves in the list while browsing: left the
    // previous, up the first, right the next, down the last.
    const std::pair<Qt::Key, CadFuncionario::Movimento> teclas[] = {
        {Qt::Key_Left, CadFuncionario::Movimento::Anterior},
        {Qt::Key_Up, CadFuncionario::Movimento::Primeiro},
        {Qt::Key_Right, CadFuncionario::Movimento::Proximo},
        {Qt::Key_Down, CadFuncionario::Movimento::Ultimo}};
    for (const auto& [tecla, movimento] : teclas) {
        auto* atalho = new QShortcut(QKeySequence(Qt::ALT | tecla), this);
        connect(atalho, &QShortcut::activated, this, [this, m = movimento] { navega(m); });
    }
    // F3 in the city edits searches the municipality.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] {
        QWidget* w = focusWidget();
        if (w == editor(QStringLiteral("FUNCNC")) || w == editor(QStringLiteral("FUNENC"))) municipio(true);
        else if (w == editor(QStringLiteral("FUNCID")) || w == editor(QStringLiteral("FUNEST"))) municipio(false);
    });
}

void TFrmCadFuncionario::FormShow() {
    const QSqlDatabase db = cdsDados->conexao();
    for (TFrmPesqPadrao* q : {FrmPesqSindicato, FrmPesqBancoAgencia, FrmPesqTabSalario})
        q->logica.Reinicia(db);
    FrmPesqSindicato->pInicia(TipoPesquisa::ttSindicato);
    FrmPesqBancoAgencia->pInicia(TipoPesquisa::ttBancoAgencia);
    FrmPesqTabSalario->pInicia(TipoPesquisa::ttTabSalario);
    cbEndTipo->clear();
    try {
        QSqlQuery q = executar(db, QStringLiteral("SELECT TIPO, TIPO ||' - '|| DESCRICAO NOME FROM ENDERECO_TIPO ORDER BY TIPO"));
        while (q.next()) cbEndTipo->addItem(q.value(1).toString().trimmed(), q.value(0).toString().trimmed());
    } catch (const ErroBanco&) {
        // The street type is a help for the address; the screen works
        // without the list.
    }
    pagDados->setCurrentIndex(0);
    if (!regras.Abre()) {
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    vfuncat->clear();
    for (const ItemCategoria& i : regras.categorias()) vfuncat->addItem(i.texto, i.codigo);
    mostraRegistro();
    abas->Atualiza();
    // Opened from the vacation control: the acquisition-period tab.
    if (vpagDados == 4 && pagDados->isTabEnabled(5)) pagDados->setCurrentIndex(5);
    if (BtIncluir->isEnabled()) BtIncluir->setFocus(Qt::OtherFocusReason);
    mostraCampoInicial();
}

void TFrmCadFuncionario::mostraCampoInicial() {
    // The municipality codes are chosen through their city's edit.
    static const QHash<QString, QString> porOutro{{QStringLiteral("FUNCMUCOD"), QStringLiteral("FUNCID")},
                                                  {QStringLiteral("FUNNASC_CMUCOD"), QStringLiteral("FUNCNC")}};
    const QString coluna = porOutro.value(campoInicial, campoInicial);
    QWidget* e = coluna.isEmpty() ? nullptr : editor(coluna);
    if (!e && !coluna.isEmpty()) e = pesquisa(coluna);  // a look-up column
    if (e) {
        for (int i = 0; i < pagDados->count(); ++i)
            if (pagDados->widget(i)->isAncestorOf(e) && pagDados->isTabEnabled(i)) {
                pagDados->setCurrentIndex(i);
                e->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
    if (paginaInicial > 0 && paginaInicial < pagDados->count() && pagDados->isTabEnabled(paginaInicial))
        pagDados->setCurrentIndex(paginaInicial);
}

void TFrmCadFuncionario::carregaQuadros() {
    const auto carrega = [](TFrmPesqPadrao* q, const QVariant& v) {
        if (v.isNull() || !v.isValid() || v.toInt() <= 0) q->pLimpaCampo();
        else q->pBuscaDados(QString::number(v.toInt()), QStringLiteral("I"));
    };
    if (!cdsDados->temRegistro()) {
        FrmPesqSindicato->pLimpaCampo();
        FrmPesqBancoAgencia->pLimpaCampo();
        FrmPesqTabSalario->pLimpaCampo();
        return;
    }
    if (cdsDados->editando()) {
        // While editing the frames show what the clerk chose (nothing right
        // after Incluir), also after a refused save.
        bool numero = false;
        const int sindicato = regras.sindicatoDigitado.trimmed().toInt(&numero);
        if (numero) carrega(FrmPesqSindicato, sindicato);
        // A code of no union stays as typed, for the clerk to mend.
        if (numero && FrmPesqSindicato->vpCodPrincipal() <= 0) FrmPesqSindicato->edtPesquisa->setText(regras.sindicatoDigitado);
        else if (!numero) {
            FrmPesqSindicato->pLimpaCampo();
            FrmPesqSindicato->edtPesquisa->setText(regras.sindicatoDigitado);
        }
        carrega(FrmPesqBancoAgencia, regras.codigoAgencia);
        carrega(FrmPesqTabSalario, regras.codigoTabela);
        return;
    }
    carrega(FrmPesqSindicato, cdsDados->valor(QStringLiteral("FUNSIN")));
    carrega(FrmPesqBancoAgencia, cdsDados->valor(QStringLiteral("FUNAGE")));
    carrega(FrmPesqTabSalario, cdsDados->valor(QStringLiteral("FUNNTA")));
}

void TFrmCadFuncionario::leQuadros() {
    regras.codigoAgencia = FrmPesqBancoAgencia->vpCodPrincipal();
    regras.sindicatoDigitado = FrmPesqSindicato->edtPesquisa->text();
    regras.codigoTabela = FrmPesqTabSalario->vpCodPrincipal();
}

void TFrmCadFuncionario::mostraRegistro() {
    if (!vfuncat) return;
    carregaQuadros();
    mostraEstado();
    mostraMes();
}

void TFrmCadFuncionario::mostraMes() {
    edt_sal->setText(regras.edt_sal);
    edt_fun->setText(regras.edt_fun);
    edt_dep->setText(regras.edt_dep);
    edt_turno->setText(regras.edt_turno);
}

void TFrmCadFuncionario::mostraEstado() {
    if (!vfuncat) return;
    setWindowTitle(regras.Titulo());
    vfuncat->setCurrentIndex(regras.IndiceCategoria());
    if (QWidget* w = editor(QStringLiteral("FUNCHE"))) {
        const bool v = regras.ChegadaVisivel();
        w->setVisible(v);
        if (auto* g = w->parentWidget())
            if (auto* f = qobject_cast<QFormLayout*>(g->layout()))
                if (QWidget* l = f->labelForField(w)) l->setVisible(v);
    }
    gbConta->setVisible(regras.ContaVisivel());
    pnlPrazo->setVisible(regras.PrazoVisivel());
    btnAfastamentos->setText(regras.TextoAfastamento());
    const bool abas = regras.AbasHabilitadas();
    for (int i = 1; i < pagDados->count(); ++i) pagDados->setTabEnabled(i, abas);
    const bool consulta = !cdsDados->editando();
    BtLocalizar->setEnabled(consulta);
    for (QToolButton* b : DBNavegador) b->setEnabled(consulta);
    QString cabecalho;
    if (cdsDados->temRegistro()) {
        const auto* pag = editor(QStringLiteral("FUNPAG"));
        const QString pagamento = pag ? static_cast<const QComboBox*>(pag)->currentText() : QString();
        cabecalho = QStringLiteral("Matrícula: %1    %2    %3    %4")
                        .arg(cdsDados->valor(QStringLiteral("FUNMAT")).toString().trimmed(),
                             cdsDados->valor(QStringLiteral("FUNNOM")).toString().trimmed(), pagamento,
                             vfuncat->currentText().trimmed());
    }
    for (QLabel* l : std::as_const(cabecalhos)) {
        l->setText(cabecalho);
        l->setToolTip(cabecalho);
    }
}

void TFrmCadFuncionario::DSDadosStateChange() {
    TFrmCadastro::DSDadosStateChange();
    if (!vfuncat) return;
    BtExcluir->setVisible(pagDados->currentIndex() == 0);
    mostraEstado();
}

void TFrmCadFuncionario::BtIncluirClick() {
    if (!regras.Incluir()) return;
    pagDados->setCurrentIndex(0);
    mostraRegistro();
    if (QWidget* w = editor(QStringLiteral("FUNNOM"))) w->setFocus(Qt::OtherFocusReason);
}

void TFrmCadFuncionario::BtEditarClick() { regras.Alterar(); }

void TFrmCadFuncionario::BtGravarClick() {
    if (!DsDados->GravaEditores()) return;
    leQuadros();
    pagDados->setCurrentIndex(0);
    regras.Gravar();
    mostraRegistro();
}

void TFrmCadFuncionario::BtCancelarClick() {
    regras.Cancelar();
    mostraRegistro();
}

void TFrmCadFuncionario::BtExcluirClick() {
    if (regras.Excluir()) mostraRegistro();
}

void TFrmCadFuncionario::BtLocalizarClick() { LocalizaAtivos(); }
void TFrmCadFuncionario::LocalizaAtivos() { localiza(true); }
void TFrmCadFuncionario::LocalizaTodos() { localiza(false); }

void TFrmCadFuncionario::localiza(bool ativos) {
    if (cdsDados->editando()) return;
    const BuscaTela b = ativos ? regras.BuscaAtivos() : regras.BuscaTodos();
    TFrmLocalizar dlg(this);
    dlg.resize(b.largura, dlg.height());
    dlg.vConexao = cdsDados->conexao();
    dlg.vInstrucaoSQL = b.sql;
    dlg.logica.vValores = ativos ? regras.ValoresAtivos() : regras.ValoresTodos();
    dlg.vTitulos = b.titulos;
    dlg.vALinhamento = b.alinhamentos;
    dlg.vCampo = b.campo;
    QVariant resultado;
    dlg.Executar(resultado);
    if (regras.AplicaLocalizar(resultado)) mostraRegistro();
}

void TFrmCadFuncionario::navega(CadFuncionario::Movimento m) {
    LeEmUmaTransacao(cdsDados->conexao(), [&] {
        if (regras.Navega(m)) mostraRegistro();
    });
}

void TFrmCadFuncionario::municipio(bool nascimento) {
    DsDados->GravaEditores();
    const QString uf = regras.UfMunicipio(nascimento);
    if (uf.isEmpty()) return;
    TFrmConsultaMunicipio dlg(this);
    dlg.pConexao = cdsDados->conexao();
    dlg.pUf = uf;
    if (!dlg.Executar()) return;
    Municipio m;
    m.codigo = dlg.pcmucod;
    m.nome = dlg.pcmunome;
    regras.EscolheMunicipio(nascimento, m);
}

ParametrosTela TFrmCadFuncionario::parametrosDoCodigo(const QString& coluna) const {
    // The registry opens on the employee's company and establishment, on
    // the code the record holds (-1 when none).
    ParametrosTela p;
    p.conexao = cdsDados->conexao().connectionName();
    p.empresa = pEmpresa;
    p.filial = pFilial;
    const int codigo = cdsDados->temRegistro() ? cdsDados->valor(coluna).toInt() : 0;
    p.codigo = codigo > 0 ? codigo : -1;
    return p;
}

void TFrmCadFuncionario::abreSindicatos() {
    const QString digitado = FrmPesqSindicato->edtPesquisa->text().trimmed();
    bool numero = false;
    const int codigo = digitado.toInt(&numero);
    if (numero && cdsDados->temRegistro() && cdsDados->valor(QStringLiteral("FUNSIN")).toInt() != codigo &&
        (cdsDados->editando() || cdsDados->Edita()))
        cdsDados->DefineValor(QStringLiteral("FUNSIN"), codigo);
    const ParametrosTela p = parametrosDoCodigo(QStringLiteral("FUNSIN"));
    sessao.abre(QStringLiteral("TFrmCadSindicatos"), p, this);
    if (p.codigo > 0) FrmPesqSindicato->pBuscaDados(QString::number(p.codigo), QStringLiteral("I"));
}

void TFrmCadFuncionario::abreAgencias() {
    const ParametrosTela p = parametrosDoCodigo(QStringLiteral("FUNAGE"));
    const QString tela = QStringLiteral("TFrmCadBancoAgencia");
    const int escolhida = sessao.abre(tela, p, this);
    if (escolhida >= 0 && RegistroTelas::Registrada(tela))
        FrmPesqBancoAgencia->pBuscaDados(QString::number(escolhida), QStringLiteral("I"));
}

bool TFrmCadFuncionario::eventFilter(QObject* o, QEvent* e) {
    const Historico historicos[4] = {Historico::Salario, Historico::Funcao, Historico::Departamento,
                                     Historico::HorarioGrade};
    const QLineEdit* caixas[4] = {edt_sal, edt_fun, edt_dep, edt_turno};
    for (int i = 0; i < 4; ++i) {
        if (o != caixas[i]) continue;
        const bool clique = e->type() == QEvent::MouseButtonRelease;
        const bool enter = e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
        if (clique || enter) {
            DsDados->GravaEditores();
            regras.AbreHistorico(historicos[i]);
            mostraMes();
            return true;
        }
    }
    return TFrmCadastro::eventFilter(o, e);
}

void TFrmCadFuncionario::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
    vpagDados = c.extras.value(QStringLiteral("pPaginaFerias"), false).toBool() ? 4 : 0;
    campoInicial = c.extras.value(QStringLiteral("pCampo")).toString().trimmed().toUpper();
    paginaInicial = c.extras.value(QStringLiteral("pPagina"), -1).toInt();
    servicoCep = std::make_shared<ServicoCepWeb>(RevendaAtual().enderecos.cep);
}

}  // namespace zorv
