/*
 * Drives the component's events from build to send. TEventos hands each call to its three groups,
 * and the helper templates reach the event inside an item through the overloaded evento().
 * TEventos::GerarXMLs comes first, because both SaveToFiles and the batch take each event's XML()
 * as it stands. TLoteEventos::GerarXML then copies those texts into Itens, checks identifiers and
 * header numbers, writes the envelope and validates it. The groups and the batch share the
 * component, which supplies configuration, clock and validator.
 */
#include "eventos.h"

#include <string_view>
#include <unordered_set>

#include "documentos.h"
#include "esocial_comp.h"
#include "excecoes.h"
#include "pastas.h"
#include "texto.h"

namespace zorv::esocial {
namespace {

using eventos_detalhe::evento;

constexpr std::string_view kDeclaracaoUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// Carries the same v1_1_1 as kSchemaLote. Change both together, since the batch text declaring
// this namespace is validated against that schema.
constexpr std::string_view kNamespaceLote = "http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1";
constexpr std::string_view kSchemaLote = "EnvioLoteEventos-v1_1_1.xsd";

template <class C>
void gerar(C& colecao) {
    // Nothing here catches, so an event that throws also leaves the later collections and groups
    // of the same run unbuilt.
    for (auto& item : colecao) evento(item).GerarXML();
}

template <class C>
void salvar(C& colecao, const std::string& pasta, TGeradosCollection& gerados) {
    // Counts from 0 in each collection and keeps names apart when two items share the same Id
    // digits: the second S-1010 item with digits 123 gets a name ending in "123-S-1010-1".
    std::size_t indice = 0;
    for (auto& item : colecao) {
        TeSocialEvento& e = evento(item);
        const std::string nome = pasta + SoDigitos(e.Id) + "-" + TipoEventoParaCodigo(item.TipoEvento) + "-" +
                                 std::to_string(indice++);
        // Written before the entry is added, so an event whose save throws is not listed in
        // Gerados.
        e.SaveToFile(nome + ".xml");
        TGeradosCollectionItem& g = gerados.Add();
        g.TipoEvento = item.TipoEvento;
        g.PathNome = nome;
        g.XML = e.XML();
    }
}

// The event folder of the configured employer for the current moment.
std::string pastaEventos(TeSocialComp& c) {
    // Relogio, when set, replaces the system clock. Each group asks for the folder once, so all
    // its files land in the same one even if the time moves on meanwhile.
    const DataHora agora = c.Relogio ? c.Relogio() : AgoraLocal();
    auto& conf = c.Configuracoes();
    std::string pasta(texto::Aparar(conf.Arquivos().GetPatheSocial(conf.Geral().IdEmpregador, agora)));
    // File names are appended directly to this folder, so it must end in a separator. An empty
    // folder stays empty; a lone separator would turn the names into paths from the root.
    if (!pasta.empty() && pasta.back() != kSeparadorPasta) pasta.push_back(kSeparadorPasta);
    return pasta;
}

// Works in one pass over the input, so the ampersands it inserts are not escaped again.
// Apostrophes stay as they are, which is valid because the attributes here use double quotes.
std::string escaparAtributo(std::string_view s) {
    std::string r;
    for (char ch : s) {
        switch (ch) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default: r.push_back(ch);
        }
    }
    return r;
}

// The first line of a validator message.
std::string primeiraLinha(const std::string& s) {
    const size_t p = s.find_first_of("\r\n");
    return p == std::string::npos ? s : s.substr(0, p);
}

}  // namespace

// --- containers

void TIniciais::Clear() {
    // A collection added to a group must also join that group's GerarXMLs, SaveToFiles and Count,
    // plus TEventos::Remover and ParaCadaEvento, which name the collections one by one.
    S1000.Clear();
    S1005.Clear();
}
void TIniciais::GerarXMLs() {
    gerar(S1000);
    gerar(S1005);
}
void TIniciais::SaveToFiles(TGeradosCollection& gerados) {
    const std::string pasta = pastaEventos(componente_);
    salvar(S1000, pasta, gerados);
    salvar(S1005, pasta, gerados);
}
std::size_t TIniciais::Count() const { return S1000.Count() + S1005.Count(); }

void TTabelas::Clear() {
    S1010.Clear();
    S1020.Clear();
    S1030.Clear();
    S1050.Clear();
}
void TTabelas::GerarXMLs() {
    gerar(S1010);
    gerar(S1020);
    gerar(S1030);
    gerar(S1050);
}
void TTabelas::SaveToFiles(TGeradosCollection& gerados) {
    const std::string pasta = pastaEventos(componente_);
    salvar(S1010, pasta, gerados);
    salvar(S1020, pasta, gerados);
    salvar(S1030, pasta, gerados);
    salvar(S1050, pasta, gerados);
}
std::size_t TTabelas::Count() const { return S1010.Count() + S1020.Count() + S1030.Count() + S1050.Count(); }

void TNaoPeriodicos::Clear() {
    S2190.Clear();
    S2200.Clear();
    S2205.Clear();
    S2206.Clear();
}
void TNaoPeriodicos::GerarXMLs() {
    gerar(S2190);
    gerar(S2200);
    gerar(S2205);
    gerar(S2206);
}
void TNaoPeriodicos::SaveToFiles(TGeradosCollection& gerados) {
    const std::string pasta = pastaEventos(componente_);
    salvar(S2190, pasta, gerados);
    salvar(S2200, pasta, gerados);
    salvar(S2205, pasta, gerados);
    salvar(S2206, pasta, gerados);
}
std::size_t TNaoPeriodicos::Count() const { return S2190.Count() + S2200.Count() + S2205.Count() + S2206.Count(); }

// --- TEventos

void TEventos::Clear() {
    Iniciais.Clear();
    Tabelas.Clear();
    NaoPeriodicos.Clear();
    Gerados.Clear();
    componente_.LimparIdentificadores();
}

void TEventos::GerarXMLs() {
    TipoEmpregador = componente_.Configuracoes().Geral().TipoEmpregador;
    Iniciais.GerarXMLs();
    Tabelas.GerarXMLs();
    NaoPeriodicos.GerarXMLs();
}

void TEventos::SaveToFiles() {
    // salvar only appends, so clearing first keeps the list to this run. If a save throws midway,
    // the list holds the events written until then.
    Gerados.Clear();
    Iniciais.SaveToFiles(Gerados);
    Tabelas.SaveToFiles(Gerados);
    NaoPeriodicos.SaveToFiles(Gerados);
}

bool TEventos::Remover(const TeSocialEvento& evento) {
    // The parameter hides the function of the same name, hence the qualified call. The chain below
    // stops at the first collection that reports a removal.
    auto de = [](auto& item) -> TeSocialEvento& { return eventos_detalhe::evento(item); };
    return Iniciais.S1000.RemoveEvento(evento, de) || Iniciais.S1005.RemoveEvento(evento, de) ||
           Tabelas.S1010.RemoveEvento(evento, de) || Tabelas.S1020.RemoveEvento(evento, de) ||
           Tabelas.S1030.RemoveEvento(evento, de) || Tabelas.S1050.RemoveEvento(evento, de) ||
           NaoPeriodicos.S2190.RemoveEvento(evento, de) || NaoPeriodicos.S2200.RemoveEvento(evento, de) ||
           NaoPeriodicos.S2205.RemoveEvento(evento, de) || NaoPeriodicos.S2206.RemoveEvento(evento, de);
}

std::size_t TEventos::Count() const { return Iniciais.Count() + Tabelas.Count() + NaoPeriodicos.Count(); }

// --- batch

std::string TItemLoteEventos::IDEvento() const {
    const size_t p = XML.find("Id=");
    if (p == std::string::npos) return {};
    // Position of the opening quote: with "Id=" at 10 the quote is at 13 and reading starts at 14.
    // The letters "ID" of the value are dropped with the other non-digits, so the prefix is put
    // back.
    const size_t aspas = p + 3;
    // Guards the substr below, which throws when its start lies past the end of the text.
    if (aspas >= XML.size()) return "ID";
    return "ID" + SoDigitos(std::string_view(XML).substr(aspas + 1, 38));
}

bool TLoteEventos::LoadFromString(const std::string& texto) {
    constexpr std::string_view fim = "</eSocial>";
    std::string_view resto = texto::Aparar(texto);
    // Each turn cuts the text after the closing tag and searches the remainder, so two events
    // separated by blanks give two items. Whatever follows the last closing tag is dropped. Items
    // are added to those already in Itens.
    for (size_t p = resto.find(fim); p != std::string_view::npos; p = resto.find(fim)) {
        TItemLoteEventos& item = Itens.Add();
        item.XML = std::string(resto.substr(0, p + fim.size()));
        bool ok = false;
        item.TipoEvento = TextoParaTipoEvento(item.XML, ok);
        resto = texto::Aparar(resto.substr(p + fim.size()));
    }
    return Itens.Count() > 0;
}

void TLoteEventos::GerarXML(int grupo) {
    // LoadFromString appends, so without this a second call would repeat the events of the first.
    // IdeEmpregador and IdeTransmissor are kept, and must be filled in before the call.
    Itens.Clear();
    XML.clear();
    TEventos& eventos = componente_.Eventos();
    eventos.ParaCadaEvento([this](TTipoEvento, TeSocialEvento& e) { LoadFromString(e.XML()); });

    // The engine keeps its records by the events' identifiers: a batch that
    // carries one twice could never be told apart in the answer.
    std::unordered_set<std::string> ids;
    for (const TItemLoteEventos& item : Itens) {
        const std::string id = item.IDEvento();
        // Events without "Id=" all yield an empty identifier, so two of them collide here as well.
        if (!ids.insert(id).second) throw EeSocialException("Id duplicado no lote: " + id);
    }

    const std::string& nrEmpregador = IdeEmpregador.NrInsc;
    const bool cnpj = IdeEmpregador.TpInsc == tpTpInsc::tiCNPJ;
    // texto::SoDigitos tests that the text is all digits, unlike the unqualified SoDigitos, which
    // extracts them. The full 14 digits are required although the header sends only the first 8:
    // 12345678000195 goes out as 12345678.
    if (cnpj && !(nrEmpregador.size() == 14 && texto::SoDigitos(nrEmpregador)))
        throw EeSocialException("Inscrição do empregador inválida para o tipo informado: " + nrEmpregador);
    const std::string& nrTransmissor = IdeTransmissor.NrInsc;
    // Either length is accepted whatever TpInsc says, and the number is sent whole, unlike the
    // employer's.
    if (!((nrTransmissor.size() == 11 || nrTransmissor.size() == 14) && texto::SoDigitos(nrTransmissor)))
        throw EeSocialException("Inscrição do transmissor inválida: " + nrTransmissor);

    std::string x;
    x.reserve(4096);
    x += "<eSocial xmlns=\"";
    x += kNamespaceLote;
    x += "\"><envioLoteEventos grupo=\"" + std::to_string(grupo) + "\">";
    x += "<ideEmpregador><tpInsc>" + TpInscParaCodigo(IdeEmpregador.TpInsc) + "</tpInsc><nrInsc>" +
         escaparAtributo(cnpj ? nrEmpregador.substr(0, 8) : nrEmpregador) + "</nrInsc></ideEmpregador>";
    x += "<ideTransmissor><tpInsc>" + TpInscParaCodigo(IdeTransmissor.TpInsc) + "</tpInsc><nrInsc>" +
         escaparAtributo(nrTransmissor) + "</nrInsc></ideTransmissor><eventos>";
    for (const TItemLoteEventos& item : Itens) {
        std::string_view evento = item.XML;
        const size_t d = evento.find(kDeclaracaoUtf8);
        // Declared outside the if because evento may become a view of it and is still read when
        // the event is appended.
        std::string semDeclaracao;
        // XML allows a declaration only at the very start of a document, so one left inside the
        // envelope would make the batch malformed.
        if (d != std::string_view::npos) {
            semDeclaracao.reserve(evento.size());
            semDeclaracao.append(evento.substr(0, d)).append(evento.substr(d + kDeclaracaoUtf8.size()));
            evento = semDeclaracao;
        }
        x += "<evento Id=\"" + escaparAtributo(item.IDEvento()) + "\"> ";
        x.append(evento);
        x += "</evento>";
    }
    x += "</eventos></envioLoteEventos></eSocial>";
    // The events are UTF-8 already (the writer lets only ASCII through and
    // the signature keeps it), so the batch text is its own UTF-8 form.
    XML = std::move(x);

    // An invalid batch is never posted, whatever ExibirErroSchema says: the
    // setting only chooses how much of the validator's text is shown.
    auto& conf = componente_.Configuracoes();
    std::string mensagem;
    // XML already holds the batch at this point and keeps it after a refusal, so callers must go
    // by the exception, not by XML being filled. The schema name is joined directly to
    // PathSchemas(), which has to bring its own separator.
    if (!componente_.SSL().Validar(XML, conf.Arquivos().PathSchemas() + std::string(kSchemaLote), mensagem))
        throw EeSocialException("Houve erro na validação do Lote: " +
                                (conf.Geral().ExibirErroSchema ? mensagem : primeiraLinha(mensagem)));
}

}  // namespace zorv::esocial
