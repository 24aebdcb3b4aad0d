// Brazilian display formats and the expressions of the templates, without a
// database.
#include "avaliador.h"
#include "documento.h"
#include "formatos.h"
#include "teste_relatorios.h"

#include <QDir>
#include <QFontInfo>
#include <QLocale>

#include <ctime>

using namespace zorv;
using namespace zorv::rel;

namespace {

Moeda m(const char* t) { return *Moeda::deTexto(t, 4); }

TEST(RelatorioFormatos, NumerosComoNoBrasilArredondandoMeioParaLongeDoZero) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Caso {
        const char* valor;
        const char* formato;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1234.56", "#,0.00", "1.234,56"},
        {"1234.56", ",0.00", "1.234,56"},
        {"1234.56", "R$ #,0.00", "R$ 1.234,56"},
        {"-1234.56", "R$ #,0.00", "-R$ 1.234,56"},
        {"2.005", "#,0.00", "2,01"},
        {"-2.005", "#,0.00", "-2,01"},
        {"2.0049", "#,0.00", "2,00"},
        {"-0.004", "#,0.00", "0,00"},
        {"1234567.891", "#,0.00", "1.234.567,89"},
        {"1000000", "#,0", "1.000.000"},
        {"5", "00", "05"},
        {"0.5", "#.##", ",5"},
        {"12.3", "0.###", "12,3"},
        {"12", "0.###", "12"},
        {"-3", "#,0.00;(#,0.00)", "(3,00)"},
        {"0", "#,0.00;-#,0.00;'zerado'", "zerado"},
        {"0", "#,0.00;;", "0,00"},
        {"1234.5", "#,##0.0 'kg'", "1.234,5 kg"},
        {"96.7700", "0.0000", "96,7700"},
    };
    for (const auto& c : casos) EXPECT_EQ(FormataNumero(m(c.valor), c.formato), c.esperado) << c.valor << " " << c.formato;
    QLocale::setDefault(antes);
}

TEST(RelatorioFormatos, DatasENomesDosMesesEmPortugues) {
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Caso {
        const char* formato;
        const char* esperado;
    };
    const Caso casos[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"mmmm/yyyy", "março/2024"},
        {"mmm", "mar"},
        {"dddd, d 'de' mmmm", "terça-feira, 5 de março"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:mm", "14:07"},
        {"dd/mm/yyyy hh:mm", "05/03/2024 14:07"},
    };
    for (const auto& c : casos) EXPECT_EQ(FormataDataHora(dt, c.formato), c.esperado) << c.formato;
}

TEST(RelatorioFormatos, ValoresSemFormatoEComFormato) {
    EXPECT_EQ(FormataValor(comoDecimal(m("1234.5"), 2)), "1234,50");
    EXPECT_EQ(FormataValor(comoDecimal(m("-0.0100"), 4)), "-0,0100");
    EXPECT_EQ(FormataValor(QDate(2024, 2, 29)), "29/02/2024");
    EXPECT_EQ(FormataValor(QVariant()), "");
    EXPECT_EQ(FormataValor(true), "Verdadeiro");
    EXPECT_EQ(FormataValor(qlonglong(42)), "42");
    EXPECT_EQ(FormataValor(2.5), "2,5");
    // The driver's double text of NUMERIC(15,4) 96.7700.
    EXPECT_EQ(FormataValor(QStringLiteral("96.77000000000001"), "#,0.0000"), "96,7700");
    EXPECT_EQ(FormataValor(96.77000000000001, "#,0.00"), "96,77");
    EXPECT_EQ(FormataValor(QStringLiteral("texto"), "#,0.00"), "texto");
    EXPECT_EQ(FormataValor(QDate(2024, 12, 1), "mmmm"), "dezembro");
}

// A date is shown as it stands, whatever the machine's time zone: the
// midnight that Brazil's daylight saving skipped (4 November 2018, clocks
// from 00:00 to 01:00) is still a date at midnight.
TEST(RelatorioFormatos, DataDoDiaEmQueOHorarioDeVeraoPulouAMeiaNoite) {
    const QByteArray antes = qgetenv("TZ");
    qputenv("TZ", "BRT3BRST,M11.1.0/0,M2.3.0/0");
    tzset();
    const QDate d(2018, 11, 4);
    const QString semFormato = FormataValor(d), comHora = FormataValor(d, "dd/mm/yyyy hh:nn");
    if (antes.isNull()) qunsetenv("TZ");
    else qputenv("TZ", antes);
    tzset();
    EXPECT_EQ(semFormato, "04/11/2018");
    EXPECT_EQ(comHora, "04/11/2018 00:00");
}

TEST(RelatorioExpressao, NomesCamposJavaScriptETextosComColchetes) {
    zorv::teste::garanteAplicacaoWidgets();
    Avaliador a;
    a.defineVariavel("Titulo1", QStringLiteral("Folha"));
    a.defineVariavel("NrFolhaInicial", 3);
    a.defineVariavel("Valor", comoDecimal(m("10.25"), 2));
    Conjunto c;
    c.defineCampos({"NOME", "SALARIO", "ADMISSAO"});
    c.adiciona({QStringLiteral("Ana"), comoDecimal(m("1500.10"), 2), QDate(2020, 1, 31)});
    c.adiciona({QStringLiteral("Bia"), comoDecimal(m("0.30"), 2), QVariant()});
    const int s = a.slot("Func");
    a.posiciona(s, &c, 0);
    a.pagina = 2;

    EXPECT_EQ(a.avalia("titulo1").toString(), "Folha");  // names without regard to case
    EXPECT_EQ(a.avalia("Func.nome").toString(), "Ana");
    EXPECT_EQ(a.avalia("Pagina + NrFolhaInicial - 1").toInt(), 4);
    EXPECT_TRUE(a.avaliaCondicao("Func.SALARIO > 1000 && Func.NOME == 'Ana'"));
    EXPECT_EQ(a.avalia("Func.ADMISSAO").toDate(), QDate(2020, 1, 31));
    EXPECT_EQ(a.avalia("mesExtenso(Func.ADMISSAO)").toString(), "Janeiro");

    auto t = a.compilaTexto("[[x] [Func.NOME]: [Func.SALARIO#R$ #,0.00] de [Titulo1] ['a]b' + 1] [TotalPaginas]");
    bool total = false;
    QVariant unico;
    EXPECT_EQ(a.expande(t, {}, false, &unico, &total), QString("[x] Ana: R$ 1.500,10 de Folha a]b1 ") + QChar(kMarcaTotalPaginas));
    EXPECT_TRUE(total);
    a.posiciona(s, &c, 1);
    EXPECT_EQ(a.expande(t, {}, false, &unico, &total), QString("[x] Bia: R$ 0,30 de Folha a]b1 ") + QChar(kMarcaTotalPaginas));
    // JavaScript sees the current row too.
    EXPECT_EQ(a.avalia("Func.NOME + '!'").toString(), "Bia!");
    EXPECT_TRUE(a.avaliaCondicao("vazio(Func.ADMISSAO)"));

    auto u = a.compilaTexto("[Valor]");
    a.expande(u, "#,0.00", false, &unico, nullptr);
    EXPECT_TRUE(ehDecimal(unico));
    EXPECT_EQ(a.expande(u, "#,0.00", false, nullptr, nullptr), "10,25");
    a.defineVariavel("Valor", comoDecimal(Moeda(), 2));
    EXPECT_EQ(a.expande(u, "#,0.00", true, nullptr, nullptr), "");

    EXPECT_EQ(a.avalia("formata(Func.SALARIO * 3, 'R$ #,0.00')").toString(), "R$ 0,90");
    EXPECT_THROW(a.avalia("NaoExiste"), ErroExpressao);
    EXPECT_THROW(a.avalia("Func.NAO_HA"), ErroExpressao);
    EXPECT_THROW(a.avalia("1 +"), ErroExpressao);
    EXPECT_THROW(a.avalia("naoDefinida(1)"), ErroExpressao);
    EXPECT_THROW(a.compilaTexto("[Func.NOME"), ErroExpressao);
}

TEST(RelatorioFormatos, FontesLiberationEmbutidasNoLugarDasDoWindows) {
    zorv::teste::garanteAplicacaoWidgets();
    EXPECT_EQ(QDir(":/zorv/fontes").entryList().size(), 12);
    struct Caso {
        const char* pedida;
        const char* usada;
    };
    for (const Caso c : {Caso{"Arial", "Liberation Sans"}, Caso{"segoe ui", "Liberation Sans"},
                         Caso{"Times New Roman", "Liberation Serif"}, Caso{"Courier New", "Liberation Mono"}}) {
        const QFont f = FonteRelatorio(c.pedida, 10, true, false, false);
        EXPECT_EQ(QFontInfo(f).family(), c.usada) << c.pedida;
        EXPECT_TRUE(QFontInfo(f).bold());
        // 10 pt = 3.5278 mm, in hundredths of a millimetre.
        EXPECT_EQ(f.pixelSize(), 353);
    }
}

}  // namespace
