#include "agenda_esocial.h"

#include "dm_conexao_sql.h"
#include "log_folha.h"
#include "servicos.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zorv {

qint64 RelogioSistema::agoraMs() const {
    static QElapsedTimer inicio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return inicio.elapsed();
}

// ---- Passes on threads --------------------------------------------------

struct ExecutorPassagensThread::Estado {
    std::mutex trava;
    std::condition_variable cv;
    bool terminou = false;
    QString falha;  // why the pass failed; empty when it ended well
    std::atomic_bool parar{false};
    // Where the end is reported; cleared when the program stops waiting.
    QPointer<QObject> contexto;
    std::function<void()> fim;
    std::thread thread;
};

ExecutorPassagensThread::ExecutorPassagensThread(TDmConexaoSql* dm, Passagem passagem)
    : dm_(dm), passagem_(std::move(passagem)) {
    if (!passagem_) {
        passagem_ = [dm](TipoPassagemESocial tipo, const QString& conexao, const std::atomic_bool& parar,
                         const Sessao& sessao) {
            if (!dm) return;
            dm->AbreConexaoAuxiliar(conexao);
            try {
                if (tipo == TipoPassagemESocial::Envio) ServicoESocial().PassagemEnvio(conexao, parar, sessao);
                else ServicoESocial().PassagemConsulta(conexao, parar, sessao);
            } catch (...) {
                dm->FechaConexaoAuxiliar(conexao);
                throw;
            }
            dm->FechaConexaoAuxiliar(conexao);
        };
    }
}

ExecutorPassagensThread::~ExecutorPassagensThread() {
    // The owner waited already (Encerra); a pass still running is let go.
    if (atual_ && atual_->thread.joinable()) {
        bool terminou;
        {
            std::lock_guard<std::mutex> g(atual_->trava);
            atual_->contexto = nullptr;
            terminou = atual_->terminou;
        }
        atual_->parar = true;
        if (terminou) atual_->thread.join();
        else atual_->thread.detach();
    }
}

void ExecutorPassagensThread::Inicia(TipoPassagemESocial tipo, const Sessao& sessao, QObject* contexto,
                                     std::function<void()> fim) {
    if (atual_ && atual_->thread.joinable()) atual_->thread.join();  // the previous pass has reported its end
    auto estado = std::make_shared<Estado>();
    estado->contexto = contexto;
    estado->fim = std::move(fim);
    const QString conexao = tipo == TipoPassagemESocial::Envio ? kConexaoEnvioESocial : kConexaoConsultaESocial;
    // The pass's copy: never the window's connection.
    Sessao copia = sessao;
    copia.conexao = conexao;
    Passagem passagem = passagem_;
    estado->thread = std::thread([estado, tipo, conexao, passagem, copia] {
        QString falha;
        try {
            passagem(tipo, conexao, estado->parar, copia);
        } catch (const std::exception& e) {
            falha = QString::fromUtf8(e.what());
        } catch (...) {
            falha = QStringLiteral("erro desconhecido");
        }
        if (!falha.isEmpty()) qCWarning(lcFolha).noquote() << "Passagem do eSocial:" << falha;
        std::lock_guard<std::mutex> g(estado->trava);
        estado->falha = falha;
        estado->terminou = true;
        if (estado->contexto) QMetaObject::invokeMethod(estado->contexto.data(), estado->fim, Qt::QueuedConnection);
        estado->cv.notify_all();
    });
    atual_ = estado;
}

QString ExecutorPassagensThread::falha() const {
    if (!atual_) return {};
    std::lock_guard<std::mutex> g(atual_->trava);
    return atual_->falha;
}

void ExecutorPassagensThread::Interrompe() {
    if (atual_) atual_->parar = true;
}

bool ExecutorPassagensThread::Aguarda(int limiteMs) {
    if (!atual_ || !atual_->thread.joinable()) return true;
    std::unique_lock<std::mutex> g(atual_->trava);
    return atual_->cv.wait_for(g, std::chrono::milliseconds(std::max(0, limiteMs)),
                               [&] { return atual_->terminou; });
}

bool ExecutorPassagensThread::Espera(int limiteMs) {
    if (!atual_ || !atual_->thread.joinable()) return true;
    bool terminou;
    {
        std::unique_lock<std::mutex> g(atual_->trava);
        terminou = atual_->cv.wait_for(g, std::chrono::milliseconds(limiteMs), [&] { return atual_->terminou; });
        if (!terminou) atual_->contexto = nullptr;  // it will report to no one
    }
    if (terminou) {
        atual_->thread.join();
        return true;
    }
    qCWarning(lcFolha) << "A passagem do eSocial não terminou no prazo; o programa segue sem ela.";
    atual_->thread.detach();
    return false;
}

// ---- Scheduler ------------------------------------------------------------

TAgendaESocial::TAgendaESocial(std::shared_ptr<RelogioAgenda> relogio, std::unique_ptr<ExecutorPassagens> executor,
                               QObject* parent)
    : QObject(parent), relogio_(std::move(relogio)), executor_(std::move(executor)) {
    qtimer_.setSingleShot(true);
    connect(&qtimer_, &QTimer::timeout, this, &TAgendaESocial::Processa);
}

TAgendaESocial::~TAgendaESocial() {
    if (!encerrada_) Encerra(0);
}

int TAgendaESocial::hhmm(int segundosAdiante) const {
    const QTime t = relogio_->hora().addSecs(segundosAdiante);
    return t.hour() * 100 + t.minute();
}

bool TAgendaESocial::Inicia(int versao) {
    if (encerrada_ || versao < kVersaoMinima) return false;
    iniciada_ = true;
    consulta_.intervalo = kPrimeiraConsultaMs;
    consulta_.armadoEm = relogio_->agoraMs();
    consulta_.ativo = true;
    consulta_.tag = hhmm(120);
    envio_.tag = 0;
    reagenda();
    return true;
}

void TAgendaESocial::Processa() {
    if (encerrada_ || pausas_ > 0) return;
    const qint64 agora = relogio_->agoraMs();
    if (vencido(consulta_, agora)) {
        consulta_.ativo = false;
        consulta_.intervalo = kIntervaloConsultaMs;
        dispara(TipoPassagemESocial::Consulta);
    } else if (vencido(envio_, agora)) {
        envio_.ativo = false;
        envio_.intervalo = kIntervaloEnvioMs;
        dispara(TipoPassagemESocial::Envio);
    }
    reagenda();
}

void TAgendaESocial::dispara(TipoPassagemESocial tipo) {
    // A pass still running re-arms the other timer when it ends; never two.
    if (rodando() || pausas_ > 0) return;
    consulta_.ativo = false;
    envio_.ativo = false;
    if (tipo == TipoPassagemESocial::Envio) {
        consulta_.tag = hhmm(180);
        envio_.tag = 0;
    } else {
        envio_.tag = hhmm(180);
    }
    (tipo == TipoPassagemESocial::Envio ? envioAtivo_ : consultaAtiva_) = true;
    emit passagemIniciada(tipo);
    // The context as the window has it now; later changes never reach the pass.
    const Sessao sessao = sessaoDaPassagem ? sessaoDaPassagem() : Sessao{};
    executor_->Inicia(tipo, sessao, this, [this, tipo] { termina(tipo); });
}

void TAgendaESocial::termina(TipoPassagemESocial tipo) {
    (tipo == TipoPassagemESocial::Envio ? envioAtivo_ : consultaAtiva_) = false;
    (tipo == TipoPassagemESocial::Envio ? falhaEnvio_ : falhaConsulta_) = executor_->falha();
    if (tipo == TipoPassagemESocial::Envio) envio_.tag = 0;
    // A paused scheduler arms nothing: retomar does.
    if (!encerrada_ && pausas_ == 0) {
        if (tipo == TipoPassagemESocial::Envio) armaTimer(consulta_, consulta_.intervalo, 120);
        else armaTimer(envio_, envio_.intervalo, 60);
    }
    emit passagemTerminada(tipo);
    reagenda();
}

void TAgendaESocial::armaTimer(Temporizador& t, int intervaloMs, int tagSegundos) {
    t.ativo = true;
    t.intervalo = intervaloMs;
    t.armadoEm = relogio_->agoraMs();
    t.tag = hhmm(tagSegundos);
}

bool TAgendaESocial::pausarEAguardar(int limiteMs) {
    ++pausas_;
    consulta_.ativo = false;
    envio_.ativo = false;
    qtimer_.stop();
    if (!rodando()) return true;
    executor_->Interrompe();
    // The end comes back as a queued call on this thread: the events go on
    // while waiting (the user's input excepted), so it is delivered here.
    QElapsedTimer t;
    t.start();
    while (rodando()) {
        const qint64 resta = limiteMs - t.elapsed();
        if (resta <= 0) break;
        executor_->Aguarda(static_cast<int>(std::min<qint64>(resta, 20)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (rodando() && executor_->Aguarda(0)) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (rodando())
        qCWarning(lcFolha) << "A passagem do eSocial não terminou no prazo da pausa; ela segue até o fim.";
    return !rodando();
}

void TAgendaESocial::retomar() {
    if (pausas_ == 0) return;
    if (--pausas_ > 0 || encerrada_ || !iniciada_) return;
    // A late pass still running arms the other timer itself when it ends.
    if (!envio_.ativo) armaTimer(envio_, envio_.intervalo, envio_.intervalo / 1000);
    reagenda();
}

void TAgendaESocial::arma(TipoPassagemESocial tipo, int intervaloMs) {
    if (encerrada_) return;
    Temporizador& t = tipo == TipoPassagemESocial::Envio ? envio_ : consulta_;
    armaTimer(t, intervaloMs, intervaloMs / 1000);
    reagenda();
}

void TAgendaESocial::desarma() {
    consulta_.ativo = false;
    envio_.ativo = false;
    reagenda();
}

void TAgendaESocial::reagenda() {
    if (encerrada_ || pausas_ > 0) {
        qtimer_.stop();
        return;
    }
    const qint64 agora = relogio_->agoraMs();
    qint64 proximo = -1;
    for (const Temporizador* t : {&consulta_, &envio_}) {
        if (!t->ativo) continue;
        const qint64 falta = std::max<qint64>(0, t->armadoEm + t->intervalo - agora);
        if (proximo < 0 || falta < proximo) proximo = falta;
    }
    if (proximo < 0) qtimer_.stop();
    else qtimer_.start(static_cast<int>(proximo));
}

bool TAgendaESocial::Encerra(int limiteMs) {
    encerrada_ = true;
    consulta_.ativo = false;
    envio_.ativo = false;
    qtimer_.stop();
    if (!envioAtivo_ && !consultaAtiva_) return executor_->Espera(limiteMs);
    executor_->Interrompe();
    return executor_->Espera(limiteMs);
}

}  // namespace zorv
