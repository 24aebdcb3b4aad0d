// eSocial code tables and the event-type, schema, version and service
// conversions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "conversao_esocial.h"

using namespace zorv::esocial;

namespace {

// One entry per table: its codes, and the two converters run at a position.
struct Tabela {
    const char* nome;
    std::span<const std::string_view> codigos;
    std::function<std::string(int)> paraCodigo;                      // value at position -> code
    std::function<int(std::string_view, bool&)> paraValor;            // code -> position
};

#define TABELA(Enum, Curto)                                                                  \
    Tabela {                                                                                 \
        #Enum, CodigosDe(Enum{}), [](int i) { return Curto##ParaCodigo(static_cast<Enum>(i)); }, \
            [](std::string_view c, bool& ok) { return static_cast<int>(CodigoPara##Curto(c, ok)); } \
    }

const std::vector<Tabela>& tabelas() {
    static const std::vector<Tabela> t = {
        TABELA(TpTpAmb, TpAmb), TABELA(TpProcEmi, ProcEmi), TABELA(tpTpInsc, TpInsc),
        TABELA(tpRegPt, RegPt), TABELA(tpContApr, ContApr), TABELA(tpContPCD, ContPCD),
        TABELA(tpInclContr, TpInclContr), TABELA(tpPlanRP, TpPlanRP), TABELA(tpTpRegTrab, TpRegTrab),
        TABELA(tpTpRegPrev, TpRegPrev), TABELA(tpTpIndAdmissao, IndAdmissao), TABELA(tpTpRegJor, TpRegJor),
        TABELA(tpOpcFGTS, OpcFGTS), TABELA(tpIndProvim, IndProvim), TABELA(tpTpProv, TpProv),
        TABELA(tpUndSalFixo, UndSalFixo), TABELA(tpTpContr, TpContr), TABELA(tpTpJornada, TpJornada),
        TABELA(tpTpDia, DiaSemana), TABELA(tpSimNao, SimNao), TABELA(TpIndCoop, IndCoop),
        TABELA(TpIndConstr, IndConstr), TABELA(TpIndDesFolha, IndDesFolha),
        TABELA(TpIndOptRegEletron, IndOptRegEletron), TABELA(tpAliqRat, AliqRat), TABELA(tpTpProc, TpProc),
        TABELA(tpIndAcordoIsencaoMulta, IndAcordoIsencaoMulta), TABELA(tpuf, UF), TABELA(tpCodIncCP, CodIncCP),
        TABELA(tpCodIncIRRF, CodIncIRRF), TABELA(tpCodIncFGTS, CodIncFGTS), TABELA(tpCodIncSIND, CodIncSIND),
        TABELA(tpExtDecisao, ExtDecisao), TABELA(TptpInscContratante, TpInscContrat),
        TABELA(TpTpInscProp, TpInscProp), TABELA(tpTpIntervalo, TpIntervalo),
        TABELA(tpIndSubstPatronalObra, IndSubstPatrObra), TABELA(tpIndRetificacao, IndRetif),
        TABELA(tpNatAtividade, NatAtividade), TABELA(tpTpAdmissao, TpAdmissao), TABELA(tpCnh, CategoriaCnh),
        TABELA(tpClassTrabEstrang, ClassTrabEstrang), TABELA(tpTpDep, TpDep), TABELA(tpIdeSubteto, Subteto),
        TABELA(tpIndSitPF, IndSitPF), TABELA(tpIndSitPJ, IndSitPJ), TABELA(tpTpRubr, TpRubr),
        TABELA(tpSitCargo, SitCargo), TABELA(tpAcumCargo, AcumCargo), TABELA(tpContagemEsp, ContagemEsp),
        TABELA(tpCaepf, TpCaepf), TABELA(tpMtvAlt, MtvAlt), TABELA(TVersaoeSocial, VersaoeSocial),
        TABELA(tpTmpParc, TmpParc), TABELA(TpClassTrib, ClassTrib),
        TABELA(tpMotivosAfastamento, MotivoAfastamento), TABELA(TpcnTipoAmbiente, TipoAmbiente),
        TABELA(TpcnTipoEmissao, TipoEmissao), TABELA(TTipoEvento, TipoEvento),
    };
    return t;
}

std::string minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

TEST(EsocialTabelasDeCodigos, TodasIdaEVolta) {
    for (const Tabela& t : tabelas()) {
        SCOPED_TRACE(t.nome);
        ASSERT_FALSE(t.codigos.empty());
        std::set<std::string, std::less<>> vistos;
        for (int i = 0; i < static_cast<int>(t.codigos.size()); ++i) {
            const std::string codigo = t.paraCodigo(i);
            EXPECT_EQ(codigo, t.codigos[static_cast<size_t>(i)]);
            EXPECT_TRUE(vistos.insert(minusculas(codigo)).second) << "código repetido " << codigo;
            bool ok = false;
            EXPECT_EQ(t.paraValor(codigo, ok), i) << codigo;
            EXPECT_TRUE(ok) << codigo;
            ok = false;
            EXPECT_EQ(t.paraValor(minusculas(codigo), ok), i) << codigo;
            EXPECT_TRUE(ok);
        }
        // A code outside the table reports failure (and gives the first value).
        bool ok = true;
        EXPECT_EQ(t.paraValor("#", ok), 0);
        EXPECT_FALSE(ok);
        ok = true;
        t.paraValor("", ok);
        EXPECT_FALSE(ok);
        // A value outside the enumeration has no code.
        EXPECT_EQ(t.paraCodigo(static_cast<int>(t.codigos.size())), "");
    }
}

// Sizes and the codes at both ends, as the layout publishes them.
TEST(EsocialTabelasDeCodigos, TamanhosEExtremos) {
    struct Caso {
        const char* nome;
        size_t tamanho;
        const char* primeiro;
        const char* ultimo;
    } casos[] = {
        {"tpuf", 27, "AC", "TO"},
        {"tpCodIncCP", 28, "00", "98"},
        {"tpCodIncIRRF", 46, "00", "95"},
        {"tpCodIncFGTS", 5, "00", "91"},
        {"tpMotivosAfastamento", 30, "01", "34"},
        {"TpClassTrib", 20, "00", "99"},
        {"tpClassTrabEstrang", 12, "01", "12"},
        {"tpTpDep", 11, "01", "99"},
        {"tpCnh", 9, "A", "AE"},
        {"tpTpProv", 7, "1", "99"},
        {"TpcnTipoEmissao", 9, "1", "9"},
        {"TTipoEvento", 49, "S-1000", "S-5012"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto it = std::find_if(tabelas().begin(), tabelas().end(),
                               [&](const Tabela& t) { return std::string_view(t.nome) == c.nome; });
        ASSERT_NE(it, tabelas().end());
        EXPECT_EQ(it->codigos.size(), c.tamanho);
        EXPECT_EQ(it->codigos.front(), c.primeiro);
        EXPECT_EQ(it->codigos.back(), c.ultimo);
    }
}

TEST(EsocialTabelasDeCodigos, CasosDeBorda) {
    bool ok = false;
    EXPECT_EQ(CodigoParaSimNao("s", ok), tpSimNao::tpSim);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaSimNao("n", ok), tpSimNao::tpNao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaSimNao("X", ok), tpSimNao::tpSim);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaSimNao("S ", ok), tpSimNao::tpSim);  // no trimming: a padded code is not a code
    EXPECT_FALSE(ok);

    EXPECT_EQ(TpJornadaParaCodigo(tpTpJornada::tjDemaisTiposJornada), "9");
    EXPECT_EQ(CodigoParaTpJornada("4", ok), tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TpDepParaCodigo(tpTpDep::tdIrmaoNetoBisnetoGuardaJudicial), "06");
    CodigoParaTpDep("05", ok);
    EXPECT_FALSE(ok);
    CodigoParaTpDep("08", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ContPCDParaCodigo(tpContPCD::cpcdObrigado), "9");
    EXPECT_EQ(TpProvParaCodigo(tpTpProv::tpOutros), "99");
    EXPECT_EQ(CodigoParaUF("sp", ok), tpuf::ufSP);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CodIncCPParaCodigo(tpCodIncCP::cicIncidExclusivaEmpregadorSalMaternidade13oSalario), "98");
    EXPECT_EQ(CodIncIRRFParaCodigo(tpCodIncIRRF::ciiIncidenciasuspensajudicialBCIRRFRRA), "95");
    EXPECT_EQ(MotivoAfastamentoParaCodigo(tpMotivosAfastamento::mtvInatividadetrabalhadorAvulso90Dias), "34");
    EXPECT_EQ(ClassTribParaCodigo(TpClassTrib::ct85), "85");
    EXPECT_EQ(TipoAmbienteParaCodigo(TpcnTipoAmbiente::taHomologacao), "2");
    EXPECT_EQ(TpAmbParaCodigo(TpTpAmb::taProducaoRestrita), "2");
    EXPECT_EQ(VersaoeSocialParaCodigo(TVersaoeSocial::ve02_04_02), "02_04_02");

    const std::string_view tabela[] = {"A", "b", "A"};
    EXPECT_EQ(CodigoParaEnumerado("B", tabela, ok), 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaEnumerado("a", tabela, ok), 0);  // the first equal entry
    EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaEnumerado("C", tabela, ok), 0);
    EXPECT_FALSE(ok);
}

TEST(EsocialTiposDeEvento, CodigosElementosESchemas) {
    struct Caso {
        TTipoEvento tipo;
        const char* codigo;
        const char* elemento;
        TeSocialSchema schema;
    } dez[] = {
        {TTipoEvento::teS1000, "S-1000", "evtInfoEmpregador", TeSocialSchema::schevtInfoEmpregador},
        {TTipoEvento::teS1005, "S-1005", "evtTabEstab", TeSocialSchema::schevtTabEstab},
        {TTipoEvento::teS1010, "S-1010", "evtTabRubrica", TeSocialSchema::schevtTabRubrica},
        {TTipoEvento::teS1020, "S-1020", "evtTabLotacao", TeSocialSchema::schevtTabLotacao},
        {TTipoEvento::teS1030, "S-1030", "evtTabCargo", TeSocialSchema::schevtTabCargo},
        {TTipoEvento::teS1050, "S-1050", "evtTabHorTur", TeSocialSchema::schevtTabHorTur},
        {TTipoEvento::teS2190, "S-2190", "evtAdmPrelim", TeSocialSchema::schevtAdmPrelim},
        {TTipoEvento::teS2200, "S-2200", "evtAdmissao", TeSocialSchema::schevtAdmissao},
        {TTipoEvento::teS2205, "S-2205", "evtAltCadastral", TeSocialSchema::schevtAltCadastral},
        {TTipoEvento::teS2206, "S-2206", "evtAltContratual", TeSocialSchema::schevtAltContratual},
    };
    for (const auto& c : dez) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TipoEventoParaCodigo(c.tipo), c.codigo);
        EXPECT_EQ(TipoEventoParaElemento(c.tipo), c.elemento);
        EXPECT_EQ(TipoEventoParaSchema(c.tipo), c.schema);
        EXPECT_EQ(SchemaeSocialParaNome(c.schema), c.elemento);
        bool ok = false;
        EXPECT_EQ(TextoParaTipoEvento(std::string("<eSocial xmlns=\"x\"><") + c.elemento + " Id=\"ID1\">", ok), c.tipo);
        EXPECT_TRUE(ok);
    }

    bool ok = true;
    EXPECT_EQ(TextoParaTipoEvento("<eSocial><evtQualquer/></eSocial>", ok), TTipoEvento::teS1000);
    EXPECT_FALSE(ok);
    // Totalisers are not looked for in texts.
    EXPECT_EQ(TextoParaTipoEvento("<evtBasesTrab Id=\"x\"/>", ok), TTipoEvento::teS1000);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaTipoEvento("s-2205", ok), TTipoEvento::teS2205);
    EXPECT_TRUE(ok);
    CodigoParaTipoEvento("2205", ok);
    EXPECT_FALSE(ok);

    EXPECT_EQ(SchemaeSocialParaArquivo(TeSocialSchema::schevtAdmissao, TVersaoeSocial::ve02_04_02),
              "evtAdmissao-v02_04_02.xsd");
    EXPECT_EQ(SchemaeSocialParaNome(TeSocialSchema::schEnvioLoteEventos), "EnvioLoteEventos");
    EXPECT_EQ(SchemaeSocialParaNome(TeSocialSchema::schRetornoProcessamentoLote), "RetornoProcessamentoLote");
    EXPECT_EQ(VersaoeSocialParaNumero(TVersaoeSocial::ve02_04_01), zorv::Moeda::deBruto(20401));
    EXPECT_EQ(VersaoeSocialParaNumero(TVersaoeSocial::ve02_04_02).texto(4), "2.0402");

    EXPECT_EQ(LayOutParaServico(TLayOut::LayEnvioLoteEventos), "EnviarLoteEventos");
    EXPECT_EQ(LayOutParaServico(TLayOut::LayConsultaLoteEventos), "ConsultarLoteEventos");
    EXPECT_EQ(ServicoParaLayOut("ConsultarLoteEventos", ok), TLayOut::LayConsultaLoteEventos);
    EXPECT_TRUE(ok);
    ServicoParaLayOut("ConsultarLote", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(LayOutParaSchema(TLayOut::LayEnvioLoteEventos), TeSocialSchema::schEnvioLoteEventos);
    EXPECT_EQ(LayOutParaSchema(TLayOut::LayConsultaLoteEventos), TeSocialSchema::schConsultaLoteEventos);
}

// Every event schema of the layout names an event element the tables know,
// among the events that are sent or the totalisers.
TEST(EsocialTiposDeEvento, CobremOsSchemasDoLeiaute) {
    const std::filesystem::path pasta = ZORV_SCHEMAS_ESOCIAL "/v02_04_02";
    std::set<std::string> elementos;
    for (std::string_view c : CodigosDe(TTipoEvento{})) {
        bool ok = false;
        elementos.insert(TipoEventoParaElemento(CodigoParaTipoEvento(c, ok)));
    }
    int schemas = 0;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) {
        const std::string nome = e.path().stem().string();
        if (nome.rfind("evt", 0) != 0) continue;
        ++schemas;
        EXPECT_TRUE(elementos.count(nome)) << nome;
    }
    EXPECT_EQ(schemas, 45);
}

}  // namespace
