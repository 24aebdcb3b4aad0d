// The worker's personal data as the admission (S-2200) and the
// registration-change (S-2205) events carry it: name, birth, documents,
// address, foreign status, disability, dependants, retirement and contact.
//
// The conventions of grupos_esocial.h hold: a new group holds empty texts,
// zeros, the zero date and the first value of each enumeration. For tpSimNao
// that is tpSim, so a new worker has every disability flag, infoCota,
// TrabAposent and IndPriEmpr at "S": the filler sets each of them.
#pragma once

#include <string>

#include "grupos_esocial.h"

namespace zorv::esocial {

class TNascimento {
public:
    DataHora dtNascto;
    int codMunic = 0;  // left out when 0
    std::string UF;
    std::string PaisNascto;
    std::string PaisNac;
    std::string NmMae;
    std::string NmPai;
};

// Each document is written only when its number is filled.
class TCTPS {
public:
    std::string NrCtps;
    std::string SerieCtps;
    std::string UfCtps;
};

class TRIC {
public:
    std::string NrRic;
    std::string OrgaoEmissor;
    DataHora DtExped;
};

class TRG {
public:
    std::string NrRg;
    std::string OrgaoEmissor;
    DataHora DtExped;
};

class TRNE {
public:
    std::string NrRne;
    std::string OrgaoEmissor;
    DataHora DtExped;
};

class TOC {
public:
    std::string NrOc;
    std::string OrgaoEmissor;
    DataHora DtExped;
    DataHora DtValid;
};

class TCNH {
public:
    std::string nrRegCnh;
    DataHora DtExped;
    tpuf ufCnh = tpuf::ufAC;
    DataHora DtValid;
    DataHora dtPriHab;
    tpCnh categoriaCnh = tpCnh::cnA;
};

class TDocumentos {
public:
    TCTPS CTPS;
    TRIC RIC;
    TRG RG;
    TRNE RNE;
    TOC OC;
    TCNH CNH;
};

class TBrasil {
public:
    std::string TpLograd;
    std::string DscLograd;
    std::string NrLograd;
    std::string Complemento;
    std::string Bairro;
    std::string Cep;
    int CodMunic = 0;
    tpuf UF = tpuf::ufAC;
};

class TExterior {
public:
    std::string PaisResid;
    std::string DscLograd;
    std::string NrLograd;
    std::string Complemento;
    std::string Bairro;
    std::string NmCid;
    std::string CodPostal;
};

// Brasil or Exterior is written, as the worker's ExtrangeiroSN says.
class TEndereco {
public:
    TBrasil Brasil;
    TExterior Exterior;
};

// Written only when DtChegada is set.
class TTrabEstrangeiro {
public:
    DataHora DtChegada;
    tpClassTrabEstrang ClassTrabEstrang = tpClassTrabEstrang::ctVistoPermanente;
    std::string CasadoBr;  // "S" or "N"
    std::string FilhosBr;  // "S" or "N"
};

// Written only when one of the six flags up to ReabReadap is "S" (DefMotora
// does not count and is not written).
class TInfoDeficiencia {
public:
    tpSimNao DefFisica = tpSimNao::tpSim;
    tpSimNao DefVisual = tpSimNao::tpSim;
    tpSimNao DefAuditiva = tpSimNao::tpSim;
    tpSimNao DefMental = tpSimNao::tpSim;
    tpSimNao DefIntelectual = tpSimNao::tpSim;
    tpSimNao DefMotora = tpSimNao::tpSim;
    tpSimNao ReabReadap = tpSimNao::tpSim;
    tpSimNao infoCota = tpSimNao::tpSim;
    std::string Observacao;
};

class TDependenteCollectionItem {
public:
    tpTpDep tpDep = tpTpDep::tdConjuge;
    std::string nmDep;
    DataHora dtNascto;
    std::string cpfDep;
    tpSimNao depIRRF = tpSimNao::tpSim;
    tpSimNao depSF = tpSimNao::tpSim;
    tpSimNao incTrab = tpSimNao::tpSim;
};
using TDependenteCollection = TLista<TDependenteCollectionItem>;

// Written only when TrabAposent is "S".
class TAposentadoria {
public:
    tpSimNao TrabAposent = tpSimNao::tpSim;
};

// Always written, empty when nothing is filled.
class TContatoTrabalhador {
public:
    std::string FonePrinc;
    std::string FoneAlternat;
    std::string EmailPrinc;
    std::string EmailAlternat;
};

class TTrabalhador {
public:
    std::string CpfTrab;  // only in the admission form
    std::string NisTrab;
    std::string NmTrab;
    std::string Sexo;
    int RacaCor = 0;
    int EstCiv = 0;  // written only from 1 to 5
    std::string GrauInstr;
    std::string nmSoc;
    tpSimNao IndPriEmpr = tpSimNao::tpSim;  // only in the admission form
    TNascimento Nascimento;
    TDocumentos Documentos;
    TEndereco Endereco;
    TTrabEstrangeiro TrabEstrangeiro;
    TInfoDeficiencia InfoDeficiencia;
    TDependenteCollection Dependente;
    TAposentadoria Aposentadoria;
    TContatoTrabalhador Contato;
    bool ExtrangeiroSN = false;  // the address is abroad
};

}  // namespace zorv::esocial
