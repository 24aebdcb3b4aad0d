// What the frame uses of the other subsystems, as small interfaces: the
// eSocial engine's passes, the report hosts and the maintenance services.
// Until a subsystem installs its implementation (InstalaServicos* before
// the start-up runs), the placeholders below answer "nothing". Screens are
// not opened here: every screen opens through the caller's session
// (Sessao::abre, registro_telas.h).
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace zorv {

class TDmConexaoSql;
struct Sessao;

// What a caller sets before opening a screen (only what the screen reads).
struct ParametrosTela {
    QString conexao;       // Qt connection name (pConexao)
    int empresa = -1;      // pEmpresa
    int filial = -1;       // pFilial
    int ano = 0;           // pAno
    int mes = 0;           // pMes
    int codigo = -1;       // pCodigo / vCodigo (-1: no record preselected)
    int processo = 0;      // pProcessoStart
    QDate movimento;       // pMovimento
    QString descricao;     // pDescricao
    QString login;         // v_LoginUsuario
    bool mostraForm = true;  // pMostraForm
};

// The notice of every function not built yet, whatever screen or button
// leads to it.
inline const QString kEmConstrucao = QStringLiteral("Em construção");
// Shows that notice (title "Aviso").
void MostraEmConstrucao();

// ---- eSocial engine ----------------------------------------------------
// The two passes of the engine: the sending pass and the query pass.
enum class TipoPassagemESocial { Envio, Consulta };

// The scheduler of the eSocial passes as the rest of the program sees it.
// The engine builds it (ServicosESocial::CriaAgendaPassagens), the main
// window owns it, starts it when it shows and ends it at exit; the actions
// that delete or reset a company's batches, the eSocial manager and the
// maintenance reach the one that runs through AgendaESocial::Atual().
class AgendaESocial {
public:
    // The newest scheduler alive is the program's (Atual).
    AgendaESocial();
    virtual ~AgendaESocial();
    AgendaESocial(const AgendaESocial&) = delete;
    AgendaESocial& operator=(const AgendaESocial&) = delete;

    // The program's scheduler; null when none lives (no main window).
    static AgendaESocial* Atual();

    // Arms the first pass when `versao` (the version's digits as one number)
    // allows it; false when it arms nothing.
    virtual bool Inicia(int versao) = 0;
    // Stops the timers, asks a running pass to stop and waits up to
    // `limiteMs` for it; true when no pass runs any more. Nothing is armed
    // again afterwards.
    virtual bool Encerra(int limiteMs) = 0;
    virtual bool encerrada() const = 0;
    // Stops the timers, asks a running pass to stop and waits up to
    // `limiteMs` for its end; true when no pass runs. No pass starts until
    // `retomar` (one for each pause), also after false: the late pass is
    // never let go, it still reports its end.
    virtual bool pausarEAguardar(int limiteMs) = 0;
    // Ends a pause: the send timer is armed again.
    virtual void retomar() = 0;
    virtual bool pausada() const = 0;
    // Arms the send or the query timer to fire `intervaloMs` from now.
    virtual void arma(TipoPassagemESocial tipo, int intervaloMs) = 0;
    // Stops both timers without waiting for a running pass (the manager's
    // requests re-arm one of them afterwards).
    virtual void desarma() = 0;
    // The next start of that pass as hhmm (0 for none).
    virtual int etiqueta(TipoPassagemESocial tipo) const = 0;
    // Why the last run of that pass failed; empty when it ended well.
    virtual QString falha(TipoPassagemESocial) const { return {}; }
};

class ServicosESocial {
public:
    virtual ~ServicosESocial() = default;
    // The schedule form created at start-up (never shown by the frame).
    virtual void CriaAgenda() {}
    // The scheduler of the passes for the main window, each pass working on
    // an attachment of its own to the database of `dm` and on the context
    // `sessaoDaPassagem` gives when it starts. Until the engine is
    // installed, a scheduler whose passes never come.
    virtual std::unique_ptr<AgendaESocial> CriaAgendaPassagens(TDmConexaoSql& dm,
                                                               std::function<Sessao()> sessaoDaPassagem);
    // One sending pass and one query pass, each on a thread of its own
    // (started by the scheduler's timers; each returns when its pass has
    // ended). A pass works only on the attachment named `conexao`, opened
    // on its thread; `parar` turns true when the program asks it to stop
    // (it stops at its next stop point); `sessao` is the working context
    // as it was when the pass started (its connection is `conexao`).
    virtual void PassagemEnvio(const QString& conexao, const std::atomic_bool& parar, const Sessao& sessao) {}
    virtual void PassagemConsulta(const QString& conexao, const std::atomic_bool& parar, const Sessao& sessao) {}
    virtual void Finaliza() {}
};

inline const QString kAguardePassagens = QStringLiteral("Aguarde...");
inline const QString kPassagemEmAndamento =
    QStringLiteral("O envio do e-Social está em andamento; tente novamente em alguns instantes.");
// How long an action waits for a running pass.
inline constexpr int kLimitePausaPassagensMs = 30000;

// The pause of one action that deletes or resets a company's batches:
// Pausa() shows "Aguarde..." while it waits; past the limit it shows
// kPassagemEmAndamento ("Aviso") and gives false, and the action changes
// nothing. The passes go on at Retoma() or when the object ends, whatever
// Pausa gave. Without a scheduler (no main window) Pausa gives true.
class PausaPassagensESocial {
public:
    PausaPassagensESocial() = default;
    ~PausaPassagensESocial() { Retoma(); }
    PausaPassagensESocial(const PausaPassagensESocial&) = delete;
    PausaPassagensESocial& operator=(const PausaPassagensESocial&) = delete;

    bool Pausa(int limiteMs = kLimitePausaPassagensMs);
    void Retoma();
    bool pausada() const { return pausada_; }

private:
    bool pausada_ = false;
};

// A company's eSocial returns start again: its batches go with their event
// rows (cascading key) and its initial load reads as not sent. The caller
// sets the company's switch row and owns the transaction (the passes are
// paused or it is the pass itself).
void ReiniciaRetornosESocial(QSqlDatabase db, int empresa);

// ---- Reports ------------------------------------------------------------
class ServicosRelatorios {
public:
    virtual ~ServicosRelatorios() = default;
    // The report hosts created after the main window.
    virtual void Inicia(TDmConexaoSql& dm) {}
    virtual void Finaliza() {}
    // The report hosts print on `s` from now on: the main window's session
    // whenever it sets the context, a screen's while it is open
    // (SessaoDosRelatorios).
    virtual void DefineSessao(const Sessao& s) {}
    // The session last handed over (an empty one before any).
    virtual Sessao SessaoAtual() const;
    // Loads a template of SI_RELATORIOS by name into the shared host; false
    // (nothing loaded) when the name is empty or absent.
    virtual bool AbreRelatorio(const QString& nome) { return false; }
    // The current company's establishment with that code ("-1": the first
    // by CNPJ/CPF); -1 when none.
    virtual int fRetornaIDFilial(const QString& codigo) { return -1; }
};

// While it lives, the report hosts print on `s`; then again on the session
// they printed on before. The screen registry holds one around every
// screen it opens, so whatever a screen prints carries the screen's company
// and establishment, whatever the main window shows.
class SessaoDosRelatorios {
public:
    explicit SessaoDosRelatorios(const Sessao& s);
    ~SessaoDosRelatorios();
    SessaoDosRelatorios(const SessaoDosRelatorios&) = delete;
    SessaoDosRelatorios& operator=(const SessaoDosRelatorios&) = delete;

private:
    std::unique_ptr<Sessao> anterior_;
};

// ---- Maintenance ---------------------------------------------------------
class ServicosManutencao {
public:
    virtual ~ServicosManutencao() = default;
    // The version-server module, created right after the data module, and
    // the database made whole before any screen: a schema update that did
    // not end is finished or undone, and the program's procedures applied
    // where the database's differ. False when the database must not be
    // used (the update could be neither finished nor undone): the program
    // ends.
    virtual bool Inicia(TDmConexaoSql& dm) { return true; }
    // Before the program attaches to the database of `arquivoConfig`: a
    // return of a safety copy that was cut (the database left unreadable)
    // is done again. False when the database must not be used.
    virtual bool AntesDeAbrir(const QString& arquivoConfig) { return true; }
    virtual void Finaliza() {}
    // The update check of the main window's first paint ("/at" forces it);
    // the program updater it offers opens on `sessao` (Sessao::abre).
    virtual void VerificaAtualizacao(bool forcado, const Sessao& sessao) {}
};

// Around a backup, a restore or a schema update: stops the eSocial passes
// (and their attachments) of the program's scheduler, showing "Aguarde..."
// while it waits up to `limiteMs`; true when none runs any more (at once
// without a scheduler). RetomaPassagensESocial lets them go on again once
// the work is over or refused (also after false).
bool ParaPassagensESocial(int limiteMs);
void RetomaPassagensESocial();

// What the maintenance screens need of the main window around a backup or a
// restore, set by the main window while it lives (empty otherwise).
struct GanchosManutencao {
    // Ends the program with that status.
    std::function<void(int status)> encerraPrograma;
    // A backup was recorded in SI_BACKUP: the status bar shows it.
    std::function<void()> backupEfetuado;
};
GanchosManutencao& GanchosDaManutencao();

// ---- E-mail of the login ---------------------------------------------------
// The login's notices and "Esqueci a senha" codes (principal/email_login.h)
// go out through the report host's SMTP client, which the program installs.
struct ContaEnvioEmail {
    QString servidor;
    int porta = 25;
    QString login, senha;
    QString remetente;      // address
    QString nomeRemetente;  // display name
};

struct MensagemLogin {
    QString para;
    QString assunto;
    QString texto;
};

// Sends one message; throws (any std::exception) with the reason in
// Portuguese when it is not sent. Empty until installed.
using EnvioEmailLogin = std::function<void(const ContaEnvioEmail&, const MensagemLogin&)>;
void InstalaEnvioEmailLogin(EnvioEmailLogin envio);
const EnvioEmailLogin& EnvioEmailLoginInstalado();

ServicosESocial& ServicoESocial();
ServicosRelatorios& ServicoRelatorios();
ServicosManutencao& ServicoManutencao();

// Each returns the implementation it replaces (null restores the placeholder).
std::unique_ptr<ServicosESocial> InstalaServicosESocial(std::unique_ptr<ServicosESocial> s);
std::unique_ptr<ServicosRelatorios> InstalaServicosRelatorios(std::unique_ptr<ServicosRelatorios> s);
std::unique_ptr<ServicosManutencao> InstalaServicosManutencao(std::unique_ptr<ServicosManutencao> s);

}  // namespace zorv
