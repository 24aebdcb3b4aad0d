// S-2200 (evtAdmissao): a worker's admission, with the worker's personal data
// and the employment bond. A first sending or a rectification, chosen by
// IdeEvento.indRetif. The bond's InfoASO and the contract's InfoAtivDesemp
// are kept in the model but not written.
#pragma once

#include "evento_trabalhador.h"

namespace zorv::esocial {

class TEvtAdmissao : public TeSocialEventoTrabalhador {
public:
    explicit TEvtAdmissao(TeSocialComp& componente);

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TTrabalhador Trabalhador;
    TVinculo Vinculo;

    bool GerarXML() override;
};

class TS2200CollectionItem {
public:
    explicit TS2200CollectionItem(TeSocialComp& componente) : EvtAdmissao(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS2200;
    TEvtAdmissao EvtAdmissao;
};
using TS2200Collection = TColecaoEventos<TS2200CollectionItem>;

}  // namespace zorv::esocial
