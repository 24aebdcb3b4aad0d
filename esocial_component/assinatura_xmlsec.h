// XML-signature back-end on the xmlsec1 library (OpenSSL flavour). It fills
// the same signature template as the libxml2 signer and lets xmlsec1 compute
// digest and signature with the facade's key, so both back-ends give the
// same bytes. Schema validation uses the xmlsec1 variant of the messages.
#pragma once

#include "dfe_ssl.h"

namespace zorv::esocial {

// xmlsec1's one-time initialisation (with libxml2's).
void InicializarXmlSec();

class TDFeSSLXmlSignXmlSec : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignXmlSec(TDFeSSL& ssl);
    std::string NomeClasse() const override { return "TDFeSSLXmlSignXmlSec"; }
    std::string Assinar(const std::string& xml, std::string_view docElement, std::string_view infElement,
                        std::string_view SignatureNode, std::string_view SelectionNamespaces,
                        std::string_view IdSignature, std::string_view IdAttr,
                        TReferenciaAssinatura referencia) override;
    bool Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro) override;
    // Verifies the signature with the certificate it carries (no chain
    // check); `msgErro` tells why it failed.
    bool VerificarAssinatura(const std::string& xml, std::string& msgErro, std::string_view infElement,
                             std::string_view SignatureNode, std::string_view SelectionNamespaces,
                             std::string_view IdSignature, std::string_view IdAttr) override;
};

}  // namespace zorv::esocial
