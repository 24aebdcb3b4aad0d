#include "assinatura.h"

#include "arquivo_ini.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace zorv {

namespace {

struct LiberaChave {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Chave = std::unique_ptr<EVP_PKEY, LiberaChave>;

void define(QString* motivo, const QString& texto) {
    if (motivo) *motivo = texto;
}

// The key of CHAVE_PUBLICA: the PEM text, or its base64 body on one line.
Chave leChave(const QByteArray& texto, QString* motivo) {
    const QByteArray t = texto.trimmed();
    if (t.isEmpty()) {
        define(motivo, QStringLiteral("nenhuma chave pública configurada"));
        return {};
    }
    Chave k;
    if (t.startsWith("-----BEGIN")) {
        BIO* b = BIO_new_mem_buf(t.constData(), static_cast<int>(t.size()));
        if (b) k.reset(PEM_read_bio_PUBKEY(b, nullptr, nullptr, nullptr));
        BIO_free(b);
    } else {
        const auto r = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
        if (r) {
            const auto* p = reinterpret_cast<const unsigned char*>(r.decoded.constData());
            k.reset(d2i_PUBKEY(nullptr, &p, static_cast<long>(r.decoded.size())));
        }
    }
    if (!k) {
        define(motivo, QStringLiteral("a chave pública não pôde ser lida"));
        return {};
    }
    if (!EVP_PKEY_is_a(k.get(), "ED25519")) {
        define(motivo, QStringLiteral("a chave pública não é Ed25519"));
        return {};
    }
    return k;
}

}  // namespace

QByteArray ChavePublicaAtualizacao(const QString& pasta) {
    ArquivoIni ini;
    if (!ini.carregar(pasta + QStringLiteral("/Config.ini"))) return {};
    return ini.valor(QStringLiteral("ATUALIZACAO"), QStringLiteral("CHAVE_PUBLICA")).toLatin1();
}

bool ChavePublicaValida(const QByteArray& chavePublica, QString* motivo) {
    return static_cast<bool>(leChave(chavePublica, motivo));
}

bool VerificaAssinatura(QByteArrayView dados, const QByteArray& assinatura, const QByteArray& chavePublica,
                        QString* motivo) {
    const Chave k = leChave(chavePublica, motivo);
    if (!k) return false;
    if (assinatura.size() != kTamanhoAssinatura) {
        define(motivo, assinatura.isEmpty() ? QStringLiteral("sem assinatura")
                                            : QStringLiteral("assinatura de %1 bytes (esperados %2)")
                                                  .arg(assinatura.size())
                                                  .arg(kTamanhoAssinatura));
        return false;
    }
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx) {
        define(motivo, QStringLiteral("sem memória para conferir a assinatura"));
        return false;
    }
    // Ed25519 signs the message itself (no separate digest).
    const bool ok =
        EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, k.get()) == 1 &&
        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                         static_cast<size_t>(assinatura.size()), reinterpret_cast<const unsigned char*>(dados.data()),
                         static_cast<size_t>(dados.size())) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok) define(motivo, QStringLiteral("a assinatura não confere com o conteúdo"));
    return ok;
}

bool VerificaAssinaturaArquivo(const QString& arquivo, const QByteArray& assinatura, const QByteArray& chavePublica,
                               QString* motivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        define(motivo, QStringLiteral("não foi possível ler %1: %2").arg(arquivo, f.errorString()));
        return false;
    }
    const qint64 tamanho = f.size();
    if (tamanho == 0) return VerificaAssinatura(QByteArrayView(), assinatura, chavePublica, motivo);
    const uchar* p = f.map(0, tamanho);
    if (!p) {
        define(motivo, QStringLiteral("não foi possível ler %1: %2").arg(arquivo, f.errorString()));
        return false;
    }
    const bool ok =
        VerificaAssinatura(QByteArrayView(reinterpret_cast<const char*>(p), static_cast<qsizetype>(tamanho)),
                           assinatura, chavePublica, motivo);
    f.unmap(const_cast<uchar*>(p));
    return ok;
}

QByteArray MensagemVersao(const QString& versao, QByteArrayView dados) {
    QByteArray m = versao.trimmed().toUtf8();
    m += '\n';
    m.append(dados.data(), dados.size());
    return m;
}

bool VerificaAssinaturaVersao(const QString& versao, const QString& arquivo, const QByteArray& assinatura,
                              const QByteArray& chavePublica, QString* motivo) {
    if (versao.trimmed().isEmpty()) {
        define(motivo, QStringLiteral("nenhuma versão anunciada para conferir a assinatura"));
        return false;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        define(motivo, QStringLiteral("não foi possível ler %1: %2").arg(arquivo, f.errorString()));
        return false;
    }
    const QByteArray mensagem = MensagemVersao(versao, f.readAll());
    return VerificaAssinatura(mensagem, assinatura, chavePublica, motivo);
}

bool VerificaAssinaturaPacote(const QString& nome, const QString& versao, const QString& arquivo,
                              const QByteArray& assinatura, const QByteArray& chavePublica, QString* motivo) {
    if (versao.trimmed().isEmpty()) {
        define(motivo, QStringLiteral("nenhuma versão do pacote %1 para conferir a assinatura").arg(nome));
        return false;
    }
    return VerificaAssinaturaVersao(nome + QLatin1Char('\n') + versao.trimmed(), arquivo, assinatura, chavePublica,
                                    motivo);
}

}  // namespace zorv
