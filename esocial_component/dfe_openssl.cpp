#include "dfe_openssl.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>

#include "documentos.h"
#include "excecoes.h"
#include "pastas.h"

namespace zorv::esocial {
namespace {

template <class T, void (*Liberar)(T*)>
struct Liberador {
    void operator()(T* p) const { Liberar(p); }
};
using BioPtr = std::unique_ptr<BIO, Liberador<BIO, BIO_free_all>>;
using P12Ptr = std::unique_ptr<PKCS12, Liberador<PKCS12, PKCS12_free>>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, Liberador<EVP_MD_CTX, EVP_MD_CTX_free>>;

void liberarPilhaX509(STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); }
void liberarNomesAlternativos(GENERAL_NAMES* n) { GENERAL_NAMES_free(n); }

// The last OpenSSL error of this thread as text (and the queue emptied).
std::string erroOpenSSL() {
    unsigned long codigo = 0, ultimo = 0;
    while ((codigo = ERR_get_error()) != 0) ultimo = codigo;
    if (!ultimo) return "erro desconhecido";
    char texto[256];
    ERR_error_string_n(ultimo, texto, sizeof texto);
    return texto;
}

std::string nomeDistinto(const X509_NAME* nome) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    const unsigned long flags =
        ((XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) & ~XN_FLAG_SEP_MASK) | XN_FLAG_SEP_CPLUS_SPC;
    X509_NAME_print_ex(bio.get(), nome, 0, flags);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &dados);
    return std::string(dados, static_cast<size_t>(n));
}

// notAfter in local time.
DataHora vencimento(const X509* cert) {
    std::tm utc{};
    if (!ASN1_TIME_to_tm(X509_get0_notAfter(cert), &utc)) return {};
    const std::time_t t = timegm(&utc);
    std::tm local{};
    localtime_r(&t, &local);
    return DataHora::dataHora(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec);
}

// The bytes of an ICP-Brasil field of the alternative name (OCTET STRING or
// one of the text types), by its object identifier.
std::optional<std::string> campoIcpBrasil(const X509* cert, std::string_view oid) {
    std::unique_ptr<GENERAL_NAMES, Liberador<GENERAL_NAMES, liberarNomesAlternativos>> nomes(
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr)));
    if (!nomes) return std::nullopt;
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes.get()); ++i) {
        const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes.get(), i);
        if (g->type != GEN_OTHERNAME) continue;
        char tipo[80];
        OBJ_obj2txt(tipo, sizeof tipo, g->d.otherName->type_id, 1);
        if (oid != tipo) continue;
        const ASN1_TYPE* v = g->d.otherName->value;
        switch (v->type) {
        case V_ASN1_OCTET_STRING:
        case V_ASN1_UTF8STRING:
        case V_ASN1_PRINTABLESTRING:
        case V_ASN1_IA5STRING:
        case V_ASN1_T61STRING:
        case V_ASN1_VISIBLESTRING: {
            const ASN1_STRING* s = v->value.asn1_string;
            return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                               static_cast<size_t>(ASN1_STRING_length(s)));
        }
        default:
            break;
        }
    }
    return std::nullopt;
}

std::string emHexadecimalMaiusculo(const unsigned char* p, size_t n) {
    static const char* d = "0123456789ABCDEF";
    std::string r;
    for (size_t i = 0; i < n; ++i) {
        r.push_back(d[p[i] >> 4]);
        r.push_back(d[p[i] & 15]);
    }
    return r;
}

}  // namespace

void InicializarOpenSSL() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
        // Loading a provider explicitly turns off the automatic "default",
        // so both are loaded. A missing "legacy" module only costs the old
        // PKCS #12 encryptions; their load then fails with OpenSSL's reason.
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
        ERR_clear_error();
    });
}

const EVP_MD* DigestOpenSSL(TSSLDgst dgst) {
    switch (dgst) {
    case TSSLDgst::dgstMD2: return nullptr;
    case TSSLDgst::dgstMD4: return EVP_md4();
    case TSSLDgst::dgstMD5: return EVP_md5();
    case TSSLDgst::dgstRMD160: return EVP_ripemd160();
    case TSSLDgst::dgstSHA:
    case TSSLDgst::dgstSHA1: return EVP_sha1();
    case TSSLDgst::dgstSHA256: return EVP_sha256();
    case TSSLDgst::dgstSHA512: return EVP_sha512();
    }
    return nullptr;
}

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL& ssl) : TDFeSSLCryptClass(ssl) { InicializarOpenSSL(); }

TDFeOpenSSL::~TDFeOpenSSL() { liberar(); }

void TDFeOpenSSL::liberar() {
    EVP_PKEY_free(chave_);
    chave_ = nullptr;
    X509_free(certificado_);
    certificado_ = nullptr;
}

void TDFeOpenSSL::Clear() {
    TDFeSSLCryptClass::Clear();
    liberar();
}

void TDFeOpenSSL::DescarregarCertificado() {
    Clear();
    carregado_ = false;
}

void TDFeOpenSSL::CarregarCertificado() {
    DescarregarCertificado();
    if (!ssl_.DadosPFX().empty()) {
        importarPFX(ssl_.DadosPFX());
    } else if (!ssl_.ArquivoPFX().empty()) {
        const std::string& arquivo = ssl_.ArquivoPFX();
        std::error_code erro;
        std::string dados;
        if (!std::filesystem::is_regular_file(arquivo, erro) || !LerArquivo(arquivo, dados))
            throw EDFeException("Arquivo: " + arquivo + " não encontrado");
        ssl_.GuardarDadosPFXLidos(dados);
        importarPFX(dados);
    } else if (ssl_.NumeroSerie().empty()) {
        throw EDFeException("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !");
    } else {
        throw EDFeException(
            "TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\n"
            "Utilize \"ArquivoPFX\" ou \"DadosPFX\"");
    }
    preencherDados();
    carregado_ = true;
}

void TDFeOpenSSL::importarPFX(const std::string& dados) {
    ERR_clear_error();
    BioPtr bio(BIO_new_mem_buf(dados.data(), static_cast<int>(dados.size())));
    P12Ptr p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12) throw EDFeException("Erro ao carregar o certificado: os dados não são um PKCS #12 válido");

    // A file made without password may use no password or the empty one.
    const std::string senha = ssl_.Senha();
    const char* usada = senha.c_str();
    if (PKCS12_mac_present(p12.get()) && !PKCS12_verify_mac(p12.get(), usada, static_cast<int>(senha.size()))) {
        if (senha.empty() && PKCS12_verify_mac(p12.get(), nullptr, 0)) usada = nullptr;
        // The integrity check fails alike for a wrong password and for a
        // file whose bytes were damaged: the message names both.
        else throw EDFeException("Erro ao carregar o certificado: Senha incorreta ou arquivo do certificado danificado.");
    }
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    if (!PKCS12_parse(p12.get(), usada, &chave, &cert, &cadeia))
        throw EDFeException("Erro ao carregar o certificado: " + erroOpenSSL());
    // Without a private key the certificate is not matched to one and comes
    // among the others: a file with certificates only gives its first.
    if (!cert && !chave && cadeia && sk_X509_num(cadeia) > 0) cert = sk_X509_shift(cadeia);
    liberarPilhaX509(cadeia);
    chave_ = chave;
    certificado_ = cert;
    if (!certificado_) {
        liberar();
        throw EDFeException("Certificado Digital não encontrado!");
    }
    ERR_clear_error();
}

void TDFeOpenSSL::preencherDados() {
    X509* c = certificado_;
    dados_.Clear();
    dados_.setSubjectName(nomeDistinto(X509_get_subject_name(c)));
    dados_.setIssuerName(nomeDistinto(X509_get_issuer_name(c)));
    if (dados_.CNPJ.empty()) {
        // ICP-Brasil: the company's CNPJ, else the holder's CPF (characters
        // 9 to 19 of the person field, after the birth date).
        std::string numero;
        if (auto pj = campoIcpBrasil(c, "2.16.76.1.3.3")) numero = SoDigitos(pj->substr(0, 14));
        else if (auto pf = campoIcpBrasil(c, "2.16.76.1.3.1"); pf && pf->size() > 8)
            numero = SoDigitos(pf->substr(8, 11));
        if (CNPJValido(numero) || CPFValido(numero)) dados_.CNPJ = numero;
    }
    dados_.DataVenc = vencimento(c);
    {
        const ASN1_INTEGER* serie = X509_get0_serialNumber(c);
        BIGNUM* bn = ASN1_INTEGER_to_BN(serie, nullptr);
        char* hex = bn ? BN_bn2hex(bn) : nullptr;
        dados_.NumeroSerie = hex ? hex : "";
        OPENSSL_free(hex);
        BN_free(bn);
    }
    {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        X509_digest(c, EVP_sha1(), md, &n);
        dados_.ThumbPrint = emHexadecimalMaiusculo(md, n);
    }
    {
        unsigned char* der = nullptr;
        const int n = i2d_X509(c, &der);
        dados_.DER64base = n > 0 ? CodificarBase64(std::string_view(reinterpret_cast<char*>(der), size_t(n))) : "";
        OPENSSL_free(der);
    }
    dados_.Tipo = TSSLTipoCertificado::tpcA1;
}

void TDFeOpenSSL::CarregarCertificadoPublico(std::string_view der) {
    DescarregarCertificado();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    certificado_ = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!certificado_) throw EDFeException("Erro ao carregar o certificado público: " + erroOpenSSL());
    preencherDados();
    dados_.Tipo = TSSLTipoCertificado::tpcDesconhecido;
    carregado_ = true;
}

std::string TDFeOpenSSL::CalcHash(std::string_view dados, TSSLDgst dgst, bool assina) {
    const EVP_MD* md = DigestOpenSSL(dgst);
    if (!md) throw EDFeException("Digest não suportado em: " + NomeClasse());
    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!assina) {
        unsigned char saida[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (!EVP_DigestInit_ex(ctx.get(), md, nullptr) || !EVP_DigestUpdate(ctx.get(), dados.data(), dados.size()) ||
            !EVP_DigestFinal_ex(ctx.get(), saida, &n))
            throw EDFeException("Erro ao calcular o Hash: " + erroOpenSSL());
        return std::string(reinterpret_cast<char*>(saida), n);
    }
    if (!carregado_) ssl_.CarregarCertificado();
    if (!chave_) throw EDFeExceptionNoPrivateKey("Certificado Digital sem chave privada");
    size_t n = 0;
    if (!EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, chave_) ||
        !EVP_DigestSign(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(dados.data()), dados.size()))
        throw EDFeException("Erro ao assinar o Hash: " + erroOpenSSL());
    std::string assinatura(n, '\0');
    if (!EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &n,
                        reinterpret_cast<const unsigned char*>(dados.data()), dados.size()))
        throw EDFeException("Erro ao assinar o Hash: " + erroOpenSSL());
    assinatura.resize(n);
    return assinatura;
}

bool TDFeOpenSSL::ValidarHash(std::string_view dados, TSSLDgst dgst, std::string_view hash, bool assinado) {
    if (!assinado) return CalcHash(dados, dgst, false) == hash;
    const EVP_MD* md = DigestOpenSSL(dgst);
    if (!md) throw EDFeException("Digest não suportado em: " + NomeClasse());
    if (!carregado_) ssl_.CarregarCertificado();
    EVP_PKEY* publica = X509_get0_pubkey(certificado_);
    if (!publica) return false;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    const bool ok = EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, publica) == 1 &&
                    EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(hash.data()), hash.size(),
                                     reinterpret_cast<const unsigned char*>(dados.data()), dados.size()) == 1;
    ERR_clear_error();
    return ok;
}

}  // namespace zorv::esocial
