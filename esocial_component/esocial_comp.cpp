#include "esocial_comp.h"

#include <ctime>

namespace zorv::esocial {

DataHora AgoraLocal() {
    const std::time_t t = std::time(nullptr);
    std::tm l{};
    localtime_r(&t, &l);
    return DataHora::dataHora(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec);
}

TeSocialComp::TeSocialComp()
    : ssl_(std::make_unique<TDFeSSL>()),
      configuracoes_(std::make_unique<TConfiguracoeseSocial>(*ssl_)),
      aleatorio_(std::random_device{}()) {
    ssl_->SSLDgst = TSSLDgst::dgstSHA256;
    Relogio = AgoraLocal;
    SorteioSequencial = [this] { return std::uniform_int_distribution<int>(0, 99998)(aleatorio_); };
}

}  // namespace zorv::esocial
