#include "ribbon.h"

#include "inicio_programa.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zorv {

namespace {
constexpr int kAlturaRolagem = 8;
// Large buttons: the icon over a caption of up to two lines.
constexpr int kAlturaBotao = 78;
// Small buttons: the icon beside a one-line caption, three to a column.
constexpr int kAlturaBotaoPequeno = 25;
constexpr int kLinhasPequenos = 3;

// Shows a button large or small, never narrower than its caption.
void formaBotao(QToolButton* b, const QAction* a) {
    const bool pequeno = b->property("pequeno").toBool();
    b->setToolButtonStyle(pequeno ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
    b->setIconSize(pequeno ? QSize(16, 16) : QSize(28, 28));
    b->setFixedHeight(pequeno ? kAlturaBotaoPequeno : kAlturaBotao);
    b->setText(pequeno ? a->text() : LegendaEmDuasLinhas(a->text()));
    b->setMinimumWidth(0);
    b->setMinimumWidth(std::max(pequeno ? 0 : 62, b->sizeHint().width()));
}
}  // namespace

QString LegendaEmDuasLinhas(const QString& legenda) {
    if (legenda.size() <= 12) return legenda;
    // The blank nearest the middle becomes the line break.
    const int meio = static_cast<int>(legenda.size()) / 2;
    int melhor = -1;
    for (int i = 0; i < legenda.size(); ++i)
        if (legenda[i] == QLatin1Char(' ') && (melhor < 0 || std::abs(i - meio) < std::abs(melhor - meio))) melhor = i;
    if (melhor < 0) return legenda;
    QString r = legenda;
    r[melhor] = QLatin1Char('\n');
    return r;
}

namespace {
// Each action's icon: the file's name in icones/adwaita (../icones/README.md).
// An icon means what its action does; no two actions share one.
const QHash<QString, QString>& iconesAcoes() {
    static const QHash<QString, QString> t = {
        // The company and month choices (on most pages)
        {"act_selempresa", "user-home"},
        {"act_selmesano", "x-office-calendar"},
        // Page "Cadastros Gerais"
        {"act_empresas", "system-file-manager"},
        {"act_contabilistas", "applications-office"},
        {"act_municipios", "preferences-desktop-locale"},
        {"act_cad_sindicatos", "system-users"},
        {"act_cad_bancoseagencias", "preferences-system-privacy"},
        {"act_cadcbo", "accessories-dictionary"},
        {"act_feriado", "starred"},
        {"act_emailagenda", "x-office-address-book"},
        {"act_cad_inss", "security-low"},
        {"act_cad_irrf", "x-office-spreadsheet"},
        {"act_indices", "view-sort-ascending"},
        // Page "Cadastros da Empresa"
        {"act_cad_funcionarios", "contact-new"},
        {"act_preliminar", "document-new"},
        {"act_cad_funcoes", "applications-engineering"},
        {"act_cad_departamentos", "folder"},
        {"act_cad_lotacao_trib", "folder-publicshare"},
        {"act_eventos", "accessories-text-editor"},
        {"act_cad_anuenio", "trophy-gold"},
        {"act_cad_materiais", "emblem-package"},
        {"act_responsavel", "user-info"},
        {"act_horario", "appointment-soon"},
        {"act_horario_grade", "object-rotate-right"},
        // Page "Movimento"
        {"act_calculo", "system-run"},
        {"act_faltas", "appointment-missed"},
        {"act_avisoprevio", "system-log-out"},
        {"act_bancohrs", "appointment-new"},
        {"act_correcaosalario", "software-update-available"},
        {"act_cad_tomadoras", "network-workgroup"},
        {"act_cad_emptransp", "mark-location"},
        {"act_ControleValeTransp", "list-add"},
        {"act_vt", "printer"},
        {"act_cad_integ_cont", "preferences-system"},
        {"act_integ_ctb", "edit-paste"},
        // Page "Relatórios"
        {"act_admdem", "object-flip-horizontal"},
        {"act_rel_ProvisaoFerDec", "preferences-desktop-wallpaper"},
        {"Action2", "emblem-documents"},
        {"act_salariocontrib", "security-medium"},
        {"act_aniversariantes", "emblem-favorite"},
        {"act_rel_usuario", "user-bookmarks"},
        {"act_rel_per", "document-page-setup"},
        {"act_rel_log_email", "mail-forward"},
        {"act_relrecpagto", "document-print"},
        {"act_rel_ficha_finan", "x-office-document"},
        {"act_rel_evo_salarial", "x-office-presentation"},
        {"act_mediassalariais", "accessories-calculator"},
        {"act_rel_folha_ponto", "document-open-recent"},
        {"act_rel_horario", "x-office-presentation-template"},
        {"act_inss", "security-high"},
        {"act_relirrfdarf", "task-due"},
        {"act_relpisdarf", "task-past-due"},
        // Page "Arquivos"
        {"act_caged", "folder-download"},
        {"act_gerarsefip", "document-save"},
        {"act_rais", "document-save-as"},
        {"act_dirf", "folder-documents"},
        {"act_CredBanco", "folder-remote"},
        {"act_respsefip", "avatar-default"},
        {"act_impo_rais", "document-open"},
        // Page "e-Social"
        {"act_es_gerenciador", "network-transmit-receive"},
        {"act_qualificacao", "emblem-default"},
        {"act_rel_ficha_conferencia", "document-print-preview"},
        {"act_pendencia", "dialog-warning"},
        {"act_es_inicial", "system-software-install"},
        {"act_certificado", "application-certificate"},
        {"act_cad_nat_rubrica", "insert-link"},
        {"act_at_schema", "emblem-synchronizing"},
        {"act_pendencias", "edit-find"},
        // Page "Ferramentas"
        {"act_user", "preferences-desktop-personal"},
        {"act_userslogoff", "system-lock-screen"},
        {"act_userpasswordchange", "changes-prevent"},
        {"act_emailusuario", "mail-send-receive"},
        {"act_atualizaexe", "system-software-update"},
        {"act_backup", "drive-removable-media"},
        {"act_at_relrelatorio", "document-revert"},
        {"act_CadEventos_Modelo", "folder-templates"},
        {"act_TransferirFuncFilial", "edit-redo"},
        {"act_chat", "user-available"},
        {"act_remoto", "preferences-desktop-remote-desktop"},
        {"act_suporte", "help-browser"},
        {"act_site_zorv", "web-browser"},
        {"act_guia", "help-contents"},
        {"act_silver", "preferences-desktop-theme"},
        {"act_luna", "preferences-desktop-display"},
        {"act_obsidian", "preferences-desktop-screensaver"},
        // On no page (the menu search, a key)
        {"act_pesquisamenu", "system-search"},
        {"act_exec_script", "utilities-terminal"},
    };
    return t;
}
}  // namespace

QIcon IconeAdwaita(const QString& nome) {
    QIcon icone;
    for (int tamanho : {24, 48}) {
        const QString arquivo = QStringLiteral(":/zorv/icones/adwaita/%1x%1/%2.png").arg(tamanho).arg(nome);
        if (QFile::exists(arquivo)) icone.addFile(arquivo, QSize(tamanho, tamanho));
    }
    return icone;
}

QIcon IconeDaAcao(const DefinicaoAcao& a, const QStyle* s) {
    const QString nome = iconesAcoes().value(a.nome);
    // An action still without its own icon shows the style's plain file.
    return nome.isEmpty() ? s->standardIcon(QStyle::SP_FileIcon) : IconeAdwaita(nome);
}

TRibbon::TRibbon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Ribbon"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("RibbonBarra"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(4, 2, 4, 2);
    botaoMenu_ = new QToolButton(barra);
    botaoMenu_->setObjectName(QStringLiteral("RibbonMenu"));
    botaoMenu_->setText(QStringLiteral("Menu"));
    botaoMenu_->setPopupMode(QToolButton::InstantPopup);
    botaoMenu_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    titulo_ = new QLabel(barra);
    titulo_->setObjectName(QStringLiteral("RibbonTitulo"));
    titulo_->setAlignment(Qt::AlignCenter);
    botaoAjuda_ = new QToolButton(barra);
    botaoAjuda_->setObjectName(QStringLiteral("RibbonAjuda"));
    botaoAjuda_->setAutoRaise(true);
    h->addWidget(botaoMenu_);
    h->addWidget(titulo_, 1);
    h->addWidget(botaoAjuda_);
    v->addWidget(barra);

    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("RibbonAbas"));
    abas_->setDocumentMode(true);
    // Room for the buttons and a slim scroll bar under a page wider than
    // the screen.
    abas_->setFixedHeight(126 + kAlturaRolagem);
    v->addWidget(abas_);
    AplicaEstilo(kEstiloSilver);
}

QWidget* TRibbon::montaGrupo(const GrupoRibbon& g, const QHash<QString, QAction*>& acoes, GrupoMontado& m) {
    auto* quadro = new QFrame;
    quadro->setObjectName(QStringLiteral("RibbonGrupo"));
    auto* v = new QVBoxLayout(quadro);
    v->setContentsMargins(2, 2, 2, 0);
    v->setSpacing(0);
    auto* botoes = new QGridLayout;
    botoes->setHorizontalSpacing(1);
    botoes->setVerticalSpacing(1);
    m.quadro = quadro;
    m.grade = botoes;
    for (const QString& nome : g.acoes) {
        QAction* a = acoes.value(nome);
        if (!a) continue;
        auto* b = new QToolButton(quadro);
        b->setObjectName(QStringLiteral("btn_") + nome);
        b->setAutoRaise(true);
        b->setProperty("acao", nome);
        // The button follows its action: caption (on two lines when long
        // on a large button), icon, hint and enabled state.
        const auto sincroniza = [b, a] {
            b->setIcon(a->icon());
            // Never narrower than its caption.
            formaBotao(b, a);
            b->setToolTip(a->toolTip());
            b->setEnabled(a->isEnabled());
        };
        sincroniza();
        connect(a, &QAction::changed, b, sincroniza);
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        botoes->addWidget(b, 0, static_cast<int>(m.botoes.size()));
        m.botoes.append({b, a});
    }
    v->addLayout(botoes);
    v->addStretch();
    auto* rotulo = new QLabel(g.titulo, quadro);
    rotulo->setObjectName(QStringLiteral("RibbonGrupoTitulo"));
    rotulo->setAlignment(Qt::AlignCenter);
    v->addWidget(rotulo);
    return quadro;
}

void TRibbon::Monta(const QList<PaginaRibbon>& paginas, const QHash<QString, QAction*>& acoes, const QStringList& menu,
                    QAction* ajuda) {
    abas_->clear();
    paginas_.clear();
    for (const PaginaRibbon& p : paginas) {
        PaginaMontada montada;
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("RibbonPagina"));
        pagina->setAttribute(Qt::WA_StyledBackground, true);
        auto* h = new QHBoxLayout(pagina);
        h->setContentsMargins(4, 2, 4, 2);
        h->setSpacing(0);
        bool primeiro = true;
        for (const GrupoRibbon& g : p.grupos) {
            if (!primeiro) {
                auto* sep = new QFrame(pagina);
                sep->setObjectName(QStringLiteral("RibbonSeparador"));
                sep->setFrameShape(QFrame::VLine);
                sep->setFrameShadow(QFrame::Sunken);
                h->addWidget(sep);
            }
            primeiro = false;
            GrupoMontado gm;
            h->addWidget(montaGrupo(g, acoes, gm));
            montada.grupos.append(gm);
        }
        h->addStretch();
        auto* rolagem = new QScrollArea;
        rolagem->setObjectName(QStringLiteral("RibbonRolagem"));
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        rolagem->horizontalScrollBar()->setFixedHeight(kAlturaRolagem);
        rolagem->setWidget(pagina);
        abas_->addTab(rolagem, p.titulo);
        montada.pagina = pagina;
        montada.rolagem = rolagem;
        paginas_.append(montada);
    }
    larguraAjustada_ = -1;
    ajustaPaginas();
    auto* m = new QMenu(botaoMenu_);
    for (const QString& nome : menu) {
        if (nome.isEmpty()) m->addSeparator();
        else if (QAction* a = acoes.value(nome)) m->addAction(a);
    }
    botaoMenu_->setMenu(m);
    botaoMenu_->setIcon(IconePrograma(QStringLiteral("folha")));
    if (ajuda) {
        // The help button carries its action's icon.
        botaoAjuda_->setDefaultAction(ajuda);
        botaoAjuda_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void TRibbon::defineGrupoPequeno(GrupoMontado& g, bool pequeno) {
    g.pequeno = pequeno;
    for (const auto& [b, a] : std::as_const(g.botoes)) g.grade->removeWidget(b);
    for (int i = 0; i < g.botoes.size(); ++i) {
        QToolButton* b = g.botoes[i].first;
        b->setProperty("pequeno", pequeno);
        formaBotao(b, g.botoes[i].second);
        if (pequeno) g.grade->addWidget(b, i % kLinhasPequenos, i / kLinhasPequenos, Qt::AlignLeft | Qt::AlignTop);
        else g.grade->addWidget(b, 0, i);
    }
    g.grade->invalidate();
    g.quadro->layout()->invalidate();
    g.quadro->updateGeometry();
}

int TRibbon::LarguraPagina(int indice) const {
    const PaginaMontada& p = paginas_.at(indice);
    p.pagina->layout()->invalidate();
    return p.pagina->layout()->sizeHint().width();
}

void TRibbon::ajustaPaginas() {
    // The room a page has: the ribbon's width, less a small margin.
    const int largura = width() - 4;
    if (paginas_.isEmpty() || largura == larguraAjustada_) return;
    larguraAjustada_ = largura;
    for (int i = 0; i < paginas_.size(); ++i) {
        PaginaMontada& p = paginas_[i];
        for (GrupoMontado& g : p.grupos)
            if (g.pequeno) defineGrupoPequeno(g, false);
        // Too wide: the groups with most buttons turn to small buttons, one
        // at a time, until the page fits (a page that still does not fit
        // scrolls).
        while (LarguraPagina(i) > largura) {
            GrupoMontado* maior = nullptr;
            for (GrupoMontado& g : p.grupos)
                if (!g.pequeno && g.botoes.size() >= 2 && (!maior || g.botoes.size() > maior->botoes.size())) maior = &g;
            if (!maior) break;
            defineGrupoPequeno(*maior, true);
        }
    }
}

void TRibbon::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ajustaPaginas();
}

QList<QToolButton*> TRibbon::Botoes(const QString& acao) const {
    QList<QToolButton*> r;
    for (QToolButton* b : abas_->findChildren<QToolButton*>())
        if (b->property("acao").toString() == acao) r << b;
    return r;
}

void TRibbon::DefineTitulo(const QString& titulo) { titulo_->setText(titulo); }
QString TRibbon::titulo() const { return titulo_->text(); }

void TRibbon::AplicaEstilo(const QString& estilo) {
    struct Cores {
        const char* fundo;
        const char* pagina;
        const char* aba;
        const char* abaAtiva;
        const char* texto;
        const char* rotulo;
        const char* destaque;
    };
    Cores c{"#e9ecf0", "#f5f6f8", "#dde1e6", "#f5f6f8", "#1f2933", "#5f6b78", "#c9d3de"};
    estilo_ = kEstiloSilver;
    if (estilo == kEstiloLuna) {
        c = {"#c5d9f1", "#e3edf9", "#b4cbe8", "#e3edf9", "#15314f", "#3d5d82", "#a9c6ea"};
        estilo_ = kEstiloLuna;
    } else if (estilo == kEstiloObsidian) {
        c = {"#2f3338", "#43484f", "#3a3f45", "#43484f", "#f0f2f4", "#b8c0c8", "#5a616a"};
        estilo_ = kEstiloObsidian;
    }
    setStyleSheet(QStringLiteral(
                      "#Ribbon { background: %1; }"
                      "#RibbonBarra { background: %1; }"
                      "#RibbonTitulo { color: %5; font-weight: bold; }"
                      "#RibbonMenu, #RibbonAjuda { color: %5; }"
                      "#RibbonPagina, #RibbonRolagem { background: %2; }"
                      "QTabWidget#RibbonAbas::pane { border: none; background: %2; }"
                      "QTabBar::tab { background: %3; color: %5; padding: 4px 14px; border: 1px solid %7; "
                      "  border-bottom: none; margin-right: 1px; }"
                      "QTabBar::tab:selected { background: %4; font-weight: bold; }"
                      "#RibbonGrupo QToolButton { color: %5; }"
                      "#RibbonGrupo QToolButton:hover { background: %7; }"
                      "#RibbonGrupoTitulo { color: %6; font-size: 8pt; }")
                      .arg(QLatin1String(c.fundo), QLatin1String(c.pagina), QLatin1String(c.aba), QLatin1String(c.abaAtiva),
                           QLatin1String(c.texto), QLatin1String(c.rotulo), QLatin1String(c.destaque)));
}

}  // namespace zorv
