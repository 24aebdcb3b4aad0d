#include "evt_tab_lotacao.h"

#include <charconv>

#include "excecoes.h"
#include "texto.h"

namespace zorv::esocial {
namespace {

int inteiroDe(std::string_view campo, const std::string& valor) {
    const std::string_view t = texto::Aparar(valor);
    int n = 0;
    const char* fim = t.data() + t.size();
    const auto r = std::from_chars(t.data() + (!t.empty() && t.front() == '+' ? 1 : 0), fim, n);
    if (t.empty() || r.ec != std::errc() || r.ptr != fim)
        throw EeSocialException("'" + valor + "' não é um valor inteiro válido para " + std::string(campo));
    return n;
}

}  // namespace

TevtTabLotacao::TevtTabLotacao(TeSocialComp& componente) : TeSocialEventoTabela(componente, TTipoEvento::teS1020) {}

bool TevtTabLotacao::GerarXML() {
    return GerarEventoTabela({"evtTabLotacao", "infoLotacao", [this] { GerarIdeLotacao(infoLotacao.ideLotacao); },
                              [this] { GerarDadosLotacao(infoLotacao.dadosLotacao()); },
                              infoLotacao.lerNovaValidade()});
}

void TevtTabLotacao::GerarIdeLotacao(const TIdeLotacao& ide) {
    Gerador.wGrupo("ideLotacao");
    Gerador.wCampo(tcStr, "", "codLotacao", 1, 30, 1, ide.codLotacao);
    Gerador.wCampo(tcStr, "", "iniValid", 7, 7, 1, ide.iniValid);
    Gerador.wCampo(tcStr, "", "fimValid", 7, 7, 0, ide.fimValid);
    Gerador.wGrupo("/ideLotacao");
}

void TevtTabLotacao::GerarDadosLotacao(const TDadosLotacao& dados) {
    TGerador& g = Gerador;
    g.wGrupo("dadosLotacao");
    g.wCampo(tcStr, "", "tpLotacao", 2, 2, 1, dados.tpLotacao);
    const int tipo = inteiroDe("tpLotacao", dados.tpLotacao);
    if (tipo >= 2 && tipo <= 9) g.wCampo(tcStr, "", "tpInsc", 1, 1, 0, TpInscParaCodigo(dados.tpInsc));
    g.wCampo(tcStr, "", "nrInsc", 1, 15, 0, dados.nrInsc);

    const TFPasLotacao& fpas = dados.fPasLotacao;
    g.wGrupo("fpasLotacao");
    g.wCampo(tcStr, "", "fpas", 1, 3, 1, fpas.Fpas);
    g.wCampo(tcStr, "", "codTercs", 1, 4, 1, fpas.codTercs);
    g.wCampo(tcStr, "", "codTercsSusp", 1, 4, 0, fpas.codTercsSusp);
    const TInfoProcJudTerceiros* terceiros = fpas.lerInfoProcJudTerceiros();
    if (terceiros && terceiros->procJudTerceiro.Count() > 0) {
        g.wGrupo("infoProcJudTerceiros");
        for (const TProcJudTerceiro& p : terceiros->procJudTerceiro) {
            g.wGrupo("procJudTerceiro");
            g.wCampo(tcStr, "", "codTerc", 1, 4, 1, p.codTerc);
            g.wCampo(tcStr, "", "nrProcJud", 1, 20, 1, p.nrProc);
            if (!texto::Aparar(p.codSusp).empty()) g.wCampo(tcInt, "", "codSusp", 1, 14, 1, p.codSusp);
            g.wGrupo("/procJudTerceiro");
        }
        AlertarOcorrencias(terceiros->procJudTerceiro.Count(), "procJudTerceiro",
                           "Lista de Processos Judic. Terceiros");
        g.wGrupo("/infoProcJudTerceiros");
    }
    g.wGrupo("/fpasLotacao");

    const TInfoEmprParcial& parcial = dados.infoEmprParcial;
    if (!parcial.NrInscContrat.empty()) {
        g.wGrupo("infoEmprParcial");
        g.wCampo(tcStr, "", "tpInscContrat", 1, 1, 1, TpInscContratParaCodigo(parcial.tpInscContrat));
        g.wCampo(tcStr, "", "nrInscContrat", 1, 14, 1, parcial.NrInscContrat);
        g.wCampo(tcStr, "", "tpInscProp", 1, 1, 1, TpInscPropParaCodigo(parcial.tpInscProp));
        g.wCampo(tcStr, "", "nrInscProp", 1, 14, 1, parcial.nrInscProp);
        g.wGrupo("/infoEmprParcial");
    }
    g.wGrupo("/dadosLotacao");
}

}  // namespace zorv::esocial
