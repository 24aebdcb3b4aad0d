/*
 * Builds the evtAdmPrelim XML: GerarXML hands GerarEvento the employer's NrInsc and a lambda that
 * writes ideEvento, ideEmpregador and the three fields of infoRegPrelim in that order, reading
 * them through this and not from copies.
 */
#include "evt_adm_prelim.h"

namespace zorv::esocial {

TEvtAdmPrelim::TEvtAdmPrelim(TeSocialComp& componente) : TeSocialEvento(componente) {
    schema = TipoEventoParaSchema(TTipoEvento::teS2190);
}

bool TEvtAdmPrelim::GerarXML() {
    return GerarEvento("evtAdmPrelim", IdeEmpregador.NrInsc, [this] {
        GerarIdeEvento(IdeEvento);
        GerarIdeEmpregador(IdeEmpregador);
        Gerador.wGrupo("infoRegPrelim");
        Gerador.wCampo(tcStr, "", "cpfTrab", 11, 11, 1, InfoRegPrelim.cpfTrab);
        Gerador.wCampo(tcDat, "", "dtNascto", 10, 10, 1, InfoRegPrelim.dtNascto);
        Gerador.wCampo(tcDat, "", "dtAdm", 10, 10, 1, InfoRegPrelim.dtAdm);
        Gerador.wGrupo("/infoRegPrelim");
    });
}

}  // namespace zorv::esocial
