// Cryptography back-end on OpenSSL 3: A1 certificates from PKCS #12 data or
// files, their data, digests and RSA signatures.
#pragma once

#include "dfe_ssl.h"

namespace zorv::esocial {

// Loads the "default" and "legacy" providers into OpenSSL's default library
// context, once per process. Without "legacy", PKCS #12 files encrypted
// with RC2 or 3DES (common among A1 files) cannot be read.
void InicializarOpenSSL();

// Digest of OpenSSL for a choice; null when OpenSSL has none (MD2).
const EVP_MD* DigestOpenSSL(TSSLDgst dgst);

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL& ssl);
    ~TDFeOpenSSL() override;

    std::string NomeClasse() const override { return "TDFeOpenSSL"; }
    void Clear() override;
    std::string CalcHash(std::string_view dados, TSSLDgst dgst, bool assina) override;
    bool ValidarHash(std::string_view dados, TSSLDgst dgst, std::string_view hash, bool assinado) override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    void CarregarCertificadoPublico(std::string_view der) override;

    EVP_PKEY* ChavePrivada() const override { return chave_; }
    X509* Certificado() const override { return certificado_; }

private:
    void importarPFX(const std::string& dados);
    void preencherDados();
    void liberar();

    EVP_PKEY* chave_ = nullptr;
    X509* certificado_ = nullptr;
};

}  // namespace zorv::esocial
