/*
 * Writes the position table event. GerarXML gives GerarEventoTabela a writer for the key group,
 * one for the position data and the new validity, if there is one. GerarIdeCargo and
 * GerarDadosCargo are those two writers, and each opens and closes its own group.
 */
#include "evt_tab_cargo.h"

namespace zorv::esocial {

TEvtTabCargo::TEvtTabCargo(TeSocialComp& componente) : TeSocialEventoTabela(componente, TTipoEvento::teS1030) {}

bool TEvtTabCargo::GerarXML() {
    return GerarEventoTabela({"evtTabCargo", "infoCargo", [this] { GerarIdeCargo(InfoCargo.IdeCargo); },
                              [this] { GerarDadosCargo(InfoCargo.DadosCargo()); }, InfoCargo.lerNovaValidade()});
}

// The validity period belongs to the key here, next to codCargo, and fimValid is the only one of
// the three passed as optional.
void TEvtTabCargo::GerarIdeCargo(const TIdeCargo& ide) {
    Gerador.wGrupo("ideCargo");
    Gerador.wCampo(tcStr, "", "codCargo", 1, 30, 1, ide.CodCargo);
    Gerador.wCampo(tcStr, "", "iniValid", 7, 7, 1, ide.iniValid);
    Gerador.wCampo(tcStr, "", "fimValid", 7, 7, 0, ide.fimValid);
    Gerador.wGrupo("/ideCargo");
}

void TEvtTabCargo::GerarDadosCargo(const TDadosCargo& dados) {
    TGerador& g = Gerador;
    g.wGrupo("dadosCargo");
    g.wCampo(tcStr, "", "nmCargo", 1, 100, 1, dados.nmCargo);
    g.wCampo(tcStr, "", "codCBO", 1, 6, 1, dados.codCBO);
    // Null unless cargoPublico() was called, and then dadosCargo ends after codCBO. Once the group
    // exists, leiCargo is written with it unconditionally.
    if (const TCargoPublico* c = dados.lerCargoPublico()) {
        g.wGrupo("cargoPublico");
        g.wCampo(tcStr, "", "acumCargo", 1, 1, 1, AcumCargoParaCodigo(c->acumCargo));
        g.wCampo(tcStr, "", "contagemEsp", 1, 1, 1, ContagemEspParaCodigo(c->contagemEsp));
        g.wCampo(tcStr, "", "dedicExcl", 1, 1, 1, SimNaoParaCodigo(c->dedicExcl));
        g.wGrupo("leiCargo");
        g.wCampo(tcStr, "", "nrLei", 1, 12, 1, c->leiCargo.nrLei);
        g.wCampo(tcDat, "", "dtLei", 10, 10, 1, c->leiCargo.dtLei);
        g.wCampo(tcStr, "", "sitCargo", 1, 1, 1, SitCargoParaCodigo(c->leiCargo.sitCargo));
        g.wGrupo("/leiCargo");
        g.wGrupo("/cargoPublico");
    }
    g.wGrupo("/dadosCargo");
}

}  // namespace zorv::esocial
