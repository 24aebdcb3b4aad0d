// The eSocial component: the object through which events are configured,
// identified, signed and validated. It owns the configuration and the
// certificate facade; the event containers and the web-service calls hang
// on it as well.
//
// A component is used by one thread at a time.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "configuracoes.h"
#include "dfe_ssl.h"
#include "eventos.h"
#include "valor.h"
#include "webservices.h"

namespace zorv::esocial {

// What OnTransmissaoEventos receives.
enum class TeSocialEventos { eseEnvioLote, eseRetornoLote, eseEnvioConsulta, eseRetornoConsulta };

class TeSocialComp {
public:
    TeSocialComp();
    ~TeSocialComp();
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

    // --- Events, calls and the calling order of the engine:
    // Eventos().Clear(); fill; AssinarEventos(); Enviar(grupo); read
    // WebServices().EnvioLote.RetEnvioLote(); later Consultar(protocolo).
    TEventos& Eventos() { return *eventos_; }
    TWebServices& WebServices() { return *webServices_; }

    // Builds, signs and validates every event; saves them when Geral.Salvar.
    void AssinarEventos();
    // Builds the batch of the held events and posts it; the answer is in
    // WebServices().EnvioLote.RetEnvioLote(). True, or an exception.
    bool Enviar(int grupo);
    // Queries a batch; the answer is in WebServices().ConsultaLote.RetConsultaLote().
    bool Consultar(const std::string& protocolo);

    TStatuseSocial Status() const { return status_; }
    void setStatus(TStatuseSocial s);
    std::function<void()> OnStatusChange;

    // The batch before the send and the extracted answer after it; the same
    // for the query.
    std::function<void(const std::string& xml, TeSocialEventos tipo)> OnTransmissaoEventos;

    // Replaces the HTTP post when assigned: receives the envelope, the
    // address, the SOAP action and the MIME type, and gives back the answer,
    // the HTTP code and an internal code.
    using TOnTransmit = std::function<void(const std::string& envelope, const std::string& url,
                                           const std::string& soapAction, const std::string& mimeType,
                                           std::string& resposta, int& codigoHTTP, int& codigoInterno)>;
    TOnTransmit OnTransmit;

    // Receives every log line and error text; true when it handled an
    // error, which then is not raised.
    std::function<bool(const std::string& mensagem)> OnGerarLog;
    bool FazerLog(const std::string& mensagem);
    // message (+ "\r\n" + the caught error's message): logged as "ERRO: "
    // and raised, unless the log hook handled it. A transport failure keeps
    // its class and kind.
    void GerarException(const std::string& mensagem, const std::exception* erro = nullptr);

    // Saves a text file: `nome` without a folder goes to `pasta`, or to
    // PathSalvar when that is empty too (created when missing). Every
    // "<-><->" is removed; a text without the UTF-8 declaration gets it.
    // False, after raising through GerarException, when it cannot.
    bool Gravar(const std::string& nome, const std::string& conteudo, bool utf8 = false,
                const std::string& pasta = "");

    std::string GetAbout() const { return "eSocialComp Ver: 2.4.1"; }
    std::string GetNomeModeloDFe() const { return "eSocial"; }
    // The send service's namespace, with one leading blank.
    std::string GetNameSpaceURI() const;

    // The address of a service ("EnviarLoteEventos") in a section
    // ("eSocial_P", "eSocial_H"); empty when either is missing. The table is
    // WebServices.Params, filled when empty from the file named by
    // Arquivos.IniServicos when it exists, else from the compiled-in table;
    // it is read again only when Params changed since.
    std::string EnderecoServico(const std::string& secao, const std::string& servico);

private:
    void carregarIniServicos();

    std::unique_ptr<TDFeSSL> ssl_;
    std::unique_ptr<TConfiguracoeseSocial> configuracoes_;
    std::mt19937 aleatorio_;
    std::unordered_set<std::string> identificadores_;
    std::unique_ptr<TEventos> eventos_;
    std::unique_ptr<TWebServices> webServices_;
    TStatuseSocial status_ = TStatuseSocial::stIdle;
    bool iniCarregado_ = false;
    std::vector<std::string> paramsCarregados_;
    std::map<std::string, std::map<std::string, std::string>> enderecos_;
};

// The computer's local date and time, to the second.
DataHora AgoraLocal();

}  // namespace zorv::esocial
