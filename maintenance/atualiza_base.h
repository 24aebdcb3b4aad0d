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
//
// The scripts bring tables and data; the procedures and triggers are the
// program's own (objetos_banco.h): once the database stands at the schema
// version the program's objects are written for (its last shipped script),
// the objects whose text the database does not hold are applied in one
// transaction, which also clears the row Atualizacao_Pendente. That row,
// written right after the copy, marks a run not yet over: at the next start
// (ConcluiPendente, before any screen) the run is finished from the scripts
// the program carries, or the copy comes back; a start that finds another
// attachment (the run may still go on there) touches nothing and ends.
#pragma once

#include "config_conexao.h"
#include "executor_script.h"
#include "objetos_banco.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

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
inline const QString kPendente = QStringLiteral(
    "A atualização do banco de dados para a versão %1 não terminou: o sistema foi fechado durante ela. Ela será "
    "concluída agora, antes de o sistema abrir.");
inline const QString kPendenteConcluida =
    QStringLiteral("A atualização do banco de dados para a versão %1 foi concluída.");
inline const QString kPendenteDesfeita = QStringLiteral(
    "Não foi possível concluir a atualização do banco de dados para a versão %1. O banco de dados foi devolvido ao "
    "estado anterior à atualização: nada do que ela fez ficou gravado, e ela será feita de novo na próxima "
    "verificação de atualização.");
inline const QString kPendenteComOutros = QStringLiteral(
    "A atualização do banco de dados para a versão %1 não terminou e o banco de dados está aberto em outro "
    "computador. Se a atualização estiver sendo feita nele, aguarde o fim dela; senão, feche o sistema em todos os "
    "computadores e abra-o de novo neste, para que ela seja concluída.");
inline const QString kObjetosNaoAtualizados = QStringLiteral(
    "Não foi possível atualizar os procedimentos de cálculo do banco de dados para esta versão do sistema: os "
    "cálculos continuam com os procedimentos anteriores. Feche o sistema nos outros computadores e abra-o de novo; "
    "se este aviso voltar, entre em contato com o suporte.");
inline const QString kSemScriptDoPrograma =
    QStringLiteral("Esta versão do sistema não traz o script da versão %1 do banco de dados.");
inline const QString kAtualizandoObjetos = QStringLiteral("Atualizando procedimentos e gatilhos: %1");
inline const QString kDevolucaoRetomada = QStringLiteral(
    "O banco de dados estava incompleto: a devolução da cópia de segurança da atualização foi interrompida (o "
    "sistema ou o computador foi desligado durante ela). O banco de dados foi devolvido agora, a partir da cópia %1, "
    "ao estado anterior à atualização.");
inline const QString kDevolucaoNaoRetomada = QStringLiteral(
    "O banco de dados está incompleto: a devolução da cópia de segurança da atualização foi interrompida e não pôde "
    "ser refeita agora. A cópia de segurança do banco está em %1. Não use o sistema e entre em contato com o "
    "suporte.");
inline const QString kRestauracaoEmAndamento = QStringLiteral(
    "O banco de dados está sendo restaurado neste computador, pelo sistema aberto antes deste. Aguarde o fim da "
    "restauração e abra o sistema de novo.");
inline const QString kBancoIncompleto = QStringLiteral(
    "O banco de dados %1 está incompleto (%2): uma restauração foi interrompida antes do fim (o sistema, o servidor "
    "ou o computador foi desligado durante ela). O sistema não será aberto nele. ");
inline const QString kBancoDesligado = QStringLiteral(
    "O banco de dados %1 está desligado pelo motor do Firebird: uma restauração foi interrompida antes do fim, ou o "
    "administrador do banco o desligou. O sistema não será aberto nele. ");
inline const QString kCopiaEm = QStringLiteral("A cópia de segurança do banco está em %1. ");
inline const QString kCopiaNaPasta = QStringLiteral(
    "A cópia de segurança feita antes da restauração fica na pasta do banco de dados no servidor, com o nome "
    "%1 seguido da data e da hora. ");
inline const QString kNaoUseOSistema = QStringLiteral("Não use o sistema e entre em contato com o suporte.");
inline const QString kPendenteIlegivel = QStringLiteral(
    "O registro de atualização pendente do banco de dados (Atualizacao_Pendente) tem o valor \"%1\", que não é uma "
    "versão do banco de dados: os procedimentos de cálculo não serão atualizados enquanto ele existir. Entre em "
    "contato com o suporte.");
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

// Where the copy is restored before it takes the database's place: beside
// the database, "<name>_restaurando.fdb".
QString ArquivoRestauracaoAtualizacao(const QString& banco);

// Brings the copy back in place of the database, which no one may hold.
// For a local database the copy is restored into
// ArquivoRestauracaoAtualizacao(), written to disk, and only when the
// engine reported the restore whole does it take the database's place, in
// one rename; the copy is removed after that. A kill or a power cut at any
// moment leaves either the database as it was or the copy whole in its
// place. A server's database is restored over itself by the server, with
// the note of NotaRestauracao beside `arquivoConfig` until it ends whole.
// Throws ErroBackup or std::runtime_error; a local database is then as it
// was.
void DevolveCopiaAtualizacao(const ParametrosBanco& p, const QString& copia, const QString& arquivoConfig = {});

// At the start, before the program attaches to `pc`'s database (once the
// engine answered within its limit): the database must read as the
// payroll's (FaltasBancoFolha) and be online. When it does not, and it was
// made by a restore of the update's copy lying beside a local database
// (created after the copy), or a note of a server's restore of the update's
// copy is beside `arquivoConfig`, the copy comes back again and that is said
// (Devolvida, or Falhou). Otherwise the clerk is told that the database is
// incomplete or shut down, naming the copy it can come back from, and the
// program ends (Incompleto). A database it cannot judge (in use, no
// permission, no server) is left to the data module. Leftovers of cut
// restores beside a local database (a new file, a half-made safety backup)
// are removed.
enum class Retomada { Nenhuma, Devolvida, Falhou, Incompleto };
Retomada RetomaDevolucaoInterrompida(const ParametrosConexao& pc, const QString& arquivoConfig = {});

// SI_PARAMETROS row of a run not yet over: the schema version it brings.
inline const QString kParametroPendente = QStringLiteral("Atualizacao_Pendente");

class AtualizadorBase {
public:
    enum class Situacao { Normal, Erro, Sucesso };

    AtualizadorBase(TDmConexaoSql& dm, TdmMySql& mysql) : dm_(dm), mysql_(mysql) {}

    // Lines for the log memo, and the status label with its colour.
    std::function<void(const QString&)> aoLog;
    std::function<void(const QString&, Situacao)> aoStatus;
    // Called between steps so that the window keeps painting.
    std::function<void()> aoProgresso;
    // After each script and its version row (tests stop a run there as a
    // killed program would).
    std::function<void(int versao)> aoScriptRodado;
    // The maker's public key (DER) of the scripts' signatures.
    QByteArray chavePublica;
    int limitePassagensMs = 30000;
    // The program's objects and numbered scripts (objetos_banco.h).
    QString pastaObjetos = kPastaObjetosDoPrograma;
    QString pastaScripts = kPastaScriptsDoPrograma;

    // The whole run; true when every script ran.
    bool Executar(int versaoBanco, int versaoServidor);

    enum class Pendencia { Nenhuma, Concluida, Desfeita, SemRecuperacao, EmUso };
    // At the start: a run that did not end (Atualizacao_Pendente) is
    // finished from the scripts the program carries, or its copy comes
    // back; each said to the clerk. SemRecuperacao: neither could be done,
    // the database must not be used. EmUso: another attachment holds the
    // database (the run may still go on there): nothing is touched, and
    // the database must not be used yet.
    Pendencia ConcluiPendente();
    // At the start, with no run pending and the database at the program's
    // schema version: the objects whose text differs, in one transaction.
    // False (logged, and said to the clerk) when they could not be applied;
    // the database keeps the ones it had.
    bool AtualizaObjetos();

private:
    struct Script {
        int versao;
        QString texto;
        QString assinatura;
    };
    enum class Fim { Ok, Desfeito, SemRecuperacao };
    // The scripts, then the objects and the end of the mark; on a failure
    // the copy comes back.
    Fim rodaScripts(const std::vector<Script>& scripts, int versaoServidor, const QString& copia);
    // The objects (when the database stands at the program's version) and
    // the mark's end, in one transaction.
    void concluiObjetos(int versaoBanco);
    int versaoAtual();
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
