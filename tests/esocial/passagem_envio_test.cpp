// The send pass on a private template copy against the local imitation (fast
// mode, no wait in the query): the chain of stages per company, the batches
// of each stage, the rows re-sent from their event rows, the worker changes,
// and the employer's removal. Clock and waits are injected; the waits are
// recorded, never slept.
#include "apoio_lotes.h"
#include "envio_etapas.h"
#include "gera_s1000.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <filesystem>
#include <thread>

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
        // The establishment states its time record and apprentice quota.
        exec("update filiais set esocial_livrop = 3, esocial_apr_id = 0 where id_empresa = 1");
    }

    AmbientePassagens ambiente() {
        AmbientePassagens a;
        a.configuracao = contexto();
        if (semSoftwareHouse) a.configuracao.opcoes.softwareHouse = {};
        a.configuracao.hoje = [this] { return hoje_; };
        a.espera = [this](int ms, const std::atomic_bool&) {
            esperas_.push_back(ms);
            if (aoEsperar) aoEsperar();
            return true;
        };
        return a;
    }
    // A whole send pass, or with `etapa` only that on each configured company.
    void passagem(std::function<void(EtapasEnvioESocial&, int)> etapa = {}) {
        AmbientePassagens a = ambiente();
        if (etapa) {
            a.enviaEventos = false;
            a.naEmpresa = [&](PassagemESocial& p, const EmpresaPassagem& e) {
                EtapasEnvioESocial t(p, e);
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
    bool semSoftwareHouse = false;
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

using Etapa = std::function<void(EtapasEnvioESocial&, int)>;

std::vector<CasoEtapa> EtapasDoEnvio::Casos() {
    const Etapa s1010 = [](EtapasEnvioESocial& t, int e) { t.pGerarS1010(e); };
    const Etapa s220x = [](EtapasEnvioESocial& t, int e) { t.pGerarS220x(e); };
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
             t.passagem([](EtapasEnvioESocial& e, int empresa) { EXPECT_FALSE(e.pGerarS1010(empresa)); });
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
             t.passagem([](EtapasEnvioESocial& e, int empresa) { e.pGerarS1010(empresa); });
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
             t.passagem([](EtapasEnvioESocial& e, int empresa) { EXPECT_TRUE(e.pGerarS1010(empresa)); });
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
        {"SemEmpresaDeSoftwareNoConfigIni",
         [](EtapasDoEnvio& t) {
             // Neither Config.ini nor the program give the maker's data: no
             // placeholder goes, the row is ER and says what to fill.
             const DadosSoftwareHouse global = SoftwareHouseESocial();
             SoftwareHouseESocial() = {};
             t.semSoftwareHouse = true;
             t.passagem();
             SoftwareHouseESocial() = global;
             EXPECT_EQ(t.linhasDe(), (QStringList{"S0000:OK", "S1000:ER"}));
             EXPECT_TRUE(t.capturas("envio").empty());
             const int linha = t.contar("select id_fo_es_ret_lote_retorno from fo_es_ret_lote_retorno "
                                        "where classe = 'S1000'");
             const QString texto = t.col(linha, "descricao");
             for (const char* chave : {"Config.ini", "[SOFTWARE_HOUSE]", "CNPJ", "RAZAO_SOCIAL", "CONTATO",
                                       "TELEFONE", "EMAIL"})
                 EXPECT_TRUE(texto.contains(QString::fromLatin1(chave))) << chave << ": " << texto.toStdString();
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

// --- the contract change goes on the day its change takes effect

// A history change of Carlos Eduardo Souza (registration "2", 2,450.00 since
// 05/2017): the table it falls on and the day it takes effect.
struct MudancaContrato {
    const char* historico;  // "salario" (7,300.00), "funcao" (another function), "vinculo" (FUNVIN)
    QDate data;             // of the history row; ignored for "vinculo"
};
// One pass on `dia`: the S-2206 posted (its dtAlteracao and vrSalFx), or
// none; the event is accepted before the next step.
struct PassoContrato {
    QDate dia;
    const char* dtAlteracao;  // nullptr: nothing posted
    const char* vrSalFx;
};
struct CasoContrato {
    const char* nome;
    std::vector<MudancaContrato> mudancas;
    std::vector<PassoContrato> passos;
};
void PrintTo(const CasoContrato& c, std::ostream* os) { *os << c.nome; }

class AlteracaoContratual : public PassagemEnvio, public testing::WithParamInterface<CasoContrato> {};

TEST_P(AlteracaoContratual, NoDiaEmQueVigora) {
    const CasoContrato& c = GetParam();
    producao(1);
    prazo("S2206", 0);
    const int carlos =
        contar("select id_funcionario from fo_funcionarios where id_empresa = 1 and funmat = '2'");
    admissao(lote("1.1.0000000000000000001"), carlos, "OK");
    // Nothing pending but the case's changes.
    exec("delete from log_es_tables");
    for (const MudancaContrato& m : c.mudancas) {
        const QString h = QString::fromLatin1(m.historico);
        if (h == "salario")
            exec("insert into fo_f_salario (id_f_salario, id_funcionario, data, salario, motivo_alt) "
                 "values (gen_id(gen_id_fo_f_salario, 1), ?, ?, 7300.00, 'Aumento')",
                 {carlos, m.data});
        else if (h == "funcao")
            exec("insert into fo_f_funcao (id_fo_f_funcao, id_funcionario, carcod, data) "
                 "select gen_id(gen_id_fo_f_funcao, 1), ?, min(f.carcod), ? from fo_funcoes f where f.id_empresa = 1 "
                 "and f.carcod <> (select first 1 carcod from fo_f_funcao where id_funcionario = ? order by data desc)",
                 {carlos, m.data, carlos});
        else
            exec("update fo_funcionarios set funvin = 15 where id_funcionario = ?", {carlos});
    }
    const Etapa s220x = [](EtapasEnvioESocial& t, int e) { t.pGerarS220x(e); };
    for (const PassoContrato& p : c.passos) {
        SCOPED_TRACE(p.dia.toString(Qt::ISODate).toStdString());
        hoje_ = p.dia;
        const size_t antes = capturas("envio").size();
        passagem(s220x);
        const auto postados = capturas("envio");
        if (!p.dtAlteracao) {
            EXPECT_EQ(postados.size(), antes);
            continue;
        }
        ASSERT_EQ(postados.size(), antes + 1);
        const std::string& corpo = postados.back();
        EXPECT_NE(corpo.find(std::string("<dtAlteracao>") + p.dtAlteracao + "</dtAlteracao>"), std::string::npos)
            << corpo;
        EXPECT_NE(corpo.find(std::string("<vrSalFx>") + p.vrSalFx + "</vrSalFx>"), std::string::npos) << corpo;
        // Accepted: what it carried is consumed, a later change is not.
        const int linha = contar("select max(id_fo_es_ret_lote_retorno) from fo_es_ret_lote_retorno "
                                 "where classe = 'S2206'");
        DadosRetorno aceito;
        aceito.status = QStringLiteral("OK");
        ASSERT_EQ(TClassLote(db(), [this] { return hoje_; }).pAlterarRE(linha, aceito), linha);
    }
    // At the end every change went and was consumed.
    EXPECT_EQ(contar("select count(*) from log_es_tables where coalesce(status, 0) = 0 and exists "
                     "(select 1 from log_es_fields f where f.log_tables_id = log_es_tables.id)"),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    PassagemEnvio, AlteracaoContratual,
    testing::Values(
        CasoContrato{"AntesNesteMes",
                     {{"salario", QDate(2026, 11, 2)}},
                     {{QDate(2026, 11, 4), "2026-11-02", "7300.00"}, {QDate(2026, 11, 5), nullptr, nullptr}}},
        // The raise of 20/11 waits for its day; on it, it goes with that date.
        CasoContrato{"DepoisNesteMes",
                     {{"salario", QDate(2026, 11, 20)}},
                     {{QDate(2026, 11, 4), nullptr, nullptr},
                      {QDate(2026, 11, 19), nullptr, nullptr},
                      {QDate(2026, 11, 20), "2026-11-20", "7300.00"}}},
        CasoContrato{"ProximoMes",
                     {{"salario", QDate(2026, 12, 1)}},
                     {{QDate(2026, 11, 4), nullptr, nullptr},
                      {QDate(2026, 11, 30), nullptr, nullptr},
                      {QDate(2026, 12, 1), "2026-12-01", "7300.00"}}},
        // A change of the record goes today with the salary in force today;
        // the raise dated later in the month stays pending until its day.
        CasoContrato{"OutraMudancaAntesDoAumento",
                     {{"salario", QDate(2026, 11, 20)}, {"vinculo", {}}},
                     {{QDate(2026, 11, 4), "2026-11-04", "2450.00"},
                      {QDate(2026, 11, 5), nullptr, nullptr},
                      {QDate(2026, 11, 20), "2026-11-20", "7300.00"}}},
        // Two changes in one month, both in force: one event each, in the
        // order they take effect, each with the contract of its day.
        CasoContrato{"DuasNoMes",
                     {{"salario", QDate(2026, 11, 3)}, {"funcao", QDate(2026, 11, 2)}},
                     {{QDate(2026, 11, 4), "2026-11-02", "2450.00"},
                      {QDate(2026, 11, 4), "2026-11-03", "7300.00"},
                      {QDate(2026, 11, 4), nullptr, nullptr}}}),
    [](const testing::TestParamInfo<CasoContrato>& i) { return std::string(i.param.nome); });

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
    passagem([](EtapasEnvioESocial& e, int empresa) { e.pGerarS1000(empresa, false); });
    consulta();
    ASSERT_EQ(linhasDe("classe = 'S1000'"), QStringList{"S1000:OK"});

    const int antigo = lote("1.1.0000000000000000999");
    const int dois = admissao(antigo, 2, "GI", hoje_, 4);
    const int tres = admissao(antigo, 3, "GI", hoje_, 5);
    const size_t antes = capturas("envio").size();
    passagem([](EtapasEnvioESocial& e, int empresa) { e.pGerarS2200(empresa); });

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

// The routine lines of a pass (the component's start and summary of each
// call) go to the log at info level; only failures are warnings.
TEST_F(PassagemEnvio, LinhasDeRotinaNaoSaoAvisos) {
    passagem();
    ASSERT_EQ(linhasDe(), (QStringList{"S0000:OK", "S1000:EN"}));
    EXPECT_TRUE(gLinhas.join('\n').contains("Inicio")) << gLinhas.join('\n').toStdString();
    EXPECT_TRUE(gAvisos.isEmpty()) << gAvisos.join('\n').toStdString();

    // A post without an answer is one.
    exec("update fo_es_ret_lote_retorno set status = 'OK' where status = 'EN'");
    rubricasCalculadas(1);
    roteiro(R"({"http500": 4})");
    passagem([](EtapasEnvioESocial& e, int empresa) { e.pGerarS1010(empresa); });
    EXPECT_FALSE(gAvisos.isEmpty());
    EXPECT_TRUE(gAvisos.join('\n').contains("sem resposta")) << gAvisos.join('\n').toStdString();
}

// The program's exit while a post waits for a slow answer: the post ends at
// once (never the minute the service takes), the row stays EN without a
// protocol, and the next pass sends it under the same identifier.
TEST_F(PassagemEnvio, SaidaInterrompeAPostagem) {
    rubricasCalculadas(1);
    passagem([](EtapasEnvioESocial& e, int empresa) { e.pGerarS1000(empresa, false); });
    consulta();
    ASSERT_EQ(linhasDe("classe = 'S1000'"), QStringList{"S1000:OK"});

    roteiro(R"({"dormir": 60})");
    const std::string marca = imitacao().captura() + "/dormindo-envio";
    std::thread saida([&] {
        QElapsedTimer t;
        t.start();
        while (!std::filesystem::exists(marca) && t.elapsed() < 30000) QThread::msleep(20);
        parar_ = true;
    });
    const Etapa s1010 = [](EtapasEnvioESocial& t, int e) { t.pGerarS1010(e); };
    QElapsedTimer duracao;
    duracao.start();
    passagem(s1010);
    const qint64 ms = duracao.elapsed();
    saida.join();
    EXPECT_LT(ms, 30000);
    const int linha = contar("select id_fo_es_ret_lote_retorno from fo_es_ret_lote_retorno where classe = 'S1010'");
    const QString id = col(linha, "id_evento").trimmed();
    EXPECT_EQ(col(linha, "status"), "EN");
    EXPECT_EQ(id.size(), 36);
    EXPECT_TRUE(protocolo(loteDe(linha)).isEmpty());

    parar_ = false;
    roteiro("{}");
    passagem(s1010);
    EXPECT_EQ(col(linha, "id_evento").trimmed(), id);
    EXPECT_FALSE(protocolo(loteDe(linha)).isEmpty());
    EXPECT_EQ(IdsPostados(capturas("envio").back()), QStringList{id});
    consulta();
    EXPECT_EQ(col(linha, "status"), "OK");
}

// The program's exit while a post is still connecting (the service cannot
// be reached): the pass ends at once, without the grace a post whose
// request went out gets; the row stays EN for the next pass.
TEST_F(PassagemEnvio, SaidaDuranteAConexaoNaoEsperaAGraca) {
    rubricasCalculadas(1);
    passagem([](EtapasEnvioESocial& e, int empresa) { e.pGerarS1000(empresa, false); });
    consulta();
    ASSERT_EQ(linhasDe("classe = 'S1000'"), QStringList{"S1000:OK"});

    imitacao_esocial::PortaMuda muda;
    {
        std::string ini = imitacao_esocial::lerTexto(imitacao().iniEnderecos());
        const std::string de = "127.0.0.1:" + std::to_string(imitacao().porta());
        for (size_t p = ini.find(de); p != std::string::npos; p = ini.find(de, p + 1))
            ini.replace(p, de.size(), "127.0.0.1:" + std::to_string(muda.porta));
        imitacao_esocial::gravarTexto(imitacao().iniEnderecos(), ini);
    }
    std::thread saida([&] {
        QThread::msleep(1500);
        parar_ = true;
    });
    QElapsedTimer duracao;
    duracao.start();
    passagem([](EtapasEnvioESocial& t, int e) { t.pGerarS1010(e); });
    const qint64 ms = duracao.elapsed();
    saida.join();
    EXPECT_LT(ms, 1500 + kGracaPostagemMs - 1000);
    const int linha = contar("select id_fo_es_ret_lote_retorno from fo_es_ret_lote_retorno where classe = 'S1010'");
    EXPECT_EQ(col(linha, "status"), "EN");
    EXPECT_TRUE(protocolo(loteDe(linha)).isEmpty());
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
    passagem([](EtapasEnvioESocial& e, int empresa) { e.pGerarS1000(empresa, false); });
    consulta();
    roteiro(R"({"http500": 4})");
    const Etapa s1010 = [](EtapasEnvioESocial& t, int e) { t.pGerarS1010(e); };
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

// A rubric posted while every answer is lost (the imitation processes the
// batch each time and closes the connection), then renamed: the re-send
// under the recorded identifier is answered as a duplicate with the first
// receipt, which keeps the old name. The rename is not taken as sent: it
// stays pending and goes in the next pass as an alteration, accepted.
TEST_F(PassagemEnvio, MudancaAposRespostaPerdidaSaiComoAlteracao) {
    producao(1);
    rubricasCalculadas(1);
    const int rubrica = rubricas().value(0);
    passagem([](EtapasEnvioESocial& e, int empresa) { e.pGerarS1000(empresa, false); });
    consulta();
    ASSERT_EQ(linhasDe("classe = 'S1000'"), QStringList{"S1000:OK"});

    const Etapa s1010 = [](EtapasEnvioESocial& t, int e) { t.pGerarS1010(e); };
    roteiro(R"({"fechar": 4})");
    passagem(s1010);
    const int linha = contar("select id_fo_es_ret_lote_retorno from fo_es_ret_lote_retorno where classe = 'S1010'");
    ASSERT_EQ(col(linha, "status"), "EN");
    ASSERT_EQ(col(linha, "id_evento").trimmed().size(), 36);
    ASSERT_TRUE(protocolo(loteDe(linha)).isEmpty());

    exec("update fo_eventos set pronom = 'RUBRICA RENOMEADA' where id_fo_eventos = ?", {rubrica});
    const int mudanca = contar("select max(id) from log_es_tables");
    roteiro("{}");
    passagem(s1010);
    consulta();
    ASSERT_EQ(col(linha, "status"), "OK") << col(linha, "xml_retorno").toStdString();
    EXPECT_EQ(contar(QStringLiteral("select coalesce(status, 0) from log_es_tables where id = %1").arg(mudanca)), 0);

    const size_t antes = capturas("envio").size();
    passagem(s1010);
    const auto postados = capturas("envio");
    ASSERT_EQ(postados.size(), antes + 1);
    EXPECT_NE(postados.back().find("<alteracao>"), std::string::npos);
    EXPECT_NE(postados.back().find("RUBRICA RENOMEADA"), std::string::npos);
    consulta();
    EXPECT_EQ(linhasDe("classe = 'S1010'"), (QStringList{"S1010:OK", "S1010:OK"}));
    const int alteracao = contar("select max(id_fo_es_ret_lote_retorno) from fo_es_ret_lote_retorno");
    EXPECT_EQ(contar(QStringLiteral("select status from log_es_tables where id = %1").arg(mudanca)), alteracao);
}

}  // namespace
