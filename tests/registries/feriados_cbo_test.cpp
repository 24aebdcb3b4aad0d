// The template's holidays and what the day counts make of them, and the CBO
// check of the functions registry.
#include "teste_base.h"

#include "banco.h"

#include <QDate>
#include <QSqlQuery>

namespace {

using zorv::teste::BancoTeste;

class FeriadosCbo : public BancoTeste {};

TEST_F(FeriadosCbo, SoFeriadosDeDataFixaSemeados) {
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FERIADO").toInt(), 9);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FERIADO WHERE DIAMES IN ('13/02', '30/03', '01/04', '31/05')").toInt(), 0);
}

TEST_F(FeriadosCbo, DiasDaSemanaDeMarcoEAbrilDe2024) {
    // April 2024 starts on a Monday: Mondays 1, 8, 15, 22, 29; Sundays 7, 14,
    // 21 (Tiradentes, already a Sunday), 28. March 2024 starts on a Friday:
    // Saturdays 2 ... 30 and Sundays 3 ... 31, five each.
    struct Caso {
        QDate inicio, fim;
        int domingos, segundas, sextas, sabados;
    };
    const Caso casos[] = {
        {QDate(2024, 4, 1), QDate(2024, 4, 30), 4, 5, 4, 4},
        {QDate(2024, 3, 1), QDate(2024, 3, 31), 5, 4, 5, 5},
        // November 2024 starts on a Friday: Sundays 3 ... 24, plus Saturday
        // 02/11, Friday 15/11 and Wednesday 20/11, a national holiday from
        // 2024 (Lei 14.759/2023).
        {QDate(2024, 11, 1), QDate(2024, 11, 30), 7, 4, 4, 4},
        // November 2023 (a Wednesday first): Sundays 5 ... 26, plus Thursday
        // 02/11 and Wednesday 15/11; Monday 20/11/2023 was no national
        // holiday yet: four Mondays (6, 13, 20, 27).
        {QDate(2023, 11, 1), QDate(2023, 11, 30), 6, 4, 4, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio.toString("MM/yyyy").toStdString());
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT OUT_DOMINGO, OUT_SEGUNDA, OUT_SEXTA, OUT_SABADO FROM FU_DIA_SEMANA_NO_MES(?, ?)",
                                     {c.inicio, c.fim});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.domingos);
        EXPECT_EQ(q.value(1).toInt(), c.segundas);
        EXPECT_EQ(q.value(2).toInt(), c.sextas);
        EXPECT_EQ(q.value(3).toInt(), c.sabados);
    }
}

TEST_F(FeriadosCbo, ChecaCboValido) {
    struct Caso {
        QVariant cbo;
        int valido;
    };
    const Caso casos[] = {
        {QString(""), 1},
        {QVariant(QMetaType(QMetaType::QString)), 1},  // null: no CBO either
        {QString("010105"), 1},                        // seeded
        {QString("999999"), 0},
        {QString("01010"), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cbo.toString().toStdString());
        EXPECT_EQ(escalar("SELECT VALIDO FROM CHECA_CBO_VALIDO(?)", {c.cbo}).toInt(), c.valido);
    }
}

}  // namespace
