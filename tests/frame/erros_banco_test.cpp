// The clerk's sentence for each kind of database error, from the SQLCODE,
// the engine's text or both; and the engine's own errors, raised for real,
// reaching the same sentences with their text in the log.
#include "teste_base.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"

namespace {

using zorv::TipoErroBanco;

const QString kEstouro = QStringLiteral(
    "Um valor calculado ou informado passou do limite que o sistema aceita; confira os valores informados.");
const QString kConflito =
    QStringLiteral("Outro usuário está alterando os mesmos dados neste momento; aguarde e tente de novo.");
const QString kDuplicado = QStringLiteral("Já existe um registro com estes dados; a gravação não foi feita.");
const QString kConexao =
    QStringLiteral("A conexão com o banco de dados foi perdida; feche o sistema e entre novamente.");

TEST(ErrosBanco, CadaErroDoMotorViraUmaFraseDoSistema) {
    struct Caso {
        int sqlcode;
        const char* texto;
        TipoErroBanco tipo;
        QString esperado;
    } casos[] = {
        {-802, "arithmetic exception, numeric overflow, or string truncation - numeric value is out of range - At procedure "
               "'FO_SP_CALCULO_SAL_FAMILIA' line: 63, col: 5 Unable to execute query",
         TipoErroBanco::Estouro, kEstouro},
        // the text alone is enough (an error rebuilt without its code)
        {0, "numeric value is out of range", TipoErroBanco::Estouro, kEstouro},
        {-802, "arithmetic exception, numeric overflow, or string truncation - string right truncation - expected length 2, "
               "actual 6",
         TipoErroBanco::Estouro, QStringLiteral("Um texto é maior do que o campo onde seria gravado; confira os dados informados.")},
        {-802, "arithmetic exception, numeric overflow, or string truncation - Integer divide by zero.",
         TipoErroBanco::Estouro,
         QStringLiteral("Um cálculo resultou em divisão por zero; confira os valores e tabelas informados.")},
        {-913, "deadlock - update conflicts with concurrent update - concurrent transaction number is 88",
         TipoErroBanco::Conflito, kConflito},
        {-901, "lock conflict on no wait transaction - deadlock", TipoErroBanco::Conflito, kConflito},
        {0, "deadlock - update conflicts with concurrent update", TipoErroBanco::Conflito, kConflito},
        {-803, "violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\" - Problematic key value is (\"ID\" = 1)",
         TipoErroBanco::Duplicado, kDuplicado},
        {-530, "violation of FOREIGN KEY constraint \"FK_A\" on table \"A\"", TipoErroBanco::Referencia,
         QStringLiteral("O registro está ligado a outros cadastros; a operação não foi feita.")},
        {-902, "Error writing data to the connection. - send_packet/send", TipoErroBanco::ConexaoPerdida, kConexao},
        {-902, "connection shutdown", TipoErroBanco::ConexaoPerdida, kConexao},
        {-902, "Connection lost to database", TipoErroBanco::ConexaoPerdida, kConexao},
        {0, "Unable to complete network request to host \"srv\". - Error reading data from the connection.",
         TipoErroBanco::ConexaoPerdida, kConexao},
        // -902 without a network text is not a lost connection
        {-902, "I/O error during \"open\" operation for file \"x.fdb\"", TipoErroBanco::Desconhecido,
         QStringLiteral("Erro inesperado no banco de dados: I/O error during \"open\" operation for file \"x.fdb\"")},
        {-901, "invalid transaction handle (expecting explicit transaction start) Unable to execute query",
         TipoErroBanco::Desconhecido,
         QStringLiteral("Erro inesperado no banco de dados: invalid transaction handle (expecting explicit transaction start)")},
        // a procedure's own exception keeps its text, without the location
        {-836, "exception 12 - DATA_BLOQUEADA - Lançamento não permitido, esta data está bloqueada. - At procedure "
               "'FO_SP_GRAVA' line: 4, col: 9 Unable to execute query",
         TipoErroBanco::Excecao, QStringLiteral("Lançamento não permitido, esta data está bloqueada.")},
        {-836, "exception 2 - EXX - falha simulada - At block line: 1, col: 24", TipoErroBanco::Excecao,
         QStringLiteral("falha simulada.")},
        // the program's own messages pass unchanged
        {0, "Não há dia útil perto de 01/01/2024.", TipoErroBanco::Proprio,
         QStringLiteral("Não há dia útil perto de 01/01/2024.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(zorv::ClassificaErroBanco(c.sqlcode, QString::fromUtf8(c.texto)), c.tipo);
        EXPECT_EQ(zorv::TextoErroBanco(c.sqlcode, QString::fromUtf8(c.texto)), c.esperado);
    }
}

QStringList gLog;

class ErrosBancoReais : public zorv::teste::BancoTeste {
protected:
    // The sentence the clerk gets for a statement that must fail.
    QString falha(const QString& sql) {
        try {
            QSqlQuery q = zorv::executar(db(), sql);
            if (q.isSelect() && !q.next() && q.lastError().isValid())
                throw zorv::ErroBanco(q.lastError().text(), zorv::sqlcodeDe(q.lastError()));
        } catch (const zorv::ErroBanco& e) {
            zorv::GravadorDeMensagens g;
            zorv::MostraErroBanco(e);
            EXPECT_EQ(g->registros.at(0).titulo, QStringLiteral("Erro"));
            return g->registros.at(0).texto;
        }
        ADD_FAILURE() << "não falhou: " << sql.toStdString();
        return {};
    }
};

TEST_F(ErrosBancoReais, ErrosDoMotorChegamComoFraseEOTextoOriginalVaiProLog) {
    gLog.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { gLog << m; });
    exec("CREATE TABLE T_ERRO (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(9,2))");
    exec("INSERT INTO T_ERRO VALUES (1, 1)");

    EXPECT_EQ(falha("UPDATE T_ERRO SET V = 99999999.99 * 100"), kEstouro);
    EXPECT_EQ(falha("INSERT INTO T_ERRO VALUES (1, 2)"), kDuplicado);
    EXPECT_EQ(falha("EXECUTE BLOCK AS BEGIN EXCEPTION DATA_BLOQUEADA; END"),
              QStringLiteral("Lançamento não permitido, esta data está bloqueada."));
    EXPECT_EQ(falha("SELECT * FROM TABELA_QUE_NAO_EXISTE").left(35), QStringLiteral("Erro inesperado no banco de dados: "));
    qInstallMessageHandler(anterior);

    const QString log = gLog.join('\n');
    EXPECT_TRUE(log.contains("numeric value is out of range")) << log.toStdString();
    EXPECT_TRUE(log.contains("violation of PRIMARY or UNIQUE KEY constraint"));
    EXPECT_TRUE(log.contains("SQLCODE -802"));
}

}  // namespace
