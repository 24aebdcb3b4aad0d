// What the send pass learns of a registry row: the kind of event a pending
// change calls for, the status of its events, and the batch to record in.
#include "apoio_log.h"
#include "classe_lote.h"
#include "log_esocial.h"
#include "status_envio.h"

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

const QDate kHoje(2026, 11, 2);

class StatusEnvio : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        empresa = escalar("select first 1 id_empresa from empresas").toInt();
    }
    // A batch with the given id and protocol.
    void lote(int id, const QString& protocolo, int sequencia = 0, QDate dia = kHoje) {
        exec("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial, protocolo_envio, sequencia, "
             "dh_recepcao) values (?, ?, 0, ?, ?, ?)",
             {id, empresa, protocolo, sequencia, QDateTime(dia, QTime(10, 0))});
    }
    void linha(int id, int idLote, const QString& status, int idLog = 0, const QString& classe = "S1010",
               QDate agenda = kHoje) {
        exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, tabela, campo, "
             "id_campo, status, classe, id_log, agenda_dt) values (?, ?, 'FO_EVENTOS', 'ID_FO_EVENTOS', 33, ?, ?, ?, ?)",
             {id, idLote, status, classe, idLog, agenda});
    }
    LotesEnvio lotes() { return LotesEnvio(db(), [] { return kHoje; }); }
    int empresa = 0;
};

TEST_F(StatusEnvio, TipoLancamento) {
    struct Caso {
        const char* nome;
        QList<std::pair<QString, int>> linhas;  // newest batch last
        QString classe;
        qint64 mudanca;
        QString esperado;
    };
    const Caso casos[] = {
        {"aceito com mudança nova", {{"OK", 40}}, "S1010", 52, "AL"},
        {"aceito já com a mudança", {{"OK", 40}}, "S1010", 40, "OK"},
        {"em andamento", {{"OK", 40}, {"EN", 41}}, "S1010", 52, "EN"},
        {"nunca enviado", {}, "S1010", 52, "IN"},
        {"duas admissões", {{"OK", 40}, {"OK", 41}}, "S2200", 52, "OK"},
        {"baixado não conta", {{"BX", 40}}, "S1010", 52, "IN"},
    };
    int id = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("delete from fo_es_ret_lote");
        for (const auto& [status, idLog] : c.linhas) {
            lote(++id, "P");
            linha(id, id, status, idLog, c.classe);
        }
        EXPECT_EQ(pTipoLancamento(db(), empresa, 33, c.mudanca, c.classe, "FO_EVENTOS"), c.esperado);
    }
}

TEST_F(StatusEnvio, StatusDoRegistro) {
    struct Linha {
        int lote;
        QString protocolo;
        int id;
        QString status;
        QDate agenda;
    };
    struct Caso {
        const char* nome;
        QList<Linha> linhas;
        QString texto;  // exact, or the beginning when it ends with a blank
    };
    const QDate dia(2026, 11, 5);
    const Caso casos[] = {
        {"um aceito", {{9, "P9", 90, "OK", dia}}, "OK"},
        {"aceito e um aguardando mais antigo", {{9, "P9", 90, "OK", dia}, {4, "P4", 40, "EN", dia}}, "EN"},
        {"agendado", {{120, "P", 3451, "GI", dia}}, "GI -Lote: 0000000120 -Retn: 0000003451 -Data: 05/11/2026"},
        {"gravado e nunca transmitido", {{7, "", 70, "EN", dia}}, "MI -Lote: 0000000007 -Retn: 0000000070 -Data: 05/11/2026"},
        {"recusado sem protocolo", {{8, "", 80, "ER", dia}}, "OK"},
        {"só baixados", {{6, "P", 60, "BX", dia}}, "FF"},
    };
    // Looked up alone, and among a stage's rows read at once (beside the
    // rows of another registry row, in the same batches).
    for (const bool etapa : {false, true})
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SCOPED_TRACE(etapa ? "na etapa" : "sozinho");
        exec("delete from fo_es_ret_lote");
        lote(500, "OUTRO");
        for (const Linha& l : c.linhas) {
            lote(l.lote, l.protocolo);
            linha(l.id, l.lote, l.status, 0, "S1010", l.agenda);
            exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, tabela, campo, "
                 "id_campo, status, classe) values (?, ?, 'FO_EVENTOS', 'ID_FO_EVENTOS', 34, 'GA', 'S1010')",
                 {l.id + 1, l.lote});
        }
        LotesEnvio l = lotes();
        if (etapa) l.inicioEtapa("S1010", "ID_FO_EVENTOS", empresa);
        const StatusRegistro s = l.pStatusRegistro("s1010", "id_fo_eventos", 33, empresa);
        EXPECT_EQ(s.texto(), c.texto);
        const StatusRegistro lido = StatusRegistro::ler(s.texto());
        EXPECT_EQ(lido.codigo, s.codigo);
        EXPECT_EQ(lido.lote, s.lote);
        EXPECT_EQ(lido.retorno, s.retorno);
        EXPECT_EQ(lido.data, s.data);
    }
    const StatusRegistro gi = StatusRegistro::ler("GI -Lote: 0000000120 -Retn: 0000003451 -Data: 05/11/2026");
    EXPECT_EQ(gi.lote, 120);
    EXPECT_EQ(gi.retorno, 3451);
    EXPECT_EQ(gi.data, dia);
}

TEST_F(StatusEnvio, StatusApagaSoOLoteRecusadoSemProtocolo) {
    lote(8, "");
    linha(80, 8, "ER");
    lote(9, "P9");
    linha(90, 9, "OK");
    exec("insert into log_es_tables (id, table_name, operation, date_time, user_name, status) "
         "values (1, 'FO_EVENTOS', 'U', current_timestamp, 'T', 80)");
    EXPECT_EQ(lotes().pStatusRegistro("S1010", "ID_FO_EVENTOS", 33, empresa).texto(), "OK");
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote").toInt(), 1);
    EXPECT_EQ(escalar("select count(*) from log_es_tables").toInt(), 0);
}

// Among a stage's rows read at once: the batch a look-up deletes takes the
// rows of other registry rows with it, and they are read again.
TEST_F(StatusEnvio, EtapaLeDeNovoAposApagarLote) {
    lote(8, "");
    linha(80, 8, "ER");
    exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, tabela, campo, id_campo, "
         "status, classe) values (81, 8, 'FO_EVENTOS', 'ID_FO_EVENTOS', 34, 'EN', 'S1010')");
    lote(9, "P9");
    exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, tabela, campo, id_campo, "
         "status, classe) values (90, 9, 'FO_EVENTOS', 'ID_FO_EVENTOS', 35, 'OK', 'S1010')");
    LotesEnvio l = lotes();
    l.inicioEtapa("S1010", "ID_FO_EVENTOS", empresa);
    EXPECT_EQ(l.pStatusRegistro("S1010", "ID_FO_EVENTOS", 33, empresa).texto(), "OK");
    // Its EN row went with the batch: nothing left to re-send.
    EXPECT_EQ(l.pStatusRegistro("S1010", "ID_FO_EVENTOS", 34, empresa).texto(), "FF");
    EXPECT_EQ(l.pStatusRegistro("S1010", "ID_FO_EVENTOS", 35, empresa).texto(), "OK");
    // Rows recorded after the stage's end are seen again.
    l.fimEtapas();
    lote(10, "");
    exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, tabela, campo, id_campo, "
         "status, classe, agenda_dt) values (100, 10, 'FO_EVENTOS', 'ID_FO_EVENTOS', 35, 'EN', 'S1010', ?)",
         {kHoje});
    EXPECT_EQ(l.pStatusRegistro("S1010", "ID_FO_EVENTOS", 35, empresa).texto(),
              "MI -Lote: 0000000010 -Retn: 0000000100 -Data: 02/11/2026");
}

TEST_F(StatusEnvio, ValidaLotesENovoLote) {
    lote(1, "A", 7);
    lote(2, "B", 12);
    lote(3, "C", 30, kHoje.addDays(-1));
    LotesEnvio l = lotes();
    EXPECT_TRUE(l.pValidaLotes(empresa));
    EXPECT_EQ(l.sequencia(), 12);
    linha(10, 3, "ER");
    EXPECT_FALSE(l.pValidaLotes(empresa));

    const int antes = escalar("select count(*) from fo_es_ret_lote").toInt();
    EXPECT_EQ(l.pNovoLote(empresa, 55), 55);
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote").toInt(), antes);
    const int novo = l.pNovoLote(empresa, 0);
    EXPECT_GT(novo, 0);
    EXPECT_EQ(escalar("select id_empresa from fo_es_ret_lote where id_fo_es_ret_lote = ?", {novo}).toInt(), empresa);
}

TEST_F(StatusEnvio, LoteAberto) {
    lote(20, "");
    linha(201, 20, "MI");
    linha(202, 20, "ER");
    linha(203, 20, "BX");
    LotesEnvio l = lotes();
    EXPECT_EQ(l.pLoteAberto(empresa, 20), 20);
    linha(204, 20, "EN");
    const int novo = l.pLoteAberto(empresa, 20);
    EXPECT_GT(novo, 0);
    EXPECT_NE(novo, 20);
}

}  // namespace
