// The undo of a calculated termination: the termination row of the month and
// of the complementary flag goes with the employee's monthly rows of that
// month and the acquisition periods it kept for its form; a departure
// recorded by hand, another flag, other months, movements and employees stay.
#include "fixture_calculo.h"

using namespace zorv;
using zorv::teste::M;

namespace {

class RescisaoApagar : public zorv::teste::FixtureCalculo {
protected:
    void rescisao(int id, int funcionario, int complementar, QDate movimento, QDate afastamento = QDate(2024, 6, 14)) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_RESCISAO, ID_FUNCIONARIO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, ARTIGO_479_481, "
             "DT_MOVIMENTO) VALUES (?, ?, 2, ?, ?, ?, ?, 0, 0, 0, ?, 0, ?)",
             {id, funcionario, afastamento, afastamento, afastamento, afastamento, complementar, movimento});
    }
    void apaga(int funcionario, int complementar, QDate movimento) {
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_RESCISAO_APAGAR(?, ?, ?)", {funcionario, complementar, movimento});
    }
    QList<int> rescisoes(int funcionario) {
        QList<int> r;
        QSqlQuery q = executar(db(), "SELECT ID_RESCISAO FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = ? "
                                     "ORDER BY ID_RESCISAO", {funcionario});
        while (q.next()) r << q.value(0).toInt();
        return r;
    }
    // An acquisition period a termination of the month kept for its form.
    void periodo(int funcionario, int mes) {
        exec("INSERT INTO FO_RESC_FERIAS_PERIODOS (ID_FUNCIONARIO, ANO, MES, INICIO, FIM, DIAS, VALOR, DOBRO) "
             "VALUES (?, 2024, ?, '2022-02-01', '2023-01-31', 30, 3000, 3000)",
             {funcionario, mes});
    }
    // The months of the employee's kept periods.
    QList<int> periodos(int funcionario) {
        QList<int> r;
        QSqlQuery q = executar(db(), "SELECT MES FROM FO_RESC_FERIAS_PERIODOS WHERE ID_FUNCIONARIO = ? ORDER BY MES",
                               {funcionario});
        while (q.next()) r << q.value(0).toInt();
        return r;
    }
    QList<int> codigos(int movimento, int funcionario, int mes) {
        QList<int> r;
        QSqlQuery q = executar(db(), "SELECT PROCOD FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = ? AND "
                                     "ID_FUNCIONARIO = ? AND ANO = 2024 AND MES = ? ORDER BY PROCOD",
                               {movimento, funcionario, mes});
        while (q.next()) r << q.value(0).toInt();
        return r;
    }
};

TEST_F(RescisaoApagar, ApagaARescisaoDoMesESeusEventos) {
    const int f = admite();
    const int outro = admite();
    const QDate junho(2024, 6, 1);
    rescisao(40001, f, 0, junho);
    rescisao(40002, f, 1, junho);
    rescisao(40003, outro, 0, junho);
    grava(1, f, 1, 2024, 6, M("14"), M("1400.00"));
    grava(1, f, 28, 2024, 6, M("10"), M("800.00"));
    grava(1, f, 966, 2024, 6, M("3"), M("300.00"));  // vacation days carried over
    grava(1, f, 1, 2024, 5, M("30"), M("3000.00"));
    grava(5, f, 1, 2024, 6, M("10"), M("1000.00"));
    grava(1, outro, 1, 2024, 6, M("30"), M("3000.00"));
    const QList<int> doOutro = codigos(1, outro, 6);
    periodo(f, 5);
    periodo(f, 6);
    periodo(outro, 6);

    apaga(f, 0, junho);
    EXPECT_EQ(rescisoes(f), (QList<int>{40002}));
    EXPECT_EQ(codigos(1, f, 6), (QList<int>{966}));
    EXPECT_EQ(periodos(f), (QList<int>{5}));
    EXPECT_EQ(periodos(outro), (QList<int>{6}));
    EXPECT_FALSE(codigos(1, f, 5).isEmpty());
    EXPECT_FALSE(codigos(5, f, 6).isEmpty());
    EXPECT_EQ(rescisoes(outro), (QList<int>{40003}));
    EXPECT_EQ(codigos(1, outro, 6), doOutro);

    // With no termination of that flag left, the month's rows stay.
    grava(1, f, 1, 2024, 6, M("30"), M("3000.00"));
    apaga(f, 0, junho);
    EXPECT_TRUE(codigos(1, f, 6).contains(1));
    // The complementary one goes by its own flag.
    apaga(f, 1, junho);
    EXPECT_TRUE(rescisoes(f).isEmpty());
    EXPECT_EQ(codigos(1, f, 6), (QList<int>{966}));
}

TEST_F(RescisaoApagar, DesligamentoManualFica) {
    const int f = admite();
    // Recorded by hand on 12/06, for a departure of the working month.
    rescisao(40010, f, 0, QDate(2024, 6, 12), QDate(2024, 6, 10));
    grava(1, f, 1, 2024, 6, M("10"), M("1000.00"));
    apaga(f, 0, QDate(2024, 6, 1));
    EXPECT_EQ(rescisoes(f), (QList<int>{40010}));
    EXPECT_FALSE(codigos(1, f, 6).isEmpty());
}

// The periods a termination kept for its form go wherever its movement-1
// rows go: the month's monthly movement undone (with the following month's,
// calculated on it), the advance undone (which takes the month's movement 1
// along), the employee deleted. Another movement's undo leaves them.
TEST_F(RescisaoApagar, PeriodosGuardadosSaemComAsLinhasDaRescisao) {
    const int f = admite();
    for (int mes : {5, 6, 7}) periodo(f, mes);
    exec("EXECUTE PROCEDURE FO_SP_DESCALCULAR(5, ?, 2024, 6)", {f});
    EXPECT_EQ(periodos(f), (QList<int>{5, 6, 7}));
    exec("EXECUTE PROCEDURE FO_SP_DESCALCULAR(1, ?, 2024, 6)", {f});
    EXPECT_EQ(periodos(f), (QList<int>{5}));
    exec("EXECUTE PROCEDURE FO_SP_DESCALCULAR(2, ?, 2024, 5)", {f});
    EXPECT_TRUE(periodos(f).isEmpty());

    periodo(f, 6);
    exec("DELETE FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {f});
    EXPECT_TRUE(periodos(f).isEmpty());
}

}  // namespace
