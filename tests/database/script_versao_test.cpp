// The numbered schema scripts after 97 bring an installed database's tables
// and data to what a new one has (its procedures come from the program,
// tests/maintenance/atualizacao_test.cpp): they run in order on a new
// database twice without changing it, and on a database without the
// password-code columns and the S-1005 pending-data rules they add them
// once.
#include "teste_base.h"

#include "banco.h"
#include "executor_script.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {

QString leFonte(const QString& relativo) {
    QFile f(zorv::teste::pastaFonte() + "/" + relativo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
    return QString::fromUtf8(f.readAll());
}

// Every script of maintenance/scripts_banco/, in the order they run.
const int kScripts[] = {97, 98, 99, 100, 101, 102};

class ScriptsVersao : public zorv::teste::BancoTeste {
protected:
    static QString script(int n) { return leFonte(QStringLiteral("maintenance/scripts_banco/%1.sql").arg(n)); }
    // Runs the scripts in order through the engine's script runner, with the
    // test's own connection closed meanwhile.
    void executa(std::initializer_list<int> numeros) { executa(std::vector<int>(numeros)); }
    void executaTodos() { executa(std::vector<int>(std::begin(kScripts), std::end(kScripts))); }
    void executa(const std::vector<int>& numeros) {
        db().close();
        zorv::ParametrosBanco p;
        p.banco = caminhoBanco().toStdString();
        for (int n : numeros) {
            SCOPED_TRACE(n);
            zorv::ExecutorScript e(p);
            ASSERT_NO_THROW(e.executarTexto(script(n).toStdString(), std::to_string(n) + ".sql"));
            e.commit();
        }
        ASSERT_TRUE(db().open());
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    // What the scripts touch, as one text.
    QString retrato() {
        return texto("SELECT RDB$CHARACTER_LENGTH FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'FONE'") + " " +
               texto("SELECT LIST(TRIM(RDB$FIELD_NAME) || ':' || TRIM(RDB$FIELD_SOURCE), ',') FROM "
                     "(SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                     "'SI_CODIGOS_SENHA' ORDER BY RDB$FIELD_NAME)") +
               " " +
               texto("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                     "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'SI_PARAMETROS' AND RF.RDB$FIELD_NAME = 'VALOR'") +
               " " + regras() + " " +
               texto("SELECT COUNT(*) || '/' || SUM(CHAR_LENGTH(RDB$PROCEDURE_SOURCE)) FROM RDB$PROCEDURES") + " " +
               texto("SELECT VALOR FROM SI_PARAMETROS WHERE PARAMETRO = 'Versao_Banco'");
    }
    // The establishment's S-1005 rules: column, required, check and events.
    QString regras() {
        return texto(
            "SELECT LIST(C.CAMPO || ':' || C.OBRIGATORIO || ':' || COALESCE(C.NOME_USUARIO, '') || ':' || "
            "COALESCE(C.VALIDACAO, '') || ':' || (SELECT COUNT(*) FROM LOG_ES_REGISTROS R WHERE R.ID_LOG_ES_CAMPOS = "
            "C.ID_LOG_ES_CAMPOS AND R.REGISTRO = '1005'), ',') FROM (SELECT * FROM LOG_ES_CAMPOS WHERE CAMPO IN "
            "('ESOCIAL_LIVROP', 'ESOCIAL_APR_ID') AND ID_LOG_ES_TABELAS = (SELECT ID_LOG_ES_TABELAS FROM "
            "LOG_ES_TABELAS WHERE TABELA = 'FILIAIS') ORDER BY CAMPO) C");
    }
};

TEST_F(ScriptsVersao, VersaoDoBancoNovoEOUltimoScript) {
    EXPECT_EQ(escalar("SELECT VALOR FROM SI_PARAMETROS WHERE PARAMETRO = 'Versao_Banco'").toString(),
              QString::number(std::end(kScripts)[-1]));
    // the numbers follow one another and no other file lies beside them
    QStringList esperados;
    for (int n : kScripts) esperados << QStringLiteral("%1.sql").arg(n);
    QDir pasta(zorv::teste::pastaFonte() + "/maintenance/scripts_banco");
    QStringList achados = pasta.entryList(QDir::Files);
    std::sort(achados.begin(), achados.end(), [](const QString& a, const QString& b) {
        return a.section('.', 0, 0).toInt() < b.section('.', 0, 0).toInt();
    });
    EXPECT_EQ(achados, esperados);
}

TEST_F(ScriptsVersao, BancoNovoFicaComoEstavaDuasVezes) {
    const QString antes = retrato();
    executaTodos();
    if (HasFatalFailure()) return;
    EXPECT_EQ(retrato(), antes);
    executaTodos();
    if (HasFatalFailure()) return;
    EXPECT_EQ(retrato(), antes);
}

TEST_F(ScriptsVersao, BancoInstaladoRecebeColunasERegras) {
    // As an installed database stands: the password codes without the daily
    // count; no time-record rule, and the apprentice column with a bare
    // change-log row of its own.
    exec("ALTER TABLE SI_CODIGOS_SENHA DROP ENVIOS, DROP DIA_ENVIOS");
    exec("DELETE FROM LOG_ES_REGISTROS WHERE ID_LOG_ES_CAMPOS IN (SELECT ID_LOG_ES_CAMPOS FROM LOG_ES_CAMPOS "
         "WHERE CAMPO IN ('ESOCIAL_LIVROP', 'ESOCIAL_APR_ID'))");
    exec("DELETE FROM LOG_ES_CAMPOS WHERE CAMPO = 'ESOCIAL_LIVROP'");
    exec("UPDATE LOG_ES_CAMPOS SET OBRIGATORIO = 0, NOME_USUARIO = NULL, LOCAL = NULL, VALIDACAO = NULL "
         "WHERE CAMPO = 'ESOCIAL_APR_ID'");
    ASSERT_EQ(regras(), "ESOCIAL_APR_ID:0:::0");

    executa({99, 100});
    if (HasFatalFailure()) return;
    EXPECT_EQ(regras(), "ESOCIAL_APR_ID:1:Indicativo de aprendiz:=0,1,2:1,"
                        "ESOCIAL_LIVROP:1:Controle livro ponto:=0,1,2,3,4,5,6:1");
    // the new rows take keys above the old ones
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM LOG_ES_CAMPOS WHERE CAMPO = 'ESOCIAL_LIVROP' AND ID_LOG_ES_CAMPOS > "
                      "(SELECT MAX(ID_LOG_ES_CAMPOS) FROM LOG_ES_CAMPOS WHERE CAMPO <> 'ESOCIAL_LIVROP')")
                  .toInt(),
              1);
    // once only, a second run
    executa({99, 100});
    if (HasFatalFailure()) return;
    EXPECT_EQ(regras(), "ESOCIAL_APR_ID:1:Indicativo de aprendiz:=0,1,2:1,"
                        "ESOCIAL_LIVROP:1:Controle livro ponto:=0,1,2,3,4,5,6:1");
    EXPECT_EQ(texto("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                    "WHERE RDB$RELATION_NAME = 'SI_CODIGOS_SENHA' AND RDB$FIELD_NAME IN ('ENVIOS', 'DIA_ENVIOS') "
                    "ORDER BY RDB$FIELD_NAME)"),
              "DIA_ENVIOS,ENVIOS");
    EXPECT_EQ(escalar("SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'SI_CODIGOS_SENHA' "
                      "AND RDB$FIELD_NAME = 'ENVIOS'")
                  .toInt(),
              1);
}

}  // namespace
