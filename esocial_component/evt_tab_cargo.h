// S-1030 (evtTabCargo): a position with its CBO occupation code and, for a
// public body, the public-office data.
#pragma once

#include "evento_tabela.h"

namespace zorv::esocial {

// The validity limits are plain text, not DataHora, so the caller has to supply them already in
// the seven-character form that GerarIdeCargo asks for.
class TIdeCargo {
public:
    std::string CodCargo;
    std::string iniValid;
    std::string fimValid;
};

// Held by value in TCargoPublico, so it cannot be left out on its own: a public office needs nrLei
// and dtLei filled.
class TLeiCargo {
public:
    std::string nrLei;
    DataHora dtLei;
    tpSitCargo sitCargo = tpSitCargo::scCriacao;
};

class TCargoPublico {
public:
    tpAcumCargo acumCargo = tpAcumCargo::acNaoAcumulavel;
    tpContagemEsp contagemEsp = tpContagemEsp::ceNao;
    tpSimNao dedicExcl = tpSimNao::tpSim;
    TLeiCargo leiCargo;
};

// Calling cargoPublico() makes the public-office group part of the XML, even with nothing set in
// it. To look without creating it, use has_cargoPublico() or lerCargoPublico().
class TDadosCargo {
public:
    std::string nmCargo;
    std::string codCBO;

    TCargoPublico& cargoPublico() { return cargoPublico_.obter(); }
    bool has_cargoPublico() const { return cargoPublico_.existe(); }
    const TCargoPublico* lerCargoPublico() const { return cargoPublico_.ler(); }

private:
    GrupoOpcional<TCargoPublico> cargoPublico_;
};

// GerarXML takes the position data through DadosCargo(), the filling accessor, but the new
// validity through lerNovaValidade(), so an event without a new validity stays that way.
class TInfoCargo {
public:
    TIdeCargo IdeCargo;

    TDadosCargo& DadosCargo() { return dadosCargo_.obter(); }
    bool has_DadosCargo() const { return dadosCargo_.existe(); }
    TIdePeriodo& NovaValidade() { return novaValidade_.obter(); }
    bool has_NovaValidade() const { return novaValidade_.existe(); }
    const TIdePeriodo* lerNovaValidade() const { return novaValidade_.ler(); }

private:
    GrupoOpcional<TDadosCargo> dadosCargo_;
    GrupoOpcional<TIdePeriodo> novaValidade_;
};

class TEvtTabCargo : public TeSocialEventoTabela {
public:
    explicit TEvtTabCargo(TeSocialComp& componente);

    TInfoCargo InfoCargo;

    bool GerarXML() override;

private:
    void GerarIdeCargo(const TIdeCargo& ide);
    void GerarDadosCargo(const TDadosCargo& dados);
};

class TS1030CollectionItem {
public:
    explicit TS1030CollectionItem(TeSocialComp& componente) : EvtTabCargo(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS1030;
    TEvtTabCargo EvtTabCargo;
};
using TS1030Collection = TColecaoEventos<TS1030CollectionItem>;

}  // namespace zorv::esocial
