// A test key pair for the signed downloads: an Ed25519 key made at start,
// its public key as Config.ini's CHAVE_PUBLICA holds it (the base64 body of
// the PEM, on one line) and detached signatures of byte strings, as
// scripts/assina_pacote.sh writes them.
#pragma once

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace zorv::teste {

class ChaveTeste {
public:
    ChaveTeste() : k_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
        if (!k_) throw std::runtime_error("sem chave Ed25519 de teste");
    }
    ~ChaveTeste() { EVP_PKEY_free(k_); }
    ChaveTeste(const ChaveTeste&) = delete;
    ChaveTeste& operator=(const ChaveTeste&) = delete;

    QByteArray publica() const {
        unsigned char* der = nullptr;
        const int n = i2d_PUBKEY(k_, &der);
        const QByteArray r = QByteArray(reinterpret_cast<const char*>(der), n).toBase64();
        OPENSSL_free(der);
        return r;
    }

    QByteArray assina(const QByteArray& dados) const {
        QByteArray sig(64, '\0');
        size_t n = static_cast<size_t>(sig.size());
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        const bool ok = EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, k_) == 1 &&
                        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &n,
                                       reinterpret_cast<const unsigned char*>(dados.constData()),
                                       static_cast<size_t>(dados.size())) == 1;
        EVP_MD_CTX_free(ctx);
        if (!ok) throw std::runtime_error("assinatura de teste falhou");
        sig.resize(static_cast<qsizetype>(n));
        return sig;
    }

private:
    EVP_PKEY* k_;
};

}  // namespace zorv::teste
