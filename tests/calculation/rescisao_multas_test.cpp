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
    // LC 110/2001 art. 1): 35 = 124.13, 44 = 10.01 and 36 = 16.33 with the
    // fines as written then, each 50 % of the bases so far rounded once
    // less the fines before it: 32 = 62.065 -> 62.07; 45 = 50 % of 134.14
    // = 67.07 - 62.07 = 5.00; 46 = 50 % of 150.47 = 75.235 -> 75.24 - 67.07
    // = 8.17. The worker's fines on the form add up to 40 % of 150.47 =
    // 60.188 -> 60.19, split the same way: 124.13 x 40 % = 49.652 -> 49.65;
    // 134.14 x 40 % = 53.656 -> 53.66 - 49.65 = 4.01; 60.19 - 53.66 = 6.53
    // (each 40 % of its 50 % row rounded alone: 49.66 + 4.00 + 6.54 =
    // 60.20). The contribution is the rest of each row: 62.07 - 49.65 =
    // 12.42, 5.00 - 4.01 = 0.99, 8.17 - 6.53 = 1.64 (15.05 = 75.24 -
    // 60.19).
    const int f = admite();
    grava(1, f, 35, 2024, 6, M("8"), M("124.13"));
    grava(1, f, 44, 2024, 6, M("8"), M("10.01"));
    grava(1, f, 36, 2024, 6, M("8"), M("16.33"));
    grava(1, f, 32, 2024, 6, M("50"), M("62.07"));
    grava(1, f, 45, 2024, 6, M("50"), M("5.00"));
    grava(1, f, 46, 2024, 6, M("50"), M("8.17"));
    const int temp = escalar("SELECT OUT_ID_TEMP FROM FO_SP_REL_TERMORESCICAO(2024, 6, ?, 'A')", {f}).toInt();
    QStringList linhas;
    QSqlQuery q = executar(db(), "SELECT NOME, VALOR FROM FO_TEMP_RESCISAO WHERE ID_TEMP = ? AND TIPO = 'I' "
                                 "AND ID_PRODCOD IN (32, 45, 46) ORDER BY ID_SEQ",
                           {temp});
    while (q.next()) linhas << q.value(0).toString().trimmed() + "=" + QString::fromStdString(lerMoeda(q, 1)->textoBr(2));
    EXPECT_EQ(linhas.join(" | ").toStdString(),
              "MULTA FGTS 40% S/QUITACAO=49,65 | CONTRIB. SOCIAL 10% S/QUITACAO (EMPREGADOR)=12,42 | "
              "MULTA FGTS 40% S/13S INDENIZADO=4,01 | CONTRIB. SOCIAL 10% S/13S INDENIZADO (EMPREGADOR)=0,99 | "
              "MULTA FGTS 40% S/13 SALARIO=6,53 | CONTRIB. SOCIAL 10% S/13 SALARIO (EMPREGADOR)=1,64");
}

}  // namespace
