// S-1020 (evtTabLotacao): a tax lotation of the employer with its FPAS, the
// other entities' codes and the partial-employer data of a contractor.
#pragma once

#include "evento_tabela.h"

namespace zorv::esocial {

class TIdeLotacao {
public:
    std::string codLotacao;
    std::string iniValid;
    std::string fimValid;
};

// A judicial process on the contribution to other entities. The process
// number is nrProc of TProcesso, written as nrProcJud.
class TProcJudTerceiro : public TProcesso {
public:
    std::string codTerc;
    std::string& nrProcJud() { return nrProc; }
};
using TProcJudTerceiroCollection = TLista<TProcJudTerceiro>;

class TInfoProcJudTerceiros {
public:
    TProcJudTerceiroCollection procJudTerceiro;  // the group is written only with items
};

class TFPasLotacao {
public:
    std::string Fpas;
    std::string codTercs;
    std::string codTercsSusp;

    TInfoProcJudTerceiros& infoProcJudTerceiros() { return infoProcJudTerceiros_.obter(); }
    bool has_infoProcJudTerceiros() const { return infoProcJudTerceiros_.existe(); }
    const TInfoProcJudTerceiros* lerInfoProcJudTerceiros() const { return infoProcJudTerceiros_.ler(); }

private:
    GrupoOpcional<TInfoProcJudTerceiros> infoProcJudTerceiros_;
};

// Written only when NrInscContrat is filled.
class TInfoEmprParcial {
public:
    TptpInscContratante tpInscContrat = TptpInscContratante::icCNPJ;
    std::string NrInscContrat;
    TpTpInscProp tpInscProp = TpTpInscProp::tpCNPJ;
    std::string nrInscProp;
};

class TDadosLotacao {
public:
    std::string tpLotacao;  // two digits; tpInsc is written for the types 02 to 09
    tpTpInsc tpInsc = tpTpInsc::tiCNPJ;
    std::string nrInsc;
    TFPasLotacao fPasLotacao;
    TInfoEmprParcial infoEmprParcial;
};

class TInfoLotacao {
public:
    TIdeLotacao ideLotacao;

    TDadosLotacao& dadosLotacao() { return dadosLotacao_.obter(); }
    bool has_dadosLotacao() const { return dadosLotacao_.existe(); }
    TIdePeriodo& novaValidade() { return novaValidade_.obter(); }
    bool has_novaValidade() const { return novaValidade_.existe(); }
    const TIdePeriodo* lerNovaValidade() const { return novaValidade_.ler(); }

private:
    GrupoOpcional<TDadosLotacao> dadosLotacao_;
    GrupoOpcional<TIdePeriodo> novaValidade_;
};

class TevtTabLotacao : public TeSocialEventoTabela {
public:
    explicit TevtTabLotacao(TeSocialComp& componente);

    TInfoLotacao infoLotacao;

    // A tpLotacao that is not a whole number raises EeSocialException
    // ("'AB' não é um valor inteiro válido para tpLotacao"), wrapped as every
    // event error.
    bool GerarXML() override;

private:
    void GerarIdeLotacao(const TIdeLotacao& ide);
    void GerarDadosLotacao(const TDadosLotacao& dados);
};

class TS1020CollectionItem {
public:
    explicit TS1020CollectionItem(TeSocialComp& componente) : EvtTabLotacao(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS1020;
    TevtTabLotacao EvtTabLotacao;
};
using TS1020Collection = TColecaoEventos<TS1020CollectionItem>;

}  // namespace zorv::esocial
