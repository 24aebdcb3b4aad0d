// Errors of the eSocial component. Each carries only its message; the engine
// stores the text and shows it again, so messages are kept byte for byte.
#pragma once

#include <stdexcept>
#include <string>

#include "conversao_esocial.h"

namespace zorv::esocial {

// Error of the document component frame (configuration, transport, signing
// back-end, saving, reading).
class EDFeException : public std::runtime_error {
public:
    explicit EDFeException(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

// eSocial-specific failures: signing, schema validation, configuration.
class EeSocialException : public EDFeException {
public:
    using EDFeException::EDFeException;
};

// Raised by the certificate facade when the certificate has no private key.
class EDFeExceptionNoPrivateKey : public EDFeException {
public:
    using EDFeException::EDFeException;
};

// A post that did not bring a usable answer. The message is the one the
// caller shows; the kind lets the engine tell a failure worth retrying.
enum class TTipoFalhaTransporte {
    SemConexao,     // the host could not be resolved or reached
    FalhaTLS,       // handshake, certificate or client-certificate failure
    ServidorNaoConfiavel,  // the server's certificate chains to no trusted authority
    TempoEsgotado,  // connection or transfer time-out
    RespostaHTTP,   // an HTTP status other than 200, or 200 without the result
    FalhaSOAP,      // a SOAP fault in the answer
    Outra,
};

class EDFeTransporteException : public EDFeException {
public:
    EDFeTransporteException(const std::string& mensagem, TTipoFalhaTransporte tipo, int codigoHTTP = 0)
        : EDFeException(mensagem), Tipo(tipo), CodigoHTTP(codigoHTTP) {}
    TTipoFalhaTransporte Tipo;
    int CodigoHTTP;
};

// The failure of one event while it is written, signed or validated. The
// message is "ID: " + Id + "\r\n" + " " + the reason; the fields keep what
// the engine records of the failed event.
class EeSocialEventoException : public std::runtime_error {
public:
    EeSocialEventoException(const std::string& mensagem, std::string id, TTipoEvento tipo, std::string schema,
                            std::string xmlAssinado, std::string erroValidacaoCompleto)
        : std::runtime_error(mensagem),
          Id(std::move(id)),
          TipoEvento(tipo),
          Schema(std::move(schema)),
          XMLAssinado(std::move(xmlAssinado)),
          ErroValidacaoCompleto(std::move(erroValidacaoCompleto)) {}
    std::string Id;
    TTipoEvento TipoEvento;
    std::string Schema;  // the schema's stem: "evtAdmissao"
    std::string XMLAssinado;
    std::string ErroValidacaoCompleto;
};

}  // namespace zorv::esocial
