#include "evt_tab_hortur.h"

namespace zorv::esocial {

TEvtTabHorTur::TEvtTabHorTur(TeSocialComp& componente) : TeSocialEventoTabela(componente, TTipoEvento::teS1050) {}

bool TEvtTabHorTur::GerarXML() {
    return GerarEventoTabela({"evtTabHorTur", "infoHorContratual",
                              [this] { GerarIdeHorContratual(InfoHorContratual.ideHorContratual); },
                              [this] { GerarDadosHorContratual(InfoHorContratual.dadosHorContratual()); },
                              InfoHorContratual.lerNovaValidade()});
}

void TEvtTabHorTur::GerarIdeHorContratual(const TideHorContratual& ide) {
    Gerador.wGrupo("ideHorContratual");
    Gerador.wCampo(tcStr, "", "codHorContrat", 1, 30, 1, ide.codHorContrat);
    Gerador.wCampo(tcStr, "", "iniValid", 7, 7, 1, ide.iniValid);
    Gerador.wCampo(tcStr, "", "fimValid", 7, 7, 0, ide.fimValid);
    Gerador.wGrupo("/ideHorContratual");
}

void TEvtTabHorTur::GerarDadosHorContratual(const TDadosHorContratual& dados) {
    TGerador& g = Gerador;
    g.wGrupo("dadosHorContratual");
    g.wCampo(tcStr, "", "hrEntr", 4, 4, 1, dados.hrEntr);
    g.wCampo(tcStr, "", "hrSaida", 4, 4, 1, dados.hrSaida);
    g.wCampo(tcStr, "", "durJornada", 1, 4, 1, std::to_string(dados.durJornada));
    g.wCampo(tcStr, "", "perHorFlexivel", 1, 1, 1, SimNaoParaCodigo(dados.perHorFlexivel));
    for (const THorarioIntervaloCollectionItem& i : dados.horarioIntervalo) {
        g.wGrupo("horarioIntervalo");
        g.wCampo(tcStr, "", "tpInterv", 1, 1, 1, TpIntervaloParaCodigo(i.tpInterv));
        g.wCampo(tcStr, "", "durInterv", 1, 3, 1, std::to_string(i.durInterv));
        if (i.tpInterv == tpTpIntervalo::tinHorarioFixo) {
            g.wCampo(tcStr, "", "iniInterv", 4, 4, 1, i.iniInterv);
            g.wCampo(tcStr, "", "termInterv", 4, 4, 1, i.termInterv);
        }
        g.wGrupo("/horarioIntervalo");
    }
    AlertarOcorrencias(dados.horarioIntervalo.Count(), "horarioIntervalo", "Lista de Horário de Intervalo");
    g.wGrupo("/dadosHorContratual");
}

}  // namespace zorv::esocial
