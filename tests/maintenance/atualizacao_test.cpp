// The version server, the update check of the first paint and the schema
// updater: the cipher of the stored settings and the decision as pure
// functions, then the whole check and the schema scripts against a private
// MariaDB server and each test's copy of the template.
#include "atualiza_base.h"
#include "atualizacao.h"
#include "banco.h"
#include "chave_fabricante.h"
#include "dm_conexao_sql.h"
#include "fixture_servidor.h"
#include "dm_mysql.h"
#include "frm_atualiza_base.h"
#include "inicio_folha.h"
#include "inicio_programa.h"
#include "objetos_banco.h"
#include "mensagens.h"
#include "parametros_cifrados.h"
#include "processo_servidor.h"
#include "rotinas.h"
#include "servicos_manutencao_zorv.h"
#include "sessao.h"
#include "servidor_mariadb.h"
#include "teste_base.h"
#include "teste_widgets.h"
#include "texto_ansi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>

#include <csignal>
#include <cstdio>

using namespace zorv;
namespace ta = zorv::textos_atualizacao;
namespace tb = zorv::textos_atualiza_base;

namespace {

const QByteArray kChave = QByteArrayLiteral(".quoltaxe.");

}  // namespace

// ---- Pure functions ---------------------------------------------------------

TEST(CifraAtualizacao, DecifraOQueFoiCifradoComAChave) {
    QByteArray todos;
    for (int b = 1; b < 256; ++b) todos.append(static_cast<char>(b));
    for (const QByteArray& claro : {QByteArrayLiteral("versoes.corvanta.com.br:3306"), QByteArrayLiteral("\xC7\xC3O \xFF\x80"),
                                    todos, QByteArray()}) {
        const QByteArray cifrado = CifraVigenere(claro, kChave);
        EXPECT_EQ(DecifraVigenere(cifrado, kChave), claro);
        if (!claro.isEmpty()) {
            EXPECT_NE(cifrado, claro);
        }
    }
    // Hand-computed: 'a' (0x61) + '.' (0x2E) = 0x8F; 0xFF + 'q' (0x71) wraps to 0x70.
    EXPECT_EQ(CifraVigenere(QByteArrayLiteral("a\xFF"), kChave), QByteArrayLiteral("\x8F\x70"));
    EXPECT_EQ(DecifraVigenere(QByteArrayLiteral("\x8F\x70"), kChave), QByteArrayLiteral("a\xFF"));
    // The key repeats: byte 10 uses the key's byte 0 again.
    EXPECT_EQ(CifraVigenere(QByteArray(11, '\x01'), kChave).at(10), '\x2F');
}

TEST(CifraAtualizacao, ChaveVemDoConfigIni) {
    QTemporaryDir d;
    EXPECT_TRUE(ChaveAtualizacao(d.path()).isEmpty());
    QFile f(d.path() + "/Config.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[REVENDA]\r\nCODIGO=1\r\n[atualizacao]\r\nchave=.quoltaxe.\r\n");
    f.close();
    EXPECT_EQ(ChaveAtualizacao(d.path()), kChave);
    EXPECT_TRUE(LeConfiguracaoAtualizacao(d.path()).chavePublica.isEmpty());
    EXPECT_TRUE(LeConfiguracaoAtualizacao(d.path()).arquivoCA.isEmpty());

    // The scripts' public key in base64 on one line, the CA beside Config.ini.
    const teste::ChaveFabricante fabricante;
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ATUALIZACAO]\nCHAVE=.quoltaxe.\nCHAVE_PUBLICA=" + fabricante.publica().toBase64() +
            "\nCA_SERVIDOR=certificados/ca.pem\n");
    f.close();
    const ConfiguracaoAtualizacao c = LeConfiguracaoAtualizacao(d.path());
    EXPECT_EQ(c.chave, kChave);
    EXPECT_EQ(c.chavePublica, fabricante.publica());
    EXPECT_EQ(c.arquivoCA, d.path() + "/certificados/ca.pem");
}

TEST(CifraAtualizacao, FormaAutenticadaSoDecifraComAChaveEALinhaCertas) {
    for (const QString& valor : {QStringLiteral("versoes.corvanta.com.br:3306"), QStringLiteral("Çãõ~é €"), QString()}) {
        const QString a = CifraParametro(valor, kChave, "MySql_Pass");
        ASSERT_TRUE(a.startsWith("gcm1:")) << a.toStdString();
        EXPECT_EQ(DecifraParametro(a, kChave, "MySql_Pass"), valor);
        // A fresh nonce each time: equal values do not give equal rows.
        EXPECT_NE(CifraParametro(valor, kChave, "MySql_Pass"), a);
    }
    const QString a = CifraParametro("Vr7#kq2p", kChave, "MySql_Pass");
    // 12 + 8 + 16 bytes in base64 after the prefix: 5 + 48 characters,
    // past the old column of 50.
    EXPECT_EQ(a.size(), 53);
    EXPECT_EQ(DecifraParametro(a, ".quoltaxe,", "MySql_Pass"), std::nullopt);  // another key
    EXPECT_EQ(DecifraParametro(a, kChave, "MySql_User"), std::nullopt);        // moved to another row
    EXPECT_EQ(DecifraParametro(a, QByteArray(), "MySql_Pass"), std::nullopt);
    // One bit changed anywhere (nonce, ciphertext, tag) is refused.
    QByteArray bruto = QByteArray::fromBase64(a.mid(5).toLatin1());
    for (int i : {0, 12, int(bruto.size()) - 1}) {
        QByteArray alterado = bruto;
        alterado[i] = char(alterado[i] ^ 0x01);
        EXPECT_EQ(DecifraParametro("gcm1:" + QString::fromLatin1(alterado.toBase64()), kChave, "MySql_Pass"),
                  std::nullopt)
            << i;
    }
    EXPECT_EQ(DecifraParametro("gcm1:", kChave, "MySql_Pass"), std::nullopt);
    EXPECT_EQ(DecifraParametro("gcm1:não é base64", kChave, "MySql_Pass"), std::nullopt);
    EXPECT_EQ(DecifraParametro(DeWin1252(CifraVigenere("segredo", kChave)), kChave, "MySql_Pass"), std::nullopt);
}

TEST(DecisaoAtualizacao, VersoesComparadasPorComponente) {
    struct Caso {
        const char *a, *b;
        int sinal;
    } casos[] = {{"7.2.0", "7.1.12", 1}, {"7.1.12", "7.1.13", -1}, {"7.1.7", "7.1.07", 0},
                 {"7.1", "7.1.0", 0},    {"8.0.0", "7.99.99", 1},  {"x.1", "0.1", 0}};
    for (const Caso& c : casos) {
        const int r = ComparaVersoes(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sinal) << c.a << " x " << c.b;
    }
    for (const char* v : {"7.1.07", "4.1.12", "1.1.02", "6.1.03"}) EXPECT_TRUE(VersaoIgnorada(v)) << v;
    EXPECT_FALSE(VersaoIgnorada("7.1.7"));
}

TEST(DecisaoAtualizacao, Caminhos) {
    using C = CaminhoAtualizacao;
    struct Caso {
        const char* nome;
        EstadoVerificacao e;
        C esperado;
    } casos[] = {
        {"programa novo liberado", {"7.1.12", 106, "7.1.13", 106, "S", "N", false}, C::OferecePrograma},
        {"programa novo não liberado", {"7.1.12", 106, "7.1.13", 106, "N", "N", false}, C::GravaUltimaVerificacao},
        {"não liberado mas forçado", {"7.1.12", 106, "7.1.13", 106, "N", "N", true}, C::OferecePrograma},
        {"liberado em minúscula", {"7.1.12", 106, "7.1.13", 106, "s", "N", false}, C::OferecePrograma},
        {"7.1.07 nunca", {"7.1.06", 106, "7.1.07", 106, "S", "N", true}, C::AtualizaBase},
        {"7.2.0 acima de 7.1.12", {"7.1.12", 106, "7.2.0", 106, "S", "N", false}, C::OferecePrograma},
        {"programa mais velho no servidor", {"7.1.14", 106, "7.1.13", 106, "S", "N", false}, C::GravaUltimaVerificacao},
        {"scripts liberados", {"7.1.13", 106, "7.1.13", 107, "S", "s", false}, C::AtualizaBase},
        {"scripts não liberados", {"7.1.13", 106, "7.1.13", 107, "S", "N", false}, C::GravaUltimaVerificacao},
        {"forçado com tudo igual", {"7.1.13", 106, "7.1.13", 106, "N", "N", true}, C::AtualizaBase},
        {"servidor vazio", {"7.1.13", 106, "", 0, "", "", false}, C::GravaUltimaVerificacao},
    };
    for (const Caso& c : casos) EXPECT_EQ(DecideAtualizacao(c.e), c.esperado) << c.nome;

    using L = LiberacaoAtualizacao;
    EXPECT_EQ(LiberaAtualizacao(true, 1, false), L::Liberada);
    EXPECT_EQ(LiberaAtualizacao(false, 1, false), L::PrecisaBackup);
    EXPECT_EQ(LiberaAtualizacao(false, 1, true), L::Liberada);
    EXPECT_EQ(LiberaAtualizacao(true, 2, false), L::OutrasConexoes);
    EXPECT_EQ(LiberaAtualizacao(false, 3, true), L::OutrasConexoes);
}

TEST(AtualizaBaseScript, SoCreateProcedureEmMaiusculasViraCreateOrAlter) {
    EXPECT_EQ(TrocaCriacaoProcedimento("CREATE PROCEDURE A AS BEGIN END^\nCREATE PROCEDURE B AS BEGIN END^"),
              "CREATE OR ALTER PROCEDURE A AS BEGIN END^\nCREATE OR ALTER PROCEDURE B AS BEGIN END^");
    EXPECT_EQ(TrocaCriacaoProcedimento("create procedure A"), "create procedure A");
    EXPECT_EQ(TrocaCriacaoProcedimento("Create Procedure A"), "Create Procedure A");
}

TEST(AtualizaBaseScript, UmScriptParaCadaVersaoDoIntervalo) {
    namespace t = textos_atualiza_base;
    struct Caso {
        QList<int> versoes;
        int banco, servidor;
        QString esperado;
    } casos[] = {
        {{121, 122, 123}, 120, 123, {}},
        {{}, 123, 123, {}},
        {{}, 125, 123, {}},
        {{121, 123}, 120, 123, t::kFaltaScript.arg(122)},
        {{122, 123}, 120, 123, t::kFaltaScript.arg(121)},
        {{121, 122}, 120, 123, t::kFaltaScript.arg(123)},
        {{}, 120, 121, t::kFaltaScript.arg(121)},
        {{121, 122, 122, 123}, 120, 123, t::kScriptRepetido.arg(122)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConfereSequenciaScripts(c.versoes, c.banco, c.servidor), c.esperado) << c.banco << ".." << c.servidor;
}

TEST(AtualizaBaseScript, AssinaturaDoFabricante) {
    const teste::ChaveFabricante fabricante, outro;
    const QString texto = QStringLiteral("UPDATE T SET NOME = 'AÇÃO';\n");
    const QString assinatura = fabricante.assina(121, texto);
    EXPECT_TRUE(AssinaturaScriptValida(121, texto, assinatura, fabricante.publica()));
    EXPECT_FALSE(AssinaturaScriptValida(121, texto + " ", assinatura, fabricante.publica()));  // text altered
    EXPECT_FALSE(AssinaturaScriptValida(122, texto, assinatura, fabricante.publica()));  // under another number
    EXPECT_FALSE(AssinaturaScriptValida(121, texto, outro.assina(121, texto), fabricante.publica()));
    EXPECT_FALSE(AssinaturaScriptValida(121, texto, QString(), fabricante.publica()));
    EXPECT_FALSE(AssinaturaScriptValida(121, texto, "não é base64", fabricante.publica()));
    EXPECT_FALSE(AssinaturaScriptValida(121, texto, assinatura, QByteArray()));
    EXPECT_FALSE(AssinaturaScriptValida(121, texto, assinatura, "lixo"));
}

// ---- Against the version server ---------------------------------------------

class ServidorVersoesTest : public teste::FixtureServidor<teste::ServidorMariaDb> {
protected:
    void SetUp() override {
        ExigeServidor();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(servidor_->limpa()) << servidor_->erro().toStdString();
        BancoTeste::SetUp();
        // The program's attachment is the only one unless a test opens more.
        db().close();
    }
    void TearDown() override {
        dm_.reset();
        if (!db().isOpen()) db().open();
        FixtureServidor::TearDown();
    }

    // The four version-server rows, enciphered as a deployment writes them.
    void configura(const QString& host) {
        const QList<QPair<QString, QString>> valores{{"MySql_Host", host},
                                                     {"MySql_User", servidor_->usuario()},
                                                     {"MySql_Pass", servidor_->senha()},
                                                     {"MySql_Base", servidor_->base()}};
        teste::GravaParametrosCifrados(dm().conexao(), kChave, valores);
    }
    void lancamento(const QString& versao, int script, const QString& lib, const QString& scriptLib, int id = 10) {
        ASSERT_TRUE(servidor_->executa("INSERT INTO versoes.si_versoes_exe VALUES (?, 3, ?, ?, ?, ?)",
                                       {id, versao, script, lib, scriptLib}))
            << servidor_->erro().toStdString();
    }
    // A script as the maker publishes it, signed; or with the signature given.
    void script(int versao, const QString& texto, std::optional<QString> assinatura = std::nullopt) {
        ASSERT_TRUE(servidor_->executa("INSERT INTO versoes.si_scripts (versao, script, assinatura) VALUES (?, ?, ?)",
                                       {versao, texto, assinatura.value_or(fabricante_.assina(versao, texto))}))
            << servidor_->erro().toStdString();
    }
    teste::ChaveFabricante fabricante_;
    void backupDeHoje() {
        execDm("insert into SI_BACKUP (ID_BACKUP, DATA, HORA, USUARIO, LOCAL) values (1, current_date, current_time, "
               "'ADMIN', '/tmp/b.fbk')");
    }
    ParametrosMySql parametrosServidor() const {
        return {servidor_->host(), servidor_->usuario(), servidor_->senha(), servidor_->base(), 5, {}};
    }

    // The check as the first paint runs it, with the updaters recorded.
    struct Execucao {
        ResultadoVerificacao resultado;
        QStringList baixados;
        QList<QPair<int, int>> bases;
        QString status;
    };
    Execucao verifica(bool forcado, const QString& versaoPrograma = "7.1.14", const QString& arquivoCA = {}) {
        TdmMySql my;
        Execucao ex;
        AmbienteVerificacao a;
        a.dm = &dm();
        a.mysql = &my;
        a.chaveCifra = kChave;
        a.arquivoCA = arquivoCA;
        a.forcado = forcado;
        a.versaoPrograma = versaoPrograma;
        a.build = "345";
        a.mostraStatus = [&](const QString& s) { ex.status = s; };
        a.baixaPrograma = [&](const QString& v) { ex.baixados << v; };
        a.atualizaBase = [&](int b, int s) { ex.bases << qMakePair(b, s); };
        ex.resultado = VerificaAtualizacao(a);
        EXPECT_FALSE(my.conectado());
        return ex;
    }
    // The stored row when it is in the new form (empty otherwise).
    QString formaNova(const QString& parametro) {
        return escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = ? and VALOR starting with 'gcm1:'",
                         {parametro})
            .toString();
    }
    QVariant ultimaVerificacao() {
        return escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = 'Ultima_Verific'");
    }

};

TEST_F(ServidorVersoesTest, SemConfiguracaoSoAvisaQuandoForcadaESemServidorSilencia) {
    GravadorDeMensagens g;
    // The template ships no server settings: the check of every start says
    // nothing, a forced one ("/at") tells it.
    EXPECT_EQ(verifica(false).resultado, ResultadoVerificacao::NaoConfigurada);
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(verifica(true).resultado, ResultadoVerificacao::NaoConfigurada);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, "Atenção");
    EXPECT_EQ(g->registros[0].texto, ta::kNaoConfigurada);

    g->registros.clear();
    configura(QStringLiteral("127.0.0.1:%1").arg(teste::portaLivre()));
    lancamento("9.0.0", 999, "S", "S");
    EXPECT_EQ(verifica(true).resultado, ResultadoVerificacao::SemServidor);
    EXPECT_TRUE(g->registros.empty());
    EXPECT_TRUE(ultimaVerificacao().isNull());
}

TEST_F(ServidorVersoesTest, OfertaDoPrograma) {
    configura(servidor_->host());
    struct Caso {
        const char *programa, *servidor, *lib;
        bool forcado, pergunta;
    } casos[] = {
        {"7.1.12", "7.1.13", "S", false, true}, {"7.1.12", "7.1.13", "N", false, false},
        {"7.1.12", "7.1.13", "N", true, true},  {"7.1.12", "7.1.13", "s", false, true},
        {"7.1.06", "7.1.07", "S", false, false}, {"7.1.12", "7.2.0", "S", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " x " + c.servidor + " " + c.lib + (c.forcado ? " /at" : ""));
        ASSERT_TRUE(servidor_->limpa());
        lancamento("1.0.0", 117, "S", "N", 1);  // an older release, not in force
        lancamento(c.servidor, 117, c.lib, "N", 2);
        GravadorDeMensagens g;
        g->respostaPadrao = false;
        const Execucao ex = verifica(c.forcado, c.programa);
        EXPECT_TRUE(ex.baixados.isEmpty());
        if (c.pergunta) {
            EXPECT_EQ(ex.resultado, ResultadoVerificacao::ProgramaRecusado);
            ASSERT_EQ(g->registros.size(), 1u);
            EXPECT_EQ(g->registros[0].titulo, "Confirmação");
            EXPECT_EQ(g->registros[0].texto, QStringLiteral("Baixar versão atualizada do site.\r\rVersão sistema:  ") +
                                                 c.programa + " (345)\rVersão site:  " + c.servidor +
                                                 "\r\rDeseja atualizar?");
        } else {
            EXPECT_TRUE(g->registros.empty());
        }
    }
}

TEST_F(ServidorVersoesTest, ProgramaAceitoPassaPelasGuardas) {
    configura(servidor_->host());
    lancamento("7.1.13", 117, "S", "N");
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        const Execucao ex = verifica(false, "7.1.12");
        EXPECT_EQ(ex.resultado, ResultadoVerificacao::PrecisaBackup);
        ASSERT_EQ(g->registros.size(), 2u);
        EXPECT_EQ(g->registros[1].titulo, ta::kTituloDisponivel);
        EXPECT_EQ(g->registros[1].texto, ta::kPrecisaBackup);
        EXPECT_TRUE(ex.baixados.isEmpty());
    }
    backupDeHoje();
    {
        // A second desktop on the database.
        QSqlDatabase outra = abrirBanco(caminhoBanco(), "outra_estacao");
        GravadorDeMensagens g;
        g->respostas = {true};
        const Execucao ex = verifica(false, "7.1.12");
        EXPECT_EQ(ex.resultado, ResultadoVerificacao::OutrasConexoes);
        ASSERT_EQ(g->registros.size(), 2u);
        EXPECT_EQ(g->registros[1].titulo, "Atenção");
        EXPECT_EQ(g->registros[1].texto, ta::kOutrosModulos);
        EXPECT_TRUE(ex.baixados.isEmpty());
        outra.close();
    }
    QSqlDatabase::removeDatabase("outra_estacao");
    GravadorDeMensagens g;
    g->respostas = {true};
    const Execucao ex = verifica(false, "7.1.12");
    EXPECT_EQ(ex.resultado, ResultadoVerificacao::ProgramaBaixado);
    EXPECT_EQ(ex.baixados, QStringList{"7.1.13"});
    EXPECT_TRUE(ex.bases.isEmpty());  // the schema waits for the next run
}

TEST_F(ServidorVersoesTest, CaminhoDaBaseEUltimaVerificacao) {
    configura(servidor_->host());
    lancamento("7.1.14", 117, "S", "S");
    GravadorDeMensagens g;

    // Nothing to do: today's check is recorded, and the status panel names
    // the server and the schema version.
    Execucao ex = verifica(false);
    EXPECT_EQ(ex.resultado, ResultadoVerificacao::NadaAFazer);
    EXPECT_EQ(ultimaVerificacao().toString(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(ex.status, "Servidor:     BD Versão 117");  // a local path has no server part
    EXPECT_TRUE(g->registros.empty());

    // "/at" with equal versions: the schema updater after the guard, and no
    // new "Ultima_Verific".
    execDm("update SI_PARAMETROS set VALOR = null where PARAMETRO = 'Ultima_Verific'");
    {
        QSqlDatabase outra = abrirBanco(caminhoBanco(), "outra_estacao");
        ex = verifica(true);
        EXPECT_EQ(ex.resultado, ResultadoVerificacao::OutrasConexoes);
        EXPECT_TRUE(ex.bases.isEmpty());
        outra.close();
    }
    QSqlDatabase::removeDatabase("outra_estacao");
    ex = verifica(true);
    EXPECT_EQ(ex.resultado, ResultadoVerificacao::BaseAtualizada);
    EXPECT_EQ(ex.bases, (QList<QPair<int, int>>{{117, 117}}));
    EXPECT_TRUE(ultimaVerificacao().isNull());

    // A newer schema released: without a backup of today, the message only.
    ASSERT_TRUE(servidor_->limpa());
    lancamento("7.1.14", 118, "S", "S");
    g->registros.clear();
    ex = verifica(false);
    EXPECT_EQ(ex.resultado, ResultadoVerificacao::PrecisaBackup);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, ta::kTituloDisponivel);
    EXPECT_TRUE(ex.bases.isEmpty());
    backupDeHoje();
    ex = verifica(false);
    EXPECT_EQ(ex.bases, (QList<QPair<int, int>>{{117, 118}}));
}

TEST_F(ServidorVersoesTest, LinhaNaCifraAntigaERegravadaNaNova) {
    // As a deployment wrote them before: the old cipher.
    configura(servidor_->host());
    teste::GravaParametrosCifrados(dm().conexao(), kChave, {{"Ftp_Pass", QStringLiteral("Çãõ~é")}});
    ASSERT_TRUE(formaNova("MySql_Pass").isEmpty());

    for (const auto& [parametro, valor] : {std::pair{QStringLiteral("MySql_Pass"), servidor_->senha()},
                                           std::pair{QStringLiteral("Ftp_Pass"), QStringLiteral("Çãõ~é")}}) {
        SCOPED_TRACE(parametro.toStdString());
        EXPECT_EQ(LeParametroCifrado(dm(), parametro, kChave), valor);
        const QString novo = formaNova(parametro);
        ASSERT_FALSE(novo.isEmpty());
        EXPECT_EQ(DecifraParametro(novo, kChave, parametro), valor);
        // Read again: the new form, left as it is.
        EXPECT_EQ(LeParametroCifrado(dm(), parametro, kChave), valor);
        EXPECT_EQ(formaNova(parametro), novo);
    }
    // Another key deciphers nothing and changes nothing.
    const QString senha = formaNova("MySql_Pass");
    EXPECT_EQ(LeParametroCifrado(dm(), "MySql_Pass", "outra.chave"), "");
    EXPECT_EQ(formaNova("MySql_Pass"), senha);
    // The password copied into the user's row does not decipher there.
    execDm("update SI_PARAMETROS set VALOR = ? where PARAMETRO = 'MySql_User'", {senha});
    EXPECT_EQ(LeParametroCifrado(dm(), "MySql_User", kChave), "");

    // Where the row cannot take the new form (a database whose VALOR is
    // still 50 wide), the old one stays and keeps being read.
    execDm("alter table SI_PARAMETROS add constraint CK_TESTE_VALOR_50 check (char_length(VALOR) <= 50)");
    configura(servidor_->host());
    EXPECT_EQ(LeParametroCifrado(dm(), "MySql_Base", kChave), servidor_->base());
    EXPECT_TRUE(formaNova("MySql_Base").isEmpty());
    EXPECT_EQ(LeParametroCifrado(dm(), "MySql_Base", kChave), servidor_->base());
}

TEST_F(ServidorVersoesTest, TlsComOCertificadoConferidoPelaCa) {
    if (servidor_->arquivoCA().isEmpty()) GTEST_SKIP() << "sem o programa openssl para os certificados do teste";
    ParametrosMySql p = parametrosServidor();
    p.arquivoCA = servidor_->arquivoCA();
    {
        TdmMySql my(p);
        ASSERT_TRUE(my.Conecta()) << my.erro().toStdString();
        EXPECT_FALSE(my.cifraTls().isEmpty());
        EXPECT_EQ(my.xMySqlAuxiliar("SELECT COUNT(*) FROM si_scripts", {}, true), "0");
    }
    // A CA that did not sign the server's certificate, or a CA file that is
    // not there: no connection, never a plain one.
    for (const QString& ca : {servidor_->arquivoOutraCA(), servidor_->arquivoCA() + ".nao_existe"}) {
        p.arquivoCA = ca;
        TdmMySql my(p);
        EXPECT_FALSE(my.Conecta()) << ca.toStdString();
        EXPECT_FALSE(my.conectado());
    }

    // The check with the deployment's CA.
    configura(servidor_->host());
    lancamento("7.1.14", 117, "S", "S");
    GravadorDeMensagens g;
    EXPECT_EQ(verifica(false, "7.1.14", servidor_->arquivoOutraCA()).resultado, ResultadoVerificacao::SemServidor);
    EXPECT_TRUE(ultimaVerificacao().isNull());
    EXPECT_EQ(verifica(false, "7.1.14", servidor_->arquivoCA()).resultado, ResultadoVerificacao::NadaAFazer);
    EXPECT_TRUE(g->registros.empty());
}

TEST_F(ServidorVersoesTest, AuxiliarDoServidor) {
    TdmMySql my(parametrosServidor());
    ASSERT_TRUE(my.Conecta()) << my.erro().toStdString();
    lancamento("7.1.13", 97, "S", "N");

    // Values bound by position.
    EXPECT_EQ(my.xMySqlAuxiliar("SELECT versao_exe FROM si_versoes_exe WHERE id_sistema = ? AND versao_lib = ?",
                                {3, "S"}, true),
              "7.1.13");
    EXPECT_TRUE(my.aberto());
    // A value is never SQL.
    EXPECT_EQ(my.xMySqlAuxiliar("SELECT versao_exe FROM si_versoes_exe WHERE versao_lib = ?", {"S' OR '1'='1"}, true), "");

    // Without the flag the rows stay for the caller.
    EXPECT_EQ(my.xMySqlAuxiliar(ta::kConsultaVersoes), "");
    EXPECT_EQ(my.campo(1), "97");
    // "CLOSE" only closes.
    my.xMySqlAuxiliar("CLOSE");
    EXPECT_FALSE(my.aberto());
    EXPECT_TRUE(my.linhas().empty());

    // "select" in lower case is executed, not opened: no rows, no result.
    EXPECT_EQ(my.xMySqlAuxiliar("select versao_exe from si_versoes_exe", {}, true), "");
    EXPECT_FALSE(my.aberto());

    // "close" in lower case goes to the server as a command and fails
    // quietly; the connection stays usable.
    EXPECT_EQ(my.xMySqlAuxiliar("close", {}, true), "");
    // A changed server: the table is gone, the result empty.
    EXPECT_EQ(my.xMySqlAuxiliar("SELECT nada FROM tabela_que_nao_existe", {}, true), "");
    EXPECT_FALSE(my.aberto());
    EXPECT_EQ(my.xMySqlAuxiliar("SELECT COUNT(*) FROM si_versoes_exe", {}, true), "1");
    my.Desconecta();
    EXPECT_EQ(my.xMySqlAuxiliar("SELECT 1", {}, true), "");
}

TEST_F(ServidorVersoesTest, ScriptDeConfiguracaoGravaValoresQueOProgramaDecifra) {
    const QString chaveDoPrograma = QString::fromLatin1(kChave);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ISC_USER", "SYSDBA");
    env.insert("ISC_PASSWORD", "masterkey");
    p.setProcessEnvironment(env);
    p.start("python3", {teste::pastaFonte() + "/scripts/grava_servidores_atualizacao.py", "--banco", caminhoBanco(),
                        "--chave", chaveDoPrograma, "MySql_Host=" + servidor_->host(), "MySql_User=" + servidor_->usuario(),
                        "MySql_Base=" + servidor_->base(), "Ftp_Dir=../downloads/zederare", "-"});
    ASSERT_TRUE(p.waitForStarted());
    // Passwords through the standard input; one with characters that
    // encipher above 127.
    p.write(("MySql_Pass=" + servidor_->senha() + "\nFtp_Pass=Çãõ~é\n").toUtf8());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // Written in the new form.
    EXPECT_FALSE(formaNova("MySql_Pass").isEmpty());
    EXPECT_FALSE(formaNova("Ftp_Pass").isEmpty());
    EXPECT_EQ(LeParametroCifrado(dm(), "MySql_Host", kChave), servidor_->host());
    EXPECT_EQ(LeParametroCifrado(dm(), "MySql_Pass", kChave), servidor_->senha());
    EXPECT_EQ(LeParametroCifrado(dm(), "Ftp_Pass", kChave), QStringLiteral("Çãõ~é"));
    EXPECT_EQ(LeParametroCifrado(dm(), "Ftp_Dir", kChave), "../downloads/zederare");
    EXPECT_EQ(LeParametroCifrado(dm(), "Ftp_Host", kChave), "");  // not given, no row
    EXPECT_EQ(LeParametro(dm(), "Versao_Banco"), "117");

    // The rows it wrote reach the server.
    lancamento("7.1.14", 117, "S", "S");
    GravadorDeMensagens g;
    EXPECT_EQ(verifica(false).resultado, ResultadoVerificacao::NadaAFazer);
    EXPECT_TRUE(g->registros.empty());
}

// ---- The schema updater -----------------------------------------------------

class AtualizaBaseTest : public ServidorVersoesTest {
protected:
    void SetUp() override {
        ServidorVersoesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        execDm("create table ORDEM_TESTE (SEQ integer generated by default as identity, N integer, "
               "TEXTO varchar(20) character set win1252)");
        defineVersaoBanco(120);
    }
    void defineVersaoBanco(int v) {
        execDm("update SI_PARAMETROS set VALOR = ? where PARAMETRO = 'Versao_Banco'", {QString::number(v)});
    }
    int versaoBanco() {
        return escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = 'Versao_Banco'").toInt();
    }
    QList<int> ordem() {
        QList<int> r;
        QSqlQuery q = executar(dm().conexao(), "select N from ORDEM_TESTE order by SEQ");
        while (q.next()) r << q.value(0).toInt();
        return r;
    }
    bool existe(const QString& tabela) {
        return escalarDm("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?", {tabela}).toInt() == 1;
    }

    struct Corrida {
        bool ok;
        QStringList log;
        QString status;
        AtualizadorBase::Situacao situacao;
    };
    Corrida roda(int banco, int servidor, ParametrosMySql p = {}, std::optional<QByteArray> chavePublica = std::nullopt,
                 const std::function<void(AtualizadorBase&)>& prepara = {}) {
        TdmMySql my(p.host.isEmpty() ? parametrosServidor() : p);
        AtualizadorBase a(dm(), my);
        a.chavePublica = chavePublica.value_or(fabricante_.publica());
        if (prepara) prepara(a);
        Corrida c{};
        a.aoLog = [&](const QString& s) { c.log << s; };
        a.aoStatus = [&](const QString& s, AtualizadorBase::Situacao x) {
            c.status = s;
            c.situacao = x;
        };
        c.ok = a.Executar(banco, servidor);
        EXPECT_FALSE(my.conectado());
        return c;
    }
    static QString insere(int n) { return QStringLiteral("INSERT INTO ORDEM_TESTE (N) VALUES (%1);\n").arg(n); }
    QStringList estado();
};

TEST_F(AtualizaBaseTest, RodaEmOrdemCrescenteEAvancaAVersao) {
    script(123, insere(123));
    script(121, insere(121));
    script(122, insere(122));
    script(124, insere(124));  // above the release: not run
    script(120, insere(120));  // already in the database
    const Corrida c = roda(120, 123);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(ordem(), (QList<int>{121, 122, 123}));
    EXPECT_EQ(versaoBanco(), 123);
    const QString copia = ArquivoSegurancaAtualizacao(caminhoBanco());
    EXPECT_EQ(c.log, (QStringList{"Cópia de segurança: " + copia, "Executando script ->  121 de 123", "Aguarde...",
                                  "Executando script ->  122 de 123", "Aguarde...", "Executando script ->  123 de 123",
                                  "Aguarde...", "Processo finalizado!"}));
    EXPECT_FALSE(QFile::exists(copia));  // served this run only
    EXPECT_EQ(c.status, tb::kFinalizado);
    EXPECT_EQ(c.situacao, AtualizadorBase::Situacao::Sucesso);

    // Equal versions: nothing runs.
    const Corrida d = roda(123, 123);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.log, QStringList{"Processo finalizado!"});
    EXPECT_EQ(ordem().size(), 3);
}

TEST_F(AtualizaBaseTest, ProcedimentoExistenteESubstituidoSoEmMaiusculas) {
    execDm("create procedure P_ATUALIZA_TESTE returns (R integer) as begin R = 1; suspend; end");
    script(121,
           "SET TERM ^ ;\nCREATE PROCEDURE P_ATUALIZA_TESTE RETURNS (R INTEGER) AS\nBEGIN\n  R = 2;\n  SUSPEND;\nEND^\n"
           "SET TERM ; ^\n");
    EXPECT_TRUE(roda(120, 121).ok);
    EXPECT_EQ(escalarDm("select R from P_ATUALIZA_TESTE").toInt(), 2);
    EXPECT_EQ(versaoBanco(), 121);

    // In lower case it stays a plain create, which fails on the existing one.
    script(122, "set term ^ ;\ncreate procedure P_ATUALIZA_TESTE returns (R integer) as begin R = 3; suspend; end^\n"
                "set term ; ^\n");
    const Corrida c = roda(121, 122);
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.log.contains("------- COMANDO --------"));
    EXPECT_EQ(escalarDm("select R from P_ATUALIZA_TESTE").toInt(), 2);
    EXPECT_EQ(versaoBanco(), 121);
}

// Every table and the rows of the test's table, to compare whole states.
QStringList AtualizaBaseTest::estado() {
    QStringList r;
    QSqlQuery q = executar(dm().conexao(), "select trim(RDB$RELATION_NAME) from RDB$RELATIONS order by 1");
    while (q.next()) r << q.value(0).toString();
    for (int n : ordem()) r << QString::number(n);
    r << QString::number(versaoBanco());
    return r;
}

TEST_F(AtualizaBaseTest, ScriptComErroDevolveOBancoComoEstava) {
    script(121, insere(121) + "CREATE TABLE T_ATUALIZA_121 (ID INTEGER);\n");
    // The third statement fails, after DDL and a COMMIT of the script's own.
    const QString errado = "CREATE TABLE T_ATUALIZA_A (ID INTEGER);\nINSERT INTO ORDEM_TESTE (N) VALUES (122);\n"
                           "COMMIT;\n\nINSERT INTO TABELA_INEXISTENTE (ID)\n  VALUES (1);\n"
                           "CREATE TABLE T_ATUALIZA_C (ID INTEGER);\n";
    script(122, errado);
    script(123, insere(123));
    execDm("insert into ORDEM_TESTE (N) values (7)");
    const QStringList antes = estado();
    const QString copia = ArquivoSegurancaAtualizacao(caminhoBanco());

    const Corrida c = roda(120, 123);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(estado(), antes);
    EXPECT_FALSE(existe("T_ATUALIZA_121"));
    EXPECT_FALSE(existe("T_ATUALIZA_A"));
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_TRUE(c.log.contains("Cópia de segurança: " + copia));
    const qsizetype i = c.log.indexOf("------- COMANDO --------");
    ASSERT_GE(i, 1);
    EXPECT_EQ(c.log[i - 1], "");
    EXPECT_EQ(c.log[i + 1], "INSERT INTO TABELA_INEXISTENTE (ID)\n  VALUES (1)");
    EXPECT_EQ(c.log[i + 2], "");
    EXPECT_EQ(c.log[i + 3], "-------   AVISO  --------");
    EXPECT_TRUE(c.log[i + 4].contains("TABELA_INEXISTENTE")) << c.log[i + 4].toStdString();
    EXPECT_FALSE(c.log.contains("Executando script ->  123 de 123"));
    EXPECT_EQ(c.status, tb::kErroScript + "Erro de atualização banco de dados versão 122\r" + tb::kBancoComoAntes);
    EXPECT_EQ(c.situacao, AtualizadorBase::Situacao::Erro);

    // The maker corrects the script: the next run starts from the same
    // database and runs each part once.
    ASSERT_TRUE(servidor_->executa("DELETE FROM versoes.si_scripts WHERE versao = 122"));
    script(122, QString(errado).replace("TABELA_INEXISTENTE", "T_ATUALIZA_A"));
    const Corrida d = roda(120, 123);
    EXPECT_TRUE(d.ok) << d.log.join('\n').toStdString();
    EXPECT_EQ(ordem(), (QList<int>{7, 121, 122, 123}));
    EXPECT_EQ(versaoBanco(), 123);
    EXPECT_TRUE(existe("T_ATUALIZA_C"));
    EXPECT_FALSE(QFile::exists(copia));
}

TEST_F(AtualizaBaseTest, SemUmScriptAssinadoParaCadaVersaoNadaComeca) {
    const QString copia = ArquivoSegurancaAtualizacao(caminhoBanco());
    const teste::ChaveFabricante outro;
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int servidor;
        QString motivo;
        std::optional<QByteArray> chavePublica;
    } casos[] = {
        {"falta a 122", [&] { script(121, insere(121)); script(123, insere(123)); }, 123, tb::kFaltaScript.arg(122), {}},
        {"falta a última", [&] { script(121, insere(121)); script(122, insere(122)); }, 123, tb::kFaltaScript.arg(123), {}},
        {"122 repetida", [&] { script(121, insere(121)); script(122, insere(122)); script(122, insere(122)); }, 122,
         tb::kScriptRepetido.arg(122), {}},
        {"assinada por outro", [&] { script(121, insere(121)); script(122, insere(122), outro.assina(122, insere(122))); },
         122, tb::kAssinaturaInvalida.arg(122), {}},
        {"assinada com outro número", [&] { script(121, insere(121), fabricante_.assina(122, insere(121))); }, 121,
         tb::kAssinaturaInvalida.arg(121), {}},
        {"sem assinatura", [&] { script(121, insere(121), QString()); }, 121, tb::kAssinaturaInvalida.arg(121), {}},
        {"sem chave pública", [&] { script(121, insere(121)); }, 121, tb::kSemChavePublica, QByteArray()},
    };
    const QStringList antes = estado();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(servidor_->limpa());
        c.prepara();
        const Corrida r = roda(120, c.servidor, {}, c.chavePublica);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, tb::kErroScript + c.motivo);
        EXPECT_EQ(r.situacao, AtualizadorBase::Situacao::Erro);
        EXPECT_FALSE(r.log.contains("Executando script ->  121 de " + QString::number(c.servidor)));
        EXPECT_FALSE(r.log.contains("Cópia de segurança: " + copia));
        EXPECT_EQ(estado(), antes);
    }
}

TEST_F(AtualizaBaseTest, ScriptEmBrancoContaComoRodado) {
    script(121, insere(121));
    script(122, "  \n\t\n");
    script(123, insere(123));
    const Corrida c = roda(120, 123);
    EXPECT_TRUE(c.ok);
    EXPECT_TRUE(c.log.contains("Script em branco!"));
    EXPECT_EQ(ordem(), (QList<int>{121, 123}));
    EXPECT_EQ(versaoBanco(), 123);
}

TEST_F(AtualizaBaseTest, AcentosChegamEmWin1252) {
    script(121, "INSERT INTO ORDEM_TESTE (N, TEXTO) VALUES (121, 'AÇÃO');");
    TdmMySql my(parametrosServidor());
    ASSERT_TRUE(my.Conecta());
    EXPECT_EQ(my.xMySqlAuxiliar("SELECT script FROM si_scripts", {}, true),
              QStringLiteral("INSERT INTO ORDEM_TESTE (N, TEXTO) VALUES (121, 'AÇÃO');"));
    my.Desconecta();
    EXPECT_TRUE(roda(120, 121).ok);
    // Byte-exact: four bytes, Ç and Ã as Windows-1252 has them.
    QSqlQuery q = executar(dm().conexao(),
                           "select octet_length(TEXTO), ascii_val(substring(cast(TEXTO as varchar(20) character set "
                           "octets) from 2 for 1)), ascii_val(substring(cast(TEXTO as varchar(20) character set octets) "
                           "from 3 for 1)), TEXTO from ORDEM_TESTE");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toInt(), 0xC7);
    EXPECT_EQ(q.value(2).toInt(), 0xC3);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("AÇÃO"));
}

TEST_F(AtualizaBaseTest, JanelaComServidorParado) {
    ParametrosMySql p = parametrosServidor();
    p.host = QStringLiteral("127.0.0.1:%1").arg(teste::portaLivre());
    TdmMySql my(p);
    TFrmAtualizaBase f(dm(), my);
    f.vVersao_Banco = 120;
    f.vMySql_Versao = 121;
    f.vChavePublica = fabricante_.publica();
    EXPECT_EQ(f.windowTitle(), "Atualiza base de dados");
    EXPECT_EQ(f.BtSair->text(), "&Sair");
    EXPECT_FALSE(f.Roda());
    EXPECT_EQ(f.lbl_status->text(), tb::kErroInternet);
    EXPECT_EQ(f.lbl_status->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(versaoBanco(), 120);

    my.DefineParametros(parametrosServidor());
    script(121, insere(121));
    EXPECT_TRUE(f.Roda());
    EXPECT_EQ(f.lbl_status->text(), tb::kFinalizado);
    EXPECT_EQ(f.lbl_status->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_TRUE(f.mmo_log->toPlainText().endsWith("Processo finalizado!"));
}

// ---- Procedures and an update cut short -------------------------------------

namespace {

void gravaTexto(const QString& caminho, const QString& texto) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(texto.toUtf8());
}

QString procedimentoTeste(int r) {
    return QStringLiteral("-- the test's procedure\nSET TERM ^ ;\nCREATE OR ALTER PROCEDURE P_ATUALIZA_TESTE RETURNS "
                          "(R INTEGER) AS\nBEGIN\n  R = %1;\n  SUSPEND;\nEND^\nSET TERM ; ^\n")
        .arg(r);
}

// A procedure the engine refuses: its table does not exist.
const QString kProcedimentoQuebrado = QStringLiteral(
    "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE P_QUEBRADO RETURNS (R INTEGER) AS\nBEGIN\n  SELECT X FROM "
    "TABELA_INEXISTENTE INTO R;\nEND^\nSET TERM ; ^\n");

// A program's own objects and numbered scripts, in folders of the test.
struct ProgramaTeste {
    QTemporaryDir dir;
    QString objetos() const { return dir.filePath("banco"); }
    QString scripts() const { return dir.filePath("scripts"); }
    void objeto(const QString& arquivo, const QString& texto) {
        gravaTexto(objetos() + "/" + arquivo, texto);
        QFile m(objetos() + "/manifest.txt");
        ASSERT_TRUE(m.open(QIODevice::Append));
        m.write(("schema/ignorado.sql\n" + arquivo + "\n").toUtf8());
    }
    void script(int n, const QString& texto) { gravaTexto(scripts() + QStringLiteral("/%1.sql").arg(n), texto); }
};

// A run stopped as the program's death would stop it: nothing after it runs.
struct MorteDoPrograma {};

// A start of the program (fb_con.ini `ini`, no version server) with
// `programa`'s objects and scripts.
teste::Inicio iniciaPrograma(const ProgramaTeste& programa, const QString& ini, const QString& expressao) {
    return teste::iniciaPrograma(ini, programa.objetos(), programa.scripts(), expressao);
}

}  // namespace

TEST_F(AtualizaBaseTest, AtualizacaoInterrompidaEConcluidaAntesDoCalculoAbrir) {
    execDm("create procedure P_ATUALIZA_TESTE returns (R integer) as begin R = 1; suspend; end");
    ProgramaTeste programa;
    programa.objeto("calculation/p_atualiza_teste.sql", procedimentoTeste(2));
    for (int n : {121, 122, 123}) {
        script(n, insere(n));
        programa.script(n, insere(n));
    }
    const QString copia = ArquivoSegurancaAtualizacao(caminhoBanco());
    auto noPrograma = [&](AtualizadorBase& a) {
        a.pastaObjetos = programa.objetos();
        a.pastaScripts = programa.scripts();
    };
    EXPECT_THROW(roda(120, 123, {}, std::nullopt,
                      [&](AtualizadorBase& a) {
                          noPrograma(a);
                          a.aoScriptRodado = [](int v) {
                              if (v == 122) throw MorteDoPrograma{};
                          };
                      }),
                 MorteDoPrograma);
    // Cut after script 122: the procedure still the old one, the row and the
    // copy telling the run is not over.
    EXPECT_EQ(ordem(), (QList<int>{121, 122}));
    EXPECT_EQ(versaoBanco(), 122);
    EXPECT_EQ(escalarDm("select R from P_ATUALIZA_TESTE").toInt(), 1);
    EXPECT_EQ(escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = 'Atualizacao_Pendente'").toString(), "123");
    EXPECT_TRUE(QFile::exists(copia));
    dm_.reset();

    // The next start, with no version server: the calculation module is
    // created on a database already whole.
    const teste::Inicio i = iniciaPrograma(programa, teste::gravaIniConexao(pasta(), caminhoBanco(), "masterkey"),
                                    "(select R from P_ATUALIZA_TESTE)");
    EXPECT_EQ(i.status, 0);
    EXPECT_EQ(i.aoAbrirCalculo, "123/0/2");
    EXPECT_EQ(i.mensagens, (std::vector<QString>{tb::kPendente.arg(123), tb::kPendenteConcluida.arg(123)}));
    EXPECT_EQ(ordem(), (QList<int>{121, 122, 123}));  // 122 ran whole once: it was cut after its row
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_EQ(ResumosGravados(dm().conexao()).value("calculation/p_atualiza_teste.sql"),
              ObjetosDoManifesto(programa.objetos()).front().resumo);
}

// The run in a process of its own, killed by SIGKILL where a power cut
// could stop it: right after a script and its version row, and halfway
// through the objects' transaction. The next start finishes it before the
// calculation opens: every script once, the final version row, and the
// procedures of one version only, before the start and after it.
TEST_F(AtualizaBaseTest, AtualizacaoMortaPorSigkillEConcluidaNoInicioSeguinte) {
    ProgramaTeste programa;
    programa.objeto("calculation/p_atualiza_teste.sql", procedimentoTeste(2));
    programa.objeto("calculation/p_atualiza_teste2.sql", QString(procedimentoTeste(20)).replace("P_ATUALIZA_TESTE ",
                                                                                                  "P_ATUALIZA_TESTE2 "));
    for (int n : {121, 122, 123}) {
        script(n, insere(n));
        programa.script(n, insere(n));
    }
    const QString ini = teste::gravaIniConexao(pasta(), caminhoBanco(), "masterkey");
    const QString copia = ArquivoSegurancaAtualizacao(caminhoBanco());
    const QString procedimentos = "(select R from P_ATUALIZA_TESTE) || '/' || (select R from P_ATUALIZA_TESTE2)";
    const struct {
        const char* ponto;
        QList<int> rodados;  // the scripts that ran before the kill
        int versao;          // Versao_Banco then
    } casos[] = {{"122", {121, 122}, 122}, {"objetos", {121, 122, 123}, 123}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ponto);
        // The database of the last version: the procedures' older texts.
        defineVersaoBanco(120);
        execDm("delete from ORDEM_TESTE");
        execDm("delete from SI_OBJETOS_BANCO where ARQUIVO starting with 'calculation/p_atualiza_teste'");
        execDm("create or alter procedure P_ATUALIZA_TESTE returns (R integer) as begin R = 1; suspend; end");
        execDm("create or alter procedure P_ATUALIZA_TESTE2 returns (R integer) as begin R = 10; suspend; end");
        dm_.reset();  // the child's engine opens the file alone

        QProcess filho;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZORV_MATA_ATUALIZACAO", c.ponto);
        env.insert("ZORV_FILHO_INI", ini);
        env.insert("ZORV_FILHO_MYSQL", QStringList{servidor_->host(), servidor_->usuario(), servidor_->senha(),
                                                   servidor_->base()}.join('\n'));
        env.insert("ZORV_FILHO_CHAVE", QString::fromLatin1(fabricante_.publica().toBase64()));
        env.insert("ZORV_FILHO_OBJETOS", programa.objetos());
        env.insert("ZORV_FILHO_SCRIPTS", programa.scripts());
        filho.setProcessEnvironment(env);
        filho.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=AtualizacaoEmOutroProcesso.DISABLED_Executa", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(filho.waitForFinished(120000)) << filho.errorString().toStdString();
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAllStandardOutput().toStdString();
        EXPECT_EQ(filho.exitCode(), SIGKILL);

        // Killed: the objects not one of them new, the row and the copy
        // telling the run is not over.
        EXPECT_EQ(ordem(), c.rodados);
        EXPECT_EQ(versaoBanco(), c.versao);
        EXPECT_EQ(escalarDm("select " + procedimentos + " from RDB$DATABASE").toString(), "1/10");
        EXPECT_EQ(escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = 'Atualizacao_Pendente'").toString(),
                  "123");
        EXPECT_TRUE(QFile::exists(copia));
        dm_.reset();

        const teste::Inicio i = iniciaPrograma(programa, ini, procedimentos);
        EXPECT_EQ(i.status, 0);
        EXPECT_EQ(i.aoAbrirCalculo, "123/0/2/20");
        EXPECT_EQ(i.mensagens, (std::vector<QString>{tb::kPendente.arg(123), tb::kPendenteConcluida.arg(123)}));
        EXPECT_EQ(ordem(), (QList<int>{121, 122, 123}));
        EXPECT_EQ(versaoBanco(), 123);
        EXPECT_FALSE(QFile::exists(copia));
        const QMap<QString, QString> gravados = ResumosGravados(dm().conexao());
        for (const ObjetoBanco& o : ObjetosDoManifesto(programa.objetos()))
            EXPECT_EQ(gravados.value(o.arquivo), o.resumo) << o.arquivo.toStdString();
    }
}

// The child process of the test above: the update as the program runs it,
// on the settings its parent puts in the environment. It never returns: the
// parent's ZORV_MATA_ATUALIZACAO kills it.
TEST(AtualizacaoEmOutroProcesso, DISABLED_Executa) {
    teste::garanteAplicacaoWidgets();
    const QStringList mysql = qEnvironmentVariable("ZORV_FILHO_MYSQL").split('\n');
    ASSERT_EQ(mysql.size(), 4);
    TDmConexaoSql dm(qEnvironmentVariable("ZORV_FILHO_INI"), QStringLiteral("filho"));
    ASSERT_FALSE(dm.ErroConexao);
    TdmMySql my({mysql[0], mysql[1], mysql[2], mysql[3], 5, {}});
    AtualizadorBase a(dm, my);
    a.chavePublica = QByteArray::fromBase64(qgetenv("ZORV_FILHO_CHAVE"));
    a.pastaObjetos = qEnvironmentVariable("ZORV_FILHO_OBJETOS");
    a.pastaScripts = qEnvironmentVariable("ZORV_FILHO_SCRIPTS");
    a.aoLog = [](const QString& s) { std::printf("%s\n", qPrintable(s)); };
    a.Executar(120, 123);
    ADD_FAILURE() << "a atualização terminou sem ser interrompida";
}

// A second computer opens the system while the update still runs at the
// first: it finds the row of a run not over, but the run is not its to
// finish. It touches nothing and does not open; the first run ends as if
// alone.
TEST_F(AtualizaBaseTest, PendenteComOutroComputadorNaoEConcluidaPorEle) {
    ProgramaTeste programa;
    programa.objeto("calculation/p_atualiza_teste.sql", procedimentoTeste(2));
    for (int n : {121, 122, 123}) {
        script(n, insere(n));
        programa.script(n, insere(n));
    }
    GravadorDeMensagens g;
    bool abriu = true;
    const Corrida c = roda(120, 123, {}, std::nullopt, [&](AtualizadorBase& a) {
        a.pastaObjetos = programa.objetos();
        a.pastaScripts = programa.scripts();
        a.aoScriptRodado = [&](int v) {
            if (v != 122) return;
            TDmConexaoSql outro(teste::gravaIniConexao(pasta(), caminhoBanco(), "masterkey"), nomeConexao() + "_outro");
            ASSERT_FALSE(outro.ErroConexao);
            ServicosManutencaoZorv servico;
            servico.pastaObjetos = programa.objetos();
            servico.pastaScripts = programa.scripts();
            abriu = servico.Inicia(outro);
            servico.Finaliza();
        };
    });
    EXPECT_FALSE(abriu);
    EXPECT_EQ(g->textos(), std::vector<QString>{tb::kPendenteComOutros.arg(123)});
    EXPECT_TRUE(c.ok) << c.log.join('\n').toStdString();
    EXPECT_EQ(ordem(), (QList<int>{121, 122, 123}));
    EXPECT_EQ(versaoBanco(), 123);
    EXPECT_EQ(escalarDm("select R from P_ATUALIZA_TESTE").toInt(), 2);
    EXPECT_TRUE(escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = 'Atualizacao_Pendente'").isNull());
}

TEST_F(AtualizaBaseTest, InterrompidaSemOScriptNoProgramaVoltaACopia) {
    ProgramaTeste programa;
    programa.script(121, insere(121));  // the program carries no 122
    for (int n : {121, 122}) script(n, insere(n));
    execDm("insert into ORDEM_TESTE (N) values (7)");
    const QStringList antes = estado();
    EXPECT_THROW(roda(120, 122, {}, std::nullopt,
                      [&](AtualizadorBase& a) {
                          a.pastaScripts = programa.scripts();
                          a.aoScriptRodado = [](int) { throw MorteDoPrograma{}; };
                      }),
                 MorteDoPrograma);
    EXPECT_EQ(ordem(), (QList<int>{7, 121}));

    ServicosManutencaoZorv servico;
    servico.pastaScripts = programa.scripts();
    GravadorDeMensagens g;
    EXPECT_TRUE(servico.Inicia(dm()));
    EXPECT_EQ(g->textos(), (std::vector<QString>{tb::kPendente.arg(122), tb::kPendenteDesfeita.arg(122)}));
    EXPECT_EQ(estado(), antes);
    EXPECT_TRUE(escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = 'Atualizacao_Pendente'").isNull());
    EXPECT_FALSE(QFile::exists(ArquivoSegurancaAtualizacao(caminhoBanco())));
    servico.Finaliza();
}

TEST_F(AtualizaBaseTest, BancoDaVersaoAnteriorRecebeOsProcedimentosDoPrograma) {
    // An installed database one version behind: no record of its objects,
    // a procedure and a trigger of an older text.
    const int versao = UltimoScript(kPastaScriptsDoPrograma);
    ASSERT_GT(versao, 100);
    defineVersaoBanco(versao - 1);
    execDm("drop table SI_OBJETOS_BANCO");
    execDm("create or alter procedure FO_SP_TAXA_PATRONAL (IN_ID_FILIAL integer, IN_ID_FUNCIONARIO integer) returns "
           "(OUT_TAXA numeric(15,4)) as begin OUT_TAXA = -1; suspend; end");
    execDm("create or alter trigger UCTABUSERS_AI0 for UCTABUSERS active after insert position 0 as begin end");
    QFile publicado(kPastaScriptsDoPrograma + QStringLiteral("/%1.sql").arg(versao));
    ASSERT_TRUE(publicado.open(QIODevice::ReadOnly));
    script(versao, QString::fromUtf8(publicado.readAll()));

    const std::vector<ObjetoBanco> objetos = ObjetosDoManifesto(kPastaObjetosDoPrograma);
    const Corrida c = roda(versao - 1, versao);
    ASSERT_TRUE(c.ok) << c.log.join('\n').toStdString();
    EXPECT_TRUE(c.log.contains(tb::kAtualizandoObjetos.arg(objetos.size())));
    EXPECT_EQ(versaoBanco(), versao);
    EXPECT_EQ(escalarDm("select OUT_TAXA from FO_SP_TAXA_PATRONAL(null, null)").toDouble(), 0.0);
    EXPECT_TRUE(escalarDm("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'UCTABUSERS_AI0'")
                    .toString()
                    .contains("SI_CONTAS_EMAIL"));
    EXPECT_TRUE(ObjetosAlterados(objetos, ResumosGravados(dm().conexao())).empty());
    EXPECT_TRUE(escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = 'Atualizacao_Pendente'").isNull());
    // Every procedure and trigger still compiles against the tables.
    EXPECT_EQ(escalarDm("select count(*) from RDB$PROCEDURES where RDB$VALID_BLR = 0").toInt(), 0);
}

TEST_F(AtualizaBaseTest, ProcedimentoQueNaoCompilaDesfazTudo) {
    execDm("create procedure P_ATUALIZA_TESTE returns (R integer) as begin R = 1; suspend; end");
    ProgramaTeste programa;
    programa.objeto("calculation/p_atualiza_teste.sql", procedimentoTeste(2));
    programa.objeto("calculation/p_quebrado.sql", kProcedimentoQuebrado);
    programa.script(121, insere(121));
    script(121, insere(121));
    const QStringList antes = estado();
    const Corrida c = roda(120, 121, {}, std::nullopt, [&](AtualizadorBase& a) {
        a.pastaObjetos = programa.objetos();
        a.pastaScripts = programa.scripts();
    });
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(escalarDm("select R from P_ATUALIZA_TESTE").toInt(), 1);
    EXPECT_EQ(c.situacao, AtualizadorBase::Situacao::Erro);
    EXPECT_TRUE(c.status.endsWith(tb::kBancoComoAntes)) << c.status.toStdString();
}

// The objects at a start with no update pending: the template holds the
// program's; one changed reaches a database at the program's version, and
// none goes to a database of another version.
class ObjetosNaAberturaTest : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        db().close();
    }
    void TearDown() override {
        dm_.reset();
        BancoTeste::TearDown();
    }
    TDmConexaoSql& dm() {
        if (!dm_) dm_ = std::make_unique<TDmConexaoSql>(teste::gravaIniConexao(pasta(), caminhoBanco(), "masterkey"),
                                                         nomeConexao() + "_dm");
        return *dm_;
    }
    QVariant escalarDm(const QString& sql) {
        QSqlQuery q = executar(dm().conexao(), sql);
        return q.next() ? q.value(0) : QVariant();
    }
    void execDm(const QString& sql, const QVariantList& v) { executar(dm().conexao(), sql, v); }
    std::unique_ptr<TDmConexaoSql> dm_;
    bool abre(const QString& objetos) {
        ServicosManutencaoZorv servico;
        servico.pastaObjetos = objetos;
        const bool ok = servico.Inicia(dm());
        servico.Finaliza();
        return ok;
    }
};

TEST_F(ObjetosNaAberturaTest, ProcedimentoAlteradoChegaAoBancoDaVersaoDoPrograma) {
    const std::vector<ObjetoBanco> doPrograma = ObjetosDoManifesto(kPastaObjetosDoPrograma);
    EXPECT_TRUE(ObjetosAlterados(doPrograma, ResumosGravados(dm().conexao())).empty());
    // Procedures and triggers; no table, seed or report template.
    QStringList nomes;
    for (const ObjetoBanco& o : doPrograma) nomes << o.nome;
    EXPECT_TRUE(nomes.contains("FO_SP_TAXA_PATRONAL"));
    EXPECT_TRUE(nomes.contains("UCTABUSERS_AI0"));
    for (const ObjetoBanco& o : doPrograma)
        EXPECT_FALSE(o.arquivo.startsWith("schema/") || o.arquivo.startsWith("seed/")) << o.arquivo.toStdString();
    EXPECT_EQ(std::count_if(doPrograma.begin(), doPrograma.end(),
                            [](const ObjetoBanco& o) { return o.arquivo == "reports/fo_aniversariantes.sql"; }),
              0);

    ProgramaTeste programa;
    QFile original(kPastaObjetosDoPrograma + "/calculation/fo_sp_taxa_patronal.sql");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(original.readAll());
    ASSERT_TRUE(texto.contains("OUT_TAXA = 0;"));
    programa.objeto("calculation/fo_sp_taxa_patronal.sql", QString(texto).replace("OUT_TAXA = 0;", "OUT_TAXA = 5;"));
    auto textoDoPrograma = [](const QString& arquivo) {
        QFile f(kPastaObjetosDoPrograma + "/" + arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        return QString::fromUtf8(f.readAll());
    };
    programa.objeto("frame/uctabusers_ai0.sql", textoDoPrograma("frame/uctabusers_ai0.sql"));
    // The writer of calculated events has a declaration and a body: a
    // changed declaration runs again with the body after it.
    programa.objeto("calculation/fo_sp_grava_eventos_declara.sql",
                    "-- changed\n" + textoDoPrograma("calculation/fo_sp_grava_eventos_declara.sql"));
    programa.objeto("calculation/fo_sp_grava_eventos.sql", textoDoPrograma("calculation/fo_sp_grava_eventos.sql"));
    const QString corpo =
        escalarDm("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'FO_SP_GRAVA_EVENTOS'")
            .toString();
    const QMap<QString, QString> antes = ResumosGravados(dm().conexao());

    // A database of a newer schema keeps its own.
    execDm("update SI_PARAMETROS set VALOR = ? where PARAMETRO = 'Versao_Banco'",
           {QString::number(UltimoScript(kPastaScriptsDoPrograma) + 1)});
    GravadorDeMensagens g;
    EXPECT_TRUE(abre(programa.objetos()));
    EXPECT_EQ(ResumosGravados(dm().conexao()), antes);

    execDm("update SI_PARAMETROS set VALOR = ? where PARAMETRO = 'Versao_Banco'",
           {QString::number(UltimoScript(kPastaScriptsDoPrograma))});
    EXPECT_TRUE(abre(programa.objetos()));
    EXPECT_TRUE(g->registros.empty());
    // No establishment: the taxes sum to the changed start.
    EXPECT_EQ(escalarDm("select OUT_TAXA from FO_SP_TAXA_PATRONAL(null, null)").toDouble(), 5.0);
    QMap<QString, QString> depois = ResumosGravados(dm().conexao());
    QMap<QString, QString> outros = antes;
    for (const QString a : {"calculation/fo_sp_taxa_patronal.sql", "calculation/fo_sp_grava_eventos_declara.sql"}) {
        EXPECT_NE(depois.take(a), antes.value(a)) << a.toStdString();
        outros.remove(a);
    }
    EXPECT_EQ(depois, outros);  // the unchanged trigger was not touched
    EXPECT_EQ(escalarDm("select RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME = "
                        "'FO_SP_GRAVA_EVENTOS'")
                  .toString(),
              corpo);
}

// Objects that cannot be applied at a start (one of them does not compile):
// none goes in, the program opens on the procedures it had, and the clerk is
// told so.
TEST_F(ObjetosNaAberturaTest, ProcedimentosNaoAplicadosNaAberturaSaoAvisados) {
    ProgramaTeste programa;
    QFile original(kPastaObjetosDoPrograma + "/calculation/fo_sp_taxa_patronal.sql");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    programa.objeto("calculation/fo_sp_taxa_patronal.sql",
                    QString::fromUtf8(original.readAll()).replace("OUT_TAXA = 0;", "OUT_TAXA = 5;"));
    programa.objeto("calculation/p_quebrado.sql", kProcedimentoQuebrado);
    const QMap<QString, QString> antes = ResumosGravados(dm().conexao());
    GravadorDeMensagens g;
    EXPECT_TRUE(abre(programa.objetos()));
    EXPECT_EQ(g->textos(), std::vector<QString>{tb::kObjetosNaoAtualizados});
    EXPECT_EQ(escalarDm("select OUT_TAXA from FO_SP_TAXA_PATRONAL(null, null)").toDouble(), 0.0);
    EXPECT_EQ(ResumosGravados(dm().conexao()), antes);
}

// The copy of an update whose end was committed but that was cut before
// it removed the copy (every personal and pay record) goes at the next
// start with nothing pending. A pending row that names no version keeps the
// procedures as they are and is said to the clerk, and the copy stays: the
// run it marks may not be over.
TEST_F(ObjetosNaAberturaTest, CopiaSemPendenteRemovidaEPendenteIlegivelAvisado) {
    ProgramaTeste programa;
    QFile original(kPastaObjetosDoPrograma + "/calculation/fo_sp_taxa_patronal.sql");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    programa.objeto("calculation/fo_sp_taxa_patronal.sql",
                    QString::fromUtf8(original.readAll()).replace("OUT_TAXA = 0;", "OUT_TAXA = 5;"));
    execDm("update SI_PARAMETROS set VALOR = ? where PARAMETRO = 'Versao_Banco'",
           {QString::number(UltimoScript(kPastaScriptsDoPrograma))});
    const QString copia = ArquivoSegurancaAtualizacao(caminhoBanco());
    auto deixaCopia = [&] {
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("cópia de uma atualização");
    };

    for (const char* valor : {"abc", "12x", "-3", "0"}) {
        SCOPED_TRACE(valor);
        execDm("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values ('Atualizacao_Pendente', ?) matching "
               "(PARAMETRO)",
               {QString::fromLatin1(valor)});
        deixaCopia();
        GravadorDeMensagens g;
        EXPECT_TRUE(abre(programa.objetos()));
        EXPECT_EQ(g->textos(), std::vector<QString>{tb::kPendenteIlegivel.arg(valor)});
        EXPECT_EQ(escalarDm("select OUT_TAXA from FO_SP_TAXA_PATRONAL(null, null)").toDouble(), 0.0);
        EXPECT_TRUE(QFile::exists(copia));
    }

    execDm("delete from SI_PARAMETROS where PARAMETRO = ?", {QStringLiteral("Atualizacao_Pendente")});
    GravadorDeMensagens g;
    EXPECT_TRUE(abre(programa.objetos()));
    EXPECT_TRUE(g->textos().empty());
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_EQ(escalarDm("select OUT_TAXA from FO_SP_TAXA_PATRONAL(null, null)").toDouble(), 5.0);
}

// The service the first paint calls: the key from "Config.ini" (without it
// the check is not configured and the server is never asked), the status
// panel of the main window widened to its text.
TEST_F(ServidorVersoesTest, ServicoDaPrimeiraPintura) {
    configura(servidor_->host());
    lancamento("0.0.1", 117, "S", "S");
    QMainWindow janela;
    auto* painel = new QLabel(QStringLiteral("Versão 7.2.0"), &janela);
    painel->setObjectName("StatusPainel1");
    painel->setFixedWidth(150);
    janela.statusBar()->addPermanentWidget(painel);
    janela.show();

    ServicosManutencaoZorv servico;
    QTemporaryDir d;
    servico.pastaConfig = d.path();
    servico.Inicia(dm());
    GravadorDeMensagens g;
    servico.VerificaAtualizacao(false, Sessao{});
    EXPECT_TRUE(g->registros.empty());
    servico.VerificaAtualizacao(true, Sessao{});
    ASSERT_EQ(g->textos(), std::vector<QString>{ta::kNaoConfigurada});
    EXPECT_FALSE(servico.mysql()->conectado());
    EXPECT_EQ(painel->text(), "Versão 7.2.0");

    QFile f(d.path() + "/Config.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ATUALIZACAO]\nCHAVE=.quoltaxe.\n");
    f.close();
    g->registros.clear();
    servico.VerificaAtualizacao(false, Sessao{});
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(painel->text(), "Servidor:     BD Versão 117");
    EXPECT_GE(painel->width(), painel->fontMetrics().horizontalAdvance(painel->text()));
    EXPECT_EQ(ultimaVerificacao().toString(), QDate::currentDate().toString("dd/MM/yyyy"));
    servico.Finaliza();
}
