// Worker events of fixed, schema-valid data: the admission of a CLT worker
// and of a statutory servant (S-2200), a registration change (S-2205) and the
// contract changes (S-2206), for the employer of eventos_fixos.h.
#pragma once

#include "eventos_fixos.h"
#include "evt_admissao.h"
#include "evt_alt_cadastral.h"
#include "evt_alt_contratual.h"

namespace teste_esocial {

// João, born in São Paulo, with CTPS, RG and CNH, a Brazilian address, one
// dependant daughter, no disability and not retired.
inline void preencherTrabalhador(TTrabalhador& t) {
    t.CpfTrab = "52998224725";
    t.NisTrab = "12056412547";
    t.NmTrab = "João da Silva";
    t.Sexo = "M";
    t.RacaCor = 1;
    t.EstCiv = 2;
    t.GrauInstr = "07";
    t.IndPriEmpr = tpSimNao::tpNao;
    t.Nascimento.dtNascto = DataHora::data(1990, 5, 20);
    t.Nascimento.codMunic = 3550308;
    t.Nascimento.UF = "SP";
    t.Nascimento.PaisNascto = "105";
    t.Nascimento.PaisNac = "105";
    t.Nascimento.NmMae = "Maria da Silva";
    TDocumentos& d = t.Documentos;
    d.CTPS.NrCtps = "1234567";
    d.CTPS.SerieCtps = "00012";
    d.CTPS.UfCtps = "SP";
    d.RG.NrRg = "123456789";
    d.RG.OrgaoEmissor = "SSP/SP";
    d.RG.DtExped = DataHora::data(2008, 3, 10);
    d.CNH.nrRegCnh = "01234567890";
    d.CNH.DtExped = DataHora::data(2015, 6, 1);
    d.CNH.ufCnh = tpuf::ufSP;
    d.CNH.DtValid = DataHora::data(2020, 6, 1);
    d.CNH.dtPriHab = DataHora::data(2010, 6, 1);
    d.CNH.categoriaCnh = tpCnh::cnB;
    TBrasil& b = t.Endereco.Brasil;
    b.TpLograd = "R";
    b.DscLograd = "das Flores";
    b.NrLograd = "100";
    b.Complemento = "apto 12";
    b.Bairro = "Centro";
    b.Cep = "01001000";
    b.CodMunic = 3550308;
    b.UF = tpuf::ufSP;
    TInfoDeficiencia& def = t.InfoDeficiencia;
    def.DefFisica = def.DefVisual = def.DefAuditiva = def.DefMental = def.DefIntelectual = def.DefMotora =
        def.ReabReadap = def.infoCota = tpSimNao::tpNao;
    TDependenteCollectionItem& dep = t.Dependente.Add();
    dep.tpDep = tpTpDep::tdFilhoOuEnteado;
    dep.nmDep = "Ana da Silva";
    dep.dtNascto = DataHora::data(2015, 2, 10);
    dep.cpfDep = "11144477735";
    dep.incTrab = tpSimNao::tpNao;
    t.Aposentadoria.TrabAposent = tpSimNao::tpNao;
    t.Contato.FonePrinc = "11987654321";
    t.Contato.EmailPrinc = "joao@exemplo.com.br";
}

// CLT data: admitted 17/09/2018, urban, agreement month 5, FGTS option "1".
inline void preencherCeletista(TInfoCeletista& c) {
    c.DtAdm = DataHora::data(2018, 9, 17);
    c.TpAdmissao = tpTpAdmissao::taAdmissao;
    c.IndAdmissao = tpTpIndAdmissao::iaNormal;
    c.TpRegJor = tpTpRegJor::rjSubmetidosHorarioTrabalho;
    c.NatAtividade = tpNatAtividade::navUrbano;
    c.dtBase = 5;
    c.cnpjSindCategProf = "33000167000101";
    c.FGTS.OpcFGTS = tpOpcFGTS::ofOptante;
    c.FGTS.DtOpcFGTS = DataHora::data(2018, 9, 17);
}

// An indefinite-term employee contract: 1500.00 a month, 44 weekly hours on
// the schedule HOR01 on Monday and Tuesday, at the employer's head office.
inline void preencherContrato(TInfoContrato& c) {
    c.CodCargo = "CARGO01";
    c.CodCateg = 101;
    c.Remuneracao.VrSalFx = zorv::Moeda::deInteiro(1500);
    c.Remuneracao.UndSalFixo = tpUndSalFixo::sfPorMes;
    c.Duracao.TpContr = tpTpContr::PrazoIndeterminado;
    c.LocalTrabalho.LocalTrabGeral.TpInsc = tpTpInsc::tiCNPJ;
    c.LocalTrabalho.LocalTrabGeral.NrInsc = "11222333000181";
    THorContratual& h = c.HorContratual;
    h.QtdHrsSem = zorv::Moeda::deInteiro(44);
    h.TpJornada = tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos;
    h.tmpParc = tpTmpParc::tpNaoeTempoParcial;
    THorarioCollectionItem& seg = h.horario.Add();
    seg.Dia = tpTpDia::diSegundaFeira;
    seg.CodHorContrat = "HOR01";
    THorarioCollectionItem& ter = h.horario.Add();
    ter.Dia = tpTpDia::diTercaFeira;
    ter.CodHorContrat = "HOR01";
}

inline void preencherIdentificacao(TIdeEvento2& ev, TIdeEmpregador& emp) {
    preencherIdentificacao(static_cast<TIdeEvento&>(ev), emp);
    ev.indRetif = tpIndRetificacao::ireOriginal;
}

inline void preencherAdmissaoCLT(TEvtAdmissao& e) {
    preencherIdentificacao(e.IdeEvento, e.IdeEmpregador);
    preencherTrabalhador(e.Trabalhador);
    TVinculo& v = e.Vinculo;
    v.Matricula = "MAT-0001";
    v.TpRegTrab = tpTpRegTrab::trCLT;
    v.TpRegPrev = tpTpRegPrev::rpRGPS;
    v.cadIni = tpSimNao::tpNao;
    preencherCeletista(v.InfoRegimeTrab.InfoCeletista);
    preencherContrato(v.InfoContrato);
}

// A servant named on 01/09/2018, in office on the 10th, at work on the 17th,
// under the financial plan of the own regime; no CLT data.
inline void preencherAdmissaoEstatutario(TEvtAdmissao& e) {
    preencherIdentificacao(e.IdeEvento, e.IdeEmpregador);
    preencherTrabalhador(e.Trabalhador);
    TVinculo& v = e.Vinculo;
    v.Matricula = "MAT-0002";
    v.TpRegTrab = tpTpRegTrab::trEstatutario;
    v.TpRegPrev = tpTpRegPrev::rpRPPS;
    v.cadIni = tpSimNao::tpNao;
    TInfoEstatutario& s = v.InfoRegimeTrab.InfoEstatutario;
    s.IndProvim = tpIndProvim::ipNormal;
    s.TpProv = tpTpProv::tpNomeacaoCargoEfetivo;
    s.DtNomeacao = DataHora::data(2018, 9, 1);
    s.DtPosse = DataHora::data(2018, 9, 10);
    s.DtExercicio = DataHora::data(2018, 9, 17);
    s.tpPlanRP = tpPlanRP::prpPlanoFinanceiro;
    preencherContrato(v.InfoContrato);
    v.InfoContrato.CodCateg = 301;
}

inline void preencherAltCadastral(TEvtAltCadastral& e) {
    preencherIdentificacao(e.IdeEvento, e.IdeEmpregador);
    e.IdeTrabalhador.cpfTrab = "52998224725";
    e.dtAlteracao = DataHora::data(2018, 10, 1);
    preencherTrabalhador(e.Trabalhador);
    e.Trabalhador.EstCiv = 1;
    e.Trabalhador.Endereco.Brasil.DscLograd = "das Acácias";
}

// A CLT raise to 1650.50 from 01/10/2018. The engine's category 101 is in
// ideVinculo, where the event has no element for it.
inline void preencherAltContratualCLT(TEvtAltContratual& e) {
    preencherIdentificacao(e.IdeEvento, e.IdeEmpregador);
    e.IdeVinculo.cpfTrab = "52998224725";
    e.IdeVinculo.nisTrab = "12056412547";
    e.IdeVinculo.matricula = "MAT-0001";
    e.IdeVinculo.codCateg = 101;
    TAltContratual& a = e.AltContratual;
    a.dtALteracao = DataHora::data(2018, 10, 1);
    a.dtEf = DataHora::data(2018, 10, 1);
    a.dscAlt = "Reajuste salarial";
    a.Vinculo.TpRegPrev = tpTpRegPrev::rpRGPS;
    preencherCeletista(a.infoRegimeTrab.InfoCeletista);
    preencherContrato(a.infoContrato);
    a.infoContrato.Remuneracao.VrSalFx = zorv::Moeda::deCentavos(165050);
}

inline void preencherAltContratualEstatutario(TEvtAltContratual& e) {
    preencherIdentificacao(e.IdeEvento, e.IdeEmpregador);
    e.IdeVinculo.cpfTrab = "52998224725";
    e.IdeVinculo.nisTrab = "12056412547";
    e.IdeVinculo.matricula = "MAT-0002";
    TAltContratual& a = e.AltContratual;
    a.dtALteracao = DataHora::data(2018, 10, 1);
    a.Vinculo.TpRegPrev = tpTpRegPrev::rpRPPS;
    a.infoRegimeTrab.InfoEstatutario.tpPlanRP = tpPlanRP::prpPlanoFinanceiro;
    preencherContrato(a.infoContrato);
    a.infoContrato.CodCateg = 301;
}

// The CLT change to a fixed term ending 16/03/2019 (clauAssec is set but the
// contract change has no place for it).
inline void preencherAltContratualPrazo(TEvtAltContratual& e) {
    preencherAltContratualCLT(e);
    TDuracao& d = e.AltContratual.infoContrato.Duracao;
    d.TpContr = tpTpContr::PrazoDeterminado;
    d.dtTerm = DataHora::data(2019, 3, 16);
    d.clauAssec = tpSimNao::tpSim;
}

}  // namespace teste_esocial
