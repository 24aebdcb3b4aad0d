/*
 * Reads XML with libxml2 and hands out groups, fields and attributes from it. setArquivo stores
 * the text; rExtrai parses it on first need, finds a group inside the level above and keeps the
 * group's text and node as that level and as the current group. rCampo and rAtributo look only at
 * the current group, which setGrupo can also set from a separate text. Levels must therefore be
 * extracted from the outside in. Extracting a level leaves the deeper ones as they were, so these
 * must be extracted again before use.
 */
#include "leitor.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "excecoes.h"
#include "texto.h"

namespace zorv::esocial {

using texto::Aparar;

namespace leitor_detalhe {

// A parsed text. Fragments that are not one document (several roots, plain
// text) are parsed inside a wrapper element whose name no caller uses.
struct Documento {
    xmlDocPtr doc = nullptr;
    // Frees the tree with the last Ref that shares it; a copied Documento would free it twice, so
    // it is handled only through shared_ptr.
    ~Documento() {
        if (doc) xmlFreeDoc(doc);
    }
};

struct Ref {
    // Shared with the Refs of nested groups: `no` points into this tree and stays valid only while
    // the tree lives.
    std::shared_ptr<Documento> documento;
    xmlNodePtr no = nullptr;  // the document node, the wrapper or an element
};

}  // namespace leitor_detalhe

namespace {

using leitor_detalhe::Documento;
using leitor_detalhe::Ref;

constexpr char kEnvoltorio[] = "zorv-leitor-fragmento";

// Why a parse stopped: libxml2's error code and the line it was on.
struct ErroLeitura {
    // 0 means no fatal fault recorded yet, which guardarPrimeiroErro tests before it fills the
    // structure.
    int codigo = 0;
    int linha = 0;
};

// The parser goes on after the first fatal fault and records later ones too;
// the first one is where the text breaks. `dados` is the parser context,
// whose private pointer holds the ErroLeitura to fill.
void guardarPrimeiroErro(void* dados, xmlErrorPtr e) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(dados);
    auto* erro = ctxt ? static_cast<ErroLeitura*>(ctxt->_private) : nullptr;
    // Lesser levels, such as a namespace error, are passed over because they do not make the
    // parser refuse the text.
    if (erro && e && e->level == XML_ERR_FATAL && erro->codigo == 0) *erro = ErroLeitura{e->code, e->line};
}

// Null when the text is not well-formed (unless `extra` asks for recovery);
// `erro` then tells where the parse first stopped.
xmlDocPtr lerXml(const std::string& t, int extra, ErroLeitura* erro = nullptr) {
    // NONET keeps the parser off the network, and NOCDATA turns CDATA sections into plain text
    // nodes, so a field reads the same whichever way it was written.
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA | extra;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return nullptr;
    ErroLeitura primeiro;
    // Points at a local variable, which is enough because the context is freed before this
    // function returns.
    ctxt->_private = &primeiro;
    ctxt->sax->serror = guardarPrimeiroErro;
    // The explicit "UTF-8" takes precedence over the encoding named in the XML declaration, so the
    // text must already be UTF-8.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, t.data(), static_cast<int>(t.size()), nullptr, "UTF-8", opcoes);
    if (!doc && erro) *erro = primeiro;
    xmlFreeParserCtxt(ctxt);
    return doc;
}

[[noreturn]] void malFormado(int linha) {
    throw EDFeException("Erro ao interpretar o XML: texto mal formado na linha " + std::to_string(std::max(linha, 1)));
}

bool ehElemento(xmlNodePtr n) { return n && n->type == XML_ELEMENT_NODE; }

std::string nomeLocal(xmlNodePtr n) { return n->name ? reinterpret_cast<const char*>(n->name) : ""; }

std::string nomeQualificado(xmlNodePtr n) {
    if (n->ns && n->ns->prefix)
        return std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":" + nomeLocal(n);
    return nomeLocal(n);
}

// A name with a colon is compared with prefix and local name, one without only with the local
// name: "Signature" matches <ds:Signature>, while "ds:Signature" does not match <Signature>. The
// prefix is compared as written, not by its namespace address.
bool nomeConfere(xmlNodePtr n, std::string_view nome, bool semCaixa) {
    if (!ehElemento(n) || nome.empty()) return false;
    if (std::string_view(nome).find(':') != std::string_view::npos) {
        const std::string q = nomeQualificado(n);
        return semCaixa ? texto::IguaisSemCaixa(q, nome) : q == nome;
    }
    const std::string l = nomeLocal(n);
    return semCaixa ? texto::IguaisSemCaixa(l, nome) : l == nome;
}

// Next node in document order inside `raiz`.
xmlNodePtr proximo(xmlNodePtr n, xmlNodePtr raiz) {
    // The children of an entity reference belong to the entity's declaration; entering them would
    // lead the walk out of the tree being read.
    if (n->children && n->type != XML_ENTITY_REF_NODE) return n->children;
    // Climbs until a node has a next sibling, and stops at `raiz` so that the walk never reaches
    // what follows the group.
    while (n && n != raiz) {
        if (n->next) return n->next;
        n = n->parent;
    }
    return nullptr;
}

// The item-th element named `nome` under `raiz` (itself included), counting
// only elements not nested in one already counted.
xmlNodePtr procurarGrupo(xmlNodePtr raiz, std::string_view nome, int& restante) {
    // `restante` starts at the wanted item, from 1. With 2 and <a><g><g/></g><g/></a>, the first g
    // lowers it to 1, the g inside it is skipped, and the last g brings it to 0 and is returned.
    // When `raiz` itself is counted and is not the wanted one, nothing is left to search and the
    // result is null.
    for (xmlNodePtr n = raiz; n; ) {
        if (nomeConfere(n, nome, false)) {
            if (--restante == 0) return n;
            // Skip what is inside the counted element.
            xmlNodePtr m = n;
            n = nullptr;
            while (m && m != raiz) {
                if (m->next) { n = m->next; break; }
                m = m->parent;
            }
            continue;
        }
        n = proximo(n, raiz);
    }
    return nullptr;
}

std::string serializar(xmlNodePtr n) {
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    std::string r;
    if (ctx) {
        xmlSaveTree(ctx, n);
        // Closing flushes the output into `buf`, so it has to come before the buffer is read.
        xmlSaveClose(ctx);
        r.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    }
    xmlBufferFree(buf);
    return r;
}

// Joins the text of all descendants with entities resolved: <a>x &amp; <b>y</b></a> gives "x & y",
// where xmlInterno gives "x &amp; <b>y</b>".
std::string conteudoTexto(xmlNodePtr n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string r = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return r;
}

std::string xmlInterno(xmlNodePtr n) {
    std::string r;
    for (xmlNodePtr f = n->children; f; f = f->next) r += serializar(f);
    return r;
}

// Attribute (or namespace declaration) of one element.
bool atributoDe(xmlNodePtr n, std::string_view nome, std::string& valor) {
    // A name without a colon matches only an attribute that has no namespace, so "Id" does not
    // find "ds:Id".
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
        std::string local = a->name ? reinterpret_cast<const char*>(a->name) : "";
        std::string q = (a->ns && a->ns->prefix) ? std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":" + local : local;
        if (q == nome || (nome.find(':') == std::string_view::npos && local == nome && !a->ns)) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            valor = v ? reinterpret_cast<const char*>(v) : "";
            xmlFree(v);
            return true;
        }
    }
    // libxml2 keeps namespace declarations apart from the attributes, hence the second search;
    // "xmlns:ds" looks for the prefix "ds", and "xmlns" for the default namespace.
    if (nome == "xmlns" || nome.rfind("xmlns:", 0) == 0) {
        const std::string prefixo = nome == "xmlns" ? "" : std::string(nome.substr(6));
        for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
            const std::string p = ns->prefix ? reinterpret_cast<const char*>(ns->prefix) : "";
            if (p == prefixo) {
                valor = ns->href ? reinterpret_cast<const char*>(ns->href) : "";
                return true;
            }
        }
    }
    return false;
}

// A text too short to reach `inicio` gives an empty piece, which also ends in
// std::invalid_argument. Pieces have at most 4 characters here, so the conversion cannot overflow.
int parte(std::string_view conteudo, size_t inicio, size_t tamanho) {
    // Characters inicio..inicio+tamanho-1 (counting from 1) as a number.
    const std::string_view p = inicio - 1 < conteudo.size() ? conteudo.substr(inicio - 1, tamanho) : std::string_view{};
    if (!texto::SoDigitos(p))
        throw std::invalid_argument("'" + std::string(p) + "' não é um número válido");
    return std::stoi(std::string(p));
}

// Reads fixed positions and does not look at the separators or at what follows the last part: for
// tcDatHor, "2024-05-10T08:30:15-03:00" gives 08:30:15 and the offset is ignored. tcDatVcto takes
// the day first, as in "31/12/2024". Failures leave as std::invalid_argument, not as
// EDFeException.
DataHora dataDe(TpcnTipoCampo tipo, std::string_view c) {
    DataHora d;
    switch (tipo) {
    case tcDat:
        d = DataHora::data(parte(c, 1, 4), parte(c, 6, 2), parte(c, 9, 2));
        break;
    case tcDatHor:
        d = DataHora::dataHora(parte(c, 1, 4), parte(c, 6, 2), parte(c, 9, 2), parte(c, 12, 2), parte(c, 15, 2),
                               parte(c, 18, 2));
        break;
    case tcHor:
        d = DataHora::horario(parte(c, 1, 2), parte(c, 4, 2), parte(c, 7, 2));
        break;
    case tcDatCFe:
        d = DataHora::data(parte(c, 1, 4), parte(c, 5, 2), parte(c, 7, 2));
        break;
    case tcHorCFe:
        d = DataHora::horario(parte(c, 1, 2), parte(c, 3, 2), parte(c, 5, 2));
        break;
    case tcDatVcto:
        d = DataHora::data(parte(c, 7, 4), parte(c, 4, 2), parte(c, 1, 2));
        break;
    default:  // tcDatHorCFe
        d = DataHora::dataHora(parte(c, 1, 4), parte(c, 5, 2), parte(c, 7, 2), parte(c, 9, 2), parte(c, 11, 2),
                               parte(c, 13, 2));
        break;
    }
    if (!d.valida()) throw std::invalid_argument("'" + std::string(c) + "' não é uma data e hora válida");
    return d;
}

// Parses a text into a reference to the node standing for the whole text.
// A text that is not well-formed, even as a fragment, raises EDFeException:
// a truncated answer or an error page is a failed reading, never a reading
// of what came before the break. Only `recortado`, a piece the reader cut
// out of a text already read (its tags need not balance), is repaired.
std::shared_ptr<Ref> analisar(const std::string& t, bool recortado = false) {
    // A blank text is no error: it gives a null reference, which the readers treat as a group with
    // nothing in it.
    if (Aparar(t).empty()) return nullptr;
    ErroLeitura erroDocumento;
    xmlDocPtr doc = lerXml(t, 0, &erroDocumento);
    xmlNodePtr no = nullptr;
    if (doc && xmlDocGetRootElement(doc)) {
        // The document node, not the root element, so that a search from here can also find the
        // root; libxml2 lays out both structures with the same leading fields.
        no = reinterpret_cast<xmlNodePtr>(doc);
    } else {
        if (doc) xmlFreeDoc(doc);
        std::string corpo = t;
        int linhasRetiradas = 0;
        const size_t inicioDecl = corpo.find("<?xml");
        if (inicioDecl != std::string::npos && Aparar(corpo.substr(0, inicioDecl)).empty()) {
            const size_t fimDecl = corpo.find("?>", inicioDecl);
            const size_t retirar = fimDecl == std::string::npos ? corpo.size() : fimDecl + 2;
            for (size_t i = 0; i < retirar; ++i) linhasRetiradas += corpo[i] == '\n';
            corpo.erase(0, retirar);
            // A declaration and nothing after it: a document cut short.
            if (Aparar(corpo).empty() && !recortado)
                malFormado(1 + linhasRetiradas + static_cast<int>(std::count(corpo.begin(), corpo.end(), '\n')));
        }
        // No line break is added around the text, so its line numbers stay the same.
        const std::string envolto = std::string("<") + kEnvoltorio + ">" + corpo + "</" + kEnvoltorio + ">";
        ErroLeitura erroFragmento;
        doc = lerXml(envolto, 0, &erroFragmento);
        if (!doc || !xmlDocGetRootElement(doc)) {
            if (doc) xmlFreeDoc(doc);
            doc = nullptr;
            if (!recortado) {
                // The document parse tells where the break is, unless it only
                // stopped at a second root or found none.
                const bool documentoInformativo = erroDocumento.codigo != XML_ERR_DOCUMENT_END &&
                                                  erroDocumento.codigo != XML_ERR_DOCUMENT_EMPTY &&
                                                  erroDocumento.linha > 0;
                malFormado(documentoInformativo ? erroDocumento.linha : erroFragmento.linha + linhasRetiradas);
            }
            doc = lerXml(envolto, XML_PARSE_RECOVER);
        }
        if (!doc) return nullptr;
        no = xmlDocGetRootElement(doc);
        if (!no) {
            xmlFreeDoc(doc);
            return nullptr;
        }
    }
    auto ref = std::make_shared<Ref>();
    ref->documento = std::make_shared<Documento>();
    // From here on Documento owns the tree; the earlier exits have to free it themselves.
    ref->documento->doc = doc;
    ref->no = no;
    return ref;
}

}  // namespace

TLeitor::TLeitor() {
    // libxml2 sets up its globals once, before any thread parses.
    static const bool iniciado = (xmlInitParser(), true);
    (void)iniciado;
}
TLeitor::~TLeitor() = default;

void TLeitor::limparNiveis() {
    for (auto& n : niveis_) n.clear();
    for (auto& r : refs_) r.reset();
    grupo_.clear();
    refGrupo_.reset();
}

// Nothing is parsed here, so a malformed text raises EDFeException only at the first rExtrai with
// a valid level.
void TLeitor::setArquivo(std::string texto) {
    arquivo_ = std::move(texto);
    limparNiveis();
}

bool TLeitor::CarregarArquivo(std::istream& entrada) {
    std::ostringstream s;
    s << entrada.rdbuf();
    setArquivo(s.str());
    return true;
}

void TLeitor::setGrupo(std::string texto) {
    // Cleared before parsing, so that a text that raises leaves no current group instead of the
    // previous one. The levels are not touched.
    grupo_.clear();
    refGrupo_.reset();
    refGrupo_ = analisar(texto);
    grupo_ = std::move(texto);
}

const std::string& TLeitor::Nivel(int nivel) const {
    static const std::string vazio;
    if (nivel == 0) return arquivo_;
    if (nivel < 0 || nivel >= kNiveis) return vazio;
    return niveis_[static_cast<size_t>(nivel)];
}

// `item` counts from 1. An empty result means the group was not found, and then the level and the
// current group are empty too, so a caller can raise `item` until the result is empty.
std::string TLeitor::rExtrai(int nivel, std::string_view TagInicioBruta, std::string_view TagFimBruta, int item) {
    if (nivel < 1 || nivel >= kNiveis) {
        grupo_.clear();
        refGrupo_.reset();
        return {};
    }
    const size_t n = static_cast<size_t>(nivel);
    const std::string TagInicio(Aparar(TagInicioBruta));
    std::string TagFim(Aparar(TagFimBruta));
    if (TagFim.empty()) TagFim = TagInicio;

    niveis_[n].clear();
    refs_[n].reset();
    grupo_.clear();
    refGrupo_.reset();
    // Level 0 is the whole text, parsed once.
    if (!refs_[0] && !Aparar(arquivo_).empty()) refs_[0] = analisar(arquivo_);
    if (TagInicio.empty() || item < 1) return {};

    // With one name for both ends the group is found in the tree already parsed, and the new
    // reference shares the parent's document instead of parsing again.
    if (TagFim == TagInicio) {
        const auto& pai = refs_[n - 1];
        if (!pai) return {};
        int restante = item;
        xmlNodePtr achado = procurarGrupo(pai->no, TagInicio, restante);
        if (!achado) return {};
        auto ref = std::make_shared<Ref>();
        ref->documento = pai->documento;
        ref->no = achado;
        std::string texto = serializar(achado);
        while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= ' ') texto.pop_back();
        niveis_[n] = texto;
        refs_[n] = ref;
        grupo_ = texto;
        refGrupo_ = ref;
        return texto;
    }

    // A group closed by another name is cut out of the text of the level above.
    std::string t = Nivel(nivel - 1);
    const std::string fim = "</" + TagFim + ">";
    // Each earlier item is dropped up to its end tag. With start "a", end "b", item 2 and
    // "<a>1</b><a>2</b>", what remains is "<a>2</b>". Names are compared as plain text here, so a
    // prefix must be given.
    for (int k = 1; k < item; ++k) {
        const size_t p = t.find(fim);
        t = p == std::string::npos ? std::string() : t.substr(p + fim.size());
    }
    const size_t pFim = t.find(fim);
    if (pFim == std::string::npos) return {};
    t.resize(pFim + fim.size());
    // The ">" or the blank after the name keeps "ide" from matching <ideEvento>. The form without
    // attributes is tried first and wins even over an earlier one with attributes.
    size_t pInicio = t.find("<" + TagInicio + ">");
    if (pInicio == std::string::npos) pInicio = t.find("<" + TagInicio + " ");
    if (pInicio == std::string::npos) return {};
    std::string texto = t.substr(pInicio);
    while (!texto.empty() && static_cast<unsigned char>(texto.back()) <= ' ') texto.pop_back();
    niveis_[n] = texto;
    refs_[n] = analisar(texto, true);
    grupo_ = texto;
    refGrupo_ = refs_[n];
    return texto;
}

// Takes the first element named TAG, ignoring case, from the group's own element onwards; the
// search gives up at TAGparada. A tag that is not found reads like an empty one: empty text, 0 or
// the zero date.
Valor TLeitor::rCampo(TpcnTipoCampo Tipo, std::string_view TAGBruta, std::string_view TAGparadaBruta) {
    const std::string_view TAG = Aparar(TAGBruta);
    const std::string_view TAGparada = Aparar(TAGparadaBruta);

    xmlNodePtr achado = nullptr;
    if (refGrupo_ && !TAG.empty()) {
        for (xmlNodePtr n = refGrupo_->no; n; n = proximo(n, refGrupo_->no)) {
            if (nomeConfere(n, TAG, true)) {
                achado = n;
                break;
            }
            if (!TAGparada.empty() && nomeConfere(n, TAGparada, true)) break;
        }
    }

    std::string conteudo;
    if (achado) conteudo = std::string(Aparar(Tipo == tcEsp ? xmlInterno(achado) : conteudoTexto(achado)));

    switch (Tipo) {
    case tcStr:
    case tcEsp:
        return Valor(conteudo);
    // Keeps only the digits and a leading minus: "-0012" gives -12 and "1.234" gives 1234. More
    // than 18 digits after the leading zeros give 0, which keeps std::stoll and int64_t from
    // overflowing.
    case tcInt: {
        std::string digitos;
        for (char c : conteudo)
            if (c >= '0' && c <= '9') digitos.push_back(c);
        const size_t inicio = digitos.find_first_not_of('0');
        if (inicio == std::string::npos || digitos.size() - inicio > 18) return Valor(int64_t{0});
        const int64_t v = std::stoll(digitos.substr(inicio));
        return Valor(!conteudo.empty() && conteudo.front() == '-' ? -v : v);
    }
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe10: {
        // The five decimal types read alike: the number is not rounded to the places of its type,
        // and one that LerNumeroDecimal cannot read becomes 0.
        auto numero = LerNumeroDecimal(conteudo);
        return Valor(Decimal{numero ? numero->texto('.') : "0"});
    }
    case tcDat:
    case tcDatHor:
    case tcHor:
    case tcDatCFe:
    case tcHorCFe:
    case tcDatVcto:
    case tcDatHorCFe:
        if (conteudo.empty()) return Valor(DataHora{});
        return Valor(dataDe(Tipo, conteudo));
    // These types cannot be read: they raise EDFeException whether or not the tag was found.
    case tcBoolStr:
    case tcStrOrig:
    case tcNumStr:
        break;
    }
    throw EDFeException("Tag <" + std::string(TAG) + "> com conteúdo inválido. " + conteudo);
}

std::string TLeitor::rAtributo(std::string_view AtributoBruto, std::string_view TagBruta) {
    std::string_view nome = Aparar(AtributoBruto);
    // The name may come as "versao=" and the tag as "<evento"; the extra character is dropped.
    if (!nome.empty() && nome.back() == '=') nome = Aparar(nome.substr(0, nome.size() - 1));
    std::string_view tag = Aparar(TagBruta);
    if (!tag.empty() && tag.front() == '<') tag.remove_prefix(1);
    if (!refGrupo_ || nome.empty()) return {};

    xmlNodePtr raiz = refGrupo_->no;
    xmlNodePtr inicio = raiz;
    if (!tag.empty()) {
        for (xmlNodePtr n = raiz; n; n = proximo(n, raiz)) {
            if (nomeConfere(n, tag, false)) {
                inicio = n;
                break;
            }
        }
    }
    std::string valor;
    // The search does not stop at the element named by `tag`: it goes on through its descendants
    // and the rest of the group, and starts at the group itself when the tag is not found. The
    // first element with the attribute decides, even when its value is empty.
    for (xmlNodePtr n = inicio; n; n = proximo(n, raiz)) {
        if (ehElemento(n) && atributoDe(n, nome, valor)) return std::string(Aparar(valor));
    }
    return {};
}

}  // namespace zorv::esocial
