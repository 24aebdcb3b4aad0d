// The writer's totals and bases: the rows a write moves keep their order
// and their rules whether the writer writes them itself (bases and totals
// as the template sets them up) or passes them through itself again (a
// rubric set up to total or to replace). March 2024, monthly payroll.
#include "fixture_calculo.h"

#include <QString>

namespace {

using zorv::teste::FixtureCalculo;
using zorv::teste::M;

class GravadorBases : public FixtureCalculo {
protected:
    void grava1(int f, int codigo, const char* valor, const char* referencia = "0") {
        grava(1, f, codigo, 2024, 3, M(referencia), M(valor));
    }
    zorv::Moeda v(int f, int codigo) { return valor(1, f, codigo, 2024, 3); }
    QString historico(int f, int codigo) {
        return escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = ? "
                       "AND ANO = 2024 AND MES = 3 AND MOVIMENTO = 1",
                       {f, codigo})
            .toString();
    }
};

// Rubric 33 with FGTS incidence feeds the termination bases through 926
// into 929. The fine is no deposit: 928 (the guide's deposits) takes none
// of it, where it once took twice the fine as a stand-in for the balance.
// A second write moves every base by the difference only.
TEST_F(GravadorBases, BasesDaRescisaoSomamPelaDiferencaComAsOrigensEmOrdem) {
    alteraRubrica(33, "PROFGT", 11);
    const int f = admite();
    grava1(f, 33, "300.00");
    grava1(f, 33, "400.00");  // replaces: +100.00 everywhere (+200.00 where doubled)

    struct Caso {
        int codigo;
        const char* valor;
        const char* historico;
    } casos[] = {
        {926, "400.00", "+[33] "},
        {929, "400.00", "+[926] "},
        {933, "400.00", "+[33] "},
        {934, "400.00", "+[33] "},
        {910, "400.00", "+[33] "},
        {906, "32.00", "+[33] "},  // the FGTS base 400.00 x 8 %
    };
    for (const auto& c : casos) {
        EXPECT_EQ(v(f, c.codigo), M(c.valor)) << c.codigo;
        EXPECT_EQ(historico(f, c.codigo), c.historico) << c.codigo;
    }
    EXPECT_FALSE(linha(1, f, 928, 2024, 3).has_value());
    // 33 is informative: the totals exist, with nothing in them.
    EXPECT_EQ(v(f, 903), M("0.00"));
    EXPECT_EQ(v(f, 904), M("0.00"));
    EXPECT_EQ(v(f, 905), M("0.00"));
    EXPECT_EQ(historico(f, 905), "+[903] -[904]");
}

// A company that turns the weekly-rest base 912 into a totalling earning
// gets it written by the earning's rules: it replaces its row (ending at
// the amount of the last write it received) and moves 903 by its own
// difference, on top of the rubric that spread into it.
TEST_F(GravadorBases, BaseMontadaComoProventoSegueAsRegrasDoProvento) {
    alteraRubrica(15, "PRODSR", 1);
    alteraRubrica(912, "TIPO", "C");
    alteraRubrica(912, "ACUMULATOTAL", 1);
    const int f = admite();

    grava1(f, 15, "200.00", "10");
    // 903: 200.00 from 15 and 200.00 from 912
    EXPECT_EQ(v(f, 912), M("200.00"));
    EXPECT_EQ(v(f, 903), M("400.00"));

    grava1(f, 15, "300.00", "10");
    // 15 moves by +100.00, which reaches 912 as a write of 100.00: 912 ends
    // at 100.00 (-100.00), so 903 = 400.00 + 100.00 - 100.00.
    EXPECT_EQ(v(f, 15), M("300.00"));
    EXPECT_EQ(v(f, 912), M("100.00"));
    EXPECT_EQ(v(f, 903), M("400.00"));
    EXPECT_EQ(v(f, 905), M("400.00"));
    EXPECT_EQ(v(f, 909), M("300.00"));  // the INSS base is a plain base: it adds
}

// Called on its own, FO_SP_GRAVA_BASE spreads an amount into the rubric's
// bases only: no row of the rubric itself and no totals.
TEST_F(GravadorBases, EspalhamentoAvulsoSoMoveAsBases) {
    const int f = admite();
    const int rubrica = escalar("SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 15", {empresa}).toInt();
    exec("EXECUTE PROCEDURE FO_SP_GRAVA_BASE(1, ?, ?, 3, 2024, 100, 0, 0)", {f, rubrica});
    for (int codigo : {909, 910, 911, 926, 929}) EXPECT_EQ(v(f, codigo), M("100.00")) << codigo;
    EXPECT_EQ(v(f, 906), M("8.00"));
    for (int codigo : {15, 903, 904, 905}) EXPECT_FALSE(linha(1, f, codigo, 2024, 3).has_value()) << codigo;
}

}  // namespace
