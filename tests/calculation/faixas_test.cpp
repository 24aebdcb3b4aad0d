// INSS, IRRF and family-allowance brackets. The fixture's tables are in force
// from January 2024; a second set dated March 2023 carries the brackets of
// the textbook examples (INSS 1500.00 / 7.5, 2500.00 / 9, 3500.00 / 12,
// 6000.00 / 14; IRRF 1903.98 / 0, 3751.05 / 15 / 354.80, 189.59 per
// dependant; family allowance 50.00 up to 1500.00, 30.00 up to 2000.00).
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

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
};

TEST_F(Faixas, INSSTodaABaseNaTaxaDaSuaFaixa) {
    struct Caso {
        int ano, mes;
        const char* base;
        const char* valor;
        const char* contribuicao;
        const char* taxa;
    } casos[] = {
        {2024, 3, "1000.00", "75.00", "1000.00", "7.5"},      // 1000.00 x 7.5 % = 75.00
        {2024, 3, "1412.00", "105.90", "1412.00", "7.5"},     // on the limit: 1412.00 x 7.5 % = 105.90
        {2024, 3, "1412.01", "127.08", "1412.01", "9"},       // 1412.01 x 9 % = 127.0809
        {2024, 3, "2666.68", "240.00", "2666.68", "9"},       // on the limit: 2666.68 x 9 % = 240.0012
        {2024, 3, "3000.00", "360.00", "3000.00", "12"},      // 3000.00 x 12 % = 360.00 (the whole base)
        {2024, 3, "7786.02", "1090.04", "7786.02", "14"},     // 7786.02 x 14 % = 1090.0428
        {2024, 3, "8000.00", "1090.04", "7786.02", "14"},     // above the last limit: the ceiling
        {2024, 3, "999999.00", "1090.04", "7786.02", "14"},   // how callers ask for the ceiling
        {2024, 2, "3000.00", "360.00", "3000.00", "12"},      // February: January's table
        {2023, 12, "2000.00", "180.00", "2000.00", "9"},      // March 2023's table: 2000.00 x 9 %
        {2024, 1, "2000.00", "180.00", "2000.00", "9"},       // January 2024: 2000.00 x 9 %
        {2023, 12, "7000.00", "840.00", "6000.00", "14"},     // 6000.00 x 14 % = 840.00
        {2023, 3, "1500.00", "112.50", "1500.00", "7.5"},     // 1500.00 x 7.5 % = 112.50
        {2023, 3, "0.00", "0.00", "0.00", "7.5"},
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
        if (!c.lancado) { EXPECT_EQ(retido, M(c.valor ? c.valor : "0")); }
        const auto l = linha(c.movimento, f, c.codIrrf, 2024, 3);
        if (!c.valor) {
            EXPECT_FALSE(l.has_value());
            continue;
        }
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(c.valor));
    }
}

// The month's payroll: 2490.41 at 9 % = 224.1369 -> 224.14 of INSS; IRRF
// base 2490.41 - 224.14 = 2266.27 x 7.5 % = 169.97025 - 169.44 = 0.53, not
// withheld: the net is 2490.41 - 224.14 = 2266.27.
TEST_F(Faixas, FolhaDoMesNaoRetemIRRFDeCentavos) {
    const int f = admite({.salario = M("2490.41")});
    calculaMensal({f}, 2024, 3);
    EXPECT_EQ(valor(1, f, 501, 2024, 3), M("224.14"));
    EXPECT_EQ(valor(1, f, 911, 2024, 3), M("2266.27"));
    EXPECT_FALSE(linha(1, f, 502, 2024, 3).has_value());
    EXPECT_EQ(valor(1, f, 904, 2024, 3), M("224.14"));
    EXPECT_EQ(valor(1, f, 905, 2024, 3), M("2266.27"));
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
