/*
 * Writes the worker and bond groups shared by the events that register or change a worker.
 * GerarTrabalhador and GerarVinculo are the two entry points; they open their group and call the
 * smaller writers in the order in which the elements must stand. All of them append to the same
 * Gerador, so a call moved elsewhere moves its element in the document. An optional group usually
 * has one key field, and when that is blank or zero the group is left out whatever its other
 * fields hold. The variante number passed down selects the fields that only some events carry.
 */
#include "evento_trabalhador.h"

#include <string>

#include "esocial_comp.h"
#include "texto.h"

namespace zorv::esocial {
namespace {


std::string fechar(std::string_view nome) { return "/" + std::string(nome); }

}  // namespace

// Serves lists whose limit differs from the common one in AlertarOcorrencias. With a maximum of 9,
// nine items pass silently and the tenth causes the alert. Callers write the items themselves, so
// none is dropped.
void TeSocialEventoTrabalhador::alertarLimite(std::size_t quantidade, std::size_t maximo, std::string_view tag,
                                              std::string_view descricao) {
    if (quantidade <= maximo) return;
    Gerador.wAlerta("", tag, descricao,
                    "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

// ---------------------------------------------------------------------------
// Worker

void TeSocialEventoTrabalhador::GerarTrabalhador(const TTrabalhador& trab, std::string_view nome, int categoria,
                                                 int variante) {
    // The element name selects the form: only "trabalhador" writes cpfTrab here and carries the
    // birth group whatever the layout version. With another name the caller has to identify the
    // worker elsewhere.
    const bool admissao = nome == "trabalhador";
    // For these categories a missing nisTrab is accepted; for the others the field is required.
    // The list matches the one in GerarIdeVinculo.
    const bool nisOpcional = categoria == 901 || categoria == 903 || categoria == 904;
    Gerador.wGrupo(nome);
    if (admissao) Gerador.wCampo(tcStr, "", "cpfTrab", 11, 11, 1, trab.CpfTrab);
    Gerador.wCampo(tcStr, "", "nisTrab", 1, 11, nisOpcional ? 0 : 1, trab.NisTrab);
    Gerador.wCampo(tcStr, "", "nmTrab", 1, 70, 1, trab.NmTrab);
    Gerador.wCampo(tcStr, "", "sexo", 1, 1, 1, trab.Sexo);
    Gerador.wCampo(tcStr, "", "racaCor", 1, 1, 1, std::to_string(trab.RacaCor));
    // Values outside 1 to 5, such as an unset 0, leave the element out instead of writing a code
    // that does not exist.
    if (trab.EstCiv >= 1 && trab.EstCiv <= 5)
        Gerador.wCampo(tcStr, "", "estCiv", 1, 1, 0, std::to_string(trab.EstCiv));
    Gerador.wCampo(tcStr, "", "grauInstr", 2, 2, 1, trab.GrauInstr);
    // Only variant 2 has this element, and its place is between grauInstr and nmSoc.
    if (variante == 2) Gerador.wCampo(tcStr, "", "indPriEmpr", 1, 1, 0, SimNaoParaCodigo(trab.IndPriEmpr));
    Gerador.wCampo(tcStr, "", "nmSoc", 1, 70, 0, trab.nmSoc);
    // The registration change carries the birth group only from layout 2.4.02 on.
    if (admissao || Componente().Configuracoes().Geral().VersaoDF == TVersaoeSocial::ve02_04_02)
        GerarNascimento(trab.Nascimento);
    GerarDocumentos(trab.Documentos);
    // ExtrangeiroSN decides only which kind of address is written. The foreign worker group that
    // follows depends on its own arrival date, so one can appear without the other.
    GerarEndereco(trab.Endereco, trab.ExtrangeiroSN);
    GerarTrabEstrangeiro(trab.TrabEstrangeiro);
    GerarInfoDeficiencia(trab.InfoDeficiencia, variante);
    GerarDependentes(trab.Dependente);
    // Retirement belongs to variants 1 and 2; even then the group appears only for a retired
    // worker.
    if (variante == 1 || variante == 2) GerarAposentadoria(trab.Aposentadoria);
    GerarContato(trab.Contato);
    Gerador.wGrupo(fechar(nome));
}

void TeSocialEventoTrabalhador::GerarNascimento(const TNascimento& n) {
    Gerador.wGrupo("nascimento");
    Gerador.wCampo(tcDat, "", "dtNascto", 10, 10, 1, n.dtNascto);
    // 0 stands for no municipality. It has to be tested here, because std::to_string would turn it
    // into the non-empty text "0".
    if (n.codMunic != 0) Gerador.wCampo(tcStr, "", "codMunic", 1, 7, 0, std::to_string(n.codMunic));
    Gerador.wCampo(tcStr, "", "uf", 2, 2, 0, n.UF);
    Gerador.wCampo(tcStr, "", "paisNascto", 1, 3, 1, n.PaisNascto);
    Gerador.wCampo(tcStr, "", "paisNac", 1, 3, 1, n.PaisNac);
    Gerador.wCampo(tcStr, "", "nmMae", 1, 70, 0, n.NmMae);
    Gerador.wCampo(tcStr, "", "nmPai", 1, 70, 0, n.NmPai);
    Gerador.wGrupo("/nascimento");
}

// Each document depends on its own number: a blank number drops that document even if its issuer
// or dates are filled. The outer group is written in any case, so a worker without documents gets
// an empty one.
void TeSocialEventoTrabalhador::GerarDocumentos(const TDocumentos& d) {
    Gerador.wGrupo("documentos");
    if (texto::Preenchido(d.CTPS.NrCtps)) {
        Gerador.wGrupo("CTPS");
        Gerador.wCampo(tcStr, "", "nrCtps", 1, 11, 1, d.CTPS.NrCtps);
        Gerador.wCampo(tcStr, "", "serieCtps", 1, 5, 1, d.CTPS.SerieCtps);
        Gerador.wCampo(tcStr, "", "ufCtps", 2, 2, 1, d.CTPS.UfCtps);
        Gerador.wGrupo("/CTPS");
    }
    // Writes the part that RIC, RG, RNE and OC have in common and leaves the group open on
    // purpose: OC still has to add dtValid. Each caller must therefore write the closing tag
    // itself.
    auto documento = [this](std::string_view grupo, std::string_view tagNumero, const std::string& numero,
                            const std::string& orgao, const DataHora& expedicao) {
        Gerador.wGrupo(grupo);
        Gerador.wCampo(tcStr, "", tagNumero, 1, 14, 1, numero);
        Gerador.wCampo(tcStr, "", "orgaoEmissor", 1, 20, 1, orgao);
        Gerador.wCampo(tcDat, "", "dtExped", 10, 10, 0, expedicao);
    };
    if (texto::Preenchido(d.RIC.NrRic)) {
        documento("RIC", "nrRic", d.RIC.NrRic, d.RIC.OrgaoEmissor, d.RIC.DtExped);
        Gerador.wGrupo("/RIC");
    }
    if (texto::Preenchido(d.RG.NrRg)) {
        documento("RG", "nrRg", d.RG.NrRg, d.RG.OrgaoEmissor, d.RG.DtExped);
        Gerador.wGrupo("/RG");
    }
    if (texto::Preenchido(d.RNE.NrRne)) {
        documento("RNE", "nrRne", d.RNE.NrRne, d.RNE.OrgaoEmissor, d.RNE.DtExped);
        Gerador.wGrupo("/RNE");
    }
    if (texto::Preenchido(d.OC.NrOc)) {
        documento("OC", "nrOc", d.OC.NrOc, d.OC.OrgaoEmissor, d.OC.DtExped);
        // OC is the only one of the four with an expiry date, added before its group is closed.
        Gerador.wCampo(tcDat, "", "dtValid", 10, 10, 0, d.OC.DtValid);
        Gerador.wGrupo("/OC");
    }
    if (texto::Preenchido(d.CNH.nrRegCnh)) {
        // The driving licence does not use the shared writer: it has no issuing body, its number
        // may have 12 characters, and its state stands between the two dates.
        Gerador.wGrupo("CNH");
        Gerador.wCampo(tcStr, "", "nrRegCnh", 1, 12, 1, d.CNH.nrRegCnh);
        Gerador.wCampo(tcDat, "", "dtExped", 10, 10, 0, d.CNH.DtExped);
        Gerador.wCampo(tcStr, "", "ufCnh", 2, 2, 1, UFParaCodigo(d.CNH.ufCnh));
        Gerador.wCampo(tcDat, "", "dtValid", 10, 10, 1, d.CNH.DtValid);
        Gerador.wCampo(tcDat, "", "dtPriHab", 10, 10, 0, d.CNH.dtPriHab);
        Gerador.wCampo(tcStr, "", "categoriaCnh", 1, 2, 1, CategoriaCnhParaCodigo(d.CNH.categoriaCnh));
        Gerador.wGrupo("/CNH");
    }
    Gerador.wGrupo("/documentos");
}

void TeSocialEventoTrabalhador::GerarEndereco(const TEndereco& e, bool exterior) {
    Gerador.wGrupo("endereco");
    // Exactly one of the two forms is written. Data in the other one is ignored, so the flag has
    // to agree with the part that was filled.
    if (!exterior) {
        const TBrasil& b = e.Brasil;
        Gerador.wGrupo("brasil");
        Gerador.wCampo(tcStr, "", "tpLograd", 1, 4, 1, b.TpLograd);
        Gerador.wCampo(tcStr, "", "dscLograd", 1, 80, 1, b.DscLograd);
        Gerador.wCampo(tcStr, "", "nrLograd", 1, 10, 1, b.NrLograd);
        Gerador.wCampo(tcStr, "", "complemento", 1, 30, 0, b.Complemento);
        Gerador.wCampo(tcStr, "", "bairro", 1, 60, 0, b.Bairro);
        Gerador.wCampo(tcStr, "", "cep", 1, 8, 1, b.Cep);
        // Required in a Brazilian address, so a 0 is not skipped here as it is in GerarNascimento.
        Gerador.wCampo(tcStr, "", "codMunic", 7, 7, 1, std::to_string(b.CodMunic));
        Gerador.wCampo(tcStr, "", "uf", 2, 2, 1, UFParaCodigo(b.UF));
        Gerador.wGrupo("/brasil");
    } else {
        const TExterior& x = e.Exterior;
        Gerador.wGrupo("exterior");
        Gerador.wCampo(tcStr, "", "paisResid", 1, 3, 1, x.PaisResid);
        Gerador.wCampo(tcStr, "", "dscLograd", 1, 80, 1, x.DscLograd);
        Gerador.wCampo(tcStr, "", "nrLograd", 1, 10, 1, x.NrLograd);
        Gerador.wCampo(tcStr, "", "complemento", 1, 30, 0, x.Complemento);
        Gerador.wCampo(tcStr, "", "bairro", 1, 60, 0, x.Bairro);
        Gerador.wCampo(tcStr, "", "nmCid", 1, 50, 1, x.NmCid);
        Gerador.wCampo(tcStr, "", "codPostal", 1, 12, 0, x.CodPostal);
        Gerador.wGrupo("/exterior");
    }
    Gerador.wGrupo("/endereco");
}

void TeSocialEventoTrabalhador::GerarTrabEstrangeiro(const TTrabEstrangeiro& t) {
    // The arrival date is the key: without it the group is left out, even if the classification or
    // the family fields are filled.
    if (t.DtChegada.dataZero()) return;
    Gerador.wGrupo("trabEstrangeiro");
    Gerador.wCampo(tcDat, "", "dtChegada", 10, 10, 1, t.DtChegada);
    Gerador.wCampo(tcStr, "", "classTrabEstrang", 1, 2, 1, ClassTrabEstrangParaCodigo(t.ClassTrabEstrang));
    Gerador.wCampo(tcStr, "", "casadoBr", 1, 1, 1, t.CasadoBr);
    Gerador.wCampo(tcStr, "", "filhosBr", 1, 1, 1, t.FilhosBr);
    Gerador.wGrupo("/trabEstrangeiro");
}

void TeSocialEventoTrabalhador::GerarInfoDeficiencia(const TInfoDeficiencia& d, int variante) {
    // This order must match the order of tags below, since the two arrays are read with the same
    // index. A new flag needs an entry in both and a higher loop limit.
    const tpSimNao flags[] = {d.DefFisica, d.DefVisual, d.DefAuditiva, d.DefMental, d.DefIntelectual, d.ReabReadap};
    bool algum = false;
    // One yes among the six is enough to write the group. infoCota is not among them, so a yes
    // there alone produces nothing.
    for (tpSimNao f : flags) algum = algum || f == tpSimNao::tpSim;
    if (!algum) return;
    const char* tags[] = {"defFisica", "defVisual", "defAuditiva", "defMental", "defIntelectual", "reabReadap"};
    Gerador.wGrupo("infoDeficiencia");
    // Once the group exists all six elements are written, those answered no included.
    for (int i = 0; i < 6; ++i) Gerador.wCampo(tcStr, "", tags[i], 1, 1, 1, SimNaoParaCodigo(flags[i]));
    // Variant 3 has no infoCota element; the observation after it is common to the variants and
    // optional.
    if (variante != 3) Gerador.wCampo(tcStr, "", "infoCota", 1, 1, 1, SimNaoParaCodigo(d.infoCota));
    Gerador.wCampo(tcStr, "", "observacao", 1, 255, 0, d.Observacao);
    Gerador.wGrupo("/infoDeficiencia");
}

void TeSocialEventoTrabalhador::GerarDependentes(const TDependenteCollection& lista) {
    // Each dependant gets a group of its own, and an empty list writes nothing at all.
    for (const TDependenteCollectionItem& d : lista) {
        Gerador.wGrupo("dependente");
        Gerador.wCampo(tcStr, "", "tpDep", 1, 2, 1, TpDepParaCodigo(d.tpDep));
        Gerador.wCampo(tcStr, "", "nmDep", 1, 70, 1, d.nmDep);
        Gerador.wCampo(tcDat, "", "dtNascto", 10, 10, 1, d.dtNascto);
        Gerador.wCampo(tcStr, "", "cpfDep", 11, 11, 0, d.cpfDep);
        Gerador.wCampo(tcStr, "", "depIRRF", 1, 1, 1, SimNaoParaCodigo(d.depIRRF));
        Gerador.wCampo(tcStr, "", "depSF", 1, 1, 1, SimNaoParaCodigo(d.depSF));
        Gerador.wCampo(tcStr, "", "incTrab", 1, 1, 1, SimNaoParaCodigo(d.incTrab));
        Gerador.wGrupo("/dependente");
    }
    // The alert comes after the loop: with 100 dependants all 100 are in the text, and the alert
    // is added to it.
    AlertarOcorrencias(lista.Count(), "dependente", "Lista de Dependentes");
}

void TeSocialEventoTrabalhador::GerarAposentadoria(const TAposentadoria& a) {
    // The group exists only to say yes, so a no is expressed by its absence and not by a code.
    if (a.TrabAposent != tpSimNao::tpSim) return;
    Gerador.wGrupo("aposentadoria");
    Gerador.wCampo(tcStr, "", "trabAposent", 1, 1, 1, SimNaoParaCodigo(a.TrabAposent));
    Gerador.wGrupo("/aposentadoria");
}

void TeSocialEventoTrabalhador::GerarContato(const TContatoTrabalhador& c) {
    // Has no key field: the group is written even when the four entries are empty, all of them
    // being optional.
    Gerador.wGrupo("contato");
    Gerador.wCampo(tcStr, "", "fonePrinc", 0, 13, 0, c.FonePrinc);
    Gerador.wCampo(tcStr, "", "foneAlternat", 0, 13, 0, c.FoneAlternat);
    Gerador.wCampo(tcStr, "", "emailPrinc", 0, 60, 0, c.EmailPrinc);
    Gerador.wCampo(tcStr, "", "emailAlternat", 0, 60, 0, c.EmailAlternat);
    Gerador.wGrupo("/contato");
}

// ---------------------------------------------------------------------------
// Bond

void TeSocialEventoTrabalhador::GerarVinculo(const TVinculo& v, int variante) {
    Gerador.wGrupo("vinculo");
    // Variant 3 reduces the bond to tpRegPrev alone. The registration number, the regime, the
    // contract and everything after them are skipped, even if the object holds them.
    if (variante != 3) {
        Gerador.wCampo(tcStr, "", "matricula", 1, 30, 1, v.Matricula);
        Gerador.wCampo(tcStr, "", "tpRegTrab", 1, 1, 1, TpRegTrabParaCodigo(v.TpRegTrab));
    }
    Gerador.wCampo(tcStr, "", "tpRegPrev", 1, 1, 1, TpRegPrevParaCodigo(v.TpRegPrev));
    if (variante != 3) {
        // Only variant 2 can refer to a preliminary record, and only when its receipt number is
        // filled.
        if (variante == 2 && texto::Preenchido(v.NrRecInfPrelim))
            Gerador.wCampo(tcStr, "", "nrRecInfPrelim", 0, 40, 0, v.NrRecInfPrelim);
        Gerador.wCampo(tcStr, "", "cadIni", 1, 1, 1, SimNaoParaCodigo(v.cadIni));
        // Both regime writers are called and each decides by its own key field, not by tpRegTrab.
        // With neither key filled, infoRegimeTrab stays empty; with both filled, both groups
        // appear.
        Gerador.wGrupo("infoRegimeTrab");
        GerarInfoCeletista(v.InfoRegimeTrab.InfoCeletista);
        GerarInfoEstatutario(v.InfoRegimeTrab.InfoEstatutario);
        Gerador.wGrupo("/infoRegimeTrab");
        // The regime is handed over as well because the working hours inside the contract depend
        // on the type of working day stored there.
        GerarInfoContrato(v.InfoContrato, variante, v.InfoRegimeTrab);
        GerarSucessaoVinc(v.SucessaoVinc);
        GerarTransfDom(v.transfDom);
        // Leave and dismissal are limited to variants 1 and 2, and each is further skipped while
        // its date is zero.
        if (variante == 1 || variante == 2) {
            GerarAfastamento(v.Afastamento);
            GerarDesligamento(v.Desligamento);
        }
    }
    Gerador.wGrupo("/vinculo");
}

void TeSocialEventoTrabalhador::GerarInfoCeletista(const TInfoCeletista& c) {
    // The key is the union's CNPJ, not the admission date: while it is blank the whole group is
    // dropped, including FGTS, temporary work and apprenticeship.
    if (!texto::Preenchido(c.cnpjSindCategProf)) return;
    Gerador.wGrupo("infoCeletista");
    Gerador.wCampo(tcDat, "", "dtAdm", 10, 10, 1, c.DtAdm);
    Gerador.wCampo(tcStr, "", "tpAdmissao", 1, 1, 1, TpAdmissaoParaCodigo(c.TpAdmissao));
    Gerador.wCampo(tcStr, "", "indAdmissao", 1, 1, 1, IndAdmissaoParaCodigo(c.IndAdmissao));
    Gerador.wCampo(tcStr, "", "tpRegJor", 1, 1, 1, TpRegJorParaCodigo(c.TpRegJor));
    Gerador.wCampo(tcStr, "", "natAtividade", 1, 1, 1, NatAtividadeParaCodigo(c.NatAtividade));
    // A month number; anything outside 1 to 12, such as an unset 0, leaves the element out.
    if (c.dtBase >= 1 && c.dtBase <= 12) Gerador.wCampo(tcStr, "", "dtBase", 0, 2, 0, std::to_string(c.dtBase));
    Gerador.wCampo(tcStr, "", "cnpjSindCategProf", 14, 14, 1, c.cnpjSindCategProf);

    // The code is converted once because it is both written and compared: only option "1" has a
    // date, so a date stored with another option is not written.
    const std::string opcao = OpcFGTSParaCodigo(c.FGTS.OpcFGTS);
    Gerador.wGrupo("FGTS");
    Gerador.wCampo(tcStr, "", "opcFGTS", 1, 1, 1, opcao);
    if (opcao == "1") Gerador.wCampo(tcDat, "", "dtOpcFGTS", 0, 10, 0, c.FGTS.DtOpcFGTS);
    Gerador.wGrupo("/FGTS");

    GerarTrabTemporario(c.TrabTemporario);
    GerarAprend(c.aprend);
    Gerador.wGrupo("/infoCeletista");
}

void TeSocialEventoTrabalhador::GerarTrabTemporario(const TTrabTemporario& t) {
    // 0 or less means that this is not temporary work. From 1 upwards the group is written
    // together with ideTomadorServ, which has no test of its own.
    if (t.hipLeg <= 0) return;
    Gerador.wGrupo("trabTemporario");
    Gerador.wCampo(tcInt, "", "hipLeg", 1, 1, 1, t.hipLeg);
    Gerador.wCampo(tcStr, "", "justContr", 1, 999, 1, t.justContr);
    Gerador.wCampo(tcInt, "", "tpInclContr", 1, 1, 1, TpInclContrParaCodigo(t.tpinclContr));

    const TIdeTomadorServ& tom = t.IdeTomadorServ;
    Gerador.wGrupo("ideTomadorServ");
    Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 1, TpInscParaCodigo(tom.TpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 1, tom.NrInsc);
    // The establishment is a second, optional inscription inside the hiring company's group. Both
    // use the tags tpInsc and nrInsc, told apart only by the group around them.
    if (texto::Preenchido(tom.ideEstabVinc.NrInsc)) {
        Gerador.wGrupo("ideEstabVinc");
        Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 1, TpInscParaCodigo(tom.ideEstabVinc.TpInsc));
        Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 1, tom.ideEstabVinc.NrInsc);
        Gerador.wGrupo("/ideEstabVinc");
    }
    Gerador.wGrupo("/ideTomadorServ");

    // One group per replaced worker. More than nine are still written and only raise the alert
    // below.
    for (const TIdeTrabSubstituidoCollectionItem& s : t.IdeTrabSubstituido) {
        Gerador.wGrupo("ideTrabSubstituido");
        Gerador.wCampo(tcStr, "", "cpfTrabSubst", 11, 11, 1, s.CpfTrabSubst);
        Gerador.wGrupo("/ideTrabSubstituido");
    }
    alertarLimite(t.IdeTrabSubstituido.Count(), 9, "ideTrabSubstituido", "Lista de Trabalhadores Substituido");
    Gerador.wGrupo("/trabTemporario");
}

void TeSocialEventoTrabalhador::GerarAprend(const TAprend& a) {
    // Apprenticeship is recognised by the inscription number alone; the type by itself does not
    // produce the group.
    if (!texto::Preenchido(a.NrInsc)) return;
    Gerador.wGrupo("aprend");
    Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 1, TpInscParaCodigo(a.TpInsc));
    Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 1, a.NrInsc);
    Gerador.wGrupo("/aprend");
}

void TeSocialEventoTrabalhador::GerarInfoEstatutario(const TInfoEstatutario& e) {
    // The appointment date is the key for the statutory regime. Without it neither the pension
    // plan nor the court decision is written.
    if (e.DtNomeacao.dataZero()) return;
    Gerador.wGrupo("infoEstatutario");
    Gerador.wCampo(tcStr, "", "indProvim", 1, 1, 1, IndProvimParaCodigo(e.IndProvim));
    Gerador.wCampo(tcStr, "", "tpProv", 1, 2, 1, TpProvParaCodigo(e.TpProv));
    Gerador.wCampo(tcDat, "", "dtNomeacao", 10, 10, 1, e.DtNomeacao);
    Gerador.wCampo(tcDat, "", "dtPosse", 10, 10, 0, e.DtPosse);
    Gerador.wCampo(tcDat, "", "dtExercicio", 10, 10, 0, e.DtExercicio);
    const std::string plano = TpPlanRPParaCodigo(e.tpPlanRP);
    // Code "0" means that no plan is given, so the element is left out rather than written with 0.
    if (plano != "0") Gerador.wCampo(tcInt, "", "tpPlanRP", 0, 1, 0, plano);
    // A court decision is a group inside the statutory one and appears only when its process
    // number is filled.
    if (texto::Preenchido(e.infoDecJud.nrProcJud)) {
        Gerador.wGrupo("infoDecJud");
        Gerador.wCampo(tcStr, "", "nrProcJud", 1, 20, 1, e.infoDecJud.nrProcJud);
        Gerador.wGrupo("/infoDecJud");
    }
    Gerador.wGrupo("/infoEstatutario");
}

void TeSocialEventoTrabalhador::GerarInfoContrato(const TInfoContrato& c, int variante,
                                                  const TInfoRegimeTrab& regime) {
    // Unlike most groups of the bond, the contract has no key field: it is written whenever this
    // method is called, together with its pay, duration and workplace groups.
    Gerador.wGrupo("infoContrato");
    Gerador.wCampo(tcStr, "", "codCargo", 0, 30, 0, c.CodCargo);
    Gerador.wCampo(tcStr, "", "codFuncao", 0, 30, 0, c.CodFuncao);
    Gerador.wCampo(tcStr, "", "codCateg", 1, 3, 1, std::to_string(c.CodCateg));
    Gerador.wCampo(tcStr, "", "codCarreira", 0, 30, 0, c.codCarreira);
    Gerador.wCampo(tcDat, "", "dtIngrCarr", 0, 10, 0, c.dtIngrCarr);
    GerarRemuneracao(c.Remuneracao);
    GerarDuracao(c.Duracao, variante);
    GerarLocalTrabalho(c.LocalTrabalho);
    // The type of working day is read from InfoCeletista even when that group itself was left out,
    // so its stored value also decides for a statutory bond whether the hours appear.
    if (regime.InfoCeletista.TpRegJor == tpTpRegJor::rjSubmetidosHorarioTrabalho)
        GerarHorContratual(c.HorContratual);
    GerarFiliacaoSindical(c.FiliacaoSindical);
    GerarAlvaraJudicial(c.AlvaraJudicial);
    GerarObservacoes(c.observacoes);
    Gerador.wGrupo("/infoContrato");
}

void TeSocialEventoTrabalhador::GerarRemuneracao(const TRemuneracao& r) {
    // The unit's code decides about the description: it is written only with "6" or "7", and a
    // text stored with another unit is ignored.
    const std::string unidade = UndSalFixoParaCodigo(r.UndSalFixo);
    Gerador.wGrupo("remuneracao");
    Gerador.wCampo(tcDe2, "", "vrSalFx", 1, 14, 1, r.VrSalFx);
    Gerador.wCampo(tcStr, "", "undSalFixo", 1, 1, 1, unidade);
    if (unidade == "6" || unidade == "7") Gerador.wCampo(tcStr, "", "dscSalVar", 0, 255, 0, r.DscSalVar);
    Gerador.wGrupo("/remuneracao");
}

void TeSocialEventoTrabalhador::GerarDuracao(const TDuracao& d, int variante) {
    const std::string tipo = TpContrParaCodigo(d.TpContr);
    Gerador.wGrupo("duracao");
    Gerador.wCampo(tcStr, "", "tpContr", 1, 1, 1, tipo);
    // Only a contract of type "2" has an end date. The clause element is narrower still: it also
    // needs variant 1 or 2, so variant 3 or higher gets the date alone.
    if (tipo == "2") {
        Gerador.wCampo(tcDat, "", "dtTerm", 10, 10, 0, d.dtTerm);
        if (variante == 1 || variante == 2)
            Gerador.wCampo(tcStr, "", "clauAssec", 1, 1, 0, SimNaoParaCodigo(d.clauAssec));
    }
    Gerador.wGrupo("/duracao");
}

void TeSocialEventoTrabalhador::GerarLocalTrabalho(const TLocalTrabalho& l) {
    // The two kinds of workplace are tested separately, by inscription number and by street type.
    // Either, both or neither can appear inside the outer group.
    Gerador.wGrupo("localTrabalho");
    const TLocalTrabGeral& g = l.LocalTrabGeral;
    if (texto::Preenchido(g.NrInsc)) {
        Gerador.wGrupo("localTrabGeral");
        Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 1, TpInscParaCodigo(g.TpInsc));
        Gerador.wCampo(tcStr, "", "nrInsc", 1, 15, 1, g.NrInsc);
        Gerador.wCampo(tcStr, "", "descComp", 0, 80, 0, g.DescComp);
        Gerador.wGrupo("/localTrabGeral");
    }
    const TLocalTrabDom& d = l.LocalTrabDom;
    // The street type is the key for the home address; a filled street or postal code without it
    // is not written.
    if (texto::Preenchido(d.TpLograd)) {
        Gerador.wGrupo("localTrabDom");
        Gerador.wCampo(tcStr, "", "tpLograd", 1, 4, 1, d.TpLograd);
        Gerador.wCampo(tcStr, "", "dscLograd", 1, 80, 1, d.DscLograd);
        Gerador.wCampo(tcStr, "", "nrLograd", 1, 10, 1, d.NrLograd);
        Gerador.wCampo(tcStr, "", "complemento", 0, 30, 0, d.Complemento);
        Gerador.wCampo(tcStr, "", "bairro", 0, 60, 0, d.Bairro);
        Gerador.wCampo(tcStr, "", "cep", 1, 8, 1, d.Cep);
        Gerador.wCampo(tcStr, "", "codMunic", 7, 7, 1, std::to_string(d.CodMunic));
        Gerador.wCampo(tcStr, "", "uf", 2, 2, 1, UFParaCodigo(d.Uf));
        Gerador.wGrupo("/localTrabDom");
    }
    Gerador.wGrupo("/localTrabalho");
}

void TeSocialEventoTrabalhador::GerarHorContratual(const THorContratual& h) {
    // Type "9" is the only one with a free description, so a text stored with another type is left
    // out.
    const std::string jornada = TpJornadaParaCodigo(h.TpJornada);
    Gerador.wGrupo("horContratual");
    Gerador.wCampo(tcDe2, "", "qtdHrsSem", 0, 4, 0, h.QtdHrsSem);
    Gerador.wCampo(tcStr, "", "tpJornada", 1, 1, 1, jornada);
    if (jornada == "9") Gerador.wCampo(tcStr, "", "dscTpJorn", 0, 100, 0, h.DscTpJorn);
    Gerador.wCampo(tcStr, "", "tmpParc", 1, 1, 1, TmpParcParaCodigo(h.tmpParc));
    // Each item pairs one weekday code with one schedule code. Nothing here rejects a repeated
    // day: both entries are written, and only the total is compared with the common limit.
    for (const THorarioCollectionItem& i : h.horario) {
        Gerador.wGrupo("horario");
        Gerador.wCampo(tcStr, "", "dia", 1, 1, 1, DiaSemanaParaCodigo(i.Dia));
        Gerador.wCampo(tcStr, "", "codHorContrat", 1, 30, 1, i.CodHorContrat);
        Gerador.wGrupo("/horario");
    }
    AlertarOcorrencias(h.horario.Count(), "horario", "Lista de Diárias do Horário Contatual");
    Gerador.wGrupo("/horContratual");
}

void TeSocialEventoTrabalhador::GerarFiliacaoSindical(const TFiliacaoSindical& f) {
    // Here the limit is two: a third membership is written like the others and adds the alert.
    for (const TFiliacaoSindicalItem& i : f) {
        Gerador.wGrupo("filiacaoSindical");
        Gerador.wCampo(tcStr, "", "cnpjSindTrab", 1, 14, 1, i.CnpjSindTrab);
        Gerador.wGrupo("/filiacaoSindical");
    }
    alertarLimite(f.Count(), 2, "filiacaoSindical", "Lista de Filiação Sindical");
}

void TeSocialEventoTrabalhador::GerarAlvaraJudicial(const TAlvaraJudicial& a) {
    // A blank process number means that there is no court permit, and the group is omitted.
    if (!texto::Preenchido(a.NrProcJud)) return;
    Gerador.wGrupo("alvaraJudicial");
    Gerador.wCampo(tcStr, "", "nrProcJud", 1, 20, 1, a.NrProcJud);
    Gerador.wGrupo("/alvaraJudicial");
}

void TeSocialEventoTrabalhador::GerarObservacoes(const TObservacoesCollection& o) {
    // Each remark becomes a separate group with a single required element, so an empty list leaves
    // no trace in the contract.
    for (const TObservacoesCollectionItem& i : o) {
        Gerador.wGrupo("observacoes");
        Gerador.wCampo(tcStr, "", "observacao", 1, 255, 1, i.observacao);
        Gerador.wGrupo("/observacoes");
    }
    AlertarOcorrencias(o.Count(), "observacoes", "Lista de Observações");
}

void TeSocialEventoTrabalhador::GerarSucessaoVinc(const TSucessaoVinc& s) {
    // The previous employer's CNPJ is the key. A transfer date or old registration number without
    // it is not written.
    if (!texto::Preenchido(s.cnpjEmpregAnt)) return;
    Gerador.wGrupo("sucessaoVinc");
    Gerador.wCampo(tcStr, "", "cnpjEmpregAnt", 14, 14, 1, s.cnpjEmpregAnt);
    Gerador.wCampo(tcStr, "", "matricAnt", 0, 30, 0, s.MatricAnt);
    Gerador.wCampo(tcDat, "", "dtTransf", 10, 10, 1, s.dtTransf);
    Gerador.wCampo(tcStr, "", "observacao", 0, 255, 0, s.Observacao);
    Gerador.wGrupo("/sucessaoVinc");
}

void TeSocialEventoTrabalhador::GerarTransfDom(const TtransfDom& t) {
    // Works like GerarSucessaoVinc, but for the transfer of a domestic worker: the key is the CPF
    // of the person replaced, and there is no remark.
    if (!texto::Preenchido(t.cpfSubstituido)) return;
    Gerador.wGrupo("transfDom");
    Gerador.wCampo(tcStr, "", "cpfSubstituido", 11, 11, 1, t.cpfSubstituido);
    Gerador.wCampo(tcStr, "", "matricAnt", 0, 30, 0, t.matricAnt);
    Gerador.wCampo(tcDat, "", "dtTransf", 10, 10, 1, t.dtTransf);
    Gerador.wGrupo("/transfDom");
}

void TeSocialEventoTrabalhador::GerarAfastamento(const TAfastamento& a) {
    // A zero start date means that the worker is not on leave, and the reason code is then
    // ignored.
    if (a.DtIniAfast.dataZero()) return;
    Gerador.wGrupo("afastamento");
    Gerador.wCampo(tcDat, "", "dtIniAfast", 10, 10, 1, a.DtIniAfast);
    // The codes have two digits, longer than the element's declared limit:
    // written whole, with the writer's alert.
    Gerador.wCampo(tcStr, "", "codMotAfast", 1, 1, 1, MotivoAfastamentoParaCodigo(a.codMotAfast));
    Gerador.wGrupo("/afastamento");
}

void TeSocialEventoTrabalhador::GerarDesligamento(const TDesligamento& d) {
    // A zero date means that the bond is still open. The date is also the only content, so no
    // reason for the dismissal is carried here.
    if (d.DtDeslig.dataZero()) return;
    Gerador.wGrupo("desligamento");
    Gerador.wCampo(tcDat, "", "dtDeslig", 10, 10, 1, d.DtDeslig);
    Gerador.wGrupo("/desligamento");
}

}  // namespace zorv::esocial
