// Statements of one row (execute procedure, changes with returning) are read
// once; selects row by row. Every loop of these tests has its own bound, so
// that a reader that never ends fails instead of hanging.
#include "banco.h"
#include "leitura_sql.h"
#include "teste_base.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

using namespace zorv;

namespace {

constexpr int kLimite = 50;

TEST(InstrucaoDeUmaLinha, ClassificaPeloTextoDaInstrucao) {
    struct Caso {
        const char* sql;
        bool umaLinha;
    };
    const Caso casos[] = {
        {"execute procedure FO_SP_ARREDONDAMENTO(1234.56, 0, 10)", true},
        {"  \r\n\tEXECUTE   PROCEDURE fo_sp_cria_indices(1, 2024)", true},
        {"Execute\nProcedure X", true},
        {"-- linha de comentário\nexecute procedure X", true},
        {"-- comentário que termina em CR\rexecute procedure X", true},
        {"-- comentário\rupdate T set V = 1 where ID = 1 returning V", true},
        {"/* bloco\n de comentário */ execute /* entre */ procedure X", true},
        {"update T set V = V + 1 where ID = ? returning V", true},
        {"UPDATE OR INSERT INTO T (ID) VALUES (1) MATCHING (ID) RETURNING ID", true},
        {"insert into T (ID) values (gen_id(g, 1))\nReturning ID", true},
        {"delete from T where ID = :id returning ID", true},
        {"merge into T using S on T.ID = S.ID when matched then update set V = 1 returning T.ID", true},
        {"select * from FO_SP_ARREDONDAMENTO(1, 0, 10)", false},
        {"select 'execute procedure X' from rdb$database", false},
        {"  select RETURNING_X from T", false},
        {"with c as (select 1 x from rdb$database) select x from c", false},
        {"execute block returns (x integer) as begin x = 1; suspend; end", false},
        {"update T set S = 'x returning y' where ID = 1", false},
        {"update T set \"RETURNING\" = 1", false},
        {"insert into T (S) values (q'{ returning }')", false},
        {"delete from T -- returning ID\n where ID = 1", false},
        {"update T set V = :returning", false},
        {"insert into T (ID) values (1)", false},
        {"/* execute procedure X */ select 1 from rdb$database", false},
        {"", false},
        {"   -- só comentário", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(InstrucaoDeUmaLinha(QString::fromUtf8(c.sql)), c.umaLinha) << c.sql;
}

// The words of a statement where the engine ends its numbers: letters
// right after an exponent or hex digits start a word of their own (the
// engine runs "id = 1e0with lock" as "id = 1e0 with lock").
TEST(PalavrasInstrucao, NumerosTerminamOndeOMotorTermina) {
    const struct {
        const char* sql;
        QStringList palavras;
    } casos[] = {
        {"where id=1with lock", {"WHERE", "ID", "WITH", "LOCK"}},
        {"where id=1e0with lock", {"WHERE", "ID", "WITH", "LOCK"}},
        {"where id=1E+0with lock", {"WHERE", "ID", "WITH", "LOCK"}},
        {"where id=.1e1with lock", {"WHERE", "ID", "WITH", "LOCK"}},
        {"where id=0x1Fwith lock", {"WHERE", "ID", "WITH", "LOCK"}},
        {"select 1e0e0 from t", {"SELECT", "E0", "FROM", "T"}},
        {"select T1.X2, Y$3 from T1", {"SELECT", "T1", "X2", "Y$3", "FROM", "T1"}},
        {"select 1q'{ with lock }' from t", {"SELECT", "FROM", "T"}},
    };
    for (const auto& c : casos) EXPECT_EQ(PalavrasInstrucao(QString::fromUtf8(c.sql)), c.palavras) << c.sql;
}

class LeituraSqlTeste : public teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        exec("create table T_LEITURA (ID integer, V integer)");
        for (int i = 1; i <= 3; ++i) exec("insert into T_LEITURA values (?, ?)", {i, 10 * i});
    }
    // Executes on a forward-only query, as the readers of the program do.
    QSqlQuery executa(const QString& sql) {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q;
    }
};

TEST_F(LeituraSqlTeste, LeitorLeUmaVezOProcedimentoEOUpdateComReturningETodasAsLinhasDoSelect) {
    struct Caso {
        const char* sql;
        int linhas;
        const char* primeiro;
    };
    // 1234.56 rounded up to the next 10.00: 1240.00 - 1234.56 = 5.44.
    const Caso casos[] = {
        {"execute procedure FO_SP_ARREDONDAMENTO(1234.56, 0, 10)", 1, "5.44"},
        {"update T_LEITURA set V = V + 1 where ID = 2 returning V", 1, "21"},
        // The driver gives a row of nulls for a change that matched nothing.
        {"delete from T_LEITURA where ID = 99 returning ID", 0, ""},
        {"select V from T_LEITURA order by ID", 3, "10"},
    };
    for (const Caso& c : casos) {
        QSqlQuery q = executa(c.sql);
        LeitorLinhas l(q);
        int n = 0;
        QString primeiro;
        while (n < kLimite && l.proxima()) {
            if (n++ == 0) primeiro = q.value(0).toString();
        }
        EXPECT_EQ(n, c.linhas) << c.sql;
        EXPECT_EQ(primeiro, c.primeiro) << c.sql;
        EXPECT_FALSE(l.proxima()) << c.sql;
    }
    // The update ran once.
    EXPECT_EQ(escalar("select V from T_LEITURA where ID = 2").toInt(), 21);

    // The callback form counts the same way.
    QSqlQuery q = executa("execute procedure FO_SP_ARREDONDAMENTO(1234.56, 0, 10)");
    int chamadas = 0;
    EXPECT_EQ(PercorreLinhas(q, [&] { ASSERT_LT(++chamadas, kLimite); }), 1);
    EXPECT_EQ(chamadas, 1);
}

TEST_F(LeituraSqlTeste, ConsultaDeUmaLinhaTerminaOLacoDeQuemChama) {
    QSqlQuery q = executa("update T_LEITURA set V = V * 2 where ID = 3 returning ID, V as DOBRO");
    QSqlQuery c = ConsultaDeUmaLinha(q);
    EXPECT_TRUE(EhConsultaDeUmaLinha(c));
    EXPECT_FALSE(EhConsultaDeUmaLinha(q));
    EXPECT_TRUE(c.isActive());
    int n = 0;
    while (n < kLimite && c.next()) {
        ++n;
        EXPECT_EQ(c.value(0).toInt(), 3);
        EXPECT_EQ(c.value("DOBRO").toInt(), 60);
        EXPECT_EQ(c.record().value(1).toInt(), 60);
    }
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(c.next());
    EXPECT_EQ(escalar("select V from T_LEITURA where ID = 3").toInt(), 60);
    // It is not a statement any more.
    EXPECT_FALSE(c.exec());

    // A change that matched no row: no row, and the loop ends at once.
    QSqlQuery v = executa("update T_LEITURA set V = 0 where ID = 99 returning V");
    QSqlQuery cv = ConsultaDeUmaLinha(v);
    EXPECT_FALSE(cv.next());
}

// The QIBASE driver answers every record() with a catalogue query for each
// scaled column of the result: a reading that asked it once a row (or once
// a value) read the catalogue thousands of times for a report. A result of
// its own counts the questions.
class ResultadoContado : public QSqlResult {
public:
    ResultadoContado(int linhas, int* perguntas) : QSqlResult(nullptr), linhas_(linhas), perguntas_(perguntas) {
        registro_.append(QSqlField(QStringLiteral("ID"), QMetaType(QMetaType::Int)));
        registro_.append(QSqlField(QStringLiteral("VALOR"), QMetaType(QMetaType::Double)));
        setQuery(QStringLiteral("select ID, VALOR from T"));
        setSelect(true);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int i) override {
        if (i == 0) return at() + 1;
        // 1,234.56 and 0.07 as the driver hands a NUMERIC(15,2): a double.
        return at() % 2 == 0 ? 1234.56 : 0.07;
    }
    bool isNull(int) override { return false; }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override {
        if (i < 0 || i >= linhas_) return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(linhas_ - 1); }
    int size() override { return linhas_; }
    int numRowsAffected() override { return -1; }
    QSqlRecord record() const override {
        ++*perguntas_;
        return registro_;
    }

private:
    int linhas_;
    int* perguntas_;
    QSqlRecord registro_;
};

TEST(LeituraDeLinhas, ColunasDoResultadoPedidasUmaVezPorInstrucao) {
    int perguntas = 0;
    QSqlQuery q(new ResultadoContado(500, &perguntas));
    LeitorLinhas leitor(q);
    int linhas = 0;
    Moeda soma;
    while (leitor.proxima() && linhas < 1000) {
        ++linhas;
        soma += *lerMoeda(q, 1);
    }
    EXPECT_EQ(linhas, 500);
    EXPECT_EQ(soma.texto(2), "308657.50");  // 250 x 1,234.56 + 250 x 0.07
    EXPECT_EQ(perguntas, 1);
}

}  // namespace
