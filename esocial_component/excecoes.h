// Errors of the eSocial component. Each carries only its message; the engine
// stores the text and shows it again, so messages are kept byte for byte.
#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace zorv::esocial
