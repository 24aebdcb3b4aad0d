// eSocial code tables: every enumeration of the event model with its XML
// codes, both ways, and the event-type, schema, version and service
// conversions.
//
// Code to value (CodigoParaXxx) returns the value whose code equals the text
// (ASCII case ignored) with ok true; a text that matches no code gives the
// enumeration's first value with ok false, so a caller that must not send a
// wrong code checks the flag. Value to code (XxxParaCodigo) returns the code
// at the value's position. CodigosDe(value) gives a table's codes in value
// order.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "moeda.h"

namespace zorv::esocial {

// Position of the first entry equal to `texto` (ASCII case ignored) with ok
// true; 0 with ok false when there is none.
int CodigoParaEnumerado(std::string_view texto, std::span<const std::string_view> tabela, bool& ok);

enum class TpTpAmb { taProducao, taProducaoRestrita };
TpTpAmb CodigoParaTpAmb(std::string_view codigo, bool& ok);
std::string TpAmbParaCodigo(TpTpAmb valor);
std::span<const std::string_view> CodigosDe(TpTpAmb);

enum class TpProcEmi { peAplicEmpregador, peAplicGovernamental };
TpProcEmi CodigoParaProcEmi(std::string_view codigo, bool& ok);
std::string ProcEmiParaCodigo(TpProcEmi valor);
std::span<const std::string_view> CodigosDe(TpProcEmi);

// Also the inscription type of establishments, lotations, workplaces, service
// takers and apprentice employers.
enum class tpTpInsc { tiCNPJ, tiCPF, tiCAEPF, tiCNO };
tpTpInsc CodigoParaTpInsc(std::string_view codigo, bool& ok);
std::string TpInscParaCodigo(tpTpInsc valor);
std::span<const std::string_view> CodigosDe(tpTpInsc);

enum class tpRegPt {
    rpNaoUtiliza, rpManual, rpMecanico, rpEletronico, rpNaoEletronicoAlternativo,
    rpEletronicoAlternativo, rpEletronicoOutros,
};
tpRegPt CodigoParaRegPt(std::string_view codigo, bool& ok);
std::string RegPtParaCodigo(tpRegPt valor);
std::span<const std::string_view> CodigosDe(tpRegPt);

enum class tpContApr { caDispensado, caDispensadoParcialmente, caObrigado };
tpContApr CodigoParaContApr(std::string_view codigo, bool& ok);
std::string ContAprParaCodigo(tpContApr valor);
std::span<const std::string_view> CodigosDe(tpContApr);

enum class tpContPCD {
    cpcdDispensado, cpcdDispensadoParcialmente, cpcdExigibilidadeSuspensa, cpcdObrigado,
};
tpContPCD CodigoParaContPCD(std::string_view codigo, bool& ok);
std::string ContPCDParaCodigo(tpContPCD valor);
std::span<const std::string_view> CodigosDe(tpContPCD);

enum class tpInclContr { icLocaisSemFiliais, icEstudoDeMercado, icContratacaoSuperior3Meses };
tpInclContr CodigoParaTpInclContr(std::string_view codigo, bool& ok);
std::string TpInclContrParaCodigo(tpInclContr valor);
std::span<const std::string_view> CodigosDe(tpInclContr);

enum class tpPlanRP { prpPlanoPrevidenciarioOuUnico, prpPlanoFinanceiro };
tpPlanRP CodigoParaTpPlanRP(std::string_view codigo, bool& ok);
std::string TpPlanRPParaCodigo(tpPlanRP valor);
std::span<const std::string_view> CodigosDe(tpPlanRP);

enum class tpTpRegTrab { trCLT, trEstatutario };
tpTpRegTrab CodigoParaTpRegTrab(std::string_view codigo, bool& ok);
std::string TpRegTrabParaCodigo(tpTpRegTrab valor);
std::span<const std::string_view> CodigosDe(tpTpRegTrab);

enum class tpTpRegPrev { rpRGPS, rpRPPS, rpRPPE };
tpTpRegPrev CodigoParaTpRegPrev(std::string_view codigo, bool& ok);
std::string TpRegPrevParaCodigo(tpTpRegPrev valor);
std::span<const std::string_view> CodigosDe(tpTpRegPrev);

enum class tpTpIndAdmissao { iaNormal, iaDecorrenteAcaoFiscal, iaDecorrenteDecisaoJudicial };
tpTpIndAdmissao CodigoParaIndAdmissao(std::string_view codigo, bool& ok);
std::string IndAdmissaoParaCodigo(tpTpIndAdmissao valor);
std::span<const std::string_view> CodigosDe(tpTpIndAdmissao);

enum class tpTpRegJor {
    rjSubmetidosHorarioTrabalho, rjAtividadeExtEspecificadaIncisoIArt62CLT,
    rjFuncoesEspecificadasIncisoIIArt62CLT, rjTeletrabalhoPrevistoIncisoIIIArt62CLT,
};
tpTpRegJor CodigoParaTpRegJor(std::string_view codigo, bool& ok);
std::string TpRegJorParaCodigo(tpTpRegJor valor);
std::span<const std::string_view> CodigosDe(tpTpRegJor);

enum class tpOpcFGTS { ofOptante, ofNaoOptante };
tpOpcFGTS CodigoParaOpcFGTS(std::string_view codigo, bool& ok);
std::string OpcFGTSParaCodigo(tpOpcFGTS valor);
std::span<const std::string_view> CodigosDe(tpOpcFGTS);

enum class tpIndProvim { ipNormal, ipDecorrenteDecisaoJudicial };
tpIndProvim CodigoParaIndProvim(std::string_view codigo, bool& ok);
std::string IndProvimParaCodigo(tpIndProvim valor);
std::span<const std::string_view> CodigosDe(tpIndProvim);

enum class tpTpProv {
    tpNomeacaoCargoEfetivo, tpNomeacaoCargoComissao, tpIncorporacao, tpMatricula, tpReinclusao,
    tpDiplomacao, tpOutros,
};
tpTpProv CodigoParaTpProv(std::string_view codigo, bool& ok);
std::string TpProvParaCodigo(tpTpProv valor);
std::span<const std::string_view> CodigosDe(tpTpProv);

enum class tpUndSalFixo {
    sfPorHora, sfPorDia, sfPorSemana, sfPorQuinzena, sfPorMes, sfPorTarefa, sfNaoaplicavel,
};
tpUndSalFixo CodigoParaUndSalFixo(std::string_view codigo, bool& ok);
std::string UndSalFixoParaCodigo(tpUndSalFixo valor);
std::span<const std::string_view> CodigosDe(tpUndSalFixo);

enum class tpTpContr { PrazoIndeterminado, PrazoDeterminado };
tpTpContr CodigoParaTpContr(std::string_view codigo, bool& ok);
std::string TpContrParaCodigo(tpTpContr valor);
std::span<const std::string_view> CodigosDe(tpTpContr);

enum class tpTpJornada {
    tjJornadaComHorarioDiarioFolgaFixos, tjJornada12x36, tjJornadaComHorarioDiarioFixoFolgaVariavel,
    tjDemaisTiposJornada,
};
tpTpJornada CodigoParaTpJornada(std::string_view codigo, bool& ok);
std::string TpJornadaParaCodigo(tpTpJornada valor);
std::span<const std::string_view> CodigosDe(tpTpJornada);

enum class tpTpDia {
    diSegundaFeira, diTercaFeira, diQuartaFeira, diQuintaFeira, diSextaFeira, diSabado, diDomingo,
    diDiaVariavel,
};
tpTpDia CodigoParaDiaSemana(std::string_view codigo, bool& ok);
std::string DiaSemanaParaCodigo(tpTpDia valor);
std::span<const std::string_view> CodigosDe(tpTpDia);

enum class tpSimNao { tpSim, tpNao };
tpSimNao CodigoParaSimNao(std::string_view codigo, bool& ok);
std::string SimNaoParaCodigo(tpSimNao valor);
std::span<const std::string_view> CodigosDe(tpSimNao);

enum class TpIndCoop {
    icNaoecooperativa, icCooperativadeTrabalho, icCooperativadeProducao, icOutrasCooperativas,
};
TpIndCoop CodigoParaIndCoop(std::string_view codigo, bool& ok);
std::string IndCoopParaCodigo(TpIndCoop valor);
std::span<const std::string_view> CodigosDe(TpIndCoop);

enum class TpIndConstr { iconNaoeConstrutora, iconEmpresaConstrutora };
TpIndConstr CodigoParaIndConstr(std::string_view codigo, bool& ok);
std::string IndConstrParaCodigo(TpIndConstr valor);
std::span<const std::string_view> CodigosDe(TpIndConstr);

enum class TpIndDesFolha { idfNaoAplicavel, idfEmpresaenquadradanosArt7_9 };
TpIndDesFolha CodigoParaIndDesFolha(std::string_view codigo, bool& ok);
std::string IndDesFolhaParaCodigo(TpIndDesFolha valor);
std::span<const std::string_view> CodigosDe(TpIndDesFolha);

enum class TpIndOptRegEletron { iorNaooptou, iorOptoupeloregistro };
TpIndOptRegEletron CodigoParaIndOptRegEletron(std::string_view codigo, bool& ok);
std::string IndOptRegEletronParaCodigo(TpIndOptRegEletron valor);
std::span<const std::string_view> CodigosDe(TpIndOptRegEletron);

enum class tpAliqRat { arat1, arat2, arat3 };
tpAliqRat CodigoParaAliqRat(std::string_view codigo, bool& ok);
std::string AliqRatParaCodigo(tpAliqRat valor);
std::span<const std::string_view> CodigosDe(tpAliqRat);

enum class tpTpProc { tpAdministrativo, tpJudicial, tpINSS, tpFAP };
tpTpProc CodigoParaTpProc(std::string_view codigo, bool& ok);
std::string TpProcParaCodigo(tpTpProc valor);
std::span<const std::string_view> CodigosDe(tpTpProc);

enum class tpIndAcordoIsencaoMulta { iaiSemacordo, iaiComacordo };
tpIndAcordoIsencaoMulta CodigoParaIndAcordoIsencaoMulta(std::string_view codigo, bool& ok);
std::string IndAcordoIsencaoMultaParaCodigo(tpIndAcordoIsencaoMulta valor);
std::span<const std::string_view> CodigosDe(tpIndAcordoIsencaoMulta);

enum class tpuf {
    ufAC, ufAL, ufAP, ufAM, ufBA, ufCE, ufDF, ufES, ufGO, ufMA, ufMT, ufMS, ufMG, ufPA, ufPB, ufPR,
    ufPE, ufPI, ufRJ, ufRN, ufRS, ufRO, ufRR, ufSC, ufSP, ufSE, ufTO,
};
tpuf CodigoParaUF(std::string_view codigo, bool& ok);
std::string UFParaCodigo(tpuf valor);
std::span<const std::string_view> CodigosDe(tpuf);

// Only the codes and their positions matter; the names describe each code.
enum class tpCodIncCP {
    cicNaoeBasedeCalculo, cicNaoeBasedeCalculoAcordosInternacionais,
    cicBasedeCalculoSalarioContribuicaoMensal, cicBasedeCalculoSalarioContribuicao13oSalario,
    cicBasedeCalculoExclusivaEmpregadorMensal, cicBasedeCalculoExclusivaEmpregador13oSalario,
    cicBasedeCalculoExclusivaSeguradoMensal, cicBasedeCalculoExclusivaSegurado13oSalario,
    cicSalarioMaternidadeMensalPagoEmpregador, cicSalarioMaternidade13oSalarioPagoEmpregador,
    cicAuxilioDoencaMensalRPPS, cicAuxilioDoenca13oSalarioRPPS, cicSalarioMaternidadeMensalPagoINSS,
    cicSalarioMaternidade13oSalarioPagoINSS, cicContribuicaoDescontadaSeguradoMensal,
    cicContribuicaoDescontadaSegurado13oSalario, cicContribuicaoDescontadaSeguradoSEST,
    cicContribuicaoDescontadaSeguradoSENAT, cicSalarioFamilia, cicComplementoSalarioMinimoRPPS,
    cicIncidSuspensaDecisaoJudicialMensal, cicIncidSuspensaDecisaoJudicial13oSalario,
    cicIncidSuspensaDecisaoJudicialSalarioMaternidade,
    cicIncidSuspensaDecisaoJudicialSalarioMaternidade13oSalario, cicIncidExclusivaEmpregadorMensal,
    cicIncidExclusivaEmpregador13oSalario, cicIncidExclusivaEmpregadorSalarioMaternidade,
    cicIncidExclusivaEmpregadorSalMaternidade13oSalario,
};
tpCodIncCP CodigoParaCodIncCP(std::string_view codigo, bool& ok);
std::string CodIncCPParaCodigo(tpCodIncCP valor);
std::span<const std::string_view> CodigosDe(tpCodIncCP);

// Only the codes and their positions matter; the names describe each code.
enum class tpCodIncIRRF {
    ciiNaoeBasedeCalculo, ciiNaoeBasedeCalculoAcordosInternacionais,
    ciiOutrasVerbasNaoBasedeCalculo, ciiBasedeCalculoRemuneracaoMensal, ciiBasedeCalculo13oSalario,
    ciiBasedeCalculoFerias, ciiBasedeCalculoPLR, ciiBasedeCalculoRRA, ciiRetencaoRemuneracaoMensal,
    ciiRetencao13oSalario, ciiRetencaoFerias, ciiRetencaoPLR, ciiRetencaoRRA,
    ciiDeducaoPrevidenciaOficialMensal, ciiDeducaoPrevidenciaOficial13oSalario,
    ciiDeducaoPrevidenciaOficialFerias, ciiDeducaoPrevidenciaOficialRRA,
    ciiDeducaoPrevidenciaPrivadaMensal, ciiDeducaoPrevidenciaPrivada13oSalario,
    ciiDeducaoPensaoAlimenticiaMensal, ciiDeducaoPensaoAlimenticia13oSalario,
    ciiDeducaoPensaoAlimenticiaFerias, ciiDeducaoPensaoAlimenticiaPLR,
    ciiDeducaoPensaoAlimenticiaRRA, ciiDeducaoFAPIMensal, ciiDeducaoFAPI13oSalario,
    ciiDeducaoPrevComplServidorMensal, ciiDeducaoPrevComplServidor13oSalario,
    ciiIsencaoParcelaIsenta65AnosMensal, ciiIsencaoParcelaIsenta65Anos13oSalario, ciiIsencaoDiarias,
    ciiIsencaoAjudaDeCusto, ciiIsencaoIndenizacaoRescisaoPDV, ciiIsencaoAbonoPecuniario,
    ciiIsencaoMolestiaGraveMensal, ciiIsencaoMolestiaGrave13oSalario,
    ciiIsencaoLucrosSocioMicroempresa, ciiIsencaoOutras, ciiDemandaJudicialDepositoJudicial,
    ciiDemandaJudicialCompensacaoAnoCalendario, ciiDemandaJudicialCompensacaoAnosAnteriores,
    ciiIncidenciasuspensajudicialMensal, ciiIncidenciasuspensajudicial13oSalario,
    ciiIncidenciasuspensajudicialFerias, ciiIncidenciasuspensajudicialPLR,
    ciiIncidenciasuspensajudicialBCIRRFRRA,
};
tpCodIncIRRF CodigoParaCodIncIRRF(std::string_view codigo, bool& ok);
std::string CodIncIRRFParaCodigo(tpCodIncIRRF valor);
std::span<const std::string_view> CodigosDe(tpCodIncIRRF);

enum class tpCodIncFGTS {
    cdfNaoeBasedeCalculo, cdfBasedeCalculoFGTS, cdfBasedeCalculoFGTS13Sal,
    cdfBasedeCalculoFGTSRescisorio, cdfIncidenciadecisaojudicial,
};
tpCodIncFGTS CodigoParaCodIncFGTS(std::string_view codigo, bool& ok);
std::string CodIncFGTSParaCodigo(tpCodIncFGTS valor);
std::span<const std::string_view> CodigosDe(tpCodIncFGTS);

enum class tpCodIncSIND {
    cisNaoebasedecalculo, cisBasedecalculo, cisValorlaboraldescontada,
    cisIncidenciasuspensajudicial,
};
tpCodIncSIND CodigoParaCodIncSIND(std::string_view codigo, bool& ok);
std::string CodIncSINDParaCodigo(tpCodIncSIND valor);
std::span<const std::string_view> CodigosDe(tpCodIncSIND);

enum class tpExtDecisao { edContribPatronais, edContribPatronaisSegurados };
tpExtDecisao CodigoParaExtDecisao(std::string_view codigo, bool& ok);
std::string ExtDecisaoParaCodigo(tpExtDecisao valor);
std::span<const std::string_view> CodigosDe(tpExtDecisao);

enum class TptpInscContratante { icCNPJ, icCPF };
TptpInscContratante CodigoParaTpInscContrat(std::string_view codigo, bool& ok);
std::string TpInscContratParaCodigo(TptpInscContratante valor);
std::span<const std::string_view> CodigosDe(TptpInscContratante);

enum class TpTpInscProp { tpCNPJ, tpCPF };
TpTpInscProp CodigoParaTpInscProp(std::string_view codigo, bool& ok);
std::string TpInscPropParaCodigo(TpTpInscProp valor);
std::span<const std::string_view> CodigosDe(TpTpInscProp);

enum class tpTpIntervalo { tinHorarioFixo, tinHorarioVariavel };
tpTpIntervalo CodigoParaTpIntervalo(std::string_view codigo, bool& ok);
std::string TpIntervaloParaCodigo(tpTpIntervalo valor);
std::span<const std::string_view> CodigosDe(tpTpIntervalo);

enum class tpIndSubstPatronalObra { ispPatronalSubstituida, ispPatronalNaoSubstituida };
tpIndSubstPatronalObra CodigoParaIndSubstPatrObra(std::string_view codigo, bool& ok);
std::string IndSubstPatrObraParaCodigo(tpIndSubstPatronalObra valor);
std::span<const std::string_view> CodigosDe(tpIndSubstPatronalObra);

enum class tpIndRetificacao { ireOriginal, ireRetificacao };
tpIndRetificacao CodigoParaIndRetif(std::string_view codigo, bool& ok);
std::string IndRetifParaCodigo(tpIndRetificacao valor);
std::span<const std::string_view> CodigosDe(tpIndRetificacao);

enum class tpNatAtividade { navNaoInformar, navUrbano, navRural };
tpNatAtividade CodigoParaNatAtividade(std::string_view codigo, bool& ok);
std::string NatAtividadeParaCodigo(tpNatAtividade valor);
std::span<const std::string_view> CodigosDe(tpNatAtividade);

enum class tpTpAdmissao {
    taAdmissao, taTransfEmpresaMesmoGrupoEconomico, taTransfEmpresaConsorciadaOuDeConsorcio,
    taTransfPorMotivoSucessaoIncorporacaoCisaoOuFuso,
    taTransfEmpregadoDomesticoParaOutroRepresentanteMesmaFamiliar,
};
tpTpAdmissao CodigoParaTpAdmissao(std::string_view codigo, bool& ok);
std::string TpAdmissaoParaCodigo(tpTpAdmissao valor);
std::span<const std::string_view> CodigosDe(tpTpAdmissao);

enum class tpCnh { cnA, cnB, cnC, cnD, cnE, cnAB, cnAC, cnAD, cnAE };
tpCnh CodigoParaCategoriaCnh(std::string_view codigo, bool& ok);
std::string CategoriaCnhParaCodigo(tpCnh valor);
std::span<const std::string_view> CodigosDe(tpCnh);

enum class tpClassTrabEstrang {
    ctVistoPermanente, ctVistoTemporario, ctAsilado, ctRefugiado, ctSolicitanteRefugio,
    ctResidentePaisFrontBrasil, ctDefFisicoMais51Anos,
    ctComResidenciaProvAnistiadoSituacaoIrregular, ctPermanenciaBrasilRazaoFilhosOuConjugeBras,
    ctBeneficiadoAcordoPaisesMercosul, ctDependenteAgenteDiplomaticoOuConsular,
    ctBeneficiadoTratadoAmizade,
};
tpClassTrabEstrang CodigoParaClassTrabEstrang(std::string_view codigo, bool& ok);
std::string ClassTrabEstrangParaCodigo(tpClassTrabEstrang valor);
std::span<const std::string_view> CodigosDe(tpClassTrabEstrang);

enum class tpTpDep {
    tdConjuge, tdCompanheiroComFilhoOuVivaMais5Anos, tdFilhoOuEnteado,
    tdFilhoOuEnteadoUniverOuEscolaTec, tdIrmaoNetoBisnetoGuardaJudicial,
    tdIrmaoNetoBisnetoUniverOuEscolaTecGuardaJudicial, tdPaisAvosBisavos,
    tdMenorPobreGuardaJudicial, tdPessoaIncapazTutorOuCurador, tdExConjuge, tdAgregadoOutros,
};
tpTpDep CodigoParaTpDep(std::string_view codigo, bool& ok);
std::string TpDepParaCodigo(tpTpDep valor);
std::span<const std::string_view> CodigosDe(tpTpDep);

enum class tpIdeSubteto { isExecutivo, isLegislativo, isJudiciario, isTodosPoderes };
tpIdeSubteto CodigoParaSubteto(std::string_view codigo, bool& ok);
std::string SubtetoParaCodigo(tpIdeSubteto valor);
std::span<const std::string_view> CodigosDe(tpIdeSubteto);

enum class tpIndSitPF { isPFSitNormal, isPFEncerrEspolio, isPFSaidaPaisCaraterPermanente };
tpIndSitPF CodigoParaIndSitPF(std::string_view codigo, bool& ok);
std::string IndSitPFParaCodigo(tpIndSitPF valor);
std::span<const std::string_view> CodigosDe(tpIndSitPF);

enum class tpIndSitPJ { isPJSitNormal, isPJExtincao, isPJFusao, isPJCisao, isPJIncorporacao };
tpIndSitPJ CodigoParaIndSitPJ(std::string_view codigo, bool& ok);
std::string IndSitPJParaCodigo(tpIndSitPJ valor);
std::span<const std::string_view> CodigosDe(tpIndSitPJ);

enum class tpTpRubr { tpVencimento, tpDesconto, tpInformativa, tpInformativaDedutora };
tpTpRubr CodigoParaTpRubr(std::string_view codigo, bool& ok);
std::string TpRubrParaCodigo(tpTpRubr valor);
std::span<const std::string_view> CodigosDe(tpTpRubr);

enum class tpSitCargo { scCriacao, scExtincao, scReestruturacao };
tpSitCargo CodigoParaSitCargo(std::string_view codigo, bool& ok);
std::string SitCargoParaCodigo(tpSitCargo valor);
std::span<const std::string_view> CodigosDe(tpSitCargo);

enum class tpAcumCargo { acNaoAcumulavel, acProfSaude, acProfessor, acTecCientifico };
tpAcumCargo CodigoParaAcumCargo(std::string_view codigo, bool& ok);
std::string AcumCargoParaCodigo(tpAcumCargo valor);
std::span<const std::string_view> CodigosDe(tpAcumCargo);

enum class tpContagemEsp {
    ceNao, ceProfInfantilFundamentalMedio, ceProfEnsSuperiorMagistradoMembroMinisPublicoTribContas,
    ceAtividadedeRisco,
};
tpContagemEsp CodigoParaContagemEsp(std::string_view codigo, bool& ok);
std::string ContagemEspParaCodigo(tpContagemEsp valor);
std::span<const std::string_view> CodigosDe(tpContagemEsp);

enum class tpCaepf { tcContrIndividual, tcProdRural, tcSegEspecial };
tpCaepf CodigoParaTpCaepf(std::string_view codigo, bool& ok);
std::string TpCaepfParaCodigo(tpCaepf valor);
std::span<const std::string_view> CodigosDe(tpCaepf);

enum class tpMtvAlt { maPromocao, maReadaptacao, maAproveitamento, maOutros };
tpMtvAlt CodigoParaMtvAlt(std::string_view codigo, bool& ok);
std::string MtvAltParaCodigo(tpMtvAlt valor);
std::span<const std::string_view> CodigosDe(tpMtvAlt);

enum class TVersaoeSocial { ve02_04_01, ve02_04_02 };
TVersaoeSocial CodigoParaVersaoeSocial(std::string_view codigo, bool& ok);
std::string VersaoeSocialParaCodigo(TVersaoeSocial valor);
std::span<const std::string_view> CodigosDe(TVersaoeSocial);

enum class tpTmpParc {
    tpNaoeTempoParcial, tpLimitado25HorasSemanais, tpLimitado30HorasSemanais,
    tpLimitado26HorasSemanais,
};
tpTmpParc CodigoParaTmpParc(std::string_view codigo, bool& ok);
std::string TmpParcParaCodigo(tpTmpParc valor);
std::span<const std::string_view> CodigosDe(tpTmpParc);

enum class TpClassTrib {
    ct00, ct01, ct02, ct03, ct04, ct06, ct07, ct08, ct09, ct10, ct11, ct13, ct14, ct21, ct22, ct60,
    ct70, ct80, ct85, ct99,
};
TpClassTrib CodigoParaClassTrib(std::string_view codigo, bool& ok);
std::string ClassTribParaCodigo(TpClassTrib valor);
std::span<const std::string_view> CodigosDe(TpClassTrib);

// Only the codes and their positions matter; the names describe each code.
enum class tpMotivosAfastamento {
    mtvAcidenteDoencaTrabalho, mtvAcidenteDoencaNaoTrabalho,
    mtvAfastamentoRegimeProprioSemRemuneracao, mtvAposentadoriaInvalidez,
    mtvAcompanhamentoFamiliarEnfermo, mtvConselhoCuradorFGTS,
    mtvAfastamentoRegimeProprioComRemuneracao, mtvCarcere, mtvCandidatoCargoEletivoLei7664,
    mtvCandidatoCargoEletivoLC64, mtvCessaoRequisicao, mtvGozoFeriasRecesso, mtvLicencaRemunerada,
    mtvLicencaMaternidade120Dias, mtvLicencaMaternidadeEmpresaCidada,
    mtvLicencaMaternidadeAbortoNaoCriminoso, mtvLicencaMaternidadeAdocaoGuardaJudicial,
    mtvLicencaNaoRemunerada, mtvMandatoEleitoralSemRemuneracao, mtvMandatoEleitoralComRemuneracao,
    mtvMandatoSindical, mtvMulherVitimaViolencia, mtvConselhoNacionalPrevidenciaSocial,
    mtvQualificacaoSuspensaoContrato, mtvRepresentanteSindical, mtvServicoMilitar,
    mtvSuspensaoDisciplinar, mtvServidorPublicoDisponibilidade,
    mtvLicencaMaternidade180DiasLei13301, mtvInatividadetrabalhadorAvulso90Dias,
};
tpMotivosAfastamento CodigoParaMotivoAfastamento(std::string_view codigo, bool& ok);
std::string MotivoAfastamentoParaCodigo(tpMotivosAfastamento valor);
std::span<const std::string_view> CodigosDe(tpMotivosAfastamento);

// Web-service environment of the component settings.
enum class TpcnTipoAmbiente { taProducao, taHomologacao };
TpcnTipoAmbiente CodigoParaTipoAmbiente(std::string_view codigo, bool& ok);
std::string TipoAmbienteParaCodigo(TpcnTipoAmbiente valor);
std::span<const std::string_view> CodigosDe(TpcnTipoAmbiente);

// Emission form of the component settings (not used by eSocial).
enum class TpcnTipoEmissao {
    teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine,
};
TpcnTipoEmissao CodigoParaTipoEmissao(std::string_view codigo, bool& ok);
std::string TipoEmissaoParaCodigo(TpcnTipoEmissao valor);
std::span<const std::string_view> CodigosDe(TpcnTipoEmissao);

// Kind of employer; steers which part of the inscription number is written.
enum class TEmpregador {
    tePessoaJuridica, teOrgaoPublico, tePessoaFisica, teOrgaoPublicoExecutivoFederal,
    teOrgaoPublicoLegislativoFederal, teOrgaoPublicoJudiciarioFederal, teOrgaoPublicoAutonomoFederal,
};

// Mode of a table event, written as the group "inclusao", "alteracao" or "exclusao".
enum class TModoLancamento { mlInclusao, mlAlteracao, mlExclusao };

// Event types in code order; the first 44 (up to S-3000) are the events an
// employer sends, the last five the government's totalisers.
enum class TTipoEvento {
    teS1000, teS1005, teS1010, teS1020, teS1030, teS1035, teS1040, teS1050, teS1060, teS1070,
    teS1080, teS1200, teS1202, teS1207, teS1210, teS1250, teS1260, teS1270, teS1280, teS1295,
    teS1298, teS1299, teS1300, teS2190, teS2200, teS2205, teS2206, teS2210, teS2220, teS2221,
    teS2230, teS2231, teS2240, teS2241, teS2245, teS2250, teS2260, teS2298, teS2299, teS2300,
    teS2306, teS2399, teS2400, teS3000, teS5001, teS5002, teS5003, teS5011, teS5012,
};
// "S-2200" and back.
TTipoEvento CodigoParaTipoEvento(std::string_view codigo, bool& ok);
std::string TipoEventoParaCodigo(TTipoEvento valor);
std::span<const std::string_view> CodigosDe(TTipoEvento);
// Element name of the event ("evtAdmissao").
std::string TipoEventoParaElemento(TTipoEvento valor);
// The first event type, in type order over the sent events (up to S-3000),
// whose element ("<" + name) occurs in `texto`; teS1000 with ok false when
// none does.
TTipoEvento TextoParaTipoEvento(std::string_view texto, bool& ok);

// Schemas: errors, the batch send and query, one per event type, the returns.
enum class TeSocialSchema {
    schErro, schConsultaLoteEventos, schEnvioLoteEventos,
    schevtInfoEmpregador, schevtTabEstab, schevtTabRubrica, schevtTabLotacao, schevtTabCargo,
    schevtTabCarreira, schevtTabFuncao, schevtTabHorTur, schevtTabAmbiente, schevtTabProcesso,
    schevtTabOperPort, schevtRemun, schevtRmnRPPS, schevtBenPrRP, schevtPgtos, schevtAqProd,
    schevtComProd, schevtContratAvNP, schevtInfoComplPer, schevtTotConting, schevtReabreEvPer,
    schevtFechaEvPer, schevtContrSindPatr, schevtAdmPrelim, schevtAdmissao, schevtAltCadastral,
    schevtAltContratual, schevtCAT, schevtMonit, schevtToxic, schevtAfastTemp, schevtCessao,
    schevtExpRisco, schevtInsApo, schevtTreiCap, schevtAvPrevio, schevtConvInterm, schevtReintegr,
    schevtDeslig, schevtTSVInicio, schevtTSVAltContr, schevtTSVTermino, schevtCdBenPrRP,
    schevtExclusao, schevtBasesTrab, schevtIrrfBenef, schevtBasesFGTS, schevtCS, schevtIrrf,
    schRetornoEnvioLoteEventos, schRetornoEvento, schRetornoProcessamentoLote,
};
TeSocialSchema TipoEventoParaSchema(TTipoEvento valor);
// The schema's name without "sch": "evtAdmissao", "EnvioLoteEventos".
std::string SchemaeSocialParaNome(TeSocialSchema schema);
// Name + "-v" + version code + ".xsd": "evtAdmissao-v02_04_02.xsd".
std::string SchemaeSocialParaArquivo(TeSocialSchema schema, TVersaoeSocial versao);

// Layout version as a number: 2.0401, 2.0402 (exact, four places).
zorv::Moeda VersaoeSocialParaNumero(TVersaoeSocial versao);

// Web-service operations.
enum class TLayOut { LayEnvioLoteEventos, LayConsultaLoteEventos };
// "EnviarLoteEventos", "ConsultarLoteEventos" and back.
std::string LayOutParaServico(TLayOut layout);
TLayOut ServicoParaLayOut(std::string_view servico, bool& ok);
TeSocialSchema LayOutParaSchema(TLayOut layout);

}  // namespace zorv::esocial
