// Passwords, the login tables and the login's rules.
#include "controle_usuarios.h"
#include "email_login.h"
#include "frm_login.h"
#include "fixture_principal.h"
#include "login.h"
#include "senha.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

using namespace zorv;
using Registro = MensageiroGravador::Registro;

namespace {

TEST(Senha, Pbkdf2ConfereSoASenhaCerta) {
    const QString h = GeraHashSenha("segredo", 1000);
    const QStringList partes = h.split('$');
    ASSERT_EQ(partes.size(), 4);
    EXPECT_EQ(partes[0], "pbkdf2-sha256");
    EXPECT_EQ(partes[1], "1000");
    EXPECT_TRUE(ConfereSenha("segredo", h));
    EXPECT_FALSE(ConfereSenha("Segredo", h));
    EXPECT_FALSE(ConfereSenha("", h));
    // A fresh salt every time: equal passwords, different stored forms.
    EXPECT_NE(GeraHashSenha("segredo", 1000), h);
    // Blank-padded as a CHAR column would give it back.
    EXPECT_TRUE(ConfereSenha("segredo", h + "   "));
}

TEST(Senha, FormasEstranhasNuncaConferem) {
    // RFC 6070-style check of the derivation itself: PBKDF2-HMAC-SHA256 of
    // "password" / "salt" with 4096 iterations (published test vector).
    const QString vetor = "pbkdf2-sha256$4096$" + QByteArray("salt").toBase64() + "$" +
                          QByteArray::fromHex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a").toBase64();
    EXPECT_TRUE(ConfereSenha("password", vetor));
    for (const QString& s : {QString(), QString("zq"), QString("pbkdf2-sha256$10$YWJj$YWJj"),
                             QString("pbkdf2-sha256$99999999$YWJj$YWJj"), QString("pbkdf2-sha1$4096$YWJj$YWJj"),
                             QString("pbkdf2-sha256$4096$***$YWJj"), QString("pbkdf2-sha256$4096$YWJj$YWJj")}) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_FALSE(ConfereSenha("zq", s));
    }
}

class UsuariosTeste : public teste::PrincipalTeste {
protected:
    void SetUp() override {
        PrincipalTeste::SetUp();
        if (HasFatalFailure()) return;
        uc_ = std::make_unique<TControleUsuarios>(dm_->nomeConexao(), kAplicacaoFolha, "estacao1");
        uc_->iteracoes = 1000;
        uc_->agora = [this] { return agora_; };
    }
    int novoUsuario(const QString& login, const QString& senha, std::function<void(UsuarioUC&)> ajusta = {}) {
        UsuarioUC u;
        u.nome = login;
        u.login = login;
        if (ajusta) ajusta(u);
        const int id = uc_->Inclui(u, senha);
        return id;
    }
    int contaLogados(int id, const QString& maquina = QString()) {
        return escalar(maquina.isEmpty() ? "select count(*) from uctabuserslogged where uciduser = ?"
                                         : "select count(*) from uctabuserslogged where uciduser = ? and ucmachinename = ?",
                       maquina.isEmpty() ? QVariantList{id} : QVariantList{id, maquina})
            .toInt();
    }

    QDateTime agora_{QDate(2018, 1, 15), QTime(9, 30, 5)};
    std::unique_ptr<TControleUsuarios> uc_;
};

TEST_F(UsuariosTeste, TabelasVaziasDaoOLoginInicialComTrocaObrigatoria) {
    ASSERT_TRUE(uc_->SemUsuarios());
    const int id = uc_->CriaLoginInicial();
    EXPECT_FALSE(uc_->SemUsuarios());
    // Stored hashed, never as typed.
    const QString guardada = escalar("select ucpassword from uctabusers where uciduser = ?", {id}).toString();
    EXPECT_NE(guardada, "zq");
    EXPECT_TRUE(guardada.startsWith("pbkdf2-sha256$"));
    EXPECT_EQ(escalar("select trim(ucpassexpired) from uctabusers where uciduser = ?", {id}).toString(), "TROCAR");

    const auto a = uc_->Autentica("ZORV", "zq");
    EXPECT_EQ(a.resultado, ResultadoLogin::TrocaObrigatoria);
    EXPECT_TRUE(a.usuario.privilegiado);
    uc_->AlteraSenha(id, "nova-senha");
    EXPECT_EQ(uc_->Autentica("zorv", "zq").resultado, ResultadoLogin::Invalido);
    EXPECT_EQ(uc_->Autentica("zorv", "nova-senha").resultado, ResultadoLogin::Ok);
    EXPECT_EQ(escalar("select trim(ucpassexpired) from uctabusers where uciduser = ?", {id}).toString(), "2018-01-15");
}

TEST_F(UsuariosTeste, ResultadoDaAutenticacao) {
    novoUsuario("ana", "a1");
    uc_->AlteraSenha(uc_->Autentica("ana", "a1").usuario.id, "a2");
    const int inativo = novoUsuario("bia", "b1", [](UsuarioUC& u) { u.inativo = true; });
    uc_->AlteraSenha(inativo, "b2");
    const int expira = novoUsuario("caio", "c1", [](UsuarioUC& u) {
        u.senhaExpira = true;
        u.diasSenha = 30;
    });
    uc_->AlteraSenha(expira, "c2");  // set on 15/01/2018
    UsuarioUC perfil;
    perfil.nome = "ana";
    perfil.perfil = true;
    uc_->Inclui(perfil);  // a profile is never a login

    struct Caso {
        const char* login;
        const char* senha;
        int diasDepois;
        ResultadoLogin esperado;
    } casos[] = {
        {"ana", "a2", 0, ResultadoLogin::Ok},
        {" ANA ", "a2", 0, ResultadoLogin::Ok},
        {"ana", "A2", 0, ResultadoLogin::Invalido},
        {"ninguem", "a2", 0, ResultadoLogin::Invalido},
        {"", "", 0, ResultadoLogin::Invalido},
        {"bia", "b2", 0, ResultadoLogin::Inativo},
        {"bia", "errada", 0, ResultadoLogin::Invalido},  // inactive is told only to who knows the password
        {"caio", "c2", 29, ResultadoLogin::Ok},
        {"caio", "c2", 30, ResultadoLogin::SenhaExpirada},
    };
    const QDateTime base = agora_;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.login) + " +" + std::to_string(c.diasDepois));
        agora_ = base.addDays(c.diasDepois);
        EXPECT_EQ(uc_->Autentica(c.login, c.senha).resultado, c.esperado);
    }
}

TEST_F(UsuariosTeste, SessaoApagaSobraDestaMaquinaEGravaUmLogPorEntradaESaida) {
    const int id = novoUsuario("ana", "a1");
    const UsuarioUC ana = uc_->Usuario(id);
    // A crash left a row on this machine; another machine has its own.
    exec("insert into uctabuserslogged (ucidlogon, uciduser, ucapplicationid, ucmachinename, ucdata) "
         "values ('{velha}', ?, ?, 'estacao1', '20180101080000')",
         {id, kAplicacaoFolha});
    exec("insert into uctabuserslogged (ucidlogon, uciduser, ucapplicationid, ucmachinename, ucdata) "
         "values ('{outra}', ?, ?, 'estacao2', '20180101080000')",
         {id, kAplicacaoFolha});
    exec("insert into uctabuserslogged (ucidlogon, uciduser, ucapplicationid, ucmachinename, ucdata) "
         "values ('{fiscal}', ?, 'Fiscal', 'estacao1', '20180101080000')",
         {id});

    uc_->AbreSessao(ana);
    EXPECT_EQ(contaLogados(id, "estacao1"), 2);  // its new row and the other application's
    EXPECT_EQ(escalar("select count(*) from uctabuserslogged where ucidlogon = '{velha}'").toInt(), 0);
    EXPECT_EQ(escalar("select count(*) from uctabuserslogged where ucidlogon = ?", {uc_->idLogon()}).toInt(), 1);
    EXPECT_EQ(uc_->idLogon().size(), 38);
    EXPECT_EQ(escalar("select trim(ucdata) from uctabuserslogged where ucidlogon = ?", {uc_->idLogon()}).toString(),
              "20180115093005");
    EXPECT_EQ(dm_->VerificaUserConexao(kAplicacaoFolha, id), 2);

    uc_->FechaSessao();
    uc_->FechaSessao();  // nothing more
    EXPECT_EQ(contaLogados(id, "estacao1"), 1);
    EXPECT_EQ(contaLogados(id, "estacao2"), 1);
    EXPECT_EQ(escalar("select count(*) from uclog where iduser = ? and applicationid = ?", {id, kAplicacaoFolha}).toInt(), 2);
    EXPECT_EQ(escalar("select count(*) from uclog where data = '20180115093005'").toInt(), 2);
}

TEST_F(UsuariosTeste, CadastroRecusaDadosRuinsEExclusaoDeLogado) {
    const int ana = novoUsuario("ana", "a1");
    EXPECT_THROW(novoUsuario("ANA", "x"), ErroUsuarios);  // repeated login
    EXPECT_THROW(novoUsuario("", "x"), ErroUsuarios);
    EXPECT_THROW(novoUsuario("rui", ""), ErroUsuarios);
    UsuarioUC u = uc_->Usuario(ana);
    u.email = "ana@exemplo.com.br";
    u.inativo = true;
    uc_->Altera(u);
    EXPECT_TRUE(uc_->Usuario(ana).inativo);
    EXPECT_EQ(uc_->Usuario(ana).email, "ana@exemplo.com.br");

    uc_->AbreSessao(uc_->Usuario(ana));
    try {
        uc_->Exclui(ana);
        ADD_FAILURE() << "excluiu um usuário logado";
    } catch (const ErroUsuarios& e) {
        EXPECT_EQ(e.mensagem(), "Impossível excluir usuários logados!");
    }
    uc_->FechaSessao();
    uc_->GravaDireitos(ana, {"act_calculo"});
    uc_->Exclui(ana);
    EXPECT_EQ(uc_->Usuario(ana).id, 0);
    EXPECT_EQ(escalar("select count(*) from uctabrights where uciduser = ?", {ana}).toInt(), 0);
}

TEST_F(UsuariosTeste, DireitosDoUsuarioDoPerfilEDoPrivilegiado) {
    const QSet<QString> todas{"act_calculo", "act_empresas", "act_backup", "act_user"};
    UsuarioUC perfil;
    perfil.nome = "Departamento pessoal";
    perfil.perfil = true;
    const int idPerfil = uc_->Inclui(perfil);
    uc_->GravaDireitos(idPerfil, {"act_calculo", "act_empresas"});
    const int ana = novoUsuario("ana", "a1", [&](UsuarioUC& u) { u.idPerfil = idPerfil; });
    uc_->GravaDireitos(ana, {"act_backup", "act_que_nao_existe"});
    const int bia = novoUsuario("bia", "b1");
    const int chefe = novoUsuario("chefe", "c1", [](UsuarioUC& u) { u.privilegiado = true; });

    EXPECT_EQ(uc_->DireitosEfetivos(ana, todas), (QSet<QString>{"act_calculo", "act_empresas", "act_backup"}));
    EXPECT_TRUE(uc_->DireitosEfetivos(bia, todas).isEmpty());
    EXPECT_EQ(uc_->DireitosEfetivos(chefe, todas), todas);
    // Rights of another application are not ours.
    TControleUsuarios fiscal(dm_->nomeConexao(), "Fiscal");
    EXPECT_TRUE(fiscal.DireitosProprios(ana).isEmpty());

    // Deleting the profile leaves its users without it.
    uc_->Exclui(idPerfil);
    EXPECT_EQ(uc_->Usuario(ana).idPerfil, 0);
    EXPECT_EQ(uc_->DireitosEfetivos(ana, todas), (QSet<QString>{"act_backup"}));
}

TEST_F(UsuariosTeste, CincoTentativasEncerramComAMensagem) {
    novoUsuario("ana", "a1");
    uc_->AlteraSenha(uc_->Autentica("ana", "a1").usuario.id, "a2");
    novoUsuario("bia", "b1", [](UsuarioUC& u) { u.inativo = true; });
    TLogin login(*uc_);
    EXPECT_EQ(login.Tenta("ana", "x"), TLogin::Passo::Recusado);
    EXPECT_EQ(login.Tenta("bia", "b1"), TLogin::Passo::Recusado);
    EXPECT_EQ(login.Tenta("ana", "y"), TLogin::Passo::Recusado);
    EXPECT_EQ(login.Tenta("ana", "z"), TLogin::Passo::Recusado);
    EXPECT_EQ(login.Tenta("ana", "w"), TLogin::Passo::Esgotado);
    EXPECT_EQ(login.Tenta("ana", "a2"), TLogin::Passo::Esgotado);  // nothing after the fifth
    const auto t = msgs_->textos();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0], "Usuário ou Senha inválidos!");
    EXPECT_EQ(t[1], "Atenção, seu login esta inativo");
    EXPECT_EQ(t[5], "5 Tentativas de login inválido. Por motivos de segurança o \r\nsistema será fechado.");
    EXPECT_EQ(msgs_->registros[5].titulo, "Atenção");
}

TEST_F(UsuariosTeste, TrocaDeSenhaAntesDeEntrar) {
    uc_->CriaLoginInicial();
    TLogin login(*uc_);
    ASSERT_EQ(login.Tenta("zorv", "zq"), TLogin::Passo::TrocarSenha);
    EXPECT_EQ(login.TrocaSenha("nova", "outra"), TLogin::Passo::TrocarSenha);
    EXPECT_EQ(login.TrocaSenha("zq", "zq"), TLogin::Passo::TrocarSenha);
    EXPECT_EQ(login.TrocaSenha("", ""), TLogin::Passo::TrocarSenha);
    EXPECT_EQ(login.TrocaSenha("nova1234", "nova1234"), TLogin::Passo::Entrou);
    EXPECT_EQ(login.usuario().login, "zorv");
    EXPECT_EQ(msgs_->textos().back(), "Senha alterada com sucesso!");
    EXPECT_EQ(uc_->Autentica("zorv", "nova1234").resultado, ResultadoLogin::Ok);
    EXPECT_EQ(login.tentativas(), 0);
}

TEST_F(UsuariosTeste, TelaDeUsuariosGravaPerfilUsuarioEDireitos) {
    TFrmUsuarios f(*uc_);
    f.pedeSenha = [](const QString&) { return QString("inicial1"); };
    f.BtNovoPerfil->click();
    f.EdtNome->setText("Consulta");
    f.MarcaDireitos({"act_cad_inss"});
    f.BtGravar->click();
    f.BtNovoUsuario->click();
    f.EdtNome->setText("Rui Barbosa");
    f.EdtLogin->setText("rui");
    f.CbPerfil->setCurrentIndex(f.CbPerfil->findText("Consulta"));
    f.MarcaDireitos({"act_calculo"});
    f.BtGravar->click();
    EXPECT_TRUE(msgs_->registros.empty());

    const auto a = uc_->Autentica("rui", "inicial1");
    ASSERT_EQ(a.resultado, ResultadoLogin::TrocaObrigatoria);  // its first password is to be changed
    EXPECT_EQ(uc_->DireitosEfetivos(a.usuario.id, {"act_cad_inss", "act_calculo", "act_backup"}),
              (QSet<QString>{"act_cad_inss", "act_calculo"}));
    ASSERT_EQ(f.LstUsuarios->count(), 2);
    EXPECT_EQ(f.LstUsuarios->item(0)->text(), "[Perfil] Consulta");
    EXPECT_EQ(f.LstUsuarios->currentItem()->text(), "Rui Barbosa (rui)");
    EXPECT_EQ(f.DireitosMarcados(), (QSet<QString>{"act_calculo"}));

    // A logged user cannot go.
    uc_->AbreSessao(a.usuario);
    msgs_->respostas = {true};
    f.BtExcluir->click();
    EXPECT_EQ(msgs_->textos().back(), "Impossível excluir usuários logados!");
    EXPECT_EQ(uc_->Usuario(a.usuario.id).id, a.usuario.id);
}

// The forgotten-password codes go to the user's e-mail: one without a
// domain is refused by the screen (naming the field, the focus on it, no
// password asked) and by the user control on every path.
TEST_F(UsuariosTeste, EmailSemDominioRecusadoNaTelaENoControle) {
    TFrmUsuarios f(*uc_);
    int pedidas = 0;
    f.pedeSenha = [&](const QString&) {
        ++pedidas;
        return QString("inicial1");
    };
    f.show();
    f.BtNovoUsuario->click();
    f.EdtNome->setText("Rui Barbosa");
    f.EdtLogin->setText("rui");
    for (const char* ruim : {"rui", "rui@empresa", "a,b@x.com", "rui@-.com"}) {
        SCOPED_TRACE(ruim);
        f.EdtEmail->setText(QString::fromLatin1(ruim));
        msgs_->registros.clear();
        f.BtGravar->click();
        EXPECT_EQ(msgs_->textos(), std::vector<QString>{"O \"E-mail\" \"" + QString::fromLatin1(ruim) +
                                                        "\" não é um endereço válido: informe-o completo, como "
                                                        "dp@empresa.com.br."});
        EXPECT_EQ(f.focusWidget(), f.EdtEmail);
    }
    EXPECT_EQ(pedidas, 0);
    EXPECT_EQ(escalar("select count(*) from uctabusers where upper(uclogin) = 'RUI'").toInt(), 0);
    f.EdtEmail->setText("rui@empresa.com.br");
    f.BtGravar->click();
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(escalar("select trim(ucemail) from uctabusers where upper(uclogin) = 'RUI'").toString(),
              "rui@empresa.com.br");

    const int ana = novoUsuario("ana", "a1");
    UsuarioUC u = uc_->Usuario(ana);
    u.email = "ana@exemplo";
    EXPECT_THROW(uc_->Altera(u), ErroUsuarios);
    EXPECT_THROW(novoUsuario("bia", "b1", [](UsuarioUC& n) { n.email = "bia@x-.com"; }), ErroUsuarios);
    EXPECT_TRUE(uc_->Usuario(ana).email.isEmpty());
}

TEST_F(UsuariosTeste, AlterarSenhaPedeASenhaAtual) {
    const int id = novoUsuario("ana", "a1");
    uc_->AlteraSenha(id, "a2");
    int vez = 0;
    bool alterou = false;
    QString regra;
    teste::ComModais([&] { alterou = AlteraSenhaUsuario(*uc_, id, nullptr); },
                     [&](QWidget* w) {
                         if (auto* l = w->findChild<QLabel*>("LblRegra")) regra = l->text();
                         // A wrong current password, then a weak new one, then a good one.
                         const int v = vez++;
                         auto* nova = w->findChild<QLineEdit*>("EditNova");
                         if (v == 1) {
                             // The current one refused: typed again, the new ones kept.
                             EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>("EditAtual"));
                             EXPECT_EQ(nova->text(), "a3");
                         } else if (v == 2) {
                             // "Senha fraca": both new fields cleared, the first focused.
                             EXPECT_EQ(w->focusWidget(), nova);
                             EXPECT_EQ(nova->text(), "");
                             EXPECT_EQ(w->findChild<QLineEdit*>("EditConfirma")->text(), "");
                         }
                         teste::Preenche(w, "EditAtual", v == 0 ? "errada" : "a2");
                         teste::Preenche(w, "EditNova", v < 2 ? "a3" : "Nova-Senha-3");
                         teste::Preenche(w, "EditConfirma", v < 2 ? "a3" : "Nova-Senha-3");
                         teste::Clica(w, "BtOK");
                         return true;
                     });
    EXPECT_TRUE(alterou);
    EXPECT_EQ(regra, "A senha deve ter pelo menos 8 caracteres, com letras e números.");
    EXPECT_EQ(msgs_->textos(),
              (std::vector<QString>{"Senha atual inválida.",
                                    "Senha fraca. A senha deve ter pelo menos 8 caracteres, com letras e números.",
                                    "Senha alterada com sucesso!"}));
    EXPECT_EQ(uc_->Autentica("ana", "a3").resultado, ResultadoLogin::Invalido);
    EXPECT_EQ(uc_->Autentica("ana", "Nova-Senha-3").resultado, ResultadoLogin::Ok);
}

// Every password a person types (his own change, the forced one at the
// login, the administrator's for a new user or a reset) follows one rule:
// 8 characters at least, with letters and digits.
TEST_F(UsuariosTeste, SenhaFracaRecusadaEmTodaTroca) {
    const struct {
        const char* senha;
        bool aceita;
    } casos[] = {{"x", false}, {"abc1234", false}, {"abcdefgh", false}, {"12345678", false},
                 {"abcd1234", true}, {"Senha-de-9", true}, {"çãoé1234", true}};
    for (const auto& c : casos)
        EXPECT_EQ(ConfereRegraSenha(QString::fromUtf8(c.senha)).isEmpty(), c.aceita) << c.senha;
    const QString fraca = "Senha fraca. A senha deve ter pelo menos 8 caracteres, com letras e números.";

    // The administrator's own forced change at the first login.
    uc_->CriaLoginInicial();
    TLogin login(*uc_);
    ASSERT_EQ(login.Tenta("zorv", "zq"), TLogin::Passo::TrocarSenha);
    EXPECT_EQ(login.TrocaSenha("x", "x"), TLogin::Passo::TrocarSenha);
    EXPECT_EQ(msgs_->textos().back(), fraca);
    EXPECT_EQ(uc_->Autentica("zorv", "x").resultado, ResultadoLogin::Invalido);

    // The administrator's users screen: a new user's password and a reset.
    TFrmUsuarios f(*uc_);
    QString senha = "x";
    f.pedeSenha = [&](const QString&) { return senha; };
    f.BtNovoUsuario->click();
    f.EdtNome->setText("Rui Barbosa");
    f.EdtLogin->setText("rui");
    msgs_->registros.clear();
    f.BtGravar->click();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{fraca});
    EXPECT_EQ(uc_->UsuarioDoLogin("rui").id, 0);
    senha = "Inicial-1";
    f.BtGravar->click();
    const int rui = uc_->UsuarioDoLogin("rui").id;
    ASSERT_GT(rui, 0);
    senha = "abcdefgh";
    msgs_->registros.clear();
    f.BtSenha->click();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{fraca});
    EXPECT_EQ(uc_->Autentica("rui", "Inicial-1").resultado, ResultadoLogin::TrocaObrigatoria);
    EXPECT_EQ(uc_->Autentica("rui", "abcdefgh").resultado, ResultadoLogin::Invalido);
}

// The button of the login window, through the dialog and back: the user
// comes back to the login with his name filled in and logs in with the new
// password. Asking for a code is not a login attempt.
TEST_F(UsuariosTeste, EsqueciASenhaNoLoginTrocaASenhaPeloCodigo) {
    const int id = novoUsuario("ana", "a1", [](UsuarioUC& u) {
        u.email = "ana@cliente.com.br";
        u.privilegiado = true;
    });
    exec("update SI_CONTAS_EMAIL set SMTPHOST = 'smtp.exemplo.com.br', FROMMAIL = 'dp@exemplo.com.br' where ID_USUARIO = ?",
         {id});
    std::vector<MensagemLogin> enviadas;
    InstalaEnvioEmailLogin([&](const ContaEnvioEmail& c, const MensagemLogin& m) {
        EXPECT_EQ(c.servidor, "smtp.exemplo.com.br");
        enviadas.push_back(m);
    });
    const QString nova = "Ana-Nova-1";
    int vezLogin = 0;
    QString usuarioNaVolta = "?", senhaNaVolta = "?";
    TFrmLogin f(*uc_);
    int r = -1;
    teste::ComModais([&] { r = f.executar(); },
                     [&](QWidget* w) {
                         if (w->objectName() == "FrmLogin") {
                             if (vezLogin++ == 0) {
                                 teste::Preenche(w, "EditUsuario", "ana");
                                 teste::Preenche(w, "EditSenha", "esqueci");
                                 teste::Clica(w, "BtEsqueci");
                                 return true;
                             }
                             usuarioNaVolta = w->findChild<QLineEdit*>("EditUsuario")->text();
                             senhaNaVolta = w->findChild<QLineEdit*>("EditSenha")->text();
                             teste::Preenche(w, "EditSenha", nova);
                             teste::Clica(w, "BtOK");
                             return true;
                         }
                         if (w->objectName() == "FrmEsqueciSenha") {
                             teste::Clica(w, "BtEnviaCodigo");
                             // The code goes after the answer.
                             EXPECT_TRUE(TEmailLogin::ConcluiEnviosCodigo(10000));
                             static const QRegularExpression re("Código: (\\d+)");
                             teste::Preenche(w, "EditCodigo", enviadas.empty() ? QString() : re.match(enviadas.back().texto).captured(1));
                             teste::Preenche(w, "EditNova", nova);
                             teste::Preenche(w, "EditConfirma", nova);
                             teste::Clica(w, "BtOK");
                             return true;
                         }
                         return false;
                     });
    // Her own change afterwards (act_userpasswordchange) is told as well.
    teste::ComModais([&] { AlteraSenhaUsuario(*uc_, id, nullptr); },
                     [&](QWidget* w) {
                         teste::Preenche(w, "EditAtual", nova);
                         teste::Preenche(w, "EditNova", "Ana-Nova-2");
                         teste::Preenche(w, "EditConfirma", "Ana-Nova-2");
                         teste::Clica(w, "BtOK");
                         return true;
                     });
    InstalaEnvioEmailLogin(nullptr);
    EXPECT_EQ(r, TFrmLogin::Entrou);
    EXPECT_EQ(f.usuario().id, id);
    EXPECT_EQ(f.logica().tentativas(), 0);
    EXPECT_EQ(usuarioNaVolta, "ana");
    EXPECT_EQ(senhaNaVolta, "");
    EXPECT_EQ(msgs_->textos(), (std::vector<QString>{TEmailLogin::MensagemCodigoEnviado(), "Senha alterada com sucesso!",
                                                     "Senha alterada com sucesso!"}));
    ASSERT_EQ(enviadas.size(), 3u);
    EXPECT_EQ(enviadas[0].assunto, "Esqueci a senha");
    EXPECT_EQ(enviadas[1].assunto, "Alteração de senha");
    EXPECT_EQ(enviadas[2].assunto, "Alteração de senha");
    for (const MensagemLogin& m : enviadas) {
        EXPECT_EQ(m.para, "ana@cliente.com.br");
        EXPECT_FALSE(m.texto.contains("Ana-Nova-")) << m.texto.toStdString();
    }
}

}  // namespace
