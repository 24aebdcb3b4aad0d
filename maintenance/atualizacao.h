// The update check of the main window's first paint: the stored settings of
// SI_PARAMETROS (the version server's four values kept enciphered), the
// decision between offering a newer program, running the schema scripts and
// recording the day's check, and the run of that decision with its messages.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace zorv {

class TDmConexaoSql;
class TdmMySql;

namespace textos_atualizacao {
inline const QString kNaoConfigurada =
    QStringLiteral("Atualização automática não está configurada.\n\rEntre em contato com o suporte.");
inline const QString kTituloDisponivel = QStringLiteral("Atualização disponível");
inline const QString kPrecisaBackup = QStringLiteral(
    "Existe uma atualização disponível mas antes é necessário fazer um backup. Efetue o backup e acesse novamente o "
    "sistema.");
inline const QString kOutrosModulos = QStringLiteral(
    "Existe uma atualização disponível porém para prosseguir \r\né necessário que os outros módulos estejam "
    "fechados \r\ne nenhum outro usuário esteja acessando os sistemas");
// The release query of the payroll (system 3); the first row is in force.
inline const QString kConsultaVersoes = QStringLiteral(
    "SELECT versao_exe, id_si_script, versao_lib, script_lib FROM si_versoes_exe WHERE id_sistema = 3 ORDER BY "
    "id_versoes_exe DESC");
}  // namespace textos_atualizacao

// ---- Stored settings --------------------------------------------------------

// The old form of the enciphered rows: byte-wise Vigenère over 8-bit text,
// each byte plus (cifra) or minus (decifra) the key's byte at that
// position, the key repeated, modulo 256. An empty key leaves the text as it
// is. Still read (and rewritten in the new form) where a database holds it.
QByteArray CifraVigenere(const QByteArray& texto, const QByteArray& chave);
QByteArray DecifraVigenere(const QByteArray& cifrado, const QByteArray& chave);

// The form of the enciphered rows: "gcm1:" + base64 of nonce (12 bytes),
// AES-256-GCM ciphertext of the value's UTF-8 and tag (16 bytes). The AES
// key is PBKDF2-HMAC-SHA256 of the deployment's key (kIteracoesChave
// rounds, salt kSalChave); the row's PARAMETRO is the associated data, so a
// value moved to another row does not decipher. It protects the rows of the
// database, not a machine whose Config.ini can be read.
inline const QString kPrefixoCifra = QStringLiteral("gcm1:");
inline constexpr int kIteracoesChave = 100000;
inline const QByteArray kSalChave = QByteArrayLiteral("zorv.si_parametros.gcm1");
QString CifraParametro(const QString& valor, const QByteArray& chave, const QString& parametro);
// The value; empty optional when the text is not of that form, or the key
// or the row is not the one it was enciphered for, or it was altered.
std::optional<QString> DecifraParametro(const QString& armazenado, const QByteArray& chave, const QString& parametro);

// Section [ATUALIZACAO] of "Config.ini" in `pasta` (the program's folder).
struct ConfiguracaoAtualizacao {
    QByteArray chave;          // CHAVE: the cipher key of the stored rows
    QByteArray chavePublica;   // CHAVE_PUBLICA: base64 of the DER public key
                               // (Ed25519) of the schema scripts, decoded
    QString arquivoCA;         // CA_SERVIDOR: the version server's CA (PEM),
                               // relative to `pasta` unless absolute
};
ConfiguracaoAtualizacao LeConfiguracaoAtualizacao(const QString& pasta);
// Its CHAVE only; empty when the file or the key is missing.
QByteArray ChaveAtualizacao(const QString& pasta);

// VALOR of a SI_PARAMETROS row (empty when the row is missing or null).
QString LeParametro(TDmConexaoSql& dm, const QString& chave);
// An enciphered row, deciphered with `chaveCifra` (empty when missing or
// when it does not decipher). A row still in the old form is read byte by
// byte as Windows-1252 and rewritten at once in the new form; where the
// column is still too narrow for it (a database the widening script has
// not reached), the old form stays and keeps being read.
QString LeParametroCifrado(TDmConexaoSql& dm, const QString& chave, const QByteArray& chaveCifra);

// ---- The decision -----------------------------------------------------------

// Program versions compared component by component ("7.2.0" above
// "7.1.12"); a component that is not a number counts as 0, a missing one
// as 0. Negative, zero or positive as for a three-way comparison.
int ComparaVersoes(const QString& a, const QString& b);
// The releases never offered as a program update ("7.1.07" and others).
bool VersaoIgnorada(const QString& versaoServidor);

struct EstadoVerificacao {
    QString versaoPrograma;   // the running program's version ("7.1.14")
    int versaoBanco = 0;      // Versao_Banco
    QString versaoServidor;   // versao_exe of the release in force
    int scriptServidor = 0;   // id_si_script
    QString versaoLib;        // "S" when the program update is released
    QString scriptLib;        // "S" when the schema update is released
    bool forcado = false;     // "/at"
};

enum class CaminhoAtualizacao {
    GravaUltimaVerificacao,  // nothing to do: record today's check
    OferecePrograma,         // ask whether to download the newer program
    AtualizaBase,            // run the schema scripts
};
CaminhoAtualizacao DecideAtualizacao(const EstadoVerificacao& e);

enum class LiberacaoAtualizacao { Liberada, PrecisaBackup, OutrasConexoes };
// An update goes ahead after a backup of today (unless forced) and with the
// program's own attachment as the only one.
LiberacaoAtualizacao LiberaAtualizacao(bool backupHoje, int conexoes, bool forcado);

// ---- The check --------------------------------------------------------------

struct AmbienteVerificacao {
    TDmConexaoSql* dm = nullptr;
    TdmMySql* mysql = nullptr;
    QByteArray chaveCifra;
    // The version server's CA: with it, TLS with the certificate verified.
    QString arquivoCA;
    bool forcado = false;
    QString versaoPrograma;
    QString build;
    // The main window's status panel 1.
    std::function<void(const QString&)> mostraStatus;
    // The program updater (server version) and the schema updater (local
    // and server schema versions).
    std::function<void(const QString&)> baixaPrograma;
    std::function<void(int, int)> atualizaBase;
    // The day of the check (today when not set).
    QDate hoje;
};

// What the check did, for the caller's log and the tests.
enum class ResultadoVerificacao {
    NaoConfigurada,
    SemServidor,
    NadaAFazer,           // "Ultima_Verific" written
    ProgramaRecusado,     // the question was answered No
    ProgramaBaixado,
    BaseAtualizada,
    PrecisaBackup,
    OutrasConexoes,
};
ResultadoVerificacao VerificaAtualizacao(AmbienteVerificacao& a);

}  // namespace zorv
