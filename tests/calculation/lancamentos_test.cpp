// Entries, repeating entries, pay values, dependants, FGTS rates and the
// rounding of the net pay.
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

#include <vector>

namespace {

using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::kNum;
using zorv::teste::M;
using zorv::teste::texto;

class Lancamentos : public FixtureCalculo {};

TEST_F(Lancamentos, LancamentoViraValorEReferencia) {
    const int f = admite();
    struct Caso {
        const char* nome;
        Lancamento lancamento;  // March 2024, 31 days
        int flag;
        const char* valor;
        const char* referencia;
    } casos[] = {
        {"valor vence quantidade", {.codigo = 15, .quantidade = M("3"), .valor = M("150.00")}, 1, "150", "-100"},
        {"quantidade em dias", {.codigo = 512, .quantidade = M("2")}, 1, "200", "2"},             // 2 x 100.0000
        {"insalubridade so referencia", {.codigo = 7, .quantidade = M("10")}, 1, "0", "10"},
        {"horas", {.codigo = 50, .referencia = M("8.5")}, 1, "89.25", "8.5"},                       // 8.5 x 10.5000
        // a monthly paid's full month is 30 days whatever the month: 30 x 100.0000
        {"so percentual", {.codigo = 60, .percentual = M("20")}, 1, "3000", "20"},
        {"sem lancamento", {.codigo = 18}, 0, "0", "0"},
    };
    for (const auto& c : casos)
        if (c.flag) lanca(f, c.lancamento);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES FROM FO_SP_EVENTOS_LANCADOS(1, ?, ?, 3, 2024, "
                                         + QString::fromLatin1(kNum) + ", " + QString::fromLatin1(kNum) + ")",
                                     {c.lancamento.codigo, f, texto(M("100")), texto(M("10.5"))});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.flag);
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_SALARIO"), M(c.valor));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_HORAMES"), M(c.referencia));
    }
}

TEST_F(Lancamentos, LancamentoQueSeRepeteViraLancamentoDoMes) {
    const int f = admite();
    // From March with 2 further months: March, April and May.
    lanca(f, {.codigo = 15, .valor = M("100"), .repetir = true, .digmes = QDate(2024, 3, 1), .diginc = 2});
    // The clerk's own entry of May wins over the repeating one.
    lanca(f, {.codigo = 15, .mes = 5, .valor = M("70")});
    for (int mes : {2, 3, 4, 4, 5, 6}) exec("EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_FIXO(1, ?, ?, 2024)", {f, mes});
    struct Caso {
        int mes;
        int copias;       // non-repeating entries of rubric 15
        const char* soma; // their values
    } casos[] = {{2, 0, "0"}, {3, 1, "100"}, {4, 1, "100"}, {5, 1, "70"}, {6, 0, "0"}};
    for (const auto& c : casos) {
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT COUNT(*), COALESCE(SUM(DIGVAL), 0) AS SOMA FROM FO_EVENTOS_LANCADOS "
                                     "WHERE ID_FUNCIONARIO = ? AND PROCOD = 15 AND ANO = 2024 AND MES = ? AND REPETIR_MESES = 0",
                                     {f, c.mes});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.copias) << c.mes;
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "SOMA"), M(c.soma)) << c.mes;
    }
    EXPECT_EQ(escalar("SELECT DIGMES FROM FO_EVENTOS_LANCADOS WHERE ID_FUNCIONARIO = ? AND MES = 4 AND REPETIR_MESES = 0", {f})
                  .toDate(),
              QDate(2024, 4, 1));
}

TEST_F(Lancamentos, QuantoGanhaNoMes) {
    const int horas180 = escalar("SELECT GEN_ID(GEN_CARCOD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) VALUES (?, 'HORISTA', 180, 40, ?)", {horas180, empresa});

    struct Caso {
        const char* nome;
        const char* pagamento;
        const char* categoria;
        const char* salario;
        bool funcao180;
        const char* minimo;    // the union's minimum salary
        const char* adicional; // entered value of a rubric that adds to the salary
        int mes;               // of 2024
        const char* funsal;
        const char* horasMes;
        const char* horasDia;
        const char* porMes;
        const char* porDia;
        const char* porHora;
    } casos[] = {
        // 1500.00 / 220 = 6.818181; a day is 1500.00 / 30 = 50.00 in March's 31 days too
        {"mensalista", "1", "101", "1500.00", false, "0", nullptr, 3, "1500", "220", "0", "1500", "50", "6.8182"},
        // raised to the union minimum: 1412.00 / 220 = 6.418181; / 30 = 47.066666
        {"mensalista abaixo do piso", "1", "101", "1000.00", false, "1412.00", nullptr, 4, "1412", "220", "0", "1412",
         "47.0667", "6.4182"},
        // a director keeps his salary
        {"diretor abaixo do piso", "1", "721", "1000.00", false, "1412.00", nullptr, 4, "1000", "220", "0", "1000",
         "33.3333", "4.5455"},
        // 1500.00 + 300.00 entered; 1800.00 / 220 = 8.181818; / 30 = 60.00
        {"mensalista com adicional", "1", "101", "1500.00", false, "0", "300.00", 3, "1800", "220", "0", "1800", "60",
         "8.1818"},
        // 180 / 30 = 6 hours a day, 6 x 30 = 180 hours; 5.00 x 180 = 900.00; 5.00 x 6 = 30.00
        {"horista", "5", "101", "5.00", true, "0", nullptr, 4, "5", "180", "6", "900", "30", "5"},
        // month below the minimum: 1200.00; 1200.00 / 180 = 6.666666; 6.6667 x 6 = 40.0002
        {"horista abaixo do piso", "5", "101", "5.00", true, "1200.00", nullptr, 4, "5", "180", "6", "1200", "40.0002",
         "6.6667"},
        // 31 days: 6 x 31 = 186 hours; 5.00 x 186 = 930.00
        {"horista em mes de 31 dias", "5", "101", "5.00", true, "0", nullptr, 3, "5", "186", "6", "930", "30", "5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.salario = M(c.salario), .categoria = c.categoria, .pagamento = c.pagamento});
        if (c.funcao180) exec("UPDATE FO_F_FUNCAO SET CARCOD = ? WHERE ID_FUNCIONARIO = ?", {horas180, f});
        exec("UPDATE FO_SINDICATOS SET SINSMC = " + QString::fromLatin1(kNum) + " WHERE SINCOD = ?", {texto(M(c.minimo)), sindicato});
        if (c.adicional) {
            alteraRubrica(15, "PROSAL", 1);
            lanca(f, {.codigo = 15, .mes = c.mes, .valor = M(c.adicional)});
        }
        const int dias = QDate(2024, c.mes, 1).daysInMonth();
        QSqlQuery q = zorv::executar(db(), "SELECT * FROM FO_QUANTO_GANHA(?, 2024, ?, ?, " + QString::fromLatin1(kNum) + ")",
                                     {dias, c.mes, f, texto(M(c.salario))});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_FUNSAL"), M(c.funsal));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_HORAS_MES"), M(c.horasMes));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_HORAS_DIA"), M(c.horasDia));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_POR_MES"), M(c.porMes));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_POR_DIA"), M(c.porDia));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_POR_HORA"), M(c.porHora));
        if (c.adicional) alteraRubrica(15, "PROSAL", 0);
    }
    // Without a function in force every value is empty.
    const int semFuncao = admite();
    exec("DELETE FROM FO_F_FUNCAO WHERE ID_FUNCIONARIO = ?", {semFuncao});
    EXPECT_TRUE(escalar("SELECT OUT_POR_HORA FROM FO_QUANTO_GANHA(31, 2024, 3, ?, 1500)", {semFuncao}).isNull());
}

TEST_F(Lancamentos, DependentesNaData) {
    struct Dependente {
        int parentesco, condicao;
        QDate nascimento;
        int salarioFamilia = 1, irrf = 1;
    };
    struct Caso {
        const char* nome;
        Dependente d;
        int saf, irf;  // at 15/03/2024
    } casos[] = {
        // 15/02/2010 + 169 months = 15/03/2024: still counts on that day
        {"filho no ultimo dia do salario familia", {3, 1, QDate(2010, 2, 15)}, 1, 1},
        {"filho um dia depois", {3, 1, QDate(2010, 2, 14)}, 0, 1},
        // 14 years and 2 months: IRRF only
        {"filho de 14 anos e 2 meses", {3, 1, QDate(2010, 1, 15)}, 0, 1},
        // 15/03/2003 + 252 months = 15/03/2024
        {"filho no ultimo dia do IRRF", {3, 1, QDate(2003, 3, 15)}, 0, 1},
        {"filho de 21 anos e um dia", {3, 1, QDate(2003, 3, 14)}, 0, 0},
        // a university student up to 288 months
        {"universitario de 23 anos", {3, 2, QDate(2001, 1, 1)}, 0, 1},
        {"universitario de 24 anos e um dia", {3, 2, QDate(2000, 3, 14)}, 0, 0},
        {"invalido de qualquer idade", {3, 3, QDate(1970, 1, 1)}, 0, 1},
        {"irmao menor", {6, 1, QDate(2015, 1, 1)}, 1, 1},
        {"conjuge so no IRRF", {1, 1, QDate(1985, 5, 5)}, 0, 1},
        {"pais", {9, 1, QDate(1950, 5, 5)}, 0, 1},
        {"conjuge que nao conta", {1, 1, QDate(1985, 5, 5), 1, 0}, 0, 0},
        {"filho so no IRRF", {3, 1, QDate(2015, 1, 1), 0, 1}, 0, 1},
        {"ainda nao nasceu", {3, 1, QDate(2024, 3, 16)}, 0, 0},
        {"ex-conjuge nao conta", {12, 1, QDate(1985, 5, 5)}, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        exec("INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPINS, FDPIRF) "
             "VALUES (?, 1, 'DEPENDENTE', 'F', ?, ?, ?, ?, ?)",
             {f, c.d.nascimento, c.d.parentesco, c.d.condicao, c.d.salarioFamilia, c.d.irrf});
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_VDEPSAF, OUT_VDEPIRF FROM FO_SP_RETORNA_DEPENDENTE(?, '2024-03-15')", {f});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.saf);
        EXPECT_EQ(q.value(1).toInt(), c.irf);
    }
}

TEST_F(Lancamentos, TaxasDoFGTS) {
    struct Caso {
        const char* nome;
        int tributacao;  // 4: simplified regime
        int rural, faturamento;
        const char* categoria;
        const char* taxa;
        const char* multa;
    } casos[] = {
        {"empregado", 0, 0, 0, "101", "8", "40"},           // the indices of January 2024
        {"aprendiz", 0, 0, 0, "103", "2", "12.50"},
        {"simples, empregado", 4, 0, 0, "101", "8", "50"},
        {"simples, aprendiz", 4, 0, 0, "103", "2", "12.50"},
        {"simples, autonomo", 4, 0, 0, "701", "0", "0"},
        {"produtor rural no limite", 0, 1, 1, "721", "8", "50"},
        {"produtor rural acima do limite", 0, 1, 0, "701", "8", "40"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE EMPRESAS SET FEDTIPOTRIBUTACAO = ?, P_RURAL = ?, FAT_LIM_MAX = ? WHERE ID_EMPRESA = ?",
             {c.tributacao, c.rural, c.faturamento, empresa});
        const int f = admite({.categoria = c.categoria});
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_PERCENTUAL, OUT_MULTA FROM FO_SP_RETORNA_FGTS(?, ?, 3, 2024)", {f, empresa});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_PERCENTUAL"), M(c.taxa));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_MULTA"), M(c.multa));
    }
}

TEST_F(Lancamentos, ArredondamentoAteAUnidade) {
    struct Caso {
        const char* credito;
        const char* debito;
        const char* unidade;
        const char* esperado;
    } casos[] = {
        {"1234.56", "0", "10.00", "5.44"},     // 1240.00 - 1234.56
        {"1230.00", "0", "10.00", "0"},        // already a multiple
        {"1234.56", "0", "0", "0"},            // no unit
        {"-80.00", "0", "10.00", "0"},         // nothing to round
        {"1000.01", "0", "0.50", "0.49"},      // 1000.50 - 1000.01
        {"1234.56", "234.56", "10.00", "0"},   // 1000.00 is a multiple
        {"0.01", "0", "1.00", "0.99"},
        {"1234.56", "0", "-10.00", "5.44"},    // a negative unit rounds the same
        {"1234.56", "0", "0.01", "0"},
    };
    for (const auto& c : casos) {
        const QString n = QString::fromLatin1(kNum);
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_VALOR FROM FO_SP_ARREDONDAMENTO(" + n + ", " + n + ", " + n + ")",
                                     {texto(M(c.credito)), texto(M(c.debito)), texto(M(c.unidade))});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_VALOR"), M(c.esperado)) << c.credito << " " << c.debito << " " << c.unidade;
    }
}

TEST_F(Lancamentos, LiquidoArredondadoOuCobertoPorEmprestimo) {
    struct Caso {
        const char* nome;
        int codigo;            // what makes the net pay: 1 earning, 512 deduction
        const char* valor;
        const char* unidade;
        const char* condicao;
        const char* arredonda; // 22, nullptr: no row
        const char* emprestimo;// 30, nullptr: no row
        const char* liquido;   // 905 afterwards
    } casos[] = {
        {"arredonda", 1, "1234.56", "10.00", "101", "5.44", nullptr, "1240.00"},
        {"liquido exato", 1, "1230.00", "10.00", "101", nullptr, nullptr, "1230.00"},
        {"sem unidade", 1, "1234.56", "0", "101", nullptr, nullptr, "1234.56"},
        // on sickness leave (reason 6 of the leave registry)
        {"condicao sem arredondamento", 1, "1234.56", "10.00", "6", nullptr, nullptr, "1234.56"},
        // -80.00 covered by a loan of 80.00: 905 = 80.00 - 80.00
        {"liquido negativo", 512, "80.00", "10.00", "101", nullptr, "80.00", "0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        grava(1, f, c.codigo, 2024, 3, M("0"), M(c.valor));
        exec("EXECUTE PROCEDURE FO_SP_GRAVA_EMPRES_ARRED(1, ?, 3, 2024, " + QString::fromLatin1(kNum) + ", ?, '2024-03-01', 0, 0)",
             {f, texto(M(c.unidade)), c.condicao});
        auto arred = linha(1, f, 22, 2024, 3);
        auto emprestimo = linha(1, f, 30, 2024, 3);
        EXPECT_EQ(arred.has_value(), c.arredonda != nullptr);
        if (arred && c.arredonda) {
            EXPECT_EQ(arred->valor, M(c.arredonda));
        }
        EXPECT_EQ(emprestimo.has_value(), c.emprestimo != nullptr);
        if (emprestimo && c.emprestimo) {
            EXPECT_EQ(emprestimo->valor, M(c.emprestimo));
        }
        EXPECT_EQ(valor(1, f, 905, 2024, 3), M(c.liquido));
    }
}

}  // namespace
