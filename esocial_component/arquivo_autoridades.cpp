#include "arquivo_autoridades.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace zorv::esocial {

namespace {

std::string nomeDe(X509* x) {
    X509_NAME* n = X509_get_subject_name(x);
    if (!n) return {};
    char cn[256] = {};
    if (X509_NAME_get_text_by_NID(n, NID_commonName, cn, sizeof cn) > 0) return cn;
    char inteiro[512] = {};
    X509_NAME_oneline(n, inteiro, sizeof inteiro);
    return inteiro;
}

}  // namespace

bool ArquivoAutoridades::todasVencidas() const {
    if (autoridades.empty()) return false;
    for (const AutoridadeDoArquivo& a : autoridades)
        if (!a.vencida) return false;
    return true;
}

const AutoridadeDoArquivo* ArquivoAutoridades::primeiraVencida() const {
    for (const AutoridadeDoArquivo& a : autoridades)
        if (a.vencida) return &a;
    return nullptr;
}

ArquivoAutoridades LeArquivoAutoridades(const std::string& caminho, std::time_t agora) {
    ArquivoAutoridades r;
    std::error_code e;
    const std::filesystem::path p(caminho);
    if (caminho.empty() || !std::filesystem::exists(p, e)) return r;
    if (std::filesystem::is_directory(p, e)) {
        r.estado = EstadoArquivoAutoridades::Pasta;
        return r;
    }
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(caminho.c_str(), "rb"), &BIO_free);
    if (!bio) {
        ERR_clear_error();
        r.estado = EstadoArquivoAutoridades::Ilegivel;
        return r;
    }
    while (X509* lido = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        std::unique_ptr<X509, decltype(&X509_free)> x(lido, &X509_free);
        AutoridadeDoArquivo a;
        a.nome = nomeDe(x.get());
        std::tm fim{};
        if (ASN1_TIME_to_tm(X509_get0_notAfter(x.get()), &fim) == 1) {
            a.ano = fim.tm_year + 1900;
            a.mes = fim.tm_mon + 1;
            a.dia = fim.tm_mday;
        }
        std::time_t t = agora;
        a.vencida = X509_cmp_time(X509_get0_notAfter(x.get()), &t) < 0;
        r.autoridades.push_back(std::move(a));
    }
    ERR_clear_error();  // the end of the file reads as an error
    r.estado = r.autoridades.empty() ? EstadoArquivoAutoridades::SemCertificado : EstadoArquivoAutoridades::Lido;
    return r;
}

std::string DataDaValidade(const AutoridadeDoArquivo& a) {
    char s[48];
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", a.dia, a.mes, a.ano);
    return s;
}

}  // namespace zorv::esocial
