#include "dfe_ssl.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <mutex>

#include "assinatura_xml.h"
#include "assinatura_xmlsec.h"
#include "dfe_http_curl.h"
#include "dfe_openssl.h"
#include "documentos.h"
#include "excecoes.h"
#include "texto.h"

namespace zorv::esocial {
namespace {

// The one lock of the process: every HTTP post, of any facade or thread.
std::mutex& travaEnvio() {
    static std::mutex trava;
    return trava;
}

// "\," "\+" "\\" and "\XX" of a distinguished name as the facade prints it.
std::string desfazerEscapes(std::string_view s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            r.push_back(s[i]);
            continue;
        }
        if (i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            r.push_back(static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2])));
            i += 2;
        } else {
            r.push_back(s[++i]);
        }
    }
    return r;
}

// The value of the first "CN=" of a distinguished name, up to the next
// separator that is not escaped; nothing when there is no common name.
std::optional<std::string> nomeComum(std::string_view dn) {
    size_t p = std::string_view::npos;
    for (size_t i = dn.find("CN="); i != std::string_view::npos; i = dn.find("CN=", i + 1)) {
        if (i == 0 || dn[i - 1] == ' ' || dn[i - 1] == ',' || dn[i - 1] == '+' || dn[i - 1] == '/') {
            p = i + 3;
            break;
        }
    }
    if (p == std::string_view::npos) return std::nullopt;
    size_t fim = p;
    while (fim < dn.size() && dn[fim] != ',' && dn[fim] != '+') fim += (dn[fim] == '\\') ? 2 : 1;
    return desfazerEscapes(dn.substr(p, std::min(fim, dn.size()) - p));
}

// Lower-case hexadecimal.
std::string emHexadecimal(std::string_view bytes) {
    static const char* d = "0123456789abcdef";
    std::string r;
    r.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        r.push_back(d[c >> 4]);
        r.push_back(d[c & 15]);
    }
    return r;
}

std::optional<std::string> deHexadecimal(std::string_view s) {
    auto v = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (s.size() % 2) return std::nullopt;
    std::string r;
    for (size_t i = 0; i < s.size(); i += 2) {
        const int a = v(s[i]), b = v(s[i + 1]);
        if (a < 0 || b < 0) return std::nullopt;
        r.push_back(static_cast<char>(a * 16 + b));
    }
    return r;
}

std::string naForma(const std::string& bruto, TSSLSaida saida) {
    switch (saida) {
    case TSSLSaida::Hexadecimal: return emHexadecimal(bruto);
    case TSSLSaida::Base64: return CodificarBase64(bruto);
    case TSSLSaida::Binario: return bruto;
    }
    return bruto;
}

std::unique_ptr<TDFeSSLCryptClass> criarCrypt(TDFeSSL& ssl, TSSLCryptLib lib) {
    switch (lib) {
    case TSSLCryptLib::cryOpenSSL:
    case TSSLCryptLib::cryCapicom:
    case TSSLCryptLib::cryWinCrypt:
        return std::make_unique<TDFeOpenSSL>(ssl);
    case TSSLCryptLib::cryNone:
        break;
    }
    return std::make_unique<TDFeSSLCryptClass>(ssl);
}

// Every HTTP choice but httpNone is served by the libcurl client.
std::unique_ptr<TDFeSSLHttpClass> criarHttp(TDFeSSL& ssl, TSSLHttpLib lib) {
    if (lib == TSSLHttpLib::httpNone) return std::make_unique<TDFeSSLHttpClass>(ssl);
    return std::make_unique<TDFeHttpCurl>(ssl);
}

std::unique_ptr<TDFeSSLXmlSignClass> criarXmlSign(TDFeSSL& ssl, TSSLXmlSignLib lib) {
    switch (lib) {
    case TSSLXmlSignLib::xsXmlSec:
        return std::make_unique<TDFeSSLXmlSignXmlSec>(ssl);
    case TSSLXmlSignLib::xsMsXml:
    case TSSLXmlSignLib::xsMsXmlCapicom:
    case TSSLXmlSignLib::xsLibXml2:
        return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl);
    case TSSLXmlSignLib::xsNone:
        break;
    }
    return std::make_unique<TDFeSSLXmlSignClass>(ssl);
}

// The XML declaration at the start of the text when it declares UTF-8 in its
// first 50 characters; empty otherwise.
std::string declaracaoUtf8(std::string_view xml) {
    std::string inicio(xml.substr(0, 50));
    for (char& c : inicio) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (inicio.find("encoding=\"utf-8\"") == std::string::npos && inicio.find("encoding='utf-8'") == std::string::npos)
        return {};
    const size_t p = xml.find("<?xml");
    const size_t f = p == std::string_view::npos ? p : xml.find("?>", p);
    if (f == std::string_view::npos) return {};
    return std::string(xml.substr(p, f + 2 - p));
}

}  // namespace

// ---------------------------------------------------------------- Base64

std::string CodificarBase64(std::string_view bytes) {
    std::string r(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(r.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    r.resize(static_cast<size_t>(std::max(n, 0)));
    return r;
}

std::string DecodificarBase64(std::string_view texto) {
    auto valor = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string r;
    unsigned acumulado = 0;
    int bits = 0;
    bool fim = false;
    for (char c : texto) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
        if (c == '=') {
            fim = true;
            continue;
        }
        const int v = valor(c);
        if (v < 0 || fim) return {};
        acumulado = (acumulado << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            r.push_back(static_cast<char>((acumulado >> bits) & 0xFF));
        }
    }
    return r;
}

// ---------------------------------------------------------------- certificate data

void TDadosCertificado::setSubjectName(std::string subject) {
    subject_ = std::move(subject);
    RazaoSocial.clear();
    CNPJ.clear();
    const auto cn = nomeComum(subject_);
    if (!cn) return;
    const size_t doisPontos = cn->find(':');
    RazaoSocial = std::string(texto::Aparar(cn->substr(0, doisPontos)));
    if (doisPontos == std::string::npos) return;
    const std::string numero = SoDigitos(cn->substr(doisPontos + 1, 14));
    if (CNPJValido(numero) || CPFValido(numero)) CNPJ = numero;
}

void TDadosCertificado::setIssuerName(std::string issuer) {
    issuer_ = std::move(issuer);
    Certificadora.clear();
    const auto cn = nomeComum(issuer_);
    if (!cn) return;
    Certificadora = std::string(texto::Aparar(cn->substr(0, cn->find("RFB"))));
}

// ---------------------------------------------------------------- scrambled password

std::string TSenhaProtegida::combinar(std::string_view texto, std::string_view chave) {
    std::string r(texto);
    if (chave.empty()) return r;
    for (size_t i = 0; i < r.size(); ++i) {
        const char k = chave[i % chave.size()];
        if (r[i] != k) r[i] = static_cast<char>(r[i] ^ k);
    }
    return r;
}

std::string TSenhaProtegida::Clara() const { return combinar(guardada_, chave_); }

bool TSenhaProtegida::Definir(std::string_view clara) {
    if (Clara() == clara) return false;
    using namespace std::chrono;
    const auto agora = system_clock::now();
    const std::time_t t = system_clock::to_time_t(agora);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(agora.time_since_epoch()).count() % 1000);
    char chave[32];
    std::snprintf(chave, sizeof chave, "%02d%02d%02d%03d", local.tm_hour, local.tm_min, local.tm_sec, ms);
    chave_ = chave;
    guardada_ = combinar(clara, chave_);
    return true;
}

// ---------------------------------------------------------------- base back-ends

void TDFeSSLCryptClass::naoSuportado(std::string_view operacao) const {
    throw EDFeException("\"" + std::string(operacao) + "\" não suportado em: " + NomeClasse());
}

std::string TDFeSSLCryptClass::GetCertPFXData() const { return ssl_.DadosPFX(); }

void TDFeSSLCryptClass::Clear() {
    dados_.Clear();
    lista_.clear();
}

std::string TDFeSSLCryptClass::CalcHash(std::string_view, TSSLDgst, bool) { naoSuportado("CalcHash"); }

bool TDFeSSLCryptClass::ValidarHash(std::string_view, TSSLDgst, std::string_view, bool) {
    naoSuportado("ValidarHash");
}

void TDFeSSLCryptClass::CarregarCertificado() { carregado_ = true; }

void TDFeSSLCryptClass::DescarregarCertificado() {
    Clear();
    carregado_ = false;
}

std::string TDFeSSLCryptClass::SelecionarCertificado() { naoSuportado("SelecionarCertificado"); }

void TDFeSSLCryptClass::LerCertificadosStore() { naoSuportado("LerCertificadosStore"); }

void TDFeSSLCryptClass::CarregarCertificadoPublico(std::string_view) { naoSuportado("CarregarCertificadoPublico"); }

std::string TDFeSSLHttpClass::Enviar(const std::string&, const std::string&, const std::string&, const std::string&) {
    throw EDFeException("Método \"Enviar\" não implementado em: " + NomeClasse());
}

std::string TDFeSSLXmlSignClass::Assinar(const std::string&, std::string_view, std::string_view, std::string_view,
                                         std::string_view, std::string_view, std::string_view, TReferenciaAssinatura) {
    throw EDFeException(NomeClasse() + ".Assinar, não implementado");
}

bool TDFeSSLXmlSignClass::Validar(const std::string&, const std::string&, std::string&) {
    throw EDFeException("\"Validar\" não suportado em: " + NomeClasse());
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const std::string&, std::string&, std::string_view, std::string_view,
                                              std::string_view, std::string_view, std::string_view) {
    throw EDFeException("\"VerificarAssinatura\" não suportado em: " + NomeClasse());
}

// ---------------------------------------------------------------- facade

TDFeSSL::TDFeSSL()
    : crypt_(criarCrypt(*this, cryptLib_)), http_(criarHttp(*this, httpLib_)), xmlSign_(criarXmlSign(*this, xmlSignLib_)) {}

TDFeSSL::~TDFeSSL() = default;

void TDFeSSL::setArquivoPFX(std::string_view arquivo) {
    if (arquivo == arquivoPFX_) return;
    arquivoPFX_ = arquivo;
    dadosPFX_.clear();
    DescarregarCertificado();
}

void TDFeSSL::setDadosPFX(std::string_view dados) {
    if (dados == dadosPFX_) return;
    dadosPFX_ = dados;
    DescarregarCertificado();
}

void TDFeSSL::setNumeroSerie(std::string_view numero) {
    if (numero == numeroSerie_) return;
    numeroSerie_ = numero;
    dadosPFX_.clear();
    DescarregarCertificado();
}

void TDFeSSL::setSenha(std::string_view senha) {
    if (senha_.Definir(senha)) DescarregarCertificado();
}

void TDFeSSL::setSSLCryptLib(TSSLCryptLib lib) {
    if (lib == cryptLib_) return;
    crypt_ = criarCrypt(*this, lib);
    cryptLib_ = lib;
}

void TDFeSSL::setSSLHttpLib(TSSLHttpLib lib) {
    if (lib == httpLib_) return;
    http_ = criarHttp(*this, lib);
    httpLib_ = lib;
}

void TDFeSSL::setSSLXmlSignLib(TSSLXmlSignLib lib) {
    if (lib == xmlSignLib_) return;
    xmlSign_ = criarXmlSign(*this, lib);
    xmlSignLib_ = lib;
}

void TDFeSSL::CarregarCertificado() { crypt_->CarregarCertificado(); }

void TDFeSSL::CarregarCertificadoSeNecessario() {
    if (!crypt_->CertificadoLido()) CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() {
    if (crypt_) crypt_->DescarregarCertificado();
}

std::string TDFeSSL::SelecionarCertificado() {
    std::string numero = crypt_->SelecionarCertificado();
    if (!numero.empty()) {
        setNumeroSerie(numero);
        CarregarCertificado();
    }
    return numero;
}

void TDFeSSL::LerCertificadosStore() { crypt_->LerCertificadosStore(); }

void TDFeSSL::CarregarCertificadoPublico(std::string_view base64) {
    DescarregarCertificado();
    crypt_->CarregarCertificadoPublico(DecodificarBase64(base64));
}

bool TDFeSSL::CertificadoLido() const { return crypt_->CertificadoLido(); }

const TDadosCertificado& TDFeSSL::DadosCertificado() const { return crypt_->DadosCertificado(); }

void TDFeSSL::garantirDados() {
    if (crypt_->DadosCertificado().NumeroSerie.empty()) CarregarCertificado();
}

DataHora TDFeSSL::CertDataVenc() { garantirDados(); return crypt_->DadosCertificado().DataVenc; }
std::string TDFeSSL::CertNumeroSerie() { garantirDados(); return crypt_->DadosCertificado().NumeroSerie; }
std::string TDFeSSL::CertRazaoSocial() { garantirDados(); return crypt_->DadosCertificado().RazaoSocial; }
std::string TDFeSSL::CertCNPJ() { garantirDados(); return crypt_->DadosCertificado().CNPJ; }
std::string TDFeSSL::CertSubjectName() { garantirDados(); return crypt_->DadosCertificado().SubjectName(); }
std::string TDFeSSL::CertIssuerName() { garantirDados(); return crypt_->DadosCertificado().IssuerName(); }
std::string TDFeSSL::CertCertificadora() { garantirDados(); return crypt_->DadosCertificado().Certificadora; }
TSSLTipoCertificado TDFeSSL::CertTipo() { garantirDados(); return crypt_->DadosCertificado().Tipo; }

void TDFeSSL::ValidarCNPJCertificado(std::string_view CNPJ) {
    if (texto::Aparar(CNPJ).empty()) return;
    const std::string doCertificado = CertCNPJ();
    if (doCertificado.empty()) return;
    if (const std::string erro = ValidarCNPJ(CNPJ); !erro.empty())
        throw EDFeException("Erro CNPJ Documento: " + erro);
    if (SoDigitos(CNPJ).substr(0, 8) != doCertificado.substr(0, 8))
        throw EDFeException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

std::string TDFeSSL::CalcHash(std::string_view dados, TSSLDgst dgst, TSSLSaida saida, bool assina) {
    if (dados.empty()) throw EDFeException("Stream vazio");
    return naForma(crypt_->CalcHash(dados, dgst, assina), saida);
}

std::string TDFeSSL::CalcHash(std::istream* stream, TSSLDgst dgst, TSSLSaida saida, bool assina) {
    if (!stream) throw EDFeException("Stream inválido");
    const std::string dados{std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>()};
    return CalcHash(dados, dgst, saida, assina);
}

bool TDFeSSL::ValidarHash(std::string_view dados, TSSLDgst dgst, std::string_view hash, TSSLSaida saida,
                          bool assinado) {
    if (dados.empty()) throw EDFeException("Stream vazio");
    std::string bruto;
    switch (saida) {
    case TSSLSaida::Hexadecimal: {
        auto h = deHexadecimal(texto::Aparar(hash));
        if (!h) return false;
        bruto = *h;
        break;
    }
    case TSSLSaida::Base64: bruto = DecodificarBase64(hash); break;
    case TSSLSaida::Binario: bruto = hash; break;
    }
    return crypt_->ValidarHash(dados, dgst, bruto, assinado);
}

std::string TDFeSSL::CalcHMAC(std::string_view dados, std::string_view chave, TSSLDgst dgst) {
    InicializarOpenSSL();
    const EVP_MD* md = DigestOpenSSL(dgst);
    if (!md) throw EDFeException("Digest não suportado em: CalcHMAC");
    unsigned char saida[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (!HMAC(md, chave.data(), static_cast<int>(chave.size()), reinterpret_cast<const unsigned char*>(dados.data()),
              dados.size(), saida, &tamanho))
        throw EDFeException("Erro ao calcular o HMAC");
    return std::string(reinterpret_cast<char*>(saida), tamanho);
}

std::string TDFeSSL::Assinar(const std::string& ConteudoXML, std::string_view docElement, std::string_view infElement,
                             std::string_view SignatureNode, std::string_view SelectionNamespaces,
                             std::string_view IdSignature, std::string_view IdAttr, TReferenciaAssinatura referencia) {
    const std::string declaracao = declaracaoUtf8(ConteudoXML);
    if (AntesDeAssinar) {
        std::string copia = ConteudoXML;
        AntesDeAssinar(copia, docElement, IdSignature, SelectionNamespaces, SignatureNode, infElement);
        if (copia != ConteudoXML) return copia;
    }
    std::string assinado = xmlSign_->Assinar(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                             IdSignature, IdAttr, referencia);
    if (!declaracao.empty()) {
        const size_t p = assinado.find("<?xml");
        const size_t f = p == std::string::npos ? p : assinado.find("?>", p);
        if (f == std::string::npos) {
            assinado = declaracao + assinado;
        } else if (assinado.compare(p, f + 2 - p, declaracao) != 0) {
            assinado.replace(p, f + 2 - p, declaracao);
        }
    }
    return assinado;
}

bool TDFeSSL::Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) {
    if (texto::Aparar(ArqSchema).empty()) throw EDFeException("Arquivo de Schema não especificado");
    std::error_code erro;
    if (!std::filesystem::is_regular_file(ArqSchema, erro))
        throw EDFeException("Arquivo \r\n" + ArqSchema + "\r\n" + "Não encontrado");
    MsgErro.clear();
    return xmlSign_->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro, std::string_view infElement,
                                  std::string_view SignatureNode, std::string_view SelectionNamespaces,
                                  std::string_view IdSignature, std::string_view IdAttr) {
    MsgErro.clear();
    return xmlSign_->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces,
                                         IdSignature, IdAttr);
}

std::string TDFeSSL::Enviar(const std::string& ConteudoXML, const std::string& URL, const std::string& MimeType,
                            const std::string& SoapAction) {
    if (UseCertificateHTTP) CarregarCertificadoSeNecessario();
    const std::string mime = MimeType.empty() ? "application/soap+xml; charset=utf-8" : MimeType;
    std::lock_guard trava(travaEnvio());
    return http_->Enviar(ConteudoXML, URL, mime, SoapAction);
}

int TDFeSSL::HTTPResultCode() const { return http_->GetHTTPResultCode(); }

int TDFeSSL::InternalErrorCode() const { return http_->GetInternalErrorCode(); }

}  // namespace zorv::esocial
