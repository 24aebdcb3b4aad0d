#include "senha.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace zorv {

namespace {

const QString kPrefixo = QStringLiteral("pbkdf2-sha256");
constexpr int kTamanhoSal = 16;
constexpr int kTamanhoChave = 32;
// Bounds on a stored count: below it a row is not one of ours; above it a
// forged row could stall the login.
constexpr int kIteracoesMinimas = 1000;
constexpr int kIteracoesMaximas = 10000000;

QByteArray deriva(const QString& senha, const QByteArray& sal, int iteracoes) {
    const QByteArray s = senha.toUtf8();
    QByteArray chave(kTamanhoChave, '\0');
    if (PKCS5_PBKDF2_HMAC(s.constData(), static_cast<int>(s.size()),
                          reinterpret_cast<const unsigned char*>(sal.constData()), static_cast<int>(sal.size()),
                          iteracoes, EVP_sha256(), kTamanhoChave, reinterpret_cast<unsigned char*>(chave.data())) != 1)
        throw std::runtime_error("PBKDF2 falhou");
    return chave;
}

}  // namespace

QString GeraHashSenha(const QString& senha, int iteracoes) {
    if (iteracoes < kIteracoesMinimas) iteracoes = kIteracoesMinimas;
    if (iteracoes > kIteracoesMaximas) iteracoes = kIteracoesMaximas;
    QByteArray sal(kTamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), kTamanhoSal) != 1)
        throw std::runtime_error("Gerador aleatório indisponível");
    return QStringList{kPrefixo, QString::number(iteracoes), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(deriva(senha, sal, iteracoes).toBase64())}
        .join(QLatin1Char('$'));
}

bool ConfereSenha(const QString& senha, const QString& armazenado) {
    const QStringList partes = armazenado.trimmed().split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != kPrefixo) return false;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes < kIteracoesMinimas || iteracoes > kIteracoesMaximas) return false;
    const auto sal = QByteArray::fromBase64Encoding(partes[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto chave = QByteArray::fromBase64Encoding(partes[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sal || !chave || sal.decoded.isEmpty() || chave.decoded.size() != kTamanhoChave) return false;
    const QByteArray calculada = deriva(senha, sal.decoded, iteracoes);
    return CRYPTO_memcmp(calculada.constData(), chave.decoded.constData(), kTamanhoChave) == 0;
}

}  // namespace zorv
