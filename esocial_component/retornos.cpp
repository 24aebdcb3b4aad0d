/*
 * Fills the return structures of a batch sending and of a batch query from the answer's XML. Both
 * LerXml methods take their root at level 1 and share lerCabecalho for level 2; the query goes on
 * to the events at level 3, their returns at levels 4 to 7 and the contract at levels 8 to 10. The
 * reader keeps state: rExtrai replaces the current group that the field reads use, so a group's
 * own fields must be read before a group inside it is taken. An absent group is skipped and leaves
 * its fields as they were.
 */
#include "retornos.h"

#include <exception>

#include "texto.h"

namespace zorv::esocial {
namespace {

std::string str(TLeitor& l, std::string_view tag) { return l.rCampo(tcStr, tag).texto(); }
// An absent or empty element gives 0, so the caller cannot tell it from a written 0.
int inteiro(TLeitor& l, std::string_view tag) { return static_cast<int>(l.rCampo(tcInt, tag).inteiro()); }
DataHora dataHora(TLeitor& l, std::string_view tag) { return l.rCampo(tcDatHor, tag).dataHora(); }
DataHora data(TLeitor& l, std::string_view tag) { return l.rCampo(tcDat, tag).dataHora(); }

// A code through its table; the table's first value when it is not there.
template <class E>
E codigo(TLeitor& l, std::string_view tag, E (*conv)(std::string_view, bool&)) {
    // The flag stays here, so callers cannot tell an unknown or absent code from the table's first
    // one.
    bool ok = false;
    return conv(str(l, tag), ok);
}

// Reads from the current group, so the caller must have just taken the group that holds tpInsc and
// nrInsc.
void lerInscricao(TLeitor& l, TInscricao& i) {
    i.TpInsc = codigo(l, "tpInsc", CodigoParaTpInsc);
    i.NrInsc = str(l, "nrInsc");
}

// ocorrencias/ocorrencia at `nivel` and `nivel + 1`, inside the group last
// taken at `nivel - 1`.
void lerOcorrencias(TLeitor& l, int nivel, TOcorrenciasCollection& lista) {
    if (l.rExtrai(nivel, "ocorrencias").empty()) return;
    // Counts until the reader finds no more: with two occurrences, i = 3 gives the empty text and
    // ends the loop. The fields are read from the occurrence that the loop condition has just made
    // current.
    for (int i = 1; !l.rExtrai(nivel + 1, "ocorrencia", "", i).empty(); ++i) {
        TOcorrenciasCollectionItem& o = lista.Add();
        o.Codigo = inteiro(l, "codigo");
        o.Descricao = str(l, "descricao");
        o.Tipo = inteiro(l, "tipo");
        o.Localizacao = str(l, "localizacao");
    }
}

// Expects the root at level 1. The groups taken here at level 2 replace one another, but each is
// searched for in that same root. comTempo is true only for the query; otherwise
// tempoEstimadoConclusao is not touched.
void lerCabecalho(TLeitor& l, TInscricao& empregador, TInscricao& transmissor, TStatus& status,
                  TDadosRecepcaoLote& recepcao, bool comTempo) {
    if (!l.rExtrai(2, "ideEmpregador").empty()) lerInscricao(l, empregador);
    if (!l.rExtrai(2, "ideTransmissor").empty()) lerInscricao(l, transmissor);
    if (!l.rExtrai(2, "status").empty()) {
        status.cdResposta = inteiro(l, "cdResposta");
        status.descResposta = str(l, "descResposta");
        if (comTempo) status.tempoEstimadoConclusao = inteiro(l, "tempoEstimadoConclusao");
        // Comes last because it moves the current group away from status. Searching at level 3
        // keeps to the occurrences inside status, so those of the events do not get mixed in.
        lerOcorrencias(l, 3, status.Ocorrencias);
    }
    if (!l.rExtrai(2, "dadosRecepcaoLote").empty()) {
        recepcao.dhRecepcao = dataHora(l, "dhRecepcao");
        recepcao.versaoAplicRecepcao = str(l, "versaoAplicativoRecepcao");
        recepcao.Protocolo = str(l, "protocoloEnvio");
    }
}

// Expects the contract at level 7, where lerEvento has taken it. Each level 8 group is searched
// for in the whole contract, so taking one does not hinder the next, and those that are absent are
// skipped.
void lerContrato(TLeitor& l, TContrato& c) {
    if (!l.rExtrai(8, "ideEmpregador").empty()) lerInscricao(l, c.ideEmpregador);
    if (!l.rExtrai(8, "trabalhador").empty()) {
        c.trabalhador.cpfTrab = str(l, "cpfTrab");
        c.trabalhador.nisTrab = str(l, "nisTrab");
        c.trabalhador.nmTrab = str(l, "nmTrab");
    }
    if (!l.rExtrai(8, "infoDeficiencia").empty()) c.infoDeficiencia.infoCota = str(l, "infoCota");
    if (!l.rExtrai(8, "vinculo").empty()) c.vinculo.matricula = str(l, "matricula");
    if (!l.rExtrai(8, "infoCeletista").empty()) {
        c.infoCeletista.dtAdm = data(l, "dtAdm");
        c.infoCeletista.tpRegJor = codigo(l, "tpRegJor", CodigoParaTpRegJor);
        c.infoCeletista.dtBase = data(l, "dtBase");
        c.infoCeletista.cnpjSindCategProf = str(l, "cnpjSindCategProf");
    }
    if (!l.rExtrai(8, "infoEstatutario").empty()) {
        c.infoEstatutario.dtPosse = data(l, "dtPosse");
        c.infoEstatutario.dtExercicio = data(l, "dtExercicio");
    }
    if (!l.rExtrai(8, "infoContrato").empty()) {
        // Read before cargo and funcao are taken, since they replace infoContrato as the current
        // group.
        c.infoContrato.codCateg = str(l, "codCateg");
        // codCBO occurs in both cargo and funcao; taking each one at level 9 before reading keeps
        // the two values apart.
        if (!l.rExtrai(9, "cargo").empty()) {
            c.infoContrato.cargo.codCargo = str(l, "codCargo");
            c.infoContrato.cargo.nmCargo = str(l, "nmCargo");
            c.infoContrato.cargo.codCBO = str(l, "codCBO");
        }
        if (!l.rExtrai(9, "funcao").empty()) {
            c.infoContrato.funcao.codFuncao = str(l, "codFuncao");
            c.infoContrato.funcao.dscFuncao = str(l, "dscFuncao");
            c.infoContrato.funcao.codCBO = str(l, "codCBO");
        }
    }
    if (!l.rExtrai(8, "remuneracao").empty()) {
        c.remuneracao.vrSalFx = l.rCampo(tcDe2, "vrSalFx").moeda();
        c.remuneracao.undSalFixo = codigo(l, "undSalFixo", CodigoParaUndSalFixo);
        c.remuneracao.dscSalVar = str(l, "dscSalVar");
    }
    if (!l.rExtrai(8, "duracao").empty()) {
        c.duracao.tpContr = codigo(l, "tpContr", CodigoParaTpContr);
        c.duracao.dtTerm = data(l, "dtTerm");
        c.duracao.clauAsseg = str(l, "clauAsseg");
    }
    if (!l.rExtrai(8, "localTrabGeral").empty()) {
        c.localTrabGeral.tpInsc = codigo(l, "tpInsc", CodigoParaTpInsc);
        c.localTrabGeral.nrInsc = str(l, "nrInsc");
        c.localTrabGeral.cnae = str(l, "cnae");
    }
    if (!l.rExtrai(8, "horContratual").empty()) {
        auto& h = c.horContratual;
        // The stop tag makes a qtdHrsSem that starts after the first horario count as absent,
        // which gives 0. std::get throws unless the value holds a Decimal, which is what tcDe2
        // yields.
        h.qtdHrsSem = std::get<Decimal>(l.rCampo(tcDe2, "qtdHrsSem", "horario").conteudo());
        h.tpJornada = codigo(l, "tpJornada", CodigoParaTpJornada);
        h.dscTpJorn = str(l, "dscTpJorn");
        h.tmpParc = codigo(l, "tmpParc", CodigoParaTmpParc);
        // The item's own fields are read before the inner loop, which changes the current group.
        // Taking intervals at level 10 leaves level 8 alone, so the next horario is still counted
        // inside horContratual. Level 10 is the reader's last, so nothing can be taken below an
        // interval.
        for (int i = 1; !l.rExtrai(9, "horario", "", i).empty(); ++i) {
            THorarioConsultaCollectionItem& item = h.horario.Add();
            item.dia = codigo(l, "dia", CodigoParaDiaSemana);
            item.codHorContrat = str(l, "codHorContrat");
            item.hrEntr = str(l, "hrEntr");
            item.hrSaida = str(l, "hrSaida");
            item.durJornada = inteiro(l, "durJornada");
            item.perHorFlexivel = str(l, "perHorFlexivel");
            for (int j = 1; !l.rExtrai(10, "horarioIntervalo", "", j).empty(); ++j) {
                THorarioIntervaloConsulta& iv = item.horarioIntervalo.Add();
                iv.tpInterv = codigo(l, "tpInterv", CodigoParaTpIntervalo);
                iv.durInterv = inteiro(l, "durInterv");
                iv.iniInterv = str(l, "iniInterv");
                iv.termInterv = str(l, "termInterv");
            }
        }
    }
}

void lerEvento(TLeitor& l, TRetEventosCollectionItem& ev) {
    // Both attributes are read first, while the evento taken at level 3 by the caller is still the
    // current group.
    ev.IDEvento = l.rAtributo("Id", "evento");
    const std::string dupl(texto::Aparar(l.rAtributo("evtDupl", "evento")));
    // An absent or blank attribute leaves evtDupl as it was; "true" in any case or "1" sets it,
    // and any other text clears it.
    if (!dupl.empty()) ev.evtDupl = texto::IguaisSemCaixa(dupl, "true") || dupl == "1";

    // The event's return may stand directly in evento or inside the wrapper
    // retornoEvento/eSocial: the eSocial element is looked for anywhere in it.
    if (!l.rExtrai(4, "eSocial").empty() && !l.rExtrai(5, "retornoEvento").empty()) {
        if (!l.rExtrai(6, "ideEmpregador").empty()) lerInscricao(l, ev.IdeEmpregador);
        if (!l.rExtrai(6, "recepcao").empty()) {
            ev.Recepcao.tpAmb = codigo(l, "tpAmb", CodigoParaTpAmb);
            ev.Recepcao.dhRecepcao = dataHora(l, "dhRecepcao");
            ev.Recepcao.versaoAplicRecepcao = str(l, "versaoAppRecepcao");
            ev.Recepcao.Protocolo = str(l, "protocoloEnvioLote");
        }
        if (!l.rExtrai(6, "processamento").empty()) {
            ev.Processamento.cdResposta = inteiro(l, "cdResposta");
            ev.Processamento.descResposta = str(l, "descResposta");
            ev.Processamento.versaoAplicProcLote = str(l, "versaoAppProcessamento");
            ev.Processamento.dhProcessamento = dataHora(l, "dhProcessamento");
            // Uses levels 7 and 8, which the contract below uses again; that works because the
            // occurrences are already copied into the list by then.
            lerOcorrencias(l, 7, ev.Processamento.Ocorrencias);
        }
        if (!l.rExtrai(6, "recibo").empty()) {
            ev.Recibo.nrRecibo = str(l, "nrRecibo");
            ev.Recibo.Hash = str(l, "hash");
            // nrRecibo and hash have to be read before this, because contrato becomes the current
            // group.
            if (!l.rExtrai(7, "contrato").empty()) lerContrato(l, ev.Recibo.Contrato);
        }
    }
    // Searches at level 4, directly inside the evento of level 3, so the totals are read even when
    // the event has no eSocial group. It replaces the eSocial taken at that level and therefore
    // comes after everything read below it.
    for (int i = 1;; ++i) {
        const std::string grupo = l.rExtrai(4, "tot", "", i);
        if (grupo.empty()) break;
        TtotCollectionItem& t = ev.tot.Add();
        t.tipo = l.rAtributo("tipo", "tot");
        // The inner XML lies between the end of the opening tag and the last closing tot tag. With
        // an opening tag of 14 characters and 8 characters of content, inicio is 13 and fim is 22,
        // so 8 characters are taken from position 14. A tot without a closing tag leaves XML
        // unset.
        const size_t inicio = grupo.find('>');
        const size_t fim = grupo.rfind("</tot");
        if (inicio != std::string::npos && fim != std::string::npos && fim > inicio)
            t.XML = std::string(texto::Aparar(std::string_view(grupo).substr(inicio + 1, fim - inicio - 1)));
    }
}

}  // namespace

// The answer's text must already be set in Leitor. False means that the root is absent or that
// reading threw, as for text that is not well-formed or a date whose parts are not numbers; fields
// filled before the exception keep their values.
bool TRetEnvioLote::LerXml() {
    try {
        TLeitor& l = Leitor;
        if (l.rExtrai(1, "retornoEnvioLoteEventos").empty()) return false;
        lerCabecalho(l, IdeEmpregador, IdeTransmissor, Status, DadosRecLote, false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TRetConsultaLote::LerXml() {
    try {
        TLeitor& l = Leitor;
        if (l.rExtrai(1, "retornoProcessamentoLoteEventos").empty()) return false;
        lerCabecalho(l, IdeEmpregador, IdeTransmissor, Status, DadosRecLote, true);
        if (!l.rExtrai(2, "dadosProcessamentoLote").empty())
            DadosProcLote.versaoAplicProcLote = str(l, "versaoAplicativoProcessamentoLote");
        // An answer without retornoEventos still counts as read: the header is filled, the event
        // list gets no items and the result is true.
        if (l.rExtrai(2, "retornoEventos").empty()) return true;
        // lerEvento takes groups only from level 4 down, so retornoEventos stays at level 2 and i
        // goes on counting inside it. The item is added before it is read: if reading throws, it
        // stays in the list partly filled and the result is false.
        for (int i = 1; !l.rExtrai(3, "evento", "", i).empty(); ++i) lerEvento(l, RetEventos.Add());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zorv::esocial
