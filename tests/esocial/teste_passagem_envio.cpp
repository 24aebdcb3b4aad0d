// The send pass on a private template copy against the local imitation (fast
// mode, no wait in the query): the chain of stages per company, the batches
// of each stage, the rows re-sent from their event rows, the worker changes,
// and the employer's removal. Clock and waits are injected; the waits are
// recorded, never slept.
#include "apoio_lotes.h"
#include "envio_etapas.h"
#include "gera_s1000.h"

#include <QRegularExpression>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

class PassagemEnvio : public LotesESocial {
protected:
    imitacao_esocial::Opcoes opcoesImitacao() const override {
        imitacao_esocial::Opcoes o;
        o.oraculo = false;
        o.aguardar = 0;
        return o;
    }
    void SetUp() override {
        LotesESocial::SetUp();
        if (HasFatalFailure()) return;
        // Company 1 of the template with the employer data S-1000 needs and
        // nothing pending.
        exec("insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod, fone, email) "
             "values (7001, 'Ana Responsável', '526.018.159-06', 1, '(41) 3322-1100', 'ana@exemplo.com.br')");
        exec("update empresas set esocial_class_trib = '99', esocial_ind_coop = 0, esocial_ind_const = 0, "
             "esocial_ind_des_folha = 0, esocial_ind_opt_reg_eletron = 0, esocial_int_ent_ed = 'N', "
             "esocial_ind_ett = 'N', esocial_prefixo = 'Zorv', id_responsavel_esocial = 7001 where id_empresa = 1");
        exec("update fo_funcionarios set funnasc_cmucod = 1");
    }

    AmbientePassagens ambiente() {
        AmbientePassagens a;
        a.configuracao = contexto();
        a.configuracao.hoje = [this] { return hoje_; };
        a.espera = [this](int ms, const std::atomic_bool&) {
            esperas_.push_back(ms);
            if (aoEsperar) aoEsperar();
            return true;
        };
        return a;
    }
    // A whole send pass, or with `etapa` only that on each configured company.
    void passagem(std::function<void(ThreadESocialGIEnvio&, int)> etapa = {}) {
        AmbientePassagens a = ambiente();
        if (etapa) {
            a.enviaEventos = false;
            a.naEmpresa = [&](PassagemESocial& p, const EmpresaPassagem& e) {
                ThreadESocialGIEnvio t(p, e);
                ASSERT_TRUE(t.pValidaLotes(e.id));
                etapa(t, e.id);
            };
        }
        PassagemESocial(TipoPassagemESocial::Envio, nomeConexao(), parar_, Sessao{}, a).Executa();
    }
    QString chave() { return escalar("select status from fo_es_envio where id_empresa = 1").toString(); }
    int carga() { return escalar("select esocial_carga_inicial from empresas where id_empresa = 1").toInt(); }
    // "S1000:EN" per event row, in row order.
    QStringList linhasDe(const QString& onde = QStringLiteral("1 = 1")) {
        QStringList r;
        QSqlQuery q = executar(db(), "select classe, status from fo_es_ret_lote_retorno where " + onde +
                                         " order by id_fo_es_ret_lote_retorno");
        while (q.next()) r << q.value(0).toString().trimmed() + ":" + q.value(1).toString().trimmed();
        return r;
    }

    // A batch of company 1, with a protocol when given.
    int lote(const QString& protocolo = {}) {
        const int l = novoLote();
        if (!protocolo.isEmpty())
            exec("update fo_es_ret_lote set protocolo_envio = ? where id_fo_es_ret_lote = ?", {protocolo, l});
        return l;
    }
    // An event row as the bookkeeping holds it.
    int registro(int lote, const QString& classe, const QString& tabela, const QString& campo, int idCampo,
                 const QString& status, const QDate& agenda = {}, int sequencia = 1) {
        DadosRetorno d;
        d.tabela = tabela;
        d.campo = campo;
        d.idCampo = idCampo;
        d.status = status;
        d.agendaDt = agenda;
        d.sequencia = sequencia;
        return TClassLote(db(), [this] { return hoje_; }).pInserirRE(lote, 0, classe, d);
    }
    int admissao(int lote, int funcionario, const QString& status, const QDate& agenda = {}, int sequencia = 1) {
        return registro(lote, "S2200", "FO_FUNCIONARIOS", "ID_FUNCIONARIO", funcionario, status, agenda, sequencia);
    }
    // The official environment: phase 2 before the initial load, 4 after it.
    void producao(int carga) {
        exec("update empresas set esocial_ambiente = 0, esocial_carga_inicial = ? where id_empresa = 1", {carga});
    }
    void prazo(const QString& classe, int dias) {
        exec("update fo_es_tabela_prazo set prazo_qtde = ? where eventos_cod = ?", {dias, classe});
    }
    // The first `n` rubrics of the company, by code, calculated in 05/2018.
    void rubricasCalculadas(int n) {
        exec(QStringLiteral("insert into fo_eventos_calculados (id_eventos_calculados, id_funcionario, procod, ano, "
                            "mes, movimento, id_fo_eventos, id_empresa, id_filial, departamento, referencia, valor, "
                            "data) select first %1 r.id_fo_eventos, 1, r.procod, 2018, 5, 1, r.id_fo_eventos, 1, 1, "
                            "1, 0, 0, date '2018-05-31' from fo_eventos r where r.id_empresa = 1 order by r.procod")
                 .arg(n));
    }
    QList<int> rubricas() {
        QList<int> r;
        QSqlQuery q = executar(db(), "select r.id_fo_eventos from fo_eventos r where exists (select 1 from "
                                     "fo_eventos_calculados c where c.id_fo_eventos = r.id_fo_eventos) order by r.procod");
        while (q.next()) r << q.value(0).toInt();
        return r;
    }
    int loteDe(int linha) { return col(linha, "id_fo_es_ret_lote").toInt(); }
    QString protocolo(int lote) { return colLote(lote, "protocolo_envio").toString().trimmed(); }
    int contar(const QString& sql) { return escalar(sql).toInt(); }

    QDate hoje_{2026, 11, 4};  // a Wednesday
    std::function<void()> aoEsperar;
};

// Phase 1 stage by stage: each pass goes only as far as the bookkeeping
// allows (S-1000 waits for its result before the establishments go, the
// tables before the admissions), and the pass after the last accepted
// admission ends the initial load.
TEST_F(PassagemEnvio, CargaInicialDaFase1EtapaPorEtapa) {
    passagem();
    EXPECT_EQ(linhasDe(), (QStringList{"S0000:OK", "S1000:EN"}));
    consulta();
    passagem();
    EXPECT_EQ(linhasDe("classe = 'S1005'"), QStringList{"S1005:EN"});
    consulta();
    passagem();
    // The template's lotation, its nine functions and two schedules of active employees.
    EXPECT_EQ(linhasDe("classe in ('S1020', 'S1030', 'S1050')").size(), 12);
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where classe = 'S2200'").toInt(), 0);
    consulta();
    passagem();
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where classe = 'S2200' and status = 'EN'").toInt(), 12);
    EXPECT_EQ(chave(), "AB");
    consulta();
    passagem();
    EXPECT_EQ(chave(), "OK");
    EXPECT_EQ(carga(), 1);
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where status <> 'OK'").toInt(), 0);
}

// --- the stage cases, one fresh company each

class EtapasDoEnvio;
struct CasoEtapa {
    const char* nome;
    std::function<void(EtapasDoEnvio&)> roda;
};

// The case's name where a test list shows its parameter.
void PrintTo(const CasoEtapa& c, std::ostream* os) { *os << c.nome; }

class EtapasDoEnvio : public PassagemEnvio, public testing::WithParamInterface<CasoEtapa> {
public:
    static std::vector<CasoEtapa> Casos();
};

using Etapa = std::function<void(ThreadESocialGIEnvio&, int)>;

std::vector<CasoEtapa> EtapasDoEnvio::Casos() {
    const Etapa s1010 = [](ThreadESocialGIEnvio& t, int e) { t.pGerarS1010(e); };
    const Etapa s220x = [](ThreadESocialGIEnvio& t, int e) { t.pGerarS220x(e); };
    return {
        {"SemCertificado",
         [](EtapasDoEnvio& t) {
             t.exec("update empresas set esocial_id_certificado = null where id_empresa = 1");
             t.exec("update fo_es_envio set certificado = 1 where id_empresa = 1");
             t.passagem();
             EXPECT_EQ(t.contar("select certificado from fo_es_envio where id_empresa = 1"), 0);
             EXPECT_EQ(t.contar("select count(*) from fo_es_ret_lote"), 0);
             EXPECT_TRUE(t.capturas("envio").empty());
         }},
        {"PendenciaRetemAEmpresaAteSerBaixada",
         [](EtapasDoEnvio& t) {
             t.exec("update empresas set esocial_ind_coop = 4 where id_empresa = 1");  // not one of 0..3
             t.passagem();
             EXPECT_EQ(t.linhasDe(), QStringList{"S0000:ER"});
             // Fixed, but the row is not written off yet: the company stays out.
             t.exec("update empresas set esocial_ind_coop = 0 where id_empresa = 1");
             t.passagem();
             EXPECT_EQ(t.linhasDe(), QStringList{"S0000:ER"});
             EXPECT_TRUE(t.capturas("envio").empty());
             t.exec("update fo_es_ret_lote_retorno set status = 'BX'");
             t.passagem();
             EXPECT_EQ(t.linhasDe(), (QStringList{"S0000:BX", "S0000:OK", "S1000:EN"}));
         }},
        {"VerificacaoIncompletaNaoGravaNada",
         [](EtapasDoEnvio& t) {
             // A rule naming a table that is no identifier stops the check.
             t.exec("insert into log_es_tabelas (id_log_es_tabelas, tabela, log, campo_id, campo_key) "
                    "values (900, 'AAA; DELETE', 0, 'ID', 'ID')");
             t.exec("insert into log_es_campos (id_log_es_campos, id_log_es_tabelas, campo, nome_usuario, local, "
                    "obrigatorio, log) values (9000, 900, 'X', 'X', 'X', 1, 0)");
             t.passagem();
             EXPECT_EQ(t.contar("select count(*) from fo_es_ret_lote"), 0);
             EXPECT_TRUE(t.capturas("envio").empty());
             EXPECT_TRUE(gLinhas.join('\n').contains("Verificação de pendências incompleta"))
                 << gLinhas.join('\n').toStdString();
             // Left to the next pass, which checks again.
             t.exec("delete from log_es_tabelas where id_log_es_tabelas = 900");
             t.passagem();
             EXPECT_EQ(t.linhasDe(), (QStringList{"S0000:OK", "S1000:EN"}));
         }},
        {"Fase2TerminaComAsTabelas",
         [](EtapasDoEnvio& t) {
             t.producao(0);
             // Pass 1 S0000 and S-1000, 2 the establishment, 3 the lotation,
             // functions and schedules, 4 ends the load: each accepted at once.
             int passagens = 0;
             while (t.chave() == "AB" && passagens < 6) {
                 t.passagem();
                 ++passagens;
                 t.exec("update fo_es_ret_lote_retorno set status = 'OK' where status = 'EN'");
             }
             EXPECT_EQ(passagens, 4);
             EXPECT_EQ(t.chave(), "OK");
             EXPECT_EQ(t.carga(), 1);
             EXPECT_EQ(t.contar("select count(*) from fo_es_ret_lote_retorno where classe starting 'S2'"), 0);
         }},
        {"CentoEVinteRubricasEmLotesDe50",
         [](EtapasDoEnvio& t) {
             // Every rubric of the template with a nature, so that all 120 go.
             t.exec("update fo_eventos set cod_nat_rubrica = 1000 where coalesce(cod_nat_rubrica, 0) = 0");
             t.rubricasCalculadas(120);
             std::vector<size_t> postadosNaEspera;
             t.aoEsperar = [&] { postadosNaEspera.push_back(t.capturas("envio").size()); };
             t.passagem([](ThreadESocialGIEnvio& e, int empresa) { EXPECT_FALSE(e.pGerarS1010(empresa)); });
             QList<int> tamanhos;
             QStringList protocolos;
             QSqlQuery q = executar(t.db(),
                                    "select l.protocolo_envio, count(*) from fo_es_ret_lote l join "
                                    "fo_es_ret_lote_retorno r on r.id_fo_es_ret_lote = l.id_fo_es_ret_lote where "
                                    "r.classe = 'S1010' and r.status = 'EN' group by l.id_fo_es_ret_lote, "
                                    "l.protocolo_envio order by l.id_fo_es_ret_lote");
             while (q.next()) {
                 protocolos << q.value(0).toString();
                 tamanhos << q.value(1).toInt();
             }
             EXPECT_EQ(tamanhos, (QList<int>{50, 50, 20})) << t.linhasDe("status = 'ER'").join(' ').toStdString();  // 120 = 50 + 50 + 20
             EXPECT_EQ(QSet<QString>(protocolos.begin(), protocolos.end()).size(), 3);
             EXPECT_FALSE(protocolos.contains(QString()));
             // Each send waits once after its post, and the stage once more
             // after each batch and at its end.
             EXPECT_EQ(t.esperas_, std::vector<int>(6, kPausaEntreLotesMs));
             EXPECT_EQ(postadosNaEspera, (std::vector<size_t>{1, 1, 2, 2, 3, 3}));
         }},
        {"AlteracaoDeRubricaNaFase3",
         [](EtapasDoEnvio& t) {
             t.producao(1);
             t.rubricasCalculadas(1);
             const int rubrica = t.rubricas().value(0);
             t.registro(t.lote("1.1.0000000000000000001"), "S1010", "FO_EVENTOS", "ID_FO_EVENTOS", rubrica, "OK");
             t.exec("update fo_eventos set pronom = 'RUBRICA RENOMEADA' where id_fo_eventos = ?", {rubrica});
             const int mudanca = t.contar("select max(id) from log_es_tables");
             ASSERT_GT(mudanca, 0);
             t.passagem([](ThreadESocialGIEnvio& e, int empresa) { e.pGerarS1010(empresa); });
             EXPECT_EQ(t.linhasDe(), (QStringList{"S1010:OK", "S1010:EN"}));
             EXPECT_EQ(t.contar("select max(id_log) from fo_es_ret_lote_retorno"), mudanca);
             const auto postados = t.capturas("envio");
             ASSERT_EQ(postados.size(), 1u);
             EXPECT_NE(postados[0].find("<alteracao>"), std::string::npos);
             EXPECT_NE(postados[0].find("RUBRICA RENOMEADA"), std::string::npos);
         }},
        {"AlteracaoDeRubricaIgnoradaNaFase2",
         [](EtapasDoEnvio& t) {
             t.producao(0);
             t.rubricasCalculadas(1);
             const int rubrica = t.rubricas().value(0);
             t.registro(t.lote("1.1.0000000000000000001"), "S1010", "FO_EVENTOS", "ID_FO_EVENTOS", rubrica, "OK");
             t.exec("update fo_eventos set pronom = 'RUBRICA RENOMEADA' where id_fo_eventos = ?", {rubrica});
             t.passagem([](ThreadESocialGIEnvio& e, int empresa) { EXPECT_TRUE(e.pGerarS1010(empresa)); });
             EXPECT_EQ(t.linhasDe(), QStringList{"S1010:OK"});
             EXPECT_TRUE(t.capturas("envio").empty());
         }},
        {"AgendadaSaiNoSeuDiaEmLoteProprio",
         [s1010](EtapasDoEnvio& t) {
             t.rubricasCalculadas(2);
             const QList<int> r = t.rubricas();
             // Both scheduled in a batch that was already sent with other events.
             const int antigo = t.lote("1.2.0000000000000000777");
             const int amanha = t.registro(antigo, "S1010", "FO_EVENTOS", "ID_FO_EVENTOS", r[0], "GI",
                                           QDate(2026, 11, 5), 7);
             const int janeiro = t.registro(antigo, "S1010", "FO_EVENTOS", "ID_FO_EVENTOS", r[1], "GI",
                                            QDate(2027, 1, 5), 8);
             t.passagem(s1010);
             EXPECT_EQ(t.col(amanha, "status"), "GI");
             EXPECT_TRUE(t.capturas("envio").empty());

             t.hoje_ = QDate(2026, 11, 5);
             t.passagem(s1010);
             EXPECT_EQ(t.col(amanha, "status"), "EN");
             EXPECT_EQ(t.col(amanha, "sequencia").toInt(), 1);  // the day's first event, not its old 7
             const int novo = t.loteDe(amanha);
             EXPECT_NE(novo, antigo);
             EXPECT_FALSE(t.protocolo(novo).isEmpty());
             EXPECT_EQ(t.protocolo(antigo), "1.2.0000000000000000777");
             EXPECT_EQ(t.capturas("envio").size(), 1u);

             // 05/01 comes after 10/12 of the year before, whatever the text says.
             t.hoje_ = QDate(2026, 12, 10);
             t.passagem(s1010);
             EXPECT_EQ(t.col(janeiro, "status"), "GI");
             EXPECT_EQ(t.capturas("envio").size(), 1u);
         }},
        {"S2205EmEsperaNaoGeraOutro",
         [s220x](EtapasDoEnvio& t) {
             t.producao(1);
             const int aceito = t.lote("1.1.0000000000000000001");
             t.admissao(aceito, 1, "OK");
             t.admissao(aceito, 2, "OK");
             t.registro(t.lote("1.1.0000000000000000002"), "S2205", "FO_FUNCIONARIOS", "ID_FUNCIONARIO", 1, "EN");
             t.exec("update fo_funcionarios set funnom = funnom || ' JR' where id_funcionario in (1, 2)");
             t.passagem(s220x);
             // Employee 2 gets one, scheduled for its deadline (2 days: Friday 06/11).
             EXPECT_EQ(t.linhasDe("classe = 'S2205'"), (QStringList{"S2205:EN", "S2205:GI"}));
             EXPECT_EQ(t.contar("select count(*) from fo_es_ret_lote_retorno where classe = 'S2205' and "
                                "id_campo = 2 and agenda_dt = date '2026-11-06'"),
                       1);
             EXPECT_TRUE(t.capturas("envio").empty());
         }},
        {"S2206CarregaAMaisAntigaEConsomeAsDuas",
         [s220x](EtapasDoEnvio& t) {
             t.producao(1);
             t.prazo("S2206", 0);
             t.admissao(t.lote("1.1.0000000000000000001"), 1, "OK");
             t.exec("update fo_funcionarios set funvin = 15 where id_funcionario = 1");
             const int primeira = t.contar("select max(id) from log_es_tables");
             t.exec("update fo_funcionarios set funvin = 10 where id_funcionario = 1");
             const int segunda = t.contar("select max(id) from log_es_tables");
             ASSERT_GT(segunda, primeira);
             t.passagem(s220x);
             EXPECT_EQ(t.linhasDe("classe starting 'S220'"), (QStringList{"S2200:OK", "S2206:EN"}));
             const int linha = t.contar("select id_fo_es_ret_lote_retorno from fo_es_ret_lote_retorno "
                                        "where classe = 'S2206'");
             EXPECT_EQ(t.col(linha, "id_log").toInt(), primeira);
             EXPECT_EQ(t.capturas("envio").size(), 1u);
             DadosRetorno aceito;
             aceito.status = QStringLiteral("OK");
             TClassLote(t.db()).pAlterarRE(linha, aceito);
             EXPECT_EQ(t.contar(QStringLiteral("select count(*) from log_es_tables where id in (%1, %2) and "
                                               "status = %3")
                                    .arg(primeira)
                                    .arg(segunda)
                                    .arg(linha)),
                       2);
         }},
        {"ExclusaoDoEmpregadorUmaVez",
         [](EtapasDoEnvio& t) {
             t.exec("update fo_es_envio set status = 'ZE', evento = 'S9999' where id_empresa = 1");
             t.passagem();
             EXPECT_EQ(t.linhasDe(), QStringList{"S1000:EN"});
             const auto postados = t.capturas("envio");
             ASSERT_EQ(postados.size(), 1u);
             EXPECT_NE(postados[0].find(kNomeRemocaoEmpregador), std::string::npos);
             t.passagem();
             EXPECT_EQ(t.linhasDe(), QStringList{"S1000:EN"});
             EXPECT_EQ(t.capturas("envio").size(), 1u);
         }},
    };
}

TEST_P(EtapasDoEnvio, Caso) { GetParam().roda(*this); }

INSTANTIATE_TEST_SUITE_P(PassagemEnvio, EtapasDoEnvio, testing::ValuesIn(EtapasDoEnvio::Casos()),
                         [](const testing::TestParamInfo<CasoEtapa>& i) { return std::string(i.param.nome); });

// --- the mends

// The event identifiers of a posted batch, in order.
QStringList IdsPostados(const std::string& corpo) {
    QStringList r;
    static const QRegularExpression id(QStringLiteral("<evento Id=\"(ID\\d{34})\""));
    for (auto m = id.globalMatch(QString::fromStdString(corpo)); m.hasNext();) r << m.next().captured(1);
    return r;
}

// Two admissions due today met while the stage's open batch holds other
// admissions: the open batch goes first, each due row in a batch of its
// own (never back into the batch it was scheduled in, which has a protocol
// already), every batch with its own protocol, and every row accepted.
TEST_F(PassagemEnvio, AdmissoesVencidasComLoteAbertoCadaLoteComSeuProtocolo) {
    producao(1);
    prazo("S2200", 0);
    // The imitation knows the employer first.
    passagem([](ThreadESocialGIEnvio& e, int empresa) { e.pGerarS1000(empresa, false); });
    consulta();
    ASSERT_EQ(linhasDe("classe = 'S1000'"), QStringList{"S1000:OK"});

    const int antigo = lote("1.1.0000000000000000999");
    const int dois = admissao(antigo, 2, "GI", hoje_, 4);
    const int tres = admissao(antigo, 3, "GI", hoje_, 5);
    const size_t antes = capturas("envio").size();
    passagem([](ThreadESocialGIEnvio& e, int empresa) { e.pGerarS2200(empresa); });

    // By registration number: 1, 10, 11, 12 in the open batch, then 2 and 3
    // each alone, then 4 to 9.
    const auto postados = capturas("envio");
    ASSERT_EQ(postados.size() - antes, 4u);
    std::vector<int> tamanhos;
    for (size_t i = antes; i < postados.size(); ++i) tamanhos.push_back(int(IdsPostados(postados[i]).size()));
    EXPECT_EQ(tamanhos, (std::vector<int>{4, 1, 1, 6}));
    EXPECT_EQ(protocolo(antigo), "1.1.0000000000000000999");
    EXPECT_NE(loteDe(dois), antigo);
    EXPECT_NE(loteDe(tres), loteDe(dois));
    EXPECT_EQ(contar("select count(distinct l.protocolo_envio) from fo_es_ret_lote l join fo_es_ret_lote_retorno r "
                     "on r.id_fo_es_ret_lote = l.id_fo_es_ret_lote where r.classe = 'S2200'"),
              4);

    consulta();
    EXPECT_EQ(contar("select count(*) from fo_es_ret_lote_retorno where classe = 'S2200' and status = 'OK'"), 12);
    EXPECT_EQ(contar("select count(*) from fo_es_ret_lote_retorno where status <> 'OK'"), 0);
}

// "Reprocessar/Reenviar" turned an S-1000 row GI for today: the next pass
// sends it at once and goes no further until it is accepted.
TEST_F(PassagemEnvio, S1000ReprocessadoSaiNaProximaPassagem) {
    const int semProtocolo = lote();
    const int linha = registro(semProtocolo, "S1000", "EMPRESAS", "ID_EMPRESA", 1, "GI", hoje_, 3);
    passagem();
    EXPECT_EQ(col(linha, "status"), "EN");
    EXPECT_FALSE(protocolo(loteDe(linha)).isEmpty());
    EXPECT_EQ(capturas("envio").size(), 1u);
    EXPECT_EQ(contar("select count(*) from fo_es_ret_lote_retorno where classe <> 'S1000' and classe <> 'S0000'"), 0);
}

// Rows whose post never got an answer come back as MI: each is built again
// with the identifier it was signed with, keeps the identifier's last five
// digits as its sequence, travels in a batch of its own, and is accepted.
TEST_F(PassagemEnvio, LinhaNuncaConfirmadaReenviadaComSeuIdentificador) {
    rubricasCalculadas(2);
    // The imitation knows the employer first.
    passagem([](ThreadESocialGIEnvio& e, int empresa) { e.pGerarS1000(empresa, false); });
    consulta();
    roteiro(R"({"http500": 4})");
    const Etapa s1010 = [](ThreadESocialGIEnvio& t, int e) { t.pGerarS1010(e); };
    passagem(s1010);
    QList<int> linhas;
    QStringList ids;
    QSqlQuery q = executar(db(), "select id_fo_es_ret_lote_retorno, id_evento from fo_es_ret_lote_retorno "
                                 "where classe = 'S1010' order by 1");
    while (q.next()) {
        linhas << q.value(0).toInt();
        ids << q.value(1).toString().trimmed();
    }
    ASSERT_EQ(linhas.size(), 2);
    ASSERT_EQ(ids[0].size(), 36);
    ASSERT_EQ(ids[1].size(), 36);
    EXPECT_TRUE(protocolo(loteDe(linhas[0])).isEmpty());

    // The day's counter has moved on to 40: a new sequence would be 41.
    exec("update fo_es_ret_lote set sequencia = 40, dh_recepcao = ? where id_empresa = 1",
         {QDateTime(hoje_, QTime(9, 0))});
    passagem(s1010);
    QSet<int> lotes;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(col(linhas[i], "status"), "EN");
        EXPECT_EQ(col(linhas[i], "id_evento").trimmed(), ids[i]);
        EXPECT_EQ(col(linhas[i], "sequencia").toInt(), ids[i].right(5).toInt());
        EXPECT_FALSE(protocolo(loteDe(linhas[i])).isEmpty());
        lotes.insert(loteDe(linhas[i]));
    }
    EXPECT_EQ(lotes.size(), 2);
    const auto postados = capturas("envio");
    ASSERT_GE(postados.size(), 2u);
    EXPECT_EQ(IdsPostados(postados[postados.size() - 2]) + IdsPostados(postados.back()), ids);

    consulta();
    for (int l : linhas) EXPECT_EQ(col(l, "status"), "OK") << col(l, "xml_retorno").toStdString();
}

}  // namespace
