// What the "Backup" window does, without the window: the backup of the
// payroll database into a .fbk file and its restore, both through the
// Firebird services (BackupFirebird), never through an outside program, so
// the password travels only in the service's parameter block.
//
// Backup: recorded in SI_BACKUP only when the service reported no error,
// the file is there and not empty, and no line of the engine's output holds
// "ERROR".
//
// Restore: refused while anyone else is attached to the database. Otherwise
// the eSocial passes stop, the program's connection closes and a dated
// safety backup of the current database is made beside it (written under a
// ".parcial" name and renamed once whole). For a local database the chosen
// file is then restored into a new file beside it (ArquivoRestaurando), put
// on disk, and only when it reads as a payroll database of this program
// (its tables and SI_PARAMETROS' Versao_Banco) and online, and nobody else
// attached meanwhile, does it take the database's place in one rename: a
// kill or a power cut at any moment leaves the database as it was or the
// chosen one whole. A server's database is restored over itself (the
// services cannot rename), with a note beside the connection file naming
// the safety backup until the restore is over (NotaRestauracao): a restore
// the engine stopped before it created the database left it as it was, any
// other failure puts the safety backup back. A restored database ends the
// program; the safety backup stays. The database file keeps its mode.
//
// Restore into a new file: the chosen backup becomes a new database file;
// the working database and the program's connection are left alone.
//
// The service work runs through an Executor: at once by default (tests),
// on a worker thread in the window, which must not touch the connection
// there; the steps that use the connection run in `depois`.
#pragma once

#include "executor_script.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zorv {

class TDmConexaoSql;

// Runs `trabalho` (maybe on another thread) and then `depois` on the
// caller's thread.
using Executor = std::function<void(std::function<void()> trabalho, std::function<void()> depois)>;

// The status texts of the window.
namespace textos_backup {
inline const QString kInicial = QStringLiteral("Backup e restauração");
inline const QString kUtilitario = QStringLiteral("Utilitário de backup não localizado, entre em contato com o suporte.");
inline const QString kGerando = QStringLiteral("Gerando backup, aguarde ...");
inline const QString kRestaurando = QStringLiteral("Restaurando backup, aguarde ...");
inline const QString kErroGerar =
    QStringLiteral("Atenção: erro ao gerar o backup, se o erro persistir entre em contato com o suporte.");
inline const QString kErroRestaurar =
    QStringLiteral("Atenção: erro ao restaurar o backup, se o erro persistir entre em contato com o suporte.");
inline const QString kConcluido = QStringLiteral("Backup concluído, gerado arquivo ");
inline const QString kNaoGerado = QStringLiteral(
    "Ocorreu um erro ao tentar gerar o backup, o mesmo NÃO foi gerado! Se o erro persistir entre em contato com o suporte.");
inline const QString kRestaurado = QStringLiteral("Restauração concluída, o sistema será fechado.");
inline const QString kOutrosConectados = QStringLiteral(
    "Não é possível restaurar o backup enquanto outros usuários ou módulos estiverem conectados ao banco de dados. "
    "Feche os outros sistemas Corvanta e tente novamente.");
inline const QString kPassagensAtivas = QStringLiteral(
    "Não é possível restaurar o backup agora: o envio ao eSocial ainda está em andamento. Aguarde alguns instantes "
    "e tente novamente.");
inline const QString kNaoAlterado = QStringLiteral(
    "Não foi possível restaurar o backup, mas o banco de dados NÃO foi alterado e o sistema pode continuar sendo usado. "
    "Verifique se outros usuários ou módulos estão conectados ao banco de dados e se o arquivo escolhido é um backup "
    "do sistema, e tente novamente.");
inline const QString kNaoEFolha = QStringLiteral(
    "O arquivo %1 não é um backup do banco de dados da folha Corvanta (%2). O banco de dados anterior foi mantido; "
    "escolha o arquivo de backup correto.");
inline const QString kNovoNaoEFolha = QStringLiteral(
    "O arquivo %1 não é um backup do banco de dados da folha Corvanta (%2). O novo arquivo não foi mantido e o banco "
    "de dados em uso não foi alterado; escolha o arquivo de backup correto.");
inline const QString kRestauradoNovo = QStringLiteral(
    "Restauração concluída no novo arquivo %1. O banco de dados em uso não foi alterado.");
inline const QString kErroRestaurarNovo = QStringLiteral(
    "Não foi possível restaurar o backup no novo arquivo. O banco de dados em uso não foi alterado. Se o erro persistir "
    "entre em contato com o suporte.");
inline const QString kNovoExiste = QStringLiteral(
    "O arquivo %1 já existe. Escolha um nome de arquivo novo para o banco de dados restaurado.");
inline const QString kNovoEmUso = QStringLiteral(
    "O arquivo %1 é o banco de dados em uso. Para restaurar sobre ele escolha a opção RESTAURAR backup; para um novo "
    "arquivo escolha outro nome.");
inline const QString kSemRecuperacao = QStringLiteral(
    "Não foi possível devolver o banco de dados ao estado anterior à restauração. A cópia de segurança do banco "
    "está em %1. Não use o sistema e entre em contato com o suporte.");
inline const QString kNaoReaberto = QStringLiteral(
    "Não foi possível restaurar o backup nem abrir de novo o banco de dados, que NÃO foi alterado. Feche o sistema "
    "e abra-o de novo; se o erro persistir, entre em contato com o suporte.");
}  // namespace textos_backup

class TBackupBanco {
public:
    enum class Cor { Normal, Verde, Vermelho };

    explicit TBackupBanco(TDmConexaoSql& dm, Executor executor = {});

    // "Backup_Corvanta_dd_MM_yyyy-hh_mm.fbk"
    static QString NomePadrao(const QDateTime& quando);
    // The restore button is enabled exactly while the field reads this.
    static bool ConfirmacaoValida(const QString& digitado) { return digitado == QStringLiteral("CONTINUAR"); }

    // Parameters of the service: the connection's database, user and password.
    ParametrosBanco parametros() const;

    // The button pressed: clears the log, resets the status colour and
    // checks that a service manager answers (the warning box and false
    // when none does).
    bool Prepara();

    // Backup into `arquivo` (a path as the service sees it).
    void Backup(const QString& arquivo);
    // Restore of `arquivo` over the database.
    void Restaura(const QString& arquivo);
    // Restore of `arquivo` into the new database file `destino` (a path as
    // the service sees it); the working database stays as it is.
    void RestauraEmNovoArquivo(const QString& arquivo, const QString& destino);

    // Status, colour and log lines shown by the window.
    const QString& status() const { return status_; }
    Cor cor() const { return cor_; }
    const QStringList& log() const { return log_; }
    bool ocupado() const { return ocupado_; }

    QString login;         // v_LoginUsuario
    bool gerarLog = true;  // "Gerar log"
    int limitePassagensMs = 30000;
    // The clock of the safety backup's name.
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    // Called whenever status, log or busy state change.
    std::function<void()> aoMudar;
    // Called before the connection closes for a restore and after it
    // reopens (the window drops and reloads its grid).
    std::function<void()> antesDeFechar;
    std::function<void()> aposReabrir;

private:
    void defineStatus(const QString& texto, Cor cor);
    void mudou();
    void terminaBackup(const QString& arquivo, const QString& erro, const QStringList& linhas);
    bool reabre(QString* erro);
    void falhaRestauracao(const QString& seguranca, bool recuperado, const QString& aviso, bool segurancaFeita = true);
    void naoAlterado(const QString& seguranca);
    // The restored database reopened: said, and the program ends.
    void restaurado(const QString& arquivo, const QString& seguranca);
    void terminaRestauracaoLocal(const QString& arquivo, const QString& seguranca, const QString& novo,
                                 bool segurancaFeita, QString erro);
    void terminaRestauracaoServidor(const QString& arquivo, const QString& seguranca, bool segurancaFeita,
                                    QString erro, bool criouBanco);

    TDmConexaoSql& dm_;
    Executor executor_;
    QString status_ = textos_backup::kInicial;
    Cor cor_ = Cor::Normal;
    QStringList log_;
    bool ocupado_ = false;
};

// The engine's verbose lines of a backup or restore (in English) in the
// clerk's words: "gbak:writing table FO_EVENTOS" is "Gravando a tabela
// FO_EVENTOS", "gbak: 1234 records written" is "1234 registros gravados";
// a line of no known form keeps its text without the "gbak:" prefix.
QStringList TraduzLogBackup(const QStringList& linhas);

// A file beside the database (the path as the engine sees it): the
// database's name without its extension, then `sufixo`.
QString ArquivoAoLadoDoBanco(const QString& banco, const QString& sufixo);

// The safety backup made before a restore: beside the database,
// "<name>_antes_da_restauracao_dd_MM_yyyy-hh_mm_ss.fbk". While it is being
// written its name ends in ".parcial" as well; a start removes such files.
QString ArquivoSegurancaRestauracao(const QString& banco, const QDateTime& quando);
// What every such name begins with: "<name>_antes_da_restauracao_".
QString InicioSegurancaRestauracao(const QString& banco);
inline const QString kSufixoParcial = QStringLiteral(".parcial");
// Removes the half-made safety backups beside a local database (a restore
// killed while it wrote one); the number removed.
int RemoveSegurancasParciais(const QString& banco);

// Where a local database's restore is made before it takes the
// database's place: beside it, "<name>_restaurando.fdb".
QString ArquivoRestaurando(const QString& banco);

// While a restore works on a local database (the safety backup, the new
// file, the rename), this program holds an exclusive lock of the file
// "<name>_restaurando.trava" beside it; the system lets it go when the
// process ends in any way. A start that finds it held knows that the
// restore goes on on this computer and touches nothing.
class TravaRestauracao {
public:
    explicit TravaRestauracao(const QString& banco);
    ~TravaRestauracao();
    TravaRestauracao(const TravaRestauracao&) = delete;
    TravaRestauracao& operator=(const TravaRestauracao&) = delete;
    // False when another holds it (or it could not be made).
    bool obtida() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
// True when another program of this computer holds `banco`'s lock.
bool RestauracaoEmAndamento(const QString& banco);

// Makes what was written to `caminho` (a file, or with `pasta` a folder's
// entries) reach the disk. Throws std::runtime_error.
void GravaNoDisco(const std::string& caminho, bool pasta);

// Puts the file `novo` (on disk) in place of `banco` in one rename and puts
// the folder on disk. Throws std::runtime_error; `novo` is then removed.
void TrocaArquivoBanco(const std::string& novo, const std::string& banco);

// A restore on a server writes over the database itself: while it runs, a
// note beside the connection file names the database and the file it can
// come back from (the update's copy, or the backup screen's safety backup),
// and the start reads it when the database does not read whole.
struct NotaRestauracao {
    QString banco;
    QString copia;
    bool atualizacao = false;  // the copy is the update's: the start restores it again
};
QString ArquivoNotaRestauracao(const QString& arquivoConfig);
void GravaNotaRestauracao(const QString& arquivoConfig, const NotaRestauracao& nota);
// False when there is none (or it names no database).
bool LeNotaRestauracao(const QString& arquivoConfig, NotaRestauracao* nota);
void RemoveNotaRestauracao(const QString& arquivoConfig);

// Tests stop a restore where a power cut could: when the environment
// variable `variavel` names `ponto`, SIGKILL goes there to the process
// whose id ZORV_MATA_PID gives (a test's private server), else to this
// process. Unset, nothing happens.
void MorteDeTeste(const char* variavel, const QString& ponto);

// The engine's shutdown mode of the database open on `db` (0 online), or
// -1 when it could not be read.
int ModoDesligamento(const QSqlDatabase& db);

// Empty when `db` is a payroll database of this program (its main tables
// and SI_PARAMETROS' Versao_Banco); else what it lacks, in words.
QString FaltasBancoFolha(const QSqlDatabase& db);

// True when a service manager answers for the database (the embedded
// engine for a local path, the server for host/port:path); false only when
// none can be reached, not for a refused login.
bool ServicoBackupDisponivel(const ParametrosBanco& p);

}  // namespace zorv
