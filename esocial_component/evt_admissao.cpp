/*
 * Writes the admission event as a fixed sequence inside the lambda given to GerarEvento: event and
 * employer identification, then the worker, then the employment bond.
 */
#include "evt_admissao.h"

namespace zorv::esocial {

TEvtAdmissao::TEvtAdmissao(TeSocialComp& componente) : TeSocialEventoTrabalhador(componente) {
    schema = TipoEventoParaSchema(TTipoEvento::teS2200);
}

bool TEvtAdmissao::GerarXML() {
    return GerarEvento("evtAdmissao", IdeEmpregador.NrInsc, [this] {
        GerarIdeEvento2(IdeEvento);
        GerarIdeEmpregador(IdeEmpregador);
        GerarTrabalhador(Trabalhador, "trabalhador", 0, 2);
        GerarVinculo(Vinculo, 2);
    });
}

}  // namespace zorv::esocial
