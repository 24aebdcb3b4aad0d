// The stages of the monthly payroll around the wage: leaves, absences,
// vacation days in the month, transport voucher, alimony on the net pay,
// premiums, the hourly paid and the flat INSS of directors.
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

#include <functional>

namespace {

using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;
using zorv::teste::texto;

class MensalEventos : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        // No holidays: April 2024 has 26 days Monday to Saturday and 4
        // Sundays, 22 days Monday to Friday.
        exec("DELETE FROM FERIADO");
    }
    void espera(int f, int codigo, int ano, int mes, const char* valor, const char* referencia = nullptr) {
        SCOPED_TRACE(codigo);
        auto l = linha(1, f, codigo, ano, mes);
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(valor));
        if (referencia) { EXPECT_EQ(l->referencia, M(referencia)); }
    }
    void semLinha(int f, int codigo, int ano, int mes) { EXPECT_FALSE(linha(1, f, codigo, ano, mes).has_value()) << codigo; }
};

TEST_F(MensalEventos, AfastamentosDoMes) {
    // salary 3000.00; April has 30 days: 100.00 a day
    struct Caso {
        const char* nome;
        QDate inicio, retorno;  // no return: still open
        int motivo;             // the leave registry's reason
        int mes;
        const char* salario;    // rubric 1, nullptr: none
        int codigo;             // the leave's rubric
        const char* valor;
        const char* dias;
        int codigo2;            // a second rubric, 0: none
        const char* valor2;
        const char* mensal = "3000";  // the month's salary
        QDate antesInicio = {}, antesRetorno = {};  // an earlier leave, with full rights
    } casos[] = {
        // sickness from 5 April, back on 14 April: the return date is a
        // working day, so the leave is 5 to 13 April, 9 days paid by the
        // company, 9 x 100.00 = 900.00; wage 30 - 9 = 21 days, 2100.00
        {"doenca dentro do mes", QDate(2024, 4, 5), QDate(2024, 4, 14), 6, 4, "2100.00", 16, "900.00", "9", 0, nullptr},
        // open sickness since 22 March: 10 days before April, so the company
        // pays 15 - 10 = 5 days and social security the other 25
        {"doenca vinda do mes anterior", QDate(2024, 3, 22), {}, 6, 4, nullptr, 16, "500.00", "5", 95, "2500.00"},
        {"acidente dentro do mes", QDate(2024, 4, 5), QDate(2024, 4, 14), 3, 4, "2100.00", 14, "900.00", "9", 0, nullptr},
        // full rights over the whole month: the month's pay
        {"direitos integrais o mes todo", QDate(2024, 3, 1), QDate(2024, 6, 1), 2, 4, nullptr, 21, "3000.00", "30", 0, nullptr},
        // open accident since 24 February 2024, six days before March (31
        // days): the company pays 15 - 6 = 9 days, 3100.00 / 30 x 9 =
        // 930.00, social security the rest of a 30-day month, 21 days,
        // 3100.00 / 30 x 21 = 2170.00; the sickness pair, with no leave
        // days, writes nothing
        {"acidente vindo do mes anterior", QDate(2024, 2, 24), {}, 3, 3, nullptr, 14, "930.00", "9", 94, "2170.00", "3100"},
        // full rights from 20 March, back on 5 April (4 days of April, 12
        // before it), then sickness from 10 April, back on 20 April (10 to
        // 19, 10 days): the earlier days are not the sickness's own, so the
        // company pays all 10, 1000.00; wage 30 - 14 days, 1600.00
        {"doenca depois de licenca com direitos", QDate(2024, 4, 10), QDate(2024, 4, 20), 6, 4, "1600.00", 16, "1000.00", "10",
         21, "400.00", "3000", QDate(2024, 3, 20), QDate(2024, 4, 5)},
        // sickness from 3 June 2024, "Data de retorno" 24 June: the leave is
        // 3 to 23 June, 21 days: the company's 15 (15 x 100.00 = 1500.00) and
        // social security's 6 (600.00); worked 1, 2 and 24 to 30 June, 9 days,
        // 900.00 (June has 30 days)
        {"doenca com retorno no mesmo mes", QDate(2024, 6, 3), QDate(2024, 6, 24), 6, 6, "900.00", 16, "1500.00", "15", 95,
         "600.00"},
        // from 5 March 2024 to 10 March 2025: March 2024 by year and month;
        // the days worked by the calendar, 1 to 4 March: 4 x 100.00 =
        // 400.00; the leave to the month's end the rest of a 30-day month,
        // 30 - 4 = 26 days (the 31st not counted): 26 x 100.00 = 2600.00
        {"retorno no mesmo mes do ano seguinte", QDate(2024, 3, 5), QDate(2025, 3, 10), 2, 3, "400.00", 21, "2600.00", "26", 0,
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Admissao a;
        a.salario = M(c.mensal);
        const int f = admite(a);
        if (c.antesInicio.isValid()) afastamento(f, c.antesInicio, c.antesRetorno, 2);
        afastamento(f, c.inicio, c.retorno, c.motivo);
        calculaMensal({f}, 2024, c.mes);
        if (c.salario)
            espera(f, 1, 2024, c.mes, c.salario);
        else
            semLinha(f, 1, 2024, c.mes);
        espera(f, c.codigo, 2024, c.mes, c.valor, c.dias);
        if (c.codigo2) espera(f, c.codigo2, 2024, c.mes, c.valor2);
        if (c.codigo2 != 95) semLinha(f, 95, 2024, c.mes);
        // one kind's leave never writes the other kind's rubrics
        if (c.motivo == 3)
            for (int outro : {16, 95}) semLinha(f, outro, 2024, c.mes);
        if (c.motivo == 6)
            for (int outro : {14, 94}) semLinha(f, outro, 2024, c.mes);
    }
}

TEST_F(MensalEventos, FgtsNoAfastamentoSoNoAcidenteDeTrabalho) {
    // The FGTS deposit goes on during a leave only for a work accident (and
    // military service): Lei 8.036/1990 art. 15 § 5, Decreto 99.684/1990
    // art. 28. Salary 2400.00 in June 2024 (30 days, 80.00 a day), a leave
    // from 11/06 still open: worked 1 to 10 June, 10 x 80.00 = 800.00; the
    // company's 15 days, 11 to 25 June, 15 x 80.00 = 1200.00; social
    // security's 5 days, 26 to 30 June, 5 x 80.00 = 400.00.
    struct Caso {
        const char* nome;
        int motivo;
        int codigoEmpresa, codigoInss;
        const char* base;      // 910 and 926
        const char* deposito;  // 906, 8 %
    } casos[] = {
        // sickness: 800.00 + 1200.00 = 2000.00, 2000.00 x 8 % = 160.00
        {"doenca", 6, 16, 95, "2000.00", "160.00"},
        // work accident: 800.00 + 1200.00 + 400.00 = 2400.00, x 8 % = 192.00
        {"acidente de trabalho", 3, 14, 94, "2400.00", "192.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Admissao a;
        a.salario = M("2400");
        const int f = admite(a);
        afastamento(f, QDate(2024, 6, 11), {}, c.motivo);
        calculaMensal({f}, 2024, 6);
        espera(f, 1, 2024, 6, "800.00");
        espera(f, c.codigoEmpresa, 2024, 6, "1200.00", "15");
        espera(f, c.codigoInss, 2024, 6, "400.00", "5");
        espera(f, 910, 2024, 6, c.base);
        espera(f, 926, 2024, 6, c.base);
        espera(f, 906, 2024, 6, c.deposito, "8");
    }
}

TEST_F(MensalEventos, AfastamentoEmTrintaAvosEmFevereiroEEmMesDe31Dias) {
    // salary 3000.00, a day 3000.00 / 30 = 100.00 in every month. Days worked
    // by the calendar; a leave to the month's end takes the rest of a 30-day
    // month (February gains its 29th and 30th, a 31-day month loses the 31st);
    // a whole month, worked or away, is 30 days. The return date is a
    // working day: a leave to the 28th returns on 1 March.
    struct Caso {
        const char* nome;
        QDate inicio, retorno;  // no return: still open
        int motivo;
        int ano, mes;
        const char* salario;     // rubric 1, nullptr: none
        int codigo;              // the leave's rubric (paid by the company or full rights)
        const char* valor;       // nullptr: no row
        const char* dias;
        const char* inss;        // the social-security rubric (94/95), nullptr: none
        const char* inssDias;
    } casos[] = {
        // full rights 1 to 28 February 2025: 28 + 2 = 30 days, 30 x 100.00
        {"direitos integrais fevereiro inteiro", QDate(2025, 2, 1), QDate(2025, 3, 1), 2, 2025, 2, nullptr, 21, "3000.00", "30",
         nullptr, nullptr},
        // sickness since 10 January 2025 (22 days before February: the
        // company's 15 are spent): social security the whole month, 30 x
        // 100.00 = 3000.00 (not 28 x 100.00 = 2800.00)
        {"doenca vinda de janeiro fevereiro inteiro", QDate(2025, 1, 10), {}, 6, 2025, 2, nullptr, 16, nullptr, nullptr,
         "3000.00", "30"},
        // sickness 1 to 28 February 2025: the company's 15 days (1500.00), social
        // security 13 + 2 = 15 days (1500.00): 30 in all
        {"doenca de 1 a 28 de fevereiro", QDate(2025, 2, 1), QDate(2025, 3, 1), 6, 2025, 2, nullptr, 16, "1500.00", "15",
         "1500.00", "15"},
        // full rights from 15 February 2025 on: worked 1 to 14, 14 x 100.00
        // = 1400.00; the leave 30 - 14 = 16 days, 1600.00
        {"direitos integrais de 15 de fevereiro ao fim", QDate(2025, 2, 15), {}, 2, 2025, 2, "1400.00", 21, "1600.00", "16",
         nullptr, nullptr},
        // sickness from 15 February 2025 on: worked 14 days, 1400.00; the
        // company's days in February 15 to 28, 14 x 100.00 = 1400.00 (its
        // 15th is 1 March); the month's other 2 days social security's, 200.00
        {"doenca de 15 de fevereiro ao fim", QDate(2025, 2, 15), {}, 6, 2025, 2, "1400.00", 16, "1400.00", "14", "200.00", "2"},
        // full rights 1 to 10 February 2025 (back on the 11th): 10 days,
        // 1000.00; worked 11 to 28 February, to the month's end: 30 - 10 =
        // 20 days, 2000.00
        {"direitos integrais de 1 a 10 de fevereiro", QDate(2025, 2, 1), QDate(2025, 2, 11), 2, 2025, 2, "2000.00", 21, "1000.00",
         "10", nullptr, nullptr},
        // February 2024 has 29 days: full rights from the 10th on, worked 9
        // days (900.00), the leave 30 - 9 = 21 days (2100.00)
        {"direitos integrais de 10 de fevereiro de 2024 ao fim", QDate(2024, 2, 10), {}, 2, 2024, 2, "900.00", 21, "2100.00",
         "21", nullptr, nullptr},
        // March 2024: full rights from the 17th on, worked 1 to 16 (1600.00),
        // the leave 30 - 16 = 14 days (1400.00)
        {"direitos integrais de 17 de marco ao fim", QDate(2024, 3, 17), {}, 2, 2024, 3, "1600.00", 21, "1400.00", "14", nullptr,
         nullptr},
        // March 2024: sickness from the 17th on, worked 16 days (1600.00), the
        // company the other 14 of the month (1400.00)
        {"doenca de 17 de marco ao fim", QDate(2024, 3, 17), {}, 6, 2024, 3, "1600.00", 16, "1400.00", "14", nullptr, nullptr},
        // sickness since 20 January 2025, back on 3 February: 2 days of
        // February (1 and 2); 12 days before it, so the company still owed
        // 15 - 12 = 3, but the leave has only 2 in the month: 200.00 (not
        // 300.00); worked 3 to 28 February, to the month's end: 30 - 2 = 28
        // days, 2800.00
        {"doenca de janeiro ate 2 de fevereiro", QDate(2025, 1, 20), QDate(2025, 2, 3), 6, 2025, 2, "2800.00", 16, "200.00", "2",
         nullptr, nullptr},
        // a leave in the middle of February 2025, 10 to 19 (back on the
        // 20th): 10 days (1000.00), the month's other 20 thirtieths worked
        // (2000.00)
        {"direitos integrais no meio de fevereiro", QDate(2025, 2, 10), QDate(2025, 2, 20), 2, 2025, 2, "2000.00", 21, "1000.00",
         "10", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        afastamento(f, c.inicio, c.retorno, c.motivo);
        calculaMensal({f}, c.ano, c.mes);
        if (c.salario)
            espera(f, 1, c.ano, c.mes, c.salario);
        else
            semLinha(f, 1, c.ano, c.mes);
        if (c.valor)
            espera(f, c.codigo, c.ano, c.mes, c.valor, c.dias);
        else
            semLinha(f, c.codigo, c.ano, c.mes);
        const int inss = c.motivo == 3 ? 94 : 95;
        if (c.inss)
            espera(f, inss, c.ano, c.mes, c.inss, c.inssDias);
        else
            semLinha(f, inss, c.ano, c.mes);
    }
    // the advance by a fixed 600.00 counts the same thirtieths: full rights 1
    // to 15 March 2024 (back on the 16th), 30 - 15 = 15 days, 15 x 600.00 /
    // 30 = 300.00 (not 31 - 15 = 16 days, 320.00); a maternity leave over the whole of February
    // 2025 with the advance asked for during it keeps the whole 600.00
    {
        SCOPED_TRACE("adiantamento");
        const int f = admite();
        alteraFuncionario(f, "FUNADT", 1);
        alteraFuncionario(f, "FUNVAQ", texto(M("600.00")));
        afastamento(f, QDate(2024, 3, 1), QDate(2024, 3, 16), 2);
        calculaAdiantamento({f}, 2024, 3);
        EXPECT_EQ(valor(2, f, 5, 2024, 3), M("300.00"));
        const int g = admite();
        alteraFuncionario(g, "FUNADT", 1);
        alteraFuncionario(g, "FUNVAQ", texto(M("600.00")));
        afastamento(g, QDate(2025, 1, 20), {}, 5);
        calculaAdiantamento({g}, 2025, 2, {}, true);
        EXPECT_EQ(valor(2, g, 5, 2025, 2), M("600.00"));
    }
}

TEST_F(MensalEventos, FaltasEmDiasOuHorasNoDescontoENaInsalubridade) {
    // insalubrity 20 % of the minimum wage: 1412.00 x 20 % = 282.40 for a full month
    {
        SCOPED_TRACE("registro de faltas");
        const int f = admite();
        alteraFuncionario(f, "FUNPIN", texto(M("20")));
        alteraFuncionario(f, "FUNMOB", "M");
        lanca(f, {.codigo = 512, .mes = 4, .quantidade = M("5")});  // replaced by the register
        for (QDate d : {QDate(2024, 4, 8), QDate(2024, 4, 9)})    // Monday and Tuesday of one week
            exec("INSERT INTO FO_MOVIMENTO_FALTAS (ID_MOVIMENTO_FALTAS, ID_FUNCIONARIO, DATA) "
                 "VALUES ((SELECT COALESCE(MAX(ID_MOVIMENTO_FALTAS), 0) + 1 FROM FO_MOVIMENTO_FALTAS), ?, ?)",
                 {f, d});
        calculaMensal({f}, 2024, 4);
        EXPECT_EQ(escalar("SELECT SUM(DIGQTD) FROM FO_EVENTOS_LANCADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 512", {f}).toInt(), 2);
        espera(f, 512, 2024, 4, "200.00", "2");  // 2 x 100.00
        espera(f, 538, 2024, 4, "100.00", "1");  // one week's rest
        espera(f, 965, 2024, 4, "1412.00");
        // 282.40 x (30 - 2) / 30 = 263.5733
        espera(f, 7, 2024, 4, "263.57", "28");
    }
    {
        SCOPED_TRACE("falta em horas");
        const int f = admite();
        alteraFuncionario(f, "FUNPIN", texto(M("20")));
        alteraFuncionario(f, "FUNMOB", "M");
        lanca(f, {.codigo = 512, .mes = 4, .referencia = M("16")});
        calculaMensal({f}, 2024, 4);
        // 16 hours x 3000.00 / 220 = 218.1818
        espera(f, 512, 2024, 4, "218.18", "16");
        // 16 hours = 16 x 30 / 220 = 2.1818 days: 282.40 x 27.8182 / 30 = 261.8620
        espera(f, 7, 2024, 4, "261.86");
    }
}

TEST_F(MensalEventos, FeriasDentroDoMes) {
    const int f = admite();
    const int periodo = escalar("SELECT GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) VALUES (?, ?, '2023-01-02', 1)",
         {periodo, f});
    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, INICIO_GOZO, TERMINO_GOZO, ABONO, SITUACAO) "
         "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS_G, 1), ?, '2024-04-11', '2024-04-30', 0, 1)",
         {periodo});
    // what the vacation movement paid for April: 20 days, and their advance
    grava(5, f, 962, 2024, 4, M("20"), M("2000.00"));
    grava(5, f, 963, 2024, 4, M("20"), M("1600.00"));
    calculaMensal({f}, 2024, 4);

    espera(f, 1, 2024, 4, "1000.00", "10");  // 1 to 10 April: 10 x 100.00
    espera(f, 9, 2024, 4, "2000.00", "20");
    espera(f, 37, 2024, 4, "666.67");        // 2000.00 / 3 = 666.6667
    espera(f, 513, 2024, 4, "1600.00", "20");
    // INSS on 1000.00 + 2000.00 + 666.67 = 3666.67, progressive: 105.90 +
    // 112.9212 + (3666.67 - 2666.68) x 12 % = 119.9988 -> 338.82
    espera(f, 501, 2024, 4, "338.82");
    // the vacation IRRF base keeps 9 and 37; the month's INSS lowers only 911
    espera(f, 918, 2024, 4, "2666.67");
    espera(f, 911, 2024, 4, "661.18");       // 1000.00 - 338.82
    // 3666.67 - 1600.00 - 338.82
    espera(f, 905, 2024, 4, "1727.85");
}

TEST_F(MensalEventos, ValeTransporteAteOLimite) {
    const int turno = 901;
    exec("INSERT INTO FO_TURNOS (TURCOD, TURGER, SEGENT, SEGSDA, TERENT, TERSDA, QUAENT, QUASDA, QUIENT, QUISDA, "
         "SEXENT, SEXSDA, SABENT) VALUES (?, 'COMERCIAL', '08:00', '17:00', '08:00', '17:00', '08:00', '17:00', "
         "'08:00', '17:00', '08:00', '17:00', '08:00')",
         {turno});  // Saturday has one time only: not a working day
    exec("INSERT INTO FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRVPA) VALUES (901, 'ONIBUS', '4.40')");
    struct Caso {
        const char* nome;
        const char* salario;
        bool linha;            // a voucher line of 2 a day at 4.40
        const char* digitado;  // the clerk's cost of the month, nullptr: none
        const char* desconto;  // 520, nullptr: no row
    } casos[] = {
        // 22 working days x 2 x 4.40 = 193.60 above 6 % of 3000.00 = 180.00
        {"limitado a 6 %", "3000.00", true, nullptr, "180.00"},
        // 6 % of 5000.00 = 300.00: the cost
        {"custo abaixo do limite", "5000.00", true, nullptr, "193.60"},
        {"sem custo", "3000.00", false, nullptr, nullptr},
        {"valor digitado pelo usuario", "3000.00", true, "100.00", "100.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.salario = M(c.salario)});
        alteraFuncionario(f, "FUNVAT", 1);
        alteraFuncionario(f, "FUNTUR", turno);
        if (c.linha)
            exec("INSERT INTO FO_FUNCIONARIOS_VT (ID_FUNCIONARIOS_VT, ID_FUNCIONARIO, ID_EMPRESA_TRANSPORTE, QUANTIDADE) "
                 "VALUES (?, ?, 901, 2)",
                 {f, f});
        if (c.digitado)
            exec("INSERT INTO FO_VT_CALCULADO (ID_VT_CALCULADO, MOVIMENTO, ID_FUNCIONARIO, ID_LINHA, QTD_TOTAL, VALOR_TOTAL, "
                 "QTD_DIA, LANCAMENTO) VALUES (GEN_ID(GEN_ID_VT_CALCULADO, 1), '2024-04-01', ?, 901, 20, " +
                     QString::fromLatin1(zorv::teste::kNum) + ", 2, 1)",
                 {f, texto(M(c.digitado))});
        calculaMensal({f}, 2024, 4);
        auto l = linha(1, f, 520, 2024, 4);
        EXPECT_EQ(l.has_value(), c.desconto != nullptr);
        if (l && c.desconto) {
            EXPECT_EQ(l->valor, M(c.desconto));
            EXPECT_EQ(l->referencia, M("6"));
        }
        if (c.linha && !c.digitado) {
            QSqlQuery q = zorv::executar(db(), "SELECT QTD_TOTAL, VALOR_TOTAL FROM FO_VT_CALCULADO WHERE ID_FUNCIONARIO = ?", {f});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 44);
            EXPECT_EQ(zorv::lerMoedaOuZero(q, "VALOR_TOTAL"), M("193.60"));
        }
    }
}

TEST_F(MensalEventos, AdicionalNoturnoSemAsHorasDasFaltas) {
    // Night work all month: 30 days x 8 = 240 hours, less the absences in
    // hours (a quantity counts 8 hours a day). Hour value 3000.00 / 220;
    // the rubric's 20 %.
    struct Caso {
        const char* nome;
        const char* quantidade;  // entry 512, nullptr: none
        const char* referencia;
        const char* horas;
        const char* valor;
    } casos[] = {
        // 240 x 3000.00 / 220 x 20 % = 654.5454
        {"sem faltas", nullptr, nullptr, "240", "654.55"},
        // (240 - 2 x 8) = 224 x 3000.00 / 220 x 20 % = 610.9090
        {"faltas em dias", "2", nullptr, "224", "610.91"},
        {"faltas em horas", nullptr, "16", "224", "610.91"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        alteraFuncionario(f, "FUNNOT", 1);
        if (c.quantidade) lanca(f, {.codigo = 512, .mes = 4, .quantidade = M(c.quantidade)});
        if (c.referencia) lanca(f, {.codigo = 512, .mes = 4, .referencia = M(c.referencia)});
        calculaMensal({f}, 2024, 4);
        espera(f, 60, 2024, 4, c.valor, c.horas);
    }
}

TEST_F(MensalEventos, PensaoSobreOLiquido) {
    // Alimony as 30 % of the net pay, March 2024, no dependants. The alimony
    // is a legal deduction from the income-tax base (Lei 7.713/1988 art. 4
    // II), so the net it is a share of carries the tax of the base the
    // alimony itself leaves: P = 0.30 x (gross - INSS - IRRF(gross - INSS -
    // P)), not the tax of the base before it.
    struct Caso {
        const char* salario;
        const char* inss;
        const char* pensao;
        const char* base;  // 911 after the alimony
        const char* irrf;
        const char* aliquota;
        const char* liquido;
    } casos[] = {
        // INSS 105.90 + 112.9212 + 160.002 + 999.97 x 14 % = 139.9958 ->
        // 518.82; 5000.00 - 518.82 = 4481.18; with the alimony the base falls
        // to the 15 % bracket (less 381.44):
        // P = 0.30 x (4481.18 - (0.15 x (4481.18 - P) - 381.44))
        //   = 0.30 x (4481.18 - 672.177 + 381.44) / (1 - 0.30 x 0.15)
        //   = 1257.13329 / 0.955 = 1316.3699 -> 1316.37
        // (the old sum at the gross base's 22.5 % gave 1330.52);
        // IRRF (4481.18 - 1316.37) = 3164.81 x 15 % - 381.44 = 93.2815;
        // net 5000.00 - 518.82 - 1316.37 - 93.28 = 3071.53
        {"5000.00", "518.82", "1316.37", "3164.81", "93.28", "15", "3071.53"},
        // 7000.00: INSS 105.90 + 112.92 + 160.00 + 2999.97 x 14 % = 419.9958
        // -> 798.82; 7000.00 - 798.82 = 6201.18; the base after the alimony
        // stays at 22.5 % (less 662.77), not the 27.5 % of 6201.18:
        // P = 0.30 x (6201.18 - 0.225 x 6201.18 + 662.77) / (1 - 0.30 x 0.225)
        //   = 1640.60535 / 0.9325 = 1759.3623 -> 1759.36;
        // IRRF (6201.18 - 1759.36) = 4441.82 x 22.5 % - 662.77 = 336.6395;
        // net 7000.00 - 798.82 - 1759.36 - 336.64 = 4105.18
        {"7000.00", "798.82", "1759.36", "4441.82", "336.64", "22.5", "4105.18"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.salario);
        const int f = admite({.salario = M(c.salario)});
        alteraFuncionario(f, "FUNPEN", texto(M("30")));
        alteraFuncionario(f, "P_ALIM_TIPO", "L");
        calculaMensal({f}, 2024, 3);
        espera(f, 501, 2024, 3, c.inss);
        espera(f, 510, 2024, 3, c.pensao);
        espera(f, 911, 2024, 3, c.base);
        espera(f, 502, 2024, 3, c.irrf, c.aliquota);
        espera(f, 905, 2024, 3, c.liquido);
    }
}

TEST_F(MensalEventos, AdicionaisDoMes) {
    struct Caso {
        const char* nome;
        int mes;
        std::function<void(int)> prepara;
        int codigo;
        const char* valor;
        const char* referencia;
    } casos[] = {
        // 913 = the salary 3000.00: x 30 %
        {"periculosidade", 4, [&](int f) { alteraFuncionario(f, "FUNPER", texto(M("30"))); }, 8, "900.00", "30"},
        {"insalubridade sobre o minimo", 4,
         [&](int f) {
             alteraFuncionario(f, "FUNPIN", texto(M("40")));
             alteraFuncionario(f, "FUNMOB", "M");
         },
         7, "564.80", "30"},  // 1412.00 x 40 %
        // 10 hours on the overtime base 3000.00 / 220 at 150 % = 204.5454
        {"hora extra", 4, [&](int f) { lanca(f, {.codigo = 50, .mes = 4, .referencia = M("10")}); }, 50, "204.55", "10"},
        // its weekly rest: 204.55 / 26 working days x 4 Sundays = 31.4692
        {"dsr da hora extra", 4, [&](int f) { lanca(f, {.codigo = 50, .mes = 4, .referencia = M("10")}); }, 31, "31.47",
         "4.26"},
        // March: a day's pay, 3000.00 / 30
        {"contribuicao sindical", 3, [&](int f) { alteraFuncionario(f, "FUNCSI", 1); }, 507, "100.00", "1"},
        // admitted 02/01/2020: 51 months in April 2024, band of 60 months at 5 %
        {"anuenio", 4,
         [&](int f) {
             alteraFuncionario(f, "FUNANU", 1);
             alteraRubrica(1, "PROANU", 1);
             exec("INSERT INTO FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) VALUES (?, 1, 48, 4, 0)", {empresa});
             exec("INSERT INTO FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) VALUES (?, 2, 60, 5, 0)", {empresa});
         },
         42, "150.00", "5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        c.prepara(f);
        calculaMensal({f}, 2024, c.mes);
        espera(f, c.codigo, 2024, c.mes, c.valor, c.referencia);
    }
    EXPECT_EQ(escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE PROCOD = 42").toString(), "+[947] (51 Meses a 5%)");
}

TEST_F(MensalEventos, HoristaComDescansoSemanal) {
    const int f = admite({.salario = M("10.00"), .pagamento = QStringLiteral("5")});
    calculaMensal({f}, 2024, 4);
    // 220 / 30 = 7.3333 hours a day; April's 26 working days:
    // 26 x 7.3333 x 10.00 = 1906.658, reference 190.6658 hours
    espera(f, 2, 2024, 4, "1906.66", "190.67");
    // 4 Sundays x 7.3333 hours = 29.3332 x 10.00
    espera(f, 3, 2024, 4, "293.33", "29.33");
    // the month: 10.00 x 7.3333 x 30 = 2199.99
    espera(f, 938, 2024, 4, "2199.99");
}

TEST_F(MensalEventos, DiretorComInssLimitadoAoTeto) {
    const int f = admite({.salario = M("10000.00"), .categoria = QStringLiteral("722")});
    calculaMensal({f}, 2024, 3);
    espera(f, 66, 2024, 3, "10000.00");
    // 11 % of 10000.00 = 1100.00 above 11 % of the ceiling 7786.02 = 856.4622
    espera(f, 501, 2024, 3, "856.46", "11");
    espera(f, 923, 2024, 3, "7786.02");
    // no provisions for a director without FGTS
    semLinha(f, 949, 2024, 3);
    semLinha(f, 950, 2024, 3);
}

}  // namespace
