// A maker's Ed25519 key pair made for one test program: signs the schema
// scripts of the version server as the maker does (the version in decimal,
// a line feed and the script's text in UTF-8; the signature in base64).
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace zorv::teste {

class ChaveFabricante {
public:
    ChaveFabricante() : chave_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free) {}

    // The public key as Config.ini's CHAVE_PUBLICA holds it, decoded (DER).
    QByteArray publica() const {
        unsigned char* der = nullptr;
        const int n = i2d_PUBKEY(chave_.get(), &der);
        QByteArray r(reinterpret_cast<const char*>(der), n > 0 ? n : 0);
        OPENSSL_free(der);
        return r;
    }

    QString assina(int versao, const QString& script) const {
        const QByteArray dados = QByteArray::number(versao) + '\n' + script.toUtf8();
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        QByteArray assinatura(64, '\0');
        size_t tamanho = size_t(assinatura.size());
        if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, chave_.get()) != 1 ||
            EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho,
                           reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size())) != 1)
            return {};
        assinatura.truncate(qsizetype(tamanho));
        return QString::fromLatin1(assinatura.toBase64());
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave_;
};

}  // namespace zorv::teste
