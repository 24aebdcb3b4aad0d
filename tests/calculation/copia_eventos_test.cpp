// Model-rubric copy and the establishment batch.
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

namespace {

using zorv::teste::FixtureCalculo;
using zorv::teste::M;

class CopiaEventos : public FixtureCalculo {
protected:
    int rubricas(int emp) { return escalar("SELECT COUNT(ID_EMPRESA) FROM FO_EVENTOS WHERE ID_EMPRESA = ?", {emp}).toInt(); }
    int modelo() { return escalar("SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO").toInt(); }
    // What the calculation screen does when it opens a company: below 150
    // rubrics, complete them from the model.
    void abreCalculo(int emp) {
        if (escalar("select count(id_empresa) from fo_eventos where id_empresa = ?", {emp}).toInt() < 150)
            exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', ?)", {emp});
    }
};

TEST_F(CopiaEventos, CopiaSoOQueFaltaEMantemOQueOFuncionarioMudou) {
    ASSERT_EQ(rubricas(empresa), modelo());
    auto ids = [&] {
        return escalar("SELECT LIST(ID_FO_EVENTOS) FROM (SELECT ID_FO_EVENTOS FROM FO_EVENTOS "
                       "WHERE ID_EMPRESA = ? AND PROCOD NOT IN (50, 501) ORDER BY 1)",
                       {empresa})
            .toString();
    };
    const QString antes = ids();
    exec("UPDATE FO_EVENTOS SET PRONOM = 'SALARIO DA CASA', PROPCT = 90 WHERE ID_EMPRESA = ? AND PROCOD = 1", {empresa});
    exec("DELETE FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD IN (50, 501)", {empresa});

    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', ?)", {empresa});
    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('n', ?)", {empresa});  // twice adds nothing more
    EXPECT_EQ(rubricas(empresa), modelo());
    EXPECT_EQ(escalar("SELECT PRONOM FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 1", {empresa}).toString(), "SALARIO DA CASA");
    EXPECT_EQ(escalar("SELECT PROPCT FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 1", {empresa}).toInt(), 90);
    // The copy carries the model's settings.
    QSqlQuery q = zorv::executar(db(),
                                 "SELECT COUNT(*) FROM FO_EVENTOS E JOIN FO_EVENTOS_CAD_MODELO M ON M.PROCOD = E.PROCOD "
                                 "WHERE E.ID_EMPRESA = ? AND E.PROCOD IN (50, 501) AND E.PROPCT = M.PROPCT AND E.TIPO = M.TIPO "
                                 "AND E.PROIAP = M.PROIAP AND E.PROIRF = M.PROIRF AND E.PROSFA = M.PROSFA "
                                 "AND E.PRODEC = M.PRODEC AND E.ACUMULATOTAL = M.ACUMULATOTAL",
                                 {empresa});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // The other ids did not change; the new ones come after every existing id.
    const int maior = escalar("SELECT MAX(ID_FO_EVENTOS) FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD NOT IN (50, 501)", {empresa}).toInt();
    EXPECT_GT(escalar("SELECT MIN(ID_FO_EVENTOS) FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD IN (50, 501)", {empresa}).toInt(), maior);
    EXPECT_EQ(ids(), antes);
}

TEST_F(CopiaEventos, EmpresaCom149RubricasRecebeOModeloEComMaisNao) {
    const int outra = 902;
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (?, ?, 'OUTRA')", {outra, outra});
    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', ?)", {outra});
    const int total = modelo();
    ASSERT_GT(total, 150);
    // Keep 149 rubrics in one company and 150 in the other.
    exec("DELETE FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD IN (SELECT FIRST " + QString::number(total - 149) +
             " PROCOD FROM FO_EVENTOS_CAD_MODELO ORDER BY PROCOD DESC)",
         {empresa});
    exec("DELETE FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD IN (SELECT FIRST " + QString::number(total - 150) +
             " PROCOD FROM FO_EVENTOS_CAD_MODELO ORDER BY PROCOD DESC)",
         {outra});
    ASSERT_EQ(rubricas(empresa), 149);
    ASSERT_EQ(rubricas(outra), 150);
    abreCalculo(empresa);
    abreCalculo(outra);
    EXPECT_EQ(rubricas(empresa), total);
    EXPECT_EQ(rubricas(outra), 150);
}

TEST_F(CopiaEventos, TodasAsEmpresasEGeradorQueNaoVolta) {
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (903, 903, 'TERCEIRA')");
    // A generator left behind the existing ids (the model's ids start at 1)
    // must not make a new rubric collide with one of them.
    exec("ALTER SEQUENCE GEN_ID_FO_EVENTOS RESTART WITH 5");
    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', -1)");
    EXPECT_EQ(rubricas(903), modelo());
    const int maior = escalar("SELECT MAX(ID_FO_EVENTOS) FROM FO_EVENTOS").toInt();
    EXPECT_EQ(escalar("SELECT GEN_ID(GEN_ID_FO_EVENTOS, 0) FROM RDB$DATABASE").toInt(), maior);
    // A new model rubric drawn from the same generator does not collide.
    exec("INSERT INTO FO_EVENTOS_CAD_MODELO (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, PROIAP, PROIRF, PROFGT) "
         "VALUES (GEN_ID(GEN_ID_FO_EVENTOS, 1), 0, 299, 'NOVA', 100, '01', 'N', 'N', 0, 0, 0)");
    // Running it again never moves the generator back.
    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', 903)");
    EXPECT_EQ(escalar("SELECT GEN_ID(GEN_ID_FO_EVENTOS, 0) FROM RDB$DATABASE").toInt(), maior + 2);  // + 299 of company 903
}

TEST_F(CopiaEventos, RecolocaOsCodigosDoTermoDeRescisao) {
    exec("UPDATE FO_EVENTOS SET CODRESCISAO = 0 WHERE ID_EMPRESA = ?", {empresa});
    exec("UPDATE FO_EVENTOS_CAD_MODELO SET CODRESCISAO = 0 WHERE PROCOD IN (1, 501)");
    exec("INSERT INTO FO_EVENTOS (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, PROIAP, PROIRF, PROFGT, CODRESCISAO) "
         "VALUES (GEN_ID(GEN_ID_FO_EVENTOS, 1), ?, 250, 'GRATIFICACAO', 100, '01', 'N', 'N', 0, 0, 0, 0)",
         {empresa});
    exec("INSERT INTO FO_EVENTOS (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, PROIAP, PROIRF, PROFGT, CODRESCISAO) "
         "VALUES (GEN_ID(GEN_ID_FO_EVENTOS, 1), ?, 251, 'PREMIO', 100, '01', 'N', 'N', 0, 0, 0, '66.10')",
         {empresa});
    exec("INSERT INTO FO_EVENTOS (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, PROIAP, PROIRF, PROFGT) "
         "VALUES (GEN_ID(GEN_ID_FO_EVENTOS, 1), ?, 252, 'BONUS', 100, '01', 'N', 'N', 0, 0, 0)",
         {empresa});
    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('s', ?)", {empresa});
    struct Caso {
        int codigo;
        const char* esperado;
    } casos[] = {{1, "50"}, {3, "58"}, {9, "71"}, {79, "71"}, {55, "56"}, {501, "112.1"}, {504, "112.2"}, {523, "114.5"},
                 {535, "115.1"}, {902, "101"}, {904, "904"}, {250, "95"}, {252, "95"}, {15, "0"},
                 // a code of the clerk's own, as she typed it
                 {251, "66.10"},
                 // the doubled overdue vacation prints in the overdue period's field
                 {27, "66"}, {75, "66"}};
    for (const auto& c : casos) {
        QSqlQuery q = zorv::executar(db(), "SELECT COALESCE(CODRESCISAO, '-') FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = ?",
                                     {empresa, c.codigo});
        ASSERT_TRUE(q.next()) << c.codigo;
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.esperado)) << c.codigo;
    }
    EXPECT_EQ(escalar("SELECT CODRESCISAO FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 501").toString(), "112.1");
}

TEST_F(CopiaEventos, LoteDasFiliaisMarcadas) {
    exec("INSERT INTO UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN) VALUES (77, 'USUARIO', 'USUARIO')");
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (902, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
         {empresa});
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (903, ?, 3, 'OUTRA FILIAL', 1, '11.222.333/0003-43')",
         {empresa});
    const int a = admite();
    const int b = admite({.filial = 902});
    const int c = admite({.filial = 903});
    for (int f : {901, 902}) exec("INSERT INTO FILIAIS_SEL (ID_FILIALSEL, ID_FILIAL, ID_USUARIO) VALUES (GEN_ID(GEN_ID_FILIAL_SEL, 1), ?, 77)", {f});
    exec("EXECUTE PROCEDURE FO_SP_CALCULAR_EMPRESA(555, 77)");
    exec("EXECUTE PROCEDURE FO_SP_CALCULAR_EMPRESA(555, 77)");
    EXPECT_EQ(escalar("SELECT LIST(ID_FUNCIONARIO) FROM (SELECT ID_FUNCIONARIO FROM FO_CALCULAR WHERE ID_FO_CALCULAR = 555 ORDER BY 1)").toString(),
              QString("%1,%2").arg(a).arg(b));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CALCULAR WHERE ID_FUNCIONARIO = ?", {c}).toInt(), 0);
}

}  // namespace
