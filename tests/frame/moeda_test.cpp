#include "moeda.h"

#include <gtest/gtest.h>

using zorv::Arredondamento;
using zorv::Moeda;

namespace {

Moeda m(const char* t) { return *Moeda::deTexto(t, 4, Arredondamento::Truncar); }

struct CasoTexto {
    const char* entrada;
    int casas;
    Arredondamento regra;
    const char* esperado;  // nullptr: refused
};

TEST(Moeda, LeTextoArredondandoNaEscalaPedida) {
    const CasoTexto casos[] = {
        {"1234.56", 2, Arredondamento::MeioAcima, "1234.5600"},
        {"1234,56", 2, Arredondamento::MeioAcima, "1234.5600"},
        {"96.77000000000001", 4, Arredondamento::MeioAcima, "96.7700"},
        {"1.0050000000000001", 3, Arredondamento::MeioAcima, "1.0050"},
        {"9999999999999.99", 2, Arredondamento::MeioAcima, "9999999999999.9900"},
        {"9999999999999.990234", 2, Arredondamento::MeioAcima, "9999999999999.9900"},
        {"1234567890123.4500", 2, Arredondamento::MeioAcima, "1234567890123.4500"},
        {"-0.0001", 4, Arredondamento::MeioAcima, "-0.0001"},
        {"-0.00009999999999", 4, Arredondamento::MeioAcima, "-0.0001"},
        {"0.005", 2, Arredondamento::MeioAcima, "0.0100"},
        {"-0.005", 2, Arredondamento::MeioAcima, "-0.0100"},
        {"0.0049", 2, Arredondamento::MeioAcima, "0.0000"},
        {"123.459", 2, Arredondamento::Truncar, "123.4500"},
        {"-123.459", 2, Arredondamento::Truncar, "-123.4500"},
        {"123.451", 2, Arredondamento::Acima, "123.4600"},
        {"1.2345e+03", 2, Arredondamento::MeioAcima, "1234.5000"},
        {"9.99999999999999e+12", 2, Arredondamento::MeioAcima, "9999999999999.9900"},
        {"5e-05", 4, Arredondamento::MeioAcima, "0.0001"},
        {"  42 ", 0, Arredondamento::MeioAcima, "42.0000"},
        {"+7", 2, Arredondamento::MeioAcima, "7.0000"},
        {"", 2, Arredondamento::MeioAcima, nullptr},
        {"abc", 2, Arredondamento::MeioAcima, nullptr},
        {"1.2.3", 2, Arredondamento::MeioAcima, nullptr},
        {"12e", 2, Arredondamento::MeioAcima, nullptr},
        {"99999999999999999999", 2, Arredondamento::MeioAcima, nullptr},
    };
    for (const auto& c : casos) {
        auto r = Moeda::deTexto(c.entrada, c.casas, c.regra);
        if (!c.esperado) {
            EXPECT_FALSE(r.has_value()) << c.entrada;
        } else {
            ASSERT_TRUE(r.has_value()) << c.entrada;
            EXPECT_EQ(r->texto(4), c.esperado) << c.entrada;
        }
    }
}

TEST(Moeda, ArredondaETruncaNomeandoARegra) {
    EXPECT_EQ(m("123.456").arredondado(2, Arredondamento::MeioAcima).texto(2), "123.46");
    EXPECT_EQ(m("123.456").arredondado(2, Arredondamento::Truncar).texto(2), "123.45");
    EXPECT_EQ(m("-123.455").arredondado(2, Arredondamento::MeioAcima).texto(2), "-123.46");
    EXPECT_EQ(m("-123.456").arredondado(2, Arredondamento::Truncar).texto(2), "-123.45");
    EXPECT_EQ(m("0.0001").arredondado(2, Arredondamento::Acima).texto(2), "0.01");
    EXPECT_EQ(m("123.4567").centavos(Arredondamento::MeioAcima), 12346);
    EXPECT_THROW((void)m("1.001").texto(2), std::logic_error);
}

TEST(Moeda, Aritmetica) {
    // 3000.00 * 12 % = 360.00; 2640.00 * 7.5 % - 169.44 = 28.56
    EXPECT_EQ(m("3000").percentual(m("12"), Arredondamento::MeioAcima).texto(2), "360.00");
    EXPECT_EQ((m("2640").percentual(m("7.5"), Arredondamento::MeioAcima) - m("169.44")).texto(2), "28.56");
    // 1600 / 30 * 21 = 1120.00 with the quotient carried at four places
    Moeda dia = m("1600").dividido(Moeda::deInteiro(30), Arredondamento::MeioAcima);
    EXPECT_EQ(dia.texto(4), "53.3333");
    EXPECT_EQ(dia.vezes(Moeda::deInteiro(21), Arredondamento::MeioAcima).arredondado(2, Arredondamento::MeioAcima).texto(2), "1120.00");
    EXPECT_EQ((m("0.1") + m("0.2")).texto(1), "0.3");
    EXPECT_EQ((m("1") * 3).texto(0), "3");
    EXPECT_THROW((void)m("1").dividido(Moeda{}, Arredondamento::MeioAcima), std::domain_error);
    EXPECT_THROW((void)(Moeda::deBruto(INT64_MAX) + Moeda::deBruto(1)), std::overflow_error);
    EXPECT_LT(m("-1"), m("0.0001"));
}

TEST(Moeda, TextoBrasileiro) {
    EXPECT_EQ(m("1234567.891").textoBr(2), "1.234.567,89");
    EXPECT_EQ(m("-0.5").textoBr(2), "-0,50");
    EXPECT_EQ(m("999").textoBr(2), "999,00");
    EXPECT_EQ(m("1000").textoBr(0), "1.000");
}

TEST(Moeda, LeValorDigitadoABrasileira) {
    const struct {
        const char* entrada;
        const char* esperado;  // nullptr: refused
    } casos[] = {
        {"1.500,50", "1500.50"},
        {"1500,50", "1500.50"},
        {"1500.50", "1500.50"},  // a lone dot with two decimals marks them
        {" 1.234.567,8 ", "1234567.80"},
        {"1.500", "1500.00"},    // a whole group of three: thousands
        {"1.50", "1.50"},
        {"0,05", "0.05"},
        {"-12,30", "-12.30"},
        {"250", "250.00"},
        {"1500,505", nullptr},   // more decimals than the field takes
        {"1234.567", nullptr},   // neither thousands nor two decimals
        {"1.500.50", nullptr},
        {"15.00,50", nullptr},
        {"1,500,50", nullptr},
        {"1500,", nullptr},
        {",50", nullptr},
        {"12a", nullptr},
        {"1 500", nullptr},
        {"R$ 10", nullptr},
        {"-", nullptr},
        {"", nullptr},
    };
    for (const auto& c : casos) {
        const auto r = Moeda::deTextoBr(c.entrada, 2);
        if (!c.esperado) {
            EXPECT_FALSE(r.has_value()) << c.entrada;
        } else {
            ASSERT_TRUE(r.has_value()) << c.entrada;
            EXPECT_EQ(r->texto(2), c.esperado) << c.entrada;
        }
    }
    // what textoBr writes reads back
    EXPECT_EQ(Moeda::deTextoBr(m("1234567.89").textoBr(2), 2), m("1234567.89"));
}

}  // namespace
