// "Zera Base Teste" against what happens around it: another desktop that
// moves the company to the official environment after the list was read,
// the screen's refresh reading the list again while the question is open,
// and the scheduler behind the button, which only "Sim" may touch. And the
// day's service code, whose wrong tries in the manager, the deadline screen
// and the SQL console count on one counter.
#include "agenda_esocial.h"
#include "agenda_falsa.h"
#include "agenda_prazos.h"
#include "banco.h"
#include "codigo_servico.h"
#include "console_sql.h"
#include "dm_conexao_sql.h"
#include "frm_esocial_carga_inicial.h"
#include "gerenciador_esocial.h"
#include "mensagens.h"
#include "servicos.h"
#include "teste_base.h"
#include "teste_widgets.h"

#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace zorv;
using namespace zorv::esocial;

namespace {

const QDate kHoje(2026, 11, 4);

class ZeraBase : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        exec("update empresas set emp_ativa_folha = 1, emp_ativa_esocial = 1, esocial_ambiente = 1, "
             "esocial_carga_inicial = 1, id_empresa_matriz = 1 where id_empresa = 1");
        exec("delete from fo_es_envio");
        exec("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, status, processo, evento, certificado) "
             "values (90, 1, 0, 'OK', 1, 'S1000', 0)");
        // A batch of the company with a receipt.
        exec("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial, protocolo_envio) "
             "values (901, 1, 0, '1.2.201811.0000000000000000901')");
        exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, status, classe, "
             "id_item, id_campo, recibo) values (901, 901, 'OK', 'S1000', 1, 1, '1.1.0000000000000000901')");
        sessao.conexao = nomeConexao();
        sessao.empresa = 1;
        sessao.filial = 1;
        sessao.movimento = QDate(2026, 11, 1);
    }
    void TearDown() override { BancoTeste::TearDown(); }
    GerenciadorESocial gerenciador() {
        GerenciadorESocial g(sessao, kModoCargaInicial);
        g.ambienteTeste = true;
        g.hoje = [] { return kHoje; };
        return g;
    }
    int lotes() { return escalar("select count(*) from fo_es_ret_lote where id_empresa = 1").toInt(); }
    QString envio() {
        return escalar("select status || '/' || processo || '/' || evento from fo_es_envio where id_empresa = 1")
            .toString();
    }

    Sessao sessao;
};

// Another desktop moves the company to the official environment after the
// list was read: the reset refuses in its own transaction, and the official
// receipt, the switch row and the environment stay.
TEST_F(ZeraBase, EmpresaLevadaAoOficialPorOutroDesktop) {
    teste::AgendaFalsa agenda;
    GerenciadorESocial g = gerenciador();
    ASSERT_TRUE(g.AbrirEmpresas());
    ASSERT_EQ(g.empresaAtualId(), 1);
    {
        QSqlDatabase outro = abrirBanco(caminhoBanco(), QStringLiteral("zera_outro_desktop"));
        executar(outro, "update empresas set esocial_ambiente = 0 where id_empresa = 1");
        executar(outro, "update fo_es_envio set processo = 2 where id_empresa = 1");
    }
    fecharBanco(QStringLiteral("zera_outro_desktop"));

    GravadorDeMensagens msgs;
    msgs->escolhas = {"Sim"};
    EXPECT_FALSE(g.ZeraBaseTeste());
    ASSERT_FALSE(msgs->registros.empty());
    EXPECT_EQ(msgs->registros.back().titulo, "Atenção");
    EXPECT_EQ(msgs->registros.back().texto, "A empresa não está mais no ambiente de teste; nada foi apagado.");
    EXPECT_EQ(lotes(), 1);
    EXPECT_EQ(escalar("select recibo from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = 901").toString(),
              "1.1.0000000000000000901");
    EXPECT_EQ(envio(), "OK/2/S1000");
    EXPECT_EQ(escalar("select esocial_ambiente from empresas where id_empresa = 1").toInt(), 0);
    EXPECT_EQ(escalar("select esocial_carga_inicial from empresas where id_empresa = 1").toInt(), 1);
}

// The screen's refresh reads the company list again while the question is
// open: the reset is still the asked company's, done at the first try, and
// no engine text reaches the clerk.
TEST_F(ZeraBase, ListaRelidaDuranteAPerguntaZeraNaPrimeiraVez) {
    teste::AgendaFalsa agenda;
    GerenciadorESocial g = gerenciador();
    ASSERT_TRUE(g.AbrirEmpresas());
    ASSERT_EQ(g.empresas.size(), 1);
    QList<EmpresaGerenciador> outraLista;
    g.confirmar = [&](const QString&, const QString&) {
        // The refresh: the list is read anew and its former memory goes
        // to someone else.
        g.AbrirEmpresas();
        EmpresaGerenciador x;
        x.id = 784;
        outraLista.push_back(x);
        return true;
    };
    GravadorDeMensagens msgs;
    EXPECT_TRUE(g.ZeraBaseTeste()) << (msgs->textos().empty() ? "" : msgs->textos().back().toStdString());
    EXPECT_EQ(lotes(), 0);
    EXPECT_EQ(envio(), "ZE/1/S9999");
    EXPECT_EQ(escalar("select count(*) from fo_es_envio").toInt(), 1);
    for (const QString& t : msgs->textos()) EXPECT_FALSE(t.contains("violation") || t.contains("FOREIGN")) << t.toStdString();
}

// An engine failure inside the reset is told in Portuguese.
TEST_F(ZeraBase, FalhaDoBancoEmPortugues) {
    teste::AgendaFalsa agenda;
    // The switch row's update names a company that does not exist.
    exec("create trigger tr_teste_zera_fk for fo_es_envio before update as begin new.id_empresa = 784; end");
    GerenciadorESocial g = gerenciador();
    ASSERT_TRUE(g.AbrirEmpresas());
    GravadorDeMensagens msgs;
    msgs->escolhas = {"Sim"};
    EXPECT_FALSE(g.ZeraBaseTeste());
    ASSERT_FALSE(msgs->registros.empty());
    EXPECT_EQ(msgs->registros.back().titulo, "Erro");
    const QString texto = msgs->registros.back().texto;
    EXPECT_TRUE(texto.startsWith("A correção do evento não foi gravada: ")) << texto.toStdString();
    for (const char* ingles : {"violation", "FOREIGN", "constraint", "784"})
        EXPECT_FALSE(texto.contains(ingles)) << texto.toStdString();
    EXPECT_EQ(lotes(), 1);
}

// Records the passes the real scheduler starts; a pass runs until the test
// ends it.
class ExecutorDeTeste : public ExecutorPassagens {
public:
    void Inicia(TipoPassagemESocial, const Sessao&, QObject*, std::function<void()> fim) override {
        ++iniciadas;
        fim_ = std::move(fim);
    }
    void Interrompe() override {}
    bool Espera(int) override { return !fim_; }
    bool Aguarda(int ms) override {
        if (fim_) QThread::msleep(std::min(ms, 5));
        return !fim_;
    }
    void termina() {
        if (auto f = std::move(fim_)) {
            fim_ = nullptr;
            f();
        }
    }
    int iniciadas = 0;

private:
    std::function<void()> fim_;
};

// The button with the real scheduler behind it: after "Não", with no
// company, and after a pause refused while a pass runs, the passes go on.
TEST_F(ZeraBase, BotaoNaoParaOAgendador) {
    auto relogio = std::make_shared<RelogioManual>(QTime(8, 0));
    auto exec_ = std::make_unique<ExecutorDeTeste>();
    ExecutorDeTeste* executor = exec_.get();
    TAgendaESocial agenda(relogio, std::move(exec_));
    // The real scheduler behind the program's; the pause waits 50 ms
    // instead of 30 s.
    teste::AgendaFalsa gs;
    gs.aoPausar = [&](int) { return agenda.pausarEAguardar(50); };
    gs.aoRetomar = [&] { agenda.retomar(); };
    gs.aoArmar = [&](TipoPassagemESocial t, int ms) { agenda.arma(t, ms); };
    gs.aoDesarmar = [&] { agenda.desarma(); };
    gs.aoEtiqueta = [&](TipoPassagemESocial t) { return agenda.etiqueta(t); };
    ASSERT_TRUE(agenda.Inicia(720));

    // A pass starts within the next three minutes of the manual clock.
    const auto passaDeNovo = [&] {
        executor->termina();
        const int antes = executor->iniciadas;
        for (int i = 0; i < 1800 && executor->iniciadas == antes; ++i) {
            relogio->avanca(100);
            agenda.Processa();
        }
        return executor->iniciadas > antes;
    };

    TFrmESocial_Carga_inicial f;
    f.sessao = sessao;
    f.pProcessoStart = kModoCargaInicial;
    f.gerenciador().hoje = [] { return kHoje; };
    f.tmrAtualiza->stop();
    f.Prepara();
    ASSERT_TRUE(f.rbTeste->isChecked());
    ASSERT_EQ(f.gerenciador().empresaAtualId(), 1);

    {
        SCOPED_TRACE("Não");
        GravadorDeMensagens msgs;
        msgs->escolhas = {"Não"};
        f.btnZerarClick();
        ASSERT_EQ(msgs->registros.size(), 1u);
        EXPECT_EQ(lotes(), 1);
        EXPECT_TRUE(passaDeNovo());
    }
    {
        SCOPED_TRACE("sem empresa");
        const int atual = f.gerenciador().atual;
        f.gerenciador().atual = -1;
        GravadorDeMensagens msgs;
        f.btnZerarClick();
        EXPECT_TRUE(msgs->registros.empty());
        f.gerenciador().atual = atual;
        EXPECT_TRUE(passaDeNovo());
    }
    {
        SCOPED_TRACE("pausa recusada");
        // A pass is running and outlives the pause's wait.
        executor->termina();
        const int antes = executor->iniciadas;
        for (int i = 0; i < 1800 && executor->iniciadas == antes; ++i) {
            relogio->avanca(100);
            agenda.Processa();
        }
        ASSERT_GT(executor->iniciadas, antes);
        GravadorDeMensagens msgs;
        msgs->escolhas = {"Sim"};
        f.btnZerarClick();
        ASSERT_FALSE(msgs->registros.empty());
        EXPECT_EQ(msgs->registros.back().texto, kPassagemEmAndamento);
        EXPECT_EQ(lotes(), 1);
        EXPECT_FALSE(agenda.pausada());
        EXPECT_TRUE(passaDeNovo());
    }
    {
        SCOPED_TRACE("Sim");
        executor->termina();
        GravadorDeMensagens msgs;
        msgs->escolhas = {"Sim"};
        f.btnZerarClick();
        EXPECT_EQ(lotes(), 0);
        EXPECT_FALSE(agenda.pausada());
        EXPECT_TRUE(passaDeNovo());
    }
    agenda.Encerra(0);
}

// Five wrong codes in the manager lock the deadline screen and the SQL
// console for the day; five on the deadline screen lock the manager.
TEST_F(ZeraBase, CodigoDeServicoContaNumSoContador) {
    const QByteArray segredo = "segredo-de-teste";
    const QDate hoje = escalar("select current_date from rdb$database").toDate();
    const QString certo = CodigoServicoDiario(hoje, segredo);
    const QString errado = certo == "00000000" ? "00000001" : "00000000";
    TDmConexaoSql dm(teste::gravaIniConexao(pasta(), caminhoBanco()), QStringLiteral("zera_codigo"));
    ASSERT_FALSE(dm.ErroConexao);

    const auto manager = [&] {
        GerenciadorESocial g(sessao, kModoCargaInicial);
        g.hoje = [hoje] { return hoje; };
        g.segredo = segredo;
        return g;
    };
    for (const bool peloGerenciador : {true, false}) {
        SCOPED_TRACE(peloGerenciador ? "gerenciador primeiro" : "agenda de prazos primeiro");
        exec("delete from si_parametros where parametro starting with 'Tentativas_'");
        GravadorDeMensagens msgs;
        GerenciadorESocial g = manager();
        AgendaPrazos agenda(dm, segredo);
        // The right code opens both, and counts nothing.
        EXPECT_TRUE(g.ConfereCodigoServico(certo));
        EXPECT_TRUE(agenda.Liberado(certo));
        for (int i = 0; i < kLimiteTentativasCodigo; ++i) {
            if (peloGerenciador) EXPECT_FALSE(g.ConfereCodigoServico(errado));
            else EXPECT_FALSE(agenda.Liberado(errado));
        }
        EXPECT_EQ(TentativasCodigoServico(db()).Erradas(hoje), kLimiteTentativasCodigo);
        msgs->registros.clear();
        // Now the right code opens nothing anywhere.
        EXPECT_FALSE(g.ConfereCodigoServico(certo));
        EXPECT_FALSE(agenda.Liberado(certo));
        ASSERT_EQ(msgs->registros.size(), 2u);
        for (const auto& r : msgs->registros) {
            EXPECT_EQ(r.titulo, "Atenção");
            EXPECT_EQ(r.texto, kMensagemCodigoBloqueado.arg(kLimiteTentativasCodigo));
        }
        TConsoleSql console(db(), segredo);
        EXPECT_EQ(console.Executa("select 1 from rdb$database", certo), TConsoleSql::Resultado::Bloqueado);
        // The locked tries counted nothing more.
        EXPECT_EQ(TentativasCodigoServico(db()).Erradas(hoje), kLimiteTentativasCodigo);
    }
    // The console's wrong codes lock the manager too.
    exec("delete from si_parametros where parametro starting with 'Tentativas_'");
    TConsoleSql console(db(), segredo);
    for (int i = 0; i < kLimiteTentativasCodigo; ++i) console.Executa("select 1 from rdb$database", errado);
    GravadorDeMensagens msgs;
    GerenciadorESocial g = manager();
    EXPECT_FALSE(g.ConfereCodigoServico(certo));
    EXPECT_FALSE(g.modoServico);
}

// Two desktops typing at once never count from the same number: tries on
// two attachments in turns add up exactly.
TEST_F(ZeraBase, DoisDesktopsSomamAsTentativas) {
    const QByteArray segredo = "segredo-de-teste";
    const QDate hoje = QDate::currentDate();
    QSqlDatabase outro = abrirBanco(caminhoBanco(), QStringLiteral("zera_codigo_outro"));
    TentativasCodigoServico a(db()), b(outro);
    // One desktop holds the counter's row in an open transaction while the
    // other tries: the second waits, then counts on top of the first.
    ASSERT_FALSE(a.Confere("1", segredo));
    std::atomic<bool> pronto{false};
    std::thread t([&] {
        QSqlDatabase c = abrirBanco(caminhoBanco(), QStringLiteral("zera_codigo_thread"));
        {
            TentativasCodigoServico tc(c);
            emTransacao(c, [&] {
                executar(c, "update si_parametros set valor = valor where parametro starting with 'Tentativas_'");
                pronto = true;
                QThread::msleep(300);
            });
            tc.Confere("2", segredo);
        }
        c = QSqlDatabase();
        fecharBanco(QStringLiteral("zera_codigo_thread"));
    });
    while (!pronto) QThread::msleep(5);
    EXPECT_FALSE(b.Confere("3", segredo));
    t.join();
    EXPECT_EQ(a.Erradas(hoje), 3);
    outro = QSqlDatabase();
    fecharBanco(QStringLiteral("zera_codigo_outro"));
}

}  // namespace
