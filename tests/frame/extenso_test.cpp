// The amount in words of the receipts and cheques.
#include "rotinas.h"

#include <gtest/gtest.h>

namespace zorv {
namespace {

struct CasoExtenso {
    const char* valor;
    const char* texto;
};

TEST(ValorPorExtenso, Tabela) {
    const CasoExtenso casos[] = {
        {"1.00", "(UM REAL)"},
        {"0.01", "(UM CENTAVO)"},
        {"100.00", "(CEM REAIS)"},
        {"101.50", "(CENTO E UM REAIS E CINQUENTA CENTAVOS)"},
        {"2300.00", "(DOIS MIL E TREZENTOS REAIS)"},
        {"2774.18", "(DOIS MIL SETECENTOS E SETENTA E QUATRO REAIS E DEZOITO CENTAVOS)"},
        {"1000000.00", "(UM MILHÃO DE REAIS)"},
        {"1000.00", "(MIL REAIS)"},
        {"1013.00", "(MIL E TREZE REAIS)"},
        {"1200013.00", "(UM MILHÃO DUZENTOS MIL E TREZE REAIS)"},
        {"2000000.02", "(DOIS MILHÕES DE REAIS E DOIS CENTAVOS)"},
        {"0.00", "(ZERO REAIS)"},
        {"-3.10", "(TRÊS REAIS E DEZ CENTAVOS)"},
        {"19.995", "(VINTE REAIS)"},
    };
    for (const auto& c : casos) {
        const auto v = Moeda::deTexto(c.valor, 4);
        ASSERT_TRUE(v) << c.valor;
        EXPECT_EQ(ValorPorExtenso(*v), QString::fromUtf8(c.texto)) << c.valor;
    }
    EXPECT_EQ(ValorPorExtenso(Moeda::deInteiro(2), false), QStringLiteral("DOIS REAIS"));
}

}  // namespace
}  // namespace zorv
