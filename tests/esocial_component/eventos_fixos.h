// Events of the employer information and table events, S-2190 and their
// fixed, schema-valid data: an employer registered by CNPJ 11.222.333/0001-81,
// validity from 2018-09.
#pragma once

#include <string>

#include "evt_adm_prelim.h"
#include "evt_info_empregador.h"
#include "evt_tab_cargo.h"
#include "evt_tab_estab.h"
#include "evt_tab_hortur.h"
#include "evt_tab_lotacao.h"
#include "evt_tab_rubrica.h"

namespace teste_esocial {

using namespace zorv::esocial;

inline void preencherIdentificacao(TIdeEvento& ev, TIdeEmpregador& emp) {
    ev.TpAmb = TpTpAmb::taProducaoRestrita;
    ev.ProcEmi = TpProcEmi::peAplicEmpregador;
    ev.VerProc = "7.2.0";
    emp.TpInsc = tpTpInsc::tiCNPJ;
    emp.NrInsc = "11222333000181";
}

template <class E>
void preencherTabela(E& e, TModoLancamento modo) {
    e.ModoLancamento = modo;
    preencherIdentificacao(e.ideEvento, e.ideEmpregador);
}

inline void preencher(TevtInfoEmpregador& e, TModoLancamento modo = TModoLancamento::mlInclusao) {
    preencherTabela(e, modo);
    e.infoEmpregador.idePeriodo.IniValid = "2018-09";
    if (modo == TModoLancamento::mlExclusao) return;
    TInfoCadastro& c = e.infoEmpregador.infoCadastro();
    c.NmRazao = "Empresa Modelo Comércio Ltda";
    c.ClassTrib = TpClassTrib::ct99;
    c.NatJurid = "2062";
    c.IndCoop = TpIndCoop::icNaoecooperativa;
    c.IndConstr = TpIndConstr::iconNaoeConstrutora;
    c.IndDesFolha = TpIndDesFolha::idfNaoAplicavel;
    c.IndOptRegEletron = TpIndOptRegEletron::iorNaooptou;
    c.IndEntEd = tpSimNao::tpNao;
    c.IndEtt = tpSimNao::tpNao;
    TDadosIsencao& d = c.DadosIsencao();
    d.IdeMinLei = "MINISTERIO DA SAUDE";
    d.NrCertif = "123456";
    d.DtEmisCertif = DataHora::data(2017, 3, 10);
    d.DtVencCertif = DataHora::data(2020, 3, 9);
    d.NrProtRenov = "98765";
    d.DtProtRenov = DataHora::data(2019, 12, 2);
    c.Contato.NmCtt = "Maria da Silva";
    c.Contato.CpfCtt = "52998224725";
    c.Contato.FoneFixo = "1133334444";
    c.Contato.Email = "rh@empresa.com.br";
    TSoftwareHouse& s = c.SoftwareHouse.Add();
    s.CnpjSoftHouse = "04252011000110";
    s.NmRazao = "Zorv Sistemas Ltda";
    s.NmCont = "Suporte";
    s.Telefone = "1140041234";
    s.email = "suporte@zorv.com.br";
    c.InfoComplementares.SituacaoPJ().IndSitPJ = tpIndSitPJ::isPJSitNormal;
    if (modo == TModoLancamento::mlAlteracao) e.infoEmpregador.novaValidade().IniValid = "2018-10";
}

inline void preencher(TEvtTabEstab& e, TModoLancamento modo = TModoLancamento::mlInclusao) {
    preencherTabela(e, modo);
    e.infoEstab.IdeEstab.tpInsc = tpTpInsc::tiCNPJ;
    e.infoEstab.IdeEstab.nrInsc = "11222333000181";
    e.infoEstab.IdeEstab.iniValid = "2018-09";
    if (modo == TModoLancamento::mlExclusao) return;
    TDadosEstab& d = e.infoEstab.DadosEstab();
    d.cnaePrep = "6201501";
    d.aliqGilrat.AliqRat = tpAliqRat::arat2;
    d.aliqGilrat.Fap = zorv::Moeda::deBruto(9876);  // 0.9876
    d.aliqGilrat.AliqRatAjust = zorv::Moeda::deBruto(19752);  // 2 x 0.9876 = 1.9752
    d.infoTrab.regPt = tpRegPt::rpEletronico;
    d.infoTrab.infoApr.contApr = tpContApr::caObrigado;
    d.infoTrab.infoApr.contEntEd = tpSimNao::tpSim;
    d.infoTrab.infoApr.infoEntEduc.Add().nrInsc = "33000167000101";
    d.infoTrab.infoPCD().contPCD = tpContPCD::cpcdObrigado;
    if (modo == TModoLancamento::mlAlteracao) e.infoEstab.NovaValidade().IniValid = "2018-10";
}

inline void preencher(TEvtTabRubrica& e, TModoLancamento modo = TModoLancamento::mlInclusao) {
    preencherTabela(e, modo);
    TIdeRubrica& ide = e.InfoRubrica.ideRubrica;
    ide.CodRubr = "001";
    ide.ideTabRubr = "FOLHA";
    ide.iniValid = "2018-09";
    if (modo == TModoLancamento::mlExclusao) return;
    TDadosRubrica& d = e.InfoRubrica.DadosRubrica();
    d.dscRubr = "SALARIO BASE";
    d.natRubr = 1000;
    d.tpRubr = tpTpRubr::tpVencimento;
    bool ok = false;
    d.codIncCP = CodigoParaCodIncCP("11", ok);
    d.codIncIRRF = CodigoParaCodIncIRRF("11", ok);
    d.codIncFGTS = CodigoParaCodIncFGTS("11", ok);
    d.codIncSIND = CodigoParaCodIncSIND("11", ok);
    if (modo == TModoLancamento::mlAlteracao) e.InfoRubrica.novaValidade().IniValid = "2018-10";
}

inline void preencher(TevtTabLotacao& e, TModoLancamento modo = TModoLancamento::mlInclusao) {
    preencherTabela(e, modo);
    e.infoLotacao.ideLotacao.codLotacao = "LOT01";
    e.infoLotacao.ideLotacao.iniValid = "2018-09";
    if (modo == TModoLancamento::mlExclusao) return;
    TDadosLotacao& d = e.infoLotacao.dadosLotacao();
    d.tpLotacao = "01";
    d.fPasLotacao.Fpas = "515";
    d.fPasLotacao.codTercs = "0115";
    if (modo == TModoLancamento::mlAlteracao) e.infoLotacao.novaValidade().IniValid = "2018-10";
}

inline void preencher(TEvtTabCargo& e, TModoLancamento modo = TModoLancamento::mlInclusao) {
    preencherTabela(e, modo);
    e.InfoCargo.IdeCargo.CodCargo = "CARGO01";
    e.InfoCargo.IdeCargo.iniValid = "2018-09";
    if (modo == TModoLancamento::mlExclusao) return;
    e.InfoCargo.DadosCargo().nmCargo = "Analista de Sistemas";
    e.InfoCargo.DadosCargo().codCBO = "212405";
    if (modo == TModoLancamento::mlAlteracao) e.InfoCargo.NovaValidade().IniValid = "2018-10";
}

inline void preencher(TEvtTabHorTur& e, TModoLancamento modo = TModoLancamento::mlInclusao) {
    preencherTabela(e, modo);
    e.InfoHorContratual.ideHorContratual.codHorContrat = "HOR01";
    e.InfoHorContratual.ideHorContratual.iniValid = "2018-09";
    if (modo == TModoLancamento::mlExclusao) return;
    TDadosHorContratual& d = e.InfoHorContratual.dadosHorContratual();
    d.hrEntr = "0800";
    d.hrSaida = "1800";
    d.durJornada = 480;
    d.perHorFlexivel = tpSimNao::tpNao;
    THorarioIntervaloCollectionItem& i = d.horarioIntervalo.Add();
    i.tpInterv = tpTpIntervalo::tinHorarioFixo;
    i.durInterv = 60;
    i.iniInterv = "1200";
    i.termInterv = "1300";
    if (modo == TModoLancamento::mlAlteracao) e.InfoHorContratual.novaValidade().IniValid = "2018-10";
}

inline void preencher(TEvtAdmPrelim& e) {
    preencherIdentificacao(e.IdeEvento, e.IdeEmpregador);
    e.InfoRegPrelim.cpfTrab = "52998224725";
    e.InfoRegPrelim.dtNascto = DataHora::data(1990, 5, 20);
    e.InfoRegPrelim.dtAdm = DataHora::data(2018, 9, 17);
}

// The text between "<" + tag + ">" and its closing tag (the first one), or
// "(ausente)".
inline std::string grupo(const std::string& xml, const std::string& tag) {
    const std::string abre = "<" + tag + ">", fecha = "</" + tag + ">";
    const size_t a = xml.find(abre);
    if (a == std::string::npos) return "(ausente)";
    const size_t f = xml.find(fecha, a);
    return f == std::string::npos ? "(aberto)" : xml.substr(a + abre.size(), f - a - abre.size());
}

}  // namespace teste_esocial
