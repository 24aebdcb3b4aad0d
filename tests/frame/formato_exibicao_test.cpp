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

}  // namespace
