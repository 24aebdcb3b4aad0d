// The main window: the scripted login on a copy of the template, the end of
// the program when the login is refused or the user was logged off, the
// per-user ribbon style and the close question.
#include "agenda_falsa.h"
#include "contexto.h"
#include "fixture_principal.h"
#include "frm_login.h"
#include "frm_selecao.h"
#include "registro_telas.h"
#include "servicos.h"
#include "ribbon.h"
#include "rotinas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <optional>

using namespace zorv;
using Registro = MensageiroGravador::Registro;

namespace {

class Principal : public teste::JanelaTeste {
protected:
    int conta(const QString& sql, const QVariantList& v = {}) { return escalar(sql, v).toInt(); }
    // The real login window, answered by `responde` (login, password) for
    // each time it comes up; the other windows as named.
    void loginReal(const std::function<std::pair<QString, QString>(int vez)>& responde, const QString& novaSenha = {}) {
        janela->dialogoLogin = [this](TControleUsuarios& c, UsuarioUC& u) {
            TFrmLogin f(c, janela.get());
            const int r = f.executar();
            u = f.usuario();
            return r;
        };
        int vez = 0;
        teste::ComModais([&] { janela->ExecutaLogin(); },
                         [&](QWidget* w) {
                             if (w->objectName() == "FrmLogin") {
                                 const auto [login, senha] = responde(vez++);
                                 if (login.isNull()) {
                                     teste::Clica(w, "BtCancela");
                                     return true;
                                 }
                                 teste::Preenche(w, "EditUsuario", login);
                                 teste::Preenche(w, "EditSenha", senha);
                                 teste::Clica(w, "BtOK");
                                 return true;
                             }
                             if (w->objectName() == "FrmTrocaSenha") {
                                 teste::Preenche(w, "EditNova", novaSenha);
                                 teste::Preenche(w, "EditConfirma", novaSenha);
                                 teste::Clica(w, "BtOK");
                                 return true;
                             }
                             if (w->objectName() == "FrmSelEmpresa") {
                                 teste::Clica(w, "BtSeleciona");
                                 return true;
                             }
                             return false;
                         });
    }
};

TEST(Movimento, MesEmPortuguesQualquerQueSejaOIdiomaDaMaquina) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TextoMovimento(QDate(2018, 3, 1)), "Movimento: março de 2018");
    EXPECT_EQ(TextoMovimento(QDate(2019, 12, 1)), "Movimento: dezembro de 2019");
    QLocale::setDefault(antes);
}

TEST(TituloPrincipal, NumeroDoBuildSoQuandoHa) {
    const struct {
        const char* revenda;
        const char* versao;
        int build;
        const char* titulo;
    } casos[] = {
        {"Corvanta", "7.2.0", 15, "Corvanta Folha 7.2.0 (15)"},
        {"Corvanta", "7.2.0", 0, "Corvanta Folha 7.2.0"},
        {"", "7.2.0", 0, "Folha 7.2.0"},
        {"Veldana ", "7.2.0", 3, "Veldana Folha 7.2.0 (3)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TituloPrincipal(QString::fromUtf8(c.revenda), QString::fromUtf8(c.versao), c.build),
                  QString::fromUtf8(c.titulo))
            << c.revenda << " " << c.build;
}

TEST_F(Principal, LoginRoteirizadoNaCopiaDoModelo) {
    // The template's login tables are empty: the initial login, its notice,
    // the forced change, then the company dialog picks the sample.
    ASSERT_EQ(conta("select count(*) from uctabusers"), 0);
    janela->dialogoEmpresa = [this](int ultima) {
        empresasOferecidas << ultima;
        TFrmSelEmpresa f(dm_->nomeConexao(), janela.get());
        f.vIdUltimaEmpresa = ultima;
        f.Executar();
        return f.Resultado();
    };
    loginReal([](int) { return std::pair<QString, QString>{"zorv", "zq"}; }, "Nova-Senha-1");

    ASSERT_FALSE(janela->encerrado());
    const auto t = msgs_->textos();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0].toStdString(), "ATENÇÃO Login Inicial:\r\nUsuário : zorv\r\nSenha : zq\r\nDefina as permissões para este usuário.");
    EXPECT_EQ(t[1], "Atenção, defina uma nova senha para continuar.");
    EXPECT_EQ(t[2], "Senha alterada com sucesso!");
    // Nothing stored yet: the dialog was offered no company, never 0.
    EXPECT_EQ(empresasOferecidas, (QList<int>{-1}));

    // The first login lands on today's month: the sample has no payroll
    // calculated yet, and a company no user worked on opens on the current
    // month, not on the oldest one the database holds.
    EXPECT_EQ(janela->textoCabecalho(0), "Empresa selecionada: 1 - Exemplo Comércio de Informática Ltda");
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(janela->textoCabecalho(1), TextoMovimento(QDate(hoje.year(), hoje.month(), 1)));
    EXPECT_EQ(janela->textoCabecalho(2), "Usuário: zorv");
    // The caption names the version; a build without a number shows no "(0)".
    EXPECT_EQ(janela->windowTitle(), TituloPrincipal(janela->vNomeRevenda, janela->vVersaoSistema, janela->Build));
    EXPECT_FALSE(janela->windowTitle().contains(QStringLiteral("(0)"))) << janela->windowTitle().toStdString();
    EXPECT_EQ(vIdEmpresa, idExemplo());
    EXPECT_EQ(vIdFilial, escalar("select id_filial from filiais where id_empresa = ?", {idExemplo()}).toInt());
    EXPECT_EQ(janela->dbclFilial->currentText(), "27.384.615/0001-15 - Exemplo Comércio de Informática Ltda");
    EXPECT_EQ(conta("select count(*) from uctabuserslogged where uciduser = ? and ucapplicationid = ?",
                    {vIdUsuario, kAplicacaoFolha}),
              1);
    EXPECT_EQ(conta("select id_empresa from si_emp_mov where id_usuario = ? and id_sistema = 7", {vIdUsuario}), idExemplo());
    EXPECT_TRUE(janela->acao("act_calculo")->isEnabled());  // the initial login is privileged

    // The sample's working month through the month dialog.
    janela->dialogoMesAno = [this](int mes, int ano) {
        TFrmSelMesAno f(dm_->nomeConexao(), vIdFilial, janela.get());
        f.pMes = mes;
        f.pAno = ano;
        QDate d;
        teste::ComModais([&] { d = f.Executar(); },
                         [&](QWidget* w) {
                             f.EdtAno->setValue(2018);
                             f.EdtMes->setValue(1);
                             teste::Clica(w, "BtSeleciona");
                             return true;
                         });
        return d;
    };
    ASSERT_TRUE(janela->ExecutaAcao("act_selmesano"));
    EXPECT_EQ(janela->textoCabecalho(1), "Movimento: janeiro de 2018");
    EXPECT_EQ(escalar("select movimento from si_emp_mov where id_usuario = ? and id_empresa = ?", {vIdUsuario, idExemplo()})
                  .toDate(),
              QDate(2018, 1, 1));
}

TEST_F(Principal, CincoSenhasErradasEncerramComStatusDeErro) {
    usuario("ana");
    loginReal([](int vez) { return std::pair<QString, QString>{"ana", QString("errada%1").arg(vez)}; });
    EXPECT_TRUE(janela->encerrado());
    EXPECT_EQ(janela->statusSaida(), kSaidaLoginRecusado);
    EXPECT_NE(kSaidaLoginRecusado, 0);
    const auto t = msgs_->textos();
    ASSERT_EQ(t.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t[i], "Usuário ou Senha inválidos!");
    EXPECT_EQ(t[5], "5 Tentativas de login inválido. Por motivos de segurança o \r\nsistema será fechado.");
    EXPECT_EQ(conta("select count(*) from uctabuserslogged"), 0);
    EXPECT_EQ(conta("select count(*) from uclog"), 0);
}

TEST_F(Principal, UsuarioInativoRecebeSuaMensagem) {
    usuario("bia", [](UsuarioUC& u) { u.inativo = true; });
    loginReal([](int vez) {
        return vez == 0 ? std::pair<QString, QString>{"bia", "senha"} : std::pair<QString, QString>{QString(), QString()};
    });
    EXPECT_EQ(msgs_->registros.at(0), (Registro{IconeMensagem::Atencao, "Atenção", "Atenção, seu login esta inativo"}));
    EXPECT_TRUE(janela->encerrado());
    EXPECT_EQ(janela->statusSaida(), 0);  // cancelled
    EXPECT_EQ(conta("select count(*) from uctabuserslogged"), 0);
}

TEST_F(Principal, LinhaDeLogadoApagadaEncerraNaProximaAcaoMasOBackupRoda) {
    int backups = 0;
    RegistroTelas::Registra("TFrmBackup", [&](const ContextoTela& c) {
        EXPECT_EQ(c.p.login, "ana");
        ++backups;
        return 0;
    });
    entra("ana");
    const int id = vIdUsuario;
    exec("delete from uctabuserslogged");
    msgs_->registros.clear();

    EXPECT_TRUE(janela->ExecutaAcao("act_backup"));
    EXPECT_EQ(backups, 1);
    EXPECT_FALSE(janela->encerrado());
    EXPECT_TRUE(msgs_->registros.empty());

    EXPECT_FALSE(janela->ExecutaAcao("act_cad_inss"));
    EXPECT_EQ(msgs_->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Usuários desconectado, sistema será fechado."}}));
    EXPECT_TRUE(janela->encerrado());
    EXPECT_EQ(janela->statusSaida(), 0);
    EXPECT_TRUE(janela->agenda().encerrada());
    // A clean end: the logoff is logged; nothing runs any more.
    EXPECT_EQ(conta("select count(*) from uclog where iduser = ?", {id}), 2);
    EXPECT_FALSE(janela->ExecutaAcao("act_backup"));
    EXPECT_EQ(backups, 1);
    RegistroTelas::Remove("TFrmBackup");
}

TEST_F(Principal, BackupFeitoApareceNaBarraDeStatusJa) {
    // The backup window records a backup and tells the main window, which
    // shows it at once, with the window still open.
    QString durante;
    RegistroTelas::Registra("TFrmBackup", [&](const ContextoTela&) {
        exec("insert into SI_BACKUP (ID_BACKUP, DATA, HORA, USUARIO, LOCAL) "
             "values (gen_id(GEN_ID_SI_BACKUP, 1), '2024-05-06', '07:08:09', 'ana', '/bkp/a.fbk')");
        if (GanchosDaManutencao().backupEfetuado) GanchosDaManutencao().backupEfetuado();
        durante = janela->StatusPainel0->text();
        return 0;
    });
    entra("ana");
    EXPECT_EQ(janela->StatusPainel0->text(), "Nenhum backup efetuado.");
    EXPECT_TRUE(janela->ExecutaAcao("act_backup"));
    EXPECT_EQ(durante, "Último backup realizado 06/05/2024 às 07:08:09 por ana em /bkp/a.fbk.");
    RegistroTelas::Remove("TFrmBackup");
}

TEST_F(Principal, DoisUsuariosGuardamEstilosSeparados) {
    entra("ana");
    const int ana = vIdUsuario;
    janela->ExecutaAcao("act_luna");
    EXPECT_EQ(janela->ribbon()->estilo(), kEstiloLuna);

    // Change of user on the same workstation.
    janela->dialogoLogin = [this](TControleUsuarios&, UsuarioUC& u) {
        u = uc->Usuario(usuario("bia"));
        return static_cast<int>(TFrmLogin::Entrou);
    };
    janela->ExecutaAcao("act_userslogoff");
    const int bia = vIdUsuario;
    ASSERT_NE(bia, ana);
    EXPECT_EQ(janela->textoCabecalho(2), "Usuário: bia");
    EXPECT_EQ(janela->ribbon()->estilo(), kEstiloSilver);
    janela->ExecutaAcao("act_obsidian");

    entra("ana");
    EXPECT_EQ(janela->ribbon()->estilo(), kEstiloLuna);
    EXPECT_EQ(escalar("select \"VALUE\" from si_ini_form where section = ? and control = ?",
                      {QString("FO\\FrmPrincipal\\U%1").arg(bia), kItemEstiloRibbon})
                  .toString(),
              kEstiloObsidian);
    // One session row at a time, one log line per login and logoff.
    EXPECT_EQ(conta("select count(*) from uctabuserslogged"), 1);
    EXPECT_EQ(conta("select count(*) from uclog"), 5);
    // The second login of ana found the company she had.
    EXPECT_EQ(empresasOferecidas.last(), idExemplo());
}

// The update check of the first paint and the login run over the window
// already maximised.
TEST_F(Principal, VerificacaoEDialogoDeLoginSobreAJanelaMaximizada) {
    struct Verificacao : ServicosManutencao {
        TFrmPrincipal* janela = nullptr;
        std::optional<bool> maximizadaNaVerificacao;
        void VerificaAtualizacao(bool, const Sessao&) override { maximizadaNaVerificacao = janela->isMaximized(); }
    };
    auto servico = std::make_unique<Verificacao>();
    Verificacao* v = servico.get();
    v->janela = janela.get();
    auto anterior = InstalaServicosManutencao(std::move(servico));
    std::optional<bool> maximizadaNoLogin;
    janela->dialogoLogin = [&](TControleUsuarios&, UsuarioUC&) {
        maximizadaNoLogin = janela->isMaximized();
        return 0;
    };
    janela->loginAutomatico = true;
    janela->show();
    for (int i = 0; i < 20 && !maximizadaNoLogin; ++i) QCoreApplication::processEvents();
    InstalaServicosManutencao(std::move(anterior));
    EXPECT_EQ(v->maximizadaNaVerificacao, std::optional<bool>(true));
    EXPECT_EQ(maximizadaNoLogin, std::optional<bool>(true));
}

TEST_F(Principal, TrocarDeUsuarioMantemAJanelaComoEstava) {
    janela->show();
    entra("ana");
    QCoreApplication::processEvents();
    ASSERT_TRUE(janela->isMaximized());
    const auto trocaPara = [this](const QString& login) {
        janela->dialogoLogin = [this, login](TControleUsuarios&, UsuarioUC& u) {
            u = uc->Usuario(usuario(login));
            return static_cast<int>(TFrmLogin::Entrou);
        };
        ASSERT_TRUE(janela->ExecutaAcao("act_userslogoff"));
        QCoreApplication::processEvents();
        EXPECT_EQ(janela->textoCabecalho(2), "Usuário: " + login);
    };
    // The status bar and the bottom tabs stay inside the window.
    const auto inteiraNaJanela = [this](QWidget* w) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_LE(w->mapTo(janela.get(), QPoint(0, w->height())).y(), janela->height()) << w->objectName().toStdString();
    };

    const QRect maximizada = janela->geometry();
    trocaPara("bia");
    EXPECT_TRUE(janela->isMaximized());
    EXPECT_EQ(janela->geometry(), maximizada);
    inteiraNaJanela(janela->statusBar());
    inteiraNaJanela(janela->PcPrincipal->tabBar());

    // A window the user made smaller stays so.
    janela->showNormal();
    const QRect menor(QPoint(40, 30), janela->minimumSizeHint().expandedTo(QSize(900, 600)));
    janela->setGeometry(menor);
    QCoreApplication::processEvents();
    trocaPara("ana");
    EXPECT_FALSE(janela->isMaximized());
    EXPECT_EQ(janela->geometry(), menor);
    inteiraNaJanela(janela->statusBar());
}

TEST_F(Principal, EmpresaSemFiliaisENenhumaEmpresa) {
    exec("insert into empresas (id_empresa, cod_emp, nome, emp_ativa_folha) values (50, 7, 'Sem Filiais Ltda', 1)");
    entra("ana", 50);
    EXPECT_EQ(vIdEmpresa, 50);
    EXPECT_EQ(vIdFilial, 0);
    EXPECT_EQ(janela->textoCabecalho(0), "Empresa selecionada: 7 - Sem Filiais Ltda");
    entra("ana", -1);
    EXPECT_EQ(vIdEmpresa, -1);
    EXPECT_EQ(janela->textoCabecalho(0), "Empresa selecionada: 0 - Nenhuma empresa selecionada");
    // Stored as none: the next login offers none again.
    entra("ana", -2);
    EXPECT_EQ(empresasOferecidas.last(), -1);
}

TEST_F(Principal, FecharPerguntaEApagaALinhaDoLogado) {
    entra("ana");
    const int id = vIdUsuario;
    janela->show();
    msgs_->respostas = {false, true};
    janela->close();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(msgs_->registros.back(), (Registro{IconeMensagem::Pergunta, "Confirmação", "Deseja finalizar o sistema?"}));
    EXPECT_EQ(conta("select count(*) from uctabuserslogged where uciduser = ?", {id}), 1);
    janela->close();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(conta("select count(*) from uctabuserslogged where uciduser = ?", {id}), 0);
    EXPECT_EQ(conta("select count(*) from uclog where iduser = ?", {id}), 2);
    EXPECT_TRUE(janela->agenda().encerrada());
}

// The window asks the installed engine for its scheduler, which is the
// program's while the window lives: started when the window first shows,
// each pass on the window's context of the moment, ended at the exit.
TEST_F(Principal, AgendaDoMotorComecaEAcabaComAJanela) {
    struct Motor : ServicosESocial {
        std::function<Sessao()> sessaoDaPassagem;
        teste::AgendaFalsa* agenda = nullptr;
        int versao = 0;
        std::unique_ptr<AgendaESocial> CriaAgendaPassagens(TDmConexaoSql&, std::function<Sessao()> s) override {
            sessaoDaPassagem = std::move(s);
            auto a = std::make_unique<teste::AgendaFalsa>();
            a->aoIniciar = [this](int v) { return versao = v, true; };
            agenda = a.get();
            return a;
        }
    };
    janela.reset();
    EXPECT_EQ(AgendaESocial::Atual(), nullptr);
    auto motor = std::make_unique<Motor>();
    Motor* m = motor.get();
    struct Restaura {
        std::unique_ptr<ServicosESocial> anterior;
        ~Restaura() { InstalaServicosESocial(std::move(anterior)); }
    } restaura{InstalaServicosESocial(std::move(motor))};
    janela = std::make_unique<TFrmPrincipal>(*dm_, pastaPrograma_);
    janela->loginAutomatico = false;
    ASSERT_NE(m->agenda, nullptr);
    EXPECT_EQ(AgendaESocial::Atual(), m->agenda);
    EXPECT_EQ(&janela->agenda(), m->agenda);
    EXPECT_EQ(m->versao, 0);
    janela->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(m->versao, VersaoExe().numero());
    ASSERT_TRUE(m->sessaoDaPassagem);
    vIdEmpresa = idExemplo();
    EXPECT_EQ(m->sessaoDaPassagem().empresa, idExemplo());
    janela->Termina(0);
    EXPECT_TRUE(m->agenda->encerrada());
    janela.reset();
    EXPECT_EQ(AgendaESocial::Atual(), nullptr);
}

}  // namespace

namespace {

// The working month is the user's: the month a login opens on is written
// for her at once, so the next login opens on it again, even when a later
// month has calculations meanwhile (a vacation running into the next
// month). A clerk who never chose the month used to leave the row without
// one, and each login then took the newest calculated month.
TEST_F(Principal, MesDeTrabalhoGuardadoAposCadaLogin) {
    const int f = escalar("select first 1 id_funcionario from fo_funcionarios where id_empresa = ?", {idExemplo()}).toInt();
    ASSERT_GT(f, 0);
    const auto guardado = [this] {
        return escalar("select movimento from si_emp_mov where id_usuario = ? and id_sistema = 7", {vIdUsuario}).toDate();
    };
    // The first login: the month it opens on is stored at once.
    entra("ana");
    const QDate mes = vDataMovimento;
    ASSERT_TRUE(mes.isValid());
    EXPECT_EQ(guardado(), mes);
    EXPECT_EQ(janela->textoCabecalho(1), TextoMovimento(mes));
    // Two months later gets calculations: the next logins stay on hers.
    const QDate depois = mes.addMonths(2);
    exec("execute procedure FO_SP_GRAVA_EVENTOS(1, ?, 1, ?, ?, 30, 1000, 0, 0, 0, '', 0)", {f, depois.month(), depois.year()});
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        entra("ana", -2);
        EXPECT_EQ(janela->textoCabecalho(1), TextoMovimento(mes));
        EXPECT_EQ(guardado(), mes);
    }
}

}  // namespace
