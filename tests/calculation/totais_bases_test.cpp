// The totals 903, 904 and 905 are written for every amount that counts in
// them. Without incidences they spread into no base; a company that gives a
// total an incidence still gets it spread like any other rubric.
#include "fixture_calculo.h"

namespace {

using zorv::teste::FixtureCalculo;
using zorv::teste::M;

class TotaisBases : public FixtureCalculo {};

TEST_F(TotaisBases, TotalComIncidenciaEspalhaNaBaseSemIncidenciaNao) {
    const int f = admite();
    // Rubric 1 has no weekly-rest incidence of its own.
    alteraRubrica(1, "PRODSR", 0);
    grava(1, f, 1, 2024, 3, M("30"), M("1000"));
    EXPECT_EQ(valor(1, f, 903, 2024, 3), M("1000.00"));
    EXPECT_FALSE(linha(1, f, 912, 2024, 3).has_value());

    // 903 now counts for the weekly rest on variable earnings: every amount
    // it receives enters 912 (a deduction moves 904 and 905, not 903).
    alteraRubrica(903, "PRODSR", 1);
    const int g = admite();
    grava(1, g, 1, 2024, 3, M("30"), M("1000"));
    grava(1, g, 524, 2024, 3, {}, M("50"));
    grava(1, g, 15, 2024, 3, M("10"), M("200"));
    EXPECT_EQ(valor(1, g, 903, 2024, 3), M("1200.00"));
    EXPECT_EQ(valor(1, g, 905, 2024, 3), M("1150.00"));
    EXPECT_EQ(valor(1, g, 912, 2024, 3), M("1200.00"));
}

}  // namespace
