/*
 * Writes the establishment table event: GerarXML supplies GerarEventoTabela with a key writer, a
 * data writer and the optional new validity. GerarDadosEstab writes its own fields, leaves the
 * rates to the inherited GerarAliqGilRat, and nests infoApr and infoPCD inside infoTrab. The order
 * of the calls is the order of the elements, so moving one changes the XML.
 */
#include "evt_tab_estab.h"

namespace zorv::esocial {

TEvtTabEstab::TEvtTabEstab(TeSocialComp& componente) : TeSocialEventoTabela(componente, TTipoEvento::teS1005) {}

bool TEvtTabEstab::GerarXML() {
    return GerarEventoTabela({"evtTabEstab", "infoEstab", [this] { GerarIdeEstab(infoEstab.IdeEstab); },
                              [this] { GerarDadosEstab(infoEstab.DadosEstab()); },
                              infoEstab.lerNovaValidade()});
}

void TEvtTabEstab::GerarIdeEstab(const TIdeEstab& ide) {
    Gerador.wGrupo("ideEstab");
    Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 1, TpInscParaCodigo(ide.tpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 1, ide.nrInsc);
    Gerador.wCampo(tcStr, "", "iniValid", 7, 7, 1, ide.iniValid);
    Gerador.wCampo(tcStr, "", "fimValid", 7, 7, 0, ide.fimValid);
    Gerador.wGrupo("/ideEstab");
}

void TEvtTabEstab::GerarDadosEstab(const TDadosEstab& dados) {
    TGerador& g = Gerador;
    g.wGrupo("dadosEstab");
    g.wCampo(tcStr, "", "cnaePrep", 1, 7, 1, dados.cnaePrep);
    // The employer's identification goes along with the rates, so ideEmpregador must be filled
    // before this runs.
    GerarAliqGilRat(ideEmpregador, dados.aliqGilrat, "aliqGilrat");
    if (const TinfoCaepf* c = dados.lerInfoCaepf()) {
        g.wGrupo("infoCaepf");
        g.wCampo(tcStr, "", "tpCaepf", 1, 1, 1, TpCaepfParaCodigo(c->tpCaepf));
        g.wGrupo("/infoCaepf");
    }
    if (const TInfoObra* o = dados.lerInfoObra()) {
        g.wGrupo("infoObra");
        g.wCampo(tcStr, "", "indSubstPatrObra", 1, 1, 1, IndSubstPatrObraParaCodigo(o->indSubstPatrObra));
        g.wGrupo("/infoObra");
    }

    const TInfoTrab& trab = dados.infoTrab;
    // infoTrab and its infoApr are written for every establishment that has dadosEstab, whereas
    // infoCaepf, infoObra and infoPCD depend on a ler pointer that is not null.
    g.wGrupo("infoTrab");
    g.wCampo(tcInt, "", "regPt", 1, 1, 1, RegPtParaCodigo(trab.regPt));
    const TInfoApr& apr = trab.infoApr;
    g.wGrupo("infoApr");
    g.wCampo(tcStr, "", "contApr", 1, 1, 1, ContAprParaCodigo(apr.contApr));
    g.wCampo(tcStr, "", "nrProcJud", 1, 20, 0, apr.nrProcJud);
    // With contApr at caDispensado, contEntEd is skipped even if set. The infoEntEduc entries
    // below do not look at contApr and are written whenever the list has some.
    if (apr.contApr != tpContApr::caDispensado) g.wCampo(tcStr, "", "contEntEd", 1, 1, 0, SimNaoParaCodigo(apr.contEntEd));
    for (const TInfoEntEduc& e : apr.infoEntEduc) {
        g.wGrupo("infoEntEduc");
        g.wCampo(tcStr, "", "nrInsc", 1, 15, 1, e.nrInsc);
        g.wGrupo("/infoEntEduc");
    }
    AlertarOcorrencias(apr.infoEntEduc.Count(), "infoEntEduc", "Lista de Informações das Entidades Educativas");
    g.wGrupo("/infoApr");
    if (const TInfoPCD* pcd = trab.lerInfoPCD()) {
        g.wGrupo("infoPCD");
        g.wCampo(tcInt, "", "contPCD", 1, 1, 1, ContPCDParaCodigo(pcd->contPCD));
        g.wCampo(tcStr, "", "nrProcJud", 0, 20, 0, pcd->nrProcJud);
        g.wGrupo("/infoPCD");
    }
    g.wGrupo("/infoTrab");
    g.wGrupo("/dadosEstab");
}

}  // namespace zorv::esocial
