// Display formats: the text shown (Brazilian whatever the locale) and the
// spreadsheet number format of the same format, side by side.
#include "formato_exibicao.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

zorv::Moeda m(const char* t) { return *zorv::Moeda::deTexto(t, 4); }

TEST(FormatoExibicao, TextoEPlanilhaDeCadaFormato) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Caso {
        const char* formato;
        const char* valor;
        const char* texto;
        const char* planilha;
    };
    const Caso casos[] = {
        {"#,0.00", "1234567.891", "1.234.567,89", "#,##0.00"},
        {"#,0.00", "2.005", "2,01", "#,##0.00"},
        {"#,0.00", "-2.005", "-2,01", "#,##0.00"},
        {"#,0.00", "-0.004", "0,00", "#,##0.00"},
        {"R$ #,0.00", "-1234.56", "-R$ 1.234,56", "\"R$ \"#,##0.00"},
        {"'Total: '#,0.00", "10", "Total: 10,00", "\"Total: \"#,##0.00"},
        {"#,##0.0 'kg'", "1234.5", "1.234,5 kg", "#,##0.0\" kg\""},
        {"0.00\" un\"", "2.5", "2,50 un", "0.00\" un\""},
        {"0.00' un;cx'", "1", "1,00 un;cx", "0.00\" un;cx\""},
        {"0'\"'", "7", "7\"", "0\\\""},
        {"0", "2.5", "3", "0"},
        {"00", "5", "05", "00"},
        {"#,0", "1000000", "1.000.000", "#,##0"},
        {"0.###", "12.3", "12,3", "0.###"},
        {"0.###", "12", "12", "0.###"},
        {"#.##", "0.5", ",5", "#.##"},
        {"0.0000", "96.77", "96,7700", "0.0000"},
        {"#,0.00;(#,0.00)", "-3", "(3,00)", "#,##0.00;\"(\"#,##0.00\")\""},
        {"#,0.00;(#,0.00)", "3", "3,00", "#,##0.00;\"(\"#,##0.00\")\""},
        {"#,0.00;-#,0.00;'zerado'", "0", "zerado", "#,##0.00;\"-\"#,##0.00;\"zerado\""},
        {"#,0.00;;", "0", "0,00", "#,##0.00"},
        {"#,0.00;;'nada'", "-2", "-2,00", "#,##0.00;-#,##0.00;\"nada\""},
        {"", "1234.5", "1234,5", ""},
    };
    for (const Caso& c : casos) {
        const zorv::FormatoExibicao f(QString::fromUtf8(c.formato));
        EXPECT_EQ(f.formata(m(c.valor)), QString::fromUtf8(c.texto)) << c.formato << " " << c.valor;
        EXPECT_EQ(f.codigoPlanilha(), c.planilha) << c.formato;
    }
    QLocale::setDefault(antes);
}

TEST(FormatoExibicao, NumericoECasas) {
    EXPECT_TRUE(zorv::FormatoExibicao("#,0.00").numerico());
    EXPECT_FALSE(zorv::FormatoExibicao("dd/mm/yyyy").numerico());
    EXPECT_FALSE(zorv::FormatoExibicao("'0'").numerico()) << "a quoted zero is text";
    EXPECT_EQ(zorv::FormatoExibicao("#,0.00").casas(), 2);
    EXPECT_EQ(zorv::FormatoExibicao("0.######").casas(), 4);
    EXPECT_EQ(zorv::FormatoExibicao("0").casas(), 0);
}

// The one reading of a typed amount, the reverse of the display. A lone dot
// not closing a group of three is the decimal mark: "1500.50" is 1500.50,
// never 150050.00 (the termination tab once dropped every dot).
TEST(ValorDigitado, TextosDigitados) {
    struct Caso {
        const char* texto;
        const char* valor;  // nullptr: refused
    };
    const Caso casos[] = {
        {"1.234,56", "1234.56"}, {"1234,56", "1234.56"}, {"1500.50", "1500.50"}, {"-0,5", "-0.50"},
        {"1,2,3", nullptr},      {"", "0.00"},           {" 7 ", "7.00"},        {"1.500", "1500.00"},
        {"1,234", nullptr},      {"12a", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto v = zorv::ValorDigitado(QString::fromUtf8(c.texto), 2);
        if (!c.valor) {
            EXPECT_FALSE(v.has_value());
            continue;
        }
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->texto(2), c.valor);
    }
    // a field of four places takes them, and what the display writes reads back
    EXPECT_EQ(zorv::ValorDigitado("1,2345", 4), m("1.2345"));
    EXPECT_EQ(zorv::ValorDigitado(zorv::FormataExibicao(m("-1234567.89"), "#,0.00"), 2), m("-1234567.89"));
}

}  // namespace
