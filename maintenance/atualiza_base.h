// The schema updater: runs, in ascending order, every script of the version
// server's si_scripts numbered above the database's Versao_Banco and up to
// the release's schema version, each on its own attachment, and advances
// Versao_Banco after each script that ran whole. A script stops at its first
// failing statement and the run stops with it.
#pragma once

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
}  // namespace textos_atualiza_base

// "CREATE PROCEDURE" (that case only) becomes "CREATE OR ALTER PROCEDURE".
QString TrocaCriacaoProcedimento(const QString& script);

class AtualizadorBase {
public:
    enum class Situacao { Normal, Erro, Sucesso };

    AtualizadorBase(TDmConexaoSql& dm, TdmMySql& mysql) : dm_(dm), mysql_(mysql) {}

    // Lines for the log memo, and the status label with its colour.
    std::function<void(const QString&)> aoLog;
    std::function<void(const QString&, Situacao)> aoStatus;
    // Called between steps so that the window keeps painting.
    std::function<void()> aoProgresso;

    // The whole run; true when every script ran.
    bool Executar(int versaoBanco, int versaoServidor);

private:
    // One script; false (after its log lines) when it did not run whole.
    bool executaScript(const QString& script);
    void log(const QString& s);
    void status(const QString& s, Situacao c);

    TDmConexaoSql& dm_;
    TdmMySql& mysql_;
};

}  // namespace zorv
