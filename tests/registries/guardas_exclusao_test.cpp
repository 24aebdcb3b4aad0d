// The checks run before a registry row is deleted: each refuses while an
// employee (or a grade) uses the row, naming the first user, and lets the
// delete through once nothing does.
#include "fixture_calculo.h"

#include "guardas_exclusao.h"
#include "mensagens.h"

#include <QTime>

#include <functional>

namespace {

using zorv::teste::FixtureCalculo;

class GuardasExclusao : public FixtureCalculo {
protected:
    int gera(const char* gerador) {
        return escalar(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(gerador))).toInt();
    }
};

TEST_F(GuardasExclusao, RecusaEnquantoUsadoEPermiteDepois) {
    const int ana = admite({.nome = "ANA LIMA"});
    const int bia = admite({.nome = "BIA SOUZA"});

    struct Caso {
        const char* tabela;
        const char* chave;
        std::function<int()> cria;             // a new row, not used yet; its key
        std::function<void(int)> usa;          // the employee Bia (or a grade) uses it
        std::function<void(int)> libera;       // nothing uses it any more
        QString esperado;
    };
    const QString deBia = QStringLiteral("(id:%1) - Nome:BIA SOUZA").arg(bia);
    const Caso casos[] = {
        {"FO_FUNCOES", "CARCOD",
         [&] {
             const int c = gera("GEN_CARCOD");
             exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) VALUES (?, 'SOLDADOR', 220, 44, ?)",
                  {c, empresa});
             return c;
         },
         [&](int c) {
             exec("INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) "
                  "VALUES (GEN_ID(GEN_ID_FO_F_FUNCAO, 1), ?, ?, '2024-03-01')",
                  {bia, c});
         },
         [&](int c) { exec("DELETE FROM FO_F_FUNCAO WHERE CARCOD = ?", {c}); },
         "Esta função não pode ser excluída pois está sendo utilizada!\r\nFuncionário: " + deBia},
        {"FO_DEPARTAMENTOS", "ID_DEPARTAMENTOS",
         [&] {
             const int d = gera("GEN_ID_FO_DEPARTAMENTOS");
             exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) "
                  "VALUES (?, ?, 2, 'EXPEDICAO', 1)",
                  {d, empresa});
             return d;
         },
         [&](int d) {
             exec("INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
                  "VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), ?, ?, '2024-03-01')",
                  {bia, d});
         },
         [&](int d) { exec("DELETE FROM FO_F_DEPARTAMENTO WHERE ID_DEPARTAMENTO = ?", {d}); },
         "Este departamento não pode ser excluído pois está sendo utilizado!\r\nFuncionário: " + deBia},
        {"FO_MATERIAL", "MATCOD",
         [&] {
             const int m = gera("GEN_MATCOD");
             exec("INSERT INTO FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP) VALUES (?, ?, 'LUVA', 'E')", {m, empresa});
             return m;
         },
         [&](int m) {
             exec("INSERT INTO FO_F_MATERIAL (ID_FO_F_MATERIAL, ID_FUNCIONARIO, MATCOD, DATA, QTD) "
                  "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, ?, '2024-03-01', 2)",
                  {bia, m});
         },
         [&](int m) { exec("DELETE FROM FO_F_MATERIAL WHERE MATCOD = ?", {m}); },
         "Este material não pode ser excluído pois está sendo utilizado!\r\nFuncionário: " + deBia},
        {"FO_EMPRESAS_TRANSPORTE", "ETRCOD",
         [&] {
             const int t = gera("GEN_ETRCOD");
             exec("INSERT INTO FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRVPA) VALUES (?, 'VIACAO SUL', 5)", {t});
             return t;
         },
         [&](int t) {
             exec("INSERT INTO FO_FUNCIONARIOS_VT (ID_FUNCIONARIOS_VT, ID_FUNCIONARIO, ID_EMPRESA_TRANSPORTE, QUANTIDADE) "
                  "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, ?, 2)",
                  {bia, t});
         },
         [&](int t) { exec("DELETE FROM FO_FUNCIONARIOS_VT WHERE ID_EMPRESA_TRANSPORTE = ?", {t}); },
         "Esta linha não pode ser excluída pois está sendo utilizada!\r\nFuncionário: " + deBia},
        {"FO_HORARIO_GRADE", "ID_FO_HORARIO_GRADE",
         [&] {
             const int g = gera("GEN_ID_FO_CAD");
             exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO) "
                  "VALUES (?, ?, 1, '08:00-17:00')",
                  {g, empresa});
             return g;
         },
         [&](int g) {
             exec("INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
                  "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, ?, '2024-03-01')",
                  {bia, g});
         },
         [&](int g) { exec("DELETE FROM FO_F_HORARIO_GRADE WHERE ID_HORARIO_GRADE = ?", {g}); },
         "Este turno de horário não pode ser excluída pois está sendo utilizada!\r\nFuncionário: " + deBia},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        const int chave = c.cria();
        EXPECT_FALSE(zorv::VerificaExclusao(db(), c.tabela, chave)) << "a new row is free";
        c.usa(chave);
        EXPECT_EQ(zorv::VerificaExclusao(db(), c.tabela, chave).value_or("livre"), c.esperado);
        {
            zorv::GravadorDeMensagens gravador;
            EXPECT_FALSE(zorv::PodeExcluir(db(), c.tabela, chave));
            ASSERT_EQ(gravador->registros.size(), 1u);
            EXPECT_EQ(gravador->registros[0].titulo, "Atenção");
            EXPECT_EQ(gravador->registros[0].texto, c.esperado);
        }
        c.libera(chave);
        EXPECT_TRUE(zorv::PodeExcluir(db(), c.tabela, chave));
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(c.tabela), QLatin1String(c.chave)), {chave});
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(c.tabela), QLatin1String(c.chave)),
                          {chave}).toInt(),
                  0);
    }
    (void)ana;
}

TEST_F(GuardasExclusao, NomeiaOPrimeiroFuncionarioEOCampoDepartamentoAtual) {
    // Both admitted employees carry the fixture's function: the first by id
    // is named.
    const int ana = admite({.nome = "ANA LIMA"});
    admite({.nome = "BIA SOUZA"});
    EXPECT_EQ(zorv::VerificaExclusao(db(), "fo_funcoes", funcao).value_or(""),
              QStringLiteral("Esta função não pode ser excluída pois está sendo utilizada!\r\nFuncionário: (id:%1) - Nome:ANA LIMA")
                  .arg(ana));

    // A department named only by the employee's current-department column.
    const int d = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 3, 'LOJA', 1)",
         {d, empresa});
    alteraFuncionario(ana, "DEPARTAMENTO", d);
    EXPECT_TRUE(zorv::VerificaExclusao(db(), "FO_DEPARTAMENTOS", d));
}

TEST_F(GuardasExclusao, HorarioUsadoPorGradeNomeiaAGrade) {
    const int h = escalar("SELECT GEN_ID(GEN_ID_FO_CAD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_HORARIO (ID_FO_HORARIO, ENTRADA, SAIDA, DURACAO, FLEXIVEL, ID_EMPRESA, INICIO_NOTURNO, FIM_NOTURNO, "
         "DURACAO_NOTURNO) VALUES (?, '08:00', '17:00', 480, 'N', ?, '22:00', '05:00', 0)",
         {h, empresa});
    EXPECT_FALSE(zorv::VerificaExclusao(db(), "FO_HORARIO", h));
    const int g = escalar("SELECT GEN_ID(GEN_ID_FO_CAD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO) VALUES (?, ?, 1, 'COMERCIAL')",
         {g, empresa});
    exec("INSERT INTO FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, ID_FO_HORARIO) "
         "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, 1, ?)",
         {g, h});
    EXPECT_EQ(zorv::VerificaExclusao(db(), "FO_HORARIO", h).value_or(""),
              QStringLiteral("Este horário não pode ser excluído pois está sendo utilizado!\r\nGrade: (id:%1) - Resumo:COMERCIAL")
                  .arg(g));
}

}  // namespace
