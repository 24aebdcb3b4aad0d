#include "ssl_tipos.h"

#include <array>

namespace zorv::esocial {
namespace {

template <size_t N, class E>
std::string nomeEm(const std::array<const char*, N>& nomes, E v) {
    const auto i = static_cast<size_t>(v);
    return i < N ? nomes[i] : std::string();
}

}  // namespace

std::string NomeDe(TSSLLib v) {
    static constexpr std::array<const char*, 6> n = {"libNone",    "libOpenSSL",  "libCapicom",
                                                     "libCapicomDelphiSoap", "libWinCrypt", "libCustom"};
    return nomeEm(n, v);
}

std::string NomeDe(TSSLCryptLib v) {
    static constexpr std::array<const char*, 4> n = {"cryNone", "cryOpenSSL", "cryCapicom", "cryWinCrypt"};
    return nomeEm(n, v);
}

std::string NomeDe(TSSLHttpLib v) {
    static constexpr std::array<const char*, 5> n = {"httpNone", "httpWinINet", "httpWinHttp", "httpOpenSSL",
                                                     "httpIndy"};
    return nomeEm(n, v);
}

std::string NomeDe(TSSLXmlSignLib v) {
    static constexpr std::array<const char*, 5> n = {"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom", "xsLibXml2"};
    return nomeEm(n, v);
}

std::string NomeDe(TSSLType v) {
    static constexpr std::array<const char*, 7> n = {"LT_all",     "LT_SSLv2",   "LT_SSLv3", "LT_TLSv1",
                                                     "LT_TLSv1_1", "LT_TLSv1_2", "LT_SSHv2"};
    return nomeEm(n, v);
}

bool FuncionaAqui(TSSLLib v) { return v == TSSLLib::libOpenSSL || v == TSSLLib::libCustom; }
bool FuncionaAqui(TSSLCryptLib v) { return v == TSSLCryptLib::cryOpenSSL; }
bool FuncionaAqui(TSSLHttpLib v) { return v == TSSLHttpLib::httpOpenSSL; }
bool FuncionaAqui(TSSLXmlSignLib v) { return v == TSSLXmlSignLib::xsXmlSec || v == TSSLXmlSignLib::xsLibXml2; }
bool FuncionaAqui(TSSLType v) {
    return v == TSSLType::LT_all || v == TSSLType::LT_TLSv1 || v == TSSLType::LT_TLSv1_1 || v == TSSLType::LT_TLSv1_2;
}

EscolhasSSL EscolhasDestaPlataforma(const EscolhasSSL& e) {
    EscolhasSSL r;
    r.xs = FuncionaAqui(e.xs) ? e.xs : TSSLXmlSignLib::xsXmlSec;
    r.tipo = FuncionaAqui(e.tipo) ? e.tipo : TSSLType::LT_all;
    r.lib = r.xs == TSSLXmlSignLib::xsXmlSec ? TSSLLib::libOpenSSL : TSSLLib::libCustom;
    return r;
}

}  // namespace zorv::esocial
