// S-2206 (evtAltContratual): a change in the contract of an admitted worker,
// named by ideVinculo: the change and effect dates, the social-security
// regime, the reduced CLT or statutory data and the contract, whose groups
// are those of the admission in their contract-change form (no clauAssec).
#pragma once

#include "evento_trabalhador.h"

namespace zorv::esocial {

class TServPubl {
public:
    tpMtvAlt mtvAlter = tpMtvAlt::maPromocao;
};

// The admission's contract with the public-servant change reason, written
// only when servPubl() was called.
class TInfoContratoS2206 : public TInfoContrato {
public:
    TServPubl& servPubl() { return servPubl_.obter(); }
    bool has_servPubl() const { return servPubl_.existe(); }
    const TServPubl* lerServPubl() const { return servPubl_.ler(); }

private:
    GrupoOpcional<TServPubl> servPubl_;
};

class TAltContratual {
public:
    DataHora dtALteracao;
    DataHora dtEf;
    std::string dscAlt;
    TVinculo Vinculo;  // only TpRegPrev is written
    TInfoRegimeTrab infoRegimeTrab;
    TInfoContratoS2206 infoContrato;
};

class TEvtAltContratual : public TeSocialEventoTrabalhador {
public:
    explicit TEvtAltContratual(TeSocialComp& componente);

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TIdeVinculo IdeVinculo;
    TAltContratual AltContratual;

    bool GerarXML() override;

private:
    void GerarInfoRegimeTrab(const TInfoRegimeTrab& regime);
    void GerarInfoContratoS2206(const TInfoContratoS2206& contrato, const TInfoRegimeTrab& regime);
};

class TS2206CollectionItem {
public:
    explicit TS2206CollectionItem(TeSocialComp& componente) : EvtAltContratual(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS2206;
    TEvtAltContratual EvtAltContratual;
};
using TS2206Collection = TColecaoEventos<TS2206CollectionItem>;

}  // namespace zorv::esocial
