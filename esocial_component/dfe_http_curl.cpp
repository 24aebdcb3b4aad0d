#include "dfe_http_curl.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

#include "arquivo_autoridades.h"
#include "excecoes.h"

namespace zorv::esocial {
namespace {

void iniciarCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t receber(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

struct Credenciais {
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    const std::vector<std::string>* autoridades = nullptr;
    std::string autoridadeIlegivel;  // the extra authorities' file that could not be read
};

// Puts the client certificate and key into the connection's OpenSSL context,
// and the extra authorities into its store beside those already there.
CURLcode configurarContexto(CURL*, void* contexto, void* dados) {
    auto* c = static_cast<Credenciais*>(dados);
    auto* ctx = static_cast<SSL_CTX*>(contexto);
    if (c->autoridades) {
        X509_STORE* loja = SSL_CTX_get_cert_store(ctx);
        for (const std::string& arquivo : *c->autoridades) {
            if (arquivo.empty()) continue;
            if (!loja || X509_STORE_load_locations(loja, arquivo.c_str(), nullptr) != 1) {
                c->autoridadeIlegivel = arquivo;
                return CURLE_SSL_CACERT_BADFILE;
            }
        }
    }
    if (!c->certificado || !c->chave) return CURLE_OK;
    if (SSL_CTX_use_certificate(ctx, c->certificado) != 1) return CURLE_SSL_CERTPROBLEM;
    if (SSL_CTX_use_PrivateKey(ctx, c->chave) != 1) return CURLE_SSL_CERTPROBLEM;
    if (SSL_CTX_check_private_key(ctx) != 1) return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

// The host of an address ("https://host:443/path" gives "host").
std::string servidorDe(const std::string& url) {
    std::string s = url;
    if (const size_t p = s.find("://"); p != std::string::npos) s = s.substr(p + 3);
    if (const size_t p = s.find_first_of("/?#"); p != std::string::npos) s = s.substr(0, p);
    if (const size_t p = s.rfind('@'); p != std::string::npos) s = s.substr(p + 1);
    if (!s.empty() && s.front() != '[')
        if (const size_t p = s.find(':'); p != std::string::npos) s = s.substr(0, p);
    return s;
}

long versaoMinima(TSSLType tipo) {
    switch (tipo) {
    case TSSLType::LT_all: return CURL_SSLVERSION_DEFAULT;
    case TSSLType::LT_TLSv1: return CURL_SSLVERSION_TLSv1_0;
    case TSSLType::LT_TLSv1_1: return CURL_SSLVERSION_TLSv1_1;
    case TSSLType::LT_TLSv1_2: return CURL_SSLVERSION_TLSv1_2;
    case TSSLType::LT_SSLv2:
    case TSSLType::LT_SSLv3:
    case TSSLType::LT_SSHv2: break;
    }
    // Neither libcurl nor OpenSSL speaks these any more: falling back to
    // another version silently would hide the setting.
    throw EDFeException("Tipo de SSL não suportado: " + NomeDe(tipo));
}

int interrompido(void* pergunta, curl_off_t, curl_off_t, curl_off_t enviar, curl_off_t enviados) {
    const bool pedidoEnviado = enviar > 0 && enviados >= enviar;
    return (*static_cast<const std::function<bool(bool)>*>(pergunta))(pedidoEnviado) ? 1 : 0;
}

// The server's chain met an expired certificate: an expired authority of the
// extra files is named with its last day.
[[noreturn]] void falharVencido(const std::string& url, const std::vector<std::string>* autoridades) {
    if (autoridades) {
        for (const std::string& arquivo : *autoridades) {
            const ArquivoAutoridades lido = LeArquivoAutoridades(arquivo, std::time(nullptr));
            if (const AutoridadeDoArquivo* a = lido.primeiraVencida())
                throw EDFeTransporteException(
                    "O certificado do servidor " + servidorDe(url) + " não pôde ser verificado: a autoridade \"" +
                        a->nome + "\" do arquivo de autoridades \"" + arquivo + "\" venceu em " + DataDaValidade(*a) +
                        ". Indique um arquivo com as autoridades em vigor em \"Arquivo de autoridades\" na tela de "
                        "certificados do e-Social.",
                    TTipoFalhaTransporte::ServidorNaoConfiavel);
        }
    }
    throw EDFeTransporteException("O certificado do servidor " + servidorDe(url) +
                                      " (ou o de uma autoridade da sua cadeia) está vencido: a comunicação não foi feita.",
                                  TTipoFalhaTransporte::ServidorNaoConfiavel);
}

[[noreturn]] void falhar(CURLcode r, const std::string& url, int timeoutMs, const std::string& ilegivel,
                         long verificacao, const std::vector<std::string>* autoridades) {
    const std::string codigo = " (código " + std::to_string(static_cast<int>(r)) + ")";
    switch (r) {
    case CURLE_PEER_FAILED_VERIFICATION:
        if (verificacao == X509_V_ERR_CERT_HAS_EXPIRED) falharVencido(url, autoridades);
        // The commonest cause with the government's servers: their chain is
        // not among the system's authorities.
        throw EDFeTransporteException(
            "O certificado do servidor " + servidorDe(url) +
                " não é confiável: ele não foi emitido por nenhuma autoridade conhecida por este computador. "
                "Indique o arquivo com as autoridades desse servidor (a cadeia ICP-Brasil do e-Social) em "
                "\"Arquivo de autoridades\" na tela de certificados do e-Social.",
            TTipoFalhaTransporte::ServidorNaoConfiavel);
    case CURLE_SSL_CACERT_BADFILE:
        throw EDFeTransporteException(
            "O arquivo de autoridades " + (ilegivel.empty() ? std::string("indicado") : "\"" + ilegivel + "\"") +
                " não pôde ser lido (não existe ou não é um arquivo de certificados PEM): a comunicação com o "
                "servidor " + servidorDe(url) + " não foi feita.",
            TTipoFalhaTransporte::ServidorNaoConfiavel);
    case CURLE_ABORTED_BY_CALLBACK:
        throw EDFeTransporteException("Comunicação interrompida pelo encerramento do programa: " + url,
                                      TTipoFalhaTransporte::Outra);
    case CURLE_OPERATION_TIMEDOUT:
        throw EDFeTransporteException("Tempo de espera esgotado (" + std::to_string(timeoutMs) +
                                          " ms) na comunicação com: " + url,
                                      TTipoFalhaTransporte::TempoEsgotado);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        throw EDFeTransporteException("Não foi possível conectar ao servidor: " + url + codigo,
                                      TTipoFalhaTransporte::SemConexao);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
        throw EDFeTransporteException("Falha na conexão segura com o servidor: " + url + codigo,
                                      TTipoFalhaTransporte::FalhaTLS);
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        // Also what a server that refuses the client certificate after the
        // handshake (TLS 1.3) leaves the client with.
        throw EDFeTransporteException("A conexão com o servidor foi interrompida: " + url + codigo,
                                      TTipoFalhaTransporte::SemConexao);
    default:
        throw EDFeTransporteException("Falha na comunicação com o servidor: " + url + codigo,
                                      TTipoFalhaTransporte::Outra);
    }
}

}  // namespace

std::string TDFeHttpCurl::Enviar(const std::string& dados, const std::string& url, const std::string& mimeType,
                                 const std::string& soapAction) {
    codigoHTTP_ = 0;
    codigoInterno_ = 0;
    const long versao = versaoMinima(ssl_.SSLType);
    iniciarCurl();

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw EDFeTransporteException("Não foi possível iniciar a comunicação HTTP", TTipoFalhaTransporte::Outra);
    CURL* c = curl.get();

    struct Lista {
        curl_slist* l = nullptr;
        ~Lista() { curl_slist_free_all(l); }
    } cabecalhos;
    std::string tipo = mimeType;
    if (tipo.find("charset") == std::string::npos) tipo += "; charset=utf-8";
    cabecalhos.l = curl_slist_append(cabecalhos.l, ("Content-Type: " + tipo).c_str());
    cabecalhos.l = curl_slist_append(cabecalhos.l, "Accept-Charset: utf-8");
    if (!soapAction.empty()) cabecalhos.l = curl_slist_append(cabecalhos.l, ("SOAPAction: \"" + soapAction + "\"").c_str());
    cabecalhos.l = curl_slist_append(cabecalhos.l, "Expect:");

    std::string resposta;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, dados.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(dados.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.l);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, versao);
    if (!ssl_.CABundle.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ssl_.CABundle.c_str());
    const long tempo = ssl_.TimeOut > 0 ? ssl_.TimeOut : 0;
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, tempo);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, tempo);

    if (!ssl_.ProxyHost.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, ssl_.ProxyHost.c_str());
        if (!ssl_.ProxyPort.empty()) curl_easy_setopt(c, CURLOPT_PROXYPORT, std::strtol(ssl_.ProxyPort.c_str(), nullptr, 10));
        if (!ssl_.ProxyUser.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, ssl_.ProxyUser.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, ssl_.ProxyPass.c_str());
        }
    }

    Credenciais credenciais;
    if (ssl_.UseCertificateHTTP) {
        credenciais.chave = ssl_.SSLCryptClass().ChavePrivada();
        credenciais.certificado = ssl_.SSLCryptClass().Certificado();
    }
    if (!ssl_.AutoridadesExtras.empty()) credenciais.autoridades = &ssl_.AutoridadesExtras;
    if ((credenciais.chave && credenciais.certificado) || credenciais.autoridades) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, configurarContexto);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &credenciais);
    }

    // The stop of the program ends the transfer within a second at most.
    if (ssl_.Interromper) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, interrompido);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &ssl_.Interromper);
    }

    const CURLcode r = curl_easy_perform(c);
    long http = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &http);
    codigoHTTP_ = static_cast<int>(http);
    codigoInterno_ = static_cast<int>(r);
    if (r != CURLE_OK) {
        long verificacao = X509_V_OK;
        curl_easy_getinfo(c, CURLINFO_SSL_VERIFYRESULT, &verificacao);
        falhar(r, url, static_cast<int>(tempo), credenciais.autoridadeIlegivel, verificacao, credenciais.autoridades);
    }
    return resposta;
}

}  // namespace zorv::esocial
