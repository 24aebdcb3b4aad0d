#include "assinatura_xmlsec.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>

#include <memory>
#include <mutex>

#include "assinatura_xml.h"
#include "dfe_openssl.h"
#include "excecoes.h"

namespace zorv::esocial {

using namespace assinatura_detalhe;

namespace {

struct LiberarCtx {
    void operator()(xmlSecDSigCtx* c) const { xmlSecDSigCtxDestroy(c); }
};
using DSigCtxPtr = std::unique_ptr<xmlSecDSigCtx, LiberarCtx>;

struct LiberarChave {
    void operator()(xmlSecKey* k) const { xmlSecKeyDestroy(k); }
};
using ChavePtr = std::unique_ptr<xmlSecKey, LiberarChave>;

// An xmlsec1 key holding the key pair (or only the public key) and the
// certificate; the OpenSSL objects are shared by reference count.
ChavePtr chaveXmlSec(EVP_PKEY* chave, X509* cert) {
    ChavePtr k(xmlSecKeyCreate());
    if (!k) return nullptr;
    EVP_PKEY_up_ref(chave);
    xmlSecKeyDataPtr valor = xmlSecOpenSSLEvpKeyAdopt(chave);
    if (!valor) {
        EVP_PKEY_free(chave);
        return nullptr;
    }
    if (xmlSecKeySetValue(k.get(), valor) < 0) {
        xmlSecKeyDataDestroy(valor);
        return nullptr;
    }
    if (cert) {
        xmlSecKeyDataPtr x509 = xmlSecKeyDataCreate(xmlSecOpenSSLKeyDataX509Id);
        if (!x509) return nullptr;
        X509_up_ref(cert);
        if (xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, cert) < 0) {
            X509_free(cert);
            xmlSecKeyDataDestroy(x509);
            return nullptr;
        }
        X509_up_ref(cert);
        if (xmlSecOpenSSLKeyDataX509AdoptCert(x509, cert) < 0) {
            X509_free(cert);
            xmlSecKeyDataDestroy(x509);
            return nullptr;
        }
        if (xmlSecKeyAdoptData(k.get(), x509) < 0) {
            xmlSecKeyDataDestroy(x509);
            return nullptr;
        }
    }
    return k;
}

// Makes the identifier attribute of the referenced element an XML ID, so
// that xmlsec1 resolves "#" + its value.
void registrarId(xmlDoc* doc, xmlNode* n, std::string_view atributo, const std::string& valor) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        for (xmlAttr* a = n->properties; a; a = a->next) {
            if (atributo != reinterpret_cast<const char*>(a->name)) continue;
            xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
            const bool igual = v && valor == reinterpret_cast<const char*>(v);
            xmlFree(v);
            if (igual && !xmlGetID(doc, reinterpret_cast<const xmlChar*>(valor.c_str())))
                xmlAddID(nullptr, doc, reinterpret_cast<const xmlChar*>(valor.c_str()), a);
        }
        registrarId(doc, n->children, atributo, valor);
    }
}

thread_local std::string ultimoErroXmlSec;

void guardarErroXmlSec(const char*, int, const char* func, const char*, const char* subject, int, const char* msg) {
    // The first error of a failure is the cause; the later ones only tell
    // how it travelled up.
    if (!ultimoErroXmlSec.empty()) return;
    ultimoErroXmlSec = std::string(func ? func : "") + ": " + (subject ? subject : "") + (msg && *msg ? " (" + std::string(msg) + ")" : "");
}

std::string causaXmlSec() {
    std::string c = ultimoErroXmlSec.empty() ? std::string() : "\r\n" + ultimoErroXmlSec;
    ultimoErroXmlSec.clear();
    return c;
}

}  // namespace

void InicializarXmlSec() {
    static std::once_flag uma;
    static bool ok = false;
    std::call_once(uma, [] {
        InicializarLibXml2();
        InicializarOpenSSL();
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
             xmlSecCryptoInit() >= 0;
        // xmlsec1 reports into the calling thread's last error instead of
        // printing; the signing step adds it to its own message.
        if (ok) xmlSecErrorsSetCallback(guardarErroXmlSec);
    });
    if (!ok) throw EDFeException("Erro ao inicializar a biblioteca xmlsec1");
}

TDFeSSLXmlSignXmlSec::TDFeSSLXmlSignXmlSec(TDFeSSL& ssl) : TDFeSSLXmlSignClass(ssl) {}

std::string TDFeSSLXmlSignXmlSec::Assinar(const std::string& xml, std::string_view, std::string_view infElement,
                                          std::string_view, std::string_view, std::string_view IdSignature,
                                          std::string_view IdAttr, TReferenciaAssinatura referencia) {
    InicializarXmlSec();
    ssl_.CarregarCertificadoSeNecessario();
    EVP_PKEY* chave = ssl_.SSLCryptClass().ChavePrivada();
    X509* cert = ssl_.SSLCryptClass().Certificado();
    if (!chave || !cert) throw EDFeExceptionNoPrivateKey("Certificado Digital sem chave privada");

    const Entrada entrada = PrepararEntrada(xml);
    DocPtr doc = LerDocumento(entrada.texto);
    if (!doc) throw EDFeException("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    RemoverAssinaturas(doc.get(), infElement);
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    RemoverQuebrasDeLinha(raiz);

    const std::string uri = referencia == TReferenciaAssinatura::Documento ? std::string() : ObterURI(xml, IdAttr);
    if (!uri.empty()) registrarId(doc.get(), raiz, IdAttr.empty() ? "Id" : IdAttr, uri);

    DocPtr docModelo = LerDocumento(ModeloAssinatura(uri, true, IdSignature, ssl_.SSLDgst));
    if (!docModelo) throw EDFeException("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
    xmlNode* assinatura = xmlDocCopyNode(xmlDocGetRootElement(docModelo.get()), doc.get(), 1);
    if (!assinatura || !xmlAddChild(raiz, assinatura)) {
        xmlFreeNode(assinatura);
        throw EDFeException("Erro ao incluir o nó de Assinatura");
    }

    DSigCtxPtr ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx) throw EDFeException("Erro ao criar o contexto de assinatura do xmlsec");
    ChavePtr k = chaveXmlSec(chave, cert);
    if (!k) throw EDFeException("Erro ao carregar a chave no xmlsec");
    ctx->signKey = k.release();
    ultimoErroXmlSec.clear();
    if (xmlSecDSigCtxSign(ctx.get(), assinatura) < 0)
        throw EDFeException("Erro ao assinar o XML com o xmlsec" + causaXmlSec());
    return Serializar(doc.get(), entrada.declaracaoUtf8);
}

bool TDFeSSLXmlSignXmlSec::Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro) {
    return ValidarComSchema(xml, arqSchema, msgErro, true);
}

bool TDFeSSLXmlSignXmlSec::VerificarAssinatura(const std::string& xml, std::string& msgErro,
                                               std::string_view, std::string_view, std::string_view,
                                               std::string_view, std::string_view IdAttr) {
    InicializarXmlSec();
    msgErro.clear();
    DocPtr doc = LerDocumento(xml);
    if (!doc) {
        msgErro = "Erro: Falha ao interpretar o XML \"xmlParseDoc\"";
        return false;
    }
    xmlNode* assinatura = Encontrar(doc->children, "Signature", kNamespaceAssinatura);
    xmlNode* certNo = assinatura ? Encontrar(assinatura->children, "X509Certificate", kNamespaceAssinatura) : nullptr;
    if (!assinatura || !certNo) {
        msgErro = "Erro: Falha ao localizar o nó de Assinatura";
        return false;
    }
    xmlNode* referencia = Encontrar(assinatura->children, "Reference", kNamespaceAssinatura);
    if (xmlChar* u = referencia ? xmlGetProp(referencia, BAD_CAST "URI") : nullptr) {
        const std::string uri(reinterpret_cast<const char*>(u));
        xmlFree(u);
        if (uri.size() > 1 && uri[0] == '#')
            registrarId(doc.get(), xmlDocGetRootElement(doc.get()), IdAttr.empty() ? "Id" : IdAttr, uri.substr(1));
    }

    xmlChar* b64 = xmlNodeGetContent(certNo);
    const std::string der = DecodificarBase64(b64 ? reinterpret_cast<const char*>(b64) : "");
    xmlFree(b64);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())), &X509_free);
    if (!cert) {
        msgErro = "Erro ao ler o certificado da assinatura";
        return false;
    }
    DSigCtxPtr ctx(xmlSecDSigCtxCreate(nullptr));
    ChavePtr k = ctx ? chaveXmlSec(X509_get0_pubkey(cert.get()), nullptr) : nullptr;
    if (!k) {
        msgErro = "Erro ao carregar a chave no xmlsec";
        return false;
    }
    ctx->signKey = k.release();
    ultimoErroXmlSec.clear();
    if (xmlSecDSigCtxVerify(ctx.get(), assinatura) < 0) {
        msgErro = "Erro ao verificar a assinatura com o xmlsec" + causaXmlSec();
        return false;
    }
    if (ctx->status != xmlSecDSigStatusSucceeded) {
        msgErro = "Assinatura inválida";
        return false;
    }
    return true;
}

}  // namespace zorv::esocial
