/*
 * Writes the personal-data change: after the identification of event, employer and worker, the
 * alteracao group takes dtAlteracao and then the worker data. GerarTrabalhador, which the
 * admission also uses, writes that data under the tag dadosTrabalhador.
 */
#include "evt_alt_cadastral.h"

namespace zorv::esocial {

TEvtAltCadastral::TEvtAltCadastral(TeSocialComp& componente) : TeSocialEventoTrabalhador(componente) {
    schema = TipoEventoParaSchema(TTipoEvento::teS2205);
}

bool TEvtAltCadastral::GerarXML() {
    return GerarEvento("evtAltCadastral", IdeEmpregador.NrInsc, [this] {
        GerarIdeEvento2(IdeEvento);
        GerarIdeEmpregador(IdeEmpregador);
        GerarIdeTrabalhador(IdeTrabalhador);
        Gerador.wGrupo("alteracao");
        Gerador.wCampo(tcDat, "", "dtAlteracao", 10, 10, 1, dtAlteracao);
        GerarTrabalhador(Trabalhador, "dadosTrabalhador", 0, 1);
        Gerador.wGrupo("/alteracao");
    });
}

}  // namespace zorv::esocial
