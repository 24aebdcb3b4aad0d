// The eSocial engine's scheduler: timers by a manual clock, passes on
// threads, and the scheduler as the program's, which the actions pause.
#include "agenda_esocial.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "servicos.h"
#include "teste_base.h"
#include "teste_widgets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <thread>

using namespace zorv;

namespace {

// Records the passes it is asked to start; the test ends them.
class ExecutorFalso : public ExecutorPassagens {
public:
    struct Passagem {
        TipoPassagemESocial tipo;
        qint64 inicio;
    };
    explicit ExecutorFalso(const RelogioManual& r) : relogio(r) {}
    void Inicia(TipoPassagemESocial tipo, const Sessao&, QObject*, std::function<void()> fim) override {
        passagens.push_back({tipo, relogio.agoraMs()});
        fim_ = std::move(fim);
        ++rodando;
        maximo = std::max(maximo, rodando);
    }
    void Interrompe() override { interrompido = true; }
    bool Espera(int) override {
        esperou = true;
        return rodando == 0;
    }
    bool Aguarda(int ms) override {
        if (rodando > 0) QThread::msleep(std::min(ms, 5));
        return rodando == 0;
    }
    void termina() {
        --rodando;
        auto f = std::move(fim_);
        f();
    }

    const RelogioManual& relogio;
    std::vector<Passagem> passagens;
    int rodando = 0;
    int maximo = 0;
    bool interrompido = false;
    bool esperou = false;

private:
    std::function<void()> fim_;
};

struct Agenda {
    std::shared_ptr<RelogioManual> relogio = std::make_shared<RelogioManual>(QTime(8, 0));
    ExecutorFalso* executor = nullptr;
    std::unique_ptr<TAgendaESocial> agenda;
    Agenda() {
        teste::garanteAplicacaoWidgets();
        auto e = std::make_unique<ExecutorFalso>(*relogio);
        executor = e.get();
        agenda = std::make_unique<TAgendaESocial>(relogio, std::move(e));
    }
    // Moves the clock in steps of 100 ms up to `ms`, as the timers would fire.
    void ate(qint64 ms) {
        while (relogio->agoraMs() < ms) {
            relogio->avanca(100);
            agenda->Processa();
        }
    }
};

TEST(AgendaESocial, VersaoAbaixoDe715NaoArmaNada) {
    for (const auto& [versao, arma] : std::vector<std::pair<int, bool>>{{714, false}, {715, true}, {720, true}, {7112, true}}) {
        SCOPED_TRACE(versao);
        Agenda a;
        EXPECT_EQ(a.agenda->Inicia(versao), arma);
        a.ate(3600000);
        EXPECT_EQ(!a.executor->passagens.empty(), arma);
    }
}

TEST(AgendaESocial, ConsultaAos30sEnvio1sDepoisEntaoAlternancia120e30) {
    Agenda a;
    ASSERT_TRUE(a.agenda->Inicia(720));
    EXPECT_EQ(a.agenda->timerConsulta().tag, 802);  // 08:00 + 120 s
    EXPECT_EQ(a.agenda->timerEnvio().tag, 0);
    auto& p = a.executor->passagens;

    a.ate(29900);
    EXPECT_TRUE(p.empty());
    a.ate(30000);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].tipo, TipoPassagemESocial::Consulta);
    EXPECT_TRUE(a.agenda->thConsultaAtiva());
    // A long pass: nothing else starts while it runs.
    a.ate(630000);
    EXPECT_EQ(p.size(), 1u);
    a.executor->termina();  // at 630 s
    EXPECT_FALSE(a.agenda->thConsultaAtiva());
    EXPECT_EQ(a.agenda->timerEnvio().tag, 811);  // 08:10:30 + 60 s

    a.ate(631000);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].tipo, TipoPassagemESocial::Envio);
    EXPECT_EQ(p[1].inicio, 631000);
    a.ate(633000);
    a.executor->termina();  // send ends at 633 s: the query 120 s later

    a.ate(752900);
    EXPECT_EQ(p.size(), 2u);
    a.ate(753000);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2].tipo, TipoPassagemESocial::Consulta);
    a.ate(754000);
    a.executor->termina();  // query ends at 754 s: the send 30 s later

    a.ate(784000);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[3].tipo, TipoPassagemESocial::Envio);
    EXPECT_EQ(p[3].inicio, 784000);
    a.executor->termina();
    a.ate(904000);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[4].tipo, TipoPassagemESocial::Consulta);
    EXPECT_EQ(a.executor->maximo, 1);
}

TEST(AgendaESocial, EncerraParaOsTimersEPedeOFimDaPassagem) {
    Agenda a;
    a.agenda->Inicia(720);
    a.ate(30000);
    ASSERT_EQ(a.executor->passagens.size(), 1u);
    EXPECT_FALSE(a.agenda->Encerra(1000));  // still running: the fake never ends by itself
    EXPECT_TRUE(a.executor->interrompido);
    EXPECT_TRUE(a.executor->esperou);
    a.executor->termina();
    a.ate(3600000);
    EXPECT_EQ(a.executor->passagens.size(), 1u);  // nothing armed again
    EXPECT_FALSE(a.agenda->timerEnvio().ativo);
    EXPECT_FALSE(a.agenda->timerConsulta().ativo);
}

TEST(AgendaESocial, EtiquetasNoInicioENoFimDasPassagens) {
    Agenda a;
    ASSERT_TRUE(a.agenda->Inicia(720));  // 08:00:00
    auto& p = a.executor->passagens;
    a.ate(30000);  // the query starts at 08:00:30
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(a.agenda->timerEnvio().tag, 803);     // 08:00:30 + 180 s = 08:03:30
    EXPECT_EQ(a.agenda->timerConsulta().tag, 802);  // still the start's 08:00 + 120 s
    a.executor->termina();
    a.ate(31000);  // the send starts at 08:00:31
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(a.agenda->timerConsulta().tag, 803);  // 08:00:31 + 180 s = 08:03:31
    EXPECT_EQ(a.agenda->timerEnvio().tag, 0);
    a.ate(600000);  // a long send ends at 08:10:00
    a.executor->termina();
    EXPECT_EQ(a.agenda->timerConsulta().tag, 812);  // 08:10:00 + 120 s
    EXPECT_EQ(a.agenda->timerEnvio().tag, 0);
    a.ate(720000);  // the query at 08:12:00
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(a.agenda->timerEnvio().tag, 815);  // 08:12:00 + 180 s
}

TEST(AgendaESocial, PedidoArmaOTimerComOIntervaloDado) {
    for (const auto& [tipo, intervalo] :
         std::vector<std::pair<TipoPassagemESocial, int>>{{TipoPassagemESocial::Envio, 5000}, {TipoPassagemESocial::Consulta, 1000}}) {
        SCOPED_TRACE(intervalo);
        Agenda a;
        a.agenda->Inicia(720);
        a.ate(2000);
        a.agenda->arma(tipo, intervalo);
        a.ate(2000 + intervalo - 100);
        EXPECT_TRUE(a.executor->passagens.empty());
        a.ate(2000 + intervalo);
        ASSERT_EQ(a.executor->passagens.size(), 1u);
        EXPECT_EQ(a.executor->passagens[0].tipo, tipo);
        EXPECT_EQ(a.executor->passagens[0].inicio, 2000 + intervalo);
    }
}

TEST(AgendaESocial, PausaEsperaOFimDaPassagemENadaComecaAteRetomar) {
    Agenda a;
    a.agenda->Inicia(720);
    a.ate(30000);
    ASSERT_TRUE(a.agenda->thConsultaAtiva());
    // The pass ends 150 ms into the wait: its end arrives while the pause
    // waits.
    QTimer::singleShot(150, [&] { a.executor->termina(); });
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(a.agenda->pausarEAguardar(5000));
    EXPECT_GE(t.elapsed(), 140);
    EXPECT_LT(t.elapsed(), 4000);
    EXPECT_TRUE(a.executor->interrompido);
    EXPECT_FALSE(a.executor->esperou);  // the exit's wait, which lets a pass go, is not used
    EXPECT_FALSE(a.agenda->thConsultaAtiva());
    // Paused: the end armed nothing, and an hour goes by without a pass.
    a.ate(3630000);
    EXPECT_EQ(a.executor->passagens.size(), 1u);
    // Resumed: the send timer, with its interval (1 s before the first send).
    a.agenda->retomar();
    a.ate(3630900);
    EXPECT_EQ(a.executor->passagens.size(), 1u);
    a.ate(3631000);
    ASSERT_EQ(a.executor->passagens.size(), 2u);
    EXPECT_EQ(a.executor->passagens[1].tipo, TipoPassagemESocial::Envio);
}

TEST(AgendaESocial, PausaAlemDoLimiteNaoSoltaAPassagemENuncaDuasJuntas) {
    Agenda a;
    a.agenda->Inicia(720);
    a.ate(30000);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(a.agenda->pausarEAguardar(100));
    EXPECT_GE(t.elapsed(), 100);
    EXPECT_TRUE(a.agenda->thConsultaAtiva());
    // The caller gives up its action and resumes; the send timer fires
    // while the late pass still runs, and nothing starts beside it.
    a.agenda->retomar();
    a.ate(3630000);
    EXPECT_EQ(a.executor->passagens.size(), 1u);
    // The late pass still reports its end; the alternation goes on from it.
    a.executor->termina();
    a.ate(3660000);
    ASSERT_EQ(a.executor->passagens.size(), 2u);
    EXPECT_EQ(a.executor->passagens[1].tipo, TipoPassagemESocial::Envio);
    EXPECT_EQ(a.executor->maximo, 1);
}

// ---- Passes on threads ----------------------------------------------------------

bool esperaAte(const std::function<bool()>& condicao) { return teste::esperaAte(condicao, 10000); }

// The data module on a copy of the template, as the main window has it.
class ThreadTeste : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        const QString ini = teste::gravaIniConexao(pasta(), caminhoBanco());
        ASSERT_FALSE(ini.isEmpty());
        dm_ = std::make_unique<TDmConexaoSql>(ini, QStringLiteral("agenda_teste"));
        ASSERT_FALSE(dm_->ErroConexao);
    }
    void TearDown() override {
        dm_.reset();
        BancoTeste::TearDown();
    }
    std::unique_ptr<TDmConexaoSql> dm_;
};

TEST_F(ThreadTeste, CadaPassagemNumaThreadComConexaoPropria) {
    struct ESocialFalso : ServicosESocial {
        std::atomic<int> passagens{0};
        std::thread::id thread;
        qint64 conexao = 0;
        bool aberta = false;
        void PassagemConsulta(const QString&, const std::atomic_bool&, const Sessao&) override {
            thread = std::this_thread::get_id();
            QSqlDatabase db = QSqlDatabase::database(kConexaoConsultaESocial, false);
            aberta = db.isOpen();
            if (aberta) {
                QSqlQuery q = executar(db, "select current_connection from rdb$database");
                if (q.next()) conexao = q.value(0).toLongLong();
            }
            ++passagens;
        }
    };
    auto falso = std::make_unique<ESocialFalso>();
    ESocialFalso* f = falso.get();
    InstalaServicosESocial(std::move(falso));

    auto relogio = std::make_shared<RelogioManual>();
    TAgendaESocial agenda(relogio, std::make_unique<ExecutorPassagensThread>(dm_.get()));
    std::vector<std::pair<TipoPassagemESocial, std::thread::id>> fins;
    QObject::connect(&agenda, &TAgendaESocial::passagemTerminada,
                     [&](TipoPassagemESocial t) { fins.push_back({t, std::this_thread::get_id()}); });
    agenda.Inicia(720);
    relogio->avanca(30000);
    agenda.Processa();
    EXPECT_TRUE(agenda.thConsultaAtiva());
    ASSERT_TRUE(esperaAte([&] { return !fins.empty(); }));
    EXPECT_EQ(f->passagens, 1);
    EXPECT_NE(f->thread, std::this_thread::get_id());
    EXPECT_TRUE(f->aberta);
    QSqlQuery q = executar(dm_->conexao(), "select current_connection from rdb$database");
    ASSERT_TRUE(q.next());
    EXPECT_NE(f->conexao, q.value(0).toLongLong());
    // The end is reported on the window's thread, which arms the send.
    EXPECT_EQ(fins[0].first, TipoPassagemESocial::Consulta);
    EXPECT_EQ(fins[0].second, std::this_thread::get_id());
    EXPECT_TRUE(agenda.timerEnvio().ativo);
    // The attachment is gone with the pass.
    EXPECT_FALSE(QSqlDatabase::contains(kConexaoConsultaESocial));
    EXPECT_TRUE(agenda.Encerra(1000));
    InstalaServicosESocial(nullptr);
}

TEST_F(ThreadTeste, PassagemTrabalhaNoContextoDoSeuInicio) {
    std::atomic_bool solta{false};
    std::atomic_bool dentro{false};
    Sessao recebida;
    auto passagem = [&](TipoPassagemESocial, const QString&, const std::atomic_bool&, const Sessao& s) {
        dentro = true;
        while (!solta) QThread::msleep(5);
        recebida = s;
    };
    auto relogio = std::make_shared<RelogioManual>();
    TAgendaESocial agenda(relogio, std::make_unique<ExecutorPassagensThread>(dm_.get(), passagem));
    Sessao janela;
    janela.conexao = dm_->nomeConexao();
    janela.empresa = 1;
    janela.movimento = QDate(2026, 3, 1);
    agenda.sessaoDaPassagem = [&] { return janela; };
    bool terminou = false;
    QObject::connect(&agenda, &TAgendaESocial::passagemTerminada, [&] { terminou = true; });
    agenda.Inicia(720);
    relogio->avanca(30000);
    agenda.Processa();
    ASSERT_TRUE(esperaAte([&] { return bool(dentro); }));
    // The clerk turns the month and the company while the pass runs.
    janela.movimento = QDate(2026, 4, 1);
    janela.empresa = 2;
    solta = true;
    ASSERT_TRUE(esperaAte([&] { return terminou; }));
    EXPECT_EQ(recebida.movimento, QDate(2026, 3, 1));
    EXPECT_EQ(recebida.empresa, 1);
    // Its connection is the pass's own attachment.
    EXPECT_EQ(recebida.conexao, kConexaoConsultaESocial);
    EXPECT_TRUE(agenda.Encerra(1000));
}

TEST_F(ThreadTeste, SaidaEsperaAPassagemAteOLimite) {
    std::atomic<bool> pediuParada{false};
    std::atomic<int> terminadas{0};
    for (const bool obedece : {true, false}) {
        SCOPED_TRACE(obedece ? "para quando pedido" : "ignora o pedido");
        auto relogio = std::make_shared<RelogioManual>();
        auto passagem = [&, obedece](TipoPassagemESocial, const QString&, const std::atomic_bool& parar, const Sessao&) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 1500 && !(obedece && parar)) QThread::msleep(5);
            pediuParada = pediuParada || parar;
            ++terminadas;
        };
        TAgendaESocial agenda(relogio, std::make_unique<ExecutorPassagensThread>(dm_.get(), passagem));
        agenda.Inicia(720);
        relogio->avanca(30000);
        agenda.Processa();
        ASSERT_TRUE(agenda.thConsultaAtiva());
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(agenda.Encerra(obedece ? 5000 : 200), obedece);
        EXPECT_LT(t.elapsed(), obedece ? 1400 : 1000);
    }
    EXPECT_TRUE(pediuParada);
    // The pass let go ends by itself, reporting to no one.
    EXPECT_TRUE(esperaAte([&] { return terminadas == 2; }));
}

// ---- The program's scheduler ---------------------------------------------------

// The scheduler as the main window holds it, on passes the test ends: while
// it lives it is the program's, which a restore and the actions pause.
class AgendaDoPrograma : public ::testing::Test {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        auto e = std::make_unique<ExecutorFalso>(*relogio);
        executor = e.get();
        dono = std::make_unique<TAgendaESocial>(relogio, std::move(e));
        agenda = dono.get();
        ASSERT_EQ(AgendaESocial::Atual(), agenda);
        agenda->Inicia(720);
        ate(30000);
        ASSERT_TRUE(agenda->thConsultaAtiva());
    }
    void TearDown() override {
        if (executor && executor->rodando) executor->termina();
        dono.reset();
        EXPECT_EQ(AgendaESocial::Atual(), nullptr);
    }
    void ate(qint64 ms) {
        while (relogio->agoraMs() < ms) {
            relogio->avanca(100);
            agenda->Processa();
        }
    }
    GravadorDeMensagens msgs_;
    std::shared_ptr<RelogioManual> relogio = std::make_shared<RelogioManual>(QTime(8, 0));
    ExecutorFalso* executor = nullptr;
    std::unique_ptr<TAgendaESocial> dono;
    TAgendaESocial* agenda = nullptr;
};

TEST_F(AgendaDoPrograma, RestauracaoRecusadaRetomaAMesmaAgendaSemSegundaPassagem) {
    EXPECT_FALSE(ParaPassagensESocial(100));  // the pass outlives the wait
    EXPECT_EQ(msgs_->aguardes, std::vector<QString>{kAguardePassagens});
    RetomaPassagensESocial();
    // The same scheduler goes on: no second one whose passes run beside
    // the late pass.
    EXPECT_EQ(AgendaESocial::Atual(), agenda);
    ate(3630000);
    EXPECT_EQ(executor->passagens.size(), 1u);
    executor->termina();
    ate(3660000);
    EXPECT_EQ(executor->passagens.size(), 2u);
    EXPECT_EQ(executor->maximo, 1);
}

TEST_F(AgendaDoPrograma, PausaDeUmaAcaoAvisaAlemDoLimite) {
    {
        PausaPassagensESocial pausa;
        EXPECT_FALSE(pausa.Pausa(100));
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "Aviso");
        EXPECT_EQ(msgs_->registros[0].texto,
                  "O envio do e-Social está em andamento; tente novamente em alguns instantes.");
        EXPECT_EQ(msgs_->aguardes, std::vector<QString>{"Aguarde..."});
        EXPECT_TRUE(agenda->pausada());
    }
    // Resumed when the action ended, refused as it was.
    EXPECT_FALSE(agenda->pausada());
    executor->termina();
    // Within the limit: no notice, and paused until the action resumes.
    ate(31000 + 30000);
    ASSERT_EQ(executor->passagens.size(), 2u);
    QTimer::singleShot(100, [&] { executor->termina(); });
    msgs_->registros.clear();
    PausaPassagensESocial pausa;
    EXPECT_TRUE(pausa.Pausa(5000));
    EXPECT_TRUE(msgs_->registros.empty());
    ate(3600000);
    EXPECT_EQ(executor->passagens.size(), 2u);
    pausa.Retoma();
    EXPECT_FALSE(agenda->pausada());
}

}  // namespace
