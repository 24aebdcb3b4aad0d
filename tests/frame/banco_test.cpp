#include "teste_base.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>

using zorv::Arredondamento;
using zorv::Moeda;

namespace {

class BancoQibase : public zorv::teste::BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        exec("CREATE TABLE T_VALORES (ID INTEGER NOT NULL PRIMARY KEY, V2 NUMERIC(15,2), V4 NUMERIC(15,4), S VARCHAR(60))");
    }
};

TEST_F(BancoQibase, TextoAcentuadoVoltaIgual) {
    const QStringList textos = {"AÇÃO TRABALHISTA Ç", "São João d'Aliança", "Ñandú – “aspas” € ª º §", "çãõáéíóúâêôà"};
    for (int i = 0; i < textos.size(); ++i)
        exec("INSERT INTO T_VALORES (ID, S) VALUES (?, ?)", {i, textos[i]});
    for (int i = 0; i < textos.size(); ++i)
        EXPECT_EQ(escalar("SELECT S FROM T_VALORES WHERE ID = ?", {i}).toString(), textos[i]);
    // Stored as WIN1252 bytes: one byte a character.
    EXPECT_EQ(escalar("SELECT OCTET_LENGTH(CAST(S AS VARCHAR(60) CHARACTER SET WIN1252)) FROM T_VALORES WHERE ID = 0").toInt(),
              textos[0].size());
    // A character outside WIN1252 is refused, not stored as garbage.
    EXPECT_THROW(exec("INSERT INTO T_VALORES (ID, S) VALUES (99, ?)", {QString::fromUtf8("日本")}), zorv::ErroBanco);
}

TEST_F(BancoQibase, NumericLidoEGravadoExatamente) {
    struct Caso {
        const char* v2;
        const char* v4;
    } casos[] = {
        {"9999999999999.99", "96.7700"},
        {"1234567890123.45", "-0.0001"},
        {"-9999999999999.99", "99999999999.9999"},
        {"0.01", "1.0050"},
    };
    int id = 0;
    for (const auto& c : casos) {
        // Literals straight into the table, read back through the driver.
        exec(QStringLiteral("INSERT INTO T_VALORES (ID, V2, V4) VALUES (%1, %2, %3)").arg(++id).arg(c.v2).arg(c.v4));
        QSqlQuery q = zorv::executar(db(), "SELECT V2, V4 FROM T_VALORES WHERE ID = ?", {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoeda(q, 0)->texto(2), c.v2);
        EXPECT_EQ(zorv::lerMoeda(q, 1)->texto(4), c.v4);
        // Bound as parameters, stored exactly (checked as text by the database).
        const Moeda m2 = *Moeda::deTexto(c.v2, 2), m4 = *Moeda::deTexto(c.v4, 4);
        exec("INSERT INTO T_VALORES (ID, V2, V4) VALUES (?, ?, ?)",
             {id + 100, zorv::valorParametro(m2, 2), zorv::valorParametro(m4, 4)});
        EXPECT_EQ(escalar("SELECT CAST(V2 AS VARCHAR(30)) || '|' || CAST(V4 AS VARCHAR(30)) FROM T_VALORES WHERE ID = ?", {id + 100}).toString(),
                  QString("%1|%2").arg(c.v2, c.v4));
    }
    QSqlQuery nulo = zorv::executar(db(), "SELECT V2 FROM T_VALORES WHERE ID = 1 AND V2 IS NOT NULL UNION ALL SELECT CAST(NULL AS NUMERIC(15,2)) FROM RDB$DATABASE");
    ASSERT_TRUE(nulo.next());
    ASSERT_TRUE(nulo.next());
    EXPECT_FALSE(zorv::lerMoeda(nulo, 0).has_value());
}

// A DOUBLE PRECISION column has no scale: its places are kept (the rates
// of PIS and COFINS of the company are such columns), where the reading
// once cut them to a whole number (1.65 read as 2).
TEST_F(BancoQibase, DuplaPrecisaoLidaComSuasCasas) {
    QSqlQuery q = zorv::executar(db(), "SELECT CAST(1.65 AS DOUBLE PRECISION), CAST(7.6 AS DOUBLE PRECISION), "
                                       "CAST(12345678901.25 AS DOUBLE PRECISION), CAST(0.00005 AS DOUBLE PRECISION) "
                                       "FROM RDB$DATABASE");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(zorv::lerMoeda(q, 0)->texto(4), "1.6500");
    EXPECT_EQ(zorv::lerMoeda(q, 1)->texto(4), "7.6000");
    EXPECT_EQ(zorv::lerMoeda(q, 2)->texto(4), "12345678901.2500");
    EXPECT_EQ(zorv::lerMoeda(q, 3)->texto(4), "0.0001");
}

TEST_F(BancoQibase, TransacaoDesfeitaPorInteiroNaFalha) {
    EXPECT_THROW(zorv::emTransacao(db(), [&] {
        zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (1, 'a')");
        zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (1, 'duplicado')");
    }), zorv::ErroBanco);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM T_VALORES").toInt(), 0);
    zorv::emTransacao(db(), [&] { zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (1, 'a')"); });
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM T_VALORES").toInt(), 1);
    try {
        exec("INSERT INTO T_VALORES (ID, S) VALUES (1, 'de novo')");
        FAIL();
    } catch (const zorv::ErroBanco& e) {
        EXPECT_EQ(e.sqlcode(), -803);
    }
}

// A transaction opened inside another joins it under a savepoint: its
// failure undoes only its own rows, and nothing is seen by another
// attachment before the outer one commits.
TEST_F(BancoQibase, TransacaoDentroDeOutraDesfazSoASuaParte) {
    const QString outra = nomeConexao() + "_outra";
    QSqlDatabase db2 = zorv::abrirBanco(caminhoBanco(), outra);
    const auto vistasPelaOutra = [&] {
        QSqlQuery q = zorv::executar(db2, "SELECT COUNT(*) FROM T_VALORES");
        return q.next() ? q.value(0).toInt() : -1;
    };
    int antesDoCommit = -1;
    zorv::emTransacao(db(), [&] {
        zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (1, 'fora')");
        zorv::emTransacao(db(), [&] { zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (2, 'dentro')"); });
        EXPECT_THROW(zorv::emTransacao(db(), [&] {
            zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (3, 'desfeita')");
            // Two levels down, then the failure.
            zorv::emTransacao(db(), [&] { zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (4, 'x')"); });
            zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (1, 'duplicada')");
        }),
                     zorv::ErroBanco);
        zorv::emTransacao(db(), [&] { zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (5, 'depois')"); });
        antesDoCommit = vistasPelaOutra();
    });
    EXPECT_EQ(antesDoCommit, 0);
    EXPECT_EQ(escalar("SELECT LIST(ID, ',') FROM (SELECT ID FROM T_VALORES ORDER BY ID)").toString(), "1,2,5");

    // A failure of the outer one undoes the inner work it had kept.
    EXPECT_THROW(zorv::emTransacao(db(), [&] {
        zorv::emTransacao(db(), [&] { zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (6, 'dentro')"); });
        zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (5, 'duplicada')");
    }),
                 zorv::ErroBanco);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM T_VALORES").toInt(), 3);
    // And the next one starts afresh.
    zorv::emTransacao(db(), [&] { zorv::executar(db(), "INSERT INTO T_VALORES (ID, S) VALUES (7, 'nova')"); });
    EXPECT_EQ(vistasPelaOutra(), 4);
    db2 = QSqlDatabase();
    zorv::fecharBanco(outra);
}

// What a test writes stays in its own copy: another copy and the template
// itself are untouched.
TEST_F(BancoQibase, CadaTesteMudaSoASuaCopia) {
    auto resumo = [](const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(&f);
        return h.result();
    };
    const QByteArray antes = resumo(zorv::teste::caminhoTemplate());
    ASSERT_FALSE(antes.isEmpty());

    exec("INSERT INTO T_VALORES (ID, S) VALUES (1, 'só nesta cópia')");
    exec("DELETE FROM FO_EVENTOS_CAD_MODELO");
    const QString outra = zorv::teste::copiaTemplate(pasta(), "outra.fdb");
    ASSERT_FALSE(outra.isEmpty());
    const QString conexao = nomeConexao() + "_outra";
    {
        QSqlDatabase db2 = zorv::abrirBanco(outra, conexao);
        QSqlQuery q = zorv::executar(db2, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_VALORES'");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        QSqlQuery m = zorv::executar(db2, "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO");
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value(0).toInt(), 190);
    }
    zorv::fecharBanco(conexao);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO").toInt(), 0);
    EXPECT_EQ(resumo(zorv::teste::caminhoTemplate()), antes);
}

// A statement on an attachment that is not there, or that was closed, fails
// saying so: the failure is never an empty text.
TEST_F(BancoQibase, ComandoSemConexaoDizPorque) {
    const QString fechada = "banco_test_fechada";
    zorv::abrirBanco(caminhoBanco(), fechada).close();
    const struct {
        QString conexao;
        QString texto;
    } casos[] = {
        {"banco_test_inexistente", "Não há conexão aberta com o banco de dados."},
        {fechada, "A conexão com o banco de dados está fechada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conexao.toStdString());
        QString texto = "(aceito)";
        try {
            zorv::executar(QSqlDatabase::database(c.conexao, false), "SELECT 1 FROM RDB$DATABASE");
        } catch (const zorv::ErroBanco& e) {
            texto = e.mensagem();
        }
        EXPECT_EQ(texto, c.texto);
    }
    zorv::fecharBanco(fechada);
}

TEST(Identificador, SoNomesSimplesPodemEntrarNoSql) {
    EXPECT_TRUE(zorv::identificadorValido("GEN_ID_FO_CAD"));
    EXPECT_TRUE(zorv::identificadorValido("rdb$database"));
    EXPECT_FALSE(zorv::identificadorValido("GEN,1) FROM X; --"));
    EXPECT_FALSE(zorv::identificadorValido("1GEN"));
    EXPECT_FALSE(zorv::identificadorValido(""));
}

}  // namespace
