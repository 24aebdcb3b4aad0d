// The one-time shift conversion: the weekday rules, then whole databases
// (two companies on the same shift code, a second start, a database that
// already lives on grades).
#include "banco.h"
#include "conversao_turnos.h"
#include "teste_base.h"

#include <QSqlQuery>

using namespace zorv;

namespace {

TEST(ConversaoTurnosDia, RegrasDeSaidaEntradaEIntervalo) {
    struct Caso {
        const char* nome;
        HorarioDia dia;
        bool converte;
        const char *entrada = nullptr, *saida = nullptr, *ie = nullptr, *is = nullptr;
    };
    const Caso casos[] = {
        {"dia completo", {"08:00", "12:00", "13:00", "17:00"}, true, "08:00", "17:00", "12:00", "13:00"},
        {"sem tarde, saída 00:00", {"08:00", "12:00", "00:00", "00:00"}, true, "08:00", "12:00", "00:00", "00:00"},
        {"sem saída: sai no almoço", {"08:00", "12:00", "", ""}, true, "08:00", "12:00", "00:00", "00:00"},
        {"sem intervalo", {"22:00", "", "", "06:00"}, true, "22:00", "06:00", "00:00", "00:00"},
        {"almoço igual à volta", {"08:00", "12:00", "12:00", "17:00"}, true, "08:00", "17:00", "00:00", "00:00"},
        {"entrada em branco", {"", "12:00", "13:00", "17:00"}, false},
        {"entrada com máscara vazia", {"  :  ", "12:00", "13:00", "17:00"}, false},
        {"entrada igual à saída", {"08:00", "", "", "08:00"}, false},
        {"sem saída nem almoço", {"08:00", "", "13:00", ""}, false},
        {"sem tarde e sem almoço", {"08:00", "", "00:00", "00:00"}, false},
        {"hora malformada", {"8h00", "12:00", "13:00", "17:00"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto f = ConverteDia(c.dia);
        ASSERT_EQ(f.has_value(), c.converte);
        if (!f) continue;
        EXPECT_EQ(f->entrada.toString("hh:mm"), c.entrada);
        EXPECT_EQ(f->saida.toString("hh:mm"), c.saida);
        EXPECT_EQ(f->intervaloInicio.toString("hh:mm"), c.ie);
        EXPECT_EQ(f->intervaloFim.toString("hh:mm"), c.is);
    }
}

class ConversaoTurnosTest : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The sample company's employees back on shifts, without histories.
        exec("delete from FO_F_HORARIO_GRADE");
        empresa_ = escalar("select min(ID_EMPRESA) from EMPRESAS").toInt();
        // Shift 5: Monday to Friday 08-12/13-17, Saturday 08-12, Sunday off.
        exec("insert into FO_TURNOS (TURCOD, TURGER, SEGENT, SEGALM, SEGTDE, SEGSDA, TERENT, TERALM, TERTDE, TERSDA, "
             "QUAENT, QUAALM, QUATDE, QUASDA, QUIENT, QUIALM, QUITDE, QUISDA, SEXENT, SEXALM, SEXTDE, SEXSDA, "
             "SABENT, SABALM, SABTDE, SABSDA, DOMENT) values (5, 'COMERCIAL 44H', "
             "'08:00', '12:00', '13:00', '17:00', '08:00', '12:00', '13:00', '17:00', '08:00', '12:00', '13:00', '17:00', "
             "'08:00', '12:00', '13:00', '17:00', '08:00', '12:00', '13:00', '17:00', '08:00', '12:00', '00:00', '00:00', '')");
        // Shift 7: nobody uses it. Shift 8: every day blank.
        exec("insert into FO_TURNOS (TURCOD, TURGER, SEGENT) values (7, 'SEM USO', '09:00')");
        exec("insert into FO_TURNOS (TURCOD, TURGER) values (8, 'SEM DIAS')");
        exec("update FO_FUNCIONARIOS set FUNTUR = 5");
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return escalar(sql, v).toInt(); }

    int empresa_ = 0;
};

TEST_F(ConversaoTurnosTest, DuasEmpresasComOMesmoTurnoGanhamGradesProprias) {
    // A second company with three of the employees, one of them on the
    // shift with no weekday, and one employee on a shift that is not there.
    exec("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (900, 900, 'SEGUNDA EMPRESA')");
    QList<int> ids;
    {
        QSqlQuery q = executar(db(), "select ID_FUNCIONARIO from FO_FUNCIONARIOS order by ID_FUNCIONARIO");
        while (q.next()) ids << q.value(0).toInt();
    }
    ASSERT_GE(ids.size(), 6);
    for (int i = 0; i < 3; ++i) exec("update FO_FUNCIONARIOS set ID_EMPRESA = 900 where ID_FUNCIONARIO = ?", {ids[i]});
    exec("update FO_FUNCIONARIOS set FUNTUR = 8 where ID_FUNCIONARIO = ?", {ids[2]});
    exec("update FO_FUNCIONARIOS set FUNTUR = 99 where ID_FUNCIONARIO = ?", {ids[3]});
    const int total = ids.size();

    ConversaoTurnos c(db());
    ASSERT_TRUE(c.Pendente());
    ASSERT_TRUE(c.ExecutaSePendente());

    // The unused shift is gone; the others stay.
    EXPECT_EQ(conta("select count(*) from FO_TURNOS"), 2);
    // Grades: company 1 shift 5, company 900 shifts 5 and 8.
    EXPECT_EQ(conta("select count(*) from FO_HORARIO_GRADE"), 3);
    EXPECT_EQ(conta("select count(*) from FO_HORARIO_GRADE where ID_EMPRESA = ? and TURCOD = 5 and TIPO_JND = 1 "
                    "and RESUMO_HORARIO = 'COMERCIAL 44H' and DESCRICAO = 'COMERCIAL 44H'", {empresa_}),
              1);
    // Per company on shift 5: the weekday row and the Saturday row.
    for (int emp : {empresa_, 900}) {
        SCOPED_TRACE(emp);
        EXPECT_EQ(conta("select count(*) from FO_TURNO_AUX where ID_EMPRESA = ?", {emp}), 2);
        EXPECT_EQ(conta("select count(*) from FO_TURNO_AUX where ID_EMPRESA = ? and TURCOD = 5 and ENTRADA = '08:00' "
                        "and SAIDA = '17:00' and INTV_E = '12:00' and INTV_S = '13:00' and SEG = 1 and TER = 1 and QUA = 1 "
                        "and QUI = 1 and SEX = 1 and SAB is null and DOM is null", {emp}),
                  1);
        EXPECT_EQ(conta("select count(*) from FO_TURNO_AUX where ID_EMPRESA = ? and ENTRADA = '08:00' and SAIDA = '12:00' "
                        "and INTV_E = '00:00' and INTV_S = '00:00' and SAB = 1 and SEG is null", {emp}),
                  1);
        // The slots of its own grade: 08-17 with the 60-minute interval on
        // days 1 to 5, 08-12 without interval on day 6.
        const int grade = conta("select ID_FO_HORARIO_GRADE from FO_HORARIO_GRADE where ID_EMPRESA = ? and TURCOD = 5", {emp});
        EXPECT_EQ(conta("select count(*) from FO_HORARIO where ID_EMPRESA = ?", {emp}), 2);
        EXPECT_EQ(conta("select count(*) from FO_HORARIO h join FO_HORARIO_INTV i on i.ID_FO_HORARIO = h.ID_FO_HORARIO "
                        "where h.ID_EMPRESA = ? and h.ENTRADA = '08:00' and h.SAIDA = '17:00' and h.DURACAO = 0 "
                        "and h.FLEXIVEL = 'N' and h.INICIO_NOTURNO = '22:00' and h.FIM_NOTURNO = '05:00' "
                        "and i.TIPO = 1 and i.DURACAO = 60 and i.INICIO = '12:00' and i.TERMINO = '13:00'", {emp}),
                  1);
        EXPECT_EQ(conta("select count(*) from FO_HORARIO h where h.ID_EMPRESA = ? and h.SAIDA = '12:00' and not exists "
                        "(select 1 from FO_HORARIO_INTV i where i.ID_FO_HORARIO = h.ID_FO_HORARIO)", {emp}),
                  1);
        EXPECT_EQ(escalar("select list(DIA, ',') from (select d.DIA from FO_HORARIO_DIAS d join FO_HORARIO h on "
                          "h.ID_FO_HORARIO = d.ID_FO_HORARIO where d.ID_FO_HORARIO_GRADE = ? and h.SAIDA = '17:00' "
                          "order by d.DIA)", {grade}).toString(),
                  "1,2,3,4,5");
        EXPECT_EQ(conta("select count(*) from FO_HORARIO_DIAS d join FO_HORARIO h on h.ID_FO_HORARIO = d.ID_FO_HORARIO "
                        "where d.ID_FO_HORARIO_GRADE = ? and d.DIA = 6 and h.SAIDA = '12:00'", {grade}),
                  1);
    }
    EXPECT_EQ(conta("select count(*) from FO_HORARIO_DIAS"), 12);

    // Histories: everyone on an existing shift, from 01/01/2010, on the
    // grade of its own company and shift; the employee on shift 99 none.
    EXPECT_EQ(conta("select count(*) from FO_F_HORARIO_GRADE"), total - 1);
    EXPECT_EQ(conta("select count(*) from FO_F_HORARIO_GRADE where DATA <> '2010-01-01'"), 0);
    EXPECT_EQ(conta("select count(*) from FO_F_HORARIO_GRADE h join FO_FUNCIONARIOS f on f.ID_FUNCIONARIO = h.ID_FUNCIONARIO "
                    "join FO_HORARIO_GRADE g on g.ID_FO_HORARIO_GRADE = h.ID_HORARIO_GRADE "
                    "where g.ID_EMPRESA = f.ID_EMPRESA and g.TURCOD = f.FUNTUR"),
              total - 1);
    EXPECT_EQ(conta("select count(*) from FO_F_HORARIO_GRADE where ID_FUNCIONARIO = ?", {ids[3]}), 0);
    EXPECT_EQ(conta("select count(*) from SI_PARAMETROS where PARAMETRO = ?", {kParametroConversaoTurnos}), 1);

    // A second start changes nothing.
    const QString antes = escalar("select list(ID_FO_HORARIO) from FO_HORARIO").toString();
    EXPECT_FALSE(c.Pendente());
    EXPECT_FALSE(ConversaoTurnos(db()).ExecutaSePendente());
    EXPECT_EQ(escalar("select list(ID_FO_HORARIO) from FO_HORARIO").toString(), antes);
    EXPECT_EQ(conta("select count(*) from FO_F_HORARIO_GRADE"), total - 1);
}

TEST_F(ConversaoTurnosTest, SemDiaConvertidoAMarcaImpedeNovaConversao) {
    exec("update FO_FUNCIONARIOS set FUNTUR = 8");
    ASSERT_TRUE(ConversaoTurnos(db()).ExecutaSePendente());
    EXPECT_EQ(conta("select count(*) from FO_TURNO_AUX"), 0);
    EXPECT_EQ(conta("select count(*) from FO_HORARIO"), 0);
    // The working table is empty again, yet the mark keeps it done.
    EXPECT_FALSE(ConversaoTurnos(db()).Pendente());
}

TEST_F(ConversaoTurnosTest, BancoQueJaTemHistoricosFicaIntocado) {
    // One employee with a grade history: the database lives on grades.
    const int grade = conta("select min(ID_FO_HORARIO_GRADE) from FO_HORARIO_GRADE");
    ASSERT_GT(grade, 0);
    exec("insert into FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
         "values (gen_id(GEN_ID_FO_CAD, 1), (select min(ID_FUNCIONARIO) from FO_FUNCIONARIOS), ?, '2015-01-01')",
         {grade});
    const QString grades = escalar("select list(ID_FO_HORARIO_GRADE) from FO_HORARIO_GRADE").toString();
    const int horarios = conta("select count(*) from FO_HORARIO");
    EXPECT_FALSE(ConversaoTurnos(db()).ExecutaSePendente());
    EXPECT_EQ(escalar("select list(ID_FO_HORARIO_GRADE) from FO_HORARIO_GRADE").toString(), grades);
    EXPECT_EQ(conta("select count(*) from FO_HORARIO"), horarios);
    EXPECT_EQ(conta("select count(*) from FO_TURNOS"), 3);
    EXPECT_EQ(conta("select count(*) from FO_F_HORARIO_GRADE"), 1);
}

TEST_F(ConversaoTurnosTest, FalhaDesfazTudo) {
    // The weekday rows fail, after the deletions and the grades ran.
    exec("create exception E_TESTE 'falha de teste'");
    exec("create trigger T_FALHA for FO_HORARIO_DIAS before insert as begin exception E_TESTE; end");
    const int horarios = conta("select count(*) from FO_HORARIO");
    ASSERT_GT(horarios, 0);
    EXPECT_THROW(ConversaoTurnos(db()).ExecutaSePendente(), ErroBanco);
    EXPECT_EQ(conta("select count(*) from FO_HORARIO"), horarios);
    EXPECT_EQ(conta("select count(*) from FO_TURNOS"), 3);
    EXPECT_EQ(conta("select count(*) from FO_TURNO_AUX"), 0);
    EXPECT_TRUE(ConversaoTurnos(db()).Pendente());
}

}  // namespace
