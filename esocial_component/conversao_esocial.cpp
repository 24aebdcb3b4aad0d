/*
 * Translates between enum values and the texts used for them in eSocial messages, schema file
 * names and service names. Nearly all of it rests on one convention: a text's position in its
 * table is the numeric value of its enumerator, so both directions are a search or an index. Event
 * types, their XML elements and their schemas run in parallel, which lets a value move between
 * them by position or by adding an offset. Searches report success through `ok`, while conversions
 * to text give an empty string for a value outside the table.
 */
#include "conversao_esocial.h"

#include <iterator>

#include "texto.h"

namespace zorv::esocial {
namespace {

// The range check matters because an enum can hold a number that has no enumerator; such a value
// gives empty text instead of a read past the table.
std::string codigoNaPosicao(std::span<const std::string_view> tabela, int posicao) {
    if (posicao < 0 || static_cast<size_t>(posicao) >= tabela.size()) return {};
    return std::string(tabela[static_cast<size_t>(posicao)]);
}

}  // namespace

// Returns the position of the first code equal to the text, ignoring case. A failed search returns
// 0, which is also the position of the first code, so callers must look at `ok` before using the
// result.
int CodigoParaEnumerado(std::string_view texto, std::span<const std::string_view> tabela, bool& ok) {
    for (size_t i = 0; i < tabela.size(); ++i) {
        // The parameter and the namespace share the name texto. This compiles because a name
        // before :: is looked up only among namespaces and types, so the variable is passed over.
        if (texto::IguaisSemCaixa(texto, tabela[i])) {
            ok = true;
            return static_cast<int>(i);
        }
    }
    ok = false;
    return 0;
}

// One table: its codes in value order, the two converters and CodigosDe.
#define TABELA(Enum, Curto, Ultimo, ...)                                                       \
    constexpr std::string_view k##Curto[] = {__VA_ARGS__};                                     \
    static_assert(std::size(k##Curto) == static_cast<size_t>(Enum::Ultimo) + 1);              \
    Enum CodigoPara##Curto(std::string_view codigo, bool& ok) {                                \
        return static_cast<Enum>(CodigoParaEnumerado(codigo, k##Curto, ok));                   \
    }                                                                                          \
    std::string Curto##ParaCodigo(Enum valor) {                                                \
        return codigoNaPosicao(k##Curto, static_cast<int>(valor));                             \
    }                                                                                          \
    std::span<const std::string_view> CodigosDe(Enum) { return k##Curto; }

// Each line gives the enum, the short name used in the generated functions, the last enumerator
// and the codes. Codes may have gaps but enumerators may not: in ContPCD "9" sits at position 3,
// so it stands for cpcdObrigado, whose value is 3. The static_assert catches a missing or extra
// code, but two swapped codes still compile and silently change the meaning. Codes are compared as
// text, so "1" does not match "01" in ClassTrib. The argument of CodigosDe only selects the
// overload; its value is ignored.
TABELA(TpTpAmb, TpAmb, taProducaoRestrita, "1", "2")
TABELA(TpProcEmi, ProcEmi, peAplicGovernamental, "1", "2")
TABELA(tpTpInsc, TpInsc, tiCNO, "1", "2", "3", "4")
TABELA(tpRegPt, RegPt, rpEletronicoOutros, "0", "1", "2", "3", "4", "5", "6")
TABELA(tpContApr, ContApr, caObrigado, "0", "1", "2")
TABELA(tpContPCD, ContPCD, cpcdObrigado, "0", "1", "2", "9")
TABELA(tpInclContr, TpInclContr, icContratacaoSuperior3Meses, "1", "2", "3")
TABELA(tpPlanRP, TpPlanRP, prpPlanoFinanceiro, "0", "1")
TABELA(tpTpRegTrab, TpRegTrab, trEstatutario, "1", "2")
TABELA(tpTpRegPrev, TpRegPrev, rpRPPE, "1", "2", "3")
TABELA(tpTpIndAdmissao, IndAdmissao, iaDecorrenteDecisaoJudicial, "1", "2", "3")
TABELA(tpTpRegJor, TpRegJor, rjTeletrabalhoPrevistoIncisoIIIArt62CLT, "1", "2", "3", "4")
TABELA(tpOpcFGTS, OpcFGTS, ofNaoOptante, "1", "2")
TABELA(tpIndProvim, IndProvim, ipDecorrenteDecisaoJudicial, "1", "2")
TABELA(tpTpProv, TpProv, tpOutros, "1", "2", "3", "4", "5", "6", "99")
TABELA(tpUndSalFixo, UndSalFixo, sfNaoaplicavel, "1", "2", "3", "4", "5", "6", "7")
TABELA(tpTpContr, TpContr, PrazoDeterminado, "1", "2")
TABELA(tpTpJornada, TpJornada, tjDemaisTiposJornada, "1", "2", "3", "9")
TABELA(tpTpDia, DiaSemana, diDiaVariavel, "1", "2", "3", "4", "5", "6", "7", "8")
TABELA(tpSimNao, SimNao, tpNao, "S", "N")
TABELA(TpIndCoop, IndCoop, icOutrasCooperativas, "0", "1", "2", "3")
TABELA(TpIndConstr, IndConstr, iconEmpresaConstrutora, "0", "1")
TABELA(TpIndDesFolha, IndDesFolha, idfEmpresaenquadradanosArt7_9, "0", "1")
TABELA(TpIndOptRegEletron, IndOptRegEletron, iorOptoupeloregistro, "0", "1")
TABELA(tpAliqRat, AliqRat, arat3, "1", "2", "3")
TABELA(tpTpProc, TpProc, tpFAP, "1", "2", "3", "4")
TABELA(tpIndAcordoIsencaoMulta, IndAcordoIsencaoMulta, iaiComacordo, "0", "1")
TABELA(tpuf, UF, ufTO,
       "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE",
       "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO")
TABELA(tpCodIncCP, CodIncCP, cicIncidExclusivaEmpregadorSalMaternidade13oSalario,
       "00", "01", "11", "12", "13", "14", "15", "16", "21", "22", "23", "24", "25", "26", "31", "32", "34",
       "35", "51", "61", "91", "92", "93", "94", "95", "96", "97", "98")
TABELA(tpCodIncIRRF, CodIncIRRF, ciiIncidenciasuspensajudicialBCIRRFRRA,
       "00", "01", "09", "11", "12", "13", "14", "15", "31", "32", "33", "34", "35", "41", "42", "43", "44",
       "46", "47", "51", "52", "53", "54", "55", "61", "62", "63", "64", "70", "71", "72", "73", "74", "75",
       "76", "77", "78", "79", "81", "82", "83", "91", "92", "93", "94", "95")
TABELA(tpCodIncFGTS, CodIncFGTS, cdfIncidenciadecisaojudicial, "00", "11", "12", "21", "91")
TABELA(tpCodIncSIND, CodIncSIND, cisIncidenciasuspensajudicial, "00", "11", "31", "91")
TABELA(tpExtDecisao, ExtDecisao, edContribPatronaisSegurados, "1", "2")
TABELA(TptpInscContratante, TpInscContrat, icCPF, "1", "2")
TABELA(TpTpInscProp, TpInscProp, tpCPF, "1", "2")
TABELA(tpTpIntervalo, TpIntervalo, tinHorarioVariavel, "1", "2")
TABELA(tpIndSubstPatronalObra, IndSubstPatrObra, ispPatronalNaoSubstituida, "1", "2")
TABELA(tpIndRetificacao, IndRetif, ireRetificacao, "1", "2")
TABELA(tpNatAtividade, NatAtividade, navRural, "0", "1", "2")
TABELA(tpTpAdmissao, TpAdmissao, taTransfEmpregadoDomesticoParaOutroRepresentanteMesmaFamiliar,
       "1", "2", "3", "4", "5")
TABELA(tpCnh, CategoriaCnh, cnAE, "A", "B", "C", "D", "E", "AB", "AC", "AD", "AE")
TABELA(tpClassTrabEstrang, ClassTrabEstrang, ctBeneficiadoTratadoAmizade,
       "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12")
TABELA(tpTpDep, TpDep, tdAgregadoOutros, "01", "02", "03", "04", "06", "07", "09", "10", "11", "12", "99")
TABELA(tpIdeSubteto, Subteto, isTodosPoderes, "1", "2", "3", "4")
TABELA(tpIndSitPF, IndSitPF, isPFSaidaPaisCaraterPermanente, "0", "1", "2")
TABELA(tpIndSitPJ, IndSitPJ, isPJIncorporacao, "0", "1", "2", "3", "4")
TABELA(tpTpRubr, TpRubr, tpInformativaDedutora, "1", "2", "3", "4")
TABELA(tpSitCargo, SitCargo, scReestruturacao, "1", "2", "3")
TABELA(tpAcumCargo, AcumCargo, acTecCientifico, "1", "2", "3", "4")
TABELA(tpContagemEsp, ContagemEsp, ceAtividadedeRisco, "1", "2", "3", "4")
TABELA(tpCaepf, TpCaepf, tcSegEspecial, "1", "2", "3")
TABELA(tpMtvAlt, MtvAlt, maOutros, "1", "2", "3", "9")
TABELA(TVersaoeSocial, VersaoeSocial, ve02_04_02, "02_04_01", "02_04_02")
TABELA(tpTmpParc, TmpParc, tpLimitado26HorasSemanais, "0", "1", "2", "3")
TABELA(TpClassTrib, ClassTrib, ct99,
       "00", "01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "13", "14", "21", "22", "60", "70",
       "80", "85", "99")
TABELA(tpMotivosAfastamento, MotivoAfastamento, mtvInatividadetrabalhadorAvulso90Dias,
       "01", "03", "05", "06", "07", "08", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
       "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "33", "34")
TABELA(TpcnTipoAmbiente, TipoAmbiente, taHomologacao, "1", "2")
TABELA(TpcnTipoEmissao, TipoEmissao, teOffLine, "1", "2", "3", "4", "5", "6", "7", "8", "9")

#undef TABELA

constexpr std::string_view kTipoEvento[] = {
    "S-1000", "S-1005", "S-1010", "S-1020", "S-1030", "S-1035", "S-1040", "S-1050", "S-1060",
    "S-1070", "S-1080", "S-1200", "S-1202", "S-1207", "S-1210", "S-1250", "S-1260", "S-1270",
    "S-1280", "S-1295", "S-1298", "S-1299", "S-1300", "S-2190", "S-2200", "S-2205", "S-2206",
    "S-2210", "S-2220", "S-2221", "S-2230", "S-2231", "S-2240", "S-2241", "S-2245", "S-2250",
    "S-2260", "S-2298", "S-2299", "S-2300", "S-2306", "S-2399", "S-2400", "S-3000", "S-5001",
    "S-5002", "S-5003", "S-5011", "S-5012",
};
static_assert(std::size(kTipoEvento) == static_cast<size_t>(TTipoEvento::teS5012) + 1);
// Parallel to kTipoEvento: "S-2200" and "evtAdmissao" both stand at position 24. The check below
// compares only the lengths, so a new event must be inserted at the same place in both tables, in
// TTipoEvento and among the event schemas.
constexpr std::string_view kElementoEvento[] = {
    "evtInfoEmpregador", "evtTabEstab", "evtTabRubrica", "evtTabLotacao", "evtTabCargo",
    "evtTabCarreira", "evtTabFuncao", "evtTabHorTur", "evtTabAmbiente", "evtTabProcesso",
    "evtTabOperPort", "evtRemun", "evtRmnRPPS", "evtBenPrRP", "evtPgtos", "evtAqProd", "evtComProd",
    "evtContratAvNP", "evtInfoComplPer", "evtTotConting", "evtReabreEvPer", "evtFechaEvPer",
    "evtContrSindPatr", "evtAdmPrelim", "evtAdmissao", "evtAltCadastral", "evtAltContratual",
    "evtCAT", "evtMonit", "evtToxic", "evtAfastTemp", "evtCessao", "evtExpRisco", "evtInsApo",
    "evtTreiCap", "evtAvPrevio", "evtConvInterm", "evtReintegr", "evtDeslig", "evtTSVInicio",
    "evtTSVAltContr", "evtTSVTermino", "evtCdBenPrRP", "evtExclusao", "evtBasesTrab",
    "evtIrrfBenef", "evtBasesFGTS", "evtCS", "evtIrrf",
};
static_assert(std::size(kElementoEvento) == std::size(kTipoEvento));
// Events an employer sends: up to S-3000.
constexpr size_t kEventosEnviados = static_cast<size_t>(TTipoEvento::teS3000) + 1;

// The code needs its prefix and hyphen: "s-2200" is found, "2200" is not. On failure the result is
// the event with value 0.
TTipoEvento CodigoParaTipoEvento(std::string_view codigo, bool& ok) {
    return static_cast<TTipoEvento>(CodigoParaEnumerado(codigo, kTipoEvento, ok));
}
std::string TipoEventoParaCodigo(TTipoEvento valor) { return codigoNaPosicao(kTipoEvento, static_cast<int>(valor)); }
std::span<const std::string_view> CodigosDe(TTipoEvento) { return kTipoEvento; }

std::string TipoEventoParaElemento(TTipoEvento valor) {
    return codigoNaPosicao(kElementoEvento, static_cast<int>(valor));
}

// Finds the event by searching for "<" plus the element name, with no closing bracket so that
// attributes may follow. The case must match. Since only the start of a tag is compared, no name
// in the searched range may begin another one; this holds now, and the pair evtIrrf and
// evtIrrfBenef lies beyond S-3000. If a text holds several events, the one earliest in the table
// wins, not the first in the text.
TTipoEvento TextoParaTipoEvento(std::string_view texto, bool& ok) {
    for (size_t i = 0; i < kEventosEnviados; ++i) {
        if (texto.find("<" + std::string(kElementoEvento[i])) != std::string_view::npos) {
            ok = true;
            return static_cast<TTipoEvento>(i);
        }
    }
    ok = false;
    return TTipoEvento::teS1000;
}

// The event schemas follow the event types in the same order.
constexpr int kPrimeiroSchemaEvento = static_cast<int>(TeSocialSchema::schevtInfoEmpregador);
// Proves that exactly as many schema values as there are events lie between the first event schema
// and schRetornoEnvioLoteEventos, which the offset arithmetic below depends on.
static_assert(static_cast<int>(TeSocialSchema::schRetornoEnvioLoteEventos) - kPrimeiroSchemaEvento ==
              static_cast<int>(std::size(kElementoEvento)));

// Adds the event's position to the first event schema, and SchemaeSocialParaNome subtracts it
// again: S-2200 lies 24 places after schevtInfoEmpregador and comes back as "evtAdmissao". The
// value is not range-checked here.
TeSocialSchema TipoEventoParaSchema(TTipoEvento valor) {
    return static_cast<TeSocialSchema>(kPrimeiroSchemaEvento + static_cast<int>(valor));
}

std::string SchemaeSocialParaNome(TeSocialSchema schema) {
    const int s = static_cast<int>(schema);
    // Event schemas take their name from the element table, so only the others need a case below;
    // a schema with neither gives an empty name.
    if (s >= kPrimeiroSchemaEvento && s < kPrimeiroSchemaEvento + static_cast<int>(std::size(kElementoEvento)))
        return std::string(kElementoEvento[static_cast<size_t>(s - kPrimeiroSchemaEvento)]);
    switch (schema) {
    case TeSocialSchema::schErro: return "Erro";
    case TeSocialSchema::schConsultaLoteEventos: return "ConsultaLoteEventos";
    case TeSocialSchema::schEnvioLoteEventos: return "EnvioLoteEventos";
    case TeSocialSchema::schRetornoEnvioLoteEventos: return "RetornoEnvioLoteEventos";
    case TeSocialSchema::schRetornoEvento: return "RetornoEvento";
    case TeSocialSchema::schRetornoProcessamentoLote: return "RetornoProcessamentoLote";
    default: return {};
    }
}

// For S-2200 and ve02_04_02 the result is "evtAdmissao-v02_04_02.xsd", a bare file name to which
// the caller adds the folder.
std::string SchemaeSocialParaArquivo(TeSocialSchema schema, TVersaoeSocial versao) {
    return SchemaeSocialParaNome(schema) + "-v" + VersaoeSocialParaCodigo(versao) + ".xsd";
}

// The number is the version code read as digits, so 02_04_01 becomes 20401 and a later version has
// a larger raw value. A new version needs its own case here besides its entry in the VersaoeSocial
// table; without one it gets a default Moeda.
zorv::Moeda VersaoeSocialParaNumero(TVersaoeSocial versao) {
    switch (versao) {
    case TVersaoeSocial::ve02_04_01: return zorv::Moeda::deBruto(20401);
    case TVersaoeSocial::ve02_04_02: return zorv::Moeda::deBruto(20402);
    }
    return zorv::Moeda{};
}

// In the order of TLayOut. No static_assert ties the two together, so a change in the enum must be
// repeated here by hand.
constexpr std::string_view kServico[] = {"EnviarLoteEventos", "ConsultarLoteEventos"};

std::string LayOutParaServico(TLayOut layout) { return codigoNaPosicao(kServico, static_cast<int>(layout)); }

TLayOut ServicoParaLayOut(std::string_view servico, bool& ok) {
    return static_cast<TLayOut>(CodigoParaEnumerado(servico, kServico, ok));
}

// Every layout other than LayEnvioLoteEventos gets the query schema, so a third layout would need
// its own branch. Schema and service names differ slightly: the schema is "EnvioLoteEventos", the
// service "EnviarLoteEventos".
TeSocialSchema LayOutParaSchema(TLayOut layout) {
    return layout == TLayOut::LayEnvioLoteEventos ? TeSocialSchema::schEnvioLoteEventos
                                                  : TeSocialSchema::schConsultaLoteEventos;
}

}  // namespace zorv::esocial
