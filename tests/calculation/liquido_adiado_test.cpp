// The net pay (905) left for later while a calculation writes an
// employee's rubrics (FO_SP_GRAVA_LIQUIDO_ADIADO), and the company and
// establishment the writer hands to its own nested writes. March 2024,
// movement 1; amounts computed by hand.
#include "fixture_calculo.h"

#include <QString>

namespace {

using zorv::executar;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

class LiquidoAdiado : public FixtureCalculo {
protected:
    void adia(int f, int abre) {
        exec("EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, ?, 3, 2024, ?)", {f, abre});
    }
    void grava1(int f, int codigo, const char* valor, const char* referencia = "0") {
        grava(1, f, codigo, 2024, 3, M(referencia), M(valor));
    }
    bool temLiquido(int f) { return linha(1, f, 905, 2024, 3).has_value(); }
    zorv::Moeda v(int f, int codigo) { return valor(1, f, codigo, 2024, 3); }
};

// While deferred, the totals move and 905 waits; closing writes it once
// from 903 and 904 as they stand. Another employee's totals, and the same
// employee's after the close, set 905 at once.
TEST_F(LiquidoAdiado, EscritoAoFecharSoParaOFuncionarioAdiado) {
    const int f = admite();
    const int g = admite({.nome = "OUTRO"});

    zorv::emTransacao(db(), [&] {
        adia(f, 1);
        grava1(f, 1, "3000.00", "30");
        grava1(f, 524, "123.45");
        EXPECT_EQ(v(f, 903), M("3000.00"));
        EXPECT_EQ(v(f, 904), M("123.45"));
        EXPECT_FALSE(temLiquido(f));

        grava1(g, 1, "2000.00", "30");
        EXPECT_EQ(v(g, 905), M("2000.00"));

        adia(f, 0);
        EXPECT_EQ(v(f, 905), M("2876.55"));  // 3000.00 - 123.45
        adia(f, 0);                            // nothing due: nothing moves
        EXPECT_EQ(v(f, 905), M("2876.55"));

        grava1(f, 524, "200.00");
        EXPECT_EQ(v(f, 905), M("2800.00"));
    });
    EXPECT_EQ(escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 905", {f})
                  .toString(),
              "+[903] -[904]");
}

// A calculation that fails with 905 due leaves the deferral in the
// transaction's context, but its rows are undone with the statement: the
// next employee's deferral drops it, and no net pay is written for rows
// that no longer exist nor for an employee whose totals never moved.
TEST_F(LiquidoAdiado, FalhaNaoDeixaLiquidoParaOProximo) {
    const int f = admite();
    const int g = admite({.nome = "OUTRO"});

    zorv::emTransacao(db(), [&] {
        EXPECT_THROW(executar(db(), R"(
EXECUTE BLOCK (F INTEGER = ?) AS
DECLARE VARIABLE ZERO INTEGER = 0;
DECLARE VARIABLE X INTEGER;
BEGIN
    EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :F, 3, 2024, 1);
    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :F, 1, 3, 2024, 30, 3000, 0, 0, 0, '', 0);
    X = 1 / ZERO;
END)",
                              {f}),
                     zorv::ErroBanco);
        adia(g, 1);
        grava1(g, 938, "1500.00");  // a base: no total moves
        adia(g, 0);
        adia(f, 0);
    });
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ?", {f}).toInt(), 0);
    EXPECT_EQ(v(g, 938), M("1500.00"));
    EXPECT_FALSE(temLiquido(g));
}

// A company whose 905 spreads into the FGTS base is never deferred: 905 is
// set anew at every total that moves, and each write enters the base with
// its whole amount (3000.00, then 2999.90). Deferred, the base would get
// 2999.90 once (5999.90, deposit 5999.90 x 8 % = 479.99).
TEST_F(LiquidoAdiado, LiquidoComIncidenciaGravaACadaTotal) {
    alteraRubrica(905, "PROFGT", 11);
    alteraRubrica(524, "PROFGT", 0);
    const int f = admite();

    zorv::emTransacao(db(), [&] {
        adia(f, 1);
        grava1(f, 1, "3000.00", "30");
        EXPECT_EQ(v(f, 905), M("3000.00"));
        grava1(f, 524, "0.10");
        adia(f, 0);
    });
    EXPECT_EQ(v(f, 905), M("2999.90"));
    // 3000.00 from 1, then 3000.00 and 2999.90 from the two writes of 905
    EXPECT_EQ(v(f, 910), M("8999.90"));
    // 8999.90 x 8 % = 719.992 -> 719.99
    EXPECT_EQ(v(f, 906), M("719.99"));
}

// Every row of a monthly run, bases and totals included, carries the
// employee's company and his own establishment.
TEST_F(LiquidoAdiado, LinhasLevamEmpresaEFilialDoFuncionario) {
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (902, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
         {empresa});
    const int f = admite({.filial = 902});
    calculaMensal({f}, 2024, 3);

    EXPECT_GE(escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD >= 900", {f}).toInt(),
              5);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? "
                      "AND (ID_EMPRESA IS DISTINCT FROM ? OR ID_FILIAL IS DISTINCT FROM 902)",
                      {f, empresa})
                  .toInt(),
              0);
}

}  // namespace
