#include "agenda_esocial.h"

#include "dm_conexao_sql.h"
#include "log_folha.h"
#include "servicos.h"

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
    std::atomic_bool parar{false};
    // Where the end is reported; cleared when the program stops waiting.
    QPointer<QObject> contexto;
    std::function<void()> fim;
    std::thread thread;
};

ExecutorPassagensThread::ExecutorPassagensThread(TDmConexaoSql* dm, Passagem passagem)
    : dm_(dm), passagem_(std::move(passagem)) {
    if (!passagem_) {
        passagem_ = [dm](TipoPassagem tipo, const QString& conexao, const std::atomic_bool&) {
            if (!dm) return;
            dm->AbreConexaoAuxiliar(conexao);
            try {
                if (tipo == TipoPassagem::Envio) ServicoESocial().PassagemEnvio();
                else ServicoESocial().PassagemConsulta();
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

void ExecutorPassagensThread::Inicia(TipoPassagem tipo, QObject* contexto, std::function<void()> fim) {
    if (atual_ && atual_->thread.joinable()) atual_->thread.join();  // the previous pass has reported its end
    auto estado = std::make_shared<Estado>();
    estado->contexto = contexto;
    estado->fim = std::move(fim);
    const QString conexao = tipo == TipoPassagem::Envio ? kConexaoEnvioESocial : kConexaoConsultaESocial;
    Passagem passagem = passagem_;
    estado->thread = std::thread([estado, tipo, conexao, passagem] {
        try {
            passagem(tipo, conexao, estado->parar);
        } catch (const std::exception& e) {
            qCWarning(lcFolha).noquote() << "Passagem do eSocial:" << QString::fromUtf8(e.what());
        } catch (...) {
            qCWarning(lcFolha) << "Passagem do eSocial: erro desconhecido";
        }
        std::lock_guard<std::mutex> g(estado->trava);
        estado->terminou = true;
        if (estado->contexto) QMetaObject::invokeMethod(estado->contexto.data(), estado->fim, Qt::QueuedConnection);
        estado->cv.notify_all();
    });
    atual_ = estado;
}

void ExecutorPassagensThread::Interrompe() {
    if (!atual_) return;
    atual_->parar = true;
    ServicoESocial().InterrompePassagens();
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
    consulta_.intervalo = kPrimeiraConsultaMs;
    consulta_.armadoEm = relogio_->agoraMs();
    consulta_.ativo = true;
    consulta_.tag = hhmm(120);
    envio_.tag = 0;
    reagenda();
    return true;
}

void TAgendaESocial::Processa() {
    if (encerrada_) return;
    const qint64 agora = relogio_->agoraMs();
    if (vencido(consulta_, agora)) {
        consulta_.ativo = false;
        consulta_.intervalo = kIntervaloConsultaMs;
        dispara(TipoPassagem::Consulta);
    } else if (vencido(envio_, agora)) {
        envio_.ativo = false;
        envio_.intervalo = kIntervaloEnvioMs;
        dispara(TipoPassagem::Envio);
    }
    reagenda();
}

void TAgendaESocial::dispara(TipoPassagem tipo) {
    // A pass still running re-arms the other timer when it ends; never two.
    if (envioAtivo_ || consultaAtiva_) return;
    consulta_.ativo = false;
    envio_.ativo = false;
    (tipo == TipoPassagem::Envio ? envioAtivo_ : consultaAtiva_) = true;
    emit passagemIniciada(tipo);
    executor_->Inicia(tipo, this, [this, tipo] { termina(tipo); });
}

void TAgendaESocial::termina(TipoPassagem tipo) {
    (tipo == TipoPassagem::Envio ? envioAtivo_ : consultaAtiva_) = false;
    if (!encerrada_) {
        Temporizador& outro = tipo == TipoPassagem::Envio ? consulta_ : envio_;
        outro.ativo = true;
        outro.armadoEm = relogio_->agoraMs();
        outro.tag = hhmm(tipo == TipoPassagem::Envio ? 120 : 60);
    }
    emit passagemTerminada(tipo);
    reagenda();
}

void TAgendaESocial::reagenda() {
    if (encerrada_) {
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
