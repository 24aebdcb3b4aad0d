// S-1010 (evtTabRubrica): a payroll rubric with its incidences and the
// processes that suspend them.
#pragma once

#include "evento_tabela.h"

namespace zorv::esocial {

class TIdeRubrica {
public:
    std::string CodRubr;
    std::string ideTabRubr;  // no element at all when empty
    std::string iniValid;
    std::string fimValid;
};

class TIdeProcessoCP : public TProcesso {
public:
    tpTpProc tpProc = tpTpProc::tpAdministrativo;
    tpExtDecisao ExtDecisao = tpExtDecisao::edContribPatronais;
};

using TIdeProcessoCPCollection = TLista<TIdeProcessoCP>;
using TIdeProcessoIRRFCollection = TLista<TProcesso>;
// Layout 2.4.02 has no codSusp in the FGTS and union process groups: a
// filled codSusp there is never written.
using TIdeProcessoFGTSCollection = TLista<TProcesso>;
using TIdeProcessoSindCollection = TLista<TProcesso>;

class TDadosRubrica {
public:
    std::string dscRubr;
    int natRubr = 0;
    tpTpRubr tpRubr = tpTpRubr::tpVencimento;
    tpCodIncCP codIncCP = tpCodIncCP::cicNaoeBasedeCalculo;
    tpCodIncIRRF codIncIRRF = tpCodIncIRRF::ciiNaoeBasedeCalculo;
    tpCodIncFGTS codIncFGTS = tpCodIncFGTS::cdfNaoeBasedeCalculo;
    tpCodIncSIND codIncSIND = tpCodIncSIND::cisNaoebasedecalculo;
    std::string observacao;

    TIdeProcessoCPCollection& IdeProcessoCP() { return processoCP_.obter(); }
    bool has_IdeProcessoCP() const { return processoCP_.existe(); }
    const TIdeProcessoCPCollection* lerIdeProcessoCP() const { return processoCP_.ler(); }
    TIdeProcessoIRRFCollection& IdeProcessoIRRF() { return processoIRRF_.obter(); }
    bool has_IdeProcessoIRRF() const { return processoIRRF_.existe(); }
    const TIdeProcessoIRRFCollection* lerIdeProcessoIRRF() const { return processoIRRF_.ler(); }
    TIdeProcessoFGTSCollection& IdeProcessoFGTS() { return processoFGTS_.obter(); }
    bool has_IdeProcessoFGTS() const { return processoFGTS_.existe(); }
    const TIdeProcessoFGTSCollection* lerIdeProcessoFGTS() const { return processoFGTS_.ler(); }
    TIdeProcessoSindCollection& IdeProcessoSIND() { return processoSIND_.obter(); }
    bool has_IdeProcessoSIND() const { return processoSIND_.existe(); }
    const TIdeProcessoSindCollection* lerIdeProcessoSIND() const { return processoSIND_.ler(); }

private:
    GrupoOpcional<TIdeProcessoCPCollection> processoCP_;
    GrupoOpcional<TIdeProcessoIRRFCollection> processoIRRF_;
    GrupoOpcional<TIdeProcessoFGTSCollection> processoFGTS_;
    GrupoOpcional<TIdeProcessoSindCollection> processoSIND_;
};

class TInfoRubrica {
public:
    TIdeRubrica ideRubrica;

    TDadosRubrica& DadosRubrica() { return dadosRubrica_.obter(); }
    bool has_DadosRubrica() const { return dadosRubrica_.existe(); }
    TIdePeriodo& novaValidade() { return novaValidade_.obter(); }
    bool has_novaValidade() const { return novaValidade_.existe(); }
    const TIdePeriodo* lerNovaValidade() const { return novaValidade_.ler(); }

private:
    GrupoOpcional<TDadosRubrica> dadosRubrica_;
    GrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabRubrica : public TeSocialEventoTabela {
public:
    explicit TEvtTabRubrica(TeSocialComp& componente);

    TInfoRubrica InfoRubrica;

    bool GerarXML() override;

private:
    void GerarIdeRubrica(const TIdeRubrica& ide);
    void GerarDadosRubrica(const TDadosRubrica& dados);
};

class TS1010CollectionItem {
public:
    explicit TS1010CollectionItem(TeSocialComp& componente) : EvtTabRubrica(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS1010;
    TEvtTabRubrica EvtTabRubrica;
};
using TS1010Collection = TColecaoEventos<TS1010CollectionItem>;

}  // namespace zorv::esocial
