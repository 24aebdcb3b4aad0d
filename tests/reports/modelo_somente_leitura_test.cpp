// A stored template runs for every user who prints it, on the program's own
// database user: its queries may only read. A statement that changes the
// database is refused before it runs, and what a procedure called from a
// template writes is undone when the run ends.
#include "banco.h"
#include "conjunto.h"
#include "formatos.h"
#include "motor_layout.h"
#include "registro_telas.h"
#include "teste_relatorios.h"
#include "transacao_leitura.h"

#include <QSqlError>

using namespace zorv;
using namespace zorv::teste;

namespace {

const QString kModelo = R"(<?xml version="1.0"?>
<relatorio><conjuntos><consulta nome="Q"><sql>%1</sql></consulta></conjuntos>
<bandas><dados conjunto="Q" altura="5"><texto largura="100" altura="5">[Q.N]</texto></dados></bandas></relatorio>)";

// A statement as template text; a CR stays a CR (XML reads a bare one as LF).
QString emXml(const QString& sql) { return sql.toHtmlEscaped().replace(QLatin1Char('\r'), QStringLiteral("&#13;")); }

class ModeloSomenteLeitura : public RelatorioTeste {
protected:
    int privilegiados() {
        return escalar(QStringLiteral("select count(*) from UCTABUSERS where UCPRIVILEGED = 1")).toInt();
    }
    // The error of printing template `nome`, alone or inside a transaction
    // of the caller's ("" when it printed).
    QString erroAoImprimir(const QString& nome, bool chamador) {
        QString erro;
        const auto imprime = [&] {
            try {
                if (!folha_->AbreRelatorio(nome)) erro = "(não abriu)";
                else folha_->PrepareReport();
            } catch (const rel::ErroRelatorio& e) {
                erro = e.mensagem();
            }
        };
        if (chamador) emTransacao(dm_->conexao(), imprime);
        else imprime();
        return erro;
    }
    // Each statement as a template, printed alone and in the caller's
    // transaction: refused, and neither the sequence nor the privileged
    // users moved.
    void confereRecusados(const QStringList& consultas, const char* prefixo, const std::function<int()>& sequencia) {
        const int antes = privilegiados();
        int n = 0;
        for (const QString& sql : consultas) {
            SCOPED_TRACE(sql.toStdString());
            const QString nome = QStringLiteral("%1%2.fr3").arg(QLatin1String(prefixo)).arg(++n);
            gravaModelo(nome, kModelo.arg(emXml(sql)));
            for (const bool chamador : {false, true}) {
                SCOPED_TRACE(chamador ? "na transação do chamador" : "sozinho");
                const QString erro = erroAoImprimir(nome, chamador);
                EXPECT_TRUE(erro.contains("só pode consultar dados")) << erro.toStdString();
                EXPECT_EQ(sequencia(), 0);
                EXPECT_EQ(privilegiados(), antes);
            }
        }
    }
};

// What a clerk could store to make her own account privileged, in each
// form the engine accepts.
TEST_F(ModeloSomenteLeitura, ComandosQueAlteramSaoRecusadosENadaMudam) {
    exec(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCPRIVILEGED, UCTYPEREC) "
                        "values (9001, 'Balconista', 'balc', 0, 'U')"));
    const int antes = privilegiados();
    const QStringList comandos = {
        "update UCTABUSERS set UCPRIVILEGED = 1 where UCLOGIN = 'balc' returning UCIDUSER",
        "update UCTABUSERS set UCPRIVILEGED = 1 where UCLOGIN = 'balc'",
        "execute block returns (N integer) as begin update UCTABUSERS set UCPRIVILEGED = 1 "
        "where UCLOGIN = 'balc'; N = 1; suspend; end",
        "select UCIDUSER as N from UCTABUSERS where UCLOGIN = 'balc' with lock",
    };
    for (const QString& sql : comandos) {
        SCOPED_TRACE(sql.toStdString());
        // A template of its own each (the name finds one row).
        const QString nome = QStringLiteral("escreve%1.fr3").arg(comandos.indexOf(sql));
        gravaModelo(nome, kModelo.arg(sql.toHtmlEscaped()));
        ASSERT_TRUE(folha_->AbreRelatorio(nome));
        try {
            folha_->PrepareReport();
            ADD_FAILURE() << "o relatório rodou";
        } catch (const rel::ErroRelatorio& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("só pode consultar dados"))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(privilegiados(), antes);
    }
}

// A clerk who may print but not design templates prints stored templates
// that try to write past the check: hidden behind comments the engine ends
// where a pattern did not, in a block whose autonomous transaction would
// commit past the run's rollback, by moving a sequence, setting a context
// variable or holding a lock, or through a procedure without outputs (which
// has no rows to read). Each is refused with its message, nothing changes
// and the program goes on.
TEST_F(ModeloSomenteLeitura, ComandosEscondidosRecusadosAoImprimir) {
    exec(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCPRIVILEGED, UCTYPEREC) "
                        "values (9001, 'Balconista', 'balc', 0, 'U')"));
    exec(QStringLiteral("create sequence TESTE_SEQ"));
    exec(QStringLiteral("create procedure TESTE_SEM_SAIDA as begin "
                        "update UCTABUSERS set UCPRIVILEGED = 1 where UCLOGIN = 'balc'; end"));
    RegistroTelas::DefineDireitos({QStringLiteral("act_rel_funcionarios")},
                                  {{QStringLiteral("TFrmRelUsu"), {QStringLiteral("act_rel_usuario")}}});
    struct Limpa {
        ~Limpa() { RegistroTelas::LimpaDireitos(); }
    } limpa;
    ASSERT_FALSE(PodeEditarModelos());
    TRelatorios::GanchoPreview = [](TRelatorios&) {};
    const int antes = privilegiados();
    const QString bloco = QStringLiteral(
        "execute block returns (N integer) as begin %1 update UCTABUSERS set UCPRIVILEGED = 1 "
        "where UCLOGIN = 'balc'; N = 1; suspend; end");
    const QString autonomo = bloco.arg(QStringLiteral("in autonomous transaction do"));
    const QString soConsulta = QStringLiteral("só pode consultar dados");
    const struct {
        const char* caso;
        QString sql;
        QString mensagem;
    } casos[] = {
        {"-- e CR", QStringLiteral("-- lista\r") + autonomo, soConsulta},
        {"-- e CR LF", QStringLiteral("-- lista\r\n") + autonomo, soConsulta},
        {"/* */ com autonomous", QStringLiteral("/* lista */ ") + autonomo, soConsulta},
        {"/* */ sem autonomous", QStringLiteral("/* lista */ ") + bloco.arg(QString()), soConsulta},
        {"gen_id", QStringLiteral("select gen_id(TESTE_SEQ, -5) as N from RDB$DATABASE"), soConsulta},
        // The template's reader ends "--" at LF only and leaves ":n" alone;
        // the driver turns it into "?" before the engine reads the text, which
        // closes the engine's q'?...?' string early: the words after it run
        // though the text as written hides them.
        {"q'?...' fechada pelo :nome",
         QStringLiteral("select 1 as N -- lista\r, q'?' :n' as M, gen_id(TESTE_SEQ, -5) as K from RDB$DATABASE -- ?'\n"),
         soConsulta},
        {"next value for", QStringLiteral("select next value for TESTE_SEQ as N from RDB$DATABASE"), soConsulta},
        {"rdb$set_context",
         QStringLiteral("select rdb$set_context('USER_SESSION', 'ZORV', '1') as N from RDB$DATABASE"), soConsulta},
        {"with lock", QStringLiteral("select UCIDUSER as N from UCTABUSERS where UCLOGIN = 'balc' with lock"),
         soConsulta},
        // The engine ends the number at its exponent: "9001e0" and WITH.
        {"with lock colado ao número",
         QStringLiteral("select UCIDUSER as N from UCTABUSERS where UCIDUSER = 9001e0with lock"), soConsulta},
        {"execute procedure sem saídas", QStringLiteral("execute procedure TESTE_SEM_SAIDA"),
         QStringLiteral("não devolve colunas")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        msgs_->registros.clear();
        const QString nome = QStringLiteral("escondido_%1.fr3").arg(QString::fromUtf8(c.caso));
        gravaModelo(nome, kModelo.arg(emXml(c.sql)));
        ASSERT_TRUE(folha_->AbreRelatorio(nome));
        folha_->ShowReport();
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, QStringLiteral("Erro"));
        EXPECT_TRUE(msgs_->registros[0].texto.contains(c.mensagem)) << msgs_->registros[0].texto.toStdString();
        EXPECT_EQ(privilegiados(), antes);
        EXPECT_EQ(escalar(QStringLiteral("select gen_id(TESTE_SEQ, 0) from RDB$DATABASE")).toInt(), 0);
        EXPECT_TRUE(escalar(QStringLiteral("select rdb$get_context('USER_SESSION', 'ZORV') from RDB$DATABASE")).isNull());
    }
    // The same words inside strings, quoted names and comments print.
    msgs_->registros.clear();
    prepara(QStringLiteral("le.fr3"), kModelo.arg(emXml(QStringLiteral("select 'gen_id with lock' || ' ok' as \"N\" "
                                                                        "/* autonomous */ from RDB$DATABASE "
                                                                        "-- execute block\r"))));
    EXPECT_TRUE(paginas().join('\n').contains(QStringLiteral("gen_id with lock ok")));
    EXPECT_TRUE(msgs_->registros.empty());
}

// A select over a procedure that writes: a run of its own reads in a
// transaction started read-only, and the engine refuses the write; a run
// inside its caller's transaction reads the caller's rows, and what the
// procedure wrote is undone while the caller's own write stays.
TEST_F(ModeloSomenteLeitura, ProcedimentoQueGravaRecusadoPeloMotor) {
    exec(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCPRIVILEGED, UCTYPEREC) "
                        "values (9001, 'Balconista', 'balc', 0, 'U')"));
    exec(QStringLiteral("create procedure TESTE_ESCREVE returns (N integer) as begin "
                        "update UCTABUSERS set UCPRIVILEGED = 1 where UCLOGIN = 'balc'; N = 7; suspend; end"));
    const int antes = privilegiados();
    gravaModelo(QStringLiteral("proc.fr3"), kModelo.arg(QStringLiteral("select N from TESTE_ESCREVE")));
    ASSERT_TRUE(folha_->AbreRelatorio(QStringLiteral("proc.fr3")));
    try {
        folha_->PrepareReport();
        ADD_FAILURE() << "o relatório rodou";
    } catch (const rel::ErroRelatorio& e) {
        EXPECT_FALSE(e.mensagem().isEmpty());
    }
    EXPECT_EQ(privilegiados(), antes);
    // Run inside the caller's transaction: the caller's own write stays,
    // the procedure's goes.
    QSqlDatabase db = dm_->conexao();
    emTransacao(db, [&] {
        executar(db, "insert into SI_PARAMETROS (PARAMETRO, VALOR) values ('TESTE_CHAMADOR', 'x')");
        ASSERT_TRUE(folha_->AbreRelatorio(QStringLiteral("proc.fr3")));
        ASSERT_TRUE(folha_->PrepareReport());
    });
    EXPECT_TRUE(paginas().join('\n').contains('7'));
    EXPECT_EQ(privilegiados(), antes);
    EXPECT_EQ(escalar(QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = 'TESTE_CHAMADOR'")).toString(), "x");
    // A plain read still works after it.
    prepara(QStringLiteral("le.fr3"), kModelo.arg(QStringLiteral("select 42 as N from RDB$DATABASE")));
    EXPECT_TRUE(paginas().join('\n').contains(QStringLiteral("42")));
}

// A run inside its caller's transaction is undone to a savepoint, which
// takes back neither a sequence's step nor a write in an autonomous
// transaction: a template may not reach them through the body of a
// procedure or function it calls, however deep (another procedure, a
// trigger of a table the procedure writes), nor by the quoted name. Alone
// or inside a caller, the run is refused and nothing moves; a procedure
// that only reads still prints.
TEST_F(ModeloSomenteLeitura, ProcedimentoQueNaoSeDesfazRecusado) {
    exec(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCPRIVILEGED, UCTYPEREC) "
                        "values (9001, 'Balconista', 'balc', 0, 'U')"));
    const QStringList ddl = {
        "create sequence TESTE_SEQ",
        "create procedure TESTE_PASSO returns (N integer) as begin N = gen_id(TESTE_SEQ, 1); suspend; end",
        "create procedure TESTE_PROXIMO returns (N integer) as begin N = next value for TESTE_SEQ; suspend; end",
        "create procedure TESTE_AUTONOMA returns (N integer) as begin in autonomous transaction do "
        "update UCTABUSERS set UCPRIVILEGED = 1 where UCLOGIN = 'balc'; N = 7; suspend; end",
        "create procedure TESTE_INDIRETA returns (N integer) as begin N = (select first 1 N from TESTE_PASSO); "
        "suspend; end",
        "create function TESTE_FUNCAO returns integer as begin return gen_id(TESTE_SEQ, 1); end",
        "create table TESTE_T (ID integer)",
        "create trigger TESTE_T_BI for TESTE_T before insert as begin new.ID = gen_id(TESTE_SEQ, 1); end",
        "create procedure TESTE_GRAVA_T returns (N integer) as begin insert into TESTE_T (ID) values (0); N = 7; "
        "suspend; end",
        "create procedure TESTE_SO_LE returns (N integer) as begin "
        "N = (select count(*) from UCTABUSERS where UCLOGIN = 'balc') + 40; suspend; end",
    };
    for (const QString& c : ddl) exec(c);
    const auto sequencia = [&] { return escalar("select gen_id(TESTE_SEQ, 0) from RDB$DATABASE").toInt(); };
    const QStringList modelos = {
        "select N from TESTE_PASSO",
        "select N from TESTE_PROXIMO",
        "select N from TESTE_AUTONOMA",
        "select N from TESTE_INDIRETA",
        "select TESTE_FUNCAO() as N from RDB$DATABASE",
        "select N from TESTE_GRAVA_T",
        "select N from \"TESTE_PASSO\"",
        "execute procedure TESTE_AUTONOMA",
    };
    QSqlDatabase db = dm_->conexao();
    confereRecusados(modelos, "proc", sequencia);
    // One that reads only, in the caller's transaction.
    gravaModelo(QStringLiteral("le.fr3"), kModelo.arg(QStringLiteral("select N from TESTE_SO_LE")));
    emTransacao(db, [&] {
        ASSERT_TRUE(folha_->AbreRelatorio(QStringLiteral("le.fr3")));
        ASSERT_TRUE(folha_->PrepareReport());
    });
    EXPECT_TRUE(paginas().join('\n').contains(QStringLiteral("41")));
}

// A view or a computed column runs its source when read: one that takes a
// sequence's step, sets a context variable or calls a routine that writes
// in an autonomous transaction is refused like the routine, alone or in
// its caller's transaction, and nothing moves. A view that only reads still
// prints.
TEST_F(ModeloSomenteLeitura, VisaoEColunaCalculadaQueNaoSeDesfazemRecusadas) {
    exec(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCPRIVILEGED, UCTYPEREC) "
                        "values (9001, 'Balconista', 'balc', 0, 'U')"));
    const QStringList ddl = {
        "create sequence TESTE_SEQ",
        "create view TESTE_V_PASSO (N) as select gen_id(TESTE_SEQ, 1) from RDB$DATABASE",
        "create view TESTE_V_CONTEXTO (N) as select rdb$set_context('USER_SESSION', 'TESTE', 'x') "
        "from RDB$DATABASE",
        "create function TESTE_F_AUTONOMA returns integer as begin in autonomous transaction do "
        "update UCTABUSERS set UCPRIVILEGED = 1 where UCLOGIN = 'balc'; return 7; end",
        "create table TESTE_CALCULADA (ID integer, N computed by (TESTE_F_AUTONOMA()))",
        "insert into TESTE_CALCULADA (ID) values (1)",
        "create view TESTE_V_DA_VISAO (N) as select N from TESTE_V_PASSO",
        "create view TESTE_V_SO_LE (N) as select count(*) + 40 from UCTABUSERS where UCLOGIN = 'balc'",
    };
    for (const QString& c : ddl) exec(c);
    const auto sequencia = [&] { return escalar("select gen_id(TESTE_SEQ, 0) from RDB$DATABASE").toInt(); };
    QSqlDatabase db = dm_->conexao();
    confereRecusados({"select N from TESTE_V_PASSO", "select N from TESTE_V_CONTEXTO", "select N from TESTE_CALCULADA",
                      "select N from TESTE_V_DA_VISAO"},
                     "visao", sequencia);
    gravaModelo(QStringLiteral("visao_le.fr3"), kModelo.arg(QStringLiteral("select N from TESTE_V_SO_LE")));
    emTransacao(db, [&] {
        ASSERT_TRUE(folha_->AbreRelatorio(QStringLiteral("visao_le.fr3")));
        ASSERT_TRUE(folha_->PrepareReport());
    });
    EXPECT_TRUE(paginas().join('\n').contains(QStringLiteral("41")));
}

// What the check of the text would miss, the read-only transaction refuses:
// a block's write, and a write in an autonomous transaction opened inside
// it (which inherits its read-only mode), leave nothing behind.
TEST_F(ModeloSomenteLeitura, TransacaoDeLeituraRecusaEscritaEAutonoma) {
    exec(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCPRIVILEGED, UCTYPEREC) "
                        "values (9001, 'Balconista', 'balc', 0, 'U')"));
    const int antes = privilegiados();
    const QString escreve = QStringLiteral("update UCTABUSERS set UCPRIVILEGED = 1 where UCLOGIN = 'balc';");
    for (const QString& sql : {QStringLiteral("execute block as begin ") + escreve + QStringLiteral(" end"),
                               QStringLiteral("execute block as begin in autonomous transaction do ") + escreve +
                                   QStringLiteral(" end")}) {
        SCOPED_TRACE(sql.toStdString());
        {
            TransacaoSomenteLeitura t(dm_->conexao());
            QSqlQuery q = t.consulta();
            ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
            EXPECT_FALSE(q.exec());
            EXPECT_TRUE(q.lastError().text().contains(QStringLiteral("read-only"))) << q.lastError().text().toStdString();
        }
        EXPECT_EQ(privilegiados(), antes);
    }
}

// The read-only transaction's queries give the values the driver gives.
TEST_F(ModeloSomenteLeitura, ConsultaDeLeituraLeComoODriver) {
    const QString sql = QStringLiteral(
        "select cast(? as numeric(15,2)) as D2, cast(-0.0042 as numeric(18,4)) as D4, cast('ab' as char(4)) as C, "
        "cast(? as varchar(20)) as V, cast(? as date) as DT, cast('13:45:07.1230' as time) as T, "
        "cast(? as timestamp) as TS, cast(? as integer) as I, cast(? as bigint) as B, cast(3 as smallint) as S, "
        "cast(? as double precision) as F, cast(? as boolean) as L, cast('texto longo' as blob sub_type text) as BT, "
        "cast(null as integer) as NI, cast('xy' as varchar(5) character set octets) as O, "
        "cast(? as varchar(10)) as NV from RDB$DATABASE");
    const QVariantList valores{QStringLiteral("12.34"), QStringLiteral("ção"), QDate(2026, 12, 14),
                               QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 600)), 42, qlonglong(1) << 40, 2.5, true,
                               QVariant()};
    const auto le = [&](QSqlQuery q) {
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // As a report reads them.
        const auto c = rel::LeConsulta(q, QStringLiteral("Q"));
        QStringList r;
        EXPECT_EQ(c->tamanho(), 1);
        for (int i = 0; i < c->campos.size(); ++i) {
            const QVariant v = c->valor(0, i);
            r << QStringLiteral("%1:%2=%3").arg(c->campos[i], v.metaType().name(), rel::FormataValor(v));
        }
        return r;
    };
    const QStringList doDriver = le(QSqlQuery(dm_->conexao()));
    TransacaoSomenteLeitura t(dm_->conexao());
    EXPECT_EQ(le(t.consulta()), doDriver);
}

}  // namespace
