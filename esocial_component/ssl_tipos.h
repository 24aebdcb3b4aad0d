// Choices of the certificate and cryptography facade. The enumerations keep
// the order of the stored settings (FO_CERTIFICADOS keeps their ordinals);
// the Windows choices are accepted and served by the OpenSSL and libxml2
// back-ends on this platform.
#pragma once

#include <optional>
#include <type_traits>
#include <string>
#include <string_view>

namespace zorv::esocial {

enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };
enum class TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum class TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum class TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };

// A stored ordinal as a choice; nothing when it is out of range.
template <class E>
std::optional<E> DeOrdinal(int ordinal) {
    constexpr int ultimo = [] {
        if constexpr (std::is_same_v<E, TSSLLib>) return int(TSSLLib::libCustom);
        else if constexpr (std::is_same_v<E, TSSLCryptLib>) return int(TSSLCryptLib::cryWinCrypt);
        else if constexpr (std::is_same_v<E, TSSLHttpLib>) return int(TSSLHttpLib::httpIndy);
        else if constexpr (std::is_same_v<E, TSSLXmlSignLib>) return int(TSSLXmlSignLib::xsLibXml2);
        else if constexpr (std::is_same_v<E, TSSLType>) return int(TSSLType::LT_SSHv2);
        else if constexpr (std::is_same_v<E, TSSLDgst>) return int(TSSLDgst::dgstSHA512);
        else static_assert(sizeof(E) == 0, "enumeração sem ordinal conhecido");
    }();
    if (ordinal < 0 || ordinal > ultimo) return std::nullopt;
    return static_cast<E>(ordinal);
}

// The choices as the settings name them ("libOpenSSL", "cryOpenSSL",
// "httpWinHttp", "xsLibXml2", "LT_TLSv1_2", ...), and back; nothing for a
// name that is not one of them.
std::string NomeDe(TSSLLib v);
std::string NomeDe(TSSLCryptLib v);
std::string NomeDe(TSSLHttpLib v);
std::string NomeDe(TSSLXmlSignLib v);
std::string NomeDe(TSSLType v);
template <class E>
std::optional<E> DeNome(std::string_view nome) {
    for (int i = 0;; ++i) {
        const std::optional<E> v = DeOrdinal<E>(i);
        if (!v) return std::nullopt;
        if (NomeDe(*v) == nome) return v;
    }
}

// The back-ends this platform runs: OpenSSL for the cryptography and the
// HTTP client (libcurl), xmlsec or libxml2 for the signature, and the SSL
// types libcurl still speaks (any, TLS 1.0, 1.1, 1.2). The Windows libraries,
// "none" and the retired SSL versions are not among them.
bool FuncionaAqui(TSSLLib v);
bool FuncionaAqui(TSSLCryptLib v);
bool FuncionaAqui(TSSLHttpLib v);
bool FuncionaAqui(TSSLXmlSignLib v);
bool FuncionaAqui(TSSLType v);

// The stored choices of a certificate row.
struct EscolhasSSL {
    TSSLLib lib = TSSLLib::libOpenSSL;
    TSSLCryptLib cry = TSSLCryptLib::cryOpenSSL;
    TSSLHttpLib http = TSSLHttpLib::httpOpenSSL;
    TSSLXmlSignLib xs = TSSLXmlSignLib::xsXmlSec;
    TSSLType tipo = TSSLType::LT_all;
    bool operator==(const EscolhasSSL&) const = default;
};
// The choices with each one that does not run here replaced by the working
// default (OpenSSL, libcurl, xmlsec, any SSL type); the preset is OpenSSL
// when the three back-ends are its own, custom otherwise.
EscolhasSSL EscolhasDestaPlataforma(const EscolhasSSL& e);

// Form of a digest or signature returned by CalcHash.
enum class TSSLSaida { Hexadecimal = 0, Base64 = 1, Binario = 2 };

// The reference of an enveloped signature: the element named by the
// identifier attribute ("#" + its value), or the whole document (empty URI).
enum class TReferenciaAssinatura { PorAtributo, Documento };

}  // namespace zorv::esocial
