// The monthly payroll and the fortnightly advance of a batch, their undo,
// and the failure that leaves nothing of a batch behind.
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

namespace {

using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::Linha;
using zorv::teste::M;
using zorv::teste::texto;

class Mensal : public FixtureCalculo {
protected:
    void esperaLinha(int movimento, int f, int codigo, int ano, int mes, const char* valor, const char* referencia = nullptr) {
        SCOPED_TRACE(codigo);
        auto l = linha(movimento, f, codigo, ano, mes);
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(valor));
        if (referencia) { EXPECT_EQ(l->referencia, M(referencia)); }
    }
    int linhas(int movimento, int f, int ano, int mes) {
        return escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = ? AND ID_FUNCIONARIO = ? AND ANO = ? AND MES = ?",
                       {movimento, f, ano, mes})
            .toInt();
    }
};

TEST_F(Mensal, SalarioDoMesComImpostosFgtsEProvisoes) {
    const int f = admite();  // 3000.00, category 101, admitted 02/01/2020
    calculaMensal({f}, 2024, 3, QDate(2024, 4, 5));

    // March has 31 days; a whole month is 30 days of 100.00
    esperaLinha(1, f, 1, 2024, 3, "3000.00", "30");
    // INSS, progressive: 1412.00 x 7.5 % = 105.90 + 1254.68 x 9 % = 112.9212
    // + (3000.00 - 2666.68) x 12 % = 39.9984 -> 258.8196, the 12 % bracket
    esperaLinha(1, f, 501, 2024, 3, "258.82", "12");
    esperaLinha(1, f, 923, 2024, 3, "3000.00");
    // IRRF base 3000.00 - 258.82 = 2741.18, bracket 2826.65:
    // 2741.18 x 7.5 % - 169.44 = 205.5885 - 169.44 = 36.1485
    esperaLinha(1, f, 911, 2024, 3, "2741.18");
    esperaLinha(1, f, 924, 2024, 3, "2741.18");
    esperaLinha(1, f, 502, 2024, 3, "36.15", "7.5");
    esperaLinha(1, f, 903, 2024, 3, "3000.00");
    esperaLinha(1, f, 904, 2024, 3, "294.97");  // 258.82 + 36.15
    esperaLinha(1, f, 905, 2024, 3, "2705.03");
    // FGTS 3000.00 x 8 % = 240.00
    esperaLinha(1, f, 906, 2024, 3, "240.00", "8");
    // employer rate 20 + 2 + 5.8 = 27.8 %
    // vacation: 3000.00 + a third = 4000.00; + 8 % 320.00 + 27.8 % 1112.00
    //   = 5432.00; / 12 = 452.6667
    esperaLinha(1, f, 949, 2024, 3, "452.67");
    EXPECT_EQ(escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = 1 AND PROCOD = 949",
                      {f})
                  .toString(),
              QStringLiteral("Salario + 1/3: 4000.00 | INSS(27.80%): 1112.00 | FGTS(8%): 320.00"));
    // 13th: 3000.00 x 1.358 = 4074.00; / 12 = 339.50
    esperaLinha(1, f, 950, 2024, 3, "339.50");
    // the vacation IRRF base is not kept in a month without vacation
    EXPECT_FALSE(linha(1, f, 918, 2024, 3).has_value());
    EXPECT_EQ(escalar("SELECT DATA_PAGTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 905 AND MOVIMENTO = 1",
                      {f})
                  .toDate(),
              QDate(2024, 4, 5));

    // A second run replaces the month's rows instead of adding to them.
    calculaMensal({f}, 2024, 3, QDate(2024, 4, 5));
    esperaLinha(1, f, 905, 2024, 3, "2705.03");
    esperaLinha(1, f, 909, 2024, 3, "3000.00");
}

// The month's FGTS is the rate on the whole remuneration, rounded once, as
// the FGTS guide and the SEFIP file take it; not the sum of each rubric's
// share cut at the cent.
TEST_F(Mensal, FgtsEATaxaSobreABaseInteiraDoMes) {
    // February 2025 has 28 days; salary 2600.40, a day 2600.40 / 30 =
    // 86.68 in any month. Sickness from 20 February, back on 7 March: the
    // wage the days worked by the calendar, 1 to 19 February: 19 x 86.68 =
    // 1646.92 (rubric 1); the company pays 20 to 28 February, 9 days: 9 x
    // 86.68 = 780.12 (rubric 16); the leave reaches the month's end, so the
    // rest of a 30-day month, 30 - 19 - 9 = 2 days, is social security's:
    // 2 x 86.68 = 173.36 (rubric 95, outside the FGTS base: no deposit on
    // the days social security pays in a sickness leave, Lei 8.036/1990
    // art. 15 § 5); base 910 = 1646.92 + 780.12 = 2427.04.
    struct Caso {
        const char* nome;
        const char* categoria;
        const char* taxa;
        const char* fgts;
    } casos[] = {
        // 2427.04 x 8 % = 194.1632 -> 194.16 (not 131.75 + 62.40 = 194.15,
        // each share cut at the cent)
        {"taxa do mes", "101", "8", "194.16"},
        // apprentice: 2427.04 x 2 % = 48.5408 -> 48.54 (not 32.93 + 15.60)
        {"aprendiz", "103", "2", "48.54"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.salario = M("2600.40"), .categoria = QString::fromLatin1(c.categoria)});
        afastamento(f, QDate(2025, 2, 20), QDate(2025, 3, 7), 6);
        calculaMensal({f}, 2025, 2);
        esperaLinha(1, f, 1, 2025, 2, "1646.92", "19");
        esperaLinha(1, f, 16, 2025, 2, "780.12", "9");
        esperaLinha(1, f, 95, 2025, 2, "173.36", "2");
        esperaLinha(1, f, 910, 2025, 2, "2427.04");
        esperaLinha(1, f, 906, 2025, 2, c.fgts, c.taxa);
    }
}

// A leave without pay suspends the contract: no FGTS on its days, while
// military service keeps the deposit (Lei 8.036/1990 art. 15 § 5; Decreto
// 99.684/1990 art. 28 lists the leaves that keep it). Salary 3300.00, a day
// 110.00; leave from 21/04/2025 with no return: 20 days worked, 2200.00
// (rubric 1), and 10 days of leave, 1100.00.
TEST_F(Mensal, FgtsSoNosDiasDeAfastamentoQueOMantem) {
    struct Caso {
        const char* nome;
        int motivo;
        int rubrica;
        const char* base;
        const char* fgts;
    } casos[] = {
        // base 2200.00 x 8 % = 176.00
        {"sem direito", 7, 93, "2200.00", "176.00"},
        // base 2200.00 + 1100.00 = 3300.00 x 8 % = 264.00
        {"servico militar", 4, 92, "3300.00", "264.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.salario = M("3300")});
        afastamento(f, QDate(2025, 4, 21), QDate(), c.motivo);
        calculaMensal({f}, 2025, 4);
        esperaLinha(1, f, 1, 2025, 4, "2200.00", "20");
        esperaLinha(1, f, c.rubrica, 2025, 4, "1100.00", "10");
        esperaLinha(1, f, 910, 2025, 4, c.base);
        esperaLinha(1, f, 906, 2025, 4, c.fgts, "8");
    }
}

TEST_F(Mensal, AdmitidoNoMesComSalarioFamiliaEArredondamento) {
    exec("UPDATE EMPRESAS SET ARRED_MENSALISTA = 1 WHERE ID_EMPRESA = ?", {empresa});
    const int f = admite({.admissao = QDate(2024, 4, 10), .salario = M("1600.00")});
    dependente(f, 3, QDate(2019, 6, 1));
    calculaMensal({f}, 2024, 4);

    // 30 - 10 + 1 = 21 days: 1600.00 x 21 / 30 = 1120.00
    esperaLinha(1, f, 1, 2024, 4, "1120.00", "21");
    // base 961 = the full month 1600.00 <= 1819.26: quota 62.04;
    // admission month: 62.04 / 30 x 21 x 1 = 43.428
    esperaLinha(1, f, 4, 2024, 4, "43.43", "1");
    // 1120.00 x 7.5 % = 84.00; IRRF base 1036.00 is below the first bracket
    esperaLinha(1, f, 501, 2024, 4, "84.00");
    EXPECT_FALSE(linha(1, f, 502, 2024, 4).has_value());
    // net 1120.00 + 43.43 - 84.00 = 1079.43, rounded up to 1.00: 0.57
    esperaLinha(1, f, 22, 2024, 4, "0.57");
    esperaLinha(1, f, 905, 2024, 4, "1080.00");

    calculaMensal({f}, 2024, 5);
    esperaLinha(1, f, 506, 2024, 5, "0.57");
}

// A day of monthly pay is a thirtieth of the salary in any month; the days
// worked are counted by the calendar, at most 30, and a whole month is 30.
TEST_F(Mensal, DiaDoMensalistaEUmTrintaAvosDoSalario) {
    struct Caso {
        const char* nome;
        const char* salario;
        QDate admissao;
        int ano, mes;
        const char* valor;
        const char* dias;
    } casos[] = {
        // March 2024, 31 days, worked whole: the salary, 30 days
        {"marco inteiro", "2400", QDate(2020, 1, 2), 2024, 3, "2400.00", "30"},
        // February 2025, 28 days, worked whole: the salary, 30 days
        {"fevereiro inteiro", "2400", QDate(2020, 1, 2), 2025, 2, "2400.00", "30"},
        // admitted on 12/03/2024: 12 to 31 = 20 days x 1800.00 / 30 = 60.00
        {"admitido em 12/03", "1800", QDate(2024, 3, 12), 2024, 3, "1200.00", "20"},
        // admitted on 02/03/2024: 30 calendar days, the whole salary
        {"admitido em 02/03", "1800", QDate(2024, 3, 2), 2024, 3, "1800.00", "30"},
        // admitted on 15/02/2025: 15 to 28 = 14 days x 60.00
        {"admitido em 15/02", "1800", QDate(2025, 2, 15), 2025, 2, "840.00", "14"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.admissao = c.admissao, .salario = M(c.salario)});
        calculaMensal({f}, c.ano, c.mes);
        esperaLinha(1, f, 1, c.ano, c.mes, c.valor, c.dias);
    }
    // An absence in March (31 days) at 2400.00: a day is 2400.00 / 30 =
    // 80.00, not 2400.00 / 31 = 77.42.
    const int f = admite({.salario = M("2400")});
    lanca(f, {.codigo = 512, .quantidade = M("1")});
    calculaMensal({f}, 2024, 3);
    esperaLinha(1, f, 1, 2024, 3, "2400.00", "30");
    esperaLinha(1, f, 512, 2024, 3, "80.00", "1");
}

// The union's minimum in place of a lower registered salary is paid and
// said in the wage's history; an employee at or above it has no such line.
TEST_F(Mensal, PisoDaCategoriaNoHistoricoDoSalario) {
    exec("UPDATE FO_SINDICATOS SET SINSMC = 1400 WHERE SINCOD = ?", {sindicato});
    const int abaixo = admite({.salario = M("1300")});
    const int acima = admite({.salario = M("1500")});
    calculaMensal({abaixo, acima}, 2024, 3);
    const auto historico = [&](int f) {
        return escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = 1 "
                       "AND ANO = 2024 AND MES = 3 AND PROCOD = 1",
                       {f})
            .toString();
    };
    esperaLinha(1, abaixo, 1, 2024, 3, "1400.00", "30");
    EXPECT_EQ(historico(abaixo), QStringLiteral("Piso da categoria: 1.400,00 (salário cadastrado 1.300,00)"));
    esperaLinha(1, acima, 1, 2024, 3, "1500.00", "30");
    EXPECT_FALSE(historico(acima).contains(QStringLiteral("Piso")));
}

TEST_F(Mensal, DependentesDeIrrfSemSalarioFamilia) {
    const int f = admite({.salario = M("5000.00")});
    dependente(f, 1, QDate(1990, 5, 5));
    dependente(f, 3, QDate(2010, 1, 15));  // 14 years and 2 months: IRRF only
    calculaMensal({f}, 2024, 3);

    // 105.90 + 112.9212 + 1333.35 x 12 % = 160.002 + (5000.00 - 4000.03) x 14 %
    // = 139.9958 -> 518.819
    esperaLinha(1, f, 501, 2024, 3, "518.82");
    esperaLinha(1, f, 937, 2024, 3, "2");
    // 2 x 189.59 = 379.18
    esperaLinha(1, f, 921, 2024, 3, "379.18", "2");
    // (5000.00 - 518.82 - 379.18) = 4102.00 in the 4664.68 bracket:
    // 4102.00 x 22.5 % - 662.77 = 922.95 - 662.77 = 260.18
    esperaLinha(1, f, 924, 2024, 3, "4102.00");
    esperaLinha(1, f, 502, 2024, 3, "260.18", "22.5");
    esperaLinha(1, f, 905, 2024, 3, "4221.00");  // 5000.00 - 518.82 - 260.18
    EXPECT_FALSE(linha(1, f, 4, 2024, 3).has_value());
    EXPECT_FALSE(linha(1, f, 936, 2024, 3).has_value());
}

TEST_F(Mensal, SalarioLancadoNaoDobraABaseDoSalarioFamilia) {
    // The clerk's entry of rubric 1 is written by the entries stage and again
    // by the wage stage; the family-allowance base takes the full month once.
    const int f = admite({.salario = M("1600.00")});
    dependente(f, 3, QDate(2019, 6, 1));
    lanca(f, {.codigo = 1, .valor = M("1500.00")});
    calculaMensal({f}, 2024, 3);

    esperaLinha(1, f, 1, 2024, 3, "1500.00", "100");
    // 961 at the allowance: 1600.00 / 30 = 53.3333 a day x 30 = 1600.00,
    // within 1819.26 (written twice it would be 3200.00: no allowance)
    esperaLinha(1, f, 4, 2024, 3, "62.04", "1");
    // INSS 1412.00 x 7.5 % = 105.90 + 88.00 x 9 % = 7.92 -> 113.82; IRRF base
    // 1500.00 - 113.82 - 189.59 is exempt; net 1500.00 + 62.04 - 113.82
    esperaLinha(1, f, 501, 2024, 3, "113.82");
    EXPECT_FALSE(linha(1, f, 502, 2024, 3).has_value());
    esperaLinha(1, f, 905, 2024, 3, "1448.22");
}

TEST_F(Mensal, DependentesDigitadosTemSalarioFamiliaSemDependenteCadastrado) {
    // No registered dependant, but the clerk typed the count (936): the
    // allowance is still paid on the month's base, which the clean-up then
    // removes with the other bases that do not apply.
    const int f = admite({.salario = M("1600.00")});
    lanca(f, {.codigo = 936, .valor = M("1")});
    calculaMensal({f}, 2024, 3);

    // the full month 1600.00 is within 1819.26: one quota of 62.04
    esperaLinha(1, f, 4, 2024, 3, "62.04", "1");
    // INSS 105.90 + 188.00 x 9 % = 16.92 -> 122.82; net 1600.00 + 62.04 - 122.82
    esperaLinha(1, f, 905, 2024, 3, "1539.22");
    for (int base : {961, 928, 929}) EXPECT_FALSE(linha(1, f, base, 2024, 3).has_value()) << base;
    esperaLinha(1, f, 926, 2024, 3, "1600.00");
}

TEST_F(Mensal, LancamentoProgramadoValeSoPelasCopiasDosMesesDoPeriodo) {
    // Programmed entries are recorded in the month the clerk typed them;
    // they count only through the plain copies of the months they cover.
    alteraRubrica(15, "PROSAL", 1);  // adds to the month's salary
    const int f = admite();
    // typed in March for March and April
    lanca(f, {.codigo = 15, .valor = M("200.00"), .repetir = true, .digmes = QDate(2024, 3, 1), .diginc = 1});
    // typed in March for May only
    lanca(f, {.codigo = 18, .valor = M("100.00"), .repetir = true, .digmes = QDate(2024, 5, 1), .diginc = 0});
    calculaMensal({f}, 2024, 3);

    // the salary of the month with March's copy of 15, once: 3000.00 + 200.00
    esperaLinha(1, f, 938, 2024, 3, "3200.00");
    esperaLinha(1, f, 15, 2024, 3, "200.00", "100");
    EXPECT_FALSE(linha(1, f, 18, 2024, 3).has_value());

    calculaMensal({f}, 2024, 5);
    esperaLinha(1, f, 18, 2024, 5, "100.00", "100");
    EXPECT_FALSE(linha(1, f, 15, 2024, 5).has_value());
    esperaLinha(1, f, 938, 2024, 5, "3000.00");
}

TEST_F(Mensal, AdiantamentoDescontadoNoMensalEDesfeito) {
    exec("UPDATE FILIAIS SET PERC_AD_QUINZENAL = 40 WHERE ID_FILIAL = ?", {filial});
    const int f = admite();
    alteraFuncionario(f, "FUNADT", 1);
    alteraFuncionario(f, "FUNPAQ", texto(M("50")));  // the establishment's percentage wins
    calculaMensal({f}, 2024, 3);

    calculaAdiantamento({f}, 2024, 4, QDate(2024, 4, 20));
    // 3000.00 x 40 % = 1200.00; reference 1200.00 / (3000.00 / 30) = 12 days
    esperaLinha(2, f, 5, 2024, 4, "1200.00", "12");
    esperaLinha(2, f, 903, 2024, 4, "1200.00");
    esperaLinha(2, f, 905, 2024, 4, "1200.00");
    EXPECT_FALSE(linha(2, f, 501, 2024, 4).has_value());
    EXPECT_FALSE(linha(2, f, 907, 2024, 4).has_value());
    EXPECT_FALSE(linha(2, f, 906, 2024, 4).has_value());

    calculaMensal({f}, 2024, 4);
    esperaLinha(1, f, 902, 2024, 4, "1200.00");
    // 3000.00 - 258.82 - 36.15 - 1200.00
    esperaLinha(1, f, 905, 2024, 4, "1505.03");

    // Calculating the advance again removes the month's monthly rows.
    calculaAdiantamento({f}, 2024, 4, QDate(2024, 4, 20));
    EXPECT_EQ(linhas(1, f, 2024, 4), 0);
    calculaMensal({f}, 2024, 4);
    calculaAdiantamento({f}, 2024, 5, QDate(2024, 5, 20));
    ASSERT_GT(linhas(2, f, 2024, 5), 0);

    exec("EXECUTE PROCEDURE FO_SP_DESCALCULAR(2, ?, 2024, 4)", {f});
    EXPECT_EQ(linhas(1, f, 2024, 4), 0);
    EXPECT_EQ(linhas(2, f, 2024, 4), 0);
    EXPECT_EQ(linhas(2, f, 2024, 5), 0);  // the following month of the same movement
    EXPECT_GT(linhas(1, f, 2024, 3), 0);  // other months stay
}

TEST_F(Mensal, AdiantamentoPorValorFixoAfastamentoEMaternidade) {
    struct Caso {
        const char* nome;
        QDate admissao;
        const char* fixo;
        int motivo;  // leave over the whole month, 0: none
        bool maternidade;
        const char* adiantamento;  // nullptr: no rubric 5
    } casos[] = {
        // admitted on the 21st of a 30-day month: 10 x 600.00 / 30
        {"valor fixo admitido no mes", QDate(2024, 4, 21), "600.00", 0, false, "200.00"},
        {"doenca o mes todo", QDate(2020, 1, 2), "600.00", 6, false, nullptr},
        {"maternidade sem o pedido", QDate(2020, 1, 2), "600.00", 5, false, nullptr},
        {"maternidade com o pedido", QDate(2020, 1, 2), "600.00", 5, true, "600.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.admissao = c.admissao});
        alteraFuncionario(f, "FUNADT", 1);
        alteraFuncionario(f, "FUNVAQ", texto(M(c.fixo)));
        if (c.motivo) afastamento(f, QDate(2024, 3, 1), QDate(2024, 6, 1), c.motivo);
        calculaAdiantamento({f}, 2024, 4, {}, c.maternidade);
        auto l = linha(2, f, 5, 2024, 4);
        EXPECT_EQ(l.has_value(), c.adiantamento != nullptr);
        if (l && c.adiantamento) { EXPECT_EQ(l->valor, M(c.adiantamento)); }
    }
}

TEST_F(Mensal, LiquidoNegativoViraEmprestimoDescontadoNoMesSeguinte) {
    const int f = admite();
    // net 2705.03 (first test) less a deduction without incidences of 2785.03
    lanca(f, {.codigo = 524, .valor = M("2785.03")});
    calculaMensal({f}, 2024, 3);
    esperaLinha(1, f, 524, 2024, 3, "2785.03");
    esperaLinha(1, f, 30, 2024, 3, "80.00");
    esperaLinha(1, f, 905, 2024, 3, "0.00");

    calculaMensal({f}, 2024, 4);
    esperaLinha(1, f, 525, 2024, 4, "80.00");
    // 3000.00 - 258.82 - 36.15 - 80.00
    esperaLinha(1, f, 905, 2024, 4, "2625.03");
}

TEST_F(Mensal, RodadaDaRescisaoPagaOMesAteOAviso) {
    const int f = admite();
    zorv::emTransacao(db(), [&] {
        exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (9001, ?)", {f});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_MENSAL(2024, 3, '2024-03-15', 1, 9001, '2024-03-15', '2024-03-15')");
        exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = 9001");
    });
    // 15 days of 3000.00 / 30 = 100.00 (not 3000.00 x 15 / 31 = 1451.61)
    esperaLinha(1, f, 1, 2024, 3, "1500.00", "15");
    // INSS, provisions, rounding and the clean-up are the termination's
    EXPECT_FALSE(linha(1, f, 501, 2024, 3).has_value());
    EXPECT_FALSE(linha(1, f, 923, 2024, 3).has_value());
    EXPECT_FALSE(linha(1, f, 949, 2024, 3).has_value());
    esperaLinha(1, f, 905, 2024, 3, "1500.00");
}

TEST_F(Mensal, MesAnteriorA1999EBloqueado) {
    const int f = admite({.admissao = QDate(1998, 1, 5)});
    EXPECT_THROW(calculaMensal({f}, 1998, 12), zorv::ErroBanco);
    EXPECT_THROW(calculaAdiantamento({f}, 1998, 12), zorv::ErroBanco);
    EXPECT_THROW(exec("EXECUTE PROCEDURE FO_SP_DESCALCULAR(2, ?, 1998, 12)", {f}), zorv::ErroBanco);
}

TEST_F(Mensal, DemitidoAntesDoMesNaoETocado) {
    const int f = admite();
    grava(1, f, 15, 2024, 3, M("0"), M("10.00"));
    exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
         "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
         "VALUES (?, 1, 2, '2024-02-10', '2024-02-10', '2024-02-15', '2024-02-10', 0, 0, 0, '2024-02-01', 0)",
         {f});
    const int antes = linhas(1, f, 2024, 3);
    calculaMensal({f}, 2024, 3);
    EXPECT_EQ(linhas(1, f, 2024, 3), antes);
    EXPECT_FALSE(linha(1, f, 1, 2024, 3).has_value());
    esperaLinha(1, f, 15, 2024, 3, "10.00");
}

TEST_F(Mensal, FuncaoSemHorasDesfazOLoteInteiro) {
    const int f1 = admite();
    const int f2 = admite();
    calculaMensal({f1, f2}, 2024, 3);
    ASSERT_EQ(valor(1, f1, 1, 2024, 3), M("3000.00"));

    exec("UPDATE FO_F_SALARIO SET SALARIO = 3500 WHERE ID_FUNCIONARIO = ?", {f1});
    const int semHoras = escalar("SELECT GEN_ID(GEN_CARCOD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) VALUES (?, 'SEM HORAS', 0, 0, ?)",
         {semHoras, empresa});
    exec("UPDATE FO_F_FUNCAO SET CARCOD = ? WHERE ID_FUNCIONARIO = ?", {semHoras, f2});
    const int lotes = escalar("SELECT COUNT(*) FROM FO_CALCULAR").toInt();

    EXPECT_THROW(calculaMensal({f1, f2}, 2024, 3), zorv::ErroBanco);
    // f1, calculated before f2 failed, keeps the previous run's rows
    EXPECT_EQ(valor(1, f1, 1, 2024, 3), M("3000.00"));
    EXPECT_EQ(valor(1, f2, 1, 2024, 3), M("3000.00"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CALCULAR").toInt(), lotes);
}

}  // namespace
// The INSS row's history says what its base holds: the salary raised to the
// union's minimum and the absences that lowered it.
TEST_F(Mensal, HistoricoDoInssMostraABaseComPisoEFaltas) {
    exec("UPDATE FO_SINDICATOS SET SINSMC = 1400 WHERE SINCOD = ?", {sindicato});
    const int f = admite({.salario = M("1300")});
    lanca(f, {.codigo = 512, .quantidade = M("2")});
    lanca(f, {.codigo = 538, .quantidade = M("1")});
    const int g = admite({.salario = M("1500")});
    calculaMensal({f, g}, 2024, 3);
    // a day 1400.00 / 30 = 46.6667: 512 = 2 days, 93.33; 538 = 1 day, 46.67;
    // base 909 = 1400.00 - 93.33 - 46.67 = 1260.00; 1260.00 x 7.5 % = 94.50
    esperaLinha(1, f, 909, 2024, 3, "1260.00");
    esperaLinha(1, f, 501, 2024, 3, "94.50");
    const auto historico = [&](int func) {
        return escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = 1 "
                       "AND ANO = 2024 AND MES = 3 AND PROCOD = 501",
                       {func})
            .toString();
    };
    EXPECT_EQ(historico(f),
              QStringLiteral("+[909] (Ref.: 7.50%) [909] = -[512] -[538] +[1]; Piso da categoria: 1.400,00"));
    // at or above the minimum: the base's rubrics alone
    EXPECT_EQ(historico(g), QStringLiteral("+[909] (Ref.: 9.00%) [909] = +[1]"));
}
