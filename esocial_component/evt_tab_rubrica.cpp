#include "evt_tab_rubrica.h"

#include "texto.h"

namespace zorv::esocial {

TEvtTabRubrica::TEvtTabRubrica(TeSocialComp& componente) : TeSocialEventoTabela(componente, TTipoEvento::teS1010) {}

bool TEvtTabRubrica::GerarXML() {
    return GerarEventoTabela({"evtTabRubrica", "infoRubrica", [this] { GerarIdeRubrica(InfoRubrica.ideRubrica); },
                              [this] { GerarDadosRubrica(InfoRubrica.DadosRubrica()); },
                              InfoRubrica.lerNovaValidade()});
}

void TEvtTabRubrica::GerarIdeRubrica(const TIdeRubrica& ide) {
    Gerador.wGrupo("ideRubrica");
    Gerador.wCampo(tcStr, "", "codRubr", 1, 30, 1, ide.CodRubr);
    if (!ide.ideTabRubr.empty()) Gerador.wCampo(tcStr, "", "ideTabRubr", 1, 8, 1, ide.ideTabRubr);
    Gerador.wCampo(tcStr, "", "iniValid", 7, 7, 1, ide.iniValid);
    Gerador.wCampo(tcStr, "", "fimValid", 7, 7, 0, ide.fimValid);
    Gerador.wGrupo("/ideRubrica");
}

void TEvtTabRubrica::GerarDadosRubrica(const TDadosRubrica& dados) {
    TGerador& g = Gerador;
    g.wGrupo("dadosRubrica");
    g.wCampo(tcStr, "", "dscRubr", 1, 100, 1, dados.dscRubr);
    g.wCampo(tcInt, "", "natRubr", 1, 4, 1, dados.natRubr);
    g.wCampo(tcStr, "", "tpRubr", 1, 1, 1, TpRubrParaCodigo(dados.tpRubr));
    g.wCampo(tcStr, "", "codIncCP", 2, 2, 1, CodIncCPParaCodigo(dados.codIncCP));
    g.wCampo(tcStr, "", "codIncIRRF", 2, 2, 1, CodIncIRRFParaCodigo(dados.codIncIRRF));
    g.wCampo(tcStr, "", "codIncFGTS", 2, 2, 1, CodIncFGTSParaCodigo(dados.codIncFGTS));
    g.wCampo(tcStr, "", "codIncSIND", 2, 2, 1, CodIncSINDParaCodigo(dados.codIncSIND));
    g.wCampo(tcStr, "", "observacao", 0, 255, 0, dados.observacao);

    if (const TIdeProcessoCPCollection* cp = dados.lerIdeProcessoCP()) {
        for (const TIdeProcessoCP& p : *cp) {
            g.wGrupo("ideProcessoCP");
            g.wCampo(tcStr, "", "tpProc", 1, 1, 1, TpProcParaCodigo(p.tpProc));
            g.wCampo(tcStr, "", "nrProc", 1, 20, 1, p.nrProc);
            g.wCampo(tcStr, "", "extDecisao", 1, 1, 1, ExtDecisaoParaCodigo(p.ExtDecisao));
            if (!texto::Aparar(p.codSusp).empty()) g.wCampo(tcStr, "", "codSusp", 1, 14, 1, p.codSusp);
            g.wGrupo("/ideProcessoCP");
        }
        AlertarOcorrencias(cp->Count(), "ideProcessoCP", "Lista de Processos");
    }
    auto processos = [this](const TLista<TProcesso>* lista, std::string_view nome, bool comCodSusp) {
        if (!lista) return;
        for (const TProcesso& p : *lista) GerarProcessoGenerico(nome, p, comCodSusp);
        AlertarOcorrencias(lista->Count(), nome, "Lista de Processos: " + std::string(nome));
    };
    processos(dados.lerIdeProcessoIRRF(), "ideProcessoIRRF", true);
    processos(dados.lerIdeProcessoFGTS(), "ideProcessoFGTS", false);
    processos(dados.lerIdeProcessoSIND(), "ideProcessoSIND", false);
    g.wGrupo("/dadosRubrica");
}

}  // namespace zorv::esocial
