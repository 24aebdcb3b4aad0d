// The termination's FGTS fines are not remuneration: written in the month
// of a termination, 32 and 45 reach the fine bases of the guide (933, 934)
// but no FGTS deposit base (906, 910) nor the month's remuneration (926,
// 929). On the termination form the fines' rows add up to the fine on
// their total.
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

TEST_F(RescisaoMultas, TermoDivideAsMultasAntigasParaSomarAMultaDoTotal) {
    // A termination calculated when the fine rubrics held 50 % (the
    // worker's 40 % of Lei 8.036/1990 art. 18 § 1 and the employer's 10 % of
    // LC 110/2001 art. 1): 35 = 124.13 and 36 = 16.33 with the fines as
    // written then, 32 = 50 % of 124.13 = 62.065 -> 62.07 and 46 = 50 % of
    // 140.46 = 70.23 - 62.07 = 8.16. The worker's fines on the form are 40 %
    // of 140.46 = 56.184 -> 56.18, split as 124.13 x 40 % = 49.652 -> 49.65
    // and 56.18 - 49.65 = 6.53 (each 40 % of its 50 % row rounded alone:
    // 49.66 + 6.53 = 56.19); the contribution is the rest of each row,
    // 62.07 - 49.65 = 12.42 and 8.16 - 6.53 = 1.63.
    const int f = admite();
    grava(1, f, 35, 2024, 6, M("8"), M("124.13"));
    grava(1, f, 36, 2024, 6, M("8"), M("16.33"));
    grava(1, f, 32, 2024, 6, M("50"), M("62.07"));
    grava(1, f, 46, 2024, 6, M("50"), M("8.16"));
    const int temp = escalar("SELECT OUT_ID_TEMP FROM FO_SP_REL_TERMORESCICAO(2024, 6, ?, 'A')", {f}).toInt();
    QStringList linhas;
    QSqlQuery q = executar(db(), "SELECT NOME, VALOR FROM FO_TEMP_RESCISAO WHERE ID_TEMP = ? AND TIPO = 'I' "
                                 "AND ID_PRODCOD IN (32, 46) ORDER BY ID_SEQ",
                           {temp});
    while (q.next()) linhas << q.value(0).toString().trimmed() + "=" + QString::fromStdString(lerMoeda(q, 1)->textoBr(2));
    EXPECT_EQ(linhas.join(" | ").toStdString(),
              "MULTA FGTS 40% S/QUITACAO=49,65 | CONTRIB. SOCIAL 10% S/QUITACAO (EMPREGADOR)=12,42 | "
              "MULTA FGTS 40% S/13 SALARIO=6,53 | CONTRIB. SOCIAL 10% S/13 SALARIO (EMPREGADOR)=1,63");
}

}  // namespace
