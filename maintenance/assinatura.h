// The maker's signature of what the updaters download. Every file the
// download server offers for installation (the program, the report package,
// the eSocial schema package) lies beside a detached signature
// "<name>.sig": the 64 raw bytes of an Ed25519 signature of the file's bytes
// (for the program: of its version, a line feed and its bytes), as written by
// scripts/assina_pacote.sh with the maker's private key. The public key
// ships with the installation in "Config.ini", section [ATUALIZACAO], key
// CHAVE_PUBLICA: the base64 body of the PEM public key on one line (the
// full PEM text is also accepted). Nothing is installed, extracted or
// recorded unless the signature verifies; without a key nothing is
// downloaded at all.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zorv {

namespace textos_assinatura {
inline const QString kInvalida =
    QStringLiteral("O arquivo baixado não tem assinatura válida; a atualização foi cancelada.");
inline const QString kSemChave = QStringLiteral(
    "A chave pública que confere as atualizações está ausente ou inválida no Config.ini (seção [ATUALIZACAO], "
    "chave CHAVE_PUBLICA); a atualização foi cancelada. Peça ao suporte o Config.ini da sua instalação.");
// The signature's file beside the signed one on the server.
inline const QString kExtensao = QStringLiteral(".sig");
// The version of a signed package, as text, beside it on the server.
inline const QString kExtensaoVersao = QStringLiteral(".versao");
}  // namespace textos_assinatura

// The size of an Ed25519 signature.
inline constexpr qsizetype kTamanhoAssinatura = 64;

// [ATUALIZACAO] CHAVE_PUBLICA of "Config.ini" in `pasta` (the program's
// folder); empty when the file or the key is missing.
QByteArray ChavePublicaAtualizacao(const QString& pasta);

// True when `chavePublica` holds an Ed25519 public key (else the reason in
// `motivo`).
bool ChavePublicaValida(const QByteArray& chavePublica, QString* motivo = nullptr);

// True when `assinatura` is the Ed25519 signature of `dados` under
// `chavePublica` (as in CHAVE_PUBLICA). False, with the reason in `motivo`
// (for the log), for a wrong, cut or missing signature, another key's
// signature, or a key that cannot be read.
bool VerificaAssinatura(QByteArrayView dados, const QByteArray& assinatura, const QByteArray& chavePublica,
                        QString* motivo = nullptr);

// The program's signature binds the version it is published as: the signed
// message is the version as text, a line feed and the file's bytes (as the
// schema scripts are signed), so a file signed for one version never
// passes as another.
QByteArray MensagemVersao(const QString& versao, QByteArrayView dados);
bool VerificaAssinaturaVersao(const QString& versao, const QString& arquivo, const QByteArray& assinatura,
                              const QByteArray& chavePublica, QString* motivo = nullptr);

// A package's signature binds its name and version: the signed message is
// the package's file name, a line feed, its version, a line feed and its
// bytes, so neither another package nor another (older) version of the same
// one passes under it. The version comes beside the package on the server
// ("<name>.versao", see textos_assinatura::kExtensaoVersao).
bool VerificaAssinaturaPacote(const QString& nome, const QString& versao, const QString& arquivo,
                              const QByteArray& assinatura, const QByteArray& chavePublica, QString* motivo = nullptr);

// The same over a file's bytes (mapped, not copied into memory).
bool VerificaAssinaturaArquivo(const QString& arquivo, const QByteArray& assinatura, const QByteArray& chavePublica,
                               QString* motivo = nullptr);

}  // namespace zorv
