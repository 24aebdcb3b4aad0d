// INSS, IRRF and family-allowance brackets. The fixture's tables are in force
// from January 2024; a second set dated March 2023 carries the brackets of
// the textbook examples (INSS 1500.00 / 7.5, 2500.00 / 9, 3500.00 / 12,
// 6000.00 / 14; IRRF 1903.98 / 0, 3751.05 / 15 / 354.80, 189.59 per
// dependant; family allowance 50.00 up to 1500.00, 30.00 up to 2000.00).
// Both INSS tables are in force after March 2020, so they are progressive:
// each slice of the base at its bracket's rate, summed, rounded once.
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

#include <array>

namespace {

using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::kNum;
using zorv::teste::M;
using zorv::teste::texto;

class Faixas : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        const QString n = QString::fromLatin1(kNum);
        const int inss = escalar("SELECT GEN_ID(GEN_ID_INSS_MES, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) "
             "VALUES (?, 2023, 3, 10, 1500, 50, 2000, 30)",
             {inss});
        for (auto [teto, taxa] : {std::pair{"1500", "7.5"}, {"2500", "9"}, {"3500", "12"}, {"6000", "14"}})
            exec("INSERT INTO INSS_TABELA (ID_INSS_MES, TETO, PERCENTUAL) VALUES (?, " + n + ", " + n + ")",
                 {inss, texto(M(teto)), texto(M(taxa))});
        const int irrf = escalar("SELECT GEN_ID(GEN_ID_IRRF_MES, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO IRRF_MES (ID_IRRF_MES, ANO, MES, DEDUCAO_DEP, GUIA_MINIMA_IRRF) VALUES (?, 2023, 3, " + n + ", 10)",
             {irrf, texto(M("189.59"))});
        exec("INSERT INTO IRRF_TABELA (ID_IRRF_MES, TETO, PERCENTUAL, DEDUCAO) VALUES (?, " + n + ", 0, 0)",
             {irrf, texto(M("1903.98"))});
        exec("INSERT INTO IRRF_TABELA (ID_IRRF_MES, TETO, PERCENTUAL, DEDUCAO) VALUES (?, " + n + ", 15, " + n + ")",
             {irrf, texto(M("3751.05")), texto(M("354.80"))});
    }

    struct Resultado {
        bool linha = false;
        Moeda valor, contribuicao, percentual, deducao;
    };
    Resultado inss(int ano, int mes, const char* base) {
        QSqlQuery q = zorv::executar(db(), "SELECT * FROM FO_SP_VALOR_INSS(?, ?, " + QString::fromLatin1(kNum) + ")",
                                     {ano, mes, texto(M(base))});
        Resultado r;
        if (!q.next()) return r;
        return {true, zorv::lerMoedaOuZero(q, "OUT_VALOR"), zorv::lerMoedaOuZero(q, "OUT_SAL_CONTRIBUICAO"),
                zorv::lerMoedaOuZero(q, "OUT_PERCENTUAL"), {}};
    }
    Resultado irrf(int ano, int mes, const char* base, int dependentes) {
        QSqlQuery q = zorv::executar(db(), "SELECT * FROM FO_SP_VALOR_IRRF(?, ?, " + QString::fromLatin1(kNum) + ", ?)",
                                     {ano, mes, texto(M(base)), dependentes});
        Resultado r;
        if (!q.next()) return r;
        return {true, zorv::lerMoedaOuZero(q, "OUT_VALOR"), zorv::lerMoedaOuZero(q, "OUT_SAL_CONTRIBUICAO"),
                zorv::lerMoedaOuZero(q, "OUT_PERCENTUAL"), zorv::lerMoedaOuZero(q, "OUT_DEDUCAO")};
    }
    // An INSS table of its own (whole-base or progressive by its date).
    void tabelaInss(int ano, int mes, std::initializer_list<std::pair<const char*, const char*>> faixas) {
        const int id = escalar("SELECT GEN_ID(GEN_ID_INSS_MES, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) "
             "VALUES (?, ?, ?, 10, 0, 0, 0, 0)",
             {id, ano, mes});
        for (auto [teto, taxa] : faixas)
            exec("INSERT INTO INSS_TABELA (ID_INSS_MES, TETO, PERCENTUAL) VALUES (?, " + QString::fromLatin1(kNum) + ", " +
                     QString::fromLatin1(kNum) + ")",
                 {id, texto(M(teto)), texto(M(taxa))});
    }
    // An IRRF table with the brackets in force since May 2025, its
    // simplified discount and, when given, the monthly reduction (exempt
    // up to, limit, amount, percentage of the income).
    void tabelaIrrf2025(int ano, int mes, const char* simplificado, std::array<const char*, 4> reducao = {}) {
        const QString n = QString::fromLatin1(kNum);
        const int id = escalar("SELECT GEN_ID(GEN_ID_IRRF_MES, 1) FROM RDB$DATABASE").toInt();
        const auto ouNulo = [](const char* v) { return v ? texto(M(v)) : QVariant(QMetaType(QMetaType::QString)); };
        exec("INSERT INTO IRRF_MES (ID_IRRF_MES, ANO, MES, DEDUCAO_DEP, GUIA_MINIMA_IRRF, DESCONTO_SIMPLIFICADO, "
             "REDUCAO_ISENTO_ATE, REDUCAO_LIMITE, REDUCAO_PARCELA, REDUCAO_PERCENTUAL) "
             "VALUES (?, ?, ?, 189.59, 10, " + n + ", " + n + ", " + n + ", " + n + ", " + n + ")",
             {id, ano, mes, ouNulo(simplificado), ouNulo(reducao[0]), ouNulo(reducao[1]), ouNulo(reducao[2]),
              ouNulo(reducao[3])});
        struct Faixa {
            const char *teto, *taxa, *deducao;
        };
        for (const Faixa& f : {Faixa{"2428.80", "0", "0"}, Faixa{"2826.65", "7.5", "182.16"}, Faixa{"3751.05", "15", "394.16"},
                               Faixa{"4664.68", "22.5", "675.49"}, Faixa{"999999.00", "27.5", "908.73"}})
            exec("INSERT INTO IRRF_TABELA (ID_IRRF_MES, TETO, PERCENTUAL, DEDUCAO) VALUES (?, " + n + ", " + n + ", " + n + ")",
                 {id, texto(M(f.teto)), texto(M(f.taxa)), texto(M(f.deducao))});
    }
};

// From March 2020 the employee's INSS is progressive: each slice of the base
// up to the last limit at its own bracket's rate, the slices summed exactly
// and rounded to the cent once; a table in force before that month keeps
// the whole base at the rate of the bracket it falls in.
TEST_F(Faixas, INSSProgressivoDesdeMarco2020ETodaABaseAntes) {
    // 2019: 1751.81 / 8, 2919.72 / 9, 5839.45 / 11; January 2020: 1830.29 / 8,
    // 3050.52 / 9, 6101.06 / 11; March 2020: 1045.00 / 7.5, 2089.60 / 9,
    // 3134.40 / 12, 6101.06 / 14.
    tabelaInss(2019, 1, {{"1751.81", "8"}, {"2919.72", "9"}, {"5839.45", "11"}});
    tabelaInss(2020, 1, {{"1830.29", "8"}, {"3050.52", "9"}, {"6101.06", "11"}});
    tabelaInss(2020, 3, {{"1045.00", "7.5"}, {"2089.60", "9"}, {"3134.40", "12"}, {"6101.06", "14"}});
    struct Caso {
        int ano, mes;
        const char* base;
        const char* valor;
        const char* contribuicao;
        const char* taxa;
    } casos[] = {
        // 2024: 1412.00 at 7.5 %, 2666.68 at 9 %, 4000.03 at 12 %, 7786.02 at 14 %
        {2024, 3, "1000.00", "75.00", "1000.00", "7.5"},      // 1000.00 x 7.5 % = 75.00
        {2024, 3, "1412.00", "105.90", "1412.00", "7.5"},     // on the limit: 1412.00 x 7.5 % = 105.90
        // 105.90 + 0.01 x 9 % = 105.9009
        {2024, 3, "1412.01", "105.90", "1412.01", "9"},
        // 105.90 + (1500.00 - 1412.00) x 9 % = 105.90 + 7.92 = 113.82
        {2024, 3, "1500.00", "113.82", "1500.00", "9"},
        // on the limit: 105.90 + (2666.68 - 1412.00) x 9 % = 105.90 + 112.9212 = 218.8212
        {2024, 3, "2666.68", "218.82", "2666.68", "9"},
        // 105.90 + 112.9212 + (3000.00 - 2666.68) x 12 % = 39.9984 -> 258.8196
        {2024, 3, "3000.00", "258.82", "3000.00", "12"},
        // 105.90 + 112.9212 + 1333.35 x 12 % = 160.002 + 3785.99 x 14 % = 530.0386 -> 908.8618
        {2024, 3, "7786.02", "908.86", "7786.02", "14"},
        {2024, 3, "8000.00", "908.86", "7786.02", "14"},      // above the last limit: the ceiling
        {2024, 3, "999999.00", "908.86", "7786.02", "14"},    // how callers ask for the ceiling
        {2024, 2, "3000.00", "258.82", "3000.00", "12"},      // February: January's table
        // January 2024: 105.90 + (2000.00 - 1412.00) x 9 % = 105.90 + 52.92 = 158.82
        {2024, 1, "2000.00", "158.82", "2000.00", "9"},
        // March 2023's table: 1500.00 x 7.5 % = 112.50 + 500.00 x 9 % = 45.00 -> 157.50
        {2023, 12, "2000.00", "157.50", "2000.00", "9"},
        // 112.50 + 1000.00 x 9 % = 90.00 + 1000.00 x 12 % = 120.00 + 2500.00 x 14 % = 350.00 -> 672.50
        {2023, 12, "7000.00", "672.50", "6000.00", "14"},
        {2023, 3, "1500.00", "112.50", "1500.00", "7.5"},     // 1500.00 x 7.5 % = 112.50
        {2023, 3, "0.00", "0.00", "0.00", "7.5"},
        // March 2020's table: 1045.00 x 7.5 % = 78.375 + 1044.60 x 9 % = 94.014
        // + (3000.00 - 2089.60) x 12 % = 109.248 -> 281.637
        {2020, 3, "3000.00", "281.64", "3000.00", "12"},
        // before March 2020 the whole base at its bracket's rate:
        {2020, 2, "3000.00", "270.00", "3000.00", "9"},       // January 2020: 3000.00 x 9 % = 270.00
        {2019, 6, "3000.00", "330.00", "3000.00", "11"},      // 3000.00 x 11 % = 330.00
        {2019, 6, "1751.81", "140.14", "1751.81", "8"},       // on the limit: 1751.81 x 8 % = 140.1448
        {2019, 6, "7000.00", "642.34", "5839.45", "11"},      // the ceiling: 5839.45 x 11 % = 642.3395
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + "/" + std::to_string(c.mes) + " " + c.base);
        const auto r = inss(c.ano, c.mes, c.base);
        ASSERT_TRUE(r.linha);
        EXPECT_EQ(r.valor, M(c.valor));
        EXPECT_EQ(r.contribuicao, M(c.contribuicao));
        EXPECT_EQ(r.percentual, M(c.taxa));
    }
    EXPECT_FALSE(inss(1990, 1, "1000.00").linha);  // no table in force: no row
}

TEST_F(Faixas, IRRFPorFaixaComDeducaoEDependentes) {
    struct Caso {
        int ano, mes;
        const char* base;
        int dependentes;
        const char* valor;
        const char* contribuicao;
        const char* taxa;
        const char* deducao;
    } casos[] = {
        // 2640.00 x 7.5 % = 198.00 - 169.44 = 28.56
        {2024, 3, "2640.00", 0, "28.56", "2640.00", "7.5", "169.44"},
        // 4300.00 - 2 x 189.59 = 3920.82; x 22.5 % = 882.1845 - 662.77 = 219.4145
        {2024, 3, "4300.00", 2, "219.41", "3920.82", "22.5", "662.77"},
        // exempt bracket
        {2024, 3, "2000.00", 0, "0.00", "2000.00", "0", "0"},
        {2024, 3, "2259.20", 0, "0.00", "2259.20", "0", "0"},
        // 2259.21 x 7.5 % = 169.44075 - 169.44 = 0.00075
        {2024, 3, "2259.21", 0, "0.00", "2259.21", "7.5", "169.44"},
        // 3751.05 x 15 % = 562.6575 - 381.44 = 181.2175
        {2024, 3, "3751.05", 0, "181.22", "3751.05", "15", "381.44"},
        // 5000.00 x 27.5 % = 1375.00 - 896.00 = 479.00
        {2024, 3, "5000.00", 0, "479.00", "5000.00", "27.5", "896.00"},
        // above the last stored limit the last bracket still applies:
        // 150000.00 x 27.5 % = 41250.00 - 896.00 = 40354.00
        {2024, 3, "150000.00", 0, "40354.00", "150000.00", "27.5", "896.00"},
        // dependants beyond the base: 300.00 - 2 x 189.59 = -79.18 at 0 %
        {2024, 3, "300.00", 2, "0.00", "-79.18", "0", "0"},
        // March 2023's table: 3000.00 - 2 x 189.59 = 2620.82; x 15 % = 393.123 - 354.80 = 38.323
        {2023, 3, "3000.00", 2, "38.32", "2620.82", "15", "354.80"},
        // that table's last bracket is open too: 5000.00 x 15 % = 750.00 - 354.80 = 395.20
        {2023, 6, "5000.00", 0, "395.20", "5000.00", "15", "354.80"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + "/" + std::to_string(c.mes) + " " + c.base);
        const auto r = irrf(c.ano, c.mes, c.base, c.dependentes);
        ASSERT_TRUE(r.linha);
        EXPECT_EQ(r.valor, M(c.valor));
        EXPECT_EQ(r.contribuicao, M(c.contribuicao));
        EXPECT_EQ(r.percentual, M(c.taxa));
        EXPECT_EQ(r.deducao, M(c.deducao));
    }
    EXPECT_FALSE(irrf(1990, 1, "3000.00", 0).linha);
}

// A computed income tax of 10.00 or less is not withheld, in every movement
// that withholds it (the month, the 13th, the vacation); the clerk's entry is.
TEST_F(Faixas, IRRFDeDezReaisOuMenosNaoERetido) {
    struct Caso {
        const char* nome;
        int movimento, codBase, codIrrf;
        const char* base;
        const char* lancado;  // the clerk's amount, nullptr: none
        const char* valor;    // the row, nullptr: none
    } casos[] = {
        // 2266.27 x 7.5 % = 169.97025 - 169.44 = 0.53
        {"mes 0,53", 1, 911, 502, "2266.27", nullptr, nullptr},
        // 2392.54 x 7.5 % = 179.4405 - 169.44 = 10.0005 -> 10.00
        {"mes 10,00", 1, 911, 502, "2392.54", nullptr, nullptr},
        // 2392.61 x 7.5 % = 179.44575 - 169.44 = 10.00575 -> 10.01
        {"mes 10,01", 1, 911, 502, "2392.61", nullptr, "10.01"},
        // 2300.00 x 7.5 % = 172.50 - 169.44 = 3.06
        {"decimo 3,06", 132, 917, 522, "2300.00", nullptr, nullptr},
        // 2350.00 x 7.5 % = 176.25 - 169.44 = 6.81
        {"ferias 6,81", 5, 918, 503, "2350.00", nullptr, nullptr},
        // 2640.00 x 7.5 % = 198.00 - 169.44 = 28.56
        {"ferias 28,56", 5, 918, 503, "2640.00", nullptr, "28.56"},
        {"lancamento de 5,00", 1, 911, 502, "2266.27", "5.00", "5.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        grava(c.movimento, f, c.codBase, 2024, 3, M("0"), M(c.base));
        Moeda retido;
        {
            QSqlQuery q = zorv::executar(db(),
                                         "EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(?, ?, 3, 2024, '2024-03-01', ?, 0, ?, 0, 0, ?, " +
                                             QString::fromLatin1(kNum) + ", -100, '2024-03-31', 1, 0, 0)",
                                         {c.movimento, f, c.codBase, c.codIrrf, c.lancado ? 1 : 0,
                                          texto(M(c.lancado ? c.lancado : "0"))});
            ASSERT_TRUE(q.next());
            retido = zorv::lerMoedaOuZero(q, "OUT_VALOR");
        }
        // what the procedure answers (the entry's amount is not computed)
        if (!c.lancado) {
            EXPECT_EQ(retido, M(c.valor ? c.valor : "0"));
        }
        const auto l = linha(c.movimento, f, c.codIrrf, 2024, 3);
        if (!c.valor) {
            EXPECT_FALSE(l.has_value());
            continue;
        }
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(c.valor));
    }
}

// The month's payroll: INSS 1412.00 x 7.5 % = 105.90 + (2490.41 - 1412.00)
// x 9 % = 97.0569 -> 202.9569 -> 202.96; IRRF base 2490.41 - 202.96 =
// 2287.45 x 7.5 % = 171.55875 - 169.44 = 2.11875, not withheld: the net is
// 2490.41 - 202.96 = 2287.45.
TEST_F(Faixas, FolhaDoMesNaoRetemIRRFDeCentavos) {
    const int f = admite({.salario = M("2490.41")});
    calculaMensal({f}, 2024, 3);
    EXPECT_EQ(valor(1, f, 501, 2024, 3), M("202.96"));
    EXPECT_EQ(valor(1, f, 911, 2024, 3), M("2287.45"));
    EXPECT_FALSE(linha(1, f, 502, 2024, 3).has_value());
    EXPECT_EQ(valor(1, f, 904, 2024, 3), M("202.96"));
    EXPECT_EQ(valor(1, f, 905, 2024, 3), M("2287.45"));
}

// The simplified monthly discount takes the place of every legal deduction
// when it gives the lower tax; the monthly reduction then lowers the tax by
// the band of the taxable income (the base plus the deductions it lost).
// Tables from May 2025 (2428.80 / 0; 2826.65 / 7.5 / 182.16; 3751.05 / 15 /
// 394.16; 4664.68 / 22.5 / 675.49; above, 27.5 / 908.73; 189.59 per
// dependant), simplified discount 607.20; from January 2026 also the
// reduction: income up to 5000.00 no tax, up to 7350.00 a reduction of
// 978.62 - 13.3145 % of the income.
TEST_F(Faixas, IRRFDescontoSimplificadoEReducaoMensal) {
    tabelaIrrf2025(2025, 5, "607.20");
    tabelaIrrf2025(2026, 1, "607.20", {"5000.00", "7350.00", "978.62", "13.3145"});
    struct Caso {
        int ano, mes;
        const char* base;
        int dependentes;
        const char* deducoes;  // the INSS and alimony the base already lost
        const char* valor;
        const char* contribuicao;
        const char* taxa;
        const char* deducao;
        const char* simplificado;
        const char* reducao;
    } casos[] = {
        // income 2741.18 + 258.82 = 3000.00; legal 2741.18 x 7.5 % - 182.16 = 23.4285;
        // simplified 3000.00 - 607.20 = 2392.80, exempt: no tax
        {2025, 6, "2741.18", 0, "258.82", "0.00", "2392.80", "0", "0", "607.20", "0"},
        // income 5100.00; legal 4800.00 x 27.5 % - 908.73 = 411.27; simplified
        // 4492.80 x 22.5 % - 675.49 = 1010.88 - 675.49 = 335.39
        {2025, 6, "4800.00", 0, "300.00", "335.39", "4492.80", "22.5", "675.49", "607.20", "0"},
        // two dependants: legal 5000.00 - 379.18 = 4620.82 x 22.5 % = 1039.6845 - 675.49
        // = 364.1945; simplified 6000.00 - 607.20 = 5392.80 x 27.5 % - 908.73 = 574.29
        {2025, 6, "5000.00", 2, "1000.00", "364.19", "4620.82", "22.5", "675.49", "0", "0"},
        // before the reduction: income 5500.00, simplified 4892.80 x 27.5 % = 1345.52
        // - 908.73 = 436.79 (legal 5000.00 x 27.5 % - 908.73 = 466.27)
        {2025, 12, "5000.00", 0, "500.00", "436.79", "4892.80", "27.5", "908.73", "607.20", "0"},
        // the same in 2026: reduction 978.62 - 5500.00 x 13.3145 % = 978.62 - 732.2975
        // = 246.3225; 436.79 - 246.3225 = 190.4675
        {2026, 3, "5000.00", 0, "500.00", "190.47", "4892.80", "27.5", "908.73", "607.20", "246.32"},
        // income 6000.00 with nothing deducted: simplified 5392.80 x 27.5 % - 908.73 =
        // 574.29; reduction 978.62 - 798.87 = 179.75; 574.29 - 179.75 = 394.54
        {2026, 3, "6000.00", 0, "0.00", "394.54", "5392.80", "27.5", "908.73", "607.20", "179.75"},
        // income 4498.49 + 501.51 = 5000.00: simplified 4392.80 x 22.5 % - 675.49 = 312.89,
        // reduced to nothing
        {2026, 3, "4498.49", 0, "501.51", "0.00", "4392.80", "22.5", "675.49", "607.20", "312.89"},
        // the reduction never above the tax: five dependants, legal 5000.00 - 947.95 =
        // 4052.05 x 22.5 % - 675.49 = 236.22125 < 246.3225
        {2026, 3, "5000.00", 5, "500.00", "0.00", "4052.05", "22.5", "675.49", "0", "236.22"},
        // income 7350.00: 978.62 - 978.61575 = 0.00425; simplified 6742.80 x 27.5 % =
        // 1854.27 - 908.73 = 945.54; 945.54 - 0.00425 = 945.53575
        {2026, 3, "7000.00", 0, "350.00", "945.54", "6742.80", "27.5", "908.73", "607.20", "0.00"},
        // income 7400.00, above the band: 6792.80 x 27.5 % - 908.73 = 959.29
        {2026, 3, "7000.00", 0, "400.00", "959.29", "6792.80", "27.5", "908.73", "607.20", "0"},
        // a table without the discount (January 2024) keeps the legal deductions:
        // 2640.00 x 7.5 % = 198.00 - 169.44 = 28.56
        {2024, 3, "2640.00", 0, "500.00", "28.56", "2640.00", "7.5", "169.44", "0", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + "/" + std::to_string(c.mes) + " " + c.base + " + " + c.deducoes);
        const QString n = QString::fromLatin1(kNum);
        QSqlQuery q = zorv::executar(db(), "SELECT * FROM FO_SP_VALOR_IRRF(?, ?, " + n + ", ?, " + n + ")",
                                     {c.ano, c.mes, texto(M(c.base)), c.dependentes, texto(M(c.deducoes))});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_VALOR"), M(c.valor));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_SAL_CONTRIBUICAO"), M(c.contribuicao));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_PERCENTUAL"), M(c.taxa));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_DEDUCAO"), M(c.deducao));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_DESCONTO_SIMPLIFICADO"), M(c.simplificado));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_REDUCAO"), M(c.reducao));
    }
}

// The month's payroll hands the INSS the base lost to the tax: in March 2024
// (the fixture's brackets with the simplified discount of 564.80) a salary
// of 3000.00 pays INSS 258.82 (105.90 + 112.9212 + 39.9984 = 258.8196); IRRF
// base 2741.18: legal 2741.18 x 7.5 % = 205.5885 - 169.44 = 36.1485,
// simplified (3000.00 - 564.80) = 2435.20 x 7.5 % = 182.64 - 169.44 = 13.20.
// In April (also the reduction 5000.00 / 7350.00 / 978.62 / 13.3145 %) a
// salary of 6000.00 pays INSS 658.82 (105.90 + 112.9212 + 160.002 + 1999.97
// x 14 % = 279.9958 -> 658.819); base 5341.18: legal 5341.18 x 27.5 % =
// 1468.8245 - 896.00 = 572.8245 below the simplified 5435.20 x 27.5 % -
// 896.00 = 598.68; the reduction on the income 6000.00 is 978.62 - 798.87 =
// 179.75: 572.8245 - 179.75 = 393.0745.
TEST_F(Faixas, FolhaDoMesComDescontoSimplificadoEReducao) {
    const auto historico = [&](int f, int mes) {
        return escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND ANO = 2024 AND MES = ? "
                       "AND MOVIMENTO = 1 AND PROCOD = 502",
                       {f, mes})
            .toString();
    };
    const QString n = QString::fromLatin1(kNum);
    struct Tabela {
        int mes;
        const char *isento, *limite, *parcela, *percentual;
    };
    for (const Tabela& t : {Tabela{3, nullptr, nullptr, nullptr, nullptr}, Tabela{4, "5000.00", "7350.00", "978.62", "13.3145"}}) {
        const int id = escalar("SELECT GEN_ID(GEN_ID_IRRF_MES, 1) FROM RDB$DATABASE").toInt();
        const auto ouNulo = [](const char* v) { return v ? texto(M(v)) : QVariant(QMetaType(QMetaType::QString)); };
        exec("INSERT INTO IRRF_MES (ID_IRRF_MES, ANO, MES, DEDUCAO_DEP, GUIA_MINIMA_IRRF, DESCONTO_SIMPLIFICADO, "
             "REDUCAO_ISENTO_ATE, REDUCAO_LIMITE, REDUCAO_PARCELA, REDUCAO_PERCENTUAL) "
             "VALUES (?, 2024, ?, 189.59, 10, 564.80, " + n + ", " + n + ", " + n + ", " + n + ")",
             {id, t.mes, ouNulo(t.isento), ouNulo(t.limite), ouNulo(t.parcela), ouNulo(t.percentual)});
        exec("INSERT INTO IRRF_TABELA (ID_IRRF_MES, TETO, PERCENTUAL, DEDUCAO) "
             "SELECT ?, TETO, PERCENTUAL, DEDUCAO FROM IRRF_TABELA T JOIN IRRF_MES M ON M.ID_IRRF_MES = T.ID_IRRF_MES "
             "WHERE M.ANO = 2024 AND M.MES = 1",
             {id});
    }
    const int simplificado = admite({.salario = M("3000.00")});
    calculaMensal({simplificado}, 2024, 3);
    EXPECT_EQ(valor(1, simplificado, 501, 2024, 3), M("258.82"));
    EXPECT_EQ(valor(1, simplificado, 911, 2024, 3), M("2741.18"));
    const auto ir = linha(1, simplificado, 502, 2024, 3);
    ASSERT_TRUE(ir.has_value());
    EXPECT_EQ(ir->valor, M("13.20"));
    EXPECT_TRUE(historico(simplificado, 3).contains("Desc. simplificado: 564.80")) << historico(simplificado, 3).toStdString();
    // the base stored and printed is the one taxed, so that the employee can
    // reproduce the tax: 3000.00 - 564.80 = 2435.20, x 7.5 % = 182.64 -
    // 169.44 = 13.20 (not the legal-deduction base 2741.18, which would pay
    // 2741.18 x 7.5 % - 169.44 = 36.15)
    EXPECT_EQ(valor(1, simplificado, 924, 2024, 3), M("2435.20"));
    exec("INSERT INTO FO_TEMP_RECIBOPAGTO (ID_TMP, ID_SEQ, ID_FUNCIONARIO, ID_GRUPO) VALUES (77, 1, ?, '1')",
         {simplificado});
    exec("EXECUTE PROCEDURE FO_SP_REL_RECIBOPAGTORODAPE(77, '1', ?, '2024-03-01', 1)", {simplificado});
    QSqlQuery rodape = zorv::executar(db(), "SELECT BASEIRFSAL FROM FO_TEMP_RECIBOPAGTO WHERE ID_TMP = 77");
    ASSERT_TRUE(rodape.next());
    EXPECT_EQ(zorv::lerMoedaOuZero(rodape, "BASEIRFSAL"), M("2435.20"));

    const int reduzido = admite({.salario = M("6000.00")});
    calculaMensal({reduzido}, 2024, 4);
    EXPECT_EQ(valor(1, reduzido, 501, 2024, 4), M("658.82"));
    EXPECT_EQ(valor(1, reduzido, 911, 2024, 4), M("5341.18"));
    const auto ir2 = linha(1, reduzido, 502, 2024, 4);
    ASSERT_TRUE(ir2.has_value());
    EXPECT_EQ(ir2->valor, M("393.07"));
    EXPECT_TRUE(historico(reduzido, 4).contains("Redução: 179.75")) << historico(reduzido, 4).toStdString();
    // the legal deductions won: the base taxed is 911 (no dependants)
    EXPECT_EQ(valor(1, reduzido, 924, 2024, 4), M("5341.18"));
    EXPECT_FALSE(historico(reduzido, 4).contains("simplificado")) << historico(reduzido, 4).toStdString();
}

TEST_F(Faixas, SalarioFamiliaPorCotaEProporcaoDoMes) {
    struct Caso {
        const char* nome;
        int ano, mes;
        const char* base;
        int dependentes;
        QDate admissao, demissao, atual;
        const char* valor;
    } casos[] = {
        // 50.00 x (30 - 21 + 1) x 2 / 30 = 1000 / 30 = 33.3333
        {"admitido no dia 21", 2023, 6, "1000.00", 2, QDate(2023, 6, 21), QDate(), QDate(2023, 6, 30), "33.3333"},
        // 50.00 x 10 x 1 / 31 = 16.129032
        {"demitido no dia 10", 2023, 7, "1000.00", 1, QDate(2020, 1, 1), QDate(2023, 7, 10), QDate(2023, 7, 31), "16.1290"},
        // the termination wins: 50.00 x 20 / 31 = 32.258064
        {"admitido e demitido no mes", 2023, 7, "1000.00", 1, QDate(2023, 7, 5), QDate(2023, 7, 20), QDate(2023, 7, 15), "32.2581"},
        // second bracket: 30.00 x 3
        {"segunda faixa", 2023, 7, "1800.00", 3, QDate(2020, 1, 1), QDate(), QDate(2023, 7, 1), "90.0000"},
        {"acima da segunda faixa", 2023, 7, "2000.01", 3, QDate(2020, 1, 1), QDate(), QDate(2023, 7, 1), "0"},
        // the 2024 table: on its limit, 62.04 x 1
        {"tabela de 2024 no limite", 2024, 3, "1819.26", 1, QDate(2020, 1, 1), QDate(), QDate(2024, 3, 31), "62.04"},
        {"tabela de 2024 acima", 2024, 3, "1819.27", 1, QDate(2020, 1, 1), QDate(), QDate(2024, 3, 31), "0"},
        {"sem tabela", 1990, 3, "100.00", 1, QDate(1980, 1, 1), QDate(), QDate(1990, 3, 31), "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT OUT_VALOR FROM FO_SP_VALOR_SALFAMILIA(?, ?, " + QString::fromLatin1(kNum) +
                                         ", ?, ?, ?, ?, 0)",
                                     {c.ano, c.mes, texto(M(c.base)), c.dependentes, c.admissao,
                                      c.demissao.isValid() ? QVariant(c.demissao) : QVariant(QMetaType(QMetaType::QDate)), c.atual});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_VALOR"), M(c.valor));
    }
}

TEST_F(Faixas, CalculoDoSalarioFamiliaGravaARubrica4) {
    struct Caso {
        const char* nome;
        const char* categoria;
        const char* dependentes;  // 936
        const char* base;         // 961
        const char* lancado;      // entry of rubric 4, nullptr: none
        const char* valor;        // rubric 4, nullptr: no row
        const char* referencia;
    } casos[] = {
        // 62.04 x 2 = 124.08, reference = the dependants
        {"empregado", "101", "2", "1500.00", nullptr, "124.08", "2"},
        {"aprendiz", "103", "1", "1819.26", nullptr, "62.04", "1"},
        {"acima da faixa", "101", "2", "1900.00", nullptr, nullptr, nullptr},
        {"sem dependentes", "101", "0", "1500.00", nullptr, nullptr, nullptr},
        {"diretor nao recebe", "721", "2", "1500.00", nullptr, nullptr, nullptr},
        // the clerk's entry wins: 10.00 at 100 %, reference 100
        {"lancamento", "101", "2", "1500.00", "10.00", "10.00", "100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.categoria = c.categoria});
        grava(1, f, 936, 2024, 3, M("0"), M(c.dependentes));
        grava(1, f, 961, 2024, 3, M("0"), M(c.base));
        if (c.lancado) lanca(f, {.codigo = 4, .valor = M(c.lancado)});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_SAL_FAMILIA(?, '2024-03-31', NULL, 1, 0, 0, 0)", {f});
        auto l = linha(1, f, 4, 2024, 3);
        if (!c.valor) {
            EXPECT_FALSE(l.has_value());
            continue;
        }
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(c.valor));
        EXPECT_EQ(l->referencia, M(c.referencia));
        EXPECT_EQ(valor(1, f, 903, 2024, 3), M(c.valor));
    }
}

}  // namespace
