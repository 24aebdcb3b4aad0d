// The eSocial manager on a private template copy: the switch rows stored
// from the ticks in each mode, the company lists by environment, the event
// list with its status texts, orders and pages, the refresh labels, the
// corrections with their confirmations and notices, the test-base reset,
// the registry behind a row (fake factories record it) and the service
// mode; the screen itself offscreen in its two modes.
#include "agenda_falsa.h"
#include "banco.h"
#include "codigo_servico.h"
#include "envio_lote.h"
#include "frm_esocial_carga_inicial.h"
#include "gerenciador_esocial.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "servicos.h"
#include "teste_base.h"
#include "teste_widgets.h"


#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QTableWidget>

using namespace zorv;
using namespace zorv::esocial;

namespace {

const QDate kHoje(2026, 11, 4);

class Gerenciador : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        exec("update empresas set emp_ativa_folha = 1, emp_ativa_esocial = 1, esocial_ambiente = 1, "
             "esocial_carga_inicial = 1, id_empresa_matriz = 1 where id_empresa = 1");
        exec("delete from fo_es_envio");
        sessao.conexao = nomeConexao();
        sessao.empresa = 1;
        sessao.filial = 1;
        sessao.movimento = QDate(2026, 11, 1);
        agenda = std::make_unique<teste::AgendaFalsa>();
        agenda->aoArmar = [this](TipoPassagemESocial t, int ms) {
            pedidos.push_back((t == TipoPassagemESocial::Envio ? "envio " : "consulta ") + QString::number(ms));
        };
        agenda->aoDesarmar = [this] { pedidos.push_back("desarma"); };
    }
    void TearDown() override {
        agenda.reset();
        BancoTeste::TearDown();
    }

    GerenciadorESocial gerenciador(int modo = kModoCargaInicial, bool teste = true) {
        GerenciadorESocial g(sessao, modo);
        g.ambienteTeste = teste;
        g.hoje = [] { return kHoje; };
        return g;
    }
    // Another active company with its head office; `ambiente` 1 is the
    // test environment.
    void empresa(int id, const QString& nome, int ambiente) {
        exec("insert into empresas (id_empresa, cod_emp, nome, emp_ativa_folha, emp_ativa_contabil, "
             "emp_ativa_fiscal, emp_ativa_gerenciador, pat, p_rural, fat_lim_max, rtir, rtpis, rtcssl, rtcofins, "
             "rtinss, contribuinteipi, venc_mes_seguinte, emp_ativa_esocial, esocial_carga_inicial, "
             "esocial_ambiente, esocial_prefixo, id_empresa_matriz, esocial_id_certificado, esocial_data_inicial) "
             "values (?, ?, ?, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, ?, 'S', ?, 1, '2018-01-01')",
             {id, 900 + id, nome, ambiente, id});
        exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
             "values (?, ?, 1, ?, '1', '11.222.333/0001-81')",
             {id, id, nome});
    }
    void envio(int id, int empresa, const QString& status, int processo, int certificado = 0) {
        exec("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, status, processo, evento, certificado) "
             "values (?, ?, 0, ?, ?, 'S1000', ?)",
             {id, empresa, status, processo, certificado});
    }
    // A batch of the company with one event row; returns the row's id.
    int evento(int id, const QString& status, const QString& protocolo = {}, int empresa = 1,
               const QString& classe = "S1010") {
        exec("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial, protocolo_envio) "
             "values (?, ?, 0, ?)",
             {id, empresa, protocolo.isEmpty() ? QVariant() : QVariant(protocolo)});
        exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, status, classe, "
             "id_item, id_campo) values (?, ?, ?, ?, 10, 20)",
             {id, id, status, classe});
        return id;
    }
    QString status(int id) {
        return escalar("select status from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?", {id})
            .toString();
    }
    int lotes(int empresa = 1) {
        return escalar("select count(*) from fo_es_ret_lote where id_empresa = ?", {empresa}).toInt();
    }
    // Positions the list of company 1 on the row `id`.
    void posiciona(GerenciadorESocial& g, int id) {
        EmpresaGerenciador e;
        e.id = 1;
        e.nome = "1 - EMPRESA";
        g.empresas = {e};
        g.atual = 0;
        g.empresasAbertas = true;
        ASSERT_TRUE(g.AbrirLotes(true));
        g.linhaLote = -1;
        for (int i = 0; i < g.lotes.size(); ++i)
            if (g.lotes[i].id == id) g.linhaLote = i;
        ASSERT_GE(g.linhaLote, 0);
    }

    Sessao sessao;
    QStringList pedidos;
    std::unique_ptr<teste::AgendaFalsa> agenda;
};

// A switch row as stored: status, PROCESSO, EVENTO, ID_FILIAL, CERTIFICADO.
struct Envio {
    QString status;
    int processo;
    QString evento;
    int filial, certificado;
    bool operator==(const Envio&) const = default;
};
void PrintTo(const Envio& e, std::ostream* os) {
    *os << e.status.toStdString() << "/" << e.processo << "/" << e.evento.toStdString() << "/" << e.filial << "/"
        << e.certificado;
}

TEST_F(Gerenciador, SalvarEnvioPorModoEAmbiente) {
    struct Caso {
        const char* nome;
        int modo;
        bool teste;
        const char* antes;  // "" no switch row
        bool marcado;
        bool porEnviar;  // stored by "Enviar" instead of the click
        Envio depois;
    } casos[] = {
        {"sem linha, teste", 2, true, "", true, false, {"AB", 1, "S0000", 0, 0}},
        {"sem linha, oficial", 2, false, "", true, false, {"AB", 2, "S0000", 0, 0}},
        {"sem linha, eventos", 3, false, "", true, false, {"AB", 3, "S0000", 0, 0}},
        {"OK desmarcado", 2, false, "OK", false, false, {"OK", 2, "S1000", 0, 0}},
        {"OK marcado, oficial", 2, false, "OK", true, false, {"AB", 2, "S1000", 0, 0}},
        {"OK marcado, teste", 2, true, "OK", true, false, {"OK", 1, "S1000", 0, 0}},
        {"OK marcado, eventos", 3, false, "OK", true, false, {"OK", 3, "S1000", 0, 0}},
        {"ZE desmarcado", 2, true, "ZE", false, false, {"ST", 1, "S1000", 0, 0}},
        {"ZE marcado, Enviar", 2, true, "ZE", true, true, {"ZE", 1, "S1000", 0, 0}},
        {"ST marcado", 2, true, "ST", true, false, {"AB", 1, "S1000", 0, 0}},
        {"AB desmarcado, Enviar", 3, false, "AB", false, true, {"ST", 3, "S1000", 0, 0}},
        {"ST desmarcado", 2, true, "ST", false, false, {"ST", 2, "S1000", 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("delete from fo_es_envio");
        if (*c.antes) envio(50, 1, c.antes, 2);
        GerenciadorESocial g = gerenciador(c.modo, c.teste);
        EmpresaGerenciador e;
        e.id = 1;
        e.selecionado = c.marcado;
        g.empresas = {e};
        g.atual = 0;
        g.empresasAbertas = true;
        pedidos.clear();
        if (c.porEnviar) {
            g.Enviar();
            EXPECT_EQ(pedidos, QStringList({"desarma", "envio 5000"}));
        } else {
            EXPECT_TRUE(g.SalvarEnvio(0));
        }
        EXPECT_EQ(g.mensagem, "Mensagem");
        QSqlQuery q = executar(db(), "select status, processo, evento, id_filial, certificado from fo_es_envio "
                                     "where id_empresa = 1");
        ASSERT_TRUE(q.next());
        EXPECT_EQ((Envio{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt(),
                         q.value(4).toInt()}),
                  c.depois);
        EXPECT_FALSE(q.next());
    }
}

// Each environment lists its own companies, ticked from AB or ZE, and a
// failed store shows on the message line and closes the lists.
TEST_F(Gerenciador, ListasDeEmpresasPorAmbiente) {
    empresa(2, "OFICIAL LIGADA", 0);
    envio(2, 2, "AB", 2, 1);
    empresa(3, "OFICIAL AINDA EM TESTE", 0);
    envio(3, 3, "AB", 1);
    empresa(4, "TESTE JA OFICIAL", 1);
    envio(4, 4, "AB", 2);
    empresa(5, "PADARIA D'OESTE", 1);
    envio(5, 5, "ZE", 1);
    empresa(6, "OFICIAL DESLIGADA", 0);
    envio(6, 6, "ST", 3);

    const auto lista = [](const GerenciadorESocial& g) {
        QStringList r;
        for (const EmpresaGerenciador& e : g.empresas)
            r << QString("%1 %2 %3 %4").arg(e.id).arg(e.selecionado ? "x" : "-").arg(e.cert).arg(e.cargaInicialTexto());
        return r;
    };
    GerenciadorESocial teste = gerenciador(kModoCargaInicial, true);
    ASSERT_TRUE(teste.AbrirEmpresas());
    EXPECT_EQ(lista(teste), QStringList({"1 - 0 Enviada", "5 x 0 Não enviada"}));
    EXPECT_EQ(teste.empresaAtualId(), 1);  // the working company

    GerenciadorESocial oficial = gerenciador(kModoEventos, false);
    ASSERT_TRUE(oficial.AbrirEmpresas());
    EXPECT_EQ(lista(oficial), QStringList({"6 - 0 Não enviada", "2 x 1 Não enviada"}));

    // The search binds its pattern: a quote in the name is just a letter.
    EXPECT_EQ(teste.PesquisaEmpresa("d'oe"), 1);
    EXPECT_EQ(teste.empresas[teste.PesquisaEmpresa("d'oe")].id, 5);
    EXPECT_EQ(teste.PesquisaEmpresa("905"), 1);  // by its code
    EXPECT_EQ(teste.PesquisaEmpresa("nenhuma"), -1);

    exec("alter table fo_es_envio add constraint ck_teste_envio check (status <> 'AB')");
    teste.empresas[0].selecionado = true;
    EXPECT_FALSE(teste.SalvarEnvio(0));
    EXPECT_TRUE(teste.mensagem.startsWith("Msg.Salva Envio:")) << teste.mensagem.toStdString();
    EXPECT_FALSE(teste.empresasAbertas);
    EXPECT_TRUE(teste.empresas.isEmpty());
}

TEST(GerenciadorTextos, StatusOrdemEIcone) {
    struct Caso {
        const char* status;
        const char* protocolo;
        const char* texto;
        const char* ordem;
        IconeLote icone;
    } casos[] = {
        {"OK", "", "Processado", "8", IconeLote::Processado},
        {"ER", "123", "Retorno com Erro", "1", IconeLote::Erro},
        {"BX", "", "Baixado(erros/reprocessado)", "9", IconeLote::Nenhum},
        {"GI", "", "Agendado inserção", "3", IconeLote::Agendado},
        {"GA", "", "Agendado alteração", "4", IconeLote::Agendado},
        {"MI", "", "Enviar inserção manual", "5", IconeLote::Esperando},
        {"MA", "1", "Enviar alteração manual", "6", IconeLote::Aguardando},
        {"ZE", "", "Zerando base teste", "2", IconeLote::Esperando},
        {"EN", "1.1.000", "Aguardando retorno eSocial", "2", IconeLote::Aguardando},
        {"EN", "   ", "Esperando resposta eSocial", "2", IconeLote::Esperando},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.status) + "/" + c.protocolo);
        EXPECT_EQ(DescricaoStatus(c.status, c.protocolo), QString::fromUtf8(c.texto));
        EXPECT_EQ(OrdemStatus(c.status), c.ordem);
        EXPECT_EQ(IconeDaLinha(c.status, c.protocolo), c.icone);
    }
    // A send that reached no one: its status, picture and tries; with a
    // protocol (received since) or another status, the usual ones.
    const QString falha = TextoFalhaEnvio(8, QDateTime(QDate(2026, 11, 4), QTime(9, 30)),
                                          "Não foi possível conectar ao servidor: https://esocial.exemplo");
    EXPECT_EQ(falha, "Falha no envio: 8 tentativas sem resposta do eSocial, a última em 04/11/2026 09:30. Não foi "
                     "possível conectar ao servidor: https://esocial.exemplo. O evento será enviado de novo na "
                     "próxima passagem.");
    EXPECT_EQ(DescricaoStatus("EN", "", falha), "Falha no envio (8 tentativas)");
    EXPECT_EQ(IconeDaLinha("EN", "", falha), IconeLote::Erro);
    EXPECT_EQ(TentativasSemResposta("EN", "", falha), 8);
    EXPECT_EQ(DescricaoStatus("EN", "", TextoFalhaEnvio(1, QDateTime(QDate(2026, 11, 4), QTime(9, 0)), "x")),
              "Falha no envio (1 tentativa)");
    EXPECT_EQ(DescricaoStatus("EN", "1.1.000", falha), "Aguardando retorno eSocial");
    EXPECT_EQ(DescricaoStatus("OK", "", falha), "Processado");
    EXPECT_EQ(DescricaoStatus("EN", "", "Evento recebido"), "Esperando resposta eSocial");
    EXPECT_EQ(TentativasSemResposta("EN", "", "Falha no envio: muitas"), 0);

    EXPECT_TRUE(AgendadoNoFuturo(QDate(2026, 11, 5), kHoje));
    EXPECT_FALSE(AgendadoNoFuturo(kHoje, kHoje));
    EXPECT_FALSE(AgendadoNoFuturo(QDate(), kHoje));

    EXPECT_EQ(TextoProximaExecucao(905, 1430), "Aguarde, processar envio às: 09:05");
    EXPECT_EQ(TextoProximaExecucao(0, 1430), "Aguarde, verificar retorno às: 14:30");
    EXPECT_EQ(TextoProximaExecucao(0, 5), "Aguarde, verificar retorno às: 00:05");

    LinhaLote l;
    l.classe = "S2200";
    l.idItem = 42;
    l.agendaDt = QDate(2026, 11, 30);
    EXPECT_EQ(TextoDetalheLinha(l), "Evento: S2200\r\nItem: 42\r\nData: 30/11/2026");
}

// One refresh every 21 ticks: the countdown 20 down to 01 in between, the
// companies at the first refresh and then every third one.
TEST(GerenciadorTextos, ContagemDaAtualizacao) {
    ContagemAtualizacao c;
    QStringList textos;
    QList<int> refrescos, comEmpresas;
    for (int t = 1; t <= 1 + 21 * 4; ++t) {
        const ContagemAtualizacao::Passo p = c.tick();
        if (p.atualiza) refrescos << t;
        if (p.recarregaEmpresas) comEmpresas << t;
        if (t >= 2 && t <= 21) textos << p.texto;
    }
    EXPECT_EQ(refrescos, QList<int>({1, 22, 43, 64, 85}));
    EXPECT_EQ(comEmpresas, QList<int>({1, 64}));
    ASSERT_EQ(textos.size(), 20);
    EXPECT_EQ(textos.front(), "Atualizar tela em: 00:20s ");
    EXPECT_EQ(textos[10], "Atualizar tela em: 00:10s ");
    EXPECT_EQ(textos.back(), "Atualizar tela em: 00:01s ");
    c.forca();
    EXPECT_TRUE(c.tick().atualiza);
}

TEST_F(Gerenciador, ListaDeEventosOrdensEPaginas) {
    // Ids chosen so that the key order differs from the group order.
    evento(101, "OK");
    evento(102, "ER");
    evento(103, "GA");
    evento(104, "ER");
    evento(105, "EN", "1.2.3");
    evento(106, "GI");
    evento(107, "MI");
    evento(108, "BX");
    evento(109, "OK");
    evento(110, "EN", "", 1);
    evento(112, "ZE");
    evento(113, "PR");  // a status the list does not know waits as well
    evento(114, "MA");
    exec("update fo_es_ret_lote_retorno set status = null where id_fo_es_ret_lote_retorno = ?", {evento(115, "OK")});
    empresa(2, "OUTRA", 1);
    evento(111, "ER", "", 2);
    const auto ids = [](const GerenciadorESocial& g) {
        QList<int> r;
        for (const LinhaLote& l : g.lotes) r << l.id;
        return r;
    };
    GerenciadorESocial g = gerenciador();
    ASSERT_TRUE(g.AbrirEmpresas());
    ASSERT_TRUE(g.AbrirLotes(true));
    EXPECT_EQ(ids(g), QList<int>({104, 102, 115, 113, 112, 110, 105, 106, 103, 107, 114, 109, 101, 108}));
    EXPECT_EQ(g.lotes[6].statusDes, "Aguardando retorno eSocial");
    EXPECT_EQ(g.lotes[5].statusDes, "Esperando resposta eSocial");
    g.filtro = FiltroLotes::SomenteErros;
    ASSERT_TRUE(g.AbrirLotes(true));
    EXPECT_EQ(ids(g), QList<int>({102, 104}));
    g.filtro = FiltroLotes::Agendamento;
    ASSERT_TRUE(g.AbrirLotes(true));
    EXPECT_EQ(ids(g), QList<int>({106, 103, 107, 114}));

    // Thirty rows at a time; a refresh reads as many as were read and stays
    // on the current row.
    for (int i = 0; i < 40; ++i) evento(200 + i, "OK");
    g.filtro = FiltroLotes::Todos;
    ASSERT_TRUE(g.AbrirLotes(true));
    EXPECT_EQ(g.lotes.size(), 30);
    EXPECT_TRUE(g.haMais());
    EXPECT_TRUE(g.BuscarMais());
    ASSERT_EQ(g.lotes.size(), 54);
    EXPECT_FALSE(g.haMais());
    // The second page goes on where the first stopped, inside the group of
    // the processed rows, and ends with the written-off one.
    EXPECT_EQ(g.lotes[29].id, 221);
    EXPECT_EQ(g.lotes[30].id, 220);
    EXPECT_EQ(g.lotes[53].id, 108);
    g.linhaLote = 40;
    const int escolhida = g.lotes[40].id;
    evento(300, "ER");
    ASSERT_TRUE(g.AbrirLotes(false));
    EXPECT_EQ(g.lotes.size(), 54);
    EXPECT_EQ(g.lotes[0].id, 300);
    EXPECT_EQ(g.loteAtual()->id, escolhida);

    // A failed read closes both lists and says so on the message line.
    g.sessao.conexao = "sem_conexao";
    EXPECT_FALSE(g.AbrirLotes(false));
    EXPECT_TRUE(g.mensagem.startsWith("Msg.Abre Lote:")) << g.mensagem.toStdString();
    EXPECT_FALSE(g.lotesAbertos);
    EXPECT_FALSE(g.empresasAbertas);
}

// The two readings of the event list, by status (a big company) and by
// company (a small one beside a big one), give the same rows in the same
// order, for each filter and page.
TEST_F(Gerenciador, ListaPorEmpresaIgualAPorStatus) {
    const char* status[] = {"OK", "ER", "GA", "EN", "GI", "MI", "BX", "ZE", "PR", "MA", "OK", "ER"};
    for (int i = 0; i < 36; ++i) evento(400 + i, status[(i * 7) % 12], i % 5 == 0 ? "1.2.3" : "");
    exec("update fo_es_ret_lote_retorno set status = null where id_fo_es_ret_lote_retorno = 403");
    empresa(2, "OUTRA", 1);
    for (int i = 0; i < 12; ++i) evento(500 + i, status[i], "", 2);
    const auto ids = [this](const QString& sql, int de, int ate) {
        QStringList r;
        QSqlQuery q = executar(db(), sql,
                               QVariantMap{{QStringLiteral("pEmp"), 1}, {QStringLiteral("pDe"), de},
                                           {QStringLiteral("pAte"), ate}});
        while (q.next()) r << q.value(0).toString().trimmed() + ":" + q.value(QStringLiteral("ID_FO_ES_RET_LOTE_RETORNO")).toString();
        return r;
    };
    for (FiltroLotes f : {FiltroLotes::Todos, FiltroLotes::SomenteErros, FiltroLotes::Agendamento}) {
        SCOPED_TRACE(static_cast<int>(f));
        for (auto [de, ate] : {std::pair{1, 10}, {11, 20}, {1, 100}}) {
            const QStringList porStatus = ids(SqlLotes(f), de, ate);
            EXPECT_EQ(ids(SqlLotesDaEmpresa(f), de, ate), porStatus);
            if (de == 1 && ate == 100) {
                EXPECT_FALSE(porStatus.isEmpty());
            }
        }
    }
}

// The corrections of the menu, each on one row: what it leaves in the row
// and the notice it shows. "Sim" answers every question.
TEST_F(Gerenciador, CorrecoesDoMenu) {
    using Acao = bool (GerenciadorESocial::*)();
    struct Caso {
        const char* nome;
        Acao acao;
        const char* status;
        const char* protocolo;
        int ocorrencia;
        const char* statusDepois;
        const char* obsDepois;
        const char* dataDepois;  // AGENDA_DT as yyyy-MM-dd
        int tipoDepois;
        const char* aviso;
        const char* pergunta;
    } casos[] = {
        {"reprocessar ER", &GerenciadorESocial::Reprocessar, "ER", "", 0, "GI", "Obs - 2026-10-01", "2026-11-04", 2,
         "", "Reprocessar evento?"},
        {"reprocessar GA", &GerenciadorESocial::Reprocessar, "GA", "", 0, "GA", "Obs - 2026-10-01", "2026-11-04", 2,
         "", "Reprocessar evento?"},
        {"reprocessar com protocolo", &GerenciadorESocial::Reprocessar, "ER", "1.2", 0, "ER", "Obs", "2026-10-01", 0,
         "Já foi enviado e tem protocolo, escolha opção baixar erros.", ""},
        {"reprocessar OK", &GerenciadorESocial::Reprocessar, "OK", "", 0, "OK", "Obs", "2026-10-01", 0, "", ""},
        {"reprocessar BX", &GerenciadorESocial::Reprocessar, "BX", "", 0, "BX", "Obs", "2026-10-01", 0, "", ""},
        {"baixar aguardando", &GerenciadorESocial::BaixarEReenviar, "EN", "1.2", 0, "BX", "Baixado para reenviar",
         "2026-10-01", 0, "", "Reprocessar evento?"},
        {"baixar aguardando sem protocolo", &GerenciadorESocial::BaixarEReenviar, "EN", "", 0, "EN", "Obs",
         "2026-10-01", 0, "Precisa ter o protocolo, escolha opção Reprocessar/Reenviar.", ""},
        {"duplicidade 170", &GerenciadorESocial::DuplicidadeParaProcessado, "ER", "", 170, "OK", "Obs", "2026-10-01",
         0, "", "Alterar de duplicidade para processada?"},
        {"duplicidade 171", &GerenciadorESocial::DuplicidadeParaProcessado, "ER", "", 171, "ER", "Obs", "2026-10-01",
         0, "", ""},
        {"hoje GI", &GerenciadorESocial::EnviarAgendamentoHoje, "GI", "", 0, "MI", "Obs - 2026-10-01", "2026-11-04",
         1, "", "Confirma enviar imediato?"},
        {"hoje GA", &GerenciadorESocial::EnviarAgendamentoHoje, "GA", "", 0, "MA", "Obs - 2026-10-01", "2026-11-04",
         1, "", "Confirma enviar imediato?"},
        {"hoje ER", &GerenciadorESocial::EnviarAgendamentoHoje, "ER", "", 0, "ER", "Obs", "2026-10-01", 0, "", ""},
        {"baixa erro", &GerenciadorESocial::BaixaErroSelecionado, "ER", "", 0, "BX", "Obs", "2026-10-01", 0, "", ""},
        {"baixa erro em OK", &GerenciadorESocial::BaixaErroSelecionado, "OK", "", 0, "OK", "Obs", "2026-10-01", 0, "",
         ""},
    };
    int id = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        evento(id, c.status, c.protocolo);
        exec("update fo_es_ret_lote_retorno set cod_ocorrencia = ?, agenda_obs = 'Obs', agenda_dt = '2026-10-01', "
             "agenda_tp = 0 where id_fo_es_ret_lote_retorno = ?",
             {c.ocorrencia, id});
        GerenciadorESocial g = gerenciador();
        posiciona(g, id);
        GravadorDeMensagens msgs;
        msgs->escolhas = {"Sim"};
        (g.*c.acao)();
        QSqlQuery q = executar(db(), "select status, agenda_obs, agenda_dt, agenda_tp from fo_es_ret_lote_retorno "
                                     "where id_fo_es_ret_lote_retorno = ?",
                               {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.statusDepois);
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.obsDepois));
        EXPECT_EQ(q.value(2).toDate().toString("yyyy-MM-dd"), c.dataDepois);
        EXPECT_EQ(q.value(3).toInt(), c.tipoDepois);
        std::vector<MensageiroGravador::Registro> esperado;
        if (*c.pergunta)
            esperado.push_back({IconeMensagem::Atencao, kTituloCargaInicial,
                                QString::fromUtf8(c.pergunta) + "\nEvento: S1010\r\nItem: 10\r\nData: 01/10/2026"});
        if (*c.aviso) esperado.push_back({IconeMensagem::Informacao, "Aviso", QString::fromUtf8(c.aviso)});
        EXPECT_EQ(msgs->registros, esperado);
    }
}

// The question: "Sim" and "Não", "Não" by default; nothing changes on it.
// A failing statement shows "Erro" and leaves the row as it was.
TEST_F(Gerenciador, ConfirmarPadraoNaoEErroDaCorrecao) {
    evento(601, "ER");
    GerenciadorESocial g = gerenciador(kModoEventos, false);
    posiciona(g, 601);
    {
        GravadorDeMensagens msgs;
        EXPECT_FALSE(g.Reprocessar());
        ASSERT_EQ(msgs->botoesEscolhas.size(), 1u);
        EXPECT_EQ(msgs->botoesEscolhas[0], QStringList({"Sim", "Não"}));
        ASSERT_EQ(msgs->registros.size(), 1u);
        EXPECT_EQ(msgs->registros[0].titulo, "Gerenciador e-Social - Eventos não periódicos e periódicos.");
        EXPECT_EQ(msgs->registros[0].icone, IconeMensagem::Atencao);
        EXPECT_TRUE(msgs->registros[0].texto.startsWith("Reprocessar evento?\nEvento: S1010"));
    }
    EXPECT_EQ(status(601), "ER");

    exec("create exception ex_teste_baixa 'Linha bloqueada para teste'");
    exec("create trigger tr_teste_baixa for fo_es_ret_lote_retorno before update as begin "
         "if (new.status = 'BX') then exception ex_teste_baixa; end");
    GravadorDeMensagens msgs;
    EXPECT_FALSE(g.BaixaErroSelecionado());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Erro");
    EXPECT_TRUE(msgs->registros[0].texto.contains("Linha bloqueada para teste")) << msgs->registros[0].texto.toStdString();
    EXPECT_EQ(status(601), "ER");
}

// "Baixar "Aguardando" e Reenviar" on a company being reset: its batches go
// and its switch comes back to ST with S0000, after the engine's pause.
TEST_F(Gerenciador, BaixarAguardandoEmZeramentoApagaOsLotes) {
    envio(70, 1, "ZE", 1);
    evento(701, "EN", "1.2.3");
    evento(702, "OK");
    int pausas = 0, retomadas = 0;
    agenda->aoPausar = [&](int) { return ++pausas, true; };
    agenda->aoRetomar = [&] { ++retomadas; };
    GerenciadorESocial g = gerenciador();
    posiciona(g, 701);
    GravadorDeMensagens msgs;
    msgs->escolhas = {"Sim"};
    EXPECT_TRUE(g.BaixarEReenviar());
    EXPECT_EQ(lotes(), 0);
    EXPECT_EQ(escalar("select status || '/' || evento from fo_es_envio where id_fo_es_envio = 70").toString(),
              "ST/S0000");
    EXPECT_EQ(pausas, 1);
    EXPECT_EQ(retomadas, 1);
    EXPECT_TRUE(g.lotes.isEmpty());
}

TEST_F(Gerenciador, BaixarTodosOsErrosPedeEnvio) {
    for (int i = 0; i < 35; ++i) evento(800 + i, "ER");
    evento(850, "OK");
    empresa(2, "OUTRA", 1);
    evento(851, "ER", "", 2);
    envio(80, 1, "ZE", 1);
    GerenciadorESocial g = gerenciador();
    ASSERT_TRUE(g.AbrirEmpresas());
    g.empresas[0].selecionado = true;
    g.filtro = FiltroLotes::SomenteErros;
    ASSERT_TRUE(g.AbrirLotes(true));
    pedidos.clear();
    EXPECT_TRUE(g.BaixarTodosErros());
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where status = 'BX'").toInt(), 35);
    EXPECT_EQ(status(851), "ER");  // another company's
    EXPECT_EQ(status(850), "OK");
    EXPECT_EQ(g.filtro, FiltroLotes::Todos);
    EXPECT_EQ(g.linhaLote, 0);
    EXPECT_EQ(pedidos, QStringList({"desarma", "envio 5000"}));
    // The ticked company being reset stays so.
    EXPECT_EQ(escalar("select status from fo_es_envio where id_fo_es_envio = 80").toString(), "ZE");
}

TEST_F(Gerenciador, ZerarBaseTeste) {
    int pausas = 0;
    agenda->aoPausar = [&](int) { return ++pausas, true; };
    for (const bool comLinha : {true, false}) {
        SCOPED_TRACE(comLinha ? "com linha" : "sem linha");
        exec("delete from fo_es_envio");
        exec("update empresas set esocial_carga_inicial = 1 where id_empresa = 1");
        if (comLinha) envio(90, 1, "OK", 1);
        evento(901, "OK");
        evento(902, "ER");
        GerenciadorESocial g = gerenciador();
        ASSERT_TRUE(g.AbrirEmpresas());
        pedidos.clear();
        {
            // "Não": nothing changes, not even the timers.
            GravadorDeMensagens msgs;
            EXPECT_FALSE(g.ZeraBaseTeste());
            ASSERT_EQ(msgs->registros.size(), 1u);
            EXPECT_TRUE(msgs->registros[0].texto.startsWith("Confirma zerar base ambiente de teste?\n"));
            EXPECT_EQ(lotes(), 2);
            EXPECT_TRUE(pedidos.isEmpty());
        }
        GravadorDeMensagens msgs;
        msgs->escolhas = {"Sim"};
        EXPECT_TRUE(g.ZeraBaseTeste());
        EXPECT_EQ(lotes(), 0);
        EXPECT_EQ(escalar("select esocial_carga_inicial from empresas where id_empresa = 1").toInt(), 0);
        EXPECT_EQ(escalar("select list(status || '/' || processo || '/' || evento || '/' || id_filial) "
                          "from fo_es_envio where id_empresa = 1")
                      .toString(),
                  "ZE/1/S9999/0");
        EXPECT_EQ(pedidos, QStringList({"envio 1000"}));
        EXPECT_TRUE(g.recarregarEmpresas);
    }
    EXPECT_EQ(pausas, 2);

    // A failure in the middle leaves every batch; the send timer still
    // comes back.
    evento(903, "OK");
    exec("create exception ex_teste_zera 'Empresa bloqueada para teste'");
    exec("create trigger tr_teste_zera for empresas before update as begin "
         "if (new.esocial_carga_inicial = 0) then exception ex_teste_zera; end");
    GerenciadorESocial g = gerenciador();
    ASSERT_TRUE(g.AbrirEmpresas());
    pedidos.clear();
    GravadorDeMensagens msgs;
    msgs->escolhas = {"Sim"};
    exec("update fo_es_envio set status = 'AB'");
    EXPECT_FALSE(g.ZeraBaseTeste());
    EXPECT_EQ(lotes(), 1);
    EXPECT_EQ(escalar("select status from fo_es_envio where id_empresa = 1").toString(), "AB");
    EXPECT_EQ(msgs->registros.back().titulo, "Erro");
    EXPECT_EQ(pedidos, QStringList({"envio 1000"}));

    // Past the pause's limit nothing changes and "Aviso" says why.
    exec("drop trigger tr_teste_zera");
    agenda->aoPausar = [](int) { return false; };
    msgs->registros.clear();
    msgs->escolhas = {"Sim"};
    EXPECT_FALSE(g.ZeraBaseTeste());
    EXPECT_EQ(lotes(), 1);
    ASSERT_FALSE(msgs->registros.empty());
    EXPECT_EQ(msgs->registros.back().titulo, "Aviso");
    EXPECT_EQ(msgs->registros.back().texto, kPassagemEmAndamento);
}

TEST_F(Gerenciador, CadastroDeCadaEvento) {
    const QStringList telas{"TFrmESocial_Pendencia", "TFrmCadEmpresa",     "TFrmCadEstabelecimento",
                            "TFrmCadDepartamento",   "TFrmCadEventos",     "TFrmCadLotacoesTrib",
                            "TFrmCadFuncoes",        "TFrmCadHorario",     "TFrmCadFuncionario"};
    std::vector<ContextoTela> abertas;
    for (const QString& t : telas)
        RegistroTelas::Registra(t, [&](const ContextoTela& c) {
            abertas.push_back(c);
            return 0;
        });
    exec("update fo_funcionarios set id_filial = 1 where id_funcionario = 3");
    struct Caso {
        const char* classe;
        const char* tabela;
        int idCampo;
        const char* tela;
        int empresa, filial, codigo;
        QVariantMap extras;
    } casos[] = {
        {"S0000", "", 0, "TFrmESocial_Pendencia", 1, 1, -1, {{"pAnaliseMs", 1000}, {"pExternoEventos", false}}},
        {"S1000", "EMPRESAS", 1, "TFrmCadEmpresa", 1, 1, -1, {}},
        {"S1005", "FILIAIS", 1, "TFrmCadEstabelecimento", 1, 1, -1, {{"pNovoItem", false}}},
        {"S1005", "FO_DEPARTAMENTOS", 7, "TFrmCadDepartamento", 1, 1, 7, {}},
        {"S1010", "FO_EVENTOS", 55, "TFrmCadEventos", 1, 1, 10, {{"pTable", "FO_EVENTOS"}}},
        {"S1020", "FO_LOTACAO_TRIBUTARIA", 9020, "TFrmCadLotacoesTrib", 1, 1, 9020, {}},
        {"S1020", "FO_LOTACAO_TRIBUTARIA", 9021, "TFrmCadDepartamento", 1, 1, 9021, {}},
        {"S1030", "FO_FUNCOES", 3, "TFrmCadFuncoes", 1, 1, 3, {}},
        {"S1050", "FO_HORARIO", 4, "TFrmCadHorario", 1, 1, 4, {}},
        {"S2200", "FO_FUNCIONARIOS", 3, "TFrmCadFuncionario", 1, 1, 3, {}},
        {"S2206", "FO_FUNCIONARIOS", 9999, "TFrmCadFuncionario", 1, 0, 9999, {}},
        {"S2299", "FO_FUNCIONARIOS", 3, "", 0, 0, 0, {}},
    };
    // Lotation 9021 has a department of kind 150, which opens instead.
    exec("insert into fo_departamentos (id_departamentos, id_empresa, depcod, depnom, deptip, deppri, "
         "id_lotacao_tributaria) values (9021, 1, 9021, 'Obra', 2, 150, 9021)");
    exec("insert into fo_departamentos (id_departamentos, id_empresa, depcod, depnom, deptip, deppri, "
         "id_lotacao_tributaria) values (9022, 1, 9022, 'Sede', 1, 1, 9020)");
    GerenciadorESocial g = gerenciador();
    ASSERT_TRUE(g.AbrirEmpresas());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.tabela);
        LinhaLote l;
        l.classe = c.classe;
        l.tabela = c.tabela;
        l.idCampo = c.idCampo;
        l.idItem = 10;
        abertas.clear();
        g.AbrirCadastroEvento(l, nullptr);
        if (!*c.tela) {
            EXPECT_TRUE(abertas.empty());
            continue;
        }
        ASSERT_EQ(abertas.size(), 1u);
        const ContextoTela& a = abertas[0];
        EXPECT_EQ(a.tela, c.tela);
        EXPECT_EQ(a.sessao.empresa, c.empresa);
        EXPECT_EQ(a.sessao.filial, c.filial);
        EXPECT_EQ(a.p.codigo, c.codigo);
        EXPECT_EQ(a.sessao.movimento, QDate(2026, 11, 1));
        EXPECT_EQ(a.extras, c.extras);
    }
    // The company registry of S1000 opens the row's company.
    LinhaLote outra;
    outra.classe = "S1000";
    outra.idCampo = 2;
    empresa(2, "OUTRA", 1);
    abertas.clear();
    g.AbrirCadastroEvento(outra, nullptr);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].sessao.empresa, 2);
    for (const QString& t : telas) RegistroTelas::Remove(t);
}

// The service code is the database server's day's. A desktop whose date is
// set back to an earlier day does not get that day's code accepted, however
// far back (the tries are counted on the server's day too).
TEST_F(Gerenciador, CodigoDeServico) {
    const QByteArray segredo("segredo-de-teste");
    const QDate servidor = escalar("select current_date from rdb$database").toDate();
    GerenciadorESocial g = gerenciador();
    g.segredo = segredo;
    for (const int dias : {1, 3, 30, 365}) {
        SCOPED_TRACE(dias);
        exec("delete from si_parametros where parametro starting with 'Tentativas_'");
        const QDate atrasada = servidor.addDays(-dias);
        g.hoje = [atrasada] { return atrasada; };
        EXPECT_FALSE(g.ConfereCodigoServico(CodigoServicoDiario(atrasada, segredo)));
        EXPECT_FALSE(g.modoServico);
        EXPECT_EQ(TentativasCodigoServico(db()).Erradas(), 1);
    }
    exec("delete from si_parametros where parametro starting with 'Tentativas_'");
    EXPECT_FALSE(g.ConfereCodigoServico("12345678"));
    EXPECT_FALSE(g.modoServico);
    EXPECT_TRUE(pedidos.isEmpty());
    // The server's day's code, with the desktop still a year behind.
    EXPECT_TRUE(g.ConfereCodigoServico(CodigoServicoDiario(servidor, segredo)));
    EXPECT_TRUE(g.modoServico);
    EXPECT_EQ(pedidos, QStringList({"desarma"}));
    EXPECT_TRUE(g.ConfereCodigoServico(CodigoServicoDiario(servidor, segredo)));
    EXPECT_FALSE(g.modoServico);
    // No secret, no code.
    g.segredo.clear();
    EXPECT_FALSE(g.ConfereCodigoServico(CodigoServicoDiario(servidor, segredo)));
    EXPECT_FALSE(g.ConfereCodigoServico(""));
}

// A send that reached no one, or a query of a received batch that got no
// answer: the row's status tells it, the "Retorno" box and the message line
// say why. A row refused in a batch the government received never reads the
// batch's success.
TEST_F(Gerenciador, FalhasNaLinhaENaMensagem) {
    const QString falhaEnvio = TextoFalhaEnvio(4, QDateTime(QDate(2026, 11, 4), QTime(9, 30)),
                                               "Não foi possível conectar ao servidor: https://esocial.exemplo");
    const QString falhaConsulta = TextoFalhaConsulta(
        QDateTime(QDate(2026, 11, 4), QTime(9, 30)),
        "Tempo de espera esgotado (20000 ms) na comunicação com: https://esocial.exemplo");
    const QString recusa = QStringLiteral("401 - Erro ao enviar\r\nO evento S-1010 da rubrica 0016 - X foi recusado");
    struct Caso {
        const char* nome;
        const char* status;
        QString protocolo, descricao, statusLinha, mensagem, resposta;
    } casos[] = {
        {"envio", "EN", {}, falhaEnvio, "Falha no envio (4 tentativas)", falhaEnvio, {}},
        {"consulta", "EN", "1.2.202611.0000001", falhaConsulta, "Falha na consulta do retorno", falhaConsulta,
         "Lote recebido com sucesso."},
        {"recusado", "ER", "1.2.202611.0000002", recusa, "Retorno com Erro", {},
         "Evento recusado: o lote foi recebido com os demais eventos, mas este não foi aceito (veja o retorno abaixo)."},
    };
    envio(10, 1, "AB", 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("delete from fo_es_ret_lote_retorno");
        exec("delete from fo_es_ret_lote");
        const int id = evento(961, c.status, c.protocolo);
        exec("update fo_es_ret_lote_retorno set descricao = ? where id_fo_es_ret_lote_retorno = ?", {c.descricao, id});
        exec("update fo_es_ret_lote set cod_resposta = 201, desc_resposta = 'Lote recebido com sucesso.' "
             "where id_fo_es_ret_lote = ? and protocolo_envio is not null",
             {id});
        TFrmESocial_Carga_inicial f;
        f.sessao = sessao;
        f.pProcessoStart = kModoCargaInicial;
        f.gerenciador().hoje = [] { return kHoje; };
        f.tmrAtualiza->stop();
        f.Prepara();
        f.tmrAtualizaTimer();
        ASSERT_EQ(f.modeloLotes().rowCount(), 1);
        EXPECT_EQ(f.modeloLotes().data(f.modeloLotes().index(0, 1), Qt::DisplayRole).toString(), c.statusLinha);
        f.grdLotes->setCurrentIndex(f.modeloLotes().index(0, 1));
        EXPECT_EQ(f.mmRetorno->toPlainText(), QString(c.descricao).replace("\r\n", "\n"));
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(f.lblMensagem->text(), c.mensagem);
        }
        EXPECT_EQ(f.mmResposta->toPlainText(), c.resposta);
    }
}

// The screen offscreen: the caption and environments of each mode, the
// refresh labels, a tick stored by a click, and the service code typed on
// the message line.
TEST_F(Gerenciador, TelaNosDoisModos) {
    envio(10, 1, "ST", 1);
    evento(951, "ER");
    agenda->aoEtiqueta = [](TipoPassagemESocial t) { return t == TipoPassagemESocial::Envio ? 905 : 1430; };
    {
        TFrmESocial_Carga_inicial f;
        f.sessao = sessao;
        f.pProcessoStart = kModoEventos;
        f.Prepara();
        EXPECT_EQ(f.windowTitle(), "Gerenciador e-Social - Eventos não periódicos e periódicos.");
        EXPECT_FALSE(f.rbTeste->isVisibleTo(&f));
        EXPECT_TRUE(f.rbOficial->isChecked());
        EXPECT_FALSE(f.btnZerar->isVisibleTo(&f));
    }
    TFrmESocial_Carga_inicial f;
    f.sessao = sessao;
    f.pProcessoStart = kModoCargaInicial;
    f.pSegredo = "segredo-de-teste";
    f.gerenciador().hoje = [] { return kHoje; };
    f.tmrAtualiza->stop();
    f.Prepara();
    EXPECT_EQ(f.windowTitle(), "Gerenciador e-Social - Tabelas iniciais.");
    EXPECT_TRUE(f.rbTeste->isChecked());
    EXPECT_TRUE(f.btnZerar->isVisibleTo(&f));
    ASSERT_EQ(f.gerenciador().empresas.size(), 1);

    // First tick: both lists and the next run.
    f.tmrAtualizaTimer();
    EXPECT_EQ(f.modeloLotes().rowCount(), 1);
    EXPECT_EQ(f.lblStatus->text(), "Aguarde, processar envio às: 09:05");
    f.tmrAtualizaTimer();
    EXPECT_EQ(f.lblContagem->text(), "Atualizar tela em: 00:20s ");
    EXPECT_EQ(f.modeloLotes().data(f.modeloLotes().index(0, 1), Qt::DisplayRole).toString(), "Retorno com Erro");

    // A click on "Sel" stores the switch at once.
    f.ClicaEmpresa(0, 0);
    EXPECT_EQ(escalar("select status from fo_es_envio where id_fo_es_envio = 10").toString(), "AB");

    // The service code on the message line.
    const auto duploClique = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    duploClique(f.lblMensagem);
    ASSERT_TRUE(f.edtCodigo->isVisibleTo(&f));
    f.edtCodigo->setText("00000000");
    duploClique(f.lblMensagem);
    EXPECT_FALSE(f.btnEnviar->isVisibleTo(&f));
    f.edtCodigo->setText(
        CodigoServicoDiario(escalar("select current_date from rdb$database").toDate(), "segredo-de-teste"));
    duploClique(f.lblMensagem);
    EXPECT_FALSE(f.edtCodigo->isVisibleTo(&f));
    EXPECT_TRUE(f.btnEnviar->isVisibleTo(&f));
    EXPECT_TRUE(f.btnConsultar->isVisibleTo(&f));
    EXPECT_FALSE(f.tmrAtualiza->isActive());
    pedidos.clear();
    f.btnConsultar->click();
    EXPECT_EQ(pedidos, QStringList({"desarma", "consulta 5000"}));

    // The viewer gets the current row and the kind; the printed list the
    // company and "Todos".
    QList<int> vistos;
    f.mostraXml = [&](QSqlDatabase, int id, int tipo, QWidget*) { vistos << id << tipo; };
    f.btnXmlResposta->click();
    f.btnXmlEnvio->click();
    EXPECT_EQ(vistos, QList<int>({951, 1, 951, 0}));
    QList<int> impressos;
    f.imprime = [&](int empresa, bool todos, QWidget*) { impressos << empresa << todos; };
    f.btnRelatorio->click();
    f.rbErros->setChecked(true);
    f.btnRelatorio->click();
    EXPECT_EQ(impressos, QList<int>({1, 1, 1, 0}));

    // A double click on a company opens its registry and shows it ticked
    // (stored later); "Prazo eventos" the deadline table; "&Ajuda" the help
    // page.
    std::vector<ContextoTela> abertas;
    for (const char* t : {"TFrmCadEmpresa", "TFrmCadeSocialAgenda"})
        RegistroTelas::Registra(t, [&](const ContextoTela& c) {
            abertas.push_back(c);
            return 0;
        });
    exec("update fo_es_envio set status = 'ST' where id_fo_es_envio = 10");
    f.AbrirEmpresas();
    ASSERT_FALSE(f.gerenciador().empresas[0].selecionado);
    emit f.grdEmpresas->cellDoubleClicked(0, 2);
    f.btnPrazos->click();
    ASSERT_EQ(abertas.size(), 2u);
    EXPECT_EQ(abertas[0].tela, "TFrmCadEmpresa");
    EXPECT_EQ(abertas[0].sessao.empresa, 1);
    EXPECT_EQ(abertas[1].tela, "TFrmCadeSocialAgenda");
    EXPECT_TRUE(f.gerenciador().empresas[0].selecionado);
    EXPECT_EQ(escalar("select status from fo_es_envio where id_fo_es_envio = 10").toString(), "ST");
    for (const char* t : {"TFrmCadEmpresa", "TFrmCadeSocialAgenda"}) RegistroTelas::Remove(t);
    // "Selecionar todos" ticks without storing; "Enviar" stores.
    EXPECT_EQ(f.btnSelecionar->text(), "Desmarcar todos");
    f.btnSelecionar->click();
    EXPECT_EQ(f.btnSelecionar->text(), "Selecionar todos");
    EXPECT_FALSE(f.gerenciador().empresas[0].selecionado);
    f.btnSelecionar->click();
    EXPECT_EQ(f.btnSelecionar->text(), "Desmarcar todos");
    EXPECT_EQ(escalar("select status from fo_es_envio where id_fo_es_envio = 10").toString(), "ST");
    f.btnEnviar->click();
    EXPECT_EQ(escalar("select status from fo_es_envio where id_fo_es_envio = 10").toString(), "AB");
    QUrl ajuda;
    f.abreEndereco = [&](const QUrl& u) { ajuda = u; };
    f.btnAjuda->click();
    EXPECT_EQ(ajuda, QUrl("https://www.corvanta.com.br/ajuda/eSocial"));

    // The hidden process panel.
    EXPECT_FALSE(f.pnlProcessos->isVisibleTo(&f));
    duploClique(f.pnlBotoes);
    EXPECT_TRUE(f.pnlProcessos->isVisibleTo(&f));
}

}  // namespace
