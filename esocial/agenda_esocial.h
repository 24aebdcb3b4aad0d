// The eSocial engine's scheduler (the AgendaESocial of servicos.h, which the
// main window owns): two timers that start the sending pass and the query
// pass alternately.
//
//   - Nothing runs for a program version below 715 (its digits read as one
//     number: 7.1.4 is 714, 7.1.12 is 7112).
//   - The query timer is armed when the window shows: the first query pass
//     starts 30 s later.
//   - A pass, when it starts, stops both timers; when it ends it arms only
//     the other one: the send 1 s after the very first query pass (the
//     sending timer's first interval), later 30 s after a query pass; the
//     query 120 s after a send pass. So the passes alternate and never
//     overlap.
//   - When a pass starts, the tags show the next activity: at a send
//     start the query's is now + 180 s and the send's 0; at a query start
//     the send's is now + 180 s. At a send end the send's tag is 0 again.
//   - At exit Encerra stops both timers, asks a running pass to stop and
//     waits for it, within a time limit, before the connection closes.
//   - An action that deletes or resets a company's batches pauses the
//     passes (pausarEAguardar) and lets them go on afterwards (retomar).
//
// Time comes from an injectable clock; each pass runs through an executor,
// by default on a thread of its own with its own database attachment.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QTimer>

#include "servicos.h"
#include "sessao.h"

#include <atomic>
#include <functional>
#include <memory>

namespace zorv {

class TDmConexaoSql;

// Attachment names of the two passes (each opened on its pass's thread).
inline const QString kConexaoEnvioESocial = QStringLiteral("ESOCIAL_ENVIO");
inline const QString kConexaoConsultaESocial = QStringLiteral("ESOCIAL_CONSULTA");

class RelogioAgenda {
public:
    virtual ~RelogioAgenda() = default;
    // Monotonic milliseconds.
    virtual qint64 agoraMs() const = 0;
    // Wall-clock time of day (for the timers' hhmm tags).
    virtual QTime hora() const = 0;
};

class RelogioSistema : public RelogioAgenda {
public:
    qint64 agoraMs() const override;
    QTime hora() const override { return QTime::currentTime(); }
};

// A clock that moves only when told to.
class RelogioManual : public RelogioAgenda {
public:
    explicit RelogioManual(QTime inicio = QTime(8, 0)) : hora_(inicio) {}
    qint64 agoraMs() const override { return ms_; }
    QTime hora() const override { return hora_.addMSecs(static_cast<int>(ms_ % 86400000)); }
    void avanca(qint64 ms) { ms_ += ms; }

private:
    qint64 ms_ = 0;
    QTime hora_;
};

// Runs one pass at a time and reports its end.
class ExecutorPassagens {
public:
    virtual ~ExecutorPassagens() = default;
    // Starts a pass on `sessao`, the working context copied when it
    // started; `fim` is run on `contexto`'s thread when it has ended (never
    // after `contexto` is gone).
    virtual void Inicia(TipoPassagemESocial tipo, const Sessao& sessao, QObject* contexto, std::function<void()> fim) = 0;
    // Asks the running pass to stop at its next step.
    virtual void Interrompe() = 0;
    // Waits up to `limiteMs` for the running pass; true when none runs. A
    // pass that outlives the limit is let go (it reports its end to no one):
    // for the exit only.
    virtual bool Espera(int limiteMs) = 0;
    // Waits up to `limiteMs` for the running pass and never lets it go: it
    // still reports its end. True when none runs.
    virtual bool Aguarda(int limiteMs) = 0;
    // Why the pass that reported its end last failed; empty when it ended
    // well. Read when `fim` runs.
    virtual QString falha() const { return {}; }
};

// Each pass on a thread of its own, with its own attachment
// (kConexaoEnvioESocial or kConexaoConsultaESocial) opened and closed there.
class ExecutorPassagensThread : public ExecutorPassagens {
public:
    // The pass itself: by default the installed engine's (servicos.h), which
    // works on the attachment named `conexao`; `parar` turns true when the
    // program asks it to stop; `sessao` is the context it started on (its
    // connection is `conexao`).
    using Passagem = std::function<void(TipoPassagemESocial tipo, const QString& conexao, const std::atomic_bool& parar,
                                        const Sessao& sessao)>;

    explicit ExecutorPassagensThread(TDmConexaoSql* dm, Passagem passagem = {});
    ~ExecutorPassagensThread() override;

    void Inicia(TipoPassagemESocial tipo, const Sessao& sessao, QObject* contexto, std::function<void()> fim) override;
    void Interrompe() override;
    bool Espera(int limiteMs) override;
    bool Aguarda(int limiteMs) override;
    // A pass fails when it throws.
    QString falha() const override;

    struct Estado;

private:
    TDmConexaoSql* dm_;
    Passagem passagem_;
    std::shared_ptr<Estado> atual_;
};

class TAgendaESocial : public QObject, public AgendaESocial {
    Q_OBJECT
public:
    static constexpr int kVersaoMinima = 715;
    static constexpr int kPrimeiraConsultaMs = 30000;
    static constexpr int kIntervaloInicialMs = 1000;
    static constexpr int kIntervaloConsultaMs = 120000;
    static constexpr int kIntervaloEnvioMs = 30000;

    struct Temporizador {
        bool ativo = false;
        int intervalo = kIntervaloInicialMs;
        qint64 armadoEm = 0;
        int tag = 0;  // the time of its next start as hhmm
    };

    TAgendaESocial(std::shared_ptr<RelogioAgenda> relogio, std::unique_ptr<ExecutorPassagens> executor,
                   QObject* parent = nullptr);
    ~TAgendaESocial() override;

    // Arms the query timer when `versao` (the version's digits as one
    // number) is 715 or more; false when it arms nothing.
    bool Inicia(int versao) override;
    // Fires the timers that are due by the clock. Run by the scheduler's own
    // Qt timer; a test runs it after moving a manual clock.
    void Processa();
    // Stops both timers, asks a running pass to stop and waits up to
    // `limiteMs` for it; true when no pass runs any more. Nothing is armed
    // again afterwards.
    bool Encerra(int limiteMs) override;

    // Stops both timers, asks a running pass to stop (as the exit does) and
    // waits up to `limiteMs` for its end, the window's events going on
    // meanwhile; true when no pass runs. Past the limit the pass is not let
    // go: it reports its end later, and no other starts beside it. No pass
    // starts until retomar (one retomar for each pause).
    bool pausarEAguardar(int limiteMs) override;
    // Ends a pause and arms the send timer; its next pass starts from the
    // first company.
    void retomar() override;
    bool pausada() const override { return pausas_ > 0; }
    // Arms a timer to fire `intervaloMs` from now (the manager's requests).
    void arma(TipoPassagemESocial tipo, int intervaloMs) override;
    // Stops both timers; a running pass goes on (the manager's requests).
    void desarma() override;

    // The working context a pass starts on, copied on the window's thread
    // when the pass starts (the main window gives its own).
    std::function<Sessao()> sessaoDaPassagem;

    const Temporizador& timerConsulta() const { return consulta_; }
    const Temporizador& timerEnvio() const { return envio_; }
    bool thEnvioAtiva() const { return envioAtivo_; }
    bool thConsultaAtiva() const { return consultaAtiva_; }
    bool encerrada() const override { return encerrada_; }
    int etiqueta(TipoPassagemESocial tipo) const override {
        return (tipo == TipoPassagemESocial::Envio ? envio_ : consulta_).tag;
    }
    QString falha(TipoPassagemESocial tipo) const override {
        return tipo == TipoPassagemESocial::Envio ? falhaEnvio_ : falhaConsulta_;
    }

signals:
    void passagemIniciada(zorv::TipoPassagemESocial tipo);
    void passagemTerminada(zorv::TipoPassagemESocial tipo);

private:
    void dispara(TipoPassagemESocial tipo);
    void termina(TipoPassagemESocial tipo);
    void reagenda();
    void armaTimer(Temporizador& t, int intervaloMs, int tagSegundos);
    bool rodando() const { return envioAtivo_ || consultaAtiva_; }
    int hhmm(int segundosAdiante) const;
    static bool vencido(const Temporizador& t, qint64 agora) { return t.ativo && agora - t.armadoEm >= t.intervalo; }

    std::shared_ptr<RelogioAgenda> relogio_;
    std::unique_ptr<ExecutorPassagens> executor_;
    Temporizador consulta_;
    Temporizador envio_;
    bool envioAtivo_ = false;
    bool consultaAtiva_ = false;
    QString falhaEnvio_, falhaConsulta_;
    bool encerrada_ = false;
    bool iniciada_ = false;
    int pausas_ = 0;
    QTimer qtimer_;
};

}  // namespace zorv
