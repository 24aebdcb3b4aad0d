/*
 * Writes the employer table event. GerarXML passes GerarEventoTabela the two tag names, a writer
 * for the period, a writer for the registration data and a pointer to the new validity.
 * GerarInfoCadastro emits infoCadastro in a fixed order and leaves parts out in three main ways:
 * by the employer's inscription type, by optional groups whose ler function gives null, and by key
 * texts that are empty.
 */
#include "evt_info_empregador.h"

namespace zorv::esocial {

TevtInfoEmpregador::TevtInfoEmpregador(TeSocialComp& componente)
    : TeSocialEventoTabela(componente, TTipoEvento::teS1000) {}

bool TevtInfoEmpregador::GerarXML() {
    // The data writer gets its group through infoCadastro(), the same accessor callers fill it
    // with, while the new validity is only read, through lerNovaValidade(), so that an unset one
    // stays unset.
    return GerarEventoTabela({"evtInfoEmpregador", "infoEmpregador",
                              [this] { GerarIdePeriodo(infoEmpregador.idePeriodo); },
                              [this] { GerarInfoCadastro(infoEmpregador.infoCadastro()); },
                              infoEmpregador.lerNovaValidade()});
}

void TevtInfoEmpregador::GerarInfoCadastro(const TInfoCadastro& info) {
    TGerador& g = Gerador;
    // TpInsc comes from the inherited ideEmpregador, not from info, so it must be set before the
    // XML is generated. Only with tiCNPJ are natJurid, indCoop, indConstr and indEntEd passed on;
    // with another type they are dropped even if filled.
    const bool cnpj = ideEmpregador.TpInsc == tpTpInsc::tiCNPJ;
    g.wGrupo("infoCadastro");
    g.wCampo(tcStr, "", "nmRazao", 1, 100, 1, info.NmRazao);
    g.wCampo(tcStr, "", "classTrib", 2, 2, 1, ClassTribParaCodigo(info.ClassTrib));
    if (cnpj) {
        g.wCampo(tcStr, "", "natJurid", 4, 4, 0, info.NatJurid);
        g.wCampo(tcStr, "", "indCoop", 1, 1, 0, IndCoopParaCodigo(info.IndCoop));
        g.wCampo(tcStr, "", "indConstr", 1, 1, 0, IndConstrParaCodigo(info.IndConstr));
    }
    g.wCampo(tcStr, "", "indDesFolha", 1, 1, 1, IndDesFolhaParaCodigo(info.IndDesFolha));
    g.wCampo(tcStr, "", "indOptRegEletron", 1, 1, 1, IndOptRegEletronParaCodigo(info.IndOptRegEletron));
    if (cnpj) g.wCampo(tcStr, "", "indEntEd", 1, 1, 0, SimNaoParaCodigo(info.IndEntEd));
    g.wCampo(tcStr, "", "indEtt", 1, 1, 1, SimNaoParaCodigo(info.IndEtt));
    g.wCampo(tcStr, "", "nrRegEtt", 0, 30, 0, info.nrRegEtt);

    if (const TDadosIsencao* d = info.lerDadosIsencao()) {
        g.wGrupo("dadosIsencao");
        g.wCampo(tcStr, "", "ideMinLei", 1, 70, 1, d->IdeMinLei);
        g.wCampo(tcStr, "", "nrCertif", 1, 40, 1, d->NrCertif);
        g.wCampo(tcDat, "", "dtEmisCertif", 10, 10, 1, d->DtEmisCertif);
        g.wCampo(tcDat, "", "dtVencCertif", 10, 10, 1, d->DtVencCertif);
        g.wCampo(tcStr, "", "nrProtRenov", 0, 40, 0, d->NrProtRenov);
        // The two optional dates are tested before wCampo is called, unlike the two certificate
        // dates above, which are passed on even when zero.
        if (!d->DtProtRenov.dataZero()) g.wCampo(tcDat, "", "dtProtRenov", 10, 10, 0, d->DtProtRenov);
        if (!d->DtDou.dataZero()) g.wCampo(tcDat, "", "dtDou", 10, 10, 0, d->DtDou);
        g.wCampo(tcStr, "", "pagDou", 1, 5, 0, d->PagDou);
        g.wGrupo("/dadosIsencao");
    }

    g.wGrupo("contato");
    g.wCampo(tcStr, "", "nmCtt", 1, 70, 1, info.Contato.NmCtt);
    g.wCampo(tcStr, "", "cpfCtt", 11, 11, 1, info.Contato.CpfCtt);
    g.wCampo(tcStr, "", "foneFixo", 1, 13, 0, info.Contato.FoneFixo);
    g.wCampo(tcStr, "", "foneCel", 1, 13, 0, info.Contato.FoneCel);
    g.wCampo(tcStr, "", "email", 1, 60, 0, info.Contato.Email);
    g.wGrupo("/contato");

    const TInfoOP& op = info.InfoOp;
    if (!op.nrSiafi.empty()) {
        g.wGrupo("infoOP");
        g.wCampo(tcStr, "", "nrSiafi", 1, 6, 1, op.nrSiafi);
        // The two sub-groups are tested separately: with nrSiafi "123" and only nmEnte filled,
        // infoOP holds nrSiafi and infoEnte but no infoEFR.
        if (!op.infoEFR.cnpjEFR.empty()) {
            g.wGrupo("infoEFR");
            g.wCampo(tcStr, "", "ideEFR", 1, 1, 1, SimNaoParaCodigo(op.infoEFR.ideEFR));
            g.wCampo(tcStr, "", "cnpjEFR", 14, 14, 0, op.infoEFR.cnpjEFR);
            g.wGrupo("/infoEFR");
        }
        if (!op.infoEnte.nmEnte.empty()) {
            const TInfoEnte& ente = op.infoEnte;
            g.wGrupo("infoEnte");
            g.wCampo(tcStr, "", "nmEnte", 1, 100, 1, ente.nmEnte);
            g.wCampo(tcStr, "", "uf", 2, 2, 1, UFParaCodigo(ente.uf));
            g.wCampo(tcInt, "", "codMunic", 7, 7, 0, ente.codMunic);
            g.wCampo(tcStr, "", "indRPPS", 1, 1, 1, SimNaoParaCodigo(ente.indRPPS));
            g.wCampo(tcInt, "", "subteto", 1, 1, 1, SubtetoParaCodigo(ente.subteto));
            g.wCampo(tcDe2, "", "vrSubteto", 1, 14, 1, ente.vrSubteto);
            g.wGrupo("/infoEnte");
        }
        g.wGrupo("/infoOP");
    }

    if (const TInfoOrgInternacional* o = info.lerInfoOrgInternacional()) {
        g.wGrupo("infoOrgInternacional");
        g.wCampo(tcStr, "", "indAcordoIsenMulta", 1, 1, 1, IndAcordoIsencaoMultaParaCodigo(o->IndAcordoIsenMulta));
        g.wGrupo("/infoOrgInternacional");
    }

    for (const TSoftwareHouse& s : info.SoftwareHouse) {
        g.wGrupo("softwareHouse");
        g.wCampo(tcStr, "", "cnpjSoftHouse", 14, 14, 1, s.CnpjSoftHouse);
        g.wCampo(tcStr, "", "nmRazao", 1, 100, 1, s.NmRazao);
        g.wCampo(tcStr, "", "nmCont", 1, 70, 1, s.NmCont);
        g.wCampo(tcStr, "", "telefone", 1, 13, 1, s.Telefone);
        g.wCampo(tcStr, "", "email", 1, 60, 0, s.email);
        g.wGrupo("/softwareHouse");
    }
    // The item count is handed over after the loop has written every group, so this call does not
    // hold any entry back.
    AlertarOcorrencias(info.SoftwareHouse.Count(), "softwareHouse", "Lista de Software House");

    // This group is opened and closed even when neither situation is set. The two tests are
    // independent, so setting both writes situacaoPJ followed by situacaoPF.
    g.wGrupo("infoComplementares");
    if (const TSituacaoPJ* pj = info.InfoComplementares.lerSituacaoPJ()) {
        g.wGrupo("situacaoPJ");
        g.wCampo(tcStr, "", "indSitPJ", 1, 1, 1, IndSitPJParaCodigo(pj->IndSitPJ));
        g.wGrupo("/situacaoPJ");
    }
    if (const TSituacaoPF* pf = info.InfoComplementares.lerSituacaoPF()) {
        g.wGrupo("situacaoPF");
        g.wCampo(tcStr, "", "indSitPF", 1, 1, 1, IndSitPFParaCodigo(pf->IndSitPF));
        g.wGrupo("/situacaoPF");
    }
    g.wGrupo("/infoComplementares");
    g.wGrupo("/infoCadastro");
}

}  // namespace zorv::esocial
