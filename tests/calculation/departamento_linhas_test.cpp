// Every calculated row carries the employee's department in force at the
// month's first day. The monthly calculation looks it up once per employee
// for all his rows; a row written afterwards in the same transaction, after
// the department history changed, still gets the department now in force.
#include "fixture_calculo.h"

#include "banco.h"

namespace {

using zorv::teste::FixtureCalculo;

class DepartamentoLinhas : public FixtureCalculo {
protected:
    int novoDepartamento(int codigo) {
        const int id = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, ?, 'SETOR', 1)",
             {id, empresa, codigo});
        return id;
    }
    void muda(int funcionario, int depto, QDate desde) {
        exec("INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
             "VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), ?, ?, ?)",
             {funcionario, depto, desde});
    }
    // The distinct departments of the employee's rows of a month, and how many rows.
    std::pair<QString, int> departamentos(int funcionario, int mes) {
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT LIST(DISTINCT DEPARTAMENTO), COUNT(*) FROM FO_EVENTOS_CALCULADOS "
                                     "WHERE ID_FUNCIONARIO = ? AND ANO = 2024 AND MES = ?",
                                     {funcionario, mes});
        q.next();
        return {q.value(0).toString(), q.value(1).toInt()};
    }
};

TEST_F(DepartamentoLinhas, CadaFuncionarioComODepartamentoEmVigorNoPrimeiroDia) {
    const int b = novoDepartamento(2);
    const int c = novoDepartamento(3);
    const int ana = admite({.nome = "ANA"});
    const int bia = admite({.nome = "BIA"});
    muda(ana, b, QDate(2024, 3, 15));  // within March: March keeps the first one
    muda(ana, c, QDate(2024, 4, 1));
    muda(bia, b, QDate(2024, 3, 1));

    calculaMensal({ana, bia}, 2024, 3);
    calculaMensal({ana, bia}, 2024, 4);
    const auto anaMarco = departamentos(ana, 3);
    EXPECT_EQ(anaMarco.first, QString::number(departamento));
    EXPECT_GT(anaMarco.second, 10);
    EXPECT_EQ(departamentos(ana, 4).first, QString::number(c));
    EXPECT_EQ(departamentos(bia, 3).first, QString::number(b));
    EXPECT_EQ(departamentos(bia, 4).first, QString::number(b));
}

TEST_F(DepartamentoLinhas, LinhaGravadaDepoisDoCalculoNaMesmaTransacaoLeOHistoricoAtual) {
    const int b = novoDepartamento(2);
    const int ana = admite({.nome = "ANA"});
    zorv::emTransacao(db(), [&] {
        const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, ana});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_MENSAL(2024, 3, '2024-04-05', 0, ?, '2024-03-31', NULL)", {lote});
        exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
        EXPECT_EQ(departamentos(ana, 3).first, QString::number(departamento));

        // The history changes from the month's first day; a row written now
        // (a rubric the calculation did not write) takes the new department.
        muda(ana, b, QDate(2024, 3, 1));
        ASSERT_FALSE(linha(1, ana, 527, 2024, 3).has_value());
        grava(1, ana, 527, 2024, 3, {}, zorv::teste::M("100"));
        EXPECT_EQ(escalar("SELECT DEPARTAMENTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND ANO = 2024 "
                          "AND MES = 3 AND PROCOD = 527",
                          {ana})
                      .toInt(),
                  b);
    });
}

}  // namespace
