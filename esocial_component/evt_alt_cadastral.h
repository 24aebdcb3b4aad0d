// S-2205 (evtAltCadastral): a change in the personal data of an admitted
// worker, who is named by ideTrabalhador; the worker group as of the change
// date, in its registration-change form (no cpfTrab, no indPriEmpr). The
// Vinculo is kept in the model but not written.
#pragma once

#include "evento_trabalhador.h"

namespace zorv::esocial {

class TEvtAltCadastral : public TeSocialEventoTrabalhador {
public:
    explicit TEvtAltCadastral(TeSocialComp& componente);

    DataHora dtAlteracao;
    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TideTrabalhador IdeTrabalhador;
    TTrabalhador Trabalhador;
    TVinculo Vinculo;

    bool GerarXML() override;
};

class TS2205CollectionItem {
public:
    explicit TS2205CollectionItem(TeSocialComp& componente) : EvtAltCadastral(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS2205;
    TEvtAltCadastral EvtAltCadastral;
};
using TS2205Collection = TColecaoEventos<TS2205CollectionItem>;

}  // namespace zorv::esocial
