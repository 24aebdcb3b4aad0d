// The 13th salary: the first instalment (movement 131) and the second
// (movement 132) with the twelfths, the average of variable earnings, INSS,
// IRRF with dependants, the selection of employees, and the months lost to
// leaves. Every amount below was worked out by hand from the fixture's
// tables.
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

namespace {

using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;
using zorv::teste::texto;

struct Esperado {
    int codigo;
    const char* valor;
    const char* referencia = nullptr;  // nullptr: not checked
};

class Decimo : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    }
    int lote(const std::vector<int>& funcionarios) {
        const int l = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
        for (int f : funcionarios) exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {l, f});
        return l;
    }
    // Both runs as the calculation screen makes them: the batch, the
    // procedure and the batch's removal in one transaction.
    void primeira(const std::vector<int>& funcionarios, int ano, int mes, int mesCalc = 11) {
        zorv::emTransacao(db(), [&] {
            const int l = lote(funcionarios);
            exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_1P(?, ?, ?, ?, 0, 0)", {ano, mes, mesCalc, l});
            exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {l});
        });
    }
    void segunda(const std::vector<int>& funcionarios, int ano, QDate pagamento) {
        zorv::emTransacao(db(), [&] {
            const int l = lote(funcionarios);
            exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_2P(?, 12, ?, ?, 0, 0)", {ano, pagamento, l});
            exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {l});
        });
    }
    void confere(int movimento, int f, int mes, std::initializer_list<Esperado> linhas) {
        for (const auto& e : linhas) {
            SCOPED_TRACE(e.codigo);
            auto l = linha(movimento, f, e.codigo, 2024, mes);
            ASSERT_TRUE(l.has_value());
            EXPECT_EQ(l->valor, M(e.valor));
            if (e.referencia) {
                EXPECT_EQ(l->referencia, M(e.referencia));
            }
        }
    }
    QDate dataPagto(int movimento, int f, int codigo, int mes) {
        return escalar("SELECT DATA_PAGTO FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = ? AND ID_FUNCIONARIO = ? "
                       "AND PROCOD = ? AND ANO = 2024 AND MES = ?",
                       {movimento, f, codigo, mes})
            .toDate();
    }
    int linhas(int movimento, int f) {
        return escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = ? AND ID_FUNCIONARIO = ?",
                       {movimento, f})
            .toInt();
    }
    void digita(int f, QDate mes, const char* valor) {
        exec(QStringLiteral("INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIO, DT_MOVIMENTO, TIPO_MOVIMENTO, VALOR, HORAS) "
                            "VALUES (?, ?, 'D', %1, 0)")
                 .arg(QString::fromLatin1(zorv::teste::kNum)),
             {f, mes, texto(M(valor))});
    }
};

TEST_F(Decimo, PrimeiraParcelaDeQuemFoiAdmitidoNoAno) {
    // salary 3000.00, counted to November: 11 - 2 months before March;
    // March counts when 15 days or more of it were worked
    {
        SCOPED_TRACE("admitido em 10/03");
        const int f = admite({.admissao = QDate(2024, 3, 10), .salario = M("3000")});
        primeira({f}, 2024, 11);
        // 3000.00 x 9 / 12 / 2
        confere(131, f, 11, {{10, "1125.00", "9.12"}, {919, "1125.00"}, {907, "90.00"}, {903, "1125.00"}, {905, "1125.00"}});
        EXPECT_EQ(dataPagto(131, f, 905, 11), QDate(2024, 11, 1));
    }
    {
        SCOPED_TRACE("admitido em 20/03");
        const int f = admite({.admissao = QDate(2024, 3, 20), .salario = M("3000")});
        primeira({f}, 2024, 11);
        confere(131, f, 11, {{10, "1000.00", "8.12"}});
    }
}

// The first instalment is "metade do salário recebido pelo respectivo
// empregado no mês anterior" (Lei 4.749/1965 art. 2): one with the whole
// year (admitted before it) gets half of the previous month's salary,
// whatever months a leave cost him; one admitted in the year half of the
// twelfths he has. Salary 3000.00.
TEST_F(Decimo, PrimeiraParcelaEMetadeDoSalarioDeQuemTemOAnoInteiro) {
    struct Caso {
        const char* nome;
        QDate admissao;
        int mes, mesCalc;
        bool afastadoEmAbril;
        const char* valor;
        const char* ref;
    } casos[] = {
        // 3000.00 / 2, whatever month it is paid in
        {"ano inteiro ate novembro", QDate(2020, 1, 2), 11, 11, false, "1500.00", "12.12"},
        {"ano inteiro em junho", QDate(2020, 1, 2), 6, 5, false, "1500.00", "12.12"},
        // admitted in the year, all of January worked: 3000.00 x 11 / 12 / 2
        {"admitido em 02/01", QDate(2024, 1, 2), 11, 11, false, "1375.00", "11.12"},
        // April lost to a leave without pay (01/04, back on 01/05): still
        // half of the salary
        {"mes perdido por afastamento", QDate(2020, 1, 2), 11, 11, true, "1500.00", "12.12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.admissao = c.admissao, .salario = M("3000")});
        if (c.afastadoEmAbril) afastamento(f, QDate(2024, 4, 1), QDate(2024, 5, 1), 7);
        primeira({f}, 2024, c.mes, c.mesCalc);
        confere(131, f, c.mes, {{10, c.valor, c.ref}, {903, c.valor}});
    }
}

// The same rule on the cases that went wrong, paid in November 2026 and
// counted to November (Lei 4.749/1965 art. 2):
// - 3,120.48 with 20 days of leave without pay in March (01/03, back on
//   21/03, so March is lost): 3,120.48 / 2 = 1,560.24, not 3,120.48 x 10 /
//   12 / 2 = 1,300.20;
// - a raise from 4,000.00 to 4,400.00 on 01/11: October's 4,000.00 / 2 =
//   2,000.00, not 2,200.00;
// - admitted on 17/04/2026 (April has 14 days, fewer than 15: 7 twelfths,
//   May to November) at 3,600.00: 3,600.00 x 7 / 12 / 2 = 1,050.00.
TEST_F(Decimo, PrimeiraParcelaEMetadeDoSalarioDoMesAnterior) {
    const int afastado = admite({.admissao = QDate(2020, 1, 2), .salario = M("3120.48")});
    afastamento(afastado, QDate(2026, 3, 1), QDate(2026, 3, 21), 7);
    const int aumento = admite({.admissao = QDate(2020, 1, 2), .salario = M("4000")});
    exec("INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) "
         "VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), ?, '2026-11-01', 4400)",
         {aumento});
    const int admitido = admite({.admissao = QDate(2026, 4, 17), .salario = M("3600")});
    primeira({afastado, aumento, admitido}, 2026, 11);
    struct Caso {
        int f;
        const char* valor;
        const char* ref;
    } casos[] = {{afastado, "1560.24", "12.12"}, {aumento, "2000.00", "12.12"}, {admitido, "1050.00", "7.12"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const auto l = linha(131, c.f, 10, 2026, 11);
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(c.valor));
        EXPECT_EQ(l->referencia, M(c.ref));
        EXPECT_EQ(valor(131, c.f, 903, 2026, 11), M(c.valor));
    }
}

TEST_F(Decimo, AnoInteiroComConjugeDependenteDeIrrf) {
    const int f = admite({.salario = M("6000")});
    dependente(f, 1, QDate(1990, 5, 5));
    primeira({f}, 2024, 11);
    // half of the salary: 6000.00 / 2
    confere(131, f, 11, {{10, "3000.00", "12.12"}});

    segunda({f}, 2024, QDate(2024, 12, 31));
    // 920 at 14 %, progressive: 105.90 + 112.9212 + 160.002 + (6000.00 -
    // 4000.03) x 14 % = 279.9958 -> 658.819; 917 = 6000.00 - 658.82 - 189.59
    // = 5151.59, at 27.5 % = 1416.68725 less 896.00 = 520.68725;
    // 904 = 658.82 + 3000.00 + 520.69; 919 = 6000.00 - 3000.00, at 8 %
    // = 240.00
    confere(132, f, 12,
            {{11, "6000.00", "12.12"},
             {920, "6000.00", "14"},
             {504, "658.82"},
             {509, "3000.00", "12.12"},
             {921, "189.59", "1"},
             {917, "5151.59"},
             {522, "520.69", "27.5"},
             {903, "6000.00"},
             {904, "4179.51"},
             {905, "1820.49"},
             {919, "3000.00"},
             {908, "240.00"}});
    EXPECT_EQ(dataPagto(132, f, 522, 12), QDate(2024, 12, 31));
    EXPECT_EQ(dataPagto(132, f, 905, 12), QDate(2024, 12, 31));
}

TEST_F(Decimo, MediasDigitadasNasDuasParcelas) {
    const int f = admite({.admissao = QDate(2020, 1, 2), .salario = M("2400")});
    for (int mes = 1; mes <= 3; ++mes) digita(f, QDate(2024, mes, 1), "440");
    primeira({f}, 2024, 11);
    // the whole year: half of the salary, 2400.00 / 2, and half of the
    // average 1320.00 / 10 (January to October) = 132.00 / 2; FGTS 8 % of
    // 1266.00 = 101.28
    confere(131, f, 11,
            {{10, "1200.00", "12.12"},
             {41, "66.00", "12.12"},
             {919, "1266.00"},
             {907, "101.28"},
             {903, "1266.00"},
             {905, "1266.00"}});

    segunda({f}, 2024, QDate(2024, 12, 20));
    // average 1320.00 / 11 (January to November) = 120.00; 920 = 2520.00 in
    // the 9 % bracket: 105.90 + (2520.00 - 1412.00) x 9 % = 99.72 -> 205.62;
    // 917 = 2520.00 - 205.62 = 2314.38 at 7.5 % less 169.44 = 4.1385, 10.00
    // or less: not withheld; 904 = 205.62 + 1266.00; 919 = 2520.00 -
    // 1266.00 = 1254.00 at 8 % = 100.32 (with 101.28, 8 % of 2520.00)
    confere(132, f, 12,
            {{11, "2400.00", "12.12"},
             {41, "120.00", "12.12"},
             {920, "2520.00", "9"},
             {504, "205.62"},
             {509, "1266.00", "12.12"},
             {903, "2520.00"},
             {904, "1471.62"},
             {905, "1048.38"},
             {919, "1254.00"},
             {908, "100.32"}});
    EXPECT_FALSE(linha(132, f, 522, 2024, 12).has_value());
    EXPECT_EQ(dataPagto(132, f, 905, 12), QDate(2024, 12, 20));
}

TEST_F(Decimo, BasesDoFgtsDasDuasParcelasSomamODecimoTerceiro) {
    // the first instalment's net pay is rounded up to whole reais, so it is
    // not its FGTS base
    exec("UPDATE EMPRESAS SET ARRED_MENSALISTA = 1 WHERE ID_EMPRESA = ?", {empresa});
    const int f = admite({.admissao = QDate(2020, 1, 2), .salario = M("6800.50")});
    primeira({f}, 2024, 11);
    // half of the salary, 6800.50 / 2 = 3400.25; FGTS 8 % = 272.02; the net
    // 3400.25 rounded up by 0.75 to 3401.00
    confere(131, f, 11,
            {{10, "3400.25", "12.12"}, {919, "3400.25"}, {907, "272.02"}, {22, "0.75"}, {903, "3401.00"}});

    segunda({f}, 2024, QDate(2024, 12, 20));
    // 509 deducts the net 3401.00, but the FGTS base is 6800.50 - 3400.25 =
    // 3400.25 at 8 % = 272.02; 272.02 + 272.02 = 544.04 = 8 % of 6800.50
    // (the net would give 3399.50 and 271.96, 543.98 in the year)
    confere(132, f, 12, {{11, "6800.50", "12.12"}, {509, "3401.00"}, {919, "3400.25"}, {908, "272.02"}});
}

TEST_F(Decimo, QuemEntraNoCalculo) {
    const int diretor = admite({.categoria = QStringLiteral("701")});
    const int demitido = admite();
    exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
         "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
         "VALUES (?, 1, 2, '2024-10-10', '2024-10-10', '2024-10-15', '2024-10-10', 0, 0, 0, '2024-10-01', 0)",
         {demitido});
    const int comum = admite();
    dependente(comum, 3, QDate(2010, 1, 1));
    dependente(comum, 3, QDate(2012, 1, 1));
    primeira({diretor, demitido, comum}, 2024, 11);
    segunda({diretor, demitido, comum}, 2024, QDate(2024, 12, 20));
    for (int f : {diretor, demitido}) {
        EXPECT_EQ(linhas(131, f), 0) << f;
        EXPECT_EQ(linhas(132, f), 0) << f;
    }
    // two dependants lower 917 once: 3000.00 - 258.82 (INSS, progressive:
    // 105.90 + 112.9212 + 39.9984) - 379.18
    confere(132, comum, 12, {{921, "379.18", "2"}, {917, "2362.00"}});

    // recalculating replaces the month's rows: a salary raise shows alone
    // (INSS 218.8212 + 363.32 x 12 % = 43.5984 -> 262.42; 3030.00 - 262.42 -
    // 379.18 = 2388.40 x 7.5 % - 169.44 = 9.69 still owes no more than 10.00)
    exec("UPDATE FO_F_SALARIO SET SALARIO = 3030 WHERE ID_FUNCIONARIO = ?", {comum});
    const int antes = linhas(132, comum);
    segunda({comum}, 2024, QDate(2024, 12, 20));
    EXPECT_EQ(linhas(132, comum), antes);
    confere(132, comum, 12, {{11, "3030.00"}, {921, "379.18"}, {504, "262.42"}});

    // a company whose payroll is not active gets nothing
    exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 0 WHERE ID_EMPRESA = ?", {empresa});
    const int inativa = admite();
    primeira({inativa}, 2024, 11);
    segunda({inativa}, 2024, QDate(2024, 12, 20));
    EXPECT_EQ(linhas(131, inativa) + linhas(132, inativa), 0);
}

TEST_F(Decimo, LancamentosDoFuncionarioValemNoLugarDoCalculo) {
    const int f = admite();  // 3000.00
    // the first instalment halves an entered 10 as it halves its own
    lanca(f, {.codigo = 10, .mes = 11, .movimento = 131, .valor = M("2000")});
    lanca(f, {.codigo = 15, .mes = 11, .movimento = 131, .valor = M("80")});  // another entry, written as typed
    primeira({f}, 2024, 11);
    confere(131, f, 11, {{10, "1000.00", "12.12"}, {15, "80.00"}, {903, "1080.00"}});

    lanca(f, {.codigo = 509, .mes = 12, .movimento = 132, .valor = M("900")});
    lanca(f, {.codigo = 522, .mes = 12, .movimento = 132, .valor = M("50")});
    segunda({f}, 2024, QDate(2024, 12, 20));
    // 11 = 3000.00, 504 = 258.82 (105.90 + 112.9212 + 39.9984), and the two
    // entries: 3000.00 - 258.82 - 900.00 - 50.00
    confere(132, f, 12, {{11, "3000.00"}, {504, "258.82"}, {509, "900.00"}, {522, "50.00"}, {905, "1791.18"}});
    EXPECT_EQ(dataPagto(132, f, 522, 12), QDate(2024, 12, 20));
}

TEST_F(Decimo, PensaoDaSegundaParcelaSobreSuaBase) {
    // The alimony falls on the 13th (STJ, REsp 1.106.654/RJ, Tema 192): the
    // model's 13th counts in the alimony base 914. 30 % of the employee's
    // 13th, and the alimony is a legal deduction of the 13th's IRRF base
    // (Lei 9.250/1995 art. 4 II).
    const int f = admite();  // 3000.00 since 2020, no first instalment
    alteraFuncionario(f, "FUNPEN", texto(M("30")));
    alteraFuncionario(f, "P_ALIM_TIPO", "B");
    segunda({f}, 2024, QDate(2024, 12, 20));
    // 510 = 3000.00 x 30 %; 504 = 258.82 (105.90 + 112.9212 + 39.9984); IRRF
    // base 3000.00 - 258.82 - 900.00 = 1841.18, below 2259.20: no tax (it
    // was 36.15 on 2741.18 while the alimony lowered nothing); net 3000.00 -
    // (900.00 + 258.82)
    confere(132, f, 12,
            {{914, "3000.00"},
             {510, "900.00", "30"},
             {504, "258.82"},
             {917, "1841.18"},
             {904, "1158.82"},
             {905, "1841.18"}});
    EXPECT_FALSE(linha(132, f, 522, 2024, 12).has_value());
    // its origin, the base, heads the history
    const QString hist = escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = 132 "
                                 "AND ID_FUNCIONARIO = ? AND PROCOD = 510",
                                 {f})
                             .toString();
    EXPECT_TRUE(hist.startsWith(QStringLiteral("+[914]"))) << hist.toStdString();
}

TEST_F(Decimo, PensaoSobreOLiquidoDaSegundaParcela) {
    // Alimony as 30 % of the 13th's net pay (the 13th less its INSS and its
    // IRRF), a legal deduction from its income-tax base (Lei 9.250/1995 art.
    // 4 II): P = 0.30 x (3000.00 - 258.82 - IRRF(base - P)). The dependants'
    // deduction lowers the tax base only, not the net pay.
    struct Caso {
        const char* nome;
        bool dependente;
        const char* base;  // 917 after the alimony
    } casos[] = {
        // Without it the base 2741.18 would pay 2741.18 x 7.5 % - 169.44 =
        // 36.15, but at 7.5 % P would be 0.30 x (2741.18 - 205.5885 +
        // 169.44) / 0.9775 = 830.19, leaving 1910.99, below 2259.20 and free
        // of tax. So no tax: P = 0.30 x 2741.18 = 822.354 -> 822.35; 917 =
        // 2741.18 - 822.35 = 1918.83, exempt.
        {"sem dependentes", false, "1918.83"},
        // One dependant: 917 before the alimony 2741.18 - 189.59 = 2551.59;
        // the net is still 2741.18 less the tax, none: P = 822.35 (not 0.30 x
        // 2551.59 = 765.48); 917 = 2551.59 - 822.35 = 1729.24.
        {"um dependente", true, "1729.24"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();  // 3000.00 since 2020, no first instalment
        if (c.dependente) dependente(f, 3, QDate(2015, 5, 10));
        alteraFuncionario(f, "FUNPEN", texto(M("30")));
        alteraFuncionario(f, "P_ALIM_TIPO", "L");
        segunda({f}, 2024, QDate(2024, 12, 20));
        // net 3000.00 - 258.82 - 822.35 = 1918.83
        confere(132, f, 12, {{504, "258.82"}, {510, "822.35"}, {917, c.base}, {905, "1918.83"}});
        EXPECT_FALSE(linha(132, f, 522, 2024, 12).has_value());
    }
}

TEST_F(Decimo, MesesPerdidosPorAfastamento) {
    struct Caso {
        const char* nome;
        int motivo;
        int perdidos;
        const char* decimo;  // the 13th of salary 3000.00
        const char* ref;
    } casos[] = {
        // sickness from 10/03 to 30/04, the only leave: counts from 25/03, so
        // March keeps 24 days and April none
        {"doenca", 6, 1, "2750.00", "11.12"},
        {"acidente", 3, 1, "2750.00", "11.12"},
        {"direitos integrais", 2, 0, "3000.00", "12.12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        afastamento(f, QDate(2024, 3, 10), QDate(2024, 4, 30), c.motivo);
        EXPECT_EQ(escalar("SELECT OUT_MESES_AFASTADO FROM FO_SP_MESES_AFAST_13(?, ?)", {f, QDate(2024, 12, 1)}).toInt(),
                  c.perdidos);
        segunda({f}, 2024, QDate(2024, 12, 20));
        confere(132, f, 12, {{11, c.decimo, c.ref}});
    }
}

TEST_F(Decimo, MesesPerdidosContamAsRegrasDoAfastamento) {
    struct Caso {
        const char* nome;
        std::vector<std::tuple<QDate, QDate, int>> afastamentos;  // no return: open
        QDate data;
        int perdidos;
    } casos[] = {
        // the company's 15 days: a leave from 01/06 counts from 16/06, June
        // keeps 15 days; July is lost
        {"doenca de 01/06 a 31/07", {{QDate(2024, 6, 1), QDate(2024, 7, 31), 6}}, QDate(2024, 12, 1), 1},
        // a second sickness leave within 60 days of the last return counts
        // from its start: 01/09, back on 20/09, leaves September 11 days
        {"recaida em ate 60 dias",
         {{QDate(2024, 6, 1), QDate(2024, 7, 31), 6}, {QDate(2024, 9, 1), QDate(2024, 9, 20), 6}},
         QDate(2024, 12, 1),
         2},
        // military service counts from its start; an open leave runs to the
        // year's end but only months up to the date count
        {"servico militar aberto", {{QDate(2024, 8, 1), QDate(), 4}}, QDate(2024, 10, 1), 3},
        // the return date is a working day: without rights from 01/04, back
        // on 16/04, is 15 days of leave; April keeps 15 days worked and is
        // not lost (Lei 4.090/1962 art. 1 § 2: 15 days worked make a month)
        {"retorno e dia trabalhado", {{QDate(2024, 4, 1), QDate(2024, 4, 16), 7}}, QDate(2024, 12, 1), 0},
        {"um dia a mais perde o mes", {{QDate(2024, 4, 1), QDate(2024, 4, 17), 7}}, QDate(2024, 12, 1), 1},
        // a month is lost once, whatever the leaves in it
        {"sem direitos duas vezes no mes",
         {{QDate(2024, 2, 1), QDate(2024, 2, 10), 7}, {QDate(2024, 2, 12), QDate(2024, 2, 20), 7}},
         QDate(2024, 12, 1),
         1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        for (const auto& [inicio, retorno, motivo] : c.afastamentos) afastamento(f, inicio, retorno, motivo);
        EXPECT_EQ(escalar("SELECT OUT_MESES_AFASTADO FROM FO_SP_MESES_AFAST_13(?, ?)", {f, c.data}).toInt(), c.perdidos);
    }
}

}  // namespace
