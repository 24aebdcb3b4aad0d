// The working context as a value: a snapshot that keeps its company and
// month while the main window changes its own, and screens opened on a
// session built by hand, with no global set.
#include "contexto.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "servicos.h"
#include "sessao.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace zorv;

namespace {

class SessaoContexto : public ::testing::Test {
protected:
    void SetUp() override { LimpaContexto(); }
    void TearDown() override { LimpaContexto(); }
    // The main window's context on company 12, establishment 31, March
    // 2024, user 5 "ana".
    static void contextoMarco() {
        vConexaoSql = QStringLiteral("conexao_sessao");
        vIdUsuario = 5;
        vLoginUsuario = QStringLiteral("ana");
        vIdEmpresa = 12;
        vIdFilial = 31;
        vDataMovimento = QDate(2024, 3, 1);
    }
};

TEST_F(SessaoContexto, InstantaneoGuardaOContextoDeQuandoFoiTirado) {
    contextoMarco();
    const Sessao s = SessaoDaJanela();
    EXPECT_EQ(s.conexao, "conexao_sessao");
    EXPECT_EQ(s.idUsuario, 5);
    EXPECT_EQ(s.login, "ana");
    EXPECT_EQ(s.empresa, 12);
    EXPECT_EQ(s.filial, 31);
    EXPECT_EQ(s.ano(), 2024);
    EXPECT_EQ(s.mes(), 3);

    // A worker thread runs on its own copy.
    Sessao copiaDoTrabalho = s;
    int empresaNoTrabalho = 0, mesNoTrabalho = 0;
    std::thread trabalho([c = copiaDoTrabalho, &empresaNoTrabalho, &mesNoTrabalho] {
        empresaNoTrabalho = c.empresa;
        mesNoTrabalho = c.mes();
    });
    // The main window moves to another company and month meanwhile.
    vIdEmpresa = 40;
    vIdFilial = 41;
    vDataMovimento = QDate(2024, 4, 1);
    trabalho.join();

    EXPECT_EQ(empresaNoTrabalho, 12);
    EXPECT_EQ(mesNoTrabalho, 3);
    EXPECT_EQ(s.empresa, 12);
    EXPECT_EQ(s.filial, 31);
    EXPECT_EQ(s.movimento, QDate(2024, 3, 1));
    EXPECT_EQ(copiaDoTrabalho, s);
    // A new snapshot sees the new context.
    const Sessao nova = SessaoDaJanela();
    EXPECT_EQ(nova.empresa, 40);
    EXPECT_EQ(nova.filial, 41);
    EXPECT_EQ(nova.mes(), 4);
    EXPECT_NE(nova, s);
}

TEST_F(SessaoContexto, SemMesDeTrabalhoAnoEMesZeroEParametrosDaTela) {
    Sessao s;
    EXPECT_EQ(s.ano(), 0);
    EXPECT_EQ(s.mes(), 0);
    EXPECT_FALSE(s.banco().isValid());  // no connection of that name

    s.conexao = QStringLiteral("c");
    s.login = QStringLiteral("rui");
    s.empresa = 3;
    s.filial = 4;
    s.movimento = QDate(2023, 12, 1);
    const ParametrosTela p = s.parametros();
    EXPECT_EQ(p.conexao, "c");
    EXPECT_EQ(p.empresa, 3);
    EXPECT_EQ(p.filial, 4);
    EXPECT_EQ(p.ano, 2023);
    EXPECT_EQ(p.mes, 12);
    EXPECT_EQ(p.movimento, QDate(2023, 12, 1));
    EXPECT_EQ(p.login, "rui");
    EXPECT_EQ(p.codigo, -1);  // no record preselected
}

}  // namespace

namespace {

// A screen registered for the test that keeps what its factory received.
class AberturaPelaSessao : public SessaoContexto {
protected:
    void SetUp() override {
        SessaoContexto::SetUp();
        RegistroTelas::Registra(kTela, [this](const ContextoTela& c) {
            abertas.push_back(c);
            return 17;
        });
    }
    void TearDown() override {
        RegistroTelas::Remove(kTela);
        RegistroTelas::LimpaDireitos();
        SessaoContexto::TearDown();
    }
    // Company 902, establishment 903, November 2025, user 8 "bia".
    static Sessao sessaoNovembro() {
        Sessao s;
        s.conexao = QStringLiteral("conexao_teste");
        s.idUsuario = 8;
        s.login = QStringLiteral("bia");
        s.empresa = 902;
        s.filial = 903;
        s.movimento = QDate(2025, 11, 1);
        return s;
    }
    inline static const QString kTela = QStringLiteral("TFrmTesteSessao");
    std::vector<ContextoTela> abertas;
    GravadorDeMensagens msgs;
};

TEST_F(AberturaPelaSessao, TelaVeAEmpresaEOMesDaSessaoSemContextoGlobal) {
    const Sessao s = sessaoNovembro();
    EXPECT_EQ(s.abre(kTela, s.parametros(), nullptr, {{QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS")}}), 17);

    ASSERT_EQ(abertas.size(), 1u);
    const ContextoTela& c = abertas[0];
    EXPECT_EQ(c.sessao, s);
    EXPECT_EQ(c.sessao.empresa, 902);
    EXPECT_EQ(c.sessao.ano(), 2025);
    EXPECT_EQ(c.sessao.mes(), 11);
    EXPECT_EQ(c.p.empresa, 902);
    EXPECT_EQ(c.p.filial, 903);
    EXPECT_EQ(c.p.ano, 2025);
    EXPECT_EQ(c.p.mes, 11);
    EXPECT_EQ(c.p.conexao, "conexao_teste");
    EXPECT_EQ(c.usuario, 8);
    EXPECT_TRUE(c.modal);
    EXPECT_EQ(c.tela, kTela);
    EXPECT_EQ(c.extras.value("pTable").toString(), "FO_EVENTOS");
    // The main window's context was never set and stays so.
    EXPECT_EQ(vIdEmpresa, 0);
    EXPECT_FALSE(vDataMovimento.isValid());
    EXPECT_TRUE(msgs->registros.empty());
}

// The main window's snapshot opens a screen on the main window's context of
// that moment.
TEST_F(AberturaPelaSessao, AberturaModalUsaOInstantaneoDaJanela) {
    contextoMarco();
    ParametrosTela p;
    p.codigo = 44;
    SessaoDaJanela().abre(kTela, p, nullptr);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].sessao, SessaoDaJanela());
    EXPECT_EQ(abertas[0].sessao.empresa, 12);
    EXPECT_EQ(abertas[0].usuario, 5);
    EXPECT_EQ(abertas[0].p.codigo, 44);
    // The parameters say the company and month of the session the screen
    // opens on.
    EXPECT_EQ(abertas[0].p.empresa, 12);
    EXPECT_EQ(abertas[0].p.ano, abertas[0].sessao.ano());
    EXPECT_EQ(abertas[0].p.mes, abertas[0].sessao.mes());
}

TEST_F(AberturaPelaSessao, ParametrosDaChamadaEstreitamASessaoDaTelaAberta) {
    const Sessao s = sessaoNovembro();
    // The company registry opens the establishments of the company it
    // shows; a month given by year and month; the rest stays.
    ParametrosTela p;
    p.empresa = 30;
    p.ano = 2019;
    p.mes = 2;
    s.abre(kTela, p, nullptr);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].sessao.empresa, 30);
    EXPECT_EQ(abertas[0].sessao.movimento, QDate(2019, 2, 1));
    EXPECT_EQ(abertas[0].sessao.filial, s.filial);
    EXPECT_EQ(abertas[0].sessao.conexao, s.conexao);
    EXPECT_EQ(abertas[0].p.empresa, 30);
    // The opener's own session is a value: untouched.
    EXPECT_NE(s.empresa, 30);

    // Nothing given: the opener's session as it is.
    abertas.clear();
    s.abre(kTela, ParametrosTela{}, nullptr);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].sessao, s);
}

TEST_F(AberturaPelaSessao, DireitosDoUsuarioEEmConstrucaoValemParaASessao) {
    const Sessao s = sessaoNovembro();
    const QHash<QString, QStringList> acoesPorTela{{kTela, {QStringLiteral("act_teste_sessao")}}};

    RegistroTelas::DefineDireitos({QStringLiteral("act_outra")}, acoesPorTela);
    EXPECT_EQ(s.abre(kTela, s.parametros(), nullptr), 0);
    EXPECT_TRUE(abertas.empty());

    RegistroTelas::DefineDireitos({QStringLiteral("act_teste_sessao")}, acoesPorTela);
    EXPECT_EQ(s.abre(kTela, s.parametros(), nullptr), 17);
    EXPECT_EQ(abertas.size(), 1u);

    EXPECT_EQ(s.abre(QStringLiteral("TFrmNaoRegistrada"), s.parametros(), nullptr), 0);
    EXPECT_EQ(msgs->textos(), (std::vector<QString>{kTextoSemPermissaoTela, kEmConstrucao}));
}

}  // namespace
