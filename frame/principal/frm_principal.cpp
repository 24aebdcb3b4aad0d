#include "frm_principal.h"

#include "banco.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_login.h"
#include "frm_selecao.h"
#include "log_folha.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "ribbon.h"
#include "rotinas.h"
#include "servicos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zorv {

QString TextoMovimento(const QDate& movimento) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(movimento, QStringLiteral("'Movimento: 'MMMM' de 'yyyy"));
}

int EmpresaGuardada(QSqlDatabase db, int idUsuario, int idSistema) {
    QSqlQuery q = executar(db, QStringLiteral("select first 1 id_empresa from si_emp_mov where id_usuario = ? and id_sistema = ?"),
                           {idUsuario, idSistema});
    return q.next() ? q.value(0).toInt() : -1;
}

TFrmPrincipal::TFrmPrincipal(TDmConexaoSql& dm, const QString& pastaPrograma, QWidget* parent)
    : TFrmPrincipalBase(pastaPrograma, parent), dm_(dm), controle_(dm.nomeConexao(), kAplicacaoFolha) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    vCodigoSistema = 7;
    const TVersaoInfo v = VersaoExe();
    vVersaoSistema = v.versao();
    MajorVersion = v.major.toInt();
    MinorVersion = v.minor.toInt();
    Release = v.release.toInt();
    Build = v.build.toInt();
    vConexaoSql = dm.nomeConexao();
    // The engine's scheduler: each pass works on the context the window has
    // when it starts. While it lives it is the program's (AgendaESocial::Atual),
    // which the actions that delete or reset a company's batches, the
    // manager's requests and a restore or a schema update pause or arm.
    agenda_ = ServicoESocial().CriaAgendaPassagens(dm_, [] { return SessaoDaJanela(); });

    setWindowTitle(QStringLiteral("Folha Corvanta"));

    // Dialogs.
    dialogoLogin = [this](TControleUsuarios& c, UsuarioUC& u) {
        TFrmLogin f(c, this);
        const int r = f.executar();
        u = f.usuario();
        return r;
    };
    dialogoEmpresa = [this](int idUltima) {
        TFrmSelEmpresa f(dm_.nomeConexao(), this);
        f.vIdUltimaEmpresa = idUltima;
        f.Executar();
        return f.Resultado();
    };
    dialogoMesAno = [this](int mes, int ano) {
        TFrmSelMesAno f(dm_.nomeConexao(), vIdFilial, this);
        f.pMes = mes;
        f.pAno = ano;
        return f.Executar();
    };
    dialogoUsuarios = [this] {
        TFrmUsuarios f(controle_, this);
        f.executar();
    };
    dialogoTrocaSenha = [this] { AlteraSenhaUsuario(controle_, vIdUsuario, this); };

    criaAcoes();

    // Ribbon and header above the pages.
    Ribbon = new TRibbon(this);
    Ribbon->Monta(PaginasRibbon(), acoes_, MenuAplicacao(), acoes_.value(acao::Suporte));
    areaSuperior()->addWidget(Ribbon);
    auto* cab = new QWidget(this);
    cab->setObjectName(QStringLiteral("HeaderControl"));
    auto* hc = new QHBoxLayout(cab);
    hc->setContentsMargins(2, 1, 2, 1);
    hc->setSpacing(1);
    // The company and the month as on their ribbon buttons, the user, a
    // question and a suggestion.
    const QString icones[] = {QStringLiteral("user-home"), QStringLiteral("x-office-calendar"),
                              QStringLiteral("avatar-default"), QStringLiteral("help-faq"),
                              QStringLiteral("dialog-information")};
    const QString textos[] = {QString(), QString(), QString(), QStringLiteral("Tenho uma dúvida"),
                              QStringLiteral("Tenho uma sugestão")};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(textos[i], cab);
        b->setObjectName(QStringLiteral("HeaderSection%1").arg(i));
        b->setFlat(true);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setIcon(IconeAdwaita(icones[i]));
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 3px 6px; border: 1px solid #c8ccd2; }"));
        connect(b, &QPushButton::clicked, this, [this, i] { clicaCabecalho(i); });
        hc->addWidget(b, i < 3 ? 0 : 1);
        HeaderControl << b;
    }
    areaSuperior()->addWidget(cab);

    // Establishment box on the start page (or on the reseller's page).
    QWidget* paginaFilial = revenda().mostraLogo ? static_cast<QWidget*>(TsRevenda) : static_cast<QWidget*>(PnlPrincipal);
    gbFilial = new QGroupBox(QStringLiteral(" Filial "), paginaFilial);
    gbFilial->setObjectName(QStringLiteral("gbFilial"));
    auto* vf = new QVBoxLayout(gbFilial);
    dbclFilial = new QComboBox(gbFilial);
    dbclFilial->setObjectName(QStringLiteral("dbclFilial"));
    dbclFilial->setMinimumWidth(340);
    dbclFilial->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    vf->addWidget(dbclFilial);
    gbFilial->adjustSize();
    paginaFilial->installEventFilter(this);
    connect(dbclFilial, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) vIdFilial = dbclFilial->itemData(i).toInt();
        ServicoRelatorios().DefineSessao(SessaoDaJanela());
    });

    lbl_salva_ribbon_style = new QLabel(this);
    lbl_salva_ribbon_style->setObjectName(QStringLiteral("lbl_salva_ribbon_style"));
    lbl_salva_ribbon_style->hide();
    lbl_salva_ribbon_style->setText(kEstiloSilver);

    StatusPainel1->setText(QStringLiteral("Versão ") + vVersaoSistema);
    Ribbon->DefineTitulo(TituloPrincipal(vNomeRevenda, vVersaoSistema, 0));
    resize(1180, 760);

    // Nothing runs before a login.
    for (QAction* a : std::as_const(acoes_)) a->setEnabled(false);

    // A restore or a schema update, once done, ends the program.
    GanchosManutencao& g = GanchosDaManutencao();
    g.encerraPrograma = [this](int status) { Termina(status); };
    g.backupEfetuado = [this] { mostraUltimoBackup(); };
}

TFrmPrincipal::~TFrmPrincipal() {
    GanchosDaManutencao() = GanchosManutencao{};
    RegistroTelas::LimpaDireitos();
    finaliza();
}

std::unique_ptr<QWidget> CriaJanelaPrincipal(TDmConexaoSql& dm) { return std::make_unique<TFrmPrincipal>(dm); }
std::unique_ptr<QObject> CriaConfiguracaoRevenda() { return std::make_unique<TConfiguracaoRevenda>(); }

void TFrmPrincipal::criaAcoes() {
    for (const DefinicaoAcao& d : Acoes()) {
        auto* a = new QAction(d.legenda, this);
        a->setObjectName(d.nome);
        a->setIcon(IconeDaAcao(d, style()));
        a->setToolTip(d.legenda);
        if (!d.atalho.isEmpty()) {
            a->setShortcut(QKeySequence(d.atalho));
            a->setShortcutContext(Qt::WindowShortcut);
        }
        const QString nome = d.nome;
        connect(a, &QAction::triggered, this, [this, nome] { ExecutaAcao(nome); });
        addAction(a);
        acoes_.insert(d.nome, a);
    }
    if (QAction* p = acoes_.value(acao::PesquisaMenu)) p->setIconText(QStringLiteral("&Pesquisa menu (F3)"));
}

// ---- Showing ----------------------------------------------------------------

void TFrmPrincipal::ajustaCabecalho() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int largura = s ? s->availableGeometry().width() : 1280;
    // The company's section: a third of the screen, more (up to half) when
    // the company's name needs it.
    HeaderControl[0]->setFixedWidth(std::clamp(HeaderControl[0]->sizeHint().width(), largura / 3, largura / 2));
    HeaderControl[1]->setFixedWidth(qRound(largura / 5.0));
    HeaderControl[2]->setFixedWidth(qRound(largura / 5.0));
    StatusPainel0->setMinimumWidth(std::max(0, largura - 250 - 200));
}

void TFrmPrincipal::showEvent(QShowEvent* e) {
    TFrmPrincipalBase::showEvent(e);
    if (!primeiroShow_) return;
    primeiroShow_ = false;
    ajustaCabecalho();
    mostraUltimoBackup();
    agenda_->Inicia(VersaoExe().numero());
    // The update check of the first paint, then the login, both over the
    // window already maximised.
    QTimer::singleShot(0, this, [this] {
        if (!pChamaEmpresa || encerrado_) return;
        pChamaEmpresa = false;
        maximizaPrimeiraVez();
        ServicoManutencao().VerificaAtualizacao(vForcaAtualizacao, SessaoDaJanela());
        if (loginAutomatico && !encerrado_) ExecutaLogin();
    });
}

bool TFrmPrincipal::eventFilter(QObject* o, QEvent* e) {
    // The establishment box stays 20 pixels left of the page's right side
    // panel and 23 from the top.
    if (gbFilial && o == gbFilial->parentWidget() && e->type() == QEvent::Resize) {
        const auto* w = static_cast<QWidget*>(o);
        gbFilial->move(std::max(0, w->width() - gbFilial->width() - 20), 23);
    }
    return TFrmPrincipalBase::eventFilter(o, e);
}

// ---- Login and working context ----------------------------------------------

void TFrmPrincipal::ExecutaLogin() {
    try {
        if (controle_.SemUsuarios()) {
            controle_.CriaLoginInicial();
            MostraAviso(TLogin::TextoLoginInicial());
        }
    } catch (const std::exception& e) {
        MostraErro(QString::fromUtf8(e.what()));
        Termina(1);
        return;
    }
    UsuarioUC u;
    const int r = dialogoLogin(controle_, u);
    if (encerrado_) return;
    if (r == TFrmLogin::Esgotado) {
        Termina(kSaidaLoginRecusado);
        return;
    }
    if (r != TFrmLogin::Entrou) {
        Termina(0);
        return;
    }
    try {
        controle_.AbreSessao(u);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        Termina(1);
        return;
    }
    AposLogin(u);
}

void TFrmPrincipal::maximizaPrimeiraVez() {
    // Maximised once only: a later login ("Trocar de usuário") keeps the
    // window as the user left it. A geometry set on a window the window
    // manager holds maximised would push its status bar and bottom tabs off
    // the screen.
    if (maximizada_) return;
    maximizada_ = true;
    if (!isMaximized()) {
        // Without a window manager maximising does nothing: the window takes
        // the screen's free area itself.
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s) setGeometry(s->availableGeometry());
        showMaximized();
    }
}

void TFrmPrincipal::AposLogin(const UsuarioUC& u) {
    maximizaPrimeiraVez();
    HeaderControl[2]->setText(QStringLiteral("Usuário: ") + u.login);
    vIdUsuario = u.id;
    pLoginUsuario = u.login;
    vLoginUsuario = u.login;
    aplicaDireitos();
    restauraEstilo();
    try {
        vIdEmpresa = EmpresaGuardada(dm_.conexao(), vIdUsuario, kCodigoSistema);
        vDataMovimento = dm_.LeMovimento(vIdUsuario, vIdEmpresa, kCodigoSistema);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        vIdEmpresa = -1;
        vDataMovimento = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    }
    HeaderControl[1]->setText(TextoMovimento(vDataMovimento));
    SelecionaEmpresa();
    const QString titulo = TituloPrincipal(vNomeRevenda, vVersaoSistema, Build);
    Ribbon->DefineTitulo(titulo);
    setWindowTitle(titulo);
    if (vRevenda != QStringLiteral("0")) acoes_.value(acao::Site)->setText(QStringLiteral("Site ") + vNomeRevenda);
}

void TFrmPrincipal::aplicaDireitos() {
    QSet<QString> todas;
    for (const QString& n : NomesAcoes()) todas.insert(n);
    QSet<QString> permitidas;
    try {
        permitidas = controle_.DireitosEfetivos(vIdUsuario, todas);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    // A reseller's installation offers its own support, not the maker's.
    if (vRevenda != QStringLiteral("0"))
        for (const QString& n : {acao::Suporte, acao::Remoto, acao::Chat}) permitidas.remove(n);
    for (auto it = acoes_.cbegin(); it != acoes_.cend(); ++it) it.value()->setEnabled(permitidas.contains(it.key()));
    // The same rights guard every other way into a screen.
    RegistroTelas::DefineDireitos(permitidas, AcoesPorTela());
}

void TFrmPrincipal::SelecionaEmpresa() {
    const EmpresaSel e = dialogoEmpresa(vIdEmpresa);
    if (encerrado_) return;
    AplicaEmpresa(e);
    try {
        dm_.GravaEmpresa(vIdUsuario, kCodigoSistema, vIdEmpresa);
        // The month in use is the user's with this company from now on: the
        // next login opens on it, not on whatever month holds the newest
        // calculation (a row left without a month read as that).
        if (vIdEmpresa >= 0 && vDataMovimento.isValid())
            dm_.GravaMovimento(vIdUsuario, vIdEmpresa, kCodigoSistema, vDataMovimento);
    } catch (const ErroBanco& ex) {
        MostraErro(ex.mensagem());
    }
    pAbrirFilial();
}

void TFrmPrincipal::SelecionaMesAno() {
    const QDate d = dialogoMesAno(vDataMovimento.month(), vDataMovimento.year());
    if (encerrado_ || !d.isValid()) return;
    vDataMovimento = QDate(d.year(), d.month(), 1);
    try {
        dm_.GravaEmpresa(vIdUsuario, kCodigoSistema, vIdEmpresa);
        dm_.GravaMovimento(vIdUsuario, vIdEmpresa, kCodigoSistema, vDataMovimento);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    ServicoRelatorios().DefineSessao(SessaoDaJanela());
    HeaderControl[1]->setText(TextoMovimento(vDataMovimento));
}

void TFrmPrincipal::pAbrirFilial() {
    QList<TDmConexaoSql::Filial> filiais;
    try {
        filiais = dm_.Filiais(vIdEmpresa);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    // The establishments in CNPJ/CPF order (their text begins with it).
    std::stable_sort(filiais.begin(), filiais.end(),
                     [](const TDmConexaoSql::Filial& a, const TDmConexaoSql::Filial& b) { return a.nome < b.nome; });
    dbclFilial->clear();
    for (const auto& f : filiais) dbclFilial->addItem(f.nome.trimmed(), f.id);
    vIdFilial = filiais.isEmpty() ? 0 : filiais.first().id;
    ServicoRelatorios().DefineSessao(SessaoDaJanela());
    dbclFilial->setCurrentIndex(filiais.isEmpty() ? -1 : 0);
    HeaderControl[0]->setText(QStringLiteral("Empresa selecionada: ") + vCodEmpresa + QStringLiteral(" - ") + vNomeEmpresa);
    HeaderControl[0]->setToolTip(HeaderControl[0]->text());
    ajustaCabecalho();
    // The establishment box as wide as its longest name.
    gbFilial->adjustSize();
    if (QWidget* pagina = gbFilial->parentWidget()) gbFilial->move(std::max(0, pagina->width() - gbFilial->width() - 20), 23);
}

QString TFrmPrincipal::textoCabecalho(int secao) const {
    return secao >= 0 && secao < HeaderControl.size() ? HeaderControl[secao]->text() : QString();
}

void TFrmPrincipal::clicaCabecalho(int secao) {
    switch (secao) {
    case 0:
        if (acoes_.value(acao::SelEmpresa)->isEnabled()) ExecutaAcao(acao::SelEmpresa);
        break;
    case 1:
        if (acoes_.value(acao::SelMesAno)->isEnabled()) ExecutaAcao(acao::SelMesAno);
        break;
    case 3:
    case 4: {
        DefinicaoAcao d;
        d.nome = QStringLiteral("HeaderControl");
        d.tela = QStringLiteral("TFrmSatisfacao");
        d.extras.insert(QStringLiteral("vTipo"), secao == 3 ? 0 : 1);
        d.extras.insert(QStringLiteral("vRevenda"), RevendaAtual().vRevenda);
        RegistroTelas::Abre(ContextoDaAcao(d, &dm_, pLoginUsuario, this));
        break;
    }
    default: break;
    }
}

// ---- Actions ----------------------------------------------------------------

bool TFrmPrincipal::VerificaUsuarioConectado() {
    int logados = 0;
    try {
        logados = dm_.VerificaUserConexao(kAplicacaoFolha, vIdUsuario);
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    if (logados > 0) return true;
    MostraAtencao(QStringLiteral("Usuários desconectado, sistema será fechado."));
    Termina(0);
    return false;
}

bool TFrmPrincipal::ExecutaAcao(const QString& nome) {
    if (encerrado_) return false;
    const DefinicaoAcao* d = Acao(nome);
    QAction* a = d ? acoes_.value(d->nome) : nullptr;
    if (!d || !a || !a->isEnabled()) return false;
    if (d->verificaUsuario && !VerificaUsuarioConectado()) return false;
    executaEfeito(*d);
    return true;
}

void TFrmPrincipal::executaEfeito(const DefinicaoAcao& a) {
    // The report hosts print on the working context as it stands (the
    // action may print through them without a screen of its own).
    ServicoRelatorios().DefineSessao(SessaoDaJanela());
    const QString& n = a.nome;
    if (n == acao::SelEmpresa) SelecionaEmpresa();
    else if (n == acao::SelMesAno) SelecionaMesAno();
    else if (n == acao::Usuarios) {
        dialogoUsuarios();
        aplicaDireitos();
    } else if (n == acao::TrocaSenha) dialogoTrocaSenha();
    else if (n == acao::TrocaUsuario) trocaUsuario();
    else if (n == acao::Silver) AplicaEstiloRibbon(kEstiloSilver, true);
    else if (n == acao::Luna) AplicaEstiloRibbon(kEstiloLuna, true);
    else if (n == acao::Obsidian) AplicaEstiloRibbon(kEstiloObsidian, true);
    else if (n == acao::PesquisaMenu) {
        QList<ItemPesquisaMenu> itens;
        for (const DefinicaoAcao& d : Acoes()) itens.append({acoes_.value(d.nome)->text(), d.categoria, d.nome, d.dica});
        MostraPesquisaMenu(itens);
    } else if (n == acao::Site) abreEndereco(QUrl(revenda().site()));
    else if (n == acao::Guia) abreEndereco(QUrl(revenda().enderecos.guia));
    else if (n == acao::Chat) abreEndereco(QUrl(revenda().enderecos.chat));
    else if (n == acao::Remoto) SuporteRemoto();
    else if (n == acao::FichaConferencia) {
        if (!ServicoRelatorios().AbreRelatorio(a.extras.value(QStringLiteral("relatorio")).toString())) {
            MostraAtencao(QStringLiteral("Relatório não encontrado."));
            return;
        }
        abreTela(a);
    } else if (!a.tela.isEmpty()) abreTela(a);
}

void TFrmPrincipal::abreTela(const DefinicaoAcao& a) {
    if (a.verificaEmpresa && !dm_.EmpSelecionada(vIdEmpresa)) return;
    ContextoTela c = ContextoDaAcao(a, &dm_, pLoginUsuario, this);
    if (a.nome == acao::Calculo) c.p.descricao = QStringLiteral("Cálculo referente ") + HeaderControl[1]->text();
    if (a.nome == acao::FichaConferencia) c.p.descricao = QStringLiteral("Ficha de conferência");
    const int r = RegistroTelas::Abre(c);
    if (encerrado_) return;
    if (a.nome == acao::Empresas && r == vIdEmpresa) pAbrirFilial();
    if (a.nome == acao::Backup) mostraUltimoBackup();
}

void TFrmPrincipal::mostraUltimoBackup() {
    try {
        StatusPainel0->setText(dm_.InformaUltimoBkp());
    } catch (const ErroBanco& ex) {
        qCWarning(lcFolha).noquote() << "InformaUltimoBkp:" << ex.mensagem();
    }
}

void TFrmPrincipal::trocaUsuario() {
    guardaEstilo();
    try {
        controle_.FechaSessao();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    for (QAction* a : std::as_const(acoes_)) a->setEnabled(false);
    ExecutaLogin();
}

// ---- Ribbon style -----------------------------------------------------------

QString TFrmPrincipal::secaoIniForm() const { return TDmConexaoSql::CaminhoIniForm(kNomeFormPrincipal, vIdUsuario); }

void TFrmPrincipal::AplicaEstiloRibbon(const QString& estilo, bool guarda) {
    Ribbon->AplicaEstilo(estilo);
    lbl_salva_ribbon_style->setText(Ribbon->estilo());
    if (guarda) guardaEstilo();
}

void TFrmPrincipal::guardaEstilo() {
    if (!controle_.SessaoAberta()) return;
    try {
        dm_.GravaIniForm(secaoIniForm(), kItemEstiloRibbon, lbl_salva_ribbon_style->text());
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Estilo do ribbon:" << e.mensagem();
    }
}

void TFrmPrincipal::restauraEstilo() {
    QString estilo;
    try {
        estilo = dm_.LeIniForm(secaoIniForm(), kItemEstiloRibbon).trimmed();
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Estilo do ribbon:" << e.mensagem();
    }
    AplicaEstiloRibbon(estilo, false);
}

// ---- Shutdown ---------------------------------------------------------------

void TFrmPrincipal::finaliza() {
    if (finalizado_) return;
    finalizado_ = true;
    agenda_->Encerra(limiteEsperaPassagemMs);
    if (controle_.SessaoAberta()) {
        guardaEstilo();
        try {
            controle_.FechaSessao();
        } catch (const std::exception& e) {
            qCWarning(lcFolha).noquote() << "Fim da sessão:" << QString::fromUtf8(e.what());
        }
    }
}

void TFrmPrincipal::aoFechar() { finaliza(); }

void TFrmPrincipal::Termina(int status) {
    if (encerrado_) return;
    encerrado_ = true;
    statusSaida_ = status;
    finaliza();
    // The status must survive the window's closing.
    QApplication::setQuitOnLastWindowClosed(false);
    fechaSemPerguntar = true;
    hide();
    QCoreApplication::exit(status);
}

}  // namespace zorv
