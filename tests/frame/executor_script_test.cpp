#include "banco.h"
#include "executor_script.h"
#include "teste_base.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <fstream>

using zorv::dividirScript;

namespace {

struct CasoDivisao {
    const char* nome;
    const char* script;
    std::vector<std::string> comandos;
    std::vector<int> linhas;
};

TEST(DividirScript, SeparaComandosRespeitandoTextosComentariosETerminador) {
    const CasoDivisao casos[] = {
        {"simples", "SELECT 1 FROM RDB$DATABASE;\nSELECT 2 FROM RDB$DATABASE;",
         {"SELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"}, {1, 2}},
        {"ponto e virgula em texto", "INSERT INTO T VALUES ('a;b', 'it''s; ok');\nX;",
         {"INSERT INTO T VALUES ('a;b', 'it''s; ok')", "X"}, {1, 2}},
        {"circunflexo em texto", "SET TERM ^ ;\nA 'x^y' ^\nSET TERM ; ^\nB;",
         {"A 'x^y'", "B"}, {2, 4}},
        {"terminador em identificador", "CREATE TABLE \"A;B\" (X INT);", {"CREATE TABLE \"A;B\" (X INT)"}, {1}},
        {"comentario de linha", "-- a; b\nSELECT 1; -- c;\n", {"-- a; b\nSELECT 1"}, {2}},
        {"comentario de bloco", "/* a;\n b; */ SELECT 1;\n/* so comentario; */",
         {"/* a;\n b; */ SELECT 1"}, {2}},
        {"set term minusculo e sem espaco final", "set term !! ;\nA; B!!\nset term ; !!\nC", {"A; B", "C"}, {2, 4}},
        {"bloco psql aninhado",
         "SET TERM ^ ;\nCREATE PROCEDURE P AS\nDECLARE X INT;\nBEGIN\n  IF (1=1) THEN\n  BEGIN\n    X = 1;\n  END\nEND^\nSET TERM ; ^\n",
         {"CREATE PROCEDURE P AS\nDECLARE X INT;\nBEGIN\n  IF (1=1) THEN\n  BEGIN\n    X = 1;\n  END\nEND"}, {2}},
        {"sem terminador no fim", "SELECT 1", {"SELECT 1"}, {1}},
        {"vazio", "  \n -- nada\n", {}, {}},
    };
    for (const auto& c : casos) {
        auto r = dividirScript(c.script);
        ASSERT_EQ(r.size(), c.comandos.size()) << c.nome;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].texto, c.comandos[i]) << c.nome;
            EXPECT_EQ(r[i].linha, c.linhas[i]) << c.nome;
        }
    }
}

class ExecutorScriptTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        p.banco = (dir.path() + "/s.fdb").toStdString();
        zorv::ExecutorScript::criarBanco(p);
    }
    std::string escreve(const char* nome, const std::string& texto) {
        std::string c = (dir.path() + "/" + nome).toStdString();
        std::ofstream(c) << texto;
        return c;
    }
    QTemporaryDir dir;
    zorv::ParametrosBanco p;
};

TEST_F(ExecutorScriptTeste, ExecutaDdlPsqlECommitERollback) {
  {
    zorv::ExecutorScript e(p);
    e.executarTexto(
        "SET SQL DIALECT 3;\n"
        "CREATE TABLE T (A INTEGER, S VARCHAR(20));\n"
        "INSERT INTO T VALUES (1, 'a;b');\n"
        "COMMIT;\n"
        "INSERT INTO T VALUES (2, 'desfeito');\n"
        "ROLLBACK WORK;\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P RETURNS (N INTEGER) AS\nBEGIN\n  SELECT COUNT(*) FROM T INTO :N;\n  IF (N > 0) THEN\n  BEGIN\n    N = N + 10;\n  END\n  SUSPEND;\nEND^\n"
        "SET TERM ; ^\n"
        "INSERT INTO T SELECT N, 'p' FROM P;\n",
        "t.sql");
    // A second script sees what the first committed.
    e.executarTexto("INSERT INTO T SELECT COUNT(*), 'conta' FROM T;", "u.sql");
    zorv::ExecutorScript e2(p);
    EXPECT_THROW(e2.executarTexto("INSERT INTO T VALUES (1, 'x');\nINSERT INTO T VALUES (1, 'muito longo para a coluna de vinte');", "v.sql"),
                 zorv::ErroScript);
    // The failed file left nothing behind; the good rows are 1, 11 and 2 (the count).
    zorv::ExecutorScript e3(p);
    e3.executarTexto("CREATE TABLE R (N INTEGER);\nINSERT INTO R SELECT SUM(A) FROM T;", "w.sql");
  }
    // Embedded, the file is free for isql only once every attachment is gone.
    QProcess isql;
    isql.start("isql-fb", {"-q", "-ch", "UTF8", QString::fromStdString(p.banco)});
    isql.write("SELECT 'SOMA=' || N FROM R;\n");
    isql.closeWriteChannel();
    isql.waitForFinished();
    EXPECT_TRUE(isql.readAllStandardOutput().contains("SOMA=14"));
}

TEST_F(ExecutorScriptTeste, ErroInformaArquivoELinha) {
    const std::string c = escreve("falha.sql", "CREATE TABLE T (A INTEGER);\n\n-- comentario\nINSERT INTO\n  NAO_EXISTE VALUES (1);\n");
    zorv::ExecutorScript e(p);
    try {
        e.executarArquivo(c);
        FAIL() << "deveria falhar";
    } catch (const zorv::ErroScript& erro) {
        EXPECT_EQ(erro.arquivo(), c);
        EXPECT_EQ(erro.linha(), 4);
        EXPECT_NE(erro.mensagem().find("NAO_EXISTE"), std::string::npos) << erro.mensagem();
    }
    EXPECT_THROW(e.executarArquivo(dir.path().toStdString() + "/nao_existe.sql"), zorv::ErroScript);
}

// The whole template (schema, procedures, triggers, seed rows and the sample
// company) built by our runner and by isql-fb: the same DDL extract, the same
// generator values and the same rows.
TEST(TemplatePorDoisCaminhos, ExtracaoEDadosIguaisAosDoIsql) {
    zorv::teste::garanteAplicacao();
    QTemporaryDir dir;
    const QString fonte = zorv::teste::pastaFonte();
    ASSERT_FALSE(fonte.isEmpty());
    const QString manifesto = fonte + "/database/manifest.txt";
    QFile man(manifesto);
    ASSERT_TRUE(man.open(QIODevice::ReadOnly));
    QStringList scripts;
    for (QString linha : QString::fromUtf8(man.readAll()).split('\n')) {
        linha = linha.section('#', 0, 0).remove("[exemplo]").trimmed();
        if (!linha.isEmpty()) scripts << fonte + "/database/" + linha;
    }
    ASSERT_GT(scripts.size(), 10);
    const QString a = dir.path() + "/runner.fdb", b = dir.path() + "/isql.fdb";

    zorv::ParametrosBanco p;
    p.banco = a.toStdString();
    zorv::ExecutorScript::criarBanco(p);
    zorv::ExecutorScript(p).executarManifesto(manifesto.toStdString());

    {
        QFile cr(dir.path() + "/cria.sql");
        ASSERT_TRUE(cr.open(QIODevice::WriteOnly));
        cr.write(("CREATE DATABASE '" + b + "' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n").toUtf8());
    }
    QProcess pr;
    pr.start("isql-fb", {"-q", "-ch", "UTF8", "-i", dir.path() + "/cria.sql"});
    ASSERT_TRUE(pr.waitForFinished(60000));
    // Every script in one isql session, each through INPUT: one start of the
    // embedded engine instead of one per script (each script that changes
    // the terminator sets it back).
    {
        QFile todos(dir.path() + "/todos.sql");
        ASSERT_TRUE(todos.open(QIODevice::WriteOnly));
        for (const QString& script : scripts) todos.write(("INPUT '" + script + "';\n").toUtf8());
        todos.write("COMMIT;\n");
    }
    QProcess s;
    s.start("isql-fb", {"-q", "-ch", "UTF8", "-bail", "-i", dir.path() + "/todos.sql", b});
    ASSERT_TRUE(s.waitForFinished(600000));
    const QByteArray erros = s.readAllStandardError();
    ASSERT_EQ(s.exitCode(), 0) << erros.toStdString();
    // isql reports some failures on stderr with status 0.
    ASSERT_TRUE(erros.trimmed().isEmpty()) << erros.toStdString();
    auto extrai = [](const QString& banco) {
        QProcess x;
        x.start("isql-fb", {"-x", "-ch", "UTF8", banco});
        x.waitForFinished(120000);
        QString t = QString::fromUtf8(x.readAllStandardOutput());
        // The file name differs; everything else must not.
        t.replace(banco, "BANCO");
        return t;
    };
    const QString ea = extrai(a), eb = extrai(b);
    EXPECT_GT(ea.size(), 1000);
    EXPECT_EQ(ea.toStdString(), eb.toStdString());

    // Rows: the count of every table, fingerprints of texts and amounts, and
    // where every generator stands.
    auto dados = [](const QString& banco, const QString& conexao) {
        QStringList r;
        {
            QSqlDatabase db = zorv::abrirBanco(banco, conexao);
            QStringList tabelas;
            for (QSqlQuery q = zorv::executar(db, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                                  "AND RDB$VIEW_BLR IS NULL ORDER BY 1");
                 q.next();)
                tabelas << q.value(0).toString();
            for (const QString& t : tabelas) {
                QSqlQuery q = zorv::executar(db, "SELECT COUNT(*) FROM " + t);
                r << t + "=" + (q.next() ? q.value(0).toString() : "?");
            }
            const char* digitais[] = {
                "SELECT SUM(MOD(HASH(COD_IBGE || NOME || UF || COD_FAZENDA), 1000000007)) FROM MUNICIPIOS",
                "SELECT SUM(MOD(HASH(CBOCOD || CBONOM), 1000000007)) FROM CODIGO_CBO",
                "SELECT SUM(MOD(HASH(PROCOD || PRONOM || TIPO || PROPCT || COALESCE(CODRESCISAO, -1)), 1000000007)) FROM FO_EVENTOS_CAD_MODELO",
                "SELECT SUM(MOD(HASH(CODIGO || DESCRICAO || DESCRICAO_COMPLETA || ORDEM), 1000000007)) FROM FO_MOTIVOS_DESLIGAMENTO",
                "SELECT SUM(MOD(HASH(FUNMAT || FUNNOM || FUNCPF), 1000000007)) FROM FO_FUNCIONARIOS",
                "SELECT SUM(MOD(HASH(ID_INSS_MES || '/' || TETO || '/' || PERCENTUAL), 1000000007)) FROM INSS_TABELA",
                "SELECT SUM(MOD(HASH(ID_IRRF_MES || '/' || TETO || '/' || PERCENTUAL || '/' || DEDUCAO), 1000000007)) FROM IRRF_TABELA",
            };
            for (const char* sql : digitais) {
                QSqlQuery q = zorv::executar(db, sql);
                r << QString::fromLatin1(sql).section(" FROM ", -1) + "#" + (q.next() ? q.value(0).toString() : "?");
            }
            QStringList geradores;
            for (QSqlQuery q = zorv::executar(db, "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 "
                                                  "ORDER BY 1");
                 q.next();)
                geradores << q.value(0).toString();
            for (const QString& g : geradores) {
                QSqlQuery q = zorv::executar(db, "SELECT GEN_ID(" + g + ", 0) FROM RDB$DATABASE");
                r << g + "@" + (q.next() ? q.value(0).toString() : "?");
            }
        }
        zorv::fecharBanco(conexao);
        return r;
    };
    const QStringList da = dados(a, "dois_caminhos_a"), db = dados(b, "dois_caminhos_b");
    EXPECT_GT(da.size(), 200);
    EXPECT_EQ(da, db);
    EXPECT_TRUE(da.contains("MUNICIPIOS=5571"));
    EXPECT_TRUE(da.contains("EMPRESAS=1"));
}

}  // namespace
