/*
 * Turns an event object into a signed XML text checked against its schema. GerarEvento drives the
 * run: the event's callback fills Gerador between header and footer, and the text then goes
 * through Assinar and Validar. setXML is the other way in, for a ready text, and sends an unsigned
 * one through the same two steps. Validar works on XMLAssinado and VersaoDF, so both must be set
 * before it is called. The component supplies the settings, the signer and the register of
 * identifiers that its events share.
 */
#include "evento.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "documentos.h"
#include "esocial_comp.h"
#include "excecoes.h"
#include "leitor.h"
#include "pastas.h"
#include "texto.h"

namespace zorv::esocial {
namespace {

// Used whole in front of a text without a declaration, and without its outer angle brackets in
// GerarCabecalho, where wGrupo adds them.
constexpr std::string_view kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr int kSequenciais = 99999;  // 0 to 99998 are drawn
// Collisions up to this count are answered with a new draw; after that the search walks upwards
// one number at a time.
constexpr int kSorteiosAntesDaBusca = 100;

// Looks only at the first 50 characters, enough for kDeclaracao with its 38, so the same words
// further down in the event's data do not count. Letter case is ignored and both quote styles are
// accepted.
bool declaraUtf8(std::string_view texto) {
    std::string inicio(texto.substr(0, 50));
    for (char& c : inicio) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return inicio.find("encoding=\"utf-8\"") != std::string::npos || inicio.find("encoding='utf-8'") != std::string::npos;
}

// Only the text is lowered, so procurado must be given in lower case or it is not found.
bool contemSemCaixa(std::string_view texto, std::string_view procurado) {
    std::string t(texto);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t.find(procurado) != std::string::npos;
}

void removerTodos(std::string& t, std::string_view s) {
    // After an erase the following text has moved to p, so the search resumes there and not behind
    // it. s must not be empty: find would then match at p again and again without advancing.
    for (size_t p = t.find(s); p != std::string::npos; p = t.find(s, p)) t.erase(p, s.size());
}

// largura is a minimum: 7 in width 2 gives "07", but 123456 in width 5 keeps its six digits. A
// minus sign would take up one of the places, so montar passes absolute values.
std::string comZeros(long long v, int largura) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", largura, v);
    return b;
}

}  // namespace

// The event keeps a reference to the component, which therefore has to outlive it.
TeSocialEvento::TeSocialEvento(TeSocialComp& componente) : componente_(componente) { Gerador.Limpar(); }

TeSocialEvento::~TeSocialEvento() = default;

// The parts add up to 36 characters: 2 for "ID", 1 type digit, 14 of inscription, 14 of date and
// time, 5 of sequence. For a legal person with 11222333000144, emission on 2024-03-05 at 09:07:02
// and sequence 42, the result is "ID1" + "11222333000000" + "20240305090702" + "00042".
std::string TeSocialEvento::GerarChaveEsocial(const DataHora& emissao, std::string_view CNPJF, int sequencial) {
    // Only the length is tested. This also makes a second GerarXML on the same event keep its
    // identifier, since Id still holds the first result.
    if (Id.size() == 36) {
        componente_.RegistrarIdentificador(Id);
        return Id;
    }
    // Without a random source every draw is 0. The double remainder brings negative numbers into
    // the range too: -1 becomes 99998, and 100000 becomes 1.
    auto sortear = [this] {
        const int n = componente_.SorteioSequencial ? componente_.SorteioSequencial() : 0;
        return ((n % kSequenciais) + kSequenciais) % kSequenciais;
    };

    const TEmpregador tipo = componente_.Configuracoes().Geral().TipoEmpregador;
    const bool raiz = tipo == TEmpregador::tePessoaJuridica || tipo == TEmpregador::teOrgaoPublico;
    std::string inscricao = SoDigitos(raiz ? CNPJF.substr(0, 8) : CNPJF);
    // Zeros are appended on the right and the text is cut at 14, so the eleven digits 11122233344
    // become 11122233344000.
    inscricao = (inscricao + "00000000000000").substr(0, 14);
    // The type digit depends on the length of CNPJF as passed in, not on the padded inscription,
    // which has 14 characters in either case.
    const std::string prefixo = std::string("ID") + (CNPJF.size() == 14 ? "1" : "2") + inscricao +
                                comZeros(emissao.ano, 4) + comZeros(emissao.mes, 2) + comZeros(emissao.dia, 2) +
                                comZeros(emissao.hora, 2) + comZeros(emissao.minuto, 2) + comZeros(emissao.segundo, 2);
    // Keeps the last five digits of the absolute value: -7 gives "00007" and 123456 gives "23456".
    // Sequences 7 and 100007 therefore build the same identifier, and the loop below settles the
    // collision.
    auto montar = [&prefixo](long long seq) {
        const std::string s = comZeros(seq < 0 ? -seq : seq, 5);
        return prefixo + s.substr(s.size() - 5);
    };

    // A sequence set by the caller is only the first candidate; when it is taken, a drawn number
    // replaces it.
    long long seq = sequencial == 0 ? sortear() : sequencial;
    std::string id = montar(seq);
    // Another event of the component already has this identifier: draw again;
    // after many collisions look for the next free number, so that the
    // search ends whatever the random source does.
    for (int tentativa = 1; componente_.IdentificadorEmitido(id); ++tentativa) {
        // By now 99999 consecutive steps have followed the 100 draws, so each number from 0 to
        // 99998 has been tried for this prefix. Position 17 skips "ID", the type digit and the
        // inscription, leaving the date and time for the message.
        if (tentativa > kSorteiosAntesDaBusca + kSequenciais)
            throw EeSocialException("Não há identificador livre para o evento em " + prefixo.substr(17));
        // The remainder wraps the walk from 99998 back to 0, so it can start at whatever number
        // the last draw left.
        seq = tentativa <= kSorteiosAntesDaBusca ? sortear() : (seq + 1) % kSequenciais;
        id = montar(seq);
    }
    // Registering is what lets IdentificadorEmitido report this identifier when the next event is
    // formed.
    componente_.RegistrarIdentificador(id);
    return id;
}

// Reads VersaoDF, so the version must be current before the call. The namespace goes to the
// component's shared SSL object, where the header of the next event replaces it.
void TeSocialEvento::GerarCabecalho(std::string_view evento) {
    const std::string ns = std::string(kNamespaceEventos) + std::string(evento) + "/v" + VersaoeSocialParaCodigo(VersaoDF);
    componente_.SSL().NameSpaceURI = ns;
    Gerador.wGrupo(kDeclaracao.substr(1, kDeclaracao.size() - 2), "", false);
    Gerador.wGrupo("eSocial xmlns=\"" + ns + "\"");
}

void TeSocialEvento::GerarRodape() { Gerador.wGrupo("/eSocial"); }

std::string TeSocialEvento::Assinar(const std::string& XMLEvento, std::string_view NomeEvento) {
    // The component's texts are UTF-8 throughout: a text without the UTF-8
    // declaration only gets it in front.
    std::string texto = declaraUtf8(XMLEvento) ? XMLEvento : std::string(kDeclaracao) + XMLEvento;
    // Holds the unsigned text while signing can still fail; after a successful signature it is
    // replaced by the signed one.
    XMLOriginal = texto;

    TDFeSSL& ssl = componente_.SSL();
    // Both library settings are checked before signing, so an unsuitable one is reported by the
    // name of the property to change.
    if (ssl.SSLCryptLib() != TSSLCryptLib::cryOpenSSL && ssl.SSLCryptLib() != TSSLCryptLib::cryWinCrypt)
        throw EeSocialException(
            "Necessário DigestMethod Algorithm SHA256. use cryOpenSSL ou cryWinCrypt na propriedade SSLCryptLib.");
    if (ssl.SSLXmlSignLib() != TSSLXmlSignLib::xsXmlSec && ssl.SSLXmlSignLib() != TSSLXmlSignLib::xsLibXml2)
        throw EeSocialException(
            "Necessário DigestMethod Algorithm SHA256. use xsXmlSec ou xsLibXml2 na propriedade SSLXmlSignLib.");

    // The reference is always the whole document: the event's identifier
    // attribute is "Id", and a search for "ID=" could hit the user's text.
    texto = ssl.Assinar(texto, "eSocial", NomeEvento, "", "", "", "ID", TReferenciaAssinatura::Documento);
    // Keeps the signer's output as it came, and this is the text Validar checks. The returned and
    // saved text differs from it by the declarations removed below.
    XMLAssinado = texto;
    XMLOriginal = texto;
    // Only these two exact spellings are taken out; a declaration written as in kDeclaracao stays.
    removerTodos(texto, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
    removerTodos(texto, "<?xml version=\"1.0\"?>");

    TArquivosConfeSocial& arquivos = componente_.Configuracoes().Arquivos();
    // The path is joined without a separator, so PathSalvar() has to end in one. The name holds no
    // identifier: two events of one type go to the same file name.
    if (arquivos.Salvar) GravarArquivo(arquivos.PathSalvar() + std::string(NomeEvento) + ".xml", texto);
    return texto;
}

void TeSocialEvento::Validar(TeSocialSchema schemaEvento) {
    const std::string nome = SchemaeSocialParaNome(schemaEvento) + "-v" + VersaoeSocialParaCodigo(VersaoDF);
    TConfiguracoeseSocial& conf = componente_.Configuracoes();
    std::string mensagem;
    // Success returns here and leaves the error texts as they were, which is why GerarEvento
    // clears them before it starts.
    if (componente_.SSL().Validar(XMLAssinado, conf.Arquivos().PathSchemas() + nome + ".xsd", mensagem)) return;

    // The short text names the schema; the complete one adds the validator's own message.
    // ExibirErroSchema chooses which of the two is raised, but both stay readable on the event.
    ErroValidacao = "Falha na validação dos dados do evento: " + nome + "\r\n" + Alertas;
    ErroValidacaoCompleto = ErroValidacao + "\r\n" + mensagem;
    if (conf.Arquivos().Salvar) {
        // "--" may not appear inside a comment.
        std::string comentario = ErroValidacaoCompleto;
        // Resuming at p + 2 lands on the second hyphen just written, so longer runs are split as
        // well: "---" becomes "- --" and then "- - -".
        for (size_t p = comentario.find("--"); p != std::string::npos; p = comentario.find("--", p + 2))
            comentario.replace(p, 2, "- -");
        GravarArquivo(conf.Arquivos().PathSalvar() + nome + "_error.xml",
                      XMLAssinado + "\r\n" + "<!--" + comentario + "-->");
    }
    throw EeSocialException(conf.Geral().ExibirErroSchema ? ErroValidacaoCompleto : ErroValidacao);
}

void TeSocialEvento::setXML(const std::string& texto) {
    // Stored before anything can throw: if no event type is found or signing fails, XML() returns
    // the text as given; if validation fails, it returns the signed text.
    xml_ = texto;
    if (contemSemCaixa(texto, "<signature")) return;
    bool ok = false;
    const TTipoEvento tipo = TextoParaTipoEvento(texto, ok);
    if (!ok) throw EeSocialException("Tipo de evento não encontrado no XML");
    // Taken from the settings because Validar builds the schema's file name from it.
    VersaoDF = componente_.Configuracoes().Geral().VersaoDF;
    xml_ = Assinar(texto, TipoEventoParaElemento(tipo));
    TLeitor leitor;
    leitor.setGrupo(xml_);
    Id = leitor.rAtributo("Id=");
    Validar(TipoEventoParaSchema(tipo));
}

// Only the last extension is replaced: "evento.txt" and "evento" both become "evento.xml", and
// "lote.1" becomes "lote.xml".
void TeSocialEvento::SaveToFile(const std::string& CaminhoArquivo) const {
    std::filesystem::path p(CaminhoArquivo);
    p.replace_extension(".xml");
    GravarArquivo(p.string(), xml_);
}

// With grupo false only the fields are appended, so that GerarIdeEvento2 can place them inside the
// group it has already opened.
void TeSocialEvento::GerarIdeEvento(const TIdeEvento& ide, bool grupo) {
    if (grupo) Gerador.wGrupo("ideEvento");
    Gerador.wCampo(tcStr, "", "tpAmb", 1, 1, 1, TpAmbParaCodigo(ide.TpAmb));
    Gerador.wCampo(tcStr, "", "procEmi", 1, 1, 1, ProcEmiParaCodigo(ide.ProcEmi));
    Gerador.wCampo(tcStr, "", "verProc", 1, 20, 1, ide.VerProc);
    if (grupo) Gerador.wGrupo("/ideEvento");
}

void TeSocialEvento::GerarIdeEvento2(const TIdeEvento2& ide, bool grupo, bool indRetif) {
    if (grupo) Gerador.wGrupo("ideEvento");
    // The code is needed even when indRetif is not written, because it also decides whether
    // nrRecibo appears.
    const std::string codigo = IndRetifParaCodigo(ide.indRetif);
    if (indRetif) Gerador.wCampo(tcStr, "", "indRetif", 1, 1, 1, codigo);
    if (codigo == "2") Gerador.wCampo(tcStr, "", "nrRecibo", 1, 40, 0, ide.NrRecibo);
    GerarIdeEvento(ide, false);
    if (grupo) Gerador.wGrupo("/ideEvento");
}

void TeSocialEvento::GerarIdeEmpregador(const TIdeEmpregador& ide) {
    const TEmpregador tipo = componente_.Configuracoes().Geral().TipoEmpregador;
    const bool raiz = tipo == TEmpregador::tePessoaJuridica || tipo == TEmpregador::teOrgaoPublico;
    // Checked before the group is opened, so a refused number leaves no open tag in Gerador.
    // texto::SoDigitos is a test here, unlike the SoDigitos in GerarChaveEsocial, which returns a
    // text.
    if (raiz && !(ide.NrInsc.size() == 14 && texto::SoDigitos(ide.NrInsc)))
        throw EeSocialException("Inscrição do empregador inválida para o tipo informado: " + ide.NrInsc);
    Gerador.wGrupo("ideEmpregador");
    Gerador.wCampo(tcStr, "", "tpInsc", 1, 1, 1, TpInscParaCodigo(ide.TpInsc));
    if (raiz) Gerador.wCampo(tcStr, "", "nrInsc", 8, 8, 1, ide.NrInsc.substr(0, 8));
    else Gerador.wCampo(tcStr, "", "nrInsc", 14, 14, 1, ide.NrInsc);
    Gerador.wGrupo("/ideEmpregador");
}

void TeSocialEvento::GerarIdePeriodo(const TIdePeriodo& periodo, std::string_view nome) {
    Gerador.wGrupo(nome);
    Gerador.wCampo(tcStr, "", "iniValid", 7, 7, 1, periodo.IniValid);
    Gerador.wCampo(tcStr, "", "fimValid", 7, 7, 0, periodo.FimValid);
    Gerador.wGrupo("/" + std::string(nome));
}

namespace {
// Gives the opening and the closing tag the same name, so both calls must receive the same mode. A
// value without a case of its own counts as an inclusion.
std::string_view nomeModo(TModoLancamento modo) {
    switch (modo) {
    case TModoLancamento::mlAlteracao: return "alteracao";
    case TModoLancamento::mlExclusao: return "exclusao";
    default: return "inclusao";
    }
}
}  // namespace

void TeSocialEvento::GerarModoAbertura(TModoLancamento modo) { Gerador.wGrupo(nomeModo(modo)); }

void TeSocialEvento::GerarModoFechamento(TModoLancamento modo) {
    Gerador.wGrupo("/" + std::string(nomeModo(modo)));
}

void TeSocialEvento::GerarIdeTrabalhador(const TideTrabalhador& ide, bool grupo) {
    if (grupo) Gerador.wGrupo("ideTrabalhador");
    Gerador.wCampo(tcStr, "", "cpfTrab", 11, 11, 1, ide.cpfTrab);
    if (grupo) Gerador.wGrupo("/ideTrabalhador");
}

void TeSocialEvento::GerarIdeVinculo(const TIdeVinculo& ide) {
    // GerarTrabalhador applies the same three categories to nisTrab, so a change to the list
    // concerns both places.
    const bool nisOpcional = ide.codCateg == 901 || ide.codCateg == 903 || ide.codCateg == 904;
    Gerador.wGrupo("ideVinculo");
    Gerador.wCampo(tcStr, "", "cpfTrab", 11, 11, 1, ide.cpfTrab);
    Gerador.wCampo(tcStr, "", "nisTrab", 1, 11, nisOpcional ? 0 : 1, ide.nisTrab);
    Gerador.wCampo(tcStr, "", "matricula", 1, 30, 0, ide.matricula);
    // codCateg only steers nisTrab: the contract change, the one event with
    // this group, has no codCateg in it.
    Gerador.wGrupo("/ideVinculo");
}

namespace {
}  // namespace

void TeSocialEvento::GerarAliqGilRat(const TIdeEmpregador& empregador, const TAliqGilRat& aliq,
                                     std::string_view nome) {
    Gerador.wGrupo(nome);
    Gerador.wCampo(tcStr, "", "aliqRat", 1, 1, 1, AliqRatParaCodigo(aliq.AliqRat));
    if (empregador.TpInsc == tpTpInsc::tiCNPJ) {
        Gerador.wCampo(tcDe4, "", "fap", 1, 5, 0, aliq.Fap);
        Gerador.wCampo(tcDe4, "", "aliqRatAjust", 1, 5, 0, aliq.AliqRatAjust);
    }
    // Shared by the two process groups, which differ in tag and type. nrProc is limited to 20
    // characters here, against 21 in GerarProcessoGenerico.
    auto processo = [this](std::string_view grupo, tpTpProc tpProc, const TProcesso& p) {
        Gerador.wGrupo(grupo);
        Gerador.wCampo(tcStr, "", "tpProc", 1, 1, 1, TpProcParaCodigo(tpProc));
        Gerador.wCampo(tcStr, "", "nrProc", 1, 20, 1, p.nrProc);
        if (texto::Preenchido(p.codSusp)) Gerador.wCampo(tcStr, "", "codSusp", 1, 14, 1, p.codSusp);
        Gerador.wGrupo("/" + std::string(grupo));
    };
    if (const TProcAdmJudRat* p = aliq.lerProcAdmJudRat()) processo("procAdmJudRat", p->tpProc, *p);
    if (const TProcAdmJudFap* p = aliq.lerProcAdmJudFap()) processo("procAdmJudFap", p->tpProc, *p);
    Gerador.wGrupo("/" + std::string(nome));
}

void TeSocialEvento::GerarProcessoGenerico(std::string_view nome, const TProcesso& processo, bool comCodSusp) {
    Gerador.wGrupo(nome);
    Gerador.wCampo(tcStr, "", "nrProc", 1, 21, 1, processo.nrProc);
    if (comCodSusp && texto::Preenchido(processo.codSusp))
        Gerador.wCampo(tcStr, "", "codSusp", 1, 14, 1, processo.codSusp);
    Gerador.wGrupo("/" + std::string(nome));
}

void TeSocialEvento::AlertarOcorrencias(std::size_t quantidade, std::string_view tag, std::string_view descricao) {
    // Exceeding the limit does not stop the event or shorten the list; it only adds an alert to
    // the writer.
    if (quantidade > kMaximoOcorrencias) Gerador.wAlerta("", tag, descricao, kAlertaMaximoOcorrencias);
}

bool TeSocialEvento::GerarEvento(std::string_view nomeEvento, std::string_view nrInscEmpregador,
                                 const std::function<void()>& grupos) {
    // Cleared first, so an exception from this run cannot carry the signed text or the validation
    // error of an earlier one.
    XMLAssinado.clear();
    ErroValidacao.clear();
    ErroValidacaoCompleto.clear();
    try {
        VersaoDF = componente_.Configuracoes().Geral().VersaoDF;
        Id = GerarChaveEsocial(componente_.Relogio ? componente_.Relogio() : AgoraLocal(), nrInscEmpregador,
                               Sequencial);
        // Empties the writer, otherwise a second run would append to the first document.
        Gerador.Limpar();
        GerarCabecalho(nomeEvento);
        Gerador.wGrupo(std::string(nomeEvento) + " Id=\"" + Id + "\"");
        // Runs inside the try block, so an exception from the event's own group writers is wrapped
        // with the identifier as well.
        grupos();
        Gerador.wGrupo("/" + std::string(nomeEvento));
        GerarRodape();
        xml_ = Assinar(Gerador.ArquivoFormatoXML, nomeEvento);
        Validar(schema);
    } catch (const std::exception& e) {
        // Finds the event type by going backwards from the schema, as the event stores only the
        // latter. The loop relies on the enumeration being contiguous from 0 to teS3000; when no
        // type matches, teS1000 is reported.
        TTipoEvento tipo = TTipoEvento::teS1000;
        for (int t = 0; t <= static_cast<int>(TTipoEvento::teS3000); ++t)
            if (TipoEventoParaSchema(static_cast<TTipoEvento>(t)) == schema) {
                tipo = static_cast<TTipoEvento>(t);
                break;
            }
        throw EeSocialEventoException("ID: " + Id + "\r\n" + " " + e.what(), Id, tipo, SchemaeSocialParaNome(schema),
                                      XMLAssinado, ErroValidacaoCompleto);
    }
    return !Gerador.ArquivoFormatoXML.empty();
}

}  // namespace zorv::esocial
