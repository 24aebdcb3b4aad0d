// Batch and event bookkeeping: due dates, event rows, stored texts and the
// consumption of the change log by an accepted event.
#include "apoio_log.h"
#include "classe_lote.h"
#include "log_esocial.h"

#include <QSqlQuery>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

class ClasseLote : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        empresa = escalar("select first 1 id_empresa from empresas").toInt();
        exec("delete from log_es_tables");
    }
    TClassLote lote(QDate hoje = QDate(2025, 3, 5)) {
        return TClassLote(db(), [hoje] { return hoje; });
    }
    // An event row of the registry row in a new batch.
    int linha(TClassLote& c, int idLote, const QString& classe, const QString& tabela, int idCampo,
              const QString& status, int sequencia = 0) {
        DadosRetorno d;
        d.tabela = tabela;
        d.campo = "ID";
        d.idCampo = idCampo;
        d.status = status;
        d.sequencia = sequencia;
        return c.pInserirRE(idLote, 0, classe, d);
    }
    int empresa = 0;
};

TEST_F(ClasseLote, DataAgenda) {
    exec("delete from fo_es_tabela_prazo where eventos_cod = 'S1000'");
    struct Caso {
        const char* nome;
        QString classe;
        QDate dia;
        QDate hoje;
        QStringList feriados;
        QDate esperado;
    };
    const QDate quarta(2025, 3, 5);
    const QDate sabado(2025, 3, 8);
    const Caso casos[] = {
        {"prazo de 5 dias cai na segunda", "S2230r", quarta, quarta, {}, QDate(2025, 3, 10)},
        {"segunda feriado volta à sexta", "S2230r", quarta, quarta, {"10/03"}, QDate(2025, 3, 7)},
        {"prazo 0 num sábado que é hoje", "S1010", sabado, sabado, {}, sabado},
        {"sem linha: um dia a mais", "S9999", QDate(2025, 3, 4), QDate(2025, 1, 1), {}, QDate(2025, 3, 5)},
        {"sem linha, S1000: o próprio dia", "S1000", QDate(2025, 3, 4), QDate(2025, 1, 1), {}, QDate(2025, 3, 4)},
        {"segunda e a sexta anterior feriados: quinta", "S2230r", QDate(2025, 6, 4), QDate(2025, 1, 1),
         {"09/06", "06/06"}, QDate(2025, 6, 5)},
        {"resultado no passado dá hoje", "S2230r", QDate(2025, 3, 5), QDate(2025, 4, 1), {}, QDate(2025, 4, 1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& f : c.feriados) exec("insert into feriado (diames, descricao) values (?, 'TESTE')", {f});
        TClassLote cl = lote(c.hoje);
        EXPECT_EQ(cl.pDataAgenda(c.classe, c.dia), c.esperado);
        for (const QString& f : c.feriados) exec("delete from feriado where diames = ?", {f});
    }
}

// Every shipped deadline meets its rule in the eSocial orientation manual
// (MOS S-1.x, "Prazo de envio" of each event) for a fact on the worst day:
// "dia 15 do mês seguinte" is 15 days after a month's last day; S-2299 is
// due within 10 days; a leave above 15 days by the 16th day (start + 15); the
// admission events by the day before the start. The schedule sends on the
// fact's day plus the table's days, back over weekends and holidays.
TEST_F(ClasseLote, PrazosDaTabelaCumpremORegra) {
    struct Caso {
        const char* classe;
        QDate fato;
        QDate limiteDaLei;
        QDate esperado;
    };
    const Caso casos[] = {
        {"S1000", QDate(2025, 3, 5), QDate(2025, 3, 5), QDate(2025, 3, 5)},
        {"S1005", QDate(2025, 3, 5), QDate(2025, 3, 5), QDate(2025, 3, 5)},
        {"S1010", QDate(2025, 3, 5), QDate(2025, 3, 5), QDate(2025, 3, 5)},
        {"S1020", QDate(2025, 3, 5), QDate(2025, 3, 5), QDate(2025, 3, 5)},
        {"S1030", QDate(2025, 3, 5), QDate(2025, 3, 5), QDate(2025, 3, 5)},
        {"S1050", QDate(2025, 3, 5), QDate(2025, 3, 5), QDate(2025, 3, 5)},
        // Admission Wednesday 12/03: due by Tuesday 11/03.
        {"S2190", QDate(2025, 3, 12), QDate(2025, 3, 11), QDate(2025, 3, 11)},
        // Admission Monday 10/03: the day before is Sunday, back to Friday 07/03.
        {"S2200", QDate(2025, 3, 10), QDate(2025, 3, 9), QDate(2025, 3, 7)},
        // Changes on Monday 31/03: + 2 = Wednesday 02/04, due 15/04.
        {"S2205", QDate(2025, 3, 31), QDate(2025, 4, 15), QDate(2025, 4, 2)},
        {"S2206", QDate(2025, 3, 31), QDate(2025, 4, 15), QDate(2025, 4, 2)},
        // Leave from Friday 31/01: 16th day and 15th of the next month are
        // both Saturday 15/02; + 15 = 15/02, back to Friday 14/02.
        {"S2230i", QDate(2025, 1, 31), QDate(2025, 2, 15), QDate(2025, 2, 14)},
        // Return Monday 31/03: + 5 = Saturday 05/04, back to Friday 04/04; due 15/04.
        {"S2230r", QDate(2025, 3, 31), QDate(2025, 4, 15), QDate(2025, 4, 4)},
        // Termination Friday 21/03: + 10 = Monday 31/03, the 10th day.
        {"S2299", QDate(2025, 3, 21), QDate(2025, 3, 31), QDate(2025, 3, 31)},
        // Monday 31/03 + 15 = Tuesday 15/04, the 15th of the next month.
        {"S2300", QDate(2025, 3, 31), QDate(2025, 4, 15), QDate(2025, 4, 15)},
        // Wednesday 30/04 + 15 = Thursday 15/05.
        {"S2306", QDate(2025, 4, 30), QDate(2025, 5, 15), QDate(2025, 5, 15)},
        // Friday 31/01 + 15 = Saturday 15/02, back to Friday 14/02.
        {"S2399", QDate(2025, 1, 31), QDate(2025, 2, 15), QDate(2025, 2, 14)},
    };
    // The shipped rows, all of them but the extinct S-2250 (no deadline).
    EXPECT_EQ(escalar("select count(*) from fo_es_tabela_prazo where eventos_cod <> 'S2250'").toInt(),
              static_cast<int>(std::size(casos)));
    TClassLote cl = lote(QDate(2025, 1, 1));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        const QDate d = cl.pDataAgenda(QString::fromLatin1(c.classe), c.fato);
        EXPECT_EQ(d, c.esperado);
        EXPECT_LE(d, c.limiteDaLei);
    }
}

TEST_F(ClasseLote, LinhasDeEventoEPesquisa) {
    TClassLote c = lote();
    const int idLote = c.pInserirLote(empresa, 0);
    ASSERT_GT(idLote, 0);
    DadosLote dl;
    dl.protocoloEnvio = "1.2.201907.0000000000000000123";
    dl.sequencia = 7;
    EXPECT_TRUE(c.pAlterarLote(idLote, dl));
    EXPECT_EQ(escalar("select protocolo_envio from fo_es_ret_lote where id_fo_es_ret_lote = ?", {idLote}).toString(),
              dl.protocoloEnvio);

    // An empty due date stores today; every value goes where it belongs.
    DadosRetorno d;
    d.evento = "ID1012345678000000202503051010100007";
    d.tabela = "FO_EVENTOS";
    d.campo = "ID_FO_EVENTOS";
    d.idCampo = 44;
    d.idItem = 9;
    d.status = "EN";
    d.codigo = 101;
    d.descricao = "Lote Aguardando Processamento";
    d.sequencia = 7;
    const int id = c.pInserirRE(idLote, 40, "S1010", d);
    ASSERT_GT(id, 0);
    EXPECT_EQ(escalar("select agenda_dt from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?", {id}).toDate(),
              QDate(2025, 3, 5));
    EXPECT_EQ(escalar("select classe || '/' || id_log || '/' || tabela || '/' || id_campo || '/' || id_item "
                      "from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?", {id}).toString(),
              "S1010/40/FO_EVENTOS/44/9");

    // The sequence is read from the identifier's last five digits.
    EXPECT_EQ(c.pPesquisaRE(dl.protocoloEnvio, d.evento), id);
    EXPECT_EQ(c.pPesquisaRE(dl.protocoloEnvio, "00000007"), id);
    EXPECT_EQ(c.pPesquisaRE("9.9.999", d.evento), 0);

    // Only the status given: the other columns stay.
    DadosRetorno so;
    so.status = "ER";
    EXPECT_EQ(c.pAlterarRE(id, so), id);
    EXPECT_EQ(escalar("select status || '/' || codigo || '/' || descricao || '/' || id_evento || '/' || sequencia "
                      "|| '/' || iif(dh_retorno is null, 'sem', 'com') "
                      "from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?", {id}).toString(),
              "ER/101/Lote Aguardando Processamento/" + d.evento + "/7/com");
}

TEST_F(ClasseLote, TextosGravadosComoBytes) {
    TClassLote c = lote();
    const int idLote = c.pInserirLote(empresa, 0);
    const int postada1 = linha(c, idLote, "S1010", "FO_EVENTOS", 1, "EN");
    const int postada2 = linha(c, idLote, "S1010", "FO_EVENTOS", 2, "EN");
    const int agendada = linha(c, idLote, "S1010", "FO_EVENTOS", 3, "GI");
    const int aceita = linha(c, idLote, "S1010", "FO_EVENTOS", 4, "OK");

    // With a return text: only the one row.
    const QString retorno = "Situação: processado — ação concluída";
    EXPECT_EQ(c.pSalvarXmlRE(postada1, "", "", retorno, ""), postada1);
    EXPECT_EQ(escalar("select xml_retorno from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?",
                      {postada1}).toByteArray(),
              retorno.toUtf8());
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where xml_retorno is not null").toInt(), 1);

    // With a batch: only the rows posted in that send, here marked ER.
    EXPECT_EQ(c.pSalvarXmlRE(idLote, "<lote>ç</lote>", "falha", "", "ER", {postada1, postada2}), idLote);
    QSqlQuery q = executar(db(), "select id_fo_es_ret_lote_retorno, status, xml_envio from fo_es_ret_lote_retorno "
                                 " where id_fo_es_ret_lote = ? order by 1", {idLote});
    while (q.next()) {
        const int id = q.value(0).toInt();
        const bool postada = id == postada1 || id == postada2;
        EXPECT_EQ(q.value(1).toString(), postada ? "ER" : (id == agendada ? "GI" : "OK")) << id;
        EXPECT_EQ(q.value(2).toByteArray(), postada ? QString("<lote>ç</lote>").toUtf8() : QByteArray()) << id;
    }
    (void)aceita;
}

// Employee with a function, salary and schedule row: the fixture reads the
// rows in force by itself, independently of the engine's procedures.
class Consumo : public ClasseLote {
protected:
    void SetUp() override {
        ClasseLote::SetUp();
        funcionario = escalar("select first 1 f.id_funcionario from fo_funcionarios f "
                              " where exists (select 1 from fo_f_funcao x where x.id_funcionario = f.id_funcionario) "
                              "   and exists (select 1 from fo_f_salario x where x.id_funcionario = f.id_funcionario) "
                              "   and exists (select 1 from fo_f_horario_grade x where x.id_funcionario = f.id_funcionario) "
                              " order by 1").toInt();
        ASSERT_GT(funcionario, 0);
        funcao = escalar("select first 1 id_fo_f_funcao from fo_f_funcao where id_funcionario = ? and data <= ? "
                         "order by data desc", {funcionario, fimMes}).toInt();
        salario = escalar("select first 1 id_f_salario from fo_f_salario where id_funcionario = ? and data <= ? "
                          "order by data desc", {funcionario, fimMes}).toInt();
        horario = escalar("select first 1 id_fo_f_horario_grade from fo_f_horario_grade where id_funcionario = ? "
                          "and data <= ? order by data desc", {funcionario, fimMes}).toInt();
        ASSERT_GT(funcao * salario * horario, 0);
    }
    qint64 ultimoLog() { return escalar("select max(id) from log_es_tables").toLongLong(); }
    QVariant statusLog(qint64 id) { return escalar("select status from log_es_tables where id = ?", {id}); }

    const QDate hoje{2025, 3, 5};
    const QDate fimMes{2025, 3, 31};
    int funcionario = 0, funcao = 0, salario = 0, horario = 0;
};

TEST_F(Consumo, S2206AceitoConsomeOQueCarregou) {
    exec("update fo_funcionarios set funcat = '102' where id_funcionario = ?", {funcionario});
    const qint64 contrato = ultimoLog();
    exec("update fo_funcionarios set funnom = 'NOME NOVO' where id_funcionario = ?", {funcionario});
    const qint64 cadastral = ultimoLog();
    exec("update fo_f_funcao set carcod = carcod where id_fo_f_funcao = ?", {funcao});
    const qint64 logFuncao = ultimoLog();
    exec("update fo_f_salario set salario = salario + 1 where id_f_salario = ?", {salario});
    const qint64 logSalario = ultimoLog();
    exec("update fo_f_horario_grade set id_horario_grade = id_horario_grade where id_fo_f_horario_grade = ?", {horario});
    const qint64 logHorario = ultimoLog();
    EXPECT_EQ(pLogPendenteCampos(db(), funcionario, "2206"), contrato);
    EXPECT_EQ(pLogPendenteCampos(db(), funcionario, "2205"), cadastral);

    TClassLote c = lote(hoje);
    const int idLote = c.pInserirLote(empresa, 0);
    const int ev = linha(c, idLote, "S2206", "FO_FUNCIONARIOS", funcionario, "EN");
    // A change made after the event read the registry stays pending.
    exec("update fo_funcionarios set funpag = iif(funpag = 'M', 'S', 'M') where id_funcionario = ?", {funcionario});
    const qint64 depois = ultimoLog();

    DadosRetorno ok;
    ok.status = "OK";
    ASSERT_EQ(c.pAlterarRE(ev, ok), ev);
    for (qint64 id : {contrato, logFuncao, logSalario, logHorario}) EXPECT_EQ(statusLog(id).toInt(), ev) << id;
    EXPECT_TRUE(statusLog(cadastral).isNull());
    EXPECT_TRUE(statusLog(depois).isNull());
    EXPECT_EQ(pLogPendenteCampos(db(), funcionario, "2206"), depois);

    // Deleting the batch takes the rows and the changes they consumed.
    exec("delete from fo_es_ret_lote where id_fo_es_ret_lote = ?", {idLote});
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where id_fo_es_ret_lote = ?", {idLote}).toInt(), 0);
    EXPECT_FALSE(escalar("select id from log_es_tables where id = ?", {contrato}).isValid());
    EXPECT_EQ(escalar("select count(*) from log_es_tables where id in (?, ?)", {cadastral, depois}).toInt(), 2);
}

TEST_F(Consumo, TabelaAceitaConsomePorChaveEFalhaNaoDeixaNada) {
    const int rubrica = escalar("select first 1 id_fo_eventos from fo_eventos order by 1").toInt();
    exec("update fo_eventos set pronom = 'UM' where id_fo_eventos = ?", {rubrica});
    const qint64 primeiro = ultimoLog();
    exec("update fo_eventos set pronom = 'DOIS' where id_fo_eventos = ?", {rubrica});
    const qint64 segundo = ultimoLog();

    TClassLote c = lote(hoje);
    const int idLote = c.pInserirLote(empresa, 0);
    const int ev = linha(c, idLote, "S1010", "FO_EVENTOS", rubrica, "EN");

    // A failure in the middle of the consumption: nothing consumed, status kept.
    exec("create exception e35_teste 'falha forçada'");
    exec("create trigger e35_falha for log_es_tables before update as begin "
         "if (new.id = " + QString::number(segundo) + ") then exception e35_teste; end");
    DadosRetorno ok;
    ok.status = "OK";
    EXPECT_EQ(c.pAlterarRE(ev, ok), 0);
    EXPECT_TRUE(statusLog(primeiro).isNull());
    EXPECT_EQ(escalar("select status from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?", {ev}).toString(),
              "EN");

    exec("drop trigger e35_falha");
    EXPECT_EQ(c.pAlterarRE(ev, ok), ev);
    EXPECT_EQ(statusLog(primeiro).toInt(), ev);
    EXPECT_EQ(statusLog(segundo).toInt(), ev);
}

TEST_F(Consumo, ReenvioCarregaAsMudancasDeAgora) {
    const int rubrica = escalar("select first 1 id_fo_eventos from fo_eventos order by 1").toInt();
    TClassLote c = lote(hoje);
    const int idLote = c.pInserirLote(empresa, 0);
    const int agendada = linha(c, idLote, "S1010", "FO_EVENTOS", rubrica, "GI");
    exec("update fo_eventos set pronom = 'DEPOIS DO AGENDAMENTO' where id_fo_eventos = ?", {rubrica});
    const qint64 mudanca = ultimoLog();

    // The scheduled row is sent now: it carries the change made meanwhile.
    DadosRetorno envio;
    envio.status = "EN";
    ASSERT_EQ(c.pAlterarRE(agendada, envio), agendada);
    DadosRetorno ok;
    ok.status = "OK";
    ASSERT_EQ(c.pAlterarRE(agendada, ok), agendada);
    EXPECT_EQ(statusLog(mudanca).toInt(), agendada);
}

}  // namespace
