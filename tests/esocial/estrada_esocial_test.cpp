// The whole eSocial road of one company against the local imitation in
// oracle mode (every batch checked by the official schema, every event's
// signature by the test CA): the pending-data check, the employer, its
// establishment, the tables, the admissions of the test load and the end
// of the load; the move to the official environment through the company
// registry's rules, the tables again, the scheduled admissions and the
// changes of continuous operation; the refused event, the lost answers and
// the duplicate; the test-base reset. The passes are called directly, on a
// clock and waits of the test.
#include "agenda_esocial.h"
#include "apoio_lotes.h"
#include "cad_empresa.h"
#include "classe_lote.h"
#include "dm_conexao_sql.h"
#include "gerenciador_esocial.h"
#include "mensagens.h"
#include "pendencias_esocial.h"
#include "servicos_esocial_zorv.h"
#include "teste_widgets.h"

#include <QSet>
#include <QSqlQuery>

#include <functional>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

// One event row as the road reads it.
struct Evento {
    int id = 0;
    int lote = 0;
    QString classe, status, idEvento, protocolo, recibo;
    int idCampo = 0, sequencia = 0, codigo = 0;
    QDate agenda;
};

class EstradaESocial : public LotesESocial {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        LotesESocial::SetUp();
        if (HasFatalFailure()) return;
        montaEmpresa();
        ASSERT_FALSE(HasFatalFailure());
    }

    // Company 1 of the template as a clerk leaves it before switching it
    // on: test environment from 01/07/2018, prefix "X", the head office
    // 11.222.333/0001-81, the person responsible for eSocial, the union,
    // lotation, department, function and schedule (grade and days) of the
    // sample, the rubrics 1, 2 and 501 calculated since 04/2018, and two
    // employees, Ana Paula with her dependant and Carlos Eduardo.
    void montaEmpresa() {
        exec("insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod, fone, email, esocial) "
             "values (7001, 'Ana Responsável', '526.018.159-06', 1, '(41) 3322-1100', 'ana@exemplo.com.br', 1)");
        exec("update empresas set esocial_class_trib = '99', esocial_ind_coop = 0, esocial_ind_const = 0, "
             "esocial_ind_des_folha = 0, esocial_ind_opt_reg_eletron = 0, esocial_int_ent_ed = 'N', "
             "esocial_ind_ett = 'N', esocial_prefixo = 'X', id_responsavel_esocial = 7001, "
             "esocial_data_inicial = '2018-07-01', esocial_carga_inicial = 0 where id_empresa = 1");
        // The establishment states its time record and apprentice quota.
        exec("update filiais set esocial_livrop = 3, esocial_apr_id = 0 where id_empresa = 1");
        ana = funcionario("1");
        carlos = funcionario("2");
        ASSERT_GT(ana, 0);
        ASSERT_GT(carlos, 0);
        // Only the two of them: the other employees and their histories go.
        const QVariantList dois{ana, carlos};
        for (const char* t : {"fo_f_salario", "fo_f_funcao", "fo_f_departamento", "fo_f_horario_grade",
                              "fo_funcionarios_ferias", "fo_funcionarios_dep"})
            exec(QStringLiteral("delete from %1 where id_funcionario in (select id_funcionario from fo_funcionarios "
                                "where id_empresa = 1 and id_funcionario not in (?, ?))")
                     .arg(QLatin1String(t)),
                 dois);
        exec("delete from fo_funcionarios where id_empresa = 1 and id_funcionario not in (?, ?)", dois);
        exec("update fo_funcionarios set funnasc_cmucod = funcmucod, funmae = 'Maria Souza' where id_empresa = 1");
        // Both in the administration, Ana's function for both.
        exec("update fo_f_funcao set carcod = (select carcod from fo_f_funcao where id_funcionario = ?) "
             "where id_funcionario = ?",
             {ana, carlos});
        // The rubrics of the payrolls since April 2018.
        for (int procod : {1, 2, 501}) {
            const int rubrica =
                escalar("select id_fo_eventos from fo_eventos where id_empresa = 1 and procod = ?", {procod}).toInt();
            ASSERT_GT(rubrica, 0) << procod;
            rubricas << rubrica;
            exec("insert into fo_eventos_calculados (id_eventos_calculados, id_funcionario, procod, ano, mes, "
                 "movimento, id_fo_eventos, id_empresa, id_filial, departamento, referencia, valor, data) "
                 "values (gen_id(gen_id_fo_cad_det, 1), ?, ?, 2018, 4, 1, ?, 1, 1, 1, 30, 100, '2018-04-30')",
                 {ana, procod, rubrica});
        }
        // The registry as it stands before the company is switched on: no
        // change of it is pending.
        for (const char* t : {"log_es_fields", "log_es_keys", "log_es_tables"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }

    int funcionario(const char* matricula) {
        return escalar("select id_funcionario from fo_funcionarios where id_empresa = 1 and funmat = ?", {matricula})
            .toInt();
    }

    // The clock of the passes and of the bookkeeping.
    ContextoConfiguracao contextoEstrada() {
        ContextoConfiguracao c = contexto();
        c.hoje = [this] { return hoje; };
        return c;
    }
    // The component's clock, which stamps the event identifiers, reads the
    // test's day and moves one minute at each pass: passes run back to back
    // here, never twice in one second as the identifiers need.
    AmbientePassagens ambiente() {
        AmbientePassagens a;
        a.configuracao = contextoEstrada();
        a.espera = espera();
        const int minuto = ++passagens_;
        a.naEmpresa = [this, minuto](PassagemESocial& p, const EmpresaPassagem&) {
            p.componente().Relogio = [this, minuto] {
                return DataHora::dataHora(hoje.year(), hoje.month(), hoje.day(), 8 + minuto / 60, minuto % 60, 0);
            };
        };
        return a;
    }
    Sessao sessao() const {
        Sessao s;
        s.movimento = QDate(hoje.year(), hoje.month(), 1);
        return s;
    }
    // One send pass, then one query pass.
    void envia() {
        gLinhas.clear();
        PassagemESocial(TipoPassagemESocial::Envio, nomeConexao(), parar_, sessao(), ambiente()).Executa();
    }
    void consultaEstrada() {
        PassagemESocial(TipoPassagemESocial::Consulta, nomeConexao(), parar_, sessao(), ambiente()).Executa();
    }
    void enviaEConsulta() {
        envia();
        consultaEstrada();
    }

    // The live rows of a class, in id order.
    QList<Evento> eventos(const QString& classe, const QString& status = {}) {
        QString sql = QStringLiteral(
            "select r.id_fo_es_ret_lote_retorno, r.id_fo_es_ret_lote, r.classe, r.status, r.id_evento, "
            "l.protocolo_envio, r.recibo, r.id_campo, r.sequencia, r.codigo, r.agenda_dt "
            "from fo_es_ret_lote_retorno r join fo_es_ret_lote l on l.id_fo_es_ret_lote = r.id_fo_es_ret_lote "
            "where l.id_empresa = 1 and r.classe = ?");
        QVariantList v{classe};
        if (!status.isEmpty()) {
            sql += QStringLiteral(" and r.status = ?");
            v << status;
        }
        QSqlQuery q = executar(db(), sql + QStringLiteral(" order by 1"), v);
        QList<Evento> r;
        while (q.next()) {
            Evento e;
            e.id = q.value(0).toInt();
            e.lote = q.value(1).toInt();
            e.classe = q.value(2).toString();
            e.status = q.value(3).toString();
            e.idEvento = q.value(4).toString();
            e.protocolo = q.value(5).toString();
            e.recibo = q.value(6).toString();
            e.idCampo = q.value(7).toInt();
            e.sequencia = q.value(8).toInt();
            e.codigo = q.value(9).toInt();
            e.agenda = q.value(10).toDate();
            r << e;
        }
        return r;
    }
    QString chave(const char* coluna) {
        return escalar(QStringLiteral("select %1 from fo_es_envio where id_empresa = 1").arg(QLatin1String(coluna)))
            .toString();
    }
    int cargaInicial() { return escalar("select esocial_carga_inicial from empresas where id_empresa = 1").toInt(); }
    // Every row of the classes given is OK.
    void todosOK(const QStringList& classes) {
        for (const QString& c : classes) {
            const QList<Evento> l = eventos(c);
            EXPECT_FALSE(l.isEmpty()) << c.toStdString();
            for (const Evento& e : l) EXPECT_EQ(e.status, "OK") << c.toStdString() << " " << e.id;
        }
    }


    // The request of the n-th post to the send service, the batch (the
    // body's eSocial element) cut out of its envelope.
    std::string loteCapturado(size_t n) {
        const std::vector<std::string> pedidos = capturas("envio");
        if (n >= pedidos.size()) return {};
        const std::string& p = pedidos[n];
        const size_t inicio = p.find("<eSocial");
        const size_t fim = p.rfind("</eSocial>");
        if (inicio == std::string::npos || fim == std::string::npos) return {};
        return p.substr(inicio, fim + 10 - inicio);
    }
    size_t postagens() { return capturas("envio").size(); }
    // The address path of every post to the send service, in order.
    std::vector<std::string> caminhosEnvio() {
        namespace fs = std::filesystem;
        std::vector<fs::path> arquivos;
        for (const auto& e : fs::directory_iterator(imitacao().captura()))
            if (e.path().filename().string().find("-envio.json") != std::string::npos) arquivos.push_back(e.path());
        std::sort(arquivos.begin(), arquivos.end());
        std::vector<std::string> r;
        for (const auto& a : arquivos) {
            const std::string j = imitacao_esocial::lerTexto(a);
            const size_t i = j.find("\"caminho\"");
            r.push_back(i == std::string::npos ? j : j.substr(i, j.find(',', i) - i));
        }
        return r;
    }
    QString xmlEnvio(int linha) { return col(linha, "xml_envio"); }
    // Every event row of the company, one a line, for a failure's message.
    std::string resumo() {
        QSqlQuery q = executar(db(), "select r.id_fo_es_ret_lote_retorno, r.classe, r.status, r.id_campo, "
                                     "r.agenda_dt, r.id_fo_es_ret_lote from fo_es_ret_lote_retorno r "
                                     "order by 1");
        std::string r;
        while (q.next())
            r += QStringLiteral("%1 %2 %3 campo %4 agenda %5 lote %6\n")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toString(), q.value(2).toString())
                     .arg(q.value(3).toInt())
                     .arg(q.value(4).toDate().toString(Qt::ISODate))
                     .arg(q.value(5).toInt())
                     .toStdString();
        return r + gLinhas.join('\n').toStdString();
    }

    // The switch as the manager leaves it when the clerk turns it on.
    void liga(int processo = 1) {
        exec("update fo_es_envio set status = 'AB', processo = ?, evento = null where id_empresa = 1", {processo});
    }
    // From the switch AB to the end of the test load, with the imitation
    // answering at the first query.
    void cargaDeTeste() {
        roteiro(R"({"aguardar": 0})");
        for (int i = 0; i < 8 && chave("status") != "OK"; ++i) enviaEConsulta();
        ASSERT_EQ(chave("status"), "OK") << gLinhas.join('\n').toStdString();
    }
    // The company's environment saved in its registry, as the clerk does.
    void salvaAmbiente(int ambiente) {
        ControladorRegistro dados;
        CadEmpresa regras(&dados);
        dados.DefineConexao(db());
        regras.Configura();
        regras.pEmpresa = 1;
        ASSERT_TRUE(regras.Abre() && regras.Alterar());
        dados.DefineValor("ESOCIAL_AMBIENTE", ambiente);
        ASSERT_TRUE(regras.Gravar()) << (msgs_->textos().empty() ? "" : msgs_->textos().back().toStdString());
    }

    GravadorDeMensagens msgs_;

    QDate hoje{2026, 11, 2};  // a Monday
    int passagens_ = 0;
    int ana = 0, carlos = 0;
    QList<int> rubricas;
};

// The fixture leaves nothing for the clerk to fix.
TEST_F(EstradaESocial, EmpresaSemPendencias) {
    AnalisePendencias a(db());
    a.hoje = [this] { return hoje; };
    a.origemSchemas = imitacao_esocial::pastaSchemas();
    QTemporaryDir pasta;
    a.pastaSchemas = (pasta.path() + "/").toStdString();
    QList<EmpresaPendencia> empresas = CarregarEmpresasPendencia(db(), 1, true);
    ASSERT_EQ(empresas.size(), 1);
    empresas[0].selecionado = true;
    const ResultadoPendencias r = a.Analisar(empresas);
    QStringList linhas;
    for (const LinhaPendencia& l : r.linhas) linhas << l.tabela + ":" + l.Local + l.Descricao;
    EXPECT_TRUE(r.semPendencias()) << r.motivo.toStdString() << "\n" << linhas.join('\n').toStdString();
}

// Steps of the test load: the pending-data row, the employer, its
// establishment, the tables, the admissions, the end of the load.
TEST_F(EstradaESocial, CargaNoAmbienteDeTeste) {
    // 1. The first pass: the check passes; the employer goes at once.
    envia();
    const QList<Evento> s0000 = eventos("S0000");
    ASSERT_EQ(s0000.size(), 1) << gLinhas.join('\n').toStdString();
    EXPECT_EQ(s0000[0].status, "OK");
    QList<Evento> s1000 = eventos("S1000");
    ASSERT_EQ(s1000.size(), 1) << gLinhas.join('\n').toStdString();
    EXPECT_EQ(s1000[0].status, "EN");
    EXPECT_FALSE(s1000[0].protocolo.isEmpty());
    EXPECT_EQ(colLote(s1000[0].lote, "cod_resposta").toInt(), 201);
    EXPECT_EQ(s1000[0].idEvento.size(), 36);
    EXPECT_TRUE(s1000[0].idEvento.startsWith("ID11122233300000020")) << s1000[0].idEvento.toStdString();
    EXPECT_TRUE(xmlEnvio(s1000[0].id).contains("evtInfoEmpregador"));
    EXPECT_TRUE(col(s1000[0].id, "xml_envio_retorno").startsWith("Código Retorno: 201"));
    EXPECT_EQ(chave("certificado"), "1");
    EXPECT_TRUE(eventos("S1005").isEmpty());
    // The batch as posted, checked by the schema of the batch; its event
    // (cut out of the batch) by the signature against the test CA.
    ASSERT_EQ(postagens(), 1u);
    const std::string pasta = imitacao().captura();
    const std::string lote = loteCapturado(0);
    imitacao_esocial::gravarTexto(pasta + "/lote1.xml", lote);
    const imitacao_esocial::Saida schema =
        imitacao_esocial::executar("xmllint --noout --nonet --schema " +
                                   imitacao_esocial::aspas(imitacao_esocial::pastaSchemas() +
                                                           "EnvioLoteEventos-v1_1_1.xsd") +
                                   " " + imitacao_esocial::aspas(pasta + "/lote1.xml"));
    EXPECT_EQ(schema.codigo, 0) << schema.texto;
    const size_t evento = lote.find("<eSocial", 1);
    const size_t fimEvento = lote.find("</eSocial>", evento);
    ASSERT_NE(fimEvento, std::string::npos);
    imitacao_esocial::gravarTexto(pasta + "/evento1.xml", lote.substr(evento, fimEvento + 10 - evento));
    const imitacao_esocial::Saida assinatura = imitacao_esocial::executar(
        "xmlsec1 --verify --trusted-pem " + imitacao_esocial::aspas(imitacao_esocial::pki("ca.pem")) + " " +
        imitacao_esocial::aspas(pasta + "/evento1.xml"));
    EXPECT_EQ(assinatura.codigo, 0) << assinatura.texto;

    // 2. Two queries: still waiting, then processed.
    consultaEstrada();
    s1000 = eventos("S1000");
    EXPECT_EQ(s1000[0].status, "EN");
    EXPECT_EQ(s1000[0].codigo, 101);
    EXPECT_EQ(col(s1000[0].id, "descricao"), "Lote Aguardando Processamento");
    consultaEstrada();
    s1000 = eventos("S1000");
    EXPECT_EQ(s1000[0].status, "OK");
    EXPECT_FALSE(s1000[0].recibo.isEmpty());
    EXPECT_TRUE(col(s1000[0].id, "xml_retorno").contains("nrRecibo"));

    // 3. The establishment.
    roteiro(R"({"aguardar": 0})");
    enviaEConsulta();
    todosOK({"S1005"});
    EXPECT_EQ(eventos("S1005").size(), 1);
    EXPECT_TRUE(eventos("S1010").isEmpty());

    // 4. The tables: three rubrics in one batch with consecutive sequences,
    // the lotation, the function and the two schedules of the grade.
    enviaEConsulta();
    todosOK({"S1010", "S1020", "S1030", "S1050"});
    const QList<Evento> s1010 = eventos("S1010");
    ASSERT_EQ(s1010.size(), 3);
    EXPECT_EQ(eventos("S1020").size(), 1);
    EXPECT_EQ(eventos("S1030").size(), 1);
    EXPECT_EQ(eventos("S1050").size(), 2);
    QSet<int> campos;
    for (const Evento& e : s1010) campos << e.idCampo;
    EXPECT_EQ(campos, (QSet<int>{rubricas[0], rubricas[1], rubricas[2]}));
    EXPECT_EQ(s1010[1].protocolo, s1010[0].protocolo);
    EXPECT_EQ(s1010[2].protocolo, s1010[0].protocolo);
    EXPECT_EQ(s1010[1].sequencia, s1010[0].sequencia + 1);
    EXPECT_EQ(s1010[2].sequencia, s1010[0].sequencia + 2);
    EXPECT_TRUE(eventos("S2200").isEmpty());

    // 5. Phase 1: the admissions in one batch of group 2.
    const size_t antes = postagens();
    envia();
    QList<Evento> s2200 = eventos("S2200");
    ASSERT_EQ(s2200.size(), 2) << gLinhas.join('\n').toStdString();
    EXPECT_EQ(postagens(), antes + 1);
    EXPECT_EQ(s2200[0].lote, s2200[1].lote);
    EXPECT_EQ(QSet<int>({s2200[0].idCampo, s2200[1].idCampo}), QSet<int>({ana, carlos}));
    for (const Evento& e : s2200) EXPECT_EQ(e.status, "EN");
    consultaEstrada();
    todosOK({"S2200"});

    // 6. The load is over: the switch is OK and nothing more is sent.
    const int linhas = escalar("select count(*) from fo_es_ret_lote_retorno").toInt();
    envia();
    EXPECT_EQ(chave("status"), "OK");
    EXPECT_EQ(cargaInicial(), 1);
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno").toInt(), linhas);
    EXPECT_EQ(postagens(), antes + 1);
}

// 7. The official environment through the company registry, its tables in
// phase 2, then continuous operation: scheduled admissions, a registration
// change, a contract change and a rubric renamed.
TEST_F(EstradaESocial, AmbienteOficial) {
    cargaDeTeste();
    ASSERT_FALSE(HasFatalFailure());
    salvaAmbiente(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote where id_empresa = 1").toInt(), 0);
    EXPECT_EQ(cargaInicial(), 0);
    EXPECT_EQ(chave("status"), "ST");
    EXPECT_EQ(chave("processo"), "2");
    EXPECT_EQ(chave("evento"), "S0000");
    EXPECT_EQ(escalar("select esocial_data_inicial from empresas where id_empresa = 1").toDate(), QDate(2018, 7, 16));

    // Phase 2 on Monday 10/03/2025; Friday 14/03 is a holiday.
    exec("insert into feriado (diames, descricao) values ('14/03', 'Feriado municipal')");
    hoje = QDate(2025, 3, 10);
    liga(2);
    const size_t teste = postagens();
    for (int i = 0; i < 6 && chave("status") != "OK"; ++i) enviaEConsulta();
    EXPECT_EQ(chave("status"), "OK") << gLinhas.join('\n').toStdString();
    EXPECT_EQ(cargaInicial(), 1);
    todosOK({"S0000", "S1000", "S1005", "S1010", "S1020", "S1030", "S1050"});
    EXPECT_TRUE(eventos("S2200").isEmpty());
    const std::vector<std::string> caminhos = caminhosEnvio();
    ASSERT_GT(caminhos.size(), teste);
    for (size_t i = teste; i < caminhos.size(); ++i)
        EXPECT_NE(caminhos[i].find("/producao/envio"), std::string::npos) << caminhos[i];
    for (const Evento& e : eventos("S1000")) EXPECT_TRUE(xmlEnvio(e.id).contains("<tpAmb>1</tpAmb>"));

    // Phase 4: the admissions wait for their deadline, the day before the
    // work starts (eSocial orientation manual, S-2200). Admitted on Monday
    // 17/03: Sunday 16/03, back to Friday 14/03, a holiday: Thursday 13/03.
    exec("update fo_funcionarios set funadm = '2025-03-17' where id_empresa = 1");
    liga(3);
    size_t antes = postagens();
    envia();
    QList<Evento> s2200 = eventos("S2200");
    ASSERT_EQ(s2200.size(), 2) << gLinhas.join('\n').toStdString();
    for (const Evento& e : s2200) {
        EXPECT_EQ(e.status, "GI");
        EXPECT_EQ(e.agenda, QDate(2025, 3, 13));
        EXPECT_EQ(e.agenda, TClassLote(db(), [this] { return hoje; }).pDataAgenda("S2200", QDate(2025, 3, 17)));
    }
    EXPECT_EQ(postagens(), antes);
    hoje = QDate(2025, 3, 12);
    envia();
    EXPECT_EQ(postagens(), antes);
    // On their day each goes in a batch of its own.
    hoje = QDate(2025, 3, 13);
    envia();
    s2200 = eventos("S2200");
    ASSERT_EQ(s2200.size(), 2);
    EXPECT_EQ(postagens(), antes + 2);
    EXPECT_NE(s2200[0].lote, s2200[1].lote);
    EXPECT_NE(s2200[0].protocolo, s2200[1].protocolo);
    for (const Evento& e : s2200) EXPECT_EQ(e.status, "EN");
    consultaEstrada();
    todosOK({"S2200"});

    // A new address: an S-2205 due two days later, Wednesday 19/03.
    hoje = QDate(2025, 3, 17);
    exec("update fo_funcionarios set funend = 'Rua Nova' where id_funcionario = ?", {ana});
    const qint64 mudanca = escalar("select max(id) from log_es_tables").toLongLong();
    antes = postagens();
    envia();
    QList<Evento> s2205 = eventos("S2205");
    ASSERT_EQ(s2205.size(), 1) << resumo();
    EXPECT_EQ(s2205[0].status, "GI");
    EXPECT_EQ(s2205[0].agenda, QDate(2025, 3, 19));
    EXPECT_EQ(postagens(), antes);
    hoje = QDate(2025, 3, 19);
    envia();
    s2205 = eventos("S2205");
    ASSERT_EQ(s2205.size(), 1);
    EXPECT_EQ(s2205[0].status, "EN");
    EXPECT_EQ(postagens(), antes + 1) << resumo();
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where id_fo_es_ret_lote = ?", {s2205[0].lote})
                  .toInt(),
              1);
    EXPECT_TRUE(xmlEnvio(s2205[0].id).contains("<tpAmb>1</tpAmb>"));
    EXPECT_TRUE(xmlEnvio(s2205[0].id).contains("Rua Nova"));
    EXPECT_NE(caminhosEnvio().back().find("/producao/envio"), std::string::npos);
    consultaEstrada();
    todosOK({"S2205"});
    EXPECT_EQ(escalar("select status from log_es_tables where id = ?", {mudanca}).toInt(), s2205[0].id);

    // A raise dated today: an S-2206 with the new salary, due Friday 21/03.
    hoje = QDate(2025, 3, 20);
    exec("insert into fo_f_salario (id_f_salario, id_funcionario, data, salario, motivo_alt) "
         "values (gen_id(gen_id_fo_f_salario, 1), ?, '2025-03-20', 7500, 'Promoção')",
         {carlos});
    const qint64 aumento = escalar("select max(id) from log_es_tables").toLongLong();
    envia();
    hoje = QDate(2025, 3, 21);
    envia();
    consultaEstrada();
    const QList<Evento> s2206 = eventos("S2206");
    ASSERT_EQ(s2206.size(), 1) << resumo();
    EXPECT_EQ(s2206[0].status, "OK");
    EXPECT_EQ(s2206[0].idCampo, carlos);
    EXPECT_TRUE(xmlEnvio(s2206[0].id).contains("<vrSalFx>7500.00</vrSalFx>"));
    EXPECT_EQ(escalar("select status from log_es_tables where id = ?", {aumento}).toInt(), s2206[0].id);

    // Rubric 1 renamed: an alteration with a new validity, sent at once.
    exec("update fo_eventos set pronom = 'SALARIO BASE DO MES' where id_fo_eventos = ?", {rubricas[0]});
    antes = postagens();
    envia();
    const QList<Evento> alteracao = eventos("S1010", "EN");
    ASSERT_EQ(alteracao.size(), 1) << resumo();
    EXPECT_EQ(alteracao[0].idCampo, rubricas[0]);
    EXPECT_TRUE(xmlEnvio(alteracao[0].id).contains("<alteracao>"));
    EXPECT_TRUE(xmlEnvio(alteracao[0].id).contains("<novaValidade>"));
    EXPECT_EQ(postagens(), antes + 1);
    consultaEstrada();
    EXPECT_EQ(eventos("S1010", "OK").size(), 4);
}

// 8. A refused rubric, lost answers, a duplicate.
TEST_F(EstradaESocial, RecusaRespostasPerdidasEDuplicado) {
    // The rubric 2 refused: the company waits for the clerk.
    roteiro(R"({"aguardar": 0, "recusar": [{"codigo": "X2|1"}]})");
    for (int i = 0; i < 4 && eventos("S1010").isEmpty(); ++i) enviaEConsulta();
    consultaEstrada();
    const QList<Evento> recusada = eventos("S1010", "ER");
    ASSERT_EQ(recusada.size(), 1) << gLinhas.join('\n').toStdString();
    EXPECT_EQ(recusada[0].idCampo, rubricas[1]);
    EXPECT_EQ(eventos("S1010", "OK").size(), 2);
    roteiro(R"({"aguardar": 0})");
    size_t antes = postagens();
    envia();
    EXPECT_EQ(postagens(), antes);
    EXPECT_TRUE(eventos("S2200").isEmpty());
    // Written off: sent again as an inclusion.
    exec("update fo_es_ret_lote_retorno set status = 'BX' where id_fo_es_ret_lote_retorno = ?", {recusada[0].id});
    envia();
    const QList<Evento> denovo = eventos("S1010", "EN");
    ASSERT_EQ(denovo.size(), 1) << gLinhas.join('\n').toStdString();
    EXPECT_EQ(denovo[0].idCampo, rubricas[1]);
    EXPECT_TRUE(xmlEnvio(denovo[0].id).contains("<inclusao>"));
    consultaEstrada();
    EXPECT_EQ(eventos("S1010", "OK").size(), 3);

    // Four posts answered HTTP 500: the admissions stay EN without a
    // protocol, and the next pass sends them again under their identifiers.
    roteiro(R"({"aguardar": 0, "http500": 4})");
    envia();
    QList<Evento> s2200 = eventos("S2200");
    ASSERT_EQ(s2200.size(), 2) << gLinhas.join('\n').toStdString();
    QStringList ids;
    for (const Evento& e : s2200) {
        EXPECT_EQ(e.status, "EN");
        EXPECT_TRUE(e.protocolo.isEmpty());
        ids << e.idEvento;
    }
    for (int i = 0; i < 3 && !eventos("S2200", "EN").isEmpty(); ++i) enviaEConsulta();
    s2200 = eventos("S2200");
    ASSERT_EQ(s2200.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s2200[i].status, "OK");
        EXPECT_EQ(s2200[i].idEvento, ids[i]);
    }
}

// 8. The answer of a processed batch lost on the way: the re-send is a
// duplicate, and each row is accepted once with its first receipt.
TEST_F(EstradaESocial, LoteProcessadoSemRespostaVoltaDuplicado) {
    roteiro(R"({"aguardar": 0})");
    for (int i = 0; i < 4 && eventos("S1010").isEmpty(); ++i) enviaEConsulta();
    consultaEstrada();
    ASSERT_EQ(eventos("S1050", "OK").size(), 2) << gLinhas.join('\n').toStdString();
    // Every try of the pass is processed and left unanswered.
    roteiro(R"({"aguardar": 0, "fechar": 4})");
    envia();
    QList<Evento> s2200 = eventos("S2200");
    ASSERT_EQ(s2200.size(), 2) << gLinhas.join('\n').toStdString();
    for (const Evento& e : s2200) {
        EXPECT_EQ(e.status, "EN");
        EXPECT_TRUE(e.protocolo.isEmpty());
    }
    roteiro(R"({"aguardar": 0})");
    for (int i = 0; i < 3 && !eventos("S2200", "EN").isEmpty(); ++i) enviaEConsulta();
    s2200 = eventos("S2200");
    ASSERT_EQ(s2200.size(), 2) << resumo();
    // The answers to the re-sent rows (each in a batch of its own): both
    // duplicates, with the receipts of their first processing.
    std::string resposta;
    for (const std::string& r : capturas("consulta", "resposta")) resposta += r;
    EXPECT_EQ(imitacao_esocial::contar(resposta, "evtDupl=\"true\""), 2u) << resposta;
    for (const Evento& e : s2200) {
        EXPECT_EQ(e.status, "OK");
        EXPECT_TRUE(e.recibo.startsWith("1.2.")) << e.recibo.toStdString();
        EXPECT_NE(resposta.find("<nrRecibo>" + e.recibo.toStdString() + "</nrRecibo>"), std::string::npos);
    }
    EXPECT_NE(s2200[0].recibo, s2200[1].recibo);
}

// 9. The test base reset by the manager: the removal of the employer, then
// the company starts over.
TEST_F(EstradaESocial, ZeraBaseTeste) {
    cargaDeTeste();
    ASSERT_FALSE(HasFatalFailure());
    // The manager's statements.
    exec("delete from fo_es_ret_lote where id_empresa = 1");
    exec("update empresas set esocial_carga_inicial = 0 where id_empresa = 1");
    exec("update fo_es_envio set status = 'ZE', processo = 1, evento = 'S9999' where id_empresa = 1");
    const size_t antes = postagens();
    envia();
    const QList<Evento> exclusao = eventos("S1000");
    ASSERT_EQ(exclusao.size(), 1) << gLinhas.join('\n').toStdString();
    EXPECT_EQ(postagens(), antes + 1);
    EXPECT_EQ(exclusao[0].status, "EN");
    const QString xml = xmlEnvio(exclusao[0].id);
    EXPECT_TRUE(xml.contains("<tpAmb>2</tpAmb>"));
    EXPECT_TRUE(xml.contains("RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita")) << xml.toStdString();
    // With the removal still waiting, nothing more is sent.
    envia();
    EXPECT_EQ(postagens(), antes + 1);
    consultaEstrada();
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote where id_empresa = 1").toInt(), 0);
    EXPECT_EQ(chave("status"), "ST");
    EXPECT_EQ(chave("evento"), "S0000");
    EXPECT_EQ(cargaInicial(), 0);
}

// "Zera Base Teste" from the manager while the scheduler's send pass waits
// for the imitation, which holds its post two seconds: the reset waits for
// the pass to leave the company, then deletes what the pass recorded, and no
// batch of the company is left.
TEST_F(EstradaESocial, ZeraBaseTesteDuranteUmEnvioLento) {
    liga();
    roteiro(R"({"dormir": 2})");

    // The window's connection, the scheduler and the engine, as the main
    // window sets them up.
    const QString ini = teste::gravaIniConexao(pasta(), caminhoBanco());
    ASSERT_FALSE(ini.isEmpty());
    TDmConexaoSql dm(ini, QStringLiteral("estrada_janela"));
    ASSERT_FALSE(dm.ErroConexao);
    auto motor = std::make_unique<ServicosESocialZorv>();
    motor->opcoes = nullptr;
    motor->ambiente = ambiente();
    auto anterior = InstalaServicosESocial(std::move(motor));
    auto relogio = std::make_shared<RelogioManual>(QTime(8, 0));
    TAgendaESocial agenda(relogio, std::make_unique<ExecutorPassagensThread>(&dm));
    agenda.sessaoDaPassagem = [&] {
        Sessao s = sessao();
        s.conexao = dm.nomeConexao();
        return s;
    };
    std::atomic<int> terminadas{0};
    QObject::connect(&agenda, &TAgendaESocial::passagemTerminada, [&] { ++terminadas; });
    struct Limpa {
        TAgendaESocial& agenda;
        std::unique_ptr<ServicosESocial>& anterior;
        ~Limpa() {
            agenda.Encerra(10000);
            InstalaServicosESocial(std::move(anterior));
        }
    } limpa{agenda, anterior};

    agenda.Inicia(720);
    agenda.arma(TipoPassagemESocial::Envio, 1000);
    relogio->avanca(1000);
    agenda.Processa();
    ASSERT_TRUE(agenda.thEnvioAtiva());
    const std::string dormindo = imitacao().captura() + "/dormindo-envio";
    ASSERT_TRUE(esperaAte([&] { return std::filesystem::exists(dormindo); }, 60000)) << resumo();
    ASSERT_EQ(postagens(), 0u);
    ASSERT_GT(escalar("select count(*) from fo_es_ret_lote where id_empresa = 1").toInt(), 0);

    Sessao s;
    s.conexao = dm.nomeConexao();
    s.empresa = 1;
    GerenciadorESocial g(s, kModoCargaInicial);
    ASSERT_TRUE(g.AbrirEmpresas()) << g.mensagem.toStdString();
    ASSERT_EQ(g.empresaAtualId(), 1);
    msgs_->escolhas = {"Sim"};
    EXPECT_TRUE(g.ZeraBaseTeste()) << (msgs_->textos().empty() ? "" : msgs_->textos().back().toStdString());
    // The pass had its late answer and left before the reset.
    EXPECT_EQ(terminadas, 1);
    EXPECT_EQ(postagens(), 1u);
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote where id_empresa = 1").toInt(), 0) << resumo();
    EXPECT_EQ(chave("status"), "ZE");
    EXPECT_EQ(chave("evento"), "S9999");
    EXPECT_EQ(cargaInicial(), 0);
    EXPECT_FALSE(agenda.pausada());
    EXPECT_EQ(agenda.timerEnvio().intervalo, 1000);
}

}  // namespace
