// The working context as a value: a snapshot that keeps its company and
// month while the main window changes its own, and screens opened on a
// session built by hand, with no global set.
#include "contexto.h"
#include "servicos.h"
#include "sessao.h"

#include <gtest/gtest.h>

#include <thread>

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
