// The termination calculation as the termination tab runs it (the earlier
// termination removed and the new one calculated in one transaction): the
// month's rows, the 13th, notice, vacation, FGTS and fines, the taxes and
// the settlement, the termination row, and the recalculation. Every amount
// is worked out by hand from a salary of 2400.00 (80.00 a day) in June
// 2024, a month of 30 days.
#include "fixture_calculo.h"

#include "controle_rescisao.h"

using namespace zorv;
using namespace zorv::rescisao;
using zorv::teste::M;

namespace {

QDate D(int d, int m, int a) { return QDate(a, m, d); }
const QDate kJunho(2024, 6, 1);

class RescisaoCalculo : public zorv::teste::FixtureCalculo {
protected:
    // Category 101 (unless told), monthly paid, 2400.00; the acquisition
    // period of the admission's anniversary in 2024 open, the one before
    // it settled.
    int empregado(QDate admissao = D(1, 2, 2023), QString categoria = QStringLiteral("101"), const char* salario = "2400") {
        const int f = admite({.admissao = admissao, .salario = M(salario), .categoria = categoria});
        const auto periodo = [&](QDate inicio, int situacao) {
            exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
                 "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, ?, ?)",
                 {f, inicio, situacao});
        };
        if (admissao.year() < 2024) {
            periodo(admissao, 3);
            periodo(admissao.addYears(1), 1);
        } else {
            periodo(admissao, 1);
        }
        return f;
    }
    // An employee with only the acquisition periods given: (start, 1 open
    // or 3 settled).
    int empregadoComPeriodos(QDate admissao, const char* salario,
                             std::initializer_list<std::pair<QDate, int>> periodos) {
        const int f = admite({.admissao = admissao, .salario = M(salario)});
        for (const auto& [inicio, situacao] : periodos)
            exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
                 "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, ?, ?)",
                 {f, inicio, situacao});
        return f;
    }
    // Dismissal (unless told) with the notice given on the departure day,
    // 14/06/2024, nothing indemnified.
    EntradaRescisao entrada(int f, int motivo = 2) {
        EntradaRescisao e;
        e.idFuncionario = f;
        e.motivo = motivo;
        e.tipoAviso = TipoAviso::Indenizado;
        e.aviso = e.afastamento = e.projecao = D(14, 6, 2024);
        e.pagamento = D(17, 6, 2024);
        return e;
    }
    int calcula(const EntradaRescisao& e, bool dissidio = false) {
        return rescisao::Calcula(db(), e, kJunho, dissidio);
    }

    struct Esperado {
        int codigo;
        const char* valor;
        const char* referencia;  // nullptr: not compared
    };
    void confere(int f, std::initializer_list<Esperado> esperados, std::initializer_list<int> ausentes) {
        for (const Esperado& e : esperados) {
            const auto l = linha(1, f, e.codigo, 2024, 6);
            ASSERT_TRUE(l.has_value()) << "sem a rubrica " << e.codigo;
            EXPECT_EQ(l->valor, M(e.valor)) << e.codigo;
            if (e.referencia) { EXPECT_EQ(l->referencia, M(e.referencia)) << e.codigo; }
        }
        for (int codigo : ausentes) EXPECT_FALSE(linha(1, f, codigo, 2024, 6).has_value()) << codigo;
    }
    // The rows of a month as confere() checks June 2024's.
    void confereMes(int f, int ano, int mes, const std::vector<Esperado>& esperados,
                    const std::vector<int>& ausentes) {
        for (const Esperado& e : esperados) {
            const auto l = linha(1, f, e.codigo, ano, mes);
            ASSERT_TRUE(l.has_value()) << "sem a rubrica " << e.codigo;
            EXPECT_EQ(l->valor, M(e.valor)) << e.codigo;
            if (e.referencia) { EXPECT_EQ(l->referencia, M(e.referencia)) << e.codigo; }
        }
        for (int codigo : ausentes) EXPECT_FALSE(linha(1, f, codigo, ano, mes).has_value()) << codigo;
    }
    QString historico(int f, int codigo) {
        return escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = 1 AND ID_FUNCIONARIO = ? "
                       "AND ANO = 2024 AND MES = 6 AND PROCOD = ?",
                       {f, codigo})
            .toString();
    }
    // The employee's month as (code, value) text, to compare whole.
    QStringList mes(int f, int movimento = 1) {
        QStringList r;
        QSqlQuery q = executar(db(), "SELECT PROCOD, VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = ? "
                                     "AND ID_FUNCIONARIO = ? AND ANO = 2024 AND MES = 6 ORDER BY PROCOD",
                               {movimento, f});
        while (q.next()) r << q.value(0).toString() + "=" + q.value(1).toString() + "/" + q.value(2).toString();
        return r;
    }
    // The employer's social contribution of the termination's month: base
    // and amount.
    std::pair<Moeda, Moeda> contribuicao(int f, int ano, int mes) {
        QSqlQuery q = executar(db(), "SELECT OUT_BASE, OUT_VALOR FROM FO_SP_CONTRIB_SOCIAL_RESCISAO(?, ?, ?)",
                               {f, ano, mes});
        if (!q.next()) return {Moeda{}, Moeda{}};
        return {*lerMoeda(q, 0), *lerMoeda(q, 1)};
    }
    QList<int> rescisoes(int f) {
        QList<int> r;
        QSqlQuery q = executar(db(), "SELECT ID_RESCISAO FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = ? ORDER BY 1",
                               {f});
        while (q.next()) r << q.value(0).toInt();
        return r;
    }
};

TEST_F(RescisaoCalculo, PedidoDeDemissaoComAvisoTrabalhado) {
    const int f = empregado();
    calculaMensal({f}, 2024, 5);
    ASSERT_EQ(valor(1, f, 909, 2024, 5), M("2400.00"));

    EntradaRescisao e = entrada(f, 7);
    e.tipoAviso = TipoAviso::Trabalhado;
    e.aviso = D(15, 5, 2024);
    e.diasTrabalhados = 30;
    e.saldoFgts = M("3000.00");
    const int id = calcula(e);
    ASSERT_GT(id, 0);

    // 19: 2400.00 / 12 x 5 (June less one: departure before the 15th)
    // 25: the notice began in May: 14 days x 80.00
    // 28: 4 twelfths of the open period = 10 days x 80.00; 39 its third,
    // 800.00 / 3 = 266.6667
    // INSS 7.5 % of 1120.00 (909) and of 1000.00 (916); no IRRF
    // 903 = 1000.00 + 1120.00 + 800.00 + 266.67; 904 = 84.00 + 75.00 + 514
    // 36: the 13th's FGTS is due on a resignation too (Lei 8.036/1990 art.
    // 15), 8 % of 1000.00 = 80.00, informative (no total moves)
    confere(f,
            {{19, "1000.00", "5.12"},
             {36, "80.00", "8"},
             {25, "1120.00", "14"},
             {28, "800.00", "10"},
             {39, "266.67", nullptr},
             {923, "1120.00", "7.5"},
             {501, "84.00", nullptr},
             {504, "75.00", nullptr},
             {903, "3186.67", nullptr},
             {514, "3027.67", nullptr},
             {904, "3186.67", nullptr},
             {905, "0.00", nullptr},
             {906, "89.60", "8"}},
            {1, 26, 27, 32, 33, 35, 43, 79, 502, 522, 523});

    QSqlQuery q = executar(db(),
                           "SELECT MOTIVO, DT_AVISO_PREVIO, DT_AFASTAMENTO, DT_PROJECAO, DT_PAGAMENTO, AVP_TRABALHADO, "
                           "AVP_INDENIZADO, REM_MES_ANTERIOR, DT_MOVIMENTO, TIPO_AVISO FROM FO_FUNCIONARIOS_RESC "
                           "WHERE ID_RESCISAO = ? AND ID_FUNCIONARIO = ?",
                           {id, f});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toDate(), D(15, 5, 2024));
    EXPECT_EQ(q.value(2).toDate(), D(14, 6, 2024));
    EXPECT_EQ(q.value(3).toDate(), D(14, 6, 2024));
    EXPECT_EQ(q.value(4).toDate(), D(17, 6, 2024));
    EXPECT_EQ(q.value(5).toInt(), 30);
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(lerMoeda(q, 7), M("2400.00"));
    EXPECT_EQ(q.value(8).toDate(), kJunho);
    EXPECT_EQ(q.value(9).toInt(), int(TipoAviso::Trabalhado));
    // the employee counts as terminated in June from now on
    EXPECT_EQ(escalar("SELECT OUT_CONDICAO FROM FO_SP_CONDICAO('2024-06-01', ?)", {f}).toInt(), 108);
}

TEST_F(RescisaoCalculo, MultasDoFgts) {
    // The employee's fine is a rate of the contract's FGTS deposits, set by
    // the reason alone (Lei 8.036/1990 art. 18): 40 % for a dismissal
    // without cause, the employer's early end of a fixed-term contract
    // (Decreto 99.684/1990 art. 14) and the indirect termination (§ 1); 20 %
    // for culpa recíproca and força maior (§ 2) and the agreement (CLT art.
    // 484-A I b); none for the other reasons. No category changes it, and
    // there is no 50 % any more: the employer's 10 % of LC 110/2001 was no
    // fine of the employee and ended on 01/01/2020 (Lei 13.932/2019 art. 12).
    // Notice on the departure day: June pays 14 days, 1120.00 (926); 13th
    // 1000.00. 35 = 1120.00 x 8 % = 89.60; 36 = 1000.00 x 8 % = 80.00; the
    // balance 2000.00. The fines in the order written, each the rate of the
    // bases so far rounded once less the fines before it:
    //   40 %: 32 = 89.60 x 40 % = 35.84; 46 = 169.60 x 40 % = 67.84 - 35.84
    //   = 32.00; 33 = 2169.60 x 40 % = 867.84 - 67.84 = 800.00
    //   20 %: 32 = 17.92; 46 = 33.92 - 17.92 = 16.00; 33 = 433.92 - 33.92 =
    //   400.00
    struct Caso {
        int motivo;
        const char* categoria;
        const char* taxa;  // nullptr: no fine
        bool fgts;         // 35 and 36
    } casos[] = {
        {2, "101", "40", true},       // dismissal without cause
        {3, "101", "40", true},       // the employer ends a fixed-term contract early
        {17, "101", "40", true},      // indirect termination
        {14, "101", "40", true},      // the establishment closed
        {2, "104", "40", true},       // a domestic employee: the same 40 %
        {5, "101", "20", true},       // culpa recíproca (its half 13th below)
        {27, "101", "20", true},      // força maior
        {33, "101", "20", true},      // agreement
        {1, "101", nullptr, false},   // dismissal for cause
        {4, "101", nullptr, true},    // the employee ends a fixed-term contract early
        {6, "101", nullptr, true},    // the fixed-term contract's end
        {7, "101", nullptr, false},   // resignation
        {10, "101", nullptr, false},  // death
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("motivo " + std::to_string(c.motivo) + " categoria " + c.categoria);
        const int f = empregado(D(1, 2, 2023), c.categoria);
        EntradaRescisao e = entrada(f, c.motivo);
        e.saldoFgts = M("2000.00");
        calcula(e);
        if (c.motivo == 5) {
            // culpa recíproca pays half the 13th (TST Súmula 14): 19 =
            // 500.00, 36 = 40.00; 32 = 17.92; 46 = 129.60 x 20 % = 25.92 -
            // 17.92 = 8.00; 33 = 2129.60 x 20 % = 425.92 - 25.92 = 400.00
            confere(f, {{35, "89.60", "8"}, {36, "40.00", "8"}, {32, "17.92", "20"}, {46, "8.00", "20"},
                        {33, "400.00", "20"}, {933, "425.92", nullptr}},
                    {});
            continue;
        }
        // 36 for every reason that pays a 13th (Lei 8.036/1990 art. 15); a
        // dismissal for cause pays none (Lei 4.090/1962 art. 3)
        if (c.fgts) confere(f, {{35, "89.60", "8"}, {36, "80.00", "8"}}, {});
        else if (c.motivo == 1) confere(f, {}, {35, 19, 36});
        else confere(f, {{36, "80.00", "8"}}, {35});
        const bool quarenta = c.taxa && std::string(c.taxa) == "40";
        if (c.taxa)
            confere(f,
                    {{32, quarenta ? "35.84" : "17.92", c.taxa},
                     {46, quarenta ? "32.00" : "16.00", c.taxa},
                     {33, quarenta ? "800.00" : "400.00", c.taxa},
                     {933, quarenta ? "867.84" : "433.92", nullptr}},
                    {});
        else confere(f, {}, {32, 33, 45, 46, 48, 933});
        // the fines are no remuneration: the deposit bases hold the month only
        EXPECT_EQ(valor(1, f, 926, 2024, 6), M("1120.00"));
    }
}

TEST_F(RescisaoCalculo, MultaDaDispensaSemJustaCausaEmQuarentaPorCento) {
    // 2500.00 a month, dismissed without cause on 30/06/2024 (a month
    // worked to its end), the notice given that day, FGTS balance
    // 20,000.00: 926 = 2500.00, 35 = 8 % = 200.00; 19 = 2500.00 / 12 x 6 =
    // 1250.00, 36 = 100.00. The termination's deposits are 300.00 and the
    // fine is 40 % of 20,300.00 = 8,120.00 (Lei 8.036/1990 art. 18 § 1),
    // rounded once: 32 = 80.00, 46 = 120.00 - 80.00 = 40.00, 33 = 8,120.00
    // - 120.00 = 8,000.00. The guide collects the deposits and the fine:
    // 934 = 300.00 + 8,120.00, and 526 shows the same; no social
    // contribution in 2024.
    const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "2500");
    EntradaRescisao e = entrada(f, 2);
    e.aviso = e.afastamento = e.projecao = D(30, 6, 2024);
    e.pagamento = D(5, 7, 2024);
    e.saldoFgts = M("20000.00");
    calcula(e);
    confere(f,
            {{926, "2500.00", nullptr},
             {35, "200.00", "8"},
             {36, "100.00", "8"},
             {32, "80.00", "40"},
             {46, "40.00", "40"},
             {33, "8000.00", "40"},
             {933, "8120.00", nullptr},
             {934, "8420.00", nullptr},
             {526, "8420.00", nullptr}},
            {});
    EXPECT_EQ(contribuicao(f, 2024, 6).second, M("0.00"));
}

TEST_F(RescisaoCalculo, PensaoDoSaldoDeSalarioEDoDecimoTerceiro) {
    // 6000.00 a month, dismissed on 30/06/2024 (the month worked to its
    // end), the notice given that day: 1 = 6000.00, INSS 105.90 + 112.9212 +
    // 160.002 + 1999.97 x 14 % = 279.9958 -> 658.82, 911 before the alimony
    // 5341.18; 19 = 6000.00 / 12 x 6 = 3000.00, INSS 105.90 + 112.9212 +
    // 39.9984 -> 258.82, 917 before the alimony 2741.18. The alimony falls on
    // the termination's 13th too (STJ, REsp 1.106.654/RJ, Tema 192), and
    // each payment's alimony lowers that payment's own IRRF base (Lei
    // 9.250/1995 art. 4 II).
    struct Caso {
        const char* tipo;
        const char* percentual;
        const char* pensao;  // the month's and the 13th's together
        const char* base;    // 911
        const char* irrf;    // 502
        const char* base13;  // 917
    } casos[] = {
        // 30 % of the net, the real net (pay less its INSS and IRRF):
        // month, at 22.5 %: P = 0.30 x (5341.18 x 0.775 + 662.77) / (1 - 0.30
        // x 0.225) = 1440.65535 / 0.9325 = 1544.9387 -> 1544.94; base 5341.18
        // - 1544.94 = 3796.24, tax 854.154 - 662.77 = 191.384 -> 191.38;
        // check 0.30 x (5341.18 - 191.38) = 1544.94. 13th: any bracket would
        // leave a base below 2259.20, so no tax: 0.30 x 2741.18 = 822.354 ->
        // 822.35, 917 = 1918.83. 510 = 1544.94 + 822.35 = 2367.29.
        {"L", "30", "2367.29", "3796.24", "191.38", "1918.83"},
        // 25 % of the gross: month 6000.00 x 25 % = 1500.00, base 5341.18 -
        // 1500.00 = 3841.18 x 22.5 % - 662.77 = 201.4955 -> 201.50; 13th
        // 3000.00 x 25 % = 750.00, 917 = 1991.18, exempt. 510 = 2250.00.
        {"B", "25", "2250.00", "3841.18", "201.50", "1991.18"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "6000");
        alteraFuncionario(f, "FUNPEN", zorv::teste::texto(M(c.percentual)));
        alteraFuncionario(f, "P_ALIM_TIPO", c.tipo);
        EntradaRescisao e = entrada(f, 2);
        e.aviso = e.afastamento = e.projecao = D(30, 6, 2024);
        e.pagamento = D(5, 7, 2024);
        calcula(e);
        confere(f,
                {{1, "6000.00", nullptr},
                 {19, "3000.00", nullptr},
                 {501, "658.82", nullptr},
                 {504, "258.82", nullptr},
                 {510, c.pensao, nullptr},
                 {911, c.base, nullptr},
                 {502, c.irrf, nullptr},
                 {917, c.base13, nullptr}},
                {522});
    }
}

TEST_F(RescisaoCalculo, PensaoDoDecimoDoAvisoNoBrutoENoLiquido) {
    // The same 6000.00 a month dismissed on 30/06/2024, now with 30 days of
    // indemnified notice: 26 = 6000.00 stays out of the alimony (STJ, REsp
    // 1.332.808/SC: an indemnity, unless the order says otherwise), while
    // the 13th the notice adds, 43 = 6000.00 / 12 x 1 = 500.00 (the
    // projection 30/07 adds July), is 13th salary and enters it (STJ Tema
    // 192), as rubric 43's alimony incidence says; a clerk whose order
    // leaves it out unticks it, and the same flag rules both kinds of share.
    // The 13th is 19 + 43 = 3500.00: INSS 105.90 + 112.9212 + (3500.00 -
    // 2666.68) x 12 % = 99.9984 -> 318.82, 917 before the alimony 3181.18.
    struct Caso {
        const char* tipo;
        const char* percentual;
        bool incide;         // rubric 43's alimony incidence
        const char* pensao;  // the month's and the 13th's together
    } casos[] = {
        // 30 % of the net: the month's 1544.94 as without the notice; the
        // 13th's 0.30 x 3181.18 = 954.354 -> 954.35, leaving 2226.83, below
        // the exempt 2259.20. 510 = 2499.29.
        {"L", "30", true, "2499.29"},
        // 25 % of the gross: 1500.00 of the month; the 13th's 25 % of 3500.00
        // = 875.00. 510 = 2375.00.
        {"B", "25", true, "2375.00"},
        // The clerk's order leaves 43 out: 25 % of 3000.00 = 750.00, 510 =
        // 2250.00, 125.00 less.
        {"B", "25", false, "2250.00"},
        // ... and a share of the net leaves out 43 with its share of the
        // 13th's INSS and IRRF: it stands on 3000.00 / 3500.00 = 6/7 of the
        // 13th's net, 30 % x 6/7 = 25.714286 %. Before any tax 0.25714286 x
        // 3181.18 = 818.0177 -> 818.02; the base left, 2363.16, owes 2363.16
        // x 7.5 % - 169.44 = 7.80 (the legal deductions 318.82 + 818.02 beat
        // the simplified 564.80), 10.00 or less and not withheld, so the
        // alimony stays 818.02. 510 = 1544.94 + 818.02 = 2362.96, 136.33 less.
        {"L", "30", false, "2362.96"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.incide ? " com 43" : " sem 43"));
        exec("UPDATE FO_EVENTOS SET PROPEN = ? WHERE PROCOD = 43 AND ID_EMPRESA = ?", {c.incide ? 1 : 0, empresa});
        const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "6000");
        alteraFuncionario(f, "FUNPEN", zorv::teste::texto(M(c.percentual)));
        alteraFuncionario(f, "P_ALIM_TIPO", c.tipo);
        EntradaRescisao e = entrada(f, 2);
        e.aviso = e.afastamento = D(30, 6, 2024);
        e.diasIndenizados = 30;
        e.projecao = D(30, 7, 2024);
        e.pagamento = D(5, 7, 2024);
        calcula(e);
        confere(f, {{19, "3000.00", nullptr}, {43, "500.00", nullptr}, {26, "6000.00", nullptr},
                    {504, "318.82", nullptr}, {510, c.pensao, nullptr}},
                {});
    }
}

TEST_F(RescisaoCalculo, ContribuicaoSocialSoAntesDe2020) {
    // The employer's 10 % of LC 110/2001 art. 1 on a dismissal without
    // cause, on the same deposits as the fine, ended on 01/01/2020 (Lei
    // 13.932/2019 art. 12); the agreement never owed it (its fine is the
    // 20 % of CLT art. 484-A, not a dismissal without cause). 2500.00 a
    // month, the month worked to its end (926 = 2500.00, 35 = 200.00),
    // balance 20,000.05.
    struct Caso {
        QDate afastamento;
        int motivo;
        const char* base;
        const char* contribuicao;
    } casos[] = {
        // 30/11/2019: 19 = 2500.00 / 12 x 11 = 2291.67, 36 = 8 % =
        // 183.3336 -> 183.33; 20,000.05 + 200.00 + 183.33 = 20,383.38 x
        // 10 % = 2,038.338 -> 2,038.34; the fine stays 40 %: 20,383.38 x
        // 40 % = 8,153.352 -> 8,153.35
        {D(30, 11, 2019), 2, "20383.38", "2038.34"},
        {D(30, 11, 2019), 33, "0.00", "0.00"},
        // 31/01/2020: 19 = 2500.00 / 12 x 1 = 208.33, nothing owed
        {D(31, 1, 2020), 2, "0.00", "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.afastamento.toString(Qt::ISODate).toStdString() + " motivo " + std::to_string(c.motivo));
        const int f = empregado(D(1, 2, 2017), QStringLiteral("101"), "2500");
        EntradaRescisao e = entrada(f, c.motivo);
        e.aviso = e.afastamento = e.projecao = c.afastamento;
        e.pagamento = c.afastamento.addDays(5);
        e.saldoFgts = M("20000.05");
        const QDate mes(c.afastamento.year(), c.afastamento.month(), 1);
        ASSERT_GT(rescisao::Calcula(db(), e, mes, false), 0);
        const auto [base, devida] = contribuicao(f, mes.year(), mes.month());
        EXPECT_EQ(base, M(c.base));
        EXPECT_EQ(devida, M(c.contribuicao));
        if (c.motivo == 2 && mes.year() == 2019) {
            // the employee's fine is 40 %, apart from the contribution
            EXPECT_EQ(valor(1, f, 933, 2019, 11), M("8153.35"));
        }
    }
}

TEST_F(RescisaoCalculo, AvisoIndenizadoDe45Dias) {
    const int f = empregado();
    EntradaRescisao e = entrada(f, 2);
    e.diasIndenizados = 45;
    e.projecao = D(29, 7, 2024);
    calcula(e);
    // 26 = 80.00 x 45; 43 = 2400.00 / 12 x 2: the notice projected to
    // 29/07 gives June its 15 days (the departure on the 14th did not) and
    // July reaches 29; 44 = 8 % of 43; 47 = 8 % of 26. The fines at 40 %
    // (Lei 8.036/1990 art. 18 § 1) in the order written, on 35 = 89.60 and
    // 36 = 80.00 too: 32 = 35.84; 45 = (89.60 + 32.00) x 40 % = 48.64 -
    // 35.84 = 12.80; 46 = 201.60 x 40 % = 80.64 - 48.64 = 32.00; 48 =
    // 489.60 x 40 % = 195.84 - 80.64 = 115.20
    confere(f,
            {{26, "3600.00", "45"},
             {43, "400.00", "2.12"},
             {44, "32.00", "8"},
             {45, "12.80", "40"},
             {47, "288.00", "8"},
             {48, "115.20", "40"}},
            {516});
    EXPECT_EQ(historico(f, 44), "+[43] * FGTS 8,00%");
    EXPECT_EQ(historico(f, 45), "+[44] 40%");
}

TEST_F(RescisaoCalculo, DecimoDoAvisoEntraNasBasesDoDecimo) {
    // The indemnified notice counts as service (CLT art. 487 § 1), so its
    // 13th is 13th salary: it is in the 13th's contribution salary (Lei
    // 8.212/1991 art. 28 § 7) and its income-tax base. Dismissal on
    // 20/06/2024 with 60 days of notice, projected to 19/08/2024:
    // 19 = 2400.00 / 12 x 6 = 1200.00 (June reaches its 15th day);
    // 43 = 2400.00 / 12 x 2 = 400.00 (July and August's 15th day).
    // 916 = 1200.00 + 400.00 = 1600.00; INSS of the 13th, 2024 table:
    // 1412.00 x 7.5 % = 105.90, (1600.00 - 1412.00) x 9 % = 16.92, 122.82;
    // 917 = 1600.00 - 122.82 = 1477.18, below the exempt 2259.20: no 522.
    const int f = empregado();
    EntradaRescisao e = entrada(f, 2);
    e.aviso = e.afastamento = D(20, 6, 2024);
    e.diasIndenizados = 60;
    e.projecao = D(19, 8, 2024);
    e.pagamento = D(24, 6, 2024);
    ASSERT_GT(calcula(e), 0);
    confere(f,
            {{19, "1200.00", "6.12"},
             {43, "400.00", "2.12"},
             {916, "1600.00", nullptr},
             {504, "122.82", nullptr},
             {917, "1477.18", nullptr}},
            {522});
    // the INSS conference, which the GPS sums, charges the employer's share
    // on it: its " (13º)" row, 1600.00 x 20 % (the fixture's FPAS) = 320.00
    exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 1 WHERE ID_DEPARTAMENTOS = ?", {departamento});
    QSqlQuery q = executar(db(),
                           "SELECT OUT_BASE, OUT_DESCONTO, OUT_EMPRESA FROM FO_SP_REL_CONF_INSS(2024, 6, ?, 1, 1, 0, 0) "
                           "WHERE OUT_NOME LIKE '%(13º)'",
                           {filial});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(lerMoeda(q, 0), M("1600.00"));
    EXPECT_EQ(lerMoeda(q, 1), M("122.82"));
    EXPECT_EQ(lerMoeda(q, 2), M("320.00"));
}

TEST_F(RescisaoCalculo, DecimoDoAvisoContaOsMesesDaProjecaoComQuinzeDias) {
    // 43 counts the months to the projected end with the 15-day rule, less
    // those to the departure: 2400.00 / 12 = 200.00 a month.
    struct Caso {
        QDate afastamento;
        int dias;
        int meses;
    } casos[] = {
        // 14/06 + 30 = 14/07: June gets its 15 days, July stops at 14
        {D(14, 6, 2024), 30, 1},
        // 20/06 (June already counted) + 33 = 23/07: July's 23 days
        {D(20, 6, 2024), 33, 1},
        // 20/06 + 24 = 14/07: nothing new
        {D(20, 6, 2024), 24, 0},
        // 14/11 + 45 = 29/12: November and December
        {D(14, 11, 2024), 45, 2},
        // 14/12 + 45 = 28/01/2025: December and January of the next year
        {D(14, 12, 2024), 45, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.afastamento.toString(Qt::ISODate).toStdString() + " + " + std::to_string(c.dias));
        const int f = empregado();
        EntradaRescisao e = entrada(f, 2);
        e.aviso = e.afastamento = c.afastamento;
        e.diasIndenizados = c.dias;
        e.projecao = c.afastamento.addDays(c.dias);
        e.pagamento = c.afastamento.addDays(3);
        ASSERT_GT(rescisao::Calcula(db(), e, QDate(c.afastamento.year(), c.afastamento.month(), 1), false), 0);
        const auto l = linha(1, f, 43, c.afastamento.year(), c.afastamento.month());
        if (c.meses == 0) {
            EXPECT_FALSE(l.has_value());
            continue;
        }
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, Moeda::deInteiro(200 * c.meses));
        EXPECT_EQ(l->referencia, M(c.meses == 1 ? "1.12" : "2.12"));
    }
}

TEST_F(RescisaoCalculo, MultasSaoATaxaDoTotalArredondadaUmaVez) {
    // 2400.30 a month, dismissal on 14/06/2024, FGTS balance 2000.01:
    // 926 = 2400.30 / 30 x 14 = 1120.14, 35 = 8 % = 89.6112 -> 89.61;
    // 19 = 2400.30 / 12 x 5 = 1000.125 -> 1000.13, 36 = 8 % = 80.0104 ->
    // 80.01. The fines at 40 % of 89.61 + 80.01 + 2000.01 = 2169.63:
    // 867.852 -> 867.85 (each share rounded alone: 35.84 + 32.00 + 800.00
    // = 867.84). The shares in the order written: 32 = 35.844 -> 35.84;
    // 46 = 40 % of 169.62 = 67.848 -> 67.85, less 35.84 = 32.01; 33 =
    // 867.85 - 67.85 = 800.00.
    const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "2400.30");
    EntradaRescisao e = entrada(f, 2);
    e.saldoFgts = M("2000.01");
    calcula(e);
    confere(f,
            {{926, "1120.14", nullptr},
             {35, "89.61", "8"},
             {36, "80.01", "8"},
             {32, "35.84", "40"},
             {46, "32.01", "40"},
             {33, "800.00", "40"},
             // the guide's fine and total: 89.61 + 80.01 + 867.85
             {933, "867.85", nullptr},
             {934, "1037.47", nullptr}},
            {});
}

TEST_F(RescisaoCalculo, SaldoDeSalarioEmTrintaAvos) {
    // 2450.00 a month in March 2024 (31 days), the notice on the departure
    // day: a day is 2450.00 / 30 = 81.6667.
    struct Caso {
        QDate afastamento;
        const char* valor;
        const char* dias;
    } casos[] = {
        // 19 days: 2450.00 x 19 / 30 = 1551.6667 (not 2450.00 x 19 / 31 = 1501.61)
        {D(19, 3, 2024), "1551.67", "19"},
        // to the month's end: the whole salary, 30 days (not 31)
        {D(31, 3, 2024), "2450.00", "30"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.afastamento.day());
        const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "2450");
        EntradaRescisao e = entrada(f, 2);
        e.aviso = e.afastamento = e.projecao = c.afastamento;
        e.pagamento = c.afastamento.addDays(3);
        ASSERT_GT(rescisao::Calcula(db(), e, QDate(2024, 3, 1), false), 0);
        const auto l = linha(1, f, 1, 2024, 3);
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(c.valor));
        EXPECT_EQ(l->referencia, M(c.dias));
    }
}

TEST_F(RescisaoCalculo, FeriasDaRescisaoNaoRetemImposto) {
    // 9000.00 a month (300.00 a day), dismissal on 14/06/2024 with the
    // notice of 30 days indemnified (projection 14/07/2024): 28 = 4
    // twelfths of the open period, 10 days x 300.00 = 3000.00; 79 = the
    // one twelfth the notice adds, 2.5 days = 750.00; 39 = a third of
    // 3750.00 = 1250.00. Indemnified vacation is no taxable income: no
    // vacation tax (523) nor its base (918), whatever the table would take
    // from 5000.00.
    const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "9000");
    EntradaRescisao e = entrada(f, 2);
    e.diasIndenizados = 30;
    e.projecao = D(14, 7, 2024);
    calcula(e);
    confere(f, {{28, "3000.00", "10"}, {79, "750.00", "2.5"}, {39, "1250.00", nullptr}}, {523, 918});
    // the month's own tax stays: 14 days x 300.00 = 4200.00 and the notice
    EXPECT_TRUE(linha(1, f, 502, 2024, 6).has_value());
}

TEST_F(RescisaoCalculo, AvisoDevidoPeloEmpregadoNaoProjeta) {
    // A resignation with indemnified days: the employee owes the notice
    // (516), which projects no 13th, vacation nor FGTS.
    const int f = empregado();
    EntradaRescisao e = entrada(f, 7);
    e.diasIndenizados = 30;
    calcula(e);
    confere(f, {{516, "2400.00", "30"}}, {26, 43, 44, 45, 47, 48, 79});
}

TEST_F(RescisaoCalculo, Artigo479) {
    // Experience of 45 + 45 days from 01/04/2024: the contract ends on
    // 29/06/2024, 15 days after the departure; half of them at 80.00.
    struct Caso {
        int motivo;
        int rubrica;
    } casos[] = {{3, 71}, {4, 535}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        const int f = empregado(D(1, 4, 2024));
        alteraFuncionario(f, "FUNEXP1", 45);
        alteraFuncionario(f, "FUNEXP2", 45);
        EntradaRescisao e = entrada(f, c.motivo);
        e.artigo479 = true;
        calcula(e);
        confere(f, {{c.rubrica, "600.00", "7.5"}}, {c.rubrica == 71 ? 535 : 71});
        EXPECT_EQ(historico(f, c.rubrica), "Dias até vencimento do contrato: 15");
    }
    // without the box nothing is owed for the contract's rest
    const int f = empregado(D(1, 4, 2024));
    alteraFuncionario(f, "FUNEXP1", 45);
    alteraFuncionario(f, "FUNEXP2", 45);
    calcula(entrada(f, 4));
    confere(f, {}, {71, 535});
}

TEST_F(RescisaoCalculo, RecalculoSubstituiSoADesteEmpregado) {
    const int f = empregado();
    const int outro = empregado();
    const int idOutro = calcula(entrada(outro, 2));
    const QStringList mesDoOutro = mes(outro);

    EntradaRescisao e = entrada(f, 2);
    e.saldoFgts = M("2000.00");
    const int primeira = calcula(e);
    ASSERT_TRUE(linha(1, f, 33, 2024, 6).has_value());

    // recalculated as a resignation: the dismissal's rows and row go
    e.motivo = 7;
    e.idRescisao = primeira;
    const int segunda = calcula(e);
    EXPECT_EQ(rescisoes(f), QList<int>{segunda});
    confere(f, {{19, "1000.00", "5.12"}, {36, "80.00", "8"}}, {33, 35});
    EXPECT_EQ(rescisoes(outro), QList<int>{idOutro});
    EXPECT_EQ(mes(outro), mesDoOutro);

    // a recalculation that fails leaves the earlier one as it was
    const QStringList antes = mes(f);
    const int semHoras = escalar("SELECT GEN_ID(GEN_CARCOD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) VALUES (?, 'SEM HORAS', 0, 0, ?)",
         {semHoras, empresa});
    exec("UPDATE FO_F_FUNCAO SET CARCOD = ? WHERE ID_FUNCIONARIO = ?", {semHoras, f});
    e.motivo = 2;
    e.idRescisao = segunda;
    EXPECT_THROW(calcula(e), ErroBanco);
    EXPECT_EQ(rescisoes(f), QList<int>{segunda});
    EXPECT_EQ(mes(f), antes);
}

TEST_F(RescisaoCalculo, IdentificadoresAcimaDe32767) {
    exec("ALTER SEQUENCE GEN_ID_FO_RESCISAO RESTART WITH 40000");
    const int f = empregado();
    EntradaRescisao e = entrada(f, 2);
    const int primeira = calcula(e);
    EXPECT_GT(primeira, 40000);
    e.idRescisao = primeira;
    const int segunda = calcula(e);
    EXPECT_EQ(rescisoes(f), QList<int>{segunda});
}

TEST_F(RescisaoCalculo, RegrasDoMotivoVemDaTabela) {
    // The procedure follows the reasons' rules as the table holds them: a
    // resignation given the fine on the balance at 20 % pays 2000.00 x 20 %.
    exec("UPDATE FO_MOTIVOS_REGRAS SET MULTA_SALDO = 1, MULTA_PERCENTUAL = 20 WHERE CODIGO = 7");
    const int f = empregado();
    EntradaRescisao e = entrada(f, 7);
    e.saldoFgts = M("2000.00");
    calcula(e);
    confere(f, {{33, "400.00", "20"}}, {32, 35});
    // A code with no rules follows the defaults: no FGTS of the settlement
    // and no fine, as the rate comes from the reason alone (no fallback);
    // the 13th's FGTS is due whatever the reason, 8 % of 1000.00.
    exec("DELETE FROM FO_MOTIVOS_REGRAS WHERE CODIGO = 14");
    const int g = empregado();
    e = entrada(g, 14);
    e.saldoFgts = M("2000.00");
    calcula(e);
    confere(g, {{36, "80.00", "8"}}, {32, 33, 35, 46});
}

TEST_F(RescisaoCalculo, DecimoJaPagoNaoTiraOInssDoSaldoDeSalario) {
    // The first instalment of the 13th calculated in June, the whole year
    // (admitted in 2023): half of the salary, 2400.00 / 2 = 1200.00 paid
    // (905 of movement 131; Lei 4.749/1965 art. 2).
    exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    const int f = empregado();
    emTransacao(db(), [&] {
        const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_1P(2024, 6, 6, ?, 0, 0)", {lote});
        exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
    });
    ASSERT_EQ(valor(131, f, 905, 2024, 6), M("1200.00"));

    calcula(entrada(f, 2));
    // The salary balance, 14 days x 80.00 = 1120.00, is the month's INSS
    // base: 7.5 % = 84.00. The 13th, 5 twelfths = 1000.00, has its own:
    // 7.5 % = 75.00; the 1200.00 already paid is deducted from the net and
    // lowers neither base. The month's IRRF base: 1120.00 - 84.00. The
    // FGTS of the termination's month (926, the guide's remuneration of
    // the month): 1120.00, and 35 = 8 % of it.
    confere(f,
            {{1, "1120.00", nullptr},
             {19, "1000.00", "5.12"},
             {511, "1200.00", "100"},
             {909, "1120.00", nullptr},
             {923, "1120.00", "7.5"},
             {501, "84.00", nullptr},
             {916, "1000.00", nullptr},
             {504, "75.00", nullptr},
             {911, "1036.00", nullptr},
             {926, "1120.00", nullptr},
             {35, "89.60", "8"}},
            {});
}

TEST_F(RescisaoCalculo, DecimoComSegundaParcelaPagaNaoPagaOInssDuasVezes) {
    // Both instalments paid before a dismissal on 27/12/2024:
    // 131 in November, the whole year: 2400.00 / 2 = 1200.00 net;
    // 132: 2400.00, INSS 1412.00 x 7.5 % = 105.90 + 988.00 x 9 % = 88.92 ->
    // 194.82, IRRF base 2400.00 - 194.82 = 2205.18 (exempt), net 2400.00 -
    // 194.82 - 1200.00 = 1005.18.
    exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    const int f = empregado();
    emTransacao(db(), [&] {
        const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_1P(2024, 11, 11, ?, 0, 0)", {lote});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_2P(2024, 12, '2024-12-20', ?, 0, 0)", {lote});
        exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
    });
    ASSERT_EQ(valor(132, f, 504, 2024, 12), M("194.82"));
    ASSERT_EQ(valor(132, f, 905, 2024, 12), M("1005.18"));

    EntradaRescisao e = entrada(f, 2);
    e.aviso = e.afastamento = e.projecao = D(27, 12, 2024);
    e.pagamento = D(30, 12, 2024);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2024, 12, 1), false), 0);
    // 19: 12 twelfths = 2400.00, the same 13th; its INSS, 194.82, was
    // withheld by the second instalment, so nothing more (504 absent); 511
    // deducts the net paid, 1200.00 + 1005.18, and the withheld 194.82:
    // 2400.00, so the 13th pays nothing again. The IRRF base still falls
    // by the 13th's INSS: 2400.00 - 194.82.
    const auto l = [&](int codigo) { return linha(1, f, codigo, 2024, 12); };
    ASSERT_TRUE(l(19).has_value());
    EXPECT_EQ(l(19)->valor, M("2400.00"));
    EXPECT_EQ(l(19)->referencia, M("12.12"));
    ASSERT_TRUE(l(916).has_value());
    EXPECT_EQ(l(916)->valor, M("2400.00"));
    EXPECT_FALSE(l(504).has_value()) << l(504)->valor.texto(2);
    ASSERT_TRUE(l(511).has_value());
    EXPECT_EQ(l(511)->valor, M("2400.00"));
    ASSERT_TRUE(l(917).has_value());
    EXPECT_EQ(l(917)->valor, M("2205.18"));
}

TEST_F(RescisaoCalculo, DecimoComSegundaParcelaPagaNaoRetemOIrrfDuasVezes) {
    // 4000.00 a month, both instalments paid before a dismissal on
    // 27/12/2024:
    // 131 in November, the whole year: 4000.00 / 2 = 2000.00 net;
    // 132: 4000.00, INSS 105.90 + 112.9212 + 1333.32 x 12 % = 159.9984 ->
    // 378.8196, IRRF base 4000.00 - 378.82 = 3621.18, IRRF 3621.18 x 15 % =
    // 543.177 - 381.44 = 161.737, net 4000.00 - 378.82 - 161.74 - 2000.00 =
    // 1459.44.
    exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "4000");
    emTransacao(db(), [&] {
        const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_1P(2024, 11, 11, ?, 0, 0)", {lote});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_2P(2024, 12, '2024-12-20', ?, 0, 0)", {lote});
        exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
    });
    ASSERT_EQ(valor(132, f, 504, 2024, 12), M("378.82"));
    ASSERT_EQ(valor(132, f, 522, 2024, 12), M("161.74"));
    ASSERT_EQ(valor(132, f, 905, 2024, 12), M("1459.44"));

    EntradaRescisao e = entrada(f, 2);
    e.aviso = e.afastamento = e.projecao = D(27, 12, 2024);
    e.pagamento = D(30, 12, 2024);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2024, 12, 1), false), 0);
    // 19: the same 13th, 4000.00; its IRRF base 3621.18 owes 161.74, all of
    // it withheld by the second instalment, so no 522 again; 511 deducts
    // the net paid and both withheld taxes: 2000.00 + 1459.44 + 378.82 +
    // 161.74 = 4000.00, so the 13th pays nothing again.
    const auto l = [&](int codigo) { return linha(1, f, codigo, 2024, 12); };
    ASSERT_TRUE(l(19).has_value());
    EXPECT_EQ(l(19)->valor, M("4000.00"));
    ASSERT_TRUE(l(917).has_value());
    EXPECT_EQ(l(917)->valor, M("3621.18"));
    EXPECT_FALSE(l(504).has_value()) << l(504)->valor.texto(2);
    EXPECT_FALSE(l(522).has_value()) << l(522)->valor.texto(2);
    ASSERT_TRUE(l(511).has_value());
    EXPECT_EQ(l(511)->valor, M("4000.00"));
}

TEST_F(RescisaoCalculo, LancamentoDoUsuarioSubstituiARubrica) {
    const int f = empregado();
    lanca(f, {.codigo = 19, .mes = 6, .valor = M("1234.56")});
    calcula(entrada(f, 2));
    confere(f, {{19, "1234.56", nullptr}, {36, "98.76", "8"}}, {});
}

// What each family of reasons pays, by the reasons' rules. 2400.00 a
// month (80.00 a day, 200.00 a twelfth of the 13th), the notice on the
// departure day 14/06/2024 unless told: the balance 14 days = 1120.00; the
// 13th 5/12 (June before its 15th) = 1000.00, its FGTS 8 % = 80.00; the
// running period from 01/02/2024 has 4 twelfths (01/06 + 13 days) = 10 days
// = 800.00. An indemnified notice of 33 days (one year of service, Lei
// 12.506/2011) projects to 17/07/2024: 26 = 33 x 80.00 = 2640.00, its FGTS
// 47 = 211.20; the 13th gains June and July (43 = 2 x 200.00 = 400.00) and
// the period reaches 6 twelfths (01/07 + 16 days): 79 = 5 days = 400.00.
// The fixed-term contract of 45 + 45 days from 01/04/2024 ends on 29/06:
// admitted that year, the 13th loses January to March.
TEST_F(RescisaoCalculo, DireitosDeCadaMotivo) {
    struct Caso {
        const char* nome;
        int motivo;
        QDate admissao, afastamento, aviso;
        int diasTrabalhados, diasIndenizados;
        bool artigo479;
        std::vector<Esperado> esperados;
        std::vector<int> ausentes;
    } casos[] = {
        // Dismissal without cause: everything, the notice whole (CLT art.
        // 487 § 1); 39 = (800.00 + 400.00) / 3.
        {"sem justa causa", 2, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}, {19, "1000.00", "5.12"}, {36, "80.00", "8"}, {26, "2640.00", "33"},
          {47, "211.20", "8"}, {43, "400.00", "2.12"}, {28, "800.00", "10"}, {79, "400.00", "5"},
          {39, "400.00", nullptr}},
         {27, 75, 516}},
        // For cause: the balance only; no notice even when days are typed,
        // no proportional 13th (Lei 4.090/1962 art. 3) nor vacation (CLT
        // art. 146 sole paragraph, TST Súmula 171), so no FGTS on a 13th.
        {"justa causa", 1, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}},
         {19, 26, 28, 36, 39, 43, 47, 79, 516}},
        // Resignation with the notice worked from 15/05: June's 14 days are
        // the notice (25); the 13th and the vacation proportional (TST
        // Súmulas 157 and 261); 36 = 80.00 (Lei 8.036/1990 art. 15);
        // 39 = 800.00 / 3.
        {"pedido com aviso trabalhado", 7, D(1, 2, 2023), D(14, 6, 2024), D(15, 5, 2024), 30, 0, false,
         {{25, "1120.00", "14"}, {19, "1000.00", "5.12"}, {36, "80.00", "8"}, {28, "800.00", "10"},
          {39, "266.67", nullptr}},
         {26, 43, 79, 516}},
        // Resignation without the notice worked: the employee owes 30 days
        // (CLT art. 487 § 2), 516 = 2400.00, which projects nothing.
        {"pedido sem aviso", 7, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 30, false,
         {{1, "1120.00", "14"}, {516, "2400.00", "30"}, {19, "1000.00", "5.12"}, {36, "80.00", "8"},
          {28, "800.00", "10"}, {39, "266.67", nullptr}},
         {26, 43, 47, 79}},
        // Agreement (CLT art. 484-A I a): half the notice, 26 = 2640.00 / 2
        // = 1320.00, its FGTS 105.60; the projection of the 33 days stays
        // whole (43 and 79 as for a dismissal; 484-A II keeps the rest whole).
        {"acordo", 33, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}, {19, "1000.00", "5.12"}, {36, "80.00", "8"}, {26, "1320.00", "33"},
          {47, "105.60", "8"}, {43, "400.00", "2.12"}, {28, "800.00", "10"}, {79, "400.00", "5"},
          {39, "400.00", nullptr}},
         {516}},
        // The fixed-term contract ends on its date, 29/06: 29 days =
        // 2320.00, its FGTS 185.60; 13th 3/12 = 600.00, FGTS 48.00; the
        // period 01/04-29/06 has 3 twelfths (01/06 + 28 days) = 7.5 days =
        // 600.00, 39 = 200.00; no notice (CLT art. 487 applies to contracts
        // without a term).
        {"fim do contrato", 6, D(1, 4, 2024), D(29, 6, 2024), D(29, 6, 2024), 0, 0, false,
         {{1, "2320.00", "29"}, {35, "185.60", "8"}, {19, "600.00", "3.12"}, {36, "48.00", "8"},
          {28, "600.00", "7.5"}, {39, "200.00", nullptr}},
         {26, 43, 71, 79, 535}},
        // The employer ends it early on 14/06 (CLT art. 479): half the 15
        // days left, 71 = 600.00; 13th 2/12 = 400.00; 2 twelfths of vacation
        // (01/06 + 13 days) = 5 days = 400.00.
        {"antecipado pelo empregador", 3, D(1, 4, 2024), D(14, 6, 2024), D(14, 6, 2024), 0, 0, true,
         {{1, "1120.00", "14"}, {71, "600.00", "7.5"}, {19, "400.00", "2.12"}, {36, "32.00", "8"},
          {28, "400.00", "5"}},
         {26, 535}},
        // The employee ends it early (CLT art. 480): he owes the same half,
        // 535 = 600.00; his 13th and vacation stay.
        {"antecipado pelo empregado", 4, D(1, 4, 2024), D(14, 6, 2024), D(14, 6, 2024), 0, 0, true,
         {{1, "1120.00", "14"}, {535, "600.00", "7.5"}, {19, "400.00", "2.12"}, {36, "32.00", "8"},
          {28, "400.00", "5"}},
         {26, 71}},
        // Death: the heirs get the balance, the 13th and the vacation; no
        // notice, even typed.
        {"falecimento", 10, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}, {19, "1000.00", "5.12"}, {36, "80.00", "8"}, {28, "800.00", "10"},
          {39, "266.67", nullptr}},
         {26, 43, 47, 79, 516}},
        // The individual employer's death, the employee choosing to leave
        // (CLT art. 483 § 2): neither a dismissal nor a resignation, no
        // notice either way; the 13th (Lei 4.090/1962 art. 3) and the
        // proportional vacation (CLT art. 147) stay.
        {"morte do empregador", 9, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}, {19, "1000.00", "5.12"}, {36, "80.00", "8"}, {28, "800.00", "10"},
          {39, "266.67", nullptr}},
         {26, 43, 47, 79, 516}},
        // An apprentice's contract ended early for insufficient performance
        // (CLT art. 433 I; its § 2 leaves out arts. 479 and 480): no notice,
        // the 13th and the vacation stay.
        {"aprendiz", 15, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}, {19, "1000.00", "5.12"}, {36, "80.00", "8"}, {28, "800.00", "10"},
          {39, "266.67", nullptr}},
         {26, 43, 47, 79, 516}},
        // A public employer's contract void for want of the competitive
        // exam (CF art. 37 II and § 2): TST Súmula 363 gives the pay of the
        // days worked and the FGTS deposits only: no notice, 13th nor
        // vacation, so no FGTS on a 13th.
        {"contrato nulo", 16, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}},
         {19, 26, 27, 28, 36, 39, 43, 47, 79, 516}},
        // A transfer without the contract's end (CLT arts. 10 and 448): the
        // contract goes on, no notice is due; the 13th and the vacation
        // settled as the table ships them.
        {"transferência", 12, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}, {19, "1000.00", "5.12"}, {36, "80.00", "8"}, {28, "800.00", "10"},
          {39, "266.67", nullptr}},
         {26, 43, 47, 79, 516}},
        // Culpa recíproca (CLT art. 484, TST Súmula 14): half the notice,
        // the 13th and the proportional vacation: 26 = 1320.00, 47 = 105.60;
        // 19 = 500.00, 36 = 40.00; 43 = 200.00, 44 = 16.00; 28 = 5 days =
        // 400.00, 79 = 2.5 days = 200.00, 39 = 600.00 / 3.
        {"culpa recíproca", 5, D(1, 2, 2023), D(14, 6, 2024), D(14, 6, 2024), 0, 33, false,
         {{1, "1120.00", "14"}, {19, "500.00", "5.12"}, {36, "40.00", "8"}, {26, "1320.00", "33"},
          {47, "105.60", "8"}, {43, "200.00", "2.12"}, {44, "16.00", "8"}, {28, "400.00", "5"},
          {79, "200.00", "2.5"}, {39, "200.00", nullptr}},
         {516}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = empregado(c.admissao);
        if (c.artigo479) {
            alteraFuncionario(f, "FUNEXP1", 45);
            alteraFuncionario(f, "FUNEXP2", 45);
        }
        EntradaRescisao e = entrada(f, c.motivo);
        e.afastamento = c.afastamento;
        e.aviso = c.aviso;
        e.tipoAviso = c.diasTrabalhados > 0 ? TipoAviso::Trabalhado : TipoAviso::Indenizado;
        e.diasTrabalhados = c.diasTrabalhados;
        e.diasIndenizados = c.diasIndenizados;
        e.projecao = c.afastamento.addDays(c.motivo == 7 ? 0 : c.diasIndenizados);
        e.pagamento = c.afastamento.addDays(3);
        e.artigo479 = c.artigo479;
        ASSERT_GT(calcula(e), 0);
        confereMes(f, 2024, 6, c.esperados, c.ausentes);
    }
}

// Every reason of the rights table, calculated for the same employee
// (2400.00, admitted 01/02/2023, departing 14/06/2024 with the notice given
// that day and 33 indemnified days typed): the notice the employer pays
// (26 = 2400.00 / 30 x 33 = 2640.00, half 1320.00; its 13th, 43 = 2400.00
// / 12 x 2 = 400.00 at the reason's share), the 13th (19 = 2400.00 / 12 x
// 5 = 1000.00) and the proportional vacation (28 = 10 days = 800.00) at
// the reason's share, and the tab's note granting the notice exactly where
// the calculation pays it.
//   no notice: cause 1 (CLT art. 482), the fixed-term contract ended early
//   without the art. 481 clause 3 and 4 (arts. 479 and 480 instead), the
//   employee's resignation 7 (he owes it, art. 487 § 2), the end of a fixed
//   term 6, the employee's leaving for a legal duty or the pregnancy 8
//   (arts. 483 § 1 and 394), the employer's death 9 (art. 483 § 2), the
//   employee's death 10, the transfers 11, 12, 13 and 34 (arts. 10 and
//   448), the apprentice 15 (art. 433 I and § 2), the void contract 16
//   (TST Súmula 363);
//   half the notice: culpa recíproca 5 (Súmula 14), the agreement 33 (art.
//   484-A I a);
//   no 13th nor proportional vacation: cause 1 (Lei 4.090/1962 art. 3, art.
//   146 sole paragraph), the void contract 16; half of them: 5.
TEST_F(RescisaoCalculo, TabelaDeDireitosDeTodoMotivo) {
    const QList<int> semAviso{1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 34};
    const std::map<int, RegrasMotivo> regras = LeRegrasMotivos(db());
    QList<int> codigos;
    QSqlQuery q = executar(db(), "SELECT CODIGO FROM FO_MOTIVOS_REGRAS ORDER BY CODIGO");
    while (q.next()) codigos << q.value(0).toInt();
    QList<int> todos;
    for (int c = 1; c <= 34; ++c) todos << c;
    ASSERT_EQ(codigos, todos);
    for (int motivo : codigos) {
        SCOPED_TRACE(motivo);
        const int parte = (motivo == 1 || motivo == 16) ? 0 : motivo == 5 ? 50 : 100;
        const bool aviso = !semAviso.contains(motivo);
        const int avisoParte = (motivo == 5 || motivo == 33) ? 50 : 100;
        const int f = empregado();
        EntradaRescisao e = entrada(f, motivo);
        e.diasIndenizados = 33;
        e.projecao = D(17, 7, 2024);
        ASSERT_GT(calcula(e), 0);
        const auto confereValor = [&](int codigo, Moeda esperado) {
            const auto l = linha(1, f, codigo, 2024, 6);
            if (esperado == Moeda()) {
                EXPECT_FALSE(l.has_value()) << codigo;
            } else {
                ASSERT_TRUE(l.has_value()) << codigo;
                EXPECT_EQ(l->valor, esperado) << codigo;
            }
        };
        // the whole amount, its half or none by the share
        const auto porParte = [](const char* inteiro, const char* metade, int p) {
            return p == 100 ? M(inteiro) : p == 50 ? M(metade) : Moeda();
        };
        confereValor(26, aviso ? porParte("2640.00", "1320.00", avisoParte) : Moeda());
        confereValor(43, aviso ? porParte("400.00", "200.00", parte) : Moeda());
        confereValor(19, porParte("1000.00", "500.00", parte));
        confereValor(28, porParte("800.00", "400.00", parte));
        ASSERT_TRUE(regras.count(motivo));
        const AvisoProporcional a = CalculaAvisoProporcional(D(1, 2, 2023), D(14, 6, 2024), regras.at(motivo), 0);
        EXPECT_EQ(a.nota.contains("Direito ao aviso prévio indenizado: 30 dias"), aviso);
    }
    // The article-481 clause gives the fixed-term contract ended early by
    // the employer its notice back, in the note as in the calculation.
    EXPECT_TRUE(CalculaAvisoProporcional(D(1, 2, 2023), D(14, 6, 2024), regras.at(3), 0, true)
                    .nota.contains("Direito ao aviso prévio indenizado: 30 dias"));
}

TEST_F(RescisaoCalculo, AcordoPagaMetadeDoAviso) {
    // CLT art. 484-A I a: the agreement pays half the indemnified notice.
    // 4200.00 a month (140.00 a day), admitted 10/03/2019, agreement on
    // 15/05/2025: six whole years, 30 + 18 = 48 days of notice (Lei
    // 12.506/2011), paid 4200.00 / 30 x 48 / 2 = 3360.00; its FGTS 8 % =
    // 268.80 and the 20 % fine on that 53.76. The 48 days still count as
    // service to the projection 02/07/2025 (CLT art. 487 § 1: the law halves
    // the sum paid, not the notice's time; no ministry's or court's reading
    // of the halved notice's projection was found to say otherwise): the
    // 13th gains June (43 = 4200.00 / 12 = 350.00) and the period from
    // 10/03/2025, 2 twelfths at the departure (10/05 + 5 days), reaches 4
    // (10/06 + 22 days): 79 = 5 days = 700.00.
    const int f = empregadoComPeriodos(D(10, 3, 2019), "4200", {{D(10, 3, 2024), 3}, {D(10, 3, 2025), 1}});
    EntradaRescisao e = entrada(f, 33);
    e.aviso = e.afastamento = D(15, 5, 2025);
    e.diasIndenizados = 48;
    e.projecao = D(2, 7, 2025);
    e.pagamento = D(20, 5, 2025);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2025, 5, 1), false), 0);
    confereMes(f, 2025, 5,
               {{26, "3360.00", "48"}, {47, "268.80", "8"}, {48, "53.76", "20"}, {43, "350.00", "1.12"},
                {79, "700.00", "5"}},
               {516});
}

TEST_F(RescisaoCalculo, JustaCausaPagaSoOPeriodoCompleto) {
    // 3300.00 a month (110.00 a day), admitted 05/08/2021, dismissed for
    // cause on 20/06/2025 with the 2023/24 period not taken: the balance 20
    // days = 2200.00; that period 3300.00 and its third 1100.00 (CLT art.
    // 146: due whatever the cause; its concession period ends on
    // 04/08/2025, so simple); no proportional 13th (Lei 4.090/1962 art. 3)
    // nor vacation of the running period (CLT art. 146 sole paragraph, TST
    // Súmula 171).
    const int f = empregadoComPeriodos(D(5, 8, 2021), "3300",
                                       {{D(5, 8, 2021), 3}, {D(5, 8, 2022), 3}, {D(5, 8, 2023), 1}, {D(5, 8, 2024), 1}});
    EntradaRescisao e = entrada(f, 1);
    e.aviso = e.afastamento = e.projecao = D(20, 6, 2025);
    e.pagamento = D(23, 6, 2025);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2025, 6, 1), false), 0);
    confereMes(f, 2025, 6, {{1, "2200.00", "20"}, {27, "3300.00", "30"}, {39, "1100.00", nullptr}},
               {19, 28, 36, 43, 75, 76, 79});
}

TEST_F(RescisaoCalculo, FgtsDoDecimoEmTodoMotivo) {
    // Lei 8.036/1990 art. 15: the 13th is FGTS remuneration whatever ends
    // the contract. 2700.00 a month, resignation with the notice worked,
    // leaving 18/07/2026: 13th 7/12 = 1575.00, its FGTS 8 % = 126.00.
    const int f = empregadoComPeriodos(D(1, 2, 2023), "2700", {{D(1, 2, 2025), 3}, {D(1, 2, 2026), 1}});
    EntradaRescisao e = entrada(f, 7);
    e.tipoAviso = TipoAviso::Trabalhado;
    e.aviso = D(18, 6, 2026);
    e.diasTrabalhados = 30;
    e.afastamento = e.projecao = D(18, 7, 2026);
    e.pagamento = D(20, 7, 2026);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2026, 7, 1), false), 0);
    confereMes(f, 2026, 7, {{19, "1575.00", "7.12"}, {36, "126.00", "8"}}, {});
}

TEST_F(RescisaoCalculo, CadaPeriodoDeFeriasPagoUmaVez) {
    // 3000.00 a month: a vacation period is 30 days = 3000.00, a twelfth
    // 2.5 days = 250.00. Each open period is paid once; a complete one is
    // doubled (CLT art. 137) only when its concession period, the 12
    // months after it (art. 134), ended before the contract's end, and the
    // running one is paid by twelfths to the departure (28) and to the
    // projection (79) (CLT arts. 146 and 147, 487 § 1).
    struct Caso {
        const char* nome;
        std::vector<std::pair<QDate, int>> periodos;
        QDate afastamento;
        int diasIndenizados;
        std::vector<Esperado> esperados;
        std::vector<int> ausentes;
    } casos[] = {
        // 02/2022-01/2023 never taken, its concession ended 31/01/2024;
        // dismissed 10/03/2025: 3000.00 + doubling 3000.00 + thirds
        // 2000.00 = 8000.00 (not 12,000.00: a period is doubled once); the
        // running period, 1 twelfth, 250.00; 39 = 3250.00 / 3.
        {"vencido uma vez em dobro",
         {{D(1, 2, 2021), 3}, {D(1, 2, 2022), 1}, {D(1, 2, 2023), 3}, {D(1, 2, 2024), 3}, {D(1, 2, 2025), 1}},
         D(10, 3, 2025), 0,
         {{27, "3000.00", "30"}, {75, "3000.00", "30"}, {76, "1000.00", nullptr}, {28, "250.00", "2.5"},
          {39, "1083.33", nullptr}},
         {79}},
        // Dismissed 17/01/2025, 14 days before the concession period of
        // 02/2023-01/2024 ends (31/01/2025): simple, though its 23 months
        // and 16 days round to 24 twelfths. The running period has 11
        // twelfths and 16 days: 12 twelfths, 30 days.
        {"antes do fim da concessão",
         {{D(1, 2, 2023), 1}, {D(1, 2, 2024), 1}}, D(17, 1, 2025), 0,
         {{27, "3000.00", "30"}, {28, "3000.00", "30"}, {39, "2000.00", nullptr}},
         {75, 76, 79}},
        // Two complete periods open on 10/01/2025: 2022/23 overdue (doubled),
        // 2023/24 in its concession period (simple): 27 = 6000.00, 75 =
        // 3000.00; the running one 11 twelfths = 27.5 days = 2750.00;
        // 39 = 8750.00 / 3 = 2916.67.
        {"dois períodos completos",
         {{D(1, 2, 2022), 1}, {D(1, 2, 2023), 1}, {D(1, 2, 2024), 1}}, D(10, 1, 2025), 0,
         {{27, "6000.00", "60"}, {75, "3000.00", "30"}, {76, "1000.00", nullptr}, {28, "2750.00", "27.5"},
          {39, "2916.67", nullptr}},
         {79}},
        // 36 days of notice from 10/01/2025 project to 15/02/2025: the
        // running period, 11 twelfths at the departure, completes on
        // 31/01 (one twelfth more) and the next one gets 15 days (one
        // twelfth): 79 = 5 days = 500.00; the running period is no complete
        // one (no 27); 39 = 3250.00 / 3.
        {"projeção completa o período",
         {{D(1, 2, 2023), 3}, {D(1, 2, 2024), 1}}, D(10, 1, 2025), 36,
         {{28, "2750.00", "27.5"}, {79, "500.00", "5"}, {39, "1083.33", nullptr}},
         {27, 75, 76}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.admissao = D(1, 2, 2021), .salario = M("3000")});
        for (const auto& [inicio, situacao] : c.periodos)
            exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
                 "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, ?, ?)",
                 {f, inicio, situacao});
        EntradaRescisao e = entrada(f, 2);
        e.aviso = e.afastamento = c.afastamento;
        e.diasIndenizados = c.diasIndenizados;
        e.projecao = c.afastamento.addDays(c.diasIndenizados);
        e.pagamento = c.afastamento.addDays(3);
        const QDate mes(c.afastamento.year(), c.afastamento.month(), 1);
        ASSERT_GT(rescisao::Calcula(db(), e, mes, false), 0);
        confereMes(f, mes.year(), mes.month(), c.esperados, c.ausentes);
    }
}

TEST_F(RescisaoCalculo, DecimoRevistoAbaixoDasParcelasDevolveOExcesso) {
    // 4000.00 a month, both instalments of the 13th paid (4000.00 gross;
    // INSS 378.82 and IRRF 161.74 withheld by the second), then the
    // contract ends by culpa recíproca on 27/12/2024: the 13th is half (TST
    // Súmula 14), 19 = 2000.00. Its INSS on 2000.00: 1412.00 x 7.5 % =
    // 105.90 + 588.00 x 9 % = 52.92 -> 158.82 (Lei 8.212/1991 art. 28 § 7),
    // so no 504 and 378.82 - 158.82 = 220.00 given back (29); its IRRF
    // base 2000.00 - 158.82 = 1841.18 is exempt, so no 522 and the 161.74
    // withheld comes back (Lei 7.713/1988 art. 26): 511 deducts the 4000.00
    // paid less it, 3838.26. The employee's 13th nets 2000.00 + 220.00 -
    // 3838.26 = -1618.26: the 3459.44 net he got less the 1841.18 net he is
    // owed.
    exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "4000");
    emTransacao(db(), [&] {
        const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_1P(2024, 11, 11, ?, 0, 0)", {lote});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_2P(2024, 12, '2024-12-20', ?, 0, 0)", {lote});
        exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
    });
    ASSERT_EQ(valor(132, f, 504, 2024, 12), M("378.82"));
    ASSERT_EQ(valor(132, f, 522, 2024, 12), M("161.74"));

    EntradaRescisao e = entrada(f, 5);
    e.aviso = e.afastamento = e.projecao = D(27, 12, 2024);
    e.pagamento = D(30, 12, 2024);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2024, 12, 1), false), 0);
    confereMes(f, 2024, 12,
               {{19, "2000.00", "12.12"}, {916, "2000.00", nullptr}, {29, "220.00", nullptr},
                {917, "1841.18", nullptr}, {511, "3838.26", "100"}},
               {504, 522});
}

// The tax of a 13th revised after its second instalment stands on the
// whole 13th (Lei 7.713/1988 art. 26), whose legal deductions are its whole
// INSS, the part the second instalment withheld included; the simplified
// discount replaces them, it is not taken off a base already net of them
// (Lei 9.250/1995 art. 4, wording of Lei 14.663/2023).
class RescisaoDecimoTributavel : public RescisaoCalculo {
protected:
    void SetUp() override {
        RescisaoCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    }
    void parcelas(int f, int ano) {
        emTransacao(db(), [&] {
            const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
            exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
            exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_1P(?, 11, 11, ?, 0, 0)", {ano, lote});
            exec("EXECUTE PROCEDURE FO_SP_CALCULO_13_2P(?, 12, ?, ?, 0, 0)", {ano, QDate(ano, 12, 19), lote});
            exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
        });
    }
};

// 2025 tables: INSS 1518.00 / 7.5 %, 2793.88 / 9 %, 4190.83 / 12 %, 8157.41
// / 14 %; IRRF from May 2025 2428.80 exempt, 7.5 % - 182.16, 15 % - 394.16,
// 22.5 % - 675.49, 27.5 % - 908.73, simplified discount 607.20.
// 6,000.00, admitted 01/01/2020. The instalments of 2025: the first
// 3,000.00; the second (19/12) 6,000.00, INSS 113.85 + 114.8292 + 167.634 +
// 1809.17 x 14 % = 253.2838 -> 649.60, IRRF (6,000.00 - 649.60) x 27.5 % -
// 908.73 = 562.63 (the simplified 5,392.80 would give 574.29), net 1,787.77.
// Dismissed on 29/12/2025 with 45 days of notice projected to 12/02/2026:
// 19 = 6,000.00 and 43 = one month, 500.00, so the 13th is 6,500.00, INSS
// 649.5970 + 500.00 x 14 % = 719.60 (70.00 more, 504), IRRF legal (719.60
// above 607.20): (6,500.00 - 719.60) = 5,780.40 x 27.5 % - 908.73 = 680.88,
// so 522 = 680.88 - 562.63 = 118.25 and nothing comes back (29 absent; 511
// = 3,000.00 + 1,787.77 + 649.60 + 562.63 = 6,000.00). Rebuilt from 70.00
// alone the simplified discount would win and give 29.48 back.
TEST_F(RescisaoDecimoTributavel, DispensaComDecimoDoAvisoRetemODevido) {
    const QString n = QString::fromLatin1(zorv::teste::kNum);
    const int inss = escalar("SELECT GEN_ID(GEN_ID_INSS_MES, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) "
         "VALUES (?, 2025, 1, 10, 0, 0, 0, 0)",
         {inss});
    for (const auto& [teto, taxa] : {std::pair{"1518.00", "7.5"}, {"2793.88", "9"}, {"4190.83", "12"}, {"8157.41", "14"}})
        exec("INSERT INTO INSS_TABELA (ID_INSS_MES, TETO, PERCENTUAL) VALUES (?, " + n + ", " + n + ")",
             {inss, zorv::teste::texto(M(teto)), zorv::teste::texto(M(taxa))});
    const int irrf = escalar("SELECT GEN_ID(GEN_ID_IRRF_MES, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO IRRF_MES (ID_IRRF_MES, ANO, MES, DEDUCAO_DEP, GUIA_MINIMA_IRRF, DESCONTO_SIMPLIFICADO) "
         "VALUES (?, 2025, 5, 189.59, 10, 607.20)",
         {irrf});
    struct Faixa {
        const char *teto, *taxa, *deducao;
    };
    for (const Faixa& f : {Faixa{"2428.80", "0", "0"}, Faixa{"2826.65", "7.5", "182.16"}, Faixa{"3751.05", "15", "394.16"},
                           Faixa{"4664.68", "22.5", "675.49"}, Faixa{"999999.00", "27.5", "908.73"}})
        exec("INSERT INTO IRRF_TABELA (ID_IRRF_MES, TETO, PERCENTUAL, DEDUCAO) VALUES (?, " + n + ", " + n + ", " + n + ")",
             {irrf, zorv::teste::texto(M(f.teto)), zorv::teste::texto(M(f.taxa)), zorv::teste::texto(M(f.deducao))});

    const int f = empregadoComPeriodos(D(1, 1, 2020), "6000", {{D(1, 1, 2024), 3}, {D(1, 1, 2025), 1}});
    parcelas(f, 2025);
    ASSERT_EQ(valor(132, f, 504, 2025, 12), M("649.60"));
    ASSERT_EQ(valor(132, f, 522, 2025, 12), M("562.63"));
    ASSERT_EQ(valor(132, f, 905, 2025, 12), M("1787.77"));

    EntradaRescisao e = entrada(f, 2);
    e.aviso = e.afastamento = D(29, 12, 2025);
    e.diasIndenizados = 45;
    e.projecao = D(12, 2, 2026);
    e.pagamento = D(30, 12, 2025);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2025, 12, 1), false), 0);
    confereMes(f, 2025, 12,
               {{19, "6000.00", "12.12"}, {43, "500.00", "1.12"}, {916, "6500.00", nullptr}, {504, "70.00", nullptr},
                {917, "5780.40", nullptr}, {522, "118.25", nullptr}, {511, "6000.00", "100"}},
               {29});
}

// The give-back branch with a taxable 13th, the simplified discount winning:
// 10,000.00 in 2024 (simplified discount 564.80). The second instalment:
// INSS 105.90 + 112.9212 + 1333.35 x 12 % = 160.002 + 3785.99 x 14 % =
// 530.0386 -> 908.86 (the ceiling), IRRF (10,000.00 - 908.86) = 9,091.14 x
// 27.5 % - 896.00 = 1,604.06 (legal; simplified 1,698.68), net 10,000.00 -
// 908.86 - 1,604.06 - 5,000.00 = 2,487.08. Culpa recíproca on 27/12/2024
// halves the 13th (TST Súmula 14): 19 = 5,000.00, INSS 105.90 + 112.9212 +
// 160.002 + 999.97 x 14 % = 139.9958 -> 518.82, 908.86 - 518.82 = 390.04
// given back (29). Its tax: legal (5,000.00 - 518.82) = 4,481.18 x 22.5 % -
// 662.77 = 345.50; simplified (5,000.00 - 564.80) = 4,435.20 x 22.5 % -
// 662.77 = 335.15, the lower: withheld 335.15, so 1,604.06 - 335.15 =
// 1,268.91 comes back and 511 = 5,000.00 + 2,487.08 + 908.86 + 1,604.06 -
// 1,268.91 = 8,731.09 (the simplified discount taken off 4,481.18 would
// give 218.42 and 8,614.36).
TEST_F(RescisaoDecimoTributavel, DecimoRevistoAbaixoComDescontoSimplificado) {
    exec("UPDATE IRRF_MES SET DESCONTO_SIMPLIFICADO = 564.80 WHERE ANO = 2024 AND MES = 1");
    const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "10000");
    parcelas(f, 2024);
    ASSERT_EQ(valor(132, f, 504, 2024, 12), M("908.86"));
    ASSERT_EQ(valor(132, f, 522, 2024, 12), M("1604.06"));
    ASSERT_EQ(valor(132, f, 905, 2024, 12), M("2487.08"));

    EntradaRescisao e = entrada(f, 5);
    e.aviso = e.afastamento = e.projecao = D(27, 12, 2024);
    e.pagamento = D(30, 12, 2024);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2024, 12, 1), false), 0);
    confereMes(f, 2024, 12,
               {{19, "5000.00", "12.12"}, {29, "390.04", nullptr}, {917, "4435.20", nullptr}, {511, "8731.09", "100"}},
               {504, 522});
}

// The give-back branch with the legal deductions winning, the 13th revised
// below the instalments by its average. 2024 tables: INSS 1,412.00 / 7.5 %,
// 2,666.68 / 9 %, 4,000.03 / 12 %, 7,786.02 / 14 %, slices summed (Portaria
// Interministerial MPS/MF 2/2024); IRRF from 02/2024 (Lei 14.663/2023, MP
// 1.206/2024): 2,259.20 exempt, 7.5 % - 169.44 to 2,826.65, 15 % - 381.44
// to 3,751.05, 22.5 % - 662.77 to 4,664.68, 27.5 % - 896.00 above; the
// simplified discount 564.80 replaces the legal deductions when larger
// (Lei 9.250/1995 art. 4 § 2).
// 6,050.00 a month (27.50 an hour at 220 hours), 8 hours of overtime at
// 50 % in each month from January to November: 8 x 27.50 = 220.00 at the
// rubric's 150 % = 330.00 (rubric 50, averaged in hours: 12 hours' worth
// a month at 27.50).
// The second instalment (19/12) averages January to November over 11
// months, 3,630.00 / 11 = 330.00, so its 13th is 6,050.00 + 330.00 =
// 6,380.00: INSS 105.90 + 112.9212 + 160.002 + 2,379.97 x 14 % = 333.1958
// -> 712.02; IRRF legal (712.02 above 564.80): 6,380.00 - 712.02 =
// 5,667.98 x 27.5 % = 1,558.6945 - 896.00 = 662.69 (the simplified
// 5,815.20 would give 703.18).
// A resignation on 27/12/2024 (no overtime in December) revises the 13th
// over the 12 months to the departure, 3,630.00 / 12 = 302.50: 19 =
// 6,050.00 + 302.50 = 6,352.50, INSS 105.90 + 112.9212 + 160.002 +
// 2,352.47 x 14 % = 329.3458 -> 708.17, so 712.02 - 708.17 = 3.85 comes
// back (29). Its tax: the legal deductions 708.17 above the simplified
// 564.80, base 6,352.50 - 708.17 = 5,644.33 x 27.5 % = 1,552.1908 - 896.00
// = 656.19 (the simplified 5,787.70 would give 695.62); withheld 662.69,
// so 6.50 comes back through 511, which deducts the 13th paid: 6,380.00
// (both nets, 712.02 and 662.69) - 6.50 = 6,373.50. The simplified
// discount taken off a base already net of the INSS (5,079.53) would give
// 500.87 and 161.82 back.
TEST_F(RescisaoDecimoTributavel, PedidoDeDemissaoComMediaRevistaDevolveOIrrf) {
    exec("UPDATE IRRF_MES SET DESCONTO_SIMPLIFICADO = 564.80 WHERE ANO = 2024 AND MES = 1");
    const int f = empregado(D(1, 2, 2023), QStringLiteral("101"), "6050");
    for (int mes = 1; mes <= 11; ++mes) grava(1, f, 50, 2024, mes, M("8"), M("220"));
    parcelas(f, 2024);
    ASSERT_EQ(valor(132, f, 41, 2024, 12), M("330.00"));
    ASSERT_EQ(valor(132, f, 916, 2024, 12), M("6380.00"));
    ASSERT_EQ(valor(132, f, 504, 2024, 12), M("712.02"));
    ASSERT_EQ(valor(132, f, 522, 2024, 12), M("662.69"));
    ASSERT_EQ(valor(131, f, 905, 2024, 11) + valor(132, f, 905, 2024, 12), M("5005.29"));

    EntradaRescisao e = entrada(f, 7);
    e.aviso = e.afastamento = e.projecao = D(27, 12, 2024);
    e.pagamento = D(30, 12, 2024);
    ASSERT_GT(rescisao::Calcula(db(), e, QDate(2024, 12, 1), false), 0);
    confereMes(f, 2024, 12,
               {{19, "6352.50", "12.12"}, {916, "6352.50", nullptr}, {29, "3.85", nullptr}, {917, "5644.33", nullptr},
                {511, "6373.50", "100"}},
               {504, 522});
    EXPECT_TRUE(escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = 1 AND ID_FUNCIONARIO = ? "
                        "AND ANO = 2024 AND MES = 12 AND PROCOD = 511",
                        {f})
                    .toString()
                    .contains(QStringLiteral("IRRF devolvido: 6.50")));
}

}  // namespace
