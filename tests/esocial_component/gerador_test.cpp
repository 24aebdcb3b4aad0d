// XML field writer: formatting, empty rules, text filter, alerts, groups;
// time-zone setting; optional groups of the event model.
#include <gtest/gtest.h>

#include <regex>
#include <type_traits>

#include "excecoes.h"
#include "gerador.h"
#include "grupo_opcional.h"

using namespace zorv::esocial;
using zorv::Moeda;

namespace {

// Decimals never come from binary floating point.
static_assert(!std::is_constructible_v<Valor, double>);
static_assert(!std::is_constructible_v<Valor, float>);

struct CasoCampo {
    const char* nome;
    TpcnTipoCampo tipo;
    int min, max, ocorrencias;
    Valor valor;
    std::string xml;     // what the writer appends
    std::string alerta;  // the alert line's message part, "" for none
};

std::string escrever(const CasoCampo& c, std::vector<std::string>& alertas) {
    TGerador g;
    g.wCampo(c.tipo, "", "campo", c.min, c.max, c.ocorrencias, c.valor);
    alertas = g.ListaDeAlertas;
    return g.ArquivoFormatoXML;
}

std::string linhaAlerta(const std::string& msg) { return "TAG: ID:/campo() - " + msg + "."; }

TEST(EsocialGerador, TabelaDeCampos) {
    const std::string menor = "Tamanho menor que o mínimo permitido";
    const std::string maior = "Tamanho maior que o máximo permitido";
    const std::string nenhum = "Nenhum valor informado";
    const CasoCampo casos[] = {
        // Text: blanks only are empty; required empty writes the short tag.
        {"texto opcional em branco", tcStr, 1, 60, 0, "   ", "", ""},
        {"texto obrigatorio em branco", tcStr, 1, 60, 1, "   ", "<campo/>", nenhum},
        {"texto obrigatorio vazio sem minimo", tcStr, 0, 60, 1, "", "<campo/>", ""},
        {"texto aparado", tcStr, 1, 60, 1, "  abc  ", "<campo>abc</campo>", ""},
        {"um caractere abaixo do minimo", tcStr, 3, 10, 1, "A", "<campo>A</campo>", ""},
        {"dois caracteres abaixo do minimo", tcStr, 3, 10, 1, "AB", "<campo>AB</campo>", menor + " [AB]"},
        {"texto longo escrito inteiro", tcStr, 1, 3, 1, "ABCDE", "<campo>ABCDE</campo>", maior + " [ABCDE]"},
        {"acento conta um caractere", tcStr, 1, 3, 1, "Pão", "<campo>Pao</campo>", ""},
        // Whole numbers.
        {"inteiro obrigatorio zero", tcInt, 1, 3, 1, 0, "<campo>0</campo>", ""},
        {"inteiro opcional zero", tcInt, 1, 3, 0, 0, "", ""},
        {"inteiro preenchido com zeros", tcInt, 3, 3, 1, 7, "<campo>007</campo>", ""},
        {"inteiro negativo preenchido", tcInt, 3, 3, 1, -5, "<campo>-05</campo>", ""},
        {"inteiro de texto", tcInt, 1, 5, 1, " 101 ", "<campo>101</campo>", ""},
        {"inteiro de texto nao numerico", tcInt, 1, 5, 1, "abc", "<campo>0</campo>", ""},
        {"inteiro de decimal arredondado", tcInt, 1, 5, 1, Decimal{"12.5"}, "<campo>13</campo>", ""},
        // Decimals: exact, two places, half away from zero.
        {"decimal obrigatorio zero", tcDe2, 1, 14, 1, Moeda{}, "<campo>0.00</campo>", ""},
        {"decimal opcional zero", tcDe2, 1, 14, 0, Moeda{}, "", ""},
        {"decimal completa casas", tcDe2, 1, 14, 1, Moeda::deBruto(12345000), "<campo>1234.50</campo>", ""},
        {"decimal arredonda meio para cima", tcDe2, 1, 14, 1, Decimal{"0.125"}, "<campo>0.13</campo>", ""},
        {"1.005 com duas casas", tcDe2, 1, 14, 1, Decimal{"1.005"}, "<campo>1.01</campo>", ""},
        {"1.005 de Moeda", tcDe2, 1, 14, 1, Moeda::deBruto(10050), "<campo>1.01</campo>", ""},
        {"negativo inteiro", tcDe2, 1, 14, 1, -3, "<campo>-3.00</campo>", ""},
        {"negativo arredonda para longe do zero", tcDe2, 1, 14, 1, Moeda::deBruto(-1250), "<campo>-0.13</campo>", ""},
        {"negativo que arredonda a zero e opcional", tcDe2, 1, 14, 0, Decimal{"-0.001"}, "", ""},
        {"negativo que arredonda a zero e obrigatorio", tcDe2, 1, 14, 1, Decimal{"-0.004"}, "<campo>0.00</campo>", ""},
        {"virgula decimal no texto", tcDe2, 1, 14, 1, "1234,56", "<campo>1234.56</campo>", ""},
        {"doze digitos inteiros cabem", tcDe2, 1, 14, 1, Decimal{"123456789012.34"},
         "<campo>123456789012.34</campo>", ""},
        {"treze digitos inteiros passam do maximo", tcDe2, 1, 14, 1, Decimal{"1234567890123.45"},
         "<campo>1234567890123.45</campo>", maior + " [1234567890123.45]"},
        {"quatro casas", tcDe4, 1, 5, 1, Decimal{"0.50005"}, "<campo>0.5001</campo>", ""},
        {"dez casas", tcDe10, 1, 14, 1, Decimal{"1.00000000005"}, "<campo>1.0000000001</campo>", ""},
        {"decimal nao numerico", tcDe4, 1, 5, 1, "abc", "<campo>0.00</campo>", ""},
        {"decimal nao numerico opcional", tcDe4, 1, 5, 0, "abc", "", ""},
        // Dates.
        {"data zero opcional", tcDat, 10, 10, 0, DataHora{}, "", ""},
        {"data zero obrigatoria", tcDat, 10, 10, 1, DataHora{}, "<campo/>", nenhum},
        {"data", tcDat, 10, 10, 1, DataHora::data(2018, 3, 5), "<campo>2018-03-05</campo>", ""},
        {"data de texto", tcDat, 10, 10, 1, "05/03/2018", "<campo>2018-03-05</campo>", ""},
        {"data e hora", tcDatHor, 19, 19, 1, DataHora::dataHora(2018, 9, 15, 14, 30, 5),
         "<campo>2018-09-15T14:30:05</campo>", ""},
        {"hora", tcHor, 8, 8, 1, DataHora::horario(7, 5, 0), "<campo>07:05:00</campo>", ""},
        {"hora zero opcional", tcHor, 8, 8, 0, DataHora::data(2018, 3, 5), "", ""},
        {"data so digitos", tcDatCFe, 8, 8, 1, DataHora::data(2018, 3, 5), "<campo>20180305</campo>", ""},
        {"data de vencimento", tcDatVcto, 10, 10, 1, DataHora::data(2018, 3, 5), "<campo>05/03/2018</campo>", ""},
        // Others.
        {"numero como texto", tcNumStr, 5, 5, 1, "12", "<campo>00012</campo>", ""},
        {"especial nao numerico", tcEsp, 1, 5, 1, "12a", "<campo>12a</campo>", "Conteúdo inválido [12a]"},
        {"especial numerico", tcEsp, 1, 5, 1, "123", "<campo>123</campo>", ""},
        {"logico", tcBoolStr, 4, 5, 1, true, "<campo>true</campo>", ""},
        {"logico falso", tcBoolStr, 4, 5, 0, false, "<campo>false</campo>", ""},
    };
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> alertas;
        EXPECT_EQ(escrever(c, alertas), c.xml);
        if (c.alerta.empty()) {
            EXPECT_TRUE(alertas.empty()) << (alertas.empty() ? "" : alertas.front());
        } else {
            ASSERT_EQ(alertas.size(), 1u);
            EXPECT_EQ(alertas.front(), linhaAlerta(c.alerta));
        }
    }
}

TEST(EsocialGerador, FiltroDeTexto) {
    struct Caso {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"Pão & Cia\r\nNorte  Sul", "Pao &amp; Cia;Norte Sul"},
        {"A\bB", "A B"},                      // backspace never reaches the XML
        {"A\x01\x1f\x7f" "B", "A B"},         // nor other control characters
        {"a\tb", "a b"},
        {"O'Brien \"X\" <y>", "O&#39;Brien &quot;X&quot; &lt;y&gt;"},
        {"&amp;", "&amp;amp;"},               // the text is escaped once, as given
        {"a\rb\nc\r\n", "a;b;c;"},
        {"  \r\n  ", ""},
        {"ÀÉÎÕÜÇÑÝ àéîõüçñýÿ", "AEIOUCNY aeioucnyy"},
        {"ß×÷Øø Þþ Ð ð", "Bx/00 bb D o"},
        {"1º andar, nº 5", "1 andar, n 5"},  // signs outside the letters become blanks
        {"€ 10", "10"},
        {"Ω ok", "? ok"},                     // outside Windows-1252
        {"x\xff" "y", "x?y"},                 // invalid UTF-8
        {"   a    b   ", "a b"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(FiltrarTextoXML(c.entrada), c.saida);
    }
    // Without accent removal, UTF-8 passes through but controls still do not.
    EXPECT_EQ(FiltrarTextoXML("Pão\b", false, true), "Pão");
    EXPECT_EQ(FiltrarTextoXML("a  b", true, false), "a  b");
}

TEST(EsocialGerador, FiltroAplicadoAoConteudoEAtributo) {
    TGerador g;
    g.wCampo(tcStr, "", "nmRazao", 1, 100, 1, "Pão & Cia\r\nNorte  Sul");
    g.wCampo(tcStr, "", "x", 1, 10, 1, "a<b", "", false);
    g.wCampo(tcStr, "", "y", 1, 10, 1, "v", "", true, " a=\"1\" ");
    g.wCampo(tcStr, "", "z", 1, 10, 1, "", "", true, "a=\"1\"");
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<nmRazao>Pao &amp; Cia;Norte Sul</nmRazao><x>a<b</x><y a=\"1\">v</y><z a=\"1\"/>");
}

TEST(EsocialGerador, GruposCaminhoEAlerta) {
    TGerador g;
    g.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    g.wGrupo("eSocial xmlns=\"x\"");
    g.wGrupo("ideEmpregador");
    g.wCampo(tcStr, "", "nrInsc", 8, 8, 1, "1234");
    g.wGrupo("/ideEmpregador");
    g.wGrupo("/eSocial");
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"x\"><ideEmpregador>"
              "<nrInsc>1234</nrInsc></ideEmpregador></eSocial>");
    ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
    EXPECT_EQ(g.ListaDeAlertas[0],
              "TAG:<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"x\"><ideEmpregador> "
              "ID:/nrInsc() - Tamanho menor que o mínimo permitido [1234].");
    EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);

    // ID and description go into the line; a blank alert is not kept.
    g.wAlerta("A01", "tpInsc", "  Tipo de inscricao ", "Nenhum valor informado");
    g.wAlerta("A02", "tpInsc", "", "   ");
    ASSERT_EQ(g.ListaDeAlertas.size(), 2u);
    EXPECT_EQ(g.ListaDeAlertas[1], "TAG:<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"x\"> "
                                   "ID:A01/tpInsc(Tipo de inscricao) - Nenhum valor informado.");
}

TEST(EsocialGerador, CaminhoDeGruposDet) {
    TGerador g;
    g.wGrupo("infNFe");
    g.wGrupo("det nItem=\"1\"");
    g.wGrupo("prod");
    g.wGrupo("/det");
    EXPECT_EQ(g.CaminhoElementos(), "<infNFe>");
}

TEST(EsocialGerador, Opcoes) {
    {
        TGerador g;
        g.Opcoes.TagVaziaNoFormatoResumido = false;
        g.wCampo(tcStr, "", "a", 1, 5, 1, "");
        EXPECT_EQ(g.ArquivoFormatoXML, "<a></a>");
    }
    {
        TGerador g;
        g.Opcoes.SomenteValidar = true;
        g.wGrupo("g");
        g.wCampo(tcStr, "", "a", 3, 5, 1, "ab");
        EXPECT_EQ(g.ArquivoFormatoXML, "");
        EXPECT_EQ(g.ListaDeAlertas.size(), 1u);
    }
    {
        TGerador g;
        g.Opcoes.SuprimirDecimais = true;
        g.wCampo(tcDe2, "", "a", 1, 3, 1, 5);
        g.wCampo(tcDe2, "", "b", 1, 4, 1, Decimal{"5.5"});
        EXPECT_EQ(g.ArquivoFormatoXML, "<a>5</a><b>5.50</b>");
        EXPECT_TRUE(g.ListaDeAlertas.empty());
    }
    {
        TGerador g;
        g.Opcoes.IdentarXML = true;
        g.wGrupo("g");
        g.wCampo(tcInt, "", "a", 1, 2, 1, 1);
        g.wGrupo("/g");
        EXPECT_EQ(g.ArquivoFormatoXML, "<g>\r\n   <a>1</a>\r\n</g>\r\n");
    }
    EXPECT_EQ(TGerador::SeSenao<std::string>(true, "a", "b"), "a");
    EXPECT_EQ(TGerador::SeSenao(false, 1, 2), 2);
}

TEST(EsocialGerador, DataIlegivelLevantaErroDeConversao) {
    TGerador g;
    EXPECT_THROW(g.wCampo(tcDat, "", "dtAdm", 10, 10, 1, "2018-02-30"), std::invalid_argument);
    EXPECT_THROW(g.wCampo(tcDat, "", "dtAdm", 10, 10, 1, "ontem"), std::invalid_argument);
    EXPECT_THROW(g.wCampo(tcDat, "", "dtAdm", 10, 10, 1, 5), std::invalid_argument);
}

TEST(EsocialFusoHorario, ModoETexto) {
    TTimeZoneConf tz;
    tz.setTimeZoneStr("-03:00");  // not manual: the text is not kept
    EXPECT_EQ(tz.TimeZoneStr(), "");

    tz.setModoDeteccao(TTimeZoneModoDeteccao::tzManual);
    EXPECT_TRUE(std::regex_match(tz.TimeZoneStr(), std::regex("[+-][0-9]{2}:[0-9]{2}"))) << tz.TimeZoneStr();
    EXPECT_EQ(tz.TimeZoneStr(), TTimeZoneConf::FusoDoComputador());

    tz.setTimeZoneStr("-03:00");
    EXPECT_EQ(tz.TimeZoneStr(), "-03:00");
    tz.setTimeZoneStr("+14:00");
    EXPECT_EQ(tz.TimeZoneStr(), "+14:00");

    struct Caso {
        const char* texto;
        const char* mensagem;
    } erros[] = {
        {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"003:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-0x:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
    };
    for (const auto& c : erros) {
        SCOPED_TRACE(c.texto);
        try {
            tz.setTimeZoneStr(c.texto);
            ADD_FAILURE() << "aceitou";
        } catch (const EDFeException& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(tz.TimeZoneStr(), "+14:00");  // the previous text stays
    }

    tz.setModoDeteccao(TTimeZoneModoDeteccao::tzSistema);
    EXPECT_EQ(tz.TimeZoneStr(), "");
}

}  // namespace


namespace {

struct Processo {
    std::string nrProc;
};

TEST(EsocialGrupoOpcional, SoExisteDepoisDePedido) {
    zorv::esocial::GrupoOpcional<Processo> g;
    EXPECT_FALSE(g.existe());
    EXPECT_EQ(g.ler(), nullptr);
    EXPECT_FALSE(g.existe());  // reading did not create it
    g.obter().nrProc = "123";
    EXPECT_TRUE(g.existe());
    EXPECT_EQ(g.ler()->nrProc, "123");
    auto copia = g;
    copia.obter().nrProc = "456";
    EXPECT_EQ(g.ler()->nrProc, "123");
    g.descartar();
    EXPECT_FALSE(g.existe());
}

}  // namespace
