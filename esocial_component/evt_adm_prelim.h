// S-2190 (evtAdmPrelim): the preliminary registration of a worker whose full
// admission follows: CPF, birth date and admission date. No mode and no
// rectification indicator.
#pragma once

#include "evento.h"

namespace zorv::esocial {

class TInfoRegPrelim {
public:
    std::string cpfTrab;
    DataHora dtNascto;
    DataHora dtAdm;
};

class TEvtAdmPrelim : public TeSocialEvento {
public:
    explicit TEvtAdmPrelim(TeSocialComp& componente);

    TIdeEvento IdeEvento;
    TIdeEmpregador IdeEmpregador;
    TInfoRegPrelim InfoRegPrelim;

    bool GerarXML() override;
};

class TS2190CollectionItem {
public:
    explicit TS2190CollectionItem(TeSocialComp& componente) : EvtAdmPrelim(componente) {}
    TTipoEvento TipoEvento = TTipoEvento::teS2190;
    TEvtAdmPrelim EvtAdmPrelim;
};
using TS2190Collection = TColecaoEventos<TS2190CollectionItem>;

}  // namespace zorv::esocial
