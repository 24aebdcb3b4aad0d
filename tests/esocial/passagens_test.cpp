// The engine's passes on the scheduler's threads: each on its own
// attachment while the clerk saves on the window's connection, on the
// context of its start, stopping within a wait, leaving no attachment; the
// pause of a test-to-official save, which deletes the company's batches only
// after the pass has ended; the second try of an update conflict.
#include "agenda_esocial.h"
#include "linhas_log_esocial.h"
#include "banco.h"
#include "cad_empresa.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "imitacao_esocial.h"
#include "mensagens.h"
#include "configuracoes.h"
#include "esocial_comp.h"
#include "gerenciador_esocial.h"
#include "passagem_esocial.h"
#include "registro_telas.h"
#include "servicos.h"
#include "servicos_esocial_zorv.h"
#include "teste_base.h"
#include "teste_widgets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <mutex>

using namespace zorv;
using namespace zorv::esocial;
using imitacao_esocial::pastaSchemas;
using imitacao_esocial::pki;
using teste::gAnterior;
using teste::gLinhas;
using teste::guardaLinha;

namespace {


bool esperaAte(const std::function<bool()>& condicao) { return teste::esperaAte(condicao, 20000); }

// Holds a pass inside a company until the test lets it go.
struct Trava {
    std::mutex m;
    std::condition_variable cv;
    bool solta = false;
    std::atomic<int> dentro{0};  // passes inside a company now
    std::atomic<int> maximo{0};
    std::atomic<int> entradas{0};

    void entra() {
        const int n = ++dentro;
        maximo = std::max(maximo.load(), n);
        ++entradas;
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [&] { return solta; });
    }
    void sai() { --dentro; }
    void libera() {
        std::lock_guard<std::mutex> g(m);
        solta = true;
        cv.notify_all();
    }
};

class Passagens : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        documentos_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DOCUMENTS_DIR", documentos_->path().toUtf8());
        gLinhas.clear();
        gAnterior = qInstallMessageHandler(guardaLinha);
        // Company 1 of the template switched on in the test environment,
        // with the test PKCS#12 on its certificate row.
        exec("insert into fo_certificados (id_fo_certificados, certificado_ssllib, certificado_cryptlib, "
             "certificado_httplib, certificado_xmlsignlib, certificado_caminho, certificado_senha, geral_versaodf, "
             "webservice_uf, webservice_ssltype) values (1, 4, 3, 2, 4, ?, '1234', 1, 'PR', 0)",
             {QString::fromStdString(pki("empregador.pfx"))});
        exec("update empresas set esocial_id_certificado = 1, id_empresa_matriz = 1, esocial_ambiente = 1, "
             "emp_ativa_folha = 1, emp_ativa_esocial = 1 where id_empresa = 1");
        exec("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, certificado, status, processo) "
             "values (1, 1, 1, 0, 'AB', 1)");

        const QString ini = teste::gravaIniConexao(pasta(), caminhoBanco());
        ASSERT_FALSE(ini.isEmpty());
        dm_ = std::make_unique<TDmConexaoSql>(ini, QStringLiteral("passagens_teste"));
        ASSERT_FALSE(dm_->ErroConexao);
        LimpaContexto();
        vConexaoSql = dm_->nomeConexao();
        vDataMovimento = QDate(2026, 3, 1);

        auto motor = std::make_unique<ServicosESocialZorv>();
        motor->opcoes = nullptr;
        motor->ambiente.configuracao.hoje = [] { return QDate(2026, 11, 2); };
        motor->ambiente.configuracao.origemSchemas = QString::fromStdString(pastaSchemas());
        // The frame alone: no event is generated or posted.
        motor->ambiente.enviaEventos = false;
        motor->ambiente.naEmpresa = [this](PassagemESocial& p, const EmpresaPassagem& e) {
            if (naEmpresa) naEmpresa(p, e);
        };
        motor_ = motor.get();
        InstalaServicosESocial(std::move(motor));

        agenda_ = std::make_unique<TAgendaESocial>(relogio_, std::make_unique<ExecutorPassagensThread>(dm_.get()));
        // As the main window does; while it lives it is the program's
        // scheduler, which the actions pause.
        agenda_->sessaoDaPassagem = [] { return SessaoDaJanela(); };
        QObject::connect(agenda_.get(), &TAgendaESocial::passagemTerminada, [this] { ++terminadas_; });
        anexosAntes_ = anexos();
    }
    void TearDown() override {
        trava_.libera();
        if (agenda_) agenda_->Encerra(10000);
        agenda_.reset();
        InstalaServicosESocial(nullptr);
        dm_.reset();
        LimpaContexto();
        qInstallMessageHandler(gAnterior);
        qunsetenv("XDG_DOCUMENTS_DIR");
        BancoTeste::TearDown();
    }

    // The user attachments on the database, the window's included.
    int anexos() {
        return escalar("select count(*) from mon$attachments where mon$system_flag = 0 "
                       "and mon$attachment_id <> current_connection")
            .toInt();
    }
    // A send pass, asked for as the manager does.
    void iniciaEnvio() {
        agenda_->Inicia(720);
        agenda_->arma(TipoPassagemESocial::Envio, 1000);
        relogio_->avanca(1000);
        agenda_->Processa();
        ASSERT_TRUE(agenda_->thEnvioAtiva());
    }
    // Holds the pass inside every company; `depois` runs, on the pass's
    // thread, when it is let go.
    void seguraNaEmpresa(std::function<void(PassagemESocial&, const EmpresaPassagem&)> depois = {}) {
        naEmpresa = [this, depois](PassagemESocial& p, const EmpresaPassagem& e) {
            trava_.entra();
            if (depois) depois(p, e);
            trava_.sai();
        };
    }
    // A company registry on the window's connection, on company 1 in edit.
    struct Cadastro {
        ControladorRegistro dados;
        CadEmpresa regras{&dados};
        explicit Cadastro(QSqlDatabase db) {
            dados.DefineConexao(db);
            regras.Configura();
            regras.pEmpresa = 1;
        }
        bool altera() { return regras.Abre() && regras.Alterar(); }
    };
    // Returns the environment switch accepts (an accepted S-1005 and S-2200
    // in the test environment): two batches of company 1.
    void retornosDeTeste() {
        for (const char* classe : {"S1005", "S2200"}) {
            const int lote = escalar("select gen_id(gen_id_fo_cad, 1) from rdb$database").toInt();
            exec("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial) values (?, 1, 0)", {lote});
            exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, status, classe) "
                 "values (gen_id(gen_id_fo_cad_det, 1), ?, 'OK', ?)",
                 {lote, QString::fromLatin1(classe)});
        }
    }
    // Another company with its head office and switch row, on certificate 1.
    void outraEmpresa(int id, const QString& status, int ativaFolha = 1, int ativaESocial = 1, int ambiente = 0,
                      int carga = 1) {
        exec("insert into empresas (id_empresa, cod_emp, nome, emp_ativa_folha, emp_ativa_contabil, "
             "emp_ativa_fiscal, emp_ativa_gerenciador, pat, p_rural, fat_lim_max, rtir, rtpis, rtcssl, rtcofins, "
             "rtinss, contribuinteipi, venc_mes_seguinte, emp_ativa_esocial, esocial_carga_inicial, "
             "esocial_ambiente, esocial_prefixo, id_empresa_matriz, esocial_id_certificado, esocial_data_inicial) "
             "values (?, ?, 'OUTRA', ?, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, 'S', ?, 1, '2018-01-01')",
             {id, 900 + id, ativaFolha, ativaESocial, carga, ambiente, id});
        exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
             "values (?, ?, 1, 'Outra', '1', '11.222.333/0001-81')",
             {id, id});
        exec("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, certificado, status) "
             "values (?, ?, ?, 0, ?)",
             {id, id, id, status});
    }
    int lotes(QSqlDatabase db) {
        QSqlQuery q = executar(db, "select count(*) from fo_es_ret_lote where id_empresa = 1");
        return q.next() ? q.value(0).toInt() : -1;
    }

    GravadorDeMensagens msgs_;
    std::unique_ptr<QTemporaryDir> documentos_;
    std::unique_ptr<TDmConexaoSql> dm_;
    std::shared_ptr<RelogioManual> relogio_ = std::make_shared<RelogioManual>(QTime(8, 0));
    std::unique_ptr<TAgendaESocial> agenda_;
    ServicosESocialZorv* motor_ = nullptr;
    std::function<void(PassagemESocial&, const EmpresaPassagem&)> naEmpresa;
    Trava trava_;
    std::atomic<int> terminadas_{0};
    int anexosAntes_ = 0;
};

TEST_F(Passagens, PassagemNaPropriaConexaoEnquantoOCadastroGrava) {
    // Official, with the flag "other software" on: switching it off makes
    // the registry's save write the company's switch row too.
    exec("update empresas set esocial_ambiente = 0, esocial_outrosoftware = 1 where id_empresa = 1");
    std::atomic<qint64> anexoPassagem{0};
    QString nomeConexao;
    naEmpresa = [&](PassagemESocial& p, const EmpresaPassagem&) {
        nomeConexao = p.banco().connectionName();
        QSqlQuery q = executar(p.banco(), "select current_connection from rdb$database");
        if (q.next()) anexoPassagem = q.value(0).toLongLong();
        trava_.entra();
        trava_.sai();
    };
    iniciaEnvio();
    ASSERT_TRUE(esperaAte([&] { return trava_.dentro == 1; }));
    EXPECT_EQ(nomeConexao, kConexaoEnvioESocial);
    EXPECT_EQ(escalar("select count(*) from mon$attachments where mon$attachment_id = ?", {anexoPassagem.load()})
                  .toInt(),
              1);
    QSqlQuery q = executar(dm_->conexao(), "select current_connection from rdb$database");
    ASSERT_TRUE(q.next());
    EXPECT_NE(q.value(0).toLongLong(), anexoPassagem.load());
    // The configuration's write is committed already: the window sees it,
    // and the save of the same row does not wait for the pass.
    EXPECT_EQ(escalar("select certificado from fo_es_envio where id_empresa = 1").toInt(), 1);

    Cadastro c(dm_->conexao());
    ASSERT_TRUE(c.altera());
    c.dados.DefineValor("NOME", "EMPRESA GRAVADA DURANTE A PASSAGEM");
    c.dados.DefineValor("ESOCIAL_OUTROSOFTWARE", 0);
    ASSERT_TRUE(c.regras.Gravar()) << (msgs_->textos().empty() ? "" : msgs_->textos().back().toStdString());
    EXPECT_EQ(escalar("select nome from empresas where id_empresa = 1").toString(),
              "EMPRESA GRAVADA DURANTE A PASSAGEM");
    EXPECT_EQ(escalar("select status from fo_es_envio where id_empresa = 1").toString(), "ST");
    EXPECT_TRUE(agenda_->thEnvioAtiva());

    trava_.libera();
    ASSERT_TRUE(esperaAte([&] { return terminadas_ == 1; }));
    EXPECT_EQ(anexos(), anexosAntes_);
}

TEST_F(Passagens, MesTrocadoDuranteAPassagemNaoAChega) {
    // Two official companies; the reference date follows the working month.
    exec("update empresas set esocial_ambiente = 0, esocial_carga_inicial = 0 where id_empresa = 1");
    outraEmpresa(2, "AB");
    std::mutex m;
    std::map<int, std::pair<QDate, int>> vistos;  // company: reference date, phase
    naEmpresa = [&](PassagemESocial&, const EmpresaPassagem& e) {
        {
            std::lock_guard<std::mutex> g(m);
            vistos[e.id] = {e.dataAtivo, e.fase};
        }
        if (e.id == 1) {
            trava_.entra();
            trava_.sai();
        }
    };
    iniciaEnvio();
    ASSERT_TRUE(esperaAte([&] { return trava_.dentro == 1; }));
    // The clerk turns the month while the pass is in the first company.
    vDataMovimento = QDate(2026, 4, 1);
    trava_.libera();
    ASSERT_TRUE(esperaAte([&] { return terminadas_ == 1; }));
    std::lock_guard<std::mutex> g(m);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[1].first, QDate(2026, 3, 1));
    EXPECT_EQ(vistos[2].first, QDate(2026, 3, 1));
    // Official without the initial load: phase 2; with it, after
    // 01/11/2018: phase 4.
    EXPECT_EQ(vistos[1].second, 2);
    EXPECT_EQ(vistos[2].second, 4);
}

TEST_F(Passagens, ChavesDoConfigIniChegamAoComponenteDeCadaEmpresa) {
    const QString config = pasta() + QStringLiteral("/Config.ini");
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ESOCIAL]\nINI_SERVICOS=/opt/servicos/eSocialServicos.ini\nCA_BUNDLE=/opt/servicos/ac.pem\n");
    f.close();
    motor_->opcoes = [config] { return LeOpcoesESocial(config); };
    std::string ini, bundle;
    std::atomic<bool> viu{false};
    naEmpresa = [&](PassagemESocial& p, const EmpresaPassagem&) {
        ini = p.componente().Configuracoes().Arquivos().IniServicos();
        bundle = p.componente().SSL().CABundle;
        viu = true;
    };
    iniciaEnvio();
    ASSERT_TRUE(esperaAte([&] { return terminadas_ == 1; }));
    ASSERT_TRUE(viu);
    EXPECT_EQ(ini, "/opt/servicos/eSocialServicos.ini");
    EXPECT_EQ(bundle, "/opt/servicos/ac.pem");
}

TEST(ServicosESocial, AbreTelasDoMotorPeloRegistroDeTelas) {
    teste::garanteAplicacaoWidgets();
    GravadorDeMensagens msgs;
    auto anterior = InstalaServicosESocial(nullptr);
    InstalaESocial();
    int codigo = 0;
    RegistroTelas::Registra(QStringLiteral("TFrmESocial_Certificados"), [&](const ContextoTela& c) {
        codigo = c.p.codigo;
        return 0;
    });
    ParametrosTela p;
    p.codigo = 17;  // the company's ESOCIAL_ID_CERTIFICADO
    Sessao().abre(QStringLiteral("TFrmESocial_Certificados"), p, nullptr);
    EXPECT_EQ(codigo, 17);
    EXPECT_TRUE(msgs->registros.empty());
    // A screen of the engine not built yet says so.
    RegistroTelas::Remove(QStringLiteral("TFrmESocial_Pendencia"));
    Sessao().abre(QStringLiteral("TFrmESocial_Pendencia"), p, nullptr);
    EXPECT_EQ(msgs->textos(), std::vector<QString>{kEmConstrucao});
    RegistroTelas::Remove(QStringLiteral("TFrmESocial_Certificados"));
    InstalaServicosESocial(std::move(anterior));
}

TEST_F(Passagens, EmpresasDeCadaPassagem) {
    outraEmpresa(2, "ZE");
    outraEmpresa(3, "ST");
    outraEmpresa(4, "OK");
    outraEmpresa(5, "AB", 1, 0);  // out of eSocial
    outraEmpresa(6, "AB", 0, 1);  // out of the payroll
    outraEmpresa(7, "AB");
    std::atomic_bool parar{false};
    AmbientePassagens ambiente;
    const auto ids = [&](TipoPassagemESocial tipo) {
        QList<int> r;
        for (const EmpresaPassagem& e : PassagemESocial(tipo, nomeConexao(), parar, Sessao{}, ambiente).Empresas())
            r << e.id;
        return r;
    };
    EXPECT_EQ(ids(TipoPassagemESocial::Envio), (QList<int>{1, 2, 7}));
    // The query pass does not look at the activity flags.
    EXPECT_EQ(ids(TipoPassagemESocial::Consulta), (QList<int>{1, 2, 5, 6, 7}));
}

TEST_F(Passagens, PedidoDeParadaEntreEmpresas) {
    outraEmpresa(2, "AB");
    outraEmpresa(3, "AB");
    std::atomic_bool parar{false};
    AmbientePassagens ambiente = motor_->ambiente;
    QList<int> vistas;
    ambiente.naEmpresa = [&](PassagemESocial&, const EmpresaPassagem& e) {
        vistas << e.id;
        if (e.id == 2) parar = true;
    };
    PassagemESocial p(TipoPassagemESocial::Consulta, nomeConexao(), parar, Sessao{}, ambiente);
    p.Executa();
    EXPECT_EQ(vistas, (QList<int>{1, 2}));
    EXPECT_EQ(p.configuradas(), 2);
}

// A failure that escapes a company's work (the send stages catch their own)
// ends the send pass; the query pass goes on to the next company.
TEST_F(Passagens, FalhaQueEscapaEncerraSoAPassagemDeEnvio) {
    outraEmpresa(2, "AB");
    std::atomic_bool parar{false};
    AmbientePassagens ambiente = motor_->ambiente;
    QList<int> vistas;
    ambiente.naEmpresa = [&](PassagemESocial&, const EmpresaPassagem& e) {
        vistas << e.id;
        throw std::runtime_error("falha inesperada");
    };
    PassagemESocial(TipoPassagemESocial::Envio, nomeConexao(), parar, Sessao{}, ambiente).Executa();
    EXPECT_EQ(vistas, QList<int>{1});
    vistas.clear();
    PassagemESocial(TipoPassagemESocial::Consulta, nomeConexao(), parar, Sessao{}, ambiente).Executa();
    EXPECT_EQ(vistas, (QList<int>{1, 2}));
}

// A send pass that cannot read its companies (here its attachment is not
// there) has done nothing: it ends as a failure to the scheduler, and the
// manager's status line shows it until a pass ends well.
TEST_F(Passagens, PassagemQueNaoLeAsEmpresasFalhaNaAgenda) {
    std::atomic_bool anexa{false};
    auto passagem = [this, &anexa](TipoPassagemESocial tipo, const QString& conexao, const std::atomic_bool& parar,
                                   const Sessao& sessao) {
        if (anexa) dm_->AbreConexaoAuxiliar(conexao);
        const auto fecha = qScopeGuard([&] {
            if (anexa) dm_->FechaConexaoAuxiliar(conexao);
        });
        if (tipo == TipoPassagemESocial::Envio) ServicoESocial().PassagemEnvio(conexao, parar, sessao);
        else ServicoESocial().PassagemConsulta(conexao, parar, sessao);
    };
    agenda_->Encerra(1000);
    agenda_ = std::make_unique<TAgendaESocial>(relogio_, std::make_unique<ExecutorPassagensThread>(dm_.get(), passagem));
    agenda_->sessaoDaPassagem = [] { return SessaoDaJanela(); };
    int fins = 0;
    QObject::connect(agenda_.get(), &TAgendaESocial::passagemTerminada, [&] { ++fins; });
    iniciaEnvio();
    ASSERT_TRUE(esperaAte([&] { return fins == 1; }));
    const QString falha = agenda_->falha(TipoPassagemESocial::Envio);
    EXPECT_EQ(falha, "Passagem de envio: erro ao ler as empresas: Não há conexão aberta com o banco de dados.");
    EXPECT_TRUE(agenda_->falha(TipoPassagemESocial::Consulta).isEmpty());
    EXPECT_EQ(TextoProximaExecucao(0, 1002, falha), "Falhou: " + falha + " - Aguarde, verificar retorno às: 10:02");

    anexa = true;
    agenda_->arma(TipoPassagemESocial::Envio, 1000);
    relogio_->avanca(1000);
    agenda_->Processa();
    ASSERT_TRUE(esperaAte([&] { return fins == 2; }));
    EXPECT_TRUE(agenda_->falha(TipoPassagemESocial::Envio).isEmpty());
}

TEST(DataAtivoPassagem, DataInicialOuMesDeTrabalhoNuncaAntesDeJulhoDe2018) {
    struct Caso {
        int ambiente;
        QDate inicial, movimento, esperada;
    };
    const Caso casos[] = {
        {1, QDate(2018, 1, 1), QDate(2026, 3, 1), QDate(2018, 7, 1)},  // test: the initial date, floored
        {1, QDate(2019, 5, 1), QDate(2026, 3, 1), QDate(2019, 5, 1)},
        {1, QDate(), QDate(2026, 3, 1), QDate(2018, 7, 1)},
        {0, QDate(2019, 5, 1), QDate(2026, 3, 1), QDate(2026, 3, 1)},  // official: the working month
        {0, QDate(2019, 5, 1), QDate(2018, 2, 1), QDate(2018, 7, 1)},
        {0, QDate(2019, 5, 1), QDate(), QDate(2018, 7, 1)},
    };
    for (const Caso& c : casos) {
        EmpresaPassagem e;
        e.ambiente = c.ambiente;
        e.dataInicial = c.inicial;
        EXPECT_EQ(DataAtivo(e, c.movimento), c.esperada) << c.ambiente << " " << c.inicial.toString().toStdString()
                                                          << " " << c.movimento.toString().toStdString();
    }
}

TEST_F(Passagens, EsperaDe20sTerminaLogoAposOPedidoESaidaNaoDeixaAnexo) {
    std::atomic<int> esperou{-1};
    std::atomic<bool> dentro{false};
    naEmpresa = [&](PassagemESocial& p, const EmpresaPassagem&) {
        dentro = true;
        esperou = p.Espera(kPausaAposFalhaMs) ? 1 : 0;
    };
    iniciaEnvio();
    ASSERT_TRUE(esperaAte([&] { return bool(dentro); }));
    QThread::msleep(100);  // well inside the wait
    EXPECT_EQ(anexos(), anexosAntes_ + 1);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(agenda_->Encerra(5000));
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(esperou, 0);
    EXPECT_FALSE(QSqlDatabase::contains(kConexaoEnvioESocial));
    EXPECT_EQ(anexos(), anexosAntes_);
}

TEST_F(Passagens, TesteParaOficialApagaOsLotesSoDepoisDoFimDaPassagem) {
    retornosDeTeste();
    std::atomic<int> lotesNaPassagem{-1};
    seguraNaEmpresa([&](PassagemESocial& p, const EmpresaPassagem&) { lotesNaPassagem = lotes(p.banco()); });
    iniciaEnvio();
    ASSERT_TRUE(esperaAte([&] { return trava_.dentro == 1; }));

    Cadastro c(dm_->conexao());
    ASSERT_TRUE(c.altera());
    c.dados.DefineValor("ESOCIAL_AMBIENTE", 0);
    // The pause asks the pass to stop; it leaves its company 300 ms later.
    QTimer::singleShot(300, [&] { trava_.libera(); });
    ASSERT_TRUE(c.regras.Gravar()) << (msgs_->textos().empty() ? "" : msgs_->textos().back().toStdString());
    EXPECT_EQ(lotesNaPassagem, 2);  // the pass ended before the save deleted them
    EXPECT_EQ(terminadas_, 1);
    EXPECT_EQ(lotes(db()), 0);
    EXPECT_EQ(msgs_->aguardes, std::vector<QString>{"Aguarde..."});
    EXPECT_TRUE(msgs_->registros.empty());
    // Resumed after the save: the send timer is armed again.
    EXPECT_FALSE(agenda_->pausada());
    EXPECT_TRUE(agenda_->timerEnvio().ativo);
}

// "Zera Base Teste" while a send pass is inside the company: the pass
// leaves it first, then the batches go in one transaction and none of the
// company's is left.
TEST_F(Passagens, ZerarBaseTesteEsperaAPassagemSairDaEmpresa) {
    retornosDeTeste();
    std::atomic<int> lotesNaPassagem{-1};
    seguraNaEmpresa([&](PassagemESocial& p, const EmpresaPassagem&) {
        // The pass writes a batch of its own before it leaves.
        lotesNaPassagem = lotes(p.banco());
        executar(p.banco(), "insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial) "
                            "values (gen_id(gen_id_fo_cad, 1), 1, 0)");
    });
    iniciaEnvio();
    ASSERT_TRUE(esperaAte([&] { return trava_.dentro == 1; }));

    Sessao s;
    s.conexao = dm_->nomeConexao();
    s.empresa = 1;
    GerenciadorESocial g(s, kModoCargaInicial);
    ASSERT_TRUE(g.AbrirEmpresas()) << g.mensagem.toStdString();
    ASSERT_EQ(g.empresaAtualId(), 1);
    msgs_->escolhas = {"Sim"};
    QTimer::singleShot(300, [&] { trava_.libera(); });
    EXPECT_TRUE(g.ZeraBaseTeste());
    EXPECT_EQ(lotesNaPassagem, 2);
    EXPECT_EQ(terminadas_, 1);
    EXPECT_EQ(lotes(db()), 0);
    EXPECT_EQ(escalar("select status || '/' || evento from fo_es_envio where id_empresa = 1").toString(), "ZE/S9999");
    EXPECT_EQ(msgs_->aguardes, std::vector<QString>{"Aguarde..."});
    EXPECT_FALSE(agenda_->pausada());
    EXPECT_TRUE(agenda_->timerEnvio().ativo);
    EXPECT_EQ(agenda_->timerEnvio().intervalo, 1000);
}

TEST_F(Passagens, PausaAlemDoLimiteNaoApagaNadaENuncaDuasPassagens) {
    retornosDeTeste();
    seguraNaEmpresa();
    iniciaEnvio();
    ASSERT_TRUE(esperaAte([&] { return trava_.dentro == 1; }));

    Cadastro c(dm_->conexao());
    ASSERT_TRUE(c.altera());
    c.dados.DefineValor("ESOCIAL_AMBIENTE", 0);
    c.regras.limitePausaPassagensMs = 200;
    EXPECT_FALSE(c.regras.Gravar());
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Aviso");
    EXPECT_EQ(msgs_->registros[0].texto,
              "O envio do e-Social está em andamento; tente novamente em alguns instantes.");
    EXPECT_EQ(lotes(db()), 2);
    EXPECT_EQ(escalar("select esocial_ambiente from empresas where id_empresa = 1").toInt(), 1);
    // The row stays in edit, as typed, to be saved again.
    EXPECT_EQ(c.dados.estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(c.dados.valor("ESOCIAL_AMBIENTE").toInt(), 0);
    // Resumed on the refusal: the timers fire while the late pass runs,
    // and none starts beside it.
    EXPECT_FALSE(agenda_->pausada());
    for (int i = 0; i < 40; ++i) {
        relogio_->avanca(5000);
        agenda_->Processa();
    }
    EXPECT_EQ(trava_.entradas, 1);

    trava_.libera();
    ASSERT_TRUE(esperaAte([&] { return terminadas_ == 1; }));
    msgs_->registros.clear();
    ASSERT_TRUE(c.regras.Gravar());
    EXPECT_TRUE(msgs_->registros.empty());
    EXPECT_EQ(lotes(db()), 0);
    EXPECT_EQ(trava_.maximo, 1);
}

TEST(GravacaoDaPassagem, ConflitoTentaDeNovoUmaVezOutroErroNao) {
    struct Caso {
        const char* nome;
        std::vector<int> falhas;  // SQLCODE of each failing try, in order
        bool ok;
        int tentativas;
        const char* log;
    };
    const Caso casos[] = {
        {"sem erro", {}, true, 1, nullptr},
        {"um conflito", {-913}, true, 2, nullptr},
        {"dois conflitos", {-913, -913}, false, 2, "Empresa 7, envio: Conflito de atualização repetido"},
        {"outro erro", {-803}, false, 1, "Empresa 7, envio: Erro ao gravar"},
    };
    QtMessageHandler anterior = qInstallMessageHandler(guardaLinha);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        gLinhas.clear();
        int tentativas = 0;
        const bool ok = GravaComNovaTentativa(7, QStringLiteral("envio"), [&] {
            ++tentativas;
            if (static_cast<size_t>(tentativas) <= c.falhas.size())
                throw ErroBanco(QStringLiteral("falha simulada"), c.falhas[tentativas - 1]);
        });
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(tentativas, c.tentativas);
        if (c.log) {
            ASSERT_EQ(gLinhas.size(), 1);
            EXPECT_TRUE(gLinhas[0].startsWith(QString::fromUtf8(c.log))) << gLinhas[0].toStdString();
        } else {
            EXPECT_TRUE(gLinhas.isEmpty());
        }
    }
    qInstallMessageHandler(anterior);
}

}  // namespace
