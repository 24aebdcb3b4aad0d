// A stored template runs for every user who prints it, on the program's own
// database user: its queries may only read. A statement that changes the
// database is refused before it runs, and what a procedure called from a
// template writes is undone when the run ends.
#include "banco.h"
#include "motor_layout.h"
#include "teste_relatorios.h"

using namespace zorv;
using namespace zorv::teste;

namespace {

const QString kModelo = R"(<?xml version="1.0"?>
<relatorio><conjuntos><consulta nome="Q"><sql>%1</sql></consulta></conjuntos>
<bandas><dados conjunto="Q" altura="5"><texto largura="100" altura="5">[Q.N]</texto></dados></bandas></relatorio>)";

class ModeloSomenteLeitura : public RelatorioTeste {
protected:
    int privilegiados() {
        return escalar(QStringLiteral("select count(*) from UCTABUSERS where UCPRIVILEGED = 1")).toInt();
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
        gravaModelo(QStringLiteral("escreve.fr3"), kModelo.arg(sql.toHtmlEscaped()));
        ASSERT_TRUE(folha_->AbreRelatorio(QStringLiteral("escreve.fr3")));
        try {
            folha_->PrepareReport();
            ADD_FAILURE() << "o relatório rodou";
        } catch (const rel::ErroRelatorio& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("só pode consultar dados"))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(privilegiados(), antes);
    }
}

// A select over a procedure that writes runs, but what it wrote is gone.
TEST_F(ModeloSomenteLeitura, OQueUmProcedimentoGravouEDesfeito) {
    exec(QStringLiteral("insert into UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN, UCPRIVILEGED, UCTYPEREC) "
                        "values (9001, 'Balconista', 'balc', 0, 'U')"));
    exec(QStringLiteral("create procedure TESTE_ESCREVE returns (N integer) as begin "
                        "update UCTABUSERS set UCPRIVILEGED = 1 where UCLOGIN = 'balc'; N = 7; suspend; end"));
    const int antes = privilegiados();
    prepara(QStringLiteral("proc.fr3"), kModelo.arg(QStringLiteral("select N from TESTE_ESCREVE")));
    EXPECT_TRUE(paginas().join('\n').contains('7'));
    EXPECT_EQ(privilegiados(), antes);
    // Run inside the caller's transaction: the caller's own write stays,
    // the procedure's goes.
    QSqlDatabase db = dm_->conexao();
    emTransacao(db, [&] {
        executar(db, "insert into SI_PARAMETROS (PARAMETRO, VALOR) values ('TESTE_CHAMADOR', 'x')");
        ASSERT_TRUE(folha_->AbreRelatorio(QStringLiteral("proc.fr3")));
        ASSERT_TRUE(folha_->PrepareReport());
    });
    EXPECT_EQ(privilegiados(), antes);
    EXPECT_EQ(escalar(QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = 'TESTE_CHAMADOR'")).toString(), "x");
    // A plain read still works after it.
    prepara(QStringLiteral("le.fr3"), kModelo.arg(QStringLiteral("select 42 as N from RDB$DATABASE")));
    EXPECT_TRUE(paginas().join('\n').contains(QStringLiteral("42")));
}

}  // namespace
