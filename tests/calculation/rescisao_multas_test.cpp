// The termination's FGTS fines are not remuneration: written in the month
// of a termination, 32 and 45 reach the fine bases of the guide (933, 934)
// but no FGTS deposit base (906, 910) nor the month's remuneration (926,
// 929).
#include "fixture_calculo.h"

using namespace zorv;
using zorv::teste::M;

namespace {

class RescisaoMultas : public zorv::teste::FixtureCalculo {};

TEST_F(RescisaoMultas, MultasDoFgtsSemIncidenciaDeFgts) {
    for (int codigo : {32, 45}) {
        EXPECT_EQ(escalar("SELECT PROFGT FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = ?", {codigo}).toInt(), 0) << codigo;
        // The company's copy, made from the model.
        EXPECT_EQ(escalar("SELECT PROFGT FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = ?", {empresa, codigo}).toInt(),
                  0)
            << codigo;
    }
    const int f = admite();
    grava(1, f, 32, 2024, 6, M("50"), M("400.00"));
    grava(1, f, 45, 2024, 6, M("50"), M("8.00"));
    EXPECT_EQ(valor(1, f, 32, 2024, 6), M("400.00"));
    EXPECT_EQ(valor(1, f, 45, 2024, 6), M("8.00"));
    EXPECT_EQ(valor(1, f, 933, 2024, 6), M("408.00"));
    EXPECT_EQ(valor(1, f, 934, 2024, 6), M("408.00"));
    for (int base : {906, 910, 926, 929, 903, 904}) EXPECT_EQ(valor(1, f, base, 2024, 6), M("0.00")) << base;
}

}  // namespace
