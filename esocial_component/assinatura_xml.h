// Enveloped XML signature (RSA with SHA-256 for eSocial, Canonical XML 1.0)
// and XML Schema validation on libxml2.
//
// Both XML-signature back-ends fill the same one-line signature template
// (ModeloAssinatura) and serialise the document the same way, so that they
// produce the same bytes. The digest and the RSA signature come from the
// facade's cryptography back-end.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

#include "dfe_ssl.h"

namespace zorv::esocial {

inline constexpr std::string_view kNamespaceAssinatura = "http://www.w3.org/2000/09/xmldsig#";

// libxml2's one-time initialisation; called by every back-end operation.
// Everything else is chosen per call (parser and output options), so no
// process-wide libxml2 setting changes while documents are signed.
void InicializarLibXml2();

// The signature template: Signature in the XML Signature namespace with
// SignedInfo (Canonical XML 1.0, RSA with the digest of `dgst`, one
// Reference with its URI, the enveloped-signature and C14N transforms, the
// digest method, an empty DigestValue), an empty SignatureValue and, when
// `comCertificado`, KeyInfo/X509Data/X509Certificate empty. `URI` empty
// writes URI="", else URI="#" + URI.
std::string ModeloAssinatura(std::string_view URI, bool comCertificado, std::string_view IdSignature, TSSLDgst dgst);

// The reference of the element named by the identifier attribute: the text
// between the two double quotes that follow the first `IdAttr` + "=" ("Id"
// when IdAttr is empty); empty when the attribute does not occur.
std::string ObterURI(std::string_view xml, std::string_view IdAttr);

namespace assinatura_detalhe {

struct LiberarDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, LiberarDoc>;

// A text ready to be parsed and signed (steps shared by both back-ends).
struct Entrada {
    std::string texto;          // with the UTF-8 declaration in front
    bool declaracaoUtf8 = false;  // whether the caller's text declared UTF-8
};
Entrada PrepararEntrada(const std::string& xml);

// Parsed without network access, entity expansion or DTD loading; null on failure.
DocPtr LerDocumento(std::string_view texto);

// Removes the signatures in the XML Signature namespace that sit where an
// enveloped signature goes (beside the signed element, as the root's last
// child, beside the root). Raises when the root is missing or a signature
// exists elsewhere.
void RemoverAssinaturas(xmlDoc* doc, std::string_view infElement);

// Drops CR and LF from the element texts below `n`. The signed document is
// written as one line; doing this before the digest keeps the signature
// true to what is sent.
void RemoverQuebrasDeLinha(xmlNode* n);

// The document as one line of UTF-8: no empty-element tags, no CR or LF, and
// without the XML declaration unless `comDeclaracao`.
std::string Serializar(xmlDoc* doc, bool comDeclaracao);

// Canonical XML 1.0 (no comments) of the elements named `nome` (a prefix is
// ignored) with everything inside them. Raises "Nenhum elemento encontrado"
// when no element has that name.
std::string Canonizar(xmlDoc* doc, std::string_view nome);

// First element with that local name in the namespace (any namespace when
// `ns` is empty), in document order below `inicio`.
xmlNode* Encontrar(xmlNode* inicio, std::string_view nome, std::string_view ns = "");

// Schema validation: the libxml2 variant or the xmlsec1 variant of the
// messages.
bool ValidarComSchema(const std::string& xml, const std::string& arqSchema, std::string& msgErro, bool variacaoXmlSec);

}  // namespace assinatura_detalhe

// The built-in signer and validator over libxml2.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL& ssl);
    std::string NomeClasse() const override { return "TDFeSSLXmlSignLibXml2"; }
    std::string Assinar(const std::string& xml, std::string_view docElement, std::string_view infElement,
                        std::string_view SignatureNode, std::string_view SelectionNamespaces,
                        std::string_view IdSignature, std::string_view IdAttr,
                        TReferenciaAssinatura referencia) override;
    bool Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro) override;
};

}  // namespace zorv::esocial
