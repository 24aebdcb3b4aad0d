// The eSocial component: the object through which events are configured,
// identified, signed and validated. It owns the configuration and the
// certificate facade; the event containers and the web-service calls hang
// on it as well.
//
// A component is used by one thread at a time.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>

#include "configuracoes.h"
#include "dfe_ssl.h"
#include "valor.h"

namespace zorv::esocial {

class TeSocialComp {
public:
    TeSocialComp();
    TeSocialComp(const TeSocialComp&) = delete;
    TeSocialComp& operator=(const TeSocialComp&) = delete;

    TConfiguracoeseSocial& Configuracoes() { return *configuracoes_; }
    TDFeSSL& SSL() { return *ssl_; }

    // Called before each signature (stored on the facade).
    void setOnAntesDeAssinar(TDFeSSL::TAntesDeAssinar gancho) { ssl_->AntesDeAssinar = std::move(gancho); }

    // Sources of the event identifier; tests replace them. Relogio gives the
    // current local date and time; SorteioSequencial a number from 0 to 99998.
    std::function<DataHora()> Relogio;
    std::function<int()> SorteioSequencial;

    // Identifiers given to this component's events. Two events of one batch
    // never share one: the identifier routine draws again when its result is
    // already here. Cleared with the event collections.
    bool IdentificadorEmitido(const std::string& id) const { return identificadores_.count(id) != 0; }
    void RegistrarIdentificador(const std::string& id) { identificadores_.insert(id); }
    void LimparIdentificadores() { identificadores_.clear(); }

private:
    std::unique_ptr<TDFeSSL> ssl_;
    std::unique_ptr<TConfiguracoeseSocial> configuracoes_;
    std::mt19937 aleatorio_;
    std::unordered_set<std::string> identificadores_;
};

// The computer's local date and time, to the second.
DataHora AgoraLocal();

}  // namespace zorv::esocial
