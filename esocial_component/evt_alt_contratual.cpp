/*
 * Turns a contract change into XML: GerarXML identifies the event, employer and bond, then fills
 * altContratual with the dates, the description and three parts in order: the bond, the work
 * regime and the contract. The regime object goes to both private writers, because its
 * InfoCeletista decides which regime group appears and also whether the contract carries
 * contractual hours. Several groups are left out by testing the data they would hold.
 */
#include "evt_alt_contratual.h"

#include <string>

#include "texto.h"

namespace zorv::esocial {

TEvtAltContratual::TEvtAltContratual(TeSocialComp& componente) : TeSocialEventoTrabalhador(componente) {
    schema = TipoEventoParaSchema(TTipoEvento::teS2206);
}

bool TEvtAltContratual::GerarXML() {
    return GerarEvento("evtAltContratual", IdeEmpregador.NrInsc, [this] {
        GerarIdeEvento2(IdeEvento);
        GerarIdeEmpregador(IdeEmpregador);
        GerarIdeVinculo(IdeVinculo);
        const TAltContratual& alt = AltContratual;
        Gerador.wGrupo("altContratual");
        Gerador.wCampo(tcDat, "", "dtAlteracao", 10, 10, 1, alt.dtALteracao);
        Gerador.wCampo(tcDat, "", "dtEf", 10, 10, 0, alt.dtEf);
        Gerador.wCampo(tcStr, "", "dscAlt", 1, 150, 0, alt.dscAlt);
        GerarVinculo(alt.Vinculo, 3);
        GerarInfoRegimeTrab(alt.infoRegimeTrab);
        GerarInfoContratoS2206(alt.infoContrato, alt.infoRegimeTrab);
        Gerador.wGrupo("/altContratual");
    });
}

// One of the two groups at most: the CLT data when the union is filled, else
// the statutory plan when it is not "0".
void TEvtAltContratual::GerarInfoRegimeTrab(const TInfoRegimeTrab& regime) {
    const TInfoCeletista& c = regime.InfoCeletista;
    // The union's CNPJ is what marks the worker as CLT, so a statutory one must leave it blank:
    // with it filled, infoEstatutario is skipped whatever tpPlanRP holds.
    const bool celetista = !texto::Aparar(c.cnpjSindCategProf).empty();
    Gerador.wGrupo("infoRegimeTrab");
    if (celetista) {
        Gerador.wGrupo("infoCeletista");
        Gerador.wCampo(tcStr, "", "tpRegJor", 1, 1, 1, TpRegJorParaCodigo(c.TpRegJor));
        Gerador.wCampo(tcStr, "", "natAtividade", 1, 1, 1, NatAtividadeParaCodigo(c.NatAtividade));
        // A dtBase of 0 or less counts as not given and no field is passed. A 5 is passed as "5",
        // without a leading zero, which the length range of 1 to 2 allows.
        if (c.dtBase > 0) Gerador.wCampo(tcStr, "", "dtBase", 1, 2, 0, std::to_string(c.dtBase));
        Gerador.wCampo(tcStr, "", "cnpjSindCategProf", 14, 14, 1, c.cnpjSindCategProf);
        // justProrr is the one field of trabTemp, so a blank justification drops the whole group
        // instead of leaving an empty element.
        if (!texto::Aparar(c.TrabTemporario.justProrr).empty()) {
            Gerador.wGrupo("trabTemp");
            Gerador.wCampo(tcStr, "", "justProrr", 1, 999, 1, c.TrabTemporario.justProrr);
            Gerador.wGrupo("/trabTemp");
        }
        GerarAprend(c.aprend);
        Gerador.wGrupo("/infoCeletista");
    } else {
        const std::string plano = TpPlanRPParaCodigo(regime.InfoEstatutario.tpPlanRP);
        if (plano != "0") {
            Gerador.wGrupo("infoEstatutario");
            Gerador.wCampo(tcInt, "", "tpPlanRP", 1, 1, 1, plano);
            Gerador.wGrupo("/infoEstatutario");
        }
    }
    Gerador.wGrupo("/infoRegimeTrab");
}

void TEvtAltContratual::GerarInfoContratoS2206(const TInfoContratoS2206& c, const TInfoRegimeTrab& regime) {
    Gerador.wGrupo("infoContrato");
    Gerador.wCampo(tcStr, "", "codCargo", 1, 30, 0, c.CodCargo);
    Gerador.wCampo(tcStr, "", "codFuncao", 1, 30, 0, c.CodFuncao);
    Gerador.wCampo(tcInt, "", "codCateg", 1, 3, 1, c.CodCateg);
    Gerador.wCampo(tcStr, "", "codCarreira", 1, 30, 0, c.codCarreira);
    Gerador.wCampo(tcDat, "", "dtIngrCarr", 10, 10, 0, c.dtIngrCarr);
    GerarRemuneracao(c.Remuneracao);
    GerarDuracao(c.Duracao, 3);
    GerarLocalTrabalho(c.LocalTrabalho);
    // This check reads TpRegJor directly, without asking whether infoCeletista was written, so the
    // value matters for a statutory worker too.
    if (regime.InfoCeletista.TpRegJor == tpTpRegJor::rjSubmetidosHorarioTrabalho)
        GerarHorContratual(c.HorContratual);
    GerarFiliacaoSindical(c.FiliacaoSindical);
    GerarAlvaraJudicial(c.AlvaraJudicial);
    GerarObservacoes(c.observacoes);
    if (const TServPubl* s = c.lerServPubl()) {
        Gerador.wGrupo("servPubl");
        Gerador.wCampo(tcInt, "", "mtvAlter", 1, 1, 1, MtvAltParaCodigo(s->mtvAlter));
        Gerador.wGrupo("/servPubl");
    }
    Gerador.wGrupo("/infoContrato");
}

}  // namespace zorv::esocial
