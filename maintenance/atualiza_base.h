// The schema updater: runs, in ascending order, every script of the version
// server's si_scripts numbered above the database's Versao_Banco and up to
// the release's schema version, each on its own attachment, and advances
// Versao_Banco after each script that ran whole.
//
// Nothing starts unless the server holds exactly one script for every
// version of that range and each carries a valid signature of the maker
// (column assinatura: base64 of the Ed25519 signature of the version in
// decimal, a line feed and the script's text in UTF-8), checked against the
// public key of Config.ini. Firebird commits DDL as it goes and cannot use a
// table in the transaction that created it, so the database is copied (a
// backup through the engine's services) right before the first script;
// when any script fails, the copy is restored and the database is exactly
// as before the run.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zorv {

class TDmConexaoSql;
class TdmMySql;

namespace textos_atualiza_base {
inline const QString kTitulo = QStringLiteral("Atualiza base de dados");
inline const QString kErroInternet = QStringLiteral("Atenção: erro ao conectar a internet.");
inline const QString kGerando = QStringLiteral("Gerando script, aguarde ...");
inline const QString kAguarde = QStringLiteral("Aguarde...");
inline const QString kFinalizado = QStringLiteral("Processo finalizado!");
inline const QString kEmBranco = QStringLiteral("Script em branco!");
inline const QString kErroScript =
    QStringLiteral("Atenção: erro ao gerar o script, se o erro persistir entre em contato com o suporte.\r");
inline const QString kComando = QStringLiteral("------- COMANDO --------");
inline const QString kAviso = QStringLiteral("-------   AVISO  --------");
inline const QString kLeituraScripts =
    QStringLiteral("Não foi possível ler os scripts do servidor de versões; nenhum script foi executado.");
inline const QString kFaltaScript = QStringLiteral(
    "O servidor de versões não tem o script da versão %1 do banco de dados; nenhum script foi executado.");
inline const QString kScriptRepetido = QStringLiteral(
    "O servidor de versões tem mais de um script da versão %1 do banco de dados; nenhum script foi executado.");
inline const QString kSemChavePublica = QStringLiteral(
    "A chave que confere a assinatura dos scripts não está configurada (Config.ini, seção [ATUALIZACAO], "
    "CHAVE_PUBLICA); nenhum script foi executado.");
inline const QString kAssinaturaInvalida = QStringLiteral(
    "A assinatura do script da versão %1 não confere: o script não é o publicado pelo fabricante; nenhum script "
    "foi executado.");
inline const QString kPassagensAtivas = QStringLiteral(
    "Não é possível atualizar o banco de dados agora: o envio ao eSocial ainda está em andamento. Aguarde alguns "
    "instantes e acesse novamente o sistema.");
inline const QString kCopiando = QStringLiteral("Gerando cópia de segurança do banco de dados, aguarde ...");
inline const QString kErroCopia = QStringLiteral(
    "Não foi possível gerar a cópia de segurança do banco de dados antes da atualização; nenhum script foi "
    "executado.");
inline const QString kRestaurando = QStringLiteral("Devolvendo o banco de dados ao estado anterior, aguarde ...");
inline const QString kBancoComoAntes = QStringLiteral(
    "O banco de dados foi devolvido ao estado anterior à atualização: nada do que os scripts fizeram ficou gravado.");
inline const QString kSemRecuperacao = QStringLiteral(
    "Não foi possível devolver o banco de dados ao estado anterior à atualização. A cópia de segurança do banco "
    "está em %1. Não use o sistema e entre em contato com o suporte.");
}  // namespace textos_atualiza_base

// "CREATE PROCEDURE" (that case only) becomes "CREATE OR ALTER PROCEDURE".
QString TrocaCriacaoProcedimento(const QString& script);

// Why the scripts read from the server (their versions, in the order read)
// cannot bring `versaoBanco` to `versaoServidor`: a version missing or
// repeated. Empty when there is exactly one for each.
QString ConfereSequenciaScripts(const QList<int>& versoes, int versaoBanco, int versaoServidor);

// The maker's signature of a script (base64 of the Ed25519 signature of
// the version in decimal, "\n" and the text in UTF-8) against the public
// key (DER).
bool AssinaturaScriptValida(int versao, const QString& script, const QString& assinaturaBase64,
                            const QByteArray& chavePublica);

// The copy made before the first script: beside the database,
// "<name>_antes_da_atualizacao.fbk".
QString ArquivoSegurancaAtualizacao(const QString& banco);

class AtualizadorBase {
public:
    enum class Situacao { Normal, Erro, Sucesso };

    AtualizadorBase(TDmConexaoSql& dm, TdmMySql& mysql) : dm_(dm), mysql_(mysql) {}

    // Lines for the log memo, and the status label with its colour.
    std::function<void(const QString&)> aoLog;
    std::function<void(const QString&, Situacao)> aoStatus;
    // Called between steps so that the window keeps painting.
    std::function<void()> aoProgresso;
    // The maker's public key (DER) of the scripts' signatures.
    QByteArray chavePublica;
    int limitePassagensMs = 30000;

    // The whole run; true when every script ran.
    bool Executar(int versaoBanco, int versaoServidor);

private:
    // One script; false (after its log lines) when it did not run whole.
    bool executaScript(const QString& script);
    bool recusa(const QString& motivo);
    // Puts the copy back over the database and reopens the program's
    // connection; false when the database could not be brought back.
    bool restaura(const QString& copia);
    void log(const QString& s);
    void status(const QString& s, Situacao c);

    TDmConexaoSql& dm_;
    TdmMySql& mysql_;
};

}  // namespace zorv
