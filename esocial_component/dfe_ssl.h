// The certificate and cryptography facade of the eSocial component.
//
// TDFeSSL is the single door to the digital certificate and to the outside
// libraries: it loads the certificate (lazily), reads its data, computes
// digests and RSA signatures, signs XML, validates XML against a schema and
// posts HTTPS requests. The work goes to three exchangeable back-ends chosen
// by SSLCryptLib, SSLXmlSignLib and SSLHttpLib.
//
// On this platform the cryptography is OpenSSL 3 (with the "default" and
// "legacy" providers, so that A1 files encrypted with RC2 or 3DES load) and
// the XML signature is libxml2 or xmlsec1. The Windows choices stay valid
// settings and are served by the same back-ends: cryCapicom and cryWinCrypt
// by OpenSSL, xsMsXml and xsMsXmlCapicom by the libxml2 signer. What needs
// Windows (the certificate store, the look-up by serial number, A3 tokens)
// is refused with the facade's messages.
//
// A facade is used by one thread at a time; the only state it shares with
// other facades is the lock around HTTP posts.
#pragma once

#include <openssl/types.h>

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ssl_tipos.h"
#include "valor.h"

namespace zorv::esocial {

// Data of the loaded certificate.
class TDadosCertificado {
public:
    std::string ThumbPrint;     // SHA-1 of the DER form, upper-case hexadecimal
    std::string Certificadora;  // issuing authority, from the issuer's common name
    std::string CNPJ;           // CNPJ (or CPF) of the holder; empty when none is valid
    DataHora DataVenc;          // expiry (notAfter) in local time
    std::string NumeroSerie;    // serial number, upper-case hexadecimal
    std::string RazaoSocial;    // holder name, from the subject's common name
    TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
    std::string DER64base;      // the certificate, DER-encoded, in Base64

    const std::string& SubjectName() const { return subject_; }
    const std::string& IssuerName() const { return issuer_; }
    // Setting the subject derives RazaoSocial and CNPJ; setting the issuer
    // derives Certificadora.
    void setSubjectName(std::string subject);
    void setIssuerName(std::string issuer);

    void Clear() { *this = TDadosCertificado(); }

private:
    std::string subject_, issuer_;
};

// A password kept scrambled with a time-of-day key ("hhnnsszzz" of the last
// change): each byte combined by exclusive or with the key byte at the same
// position, except a byte equal to its key byte, which is kept.
class TSenhaProtegida {
public:
    std::string Clara() const;
    // False (nothing changed) when the password is the same.
    bool Definir(std::string_view clara);
    bool Vazia() const { return guardada_.empty(); }

private:
    static std::string combinar(std::string_view texto, std::string_view chave);
    std::string guardada_;
    std::string chave_;
};

class TDFeSSL;

// Cryptography back-end. The base does nothing: loading only sets the
// loaded flag and every other operation is refused with its name.
class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL& ssl) : ssl_(ssl) {}
    virtual ~TDFeSSLCryptClass() = default;
    TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
    TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

    virtual std::string NomeClasse() const { return "TDFeSSLCryptClass"; }

    // The facade's PKCS #12 data.
    std::string GetCertPFXData() const;
    // Empties the certificate data and the list.
    virtual void Clear();
    // Digest, or with `assina` the RSA signature (PKCS #1 v1.5) made with the
    // private key, as raw bytes.
    virtual std::string CalcHash(std::string_view dados, TSSLDgst dgst, bool assina);
    // Whether `hash` (raw bytes) is the digest of the data, or with `assinado`
    // a signature of the data that the certificate's public key verifies.
    virtual bool ValidarHash(std::string_view dados, TSSLDgst dgst, std::string_view hash, bool assinado);
    virtual void CarregarCertificado();
    virtual void DescarregarCertificado();
    virtual std::string SelecionarCertificado();
    virtual void LerCertificadosStore();
    // A public certificate, DER bytes.
    virtual void CarregarCertificadoPublico(std::string_view der);

    // The private key and the certificate of the loaded certificate (owned by
    // the back-end); null when there is none.
    virtual EVP_PKEY* ChavePrivada() const { return nullptr; }
    virtual X509* Certificado() const { return nullptr; }

    bool CertificadoLido() const { return carregado_; }
    TDadosCertificado& DadosCertificado() { return dados_; }
    const std::vector<TDadosCertificado>& ListaCertificados() const { return lista_; }

protected:
    [[noreturn]] void naoSuportado(std::string_view operacao) const;

    TDFeSSL& ssl_;
    TDadosCertificado dados_;
    std::vector<TDadosCertificado> lista_;
    bool carregado_ = false;
};

// HTTP back-end. The base posts nothing.
class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL& ssl) : ssl_(ssl) {}
    virtual ~TDFeSSLHttpClass() = default;
    TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
    TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

    virtual std::string NomeClasse() const { return "TDFeSSLHttpClass"; }
    virtual int GetHTTPResultCode() const { return 0; }
    virtual int GetInternalErrorCode() const { return 0; }
    virtual std::string Enviar(const std::string& dados, const std::string& url, const std::string& mimeType,
                               const std::string& soapAction);
    virtual void Abortar() {}

protected:
    TDFeSSL& ssl_;
};

// XML-signature back-end. The base refuses every operation.
class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL& ssl) : ssl_(ssl) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
    TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

    virtual std::string NomeClasse() const { return "TDFeSSLXmlSignClass"; }
    virtual std::string Assinar(const std::string& xml, std::string_view docElement, std::string_view infElement,
                                std::string_view SignatureNode, std::string_view SelectionNamespaces,
                                std::string_view IdSignature, std::string_view IdAttr,
                                TReferenciaAssinatura referencia);
    virtual bool Validar(const std::string& xml, const std::string& arqSchema, std::string& msgErro);
    virtual bool VerificarAssinatura(const std::string& xml, std::string& msgErro, std::string_view infElement,
                                     std::string_view SignatureNode, std::string_view SelectionNamespaces,
                                     std::string_view IdSignature, std::string_view IdAttr);

protected:
    TDFeSSL& ssl_;
};

class TDFeSSL {
public:
    // Called before each signature with a copy of the XML; when the hook
    // changes the copy, that text is the result and nothing is signed.
    using TAntesDeAssinar = std::function<void(std::string& xml, std::string_view docElement,
                                               std::string_view IdSignature, std::string_view SelectionNamespaces,
                                               std::string_view SignatureNode, std::string_view infElement)>;

    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    TAntesDeAssinar AntesDeAssinar;

    // --- Certificate settings. Changing one unloads a loaded certificate;
    // changing ArquivoPFX or NumeroSerie also clears DadosPFX.
    const std::string& ArquivoPFX() const { return arquivoPFX_; }
    void setArquivoPFX(std::string_view arquivo);
    const std::string& DadosPFX() const { return dadosPFX_; }
    void setDadosPFX(std::string_view dados);
    const std::string& NumeroSerie() const { return numeroSerie_; }
    void setNumeroSerie(std::string_view numero);
    std::string Senha() const { return senha_.Clara(); }
    void setSenha(std::string_view senha);

    // --- Back-ends: setting a different value replaces the back-end.
    TSSLCryptLib SSLCryptLib() const { return cryptLib_; }
    void setSSLCryptLib(TSSLCryptLib lib);
    TSSLHttpLib SSLHttpLib() const { return httpLib_; }
    void setSSLHttpLib(TSSLHttpLib lib);
    TSSLXmlSignLib SSLXmlSignLib() const { return xmlSignLib_; }
    void setSSLXmlSignLib(TSSLXmlSignLib lib);

    // --- Plain settings.
    std::string NameSpaceURI;
    std::string ProxyHost, ProxyPass, ProxyPort, ProxyUser;
    // File of the authorities that the server's certificate must chain to;
    // empty means the system's bundle. The server is always verified.
    std::string CABundle;
    // Further files of authorities (PEM), trusted besides those above: the
    // chain shipped beside the program and the file the certificates screen
    // names. A file that cannot be read fails the connection and says so.
    std::vector<std::string> AutoridadesExtras;
    TSSLType SSLType = TSSLType::LT_all;
    TSSLStoreLocation StoreLocation = TSSLStoreLocation::slCurrentUser;
    std::string StoreName = "My";
    int TimeOut = 5000;
    // Asked often while a post is in progress, with whether the request has
    // gone out whole (only then can the service be answering it): true ends
    // the post as a transport failure (the program's exit). Empty: never.
    std::function<bool(bool pedidoEnviado)> Interromper;
    bool TimeOutPorThread = false;
    bool UseCertificateHTTP = true;
    TSSLDgst SSLDgst = TSSLDgst::dgstSHA1;

    // --- Certificate.
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    // The serial number chosen in the store's dialog; refused here.
    std::string SelecionarCertificado();
    void LerCertificadosStore();
    // Unloads, then loads a public certificate from its Base64 DER form.
    void CarregarCertificadoPublico(std::string_view base64);
    bool CertificadoLido() const;
    const TDadosCertificado& DadosCertificado() const;

    // Certificate data; each loads the certificate first when its data has
    // no serial number yet, so each may raise the loading errors.
    DataHora CertDataVenc();
    std::string CertNumeroSerie();
    std::string CertRazaoSocial();
    std::string CertCNPJ();
    std::string CertSubjectName();
    std::string CertIssuerName();
    std::string CertCertificadora();
    TSSLTipoCertificado CertTipo();

    // Raises when both numbers are present and the given one is invalid
    // ("Erro CNPJ Documento: " + reason) or its root (8 digits) differs from
    // the certificate's.
    void ValidarCNPJCertificado(std::string_view CNPJ);

    // --- Digests and signatures.
    std::string CalcHash(std::string_view dados, TSSLDgst dgst, TSSLSaida saida = TSSLSaida::Hexadecimal,
                         bool assina = false);
    // The whole stream; a null stream raises "Stream inválido".
    std::string CalcHash(std::istream* stream, TSSLDgst dgst, TSSLSaida saida = TSSLSaida::Hexadecimal,
                         bool assina = false);
    // `hash` in the given form.
    bool ValidarHash(std::string_view dados, TSSLDgst dgst, std::string_view hash,
                     TSSLSaida saida = TSSLSaida::Hexadecimal, bool assinado = false);
    // HMAC (RFC 2104) as raw bytes.
    std::string CalcHMAC(std::string_view dados, std::string_view chave, TSSLDgst dgst);

    // --- XML.
    std::string Assinar(const std::string& ConteudoXML, std::string_view docElement, std::string_view infElement,
                        std::string_view SignatureNode = "", std::string_view SelectionNamespaces = "",
                        std::string_view IdSignature = "", std::string_view IdAttr = "",
                        TReferenciaAssinatura referencia = TReferenciaAssinatura::PorAtributo);
    // True when valid; otherwise `MsgErro` holds the reason. Raises only for
    // an unnamed or missing schema file.
    bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro);
    bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                             std::string_view infElement = "", std::string_view SignatureNode = "",
                             std::string_view SelectionNamespaces = "", std::string_view IdSignature = "",
                             std::string_view IdAttr = "");

    // --- HTTP. Posts under the process-wide lock.
    std::string Enviar(const std::string& ConteudoXML, const std::string& URL, const std::string& MimeType = "",
                       const std::string& SoapAction = "");
    int HTTPResultCode() const;
    int InternalErrorCode() const;

    // --- Back-end objects.
    TDFeSSLCryptClass& SSLCryptClass() { return *crypt_; }
    TDFeSSLHttpClass& SSLHttpClass() { return *http_; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() { return *xmlSign_; }

    // Kept for the back-end: stores the PKCS #12 bytes read from the file
    // without unloading.
    void GuardarDadosPFXLidos(std::string dados) { dadosPFX_ = std::move(dados); }

private:
    void garantirDados();

    std::string arquivoPFX_, dadosPFX_, numeroSerie_;
    TSenhaProtegida senha_;
    TSSLCryptLib cryptLib_ = TSSLCryptLib::cryNone;
    TSSLHttpLib httpLib_ = TSSLHttpLib::httpNone;
    TSSLXmlSignLib xmlSignLib_ = TSSLXmlSignLib::xsNone;
    std::unique_ptr<TDFeSSLCryptClass> crypt_;
    std::unique_ptr<TDFeSSLHttpClass> http_;
    std::unique_ptr<TDFeSSLXmlSignClass> xmlSign_;
};

// Base64 without line breaks, and back (blanks and line breaks ignored;
// nothing on invalid text is an error: the result is then empty).
std::string CodificarBase64(std::string_view bytes);
std::string DecodificarBase64(std::string_view texto);

}  // namespace zorv::esocial
