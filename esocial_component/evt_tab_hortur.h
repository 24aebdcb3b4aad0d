// S-1050 (evtTabHorTur): a contractual working schedule with its breaks.
#pragma once

#include "evento_tabela.h"

namespace zorv::esocial {

class TideHorContratual {
public:
    std::string codHorContrat;
    std::string iniValid;
    std::string fimValid;
};

class TDadosHorContratual {
public:
    std::string hrEntr;   // "hhmm"
    std::string hrSaida;  // "hhmm"
    int durJornada = 0;   // minutes
    tpSimNao perHorFlexivel = tpSimNao::tpSim;
    THorarioIntervaloCollection horarioIntervalo;
};

class TInfoHorContratual {
public:
    TideHorContratual ideHorContratual;

    TDadosHorContratual& dadosHorContratual() { return dados_.obter(); }
    bool has_dadosHorContratual() const { return dados_.existe(); }
    TIdePeriodo& novaValidade() { return novaValidade_.obter(); }
    bool has_novaValidade() const { return novaValidade_.existe(); }
    const TIdePeriodo* lerNovaValidade() const { return novaValidade_.ler(); }

private:
    GrupoOpcional<TDadosHorContratual> dados_;
    GrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabHorTur : public TeSocialEventoTabela {
public:
    explicit TEvtTabHorTur(TeSocialComp& componente);

    TInfoHorContratual InfoHorContratual;

    bool GerarXML() override;

private:
    void GerarIdeHorContratual(const TideHorContratual& ide);
    void GerarDadosHorContratual(const TDadosHorContratual& dados);
};

class TS1050CollectionItem {
public:
    explicit TS1050CollectionItem(TeSocialComp& componente) : EvtTabHorContratual(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS1050;
    TEvtTabHorTur EvtTabHorContratual;
};
using TS1050Collection = TColecaoEventos<TS1050CollectionItem>;

}  // namespace zorv::esocial
