#include "assinatura_xml.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlversion.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

#include "excecoes.h"
#include "texto.h"

namespace zorv::esocial {

using namespace assinatura_detalhe;

namespace {

constexpr std::string_view kDeclaracaoUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

struct Algoritmos {
    TSSLDgst dgst;
    const char* assinatura;
    const char* digest;
};

// The template names SHA-256, SHA-512 or SHA-1; digest and signature are
// made with the algorithm the template names.
Algoritmos algoritmos(TSSLDgst dgst) {
    switch (dgst) {
    case TSSLDgst::dgstSHA256:
        return {dgst, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256"};
    case TSSLDgst::dgstSHA512:
        return {dgst, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512"};
    default:
        return {TSSLDgst::dgstSHA1, "http://www.w3.org/2000/09/xmldsig#rsa-sha1",
                "http://www.w3.org/2000/09/xmldsig#sha1"};
    }
}

std::string_view semPrefixo(std::string_view nome) {
    const size_t p = nome.find(':');
    return p == std::string_view::npos ? nome : nome.substr(p + 1);
}

bool ehElemento(const xmlNode* n, std::string_view nome, std::string_view ns) {
    if (!n || n->type != XML_ELEMENT_NODE || nome != reinterpret_cast<const char*>(n->name)) return false;
    if (ns.empty()) return true;
    return n->ns && n->ns->href && ns == reinterpret_cast<const char*>(n->ns->href);
}

bool ehAssinatura(const xmlNode* n) { return ehElemento(n, "Signature", kNamespaceAssinatura); }

// Whether the node, or the element it belongs to, lies inside an element
// with that local name.
struct Visibilidade {
    std::string_view nome;
};

int visivel(void* dados, xmlNodePtr no, xmlNodePtr pai) {
    const auto* v = static_cast<const Visibilidade*>(dados);
    const xmlNode* n = no;
    if (!no || no->type == XML_NAMESPACE_DECL || no->type == XML_ATTRIBUTE_NODE) n = pai;
    for (; n; n = n->parent)
        if (n->type == XML_ELEMENT_NODE && v->nome == reinterpret_cast<const char*>(n->name)) return 1;
    return 0;
}

void definirConteudo(xmlNode* assinatura, std::string_view nome, const std::string& valor,
                     const std::string& erroAusente) {
    xmlNode* n = Encontrar(assinatura, nome, kNamespaceAssinatura);
    if (!n) throw EDFeException(erroAusente);
    xmlNodeSetContent(n, reinterpret_cast<const xmlChar*>(valor.c_str()));
}

// ---------------------------------------------------------------- validation

struct UltimoErro {
    bool houve = false;
    int codigo = 0;
    std::string texto;
};

#if LIBXML_VERSION >= 21200
void capturarErro(void* dados, const xmlError* e)
#else
void capturarErro(void* dados, xmlErrorPtr e)
#endif
{
    if (!e) return;
    auto* u = static_cast<UltimoErro*>(dados);
    u->houve = true;
    u->codigo = e->code;
    u->texto = e->message ? e->message : "";
}

template <class T, void (*F)(T*)>
struct Liberar {
    void operator()(T* p) const {
        if (p) F(p);
    }
};

}  // namespace

void InicializarLibXml2() {
    static std::once_flag uma;
    std::call_once(uma, [] { xmlInitParser(); });
}

std::string ModeloAssinatura(std::string_view URI, bool comCertificado, std::string_view IdSignature, TSSLDgst dgst) {
    const Algoritmos a = algoritmos(dgst);
    std::string t;
    t.reserve(900);
    t += "<Signature xmlns=\"";
    t += kNamespaceAssinatura;
    t += "\"";
    t += IdSignature;
    t += "><SignedInfo><CanonicalizationMethod Algorithm=\"";
    t += kC14N;
    t += "\"/><SignatureMethod Algorithm=\"";
    t += a.assinatura;
    t += "\"/><Reference URI=\"";
    if (!URI.empty()) {
        t += "#";
        t += URI;
    }
    t += "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
         "<Transform Algorithm=\"";
    t += kC14N;
    t += "\"/></Transforms><DigestMethod Algorithm=\"";
    t += a.digest;
    t += "\"/><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>";
    if (comCertificado) t += "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo>";
    t += "</Signature>";
    return t;
}

std::string ObterURI(std::string_view xml, std::string_view IdAttr) {
    const std::string marca = std::string(IdAttr.empty() ? "Id" : IdAttr) + "=";
    const size_t p = xml.find(marca);
    if (p == std::string_view::npos) return {};
    const size_t inicio = xml.find('"', p + marca.size());
    if (inicio == std::string_view::npos) throw EDFeException("Não encontrei inicio do URI: aspas inicial");
    const size_t fim = xml.find('"', inicio + 1);
    if (fim == std::string_view::npos) throw EDFeException("Não encontrei inicio do URI: aspas final");
    return std::string(xml.substr(inicio + 1, fim - inicio - 1));
}

namespace assinatura_detalhe {

Entrada PrepararEntrada(const std::string& xml) {
    std::string inicio = xml.substr(0, 50);
    for (char& c : inicio) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (inicio.find("encoding=\"utf-8\"") != std::string::npos || inicio.find("encoding='utf-8'") != std::string::npos)
        return {xml, true};
    std::string_view resto(xml);
    const std::string_view aparado = texto::Aparar(resto);
    if (aparado.substr(0, 5) == "<?xml") {
        const size_t fim = aparado.find("?>");
        resto = fim == std::string_view::npos ? aparado : aparado.substr(fim + 2);
    }
    return {std::string(kDeclaracaoUtf8) + std::string(resto), false};
}

DocPtr LerDocumento(std::string_view t) {
    InicializarLibXml2();
    return DocPtr(xmlReadMemory(t.data(), static_cast<int>(t.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

xmlNode* Encontrar(xmlNode* inicio, std::string_view nome, std::string_view ns) {
    for (xmlNode* n = inicio; n; n = n->next) {
        if (ehElemento(n, nome, ns)) return n;
        if (n->type == XML_ELEMENT_NODE)
            if (xmlNode* f = Encontrar(n->children, nome, ns)) return f;
    }
    return nullptr;
}

void RemoverAssinaturas(xmlDoc* doc, std::string_view infElement) {
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!raiz) throw EDFeException("Erro: Falha ao localizar o nó Raiz");
    const bool detectada = Encontrar(doc->children, "Signature", kNamespaceAssinatura) != nullptr;
    if (!detectada) return;

    auto removerFilhas = [](xmlNode* primeiro) {
        int n = 0;
        for (xmlNode* c = primeiro; c;) {
            xmlNode* proximo = c->next;
            if (ehAssinatura(c)) {
                xmlUnlinkNode(c);
                xmlFreeNode(c);
                ++n;
            }
            c = proximo;
        }
        return n;
    };
    int removidas = 0;
    if (xmlNode* inf = Encontrar(raiz, semPrefixo(infElement)); inf && inf->parent && inf->parent != raiz &&
                                                                 inf->parent->type == XML_ELEMENT_NODE)
        removidas += removerFilhas(inf->parent->children);
    removidas += removerFilhas(raiz->children);
    removidas += removerFilhas(doc->children);
    if (!removidas) throw EDFeException("Erro: Falha ao localizar o nó de Assinatura");
}

void RemoverQuebrasDeLinha(xmlNode* n) {
    for (; n; n = n->next) {
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
            std::string t(reinterpret_cast<const char*>(n->content));
            if (t.find_first_of("\r\n") != std::string::npos) {
                std::string limpo;
                for (char c : t)
                    if (c != '\r' && c != '\n') limpo.push_back(c);
                xmlNodeSetContentLen(n, reinterpret_cast<const xmlChar*>(limpo.data()), static_cast<int>(limpo.size()));
            }
        }
        if (n->type == XML_ELEMENT_NODE) RemoverQuebrasDeLinha(n->children);
    }
}

std::string Serializar(xmlDoc* doc, bool comDeclaracao) {
    std::unique_ptr<xmlBuffer, Liberar<xmlBuffer, xmlBufferFree>> buf(xmlBufferCreate());
    xmlSaveCtxtPtr s = xmlSaveToBuffer(buf.get(), "UTF-8", XML_SAVE_NO_EMPTY | (comDeclaracao ? 0 : XML_SAVE_NO_DECL));
    if (!s) throw EDFeException("Erro ao gravar o XML");
    const long r = xmlSaveDoc(s, doc);
    xmlSaveClose(s);
    if (r < 0) throw EDFeException("Erro ao gravar o XML");
    const std::string_view bruto(reinterpret_cast<const char*>(xmlBufferContent(buf.get())),
                                 static_cast<size_t>(xmlBufferLength(buf.get())));
    std::string linha;
    linha.reserve(bruto.size());
    for (char c : texto::Aparar(bruto))
        if (c != '\r' && c != '\n') linha.push_back(c);
    return linha;
}

std::string Canonizar(xmlDoc* doc, std::string_view nome) {
    const std::string_view local = semPrefixo(nome);
    if (!Encontrar(doc->children, local)) throw EDFeException("Nenhum elemento encontrado");
    Visibilidade v{local};
    xmlOutputBufferPtr saida = xmlAllocOutputBuffer(nullptr);
    if (!saida) throw EDFeException("Erro ao aplicar transformação C14N");
    const int r = xmlC14NExecute(doc, visivel, &v, XML_C14N_1_0, nullptr, 0, saida);
    std::string c;
    if (r >= 0)
        c.assign(reinterpret_cast<const char*>(xmlOutputBufferGetContent(saida)), xmlOutputBufferGetSize(saida));
    xmlOutputBufferClose(saida);
    if (r < 0) throw EDFeException("Erro ao aplicar transformação C14N");
    return c;
}

namespace {

// A schema parsed once and kept for this thread's later validations (a pass
// validates every event of a batch against the same few files), with the
// document it was read from when it was read apart. Kept by file, with the
// file's size and time as read: a file replaced is parsed again.
struct SchemaLido {
    DocPtr doc;
    std::unique_ptr<xmlSchema, Liberar<xmlSchema, xmlSchemaFree>> schema;
    std::filesystem::file_time_type hora;
    std::uintmax_t tamanho = 0;
};

// The schema of `arqSchema`, parsed now or earlier on this thread; null
// with `msgErro` set when it cannot be parsed (never kept).
xmlSchema* SchemaDoArquivo(const std::string& arqSchema, std::string& msgErro, bool variacaoXmlSec) {
    thread_local std::map<std::pair<std::string, bool>, SchemaLido> lidos;
    std::error_code erroArquivo;
    const auto hora = std::filesystem::last_write_time(arqSchema, erroArquivo);
    const std::uintmax_t tamanho = erroArquivo ? 0 : std::filesystem::file_size(arqSchema, erroArquivo);
    const std::pair<std::string, bool> chave{arqSchema, variacaoXmlSec};
    if (!erroArquivo) {
        auto it = lidos.find(chave);
        if (it != lidos.end() && it->second.hora == hora && it->second.tamanho == tamanho)
            return it->second.schema.get();
    }
    lidos.erase(chave);

    SchemaLido lido;
    UltimoErro erroSchema;
    std::unique_ptr<xmlSchemaParserCtxt, Liberar<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt>> ctxParser;
    if (variacaoXmlSec) {
        lido.doc.reset(xmlReadFile(arqSchema.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (!lido.doc) {
            msgErro = "Erro: Schema não pode ser carregado ou está corrompido";
            return nullptr;
        }
        ctxParser.reset(xmlSchemaNewDocParserCtxt(lido.doc.get()));
        if (!ctxParser) {
            msgErro = "Erro: unable to create a parser context for the schema";
            return nullptr;
        }
    } else {
        ctxParser.reset(xmlSchemaNewParserCtxt(arqSchema.c_str()));
        if (!ctxParser) {
            msgErro = "Error: não foi possivel criar um contexto de validação para o Schema";
            return nullptr;
        }
    }
    xmlSchemaSetParserStructuredErrors(ctxParser.get(), capturarErro, &erroSchema);
    lido.schema.reset(xmlSchemaParse(ctxParser.get()));
    if (!lido.schema) {
        msgErro = variacaoXmlSec ? "Error: the schema itself is not valid" : "Erro: Schema inválido";
        return nullptr;
    }
    xmlSchema* schema = lido.schema.get();
    // A file whose time cannot be read is used this once.
    if (erroArquivo) {
        thread_local SchemaLido avulso;
        avulso = std::move(lido);
        return schema;
    }
    lido.hora = hora;
    lido.tamanho = tamanho;
    lidos.emplace(chave, std::move(lido));
    return schema;
}

}  // namespace

bool ValidarComSchema(const std::string& xml, const std::string& arqSchema, std::string& msgErro,
                      bool variacaoXmlSec) {
    InicializarLibXml2();
    msgErro.clear();
    DocPtr doc = LerDocumento(xml);
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        msgErro = variacaoXmlSec ? "Erro: unable to parse" : "Erro: Falha ao interpretar o XML \"xmlParseDoc\"";
        return false;
    }
    xmlSchema* schema = SchemaDoArquivo(arqSchema, msgErro, variacaoXmlSec);
    if (!schema) return false;
    std::unique_ptr<xmlSchemaValidCtxt, Liberar<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt>> ctxValidacao(
        xmlSchemaNewValidCtxt(schema));
    if (!ctxValidacao) {
        msgErro = variacaoXmlSec ? "Error: unable to create a validation context for the schema"
                                 : "Erro: Não foi possivel criar um contexto para o Schema";
        return false;
    }
    UltimoErro erro;
    xmlSchemaSetValidStructuredErrors(ctxValidacao.get(), capturarErro, &erro);
    if (xmlSchemaValidateDoc(ctxValidacao.get(), doc.get()) == 0) return true;
    if (erro.houve) msgErro = std::to_string(erro.codigo) + " - " + erro.texto;
    else if (!variacaoXmlSec) msgErro = "Erro indefinido, ao validar o Documento com o Schema";
    return false;
}

}  // namespace assinatura_detalhe

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDFeSSL& ssl) : TDFeSSLXmlSignClass(ssl) { InicializarLibXml2(); }

std::string TDFeSSLXmlSignLibXml2::Assinar(const std::string& xml, std::string_view docElement,
                                           std::string_view infElement, std::string_view, std::string_view,
                                           std::string_view IdSignature, std::string_view IdAttr,
                                           TReferenciaAssinatura referencia) {
    ssl_.CarregarCertificadoSeNecessario();
    const Entrada entrada = PrepararEntrada(xml);
    DocPtr doc = LerDocumento(entrada.texto);
    if (!doc) throw EDFeException("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    RemoverAssinaturas(doc.get(), infElement);
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    RemoverQuebrasDeLinha(raiz);

    const std::string uri = referencia == TReferenciaAssinatura::Documento ? std::string() : ObterURI(xml, IdAttr);
    const Algoritmos alg = algoritmos(ssl_.SSLDgst);
    const std::string digest =
        ssl_.CalcHash(Canonizar(doc.get(), uri.empty() ? docElement : infElement), alg.dgst, TSSLSaida::Base64);

    const std::string modelo = ModeloAssinatura(uri, true, IdSignature, ssl_.SSLDgst);
    DocPtr docModelo = LerDocumento(modelo);
    if (!docModelo) throw EDFeException("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    xmlNode* assinatura = xmlDocCopyNode(xmlDocGetRootElement(docModelo.get()), doc.get(), 1);
    if (!assinatura || !xmlAddChild(raiz, assinatura)) {
        xmlFreeNode(assinatura);
        throw EDFeException("Erro ao incluir o nó de Assinatura");
    }
    definirConteudo(assinatura, "DigestValue", digest, "Node DigestValue não encontrado");
    const std::string valor =
        ssl_.CalcHash(Canonizar(doc.get(), "SignedInfo"), alg.dgst, TSSLSaida::Base64, /*assina=*/true);
    definirConteudo(assinatura, "SignatureValue", valor, "Node SignatureValue não encontrado");
    definirConteudo(assinatura, "X509Certificate", ssl_.DadosCertificado().DER64base, "X509Certificate não encontrado");
    return Serializar(doc.get(), entrada.declaracaoUtf8);
}

bool TDFeSSLXmlSignLibXml2::Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro) {
    return ValidarComSchema(xml, arqSchema, msgErro, false);
}

}  // namespace zorv::esocial
