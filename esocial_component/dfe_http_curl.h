// The HTTPS back-end of the certificate facade, on libcurl with OpenSSL.
//
// A post goes to the URL with the body as it is, the MIME type (with
// "; charset=utf-8" when it names none), the SOAP action between double
// quotes, the loaded certificate and key as client credentials (handed to
// OpenSSL in memory, never written to a file), the server always verified
// against CABundle (or the system's authorities), TimeOut for the connection
// and the whole transfer, the proxy settings and SSLType as the lowest TLS
// version. A transport failure raises EDFeTransporteException.
#pragma once

#include <string>

#include "dfe_ssl.h"

namespace zorv::esocial {

class TDFeHttpCurl : public TDFeSSLHttpClass {
public:
    using TDFeSSLHttpClass::TDFeSSLHttpClass;

    std::string NomeClasse() const override { return "TDFeHttpCurl"; }
    int GetHTTPResultCode() const override { return codigoHTTP_; }
    int GetInternalErrorCode() const override { return codigoInterno_; }
    std::string Enviar(const std::string& dados, const std::string& url, const std::string& mimeType,
                       const std::string& soapAction) override;

private:
    int codigoHTTP_ = 0;
    int codigoInterno_ = 0;
};

}  // namespace zorv::esocial
