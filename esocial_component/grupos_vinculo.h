// The employment bond as the admission (S-2200) and the contract-change
// (S-2206) events carry it: registration, labour and social-security
// regimes, CLT or statutory data, FGTS option, temporary work, apprentice,
// the contract itself, succession, domestic transfer, leave and termination.
//
// The conventions of grupos_esocial.h hold. Each subgroup is written under
// its own condition (a key field filled, a date set), so a filler leaves a
// group it has nothing for at its defaults. Salaries and weekly hours are
// exact values (zorv::Moeda).
#pragma once

#include <string>

#include "grupos_esocial.h"

namespace zorv::esocial {

class TFGTS {
public:
    tpOpcFGTS OpcFGTS = tpOpcFGTS::ofOptante;
    DataHora DtOpcFGTS;  // written only for the option "1"
};

// Written only when its NrInsc is filled.
class TIdeEstabVinc : public TInscricao {};
class TAprend : public TInscricao {};

class TIdeTomadorServ : public TInscricao {
public:
    TIdeEstabVinc ideEstabVinc;
};

class TIdeTrabSubstituidoCollectionItem {
public:
    std::string CpfTrabSubst;
};
using TIdeTrabSubstituidoCollection = TLista<TIdeTrabSubstituidoCollectionItem>;

// Written only when hipLeg is above 0.
class TTrabTemporario {
public:
    int hipLeg = 0;
    std::string justContr;
    tpInclContr tpinclContr = tpInclContr::icLocaisSemFiliais;
    std::string justProrr;  // only the contract change writes it
    TIdeTomadorServ IdeTomadorServ;
    TIdeTrabSubstituidoCollection IdeTrabSubstituido;
};

// Written only when cnpjSindCategProf is filled.
class TInfoCeletista {
public:
    DataHora DtAdm;
    tpTpAdmissao TpAdmissao = tpTpAdmissao::taAdmissao;
    tpTpIndAdmissao IndAdmissao = tpTpIndAdmissao::iaNormal;
    tpTpRegJor TpRegJor = tpTpRegJor::rjSubmetidosHorarioTrabalho;
    tpNatAtividade NatAtividade = tpNatAtividade::navNaoInformar;
    int dtBase = 0;  // month of the collective agreement
    std::string cnpjSindCategProf;
    TFGTS FGTS;
    TTrabTemporario TrabTemporario;
    TAprend aprend;
};

class TInfoDecJud {
public:
    std::string nrProcJud;
};

// Written only when DtNomeacao is set.
class TInfoEstatutario {
public:
    tpIndProvim IndProvim = tpIndProvim::ipNormal;
    tpTpProv TpProv = tpTpProv::tpNomeacaoCargoEfetivo;
    DataHora DtNomeacao;
    DataHora DtPosse;
    DataHora DtExercicio;
    zorv::esocial::tpPlanRP tpPlanRP = zorv::esocial::tpPlanRP::prpPlanoPrevidenciarioOuUnico;  // "0" not written
    TInfoDecJud infoDecJud;
};

class TInfoRegimeTrab {
public:
    TInfoCeletista InfoCeletista;
    TInfoEstatutario InfoEstatutario;
};

class TRemuneracao {
public:
    zorv::Moeda VrSalFx;
    tpUndSalFixo UndSalFixo = tpUndSalFixo::sfPorHora;
    std::string DscSalVar;  // written only for the units "6" and "7"
};

class TDuracao {
public:
    tpTpContr TpContr = tpTpContr::PrazoIndeterminado;
    DataHora dtTerm;                        // fixed term only
    tpSimNao clauAssec = tpSimNao::tpSim;  // fixed term, admission only
};

class TLocalTrabGeral {
public:
    tpTpInsc TpInsc = tpTpInsc::tiCNPJ;
    std::string NrInsc;
    std::string DescComp;
};

class TLocalTrabDom {
public:
    std::string TpLograd;
    std::string DscLograd;
    std::string NrLograd;
    std::string Complemento;
    std::string Bairro;
    std::string Cep;
    int CodMunic = 0;
    tpuf Uf = tpuf::ufAC;
};

class TLocalTrabalho {
public:
    TLocalTrabGeral LocalTrabGeral;  // written when its NrInsc is filled
    TLocalTrabDom LocalTrabDom;      // written when its TpLograd is filled
};

class THorarioCollectionItem {
public:
    tpTpDia Dia = tpTpDia::diSegundaFeira;
    std::string CodHorContrat;
};
using THorarioCollection = TLista<THorarioCollectionItem>;

// Written only under a working-hours schedule (TpRegJor "1").
class THorContratual {
public:
    zorv::Moeda QtdHrsSem;  // left out when 0
    tpTpJornada TpJornada = tpTpJornada::tjJornadaComHorarioDiarioFolgaFixos;
    std::string DscTpJorn;  // written only for the kind "9"
    tpTmpParc tmpParc = tpTmpParc::tpNaoeTempoParcial;
    THorarioCollection horario;
};

// Activities of the job; kept in the model, written by no event here.
class TInfoAtivDesempItem {
public:
    std::string descAtivDesemp;
};
using TInfoAtivDesemp = TLista<TInfoAtivDesempItem>;

class TFiliacaoSindicalItem {
public:
    std::string CnpjSindTrab;
};
using TFiliacaoSindical = TLista<TFiliacaoSindicalItem>;

class TAlvaraJudicial {
public:
    std::string NrProcJud;
};

class TObservacoesCollectionItem {
public:
    std::string observacao;
};
using TObservacoesCollection = TLista<TObservacoesCollectionItem>;

class TInfoContrato {
public:
    std::string CodCargo;
    std::string CodFuncao;
    int CodCateg = 0;
    std::string codCarreira;
    DataHora dtIngrCarr;
    TRemuneracao Remuneracao;
    TDuracao Duracao;
    TLocalTrabalho LocalTrabalho;
    THorContratual HorContratual;
    TInfoAtivDesemp InfoAtivDesemp;
    TFiliacaoSindical FiliacaoSindical;
    TAlvaraJudicial AlvaraJudicial;
    TObservacoesCollection observacoes;
};

// Written only when cnpjEmpregAnt is filled.
class TSucessaoVinc {
public:
    std::string cnpjEmpregAnt;
    std::string CnpjEmpSucessora;  // not written
    std::string MatricAnt;
    DataHora dtTransf;
    std::string Observacao;
};

// Written only when cpfSubstituido is filled.
class TtransfDom {
public:
    std::string cpfSubstituido;
    std::string matricAnt;
    DataHora dtTransf;
};

// Written only when DtIniAfast is set.
class TAfastamento {
public:
    DataHora DtIniAfast;
    tpMotivosAfastamento codMotAfast = tpMotivosAfastamento::mtvAcidenteDoencaTrabalho;
};

// Written only when DtDeslig is set.
class TDesligamento {
public:
    DataHora DtDeslig;
};

// Admission health examination; kept in the model, written by no event here.
class TInfoASO {
public:
    DataHora DtAso;
    std::string NrCRM;
    tpuf UfCRM = tpuf::ufAC;
};

class TVinculo {
public:
    std::string Matricula;
    tpTpRegTrab TpRegTrab = tpTpRegTrab::trCLT;
    tpTpRegPrev TpRegPrev = tpTpRegPrev::rpRGPS;
    std::string NrRecInfPrelim;
    tpSimNao cadIni = tpSimNao::tpSim;
    TInfoRegimeTrab InfoRegimeTrab;
    TInfoContrato InfoContrato;
    TSucessaoVinc SucessaoVinc;
    TtransfDom transfDom;
    TAfastamento Afastamento;
    TDesligamento Desligamento;
    TInfoASO InfoASO;
};

}  // namespace zorv::esocial
