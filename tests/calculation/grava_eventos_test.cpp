// The calculated-event writer: rows, totals, bases, the row trigger and the
// final clean-up. March 2024 (31 days), monthly payroll (movement 1).
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

#include <functional>
#include <vector>

namespace {

using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

constexpr int kAno = 2024;
constexpr int kMes = 3;
constexpr int kMensal = 1;

class GravaEventos : public FixtureCalculo {
protected:
    void grava1(int func, int codigo, const char* valor, const char* referencia = "0", const char* dia = "0") {
        grava(kMensal, func, codigo, kAno, kMes, M(referencia), M(valor), M(dia));
    }
    Moeda v(int func, int codigo) { return valor(kMensal, func, codigo, kAno, kMes); }
    bool existe(int func, int codigo) { return linha(kMensal, func, codigo, kAno, kMes).has_value(); }
    int linhas(int func, int codigo) {
        return escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = ?", {func, codigo})
            .toInt();
    }
    void confereLiquido(int func, const std::string& passo) {
        // 905 = 903 - 904 after every write.
        EXPECT_EQ(v(func, 905), v(func, 903) - v(func, 904)) << passo;
    }
};

TEST_F(GravaEventos, SalarioGravadoDuasVezesFicaNumaLinhaEMoveTotaisEBasesPelaDiferenca) {
    const int f = admite();
    grava1(f, 1, "1000.00", "31", "100.00");
    grava1(f, 1, "1200.00", "31", "100.00");
    grava1(f, 1, "1200.00", "31", "100.00");  // the same amount again moves nothing

    EXPECT_EQ(linhas(f, 1), 1);
    ASSERT_TRUE(existe(f, 1));
    EXPECT_EQ(linha(kMensal, f, 1, kAno, kMes)->valor, M("1200.00"));
    EXPECT_EQ(linha(kMensal, f, 1, kAno, kMes)->referencia, M("31"));
    struct Caso {
        int codigo;
        const char* esperado;
    } casos[] = {
        {903, "1200.00"},  // 1000.00 + (1200.00 - 1000.00), not 2200.00
        {904, "0.00"},     // exists as soon as a totalling rubric was written
        {905, "1200.00"},  // 1200.00 - 0.00
        {909, "1200.00"},  // INSS base, incidence 11
        {910, "1200.00"},  // FGTS base
        {911, "1200.00"},  // IRRF base
        {906, "96.00"},    // the FGTS base 1200.00 x 8 % = 96.00
        {926, "1200.00"},  // GRFC month base
        // family-allowance base: the full month once, day value 100.00 x 30
        // (a monthly salary's month is 30 days, March's 31 too) = 3000.00,
        // not doubled by the rewrites
        {961, "3000.00"},
    };
    for (const auto& c : casos) EXPECT_EQ(v(f, c.codigo), M(c.esperado)) << c.codigo;
    EXPECT_EQ(linha(kMensal, f, 906, kAno, kMes)->referencia, M("8"));  // the FGTS rate
    EXPECT_FALSE(existe(f, 948));  // percentage 0: a new 948 row is never created with zero
}

TEST_F(GravaEventos, InvariantesDoGravador) {
    struct Passo {
        int codigo;
        const char* valor;
        const char* referencia;
    };
    struct Esperado {
        int codigo;
        const char* valor;       // nullptr: no row
        const char* referencia;  // nullptr: not checked
    };
    struct Caso {
        const char* nome;
        std::function<void(int)> prepara;
        std::vector<Passo> passos;
        std::vector<Esperado> esperados;
    } casos[] = {
        {"INSS truncado",
         nullptr,
         {{501, "123.456", "0"}},
         // 123.456 x 100 % = 123.456 -> truncated 123.45; reference 0 shows the percentage
         {{501, "123.45", "100"}, {904, "123.45", "0"}, {903, "0.00", "0"}, {905, "-123.45", "0"}}},
        {"provento arredondado",
         nullptr,
         {{15, "123.456", "0"}, {18, "0.125", "0"}},
         // 123.456 -> 123.46 and 0.125 -> 0.13 (half away from zero); 903 = 123.46 + 0.13
         {{15, "123.46", nullptr}, {18, "0.13", nullptr}, {903, "123.59", nullptr}}},
        {"percentual da rubrica",
         nullptr,
         {{50, "100.00", "10"}},
         // overtime 50 % is written at 150 %: 100.00 x 150 / 100 = 150.00, reference kept
         {{50, "150.00", "10"}, {903, "150.00", nullptr}, {909, "150.00", nullptr}}},
        {"referencia -100 vale 100 %",
         nullptr,
         {{50, "150.00", "-100"}},
         // an entered value: 150.00 x 100 / 100 whatever the rubric's 150 %
         {{50, "150.00", "100"}}},
        {"percentual zero nao grava",
         [this](int) {
             alteraRubrica(15, "PROPCT", 0);
             alteraRubrica(2, "PROPCT", 0);
         },
         {{15, "100.00", "0"}, {2, "100.00", "0"}},
         // 15 at 0 % writes no row; rubrics 1 and 2 keep a zero row
         {{15, nullptr, nullptr}, {2, "0.00", "0"}, {903, nullptr, nullptr}}},
        {"rubrica que a empresa nao tem",
         nullptr,
         {{499, "100.00", "0"}},
         {{499, nullptr, nullptr}, {903, nullptr, nullptr}}},
        {"desconto com incidencia de INSS reduz a base",
         nullptr,
         {{1, "2000.00", "31"}, {512, "50.00", "2"}},
         // 909 = 2000.00 - 50.00; 911 the same; 904 = 50.00; 905 = 2000.00 - 50.00
         {{909, "1950.00", nullptr}, {911, "1950.00", nullptr}, {904, "50.00", nullptr}, {905, "1950.00", nullptr}}},
        {"deposito do FGTS arredondado",
         nullptr,
         {{1, "1234.59", "31"}},
         // 1234.59 x 8 / 100 = 98.7672 -> 98.77, rounded to the cent
         {{906, "98.77", "8"}, {910, "1234.59", nullptr}}},
        {"percentual digitado pelo funcionario",
         [this](int f) { lanca(f, {.codigo = 15, .percentual = M("50")}); },
         {{15, "200.00", "0"}},
         // 200.00 x 100 % x 50 / 100 = 100.00
         {{15, "100.00", nullptr}, {903, "100.00", nullptr}}},
        {"desconto trocado por outro valor",
         nullptr,
         {{1, "1000.00", "31"}, {520, "100.00", "0"}, {520, "40.00", "0"}},
         // transport voucher at 6 %: 100.00 -> 6.00, then 40.00 -> 2.40; 904 = 6.00 + (2.40 - 6.00)
         {{520, "2.40", "6"}, {904, "2.40", nullptr}, {905, "997.60", nullptr}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite();
        if (c.prepara) c.prepara(f);
        int n = 0;
        for (const auto& p : c.passos) {
            grava1(f, p.codigo, p.valor, p.referencia);
            confereLiquido(f, std::string(c.nome) + " passo " + std::to_string(++n));
        }
        for (const auto& e : c.esperados) {
            auto l = linha(kMensal, f, e.codigo, kAno, kMes);
            if (!e.valor) {
                EXPECT_FALSE(l.has_value()) << e.codigo;
                continue;
            }
            ASSERT_TRUE(l.has_value()) << e.codigo;
            EXPECT_EQ(l->valor, M(e.valor)) << e.codigo;
            if (e.referencia) {
                EXPECT_EQ(l->referencia, M(e.referencia)) << e.codigo;
            }
        }
        if (c.prepara) {
            alteraRubrica(15, "PROPCT", 100);
            alteraRubrica(2, "PROPCT", 100);
        }
    }
}

TEST_F(GravaEventos, InssBaixaABaseDoIrrfDeFeriasSoNoMovimentoDeFerias) {
    // Vacation pay (9, IRRF incidence 13) goes to 918 in any movement; the
    // INSS (501, incidence 11) lowers 918 only in the vacation movement (5).
    // Elsewhere it lowers 911 alone, or a termination's tax would come out
    // too low.
    struct Caso {
        int movimento;
        const char* base918;
    } casos[] = {
        {5, "1800.00"},  // 2000.00 - 200.00
        {1, "2000.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.movimento);
        const int f = admite();
        grava(c.movimento, f, 9, kAno, kMes, M("0"), M("2000.00"));
        grava(c.movimento, f, 501, kAno, kMes, M("0"), M("200.00"));
        EXPECT_EQ(valor(c.movimento, f, 918, kAno, kMes), M(c.base918));
        EXPECT_EQ(valor(c.movimento, f, 911, kAno, kMes), M("-200.00"));
    }
}

TEST_F(GravaEventos, LancamentoComValorEQuantidadeGravaOValorComReferencia100) {
    const int f = admite();
    lanca(f, {.codigo = 50, .quantidade = M("3"), .valor = M("150.00")});
    QSqlQuery q = zorv::executar(db(), "SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES FROM FO_SP_EVENTOS_LANCADOS(1, 50, ?, 3, 2024, 0, 0)", {f});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    const Moeda valorLancado = zorv::lerMoedaOuZero(q, "OUT_SALARIO");
    const Moeda referencia = zorv::lerMoedaOuZero(q, "OUT_HORAMES");
    EXPECT_EQ(valorLancado, M("150"));
    EXPECT_EQ(referencia, M("-100"));
    grava(kMensal, f, 50, kAno, kMes, referencia, valorLancado, {}, {}, 0, {}, 1);
    auto l = linha(kMensal, f, 50, kAno, kMes);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->valor, M("150.00"));  // 150.00 at 100 %, not the rubric's 150 %
    EXPECT_EQ(l->referencia, M("100"));
    EXPECT_EQ(escalar("SELECT LANCAMENTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 50", {f}).toInt(), 1);
}

TEST_F(GravaEventos, VerbaAdicionalCresceComABaseDasRubricasQueANomeiam) {
    alteraRubrica(68, "PROPCT", 10);
    for (int codigo : {15, 18}) {
        alteraRubrica(codigo, "PROVAD", 1);
        alteraRubrica(codigo, "PROCOD_VERBA_AD", 68);
    }
    const int f = admite();
    grava1(f, 15, "1000.00");
    // 1000.00 x 10 % = 100.00, the reference shows the percentage
    EXPECT_EQ(v(f, 68), M("100.00"));
    grava1(f, 18, "500.00");
    // base 100.00 / 10 x 100 = 1000.00, + 500.00 = 1500.00; x 10 % = 150.00
    EXPECT_EQ(v(f, 68), M("150.00"));
    grava1(f, 15, "1000.00");  // unchanged: the base does not grow again
    EXPECT_EQ(v(f, 68), M("150.00"));
    EXPECT_EQ(v(f, 903), M("1650.00"));  // 1000.00 + 500.00 + 150.00

    // Entered by the clerk, the additional rubric is left alone.
    const int g = admite();
    lanca(g, {.codigo = 68, .valor = M("42.00")});
    grava1(g, 15, "1000.00");
    EXPECT_FALSE(existe(g, 68));
}

TEST_F(GravaEventos, PerguntasSobreOQueJaFoiCalculado) {
    const int f = admite();
    grava(kMensal, f, 1, kAno, kMes, M("31"), M("1000"), {}, {}, 0, {}, 1);
    auto calculado = [&](int codigo) {
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_TRUE, OUT_EHLANCAMENTO FROM FO_SP_VER_EVENTO_JA_CALCULADO(1, ?, ?, 3, 2024)",
                                     {codigo, f});
        EXPECT_TRUE(q.next());
        return std::pair{q.value(0), q.value(1).toInt()};
    };
    EXPECT_EQ(calculado(1).first.toInt(), 1);
    EXPECT_EQ(calculado(1).second, 1);
    EXPECT_EQ(calculado(903).second, 0);
    EXPECT_TRUE(calculado(15).first.isNull());

    exec("EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(1, ?, 905, 3, 2024, '2024-04-05')", {f});
    EXPECT_EQ(escalar("SELECT DATA_PAGTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 905", {f}).toDate(),
              QDate(2024, 4, 5));
    EXPECT_TRUE(escalar("SELECT DATA_PAGTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 903", {f}).isNull());

    lanca(f, {.codigo = 15, .percentual = M("12.5")});
    EXPECT_EQ(escalar("SELECT CAST(OUT_PERC AS VARCHAR(20)) FROM FO_SP_RET_PER_EVENTOS_LANC(1, 15, ?, 3, 2024)", {f}).toString(), "12.5000");
    EXPECT_EQ(escalar("SELECT CAST(OUT_PERC AS VARCHAR(20)) FROM FO_SP_RET_PER_EVENTOS_LANC(1, 18, ?, 3, 2024)", {f}).toString(), "0.0000");
}

TEST_F(GravaEventos, HistoricoGuardaCadaOrigemUmaVez) {
    const int f = admite();
    grava(kMensal, f, 1, kAno, kMes, M("31"), M("1000"), {}, {}, 938, "Salario Hora");
    grava(kMensal, f, 1, kAno, kMes, M("31"), M("1100"), {}, {}, 938, "Salario Hora");
    grava1(f, 501, "80.00");
    auto historico = [&](int codigo) {
        return escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = ?", {f, codigo})
            .toString();
    };
    EXPECT_EQ(historico(1), "+[938] Salario Hora");
    EXPECT_EQ(historico(911), "+[1] -[501] ");
    EXPECT_EQ(historico(905), "+[903] -[904]");
    EXPECT_EQ(historico(904), "+[501] ");
}

TEST_F(GravaEventos, GatilhoCompletaCadaLinha) {
    // Department in force at the month's first day, 0 when none (the column
    // is not null: the write must not fail).
    const int comDepartamento = admite();
    const int semDepartamento = admite({.admissao = QDate(2024, 3, 10)});
    exec("DELETE FROM FO_F_DEPARTAMENTO WHERE ID_FUNCIONARIO = ?", {semDepartamento});
    // Salary 2200.00 over 220 hours: hour value 10.0000.
    exec("UPDATE FO_F_SALARIO SET SALARIO = 2200 WHERE ID_FUNCIONARIO = ?", {comDepartamento});
    grava1(comDepartamento, 50, "100.00", "10");
    grava1(comDepartamento, 502, "35.00");
    grava1(semDepartamento, 1, "1000.00", "22");
    exec("UPDATE FO_EVENTOS_CALCULADOS SET DATA_PAGTO = '2024-04-05' WHERE ID_FUNCIONARIO = ? AND PROCOD = 502", {comDepartamento});
    grava1(comDepartamento, 502, "36.00");

    QSqlQuery q = zorv::executar(db(),
                                 "SELECT PROCOD, DEPARTAMENTO, DATA, DATA_PAGTO, MEDIAFERIAS, MEDIADECIMO, VALORHRS "
                                 "FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD IN (1, 50, 502)",
                                 {comDepartamento});
    int vistos = 0;
    while (q.next()) {
        ++vistos;
        const int codigo = q.value(0).toInt();
        EXPECT_EQ(q.value(1).toInt(), departamento) << codigo;
        EXPECT_EQ(q.value(2).toDate(), QDate(2024, 3, 1)) << codigo;
        if (codigo == 50) {
            EXPECT_EQ(q.value(4).toString().trimmed(), "H");
            EXPECT_EQ(q.value(5).toString().trimmed(), "H");
            // 100.00 x 150 % = 150.00; 150.00 / 10.0000 = 15.0000 hours
            EXPECT_EQ(zorv::lerMoedaOuZero(q, "VALORHRS"), M("15"));
        }
        if (codigo == 502) {
            EXPECT_EQ(q.value(3).toDate(), QDate(2024, 4, 5));  // a date once set stays
        }
    }
    EXPECT_EQ(vistos, 2);
    EXPECT_EQ(escalar("SELECT DEPARTAMENTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 1", {semDepartamento})
                  .toInt(),
              0);

    const int outro = admite();
    grava1(outro, 502, "10.00");
    // IRRF withheld without a date: the month after DATA.
    EXPECT_EQ(escalar("SELECT DATA_PAGTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 502", {outro}).toDate(),
              QDate(2024, 4, 1));
    EXPECT_TRUE(escalar("SELECT DATA_PAGTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 905", {outro}).isNull());
}

TEST_F(GravaEventos, AjusteFinalApagaNegativosERecalculaTotais) {
    const int f = admite();
    grava1(f, 1, "2000.00", "31");
    grava1(f, 15, "-300.00");  // a negative earning
    grava1(f, 501, "150.00");
    grava(kMensal, f, 938, kAno, kMes, M("0"), M("2000.00"));
    grava(kMensal, f, 960, kAno, kMes, M("0"), M("2000.00"));
    grava(kMensal, f, 918, kAno, kMes, M("0"), M("500.00"));
    // Before: 903 = 2000.00 - 300.00 = 1700.00; 904 = 150.00; 905 = 1550.00.
    ASSERT_EQ(v(f, 903), M("1700.00"));
    ASSERT_EQ(v(f, 905), M("1550.00"));

    exec("EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(1, ?, 3, 2024, 0, 0, 0, '101')", {f});
    struct Caso {
        int codigo;
        const char* esperado;  // nullptr: deleted
    } casos[] = {
        {15, nullptr},      // negative
        {903, "2000.00"},   // recomputed from the rows left: 1
        {904, "150.00"},    // 501
        {905, "1850.00"},   // 2000.00 - 150.00
        {1, "2000.00"},
        {501, "150.00"},
        {918, nullptr},     // not a vacation
        {928, nullptr},     // not a termination
        {929, nullptr},
        {961, nullptr},     // no family-allowance dependant
        {960, nullptr},     // no overtime (50 to 59)
        {938, "2000.00"},   // a salary rubric exists
        {911, "1550.00"},   // 2000.00 - 300.00 - 150.00, positive: kept
    };
    for (const auto& c : casos) {
        auto l = linha(kMensal, f, c.codigo, kAno, kMes);
        if (!c.esperado) {
            EXPECT_FALSE(l.has_value()) << c.codigo;
        } else {
            ASSERT_TRUE(l.has_value()) << c.codigo;
            EXPECT_EQ(l->valor, M(c.esperado)) << c.codigo;
        }
    }
}

TEST_F(GravaEventos, AjusteFinalMantemOQueSeAplica) {
    struct Caso {
        const char* nome;
        bool horaExtra, salario;
        int ferias, rescisao, dependentes;
        const char* categoria;
        std::vector<int> ficam, saem;
    } casos[] = {
        {"ferias, rescisao e dependentes", true, true, 1, 1, 2, "101", {918, 928, 929, 961, 960, 938}, {949, 950}},
        {"sem hora extra nem salario", false, false, 0, 0, 1, "101", {961, 949, 950}, {960, 938, 918}},
        {"diretor sem FGTS", true, true, 0, 0, 1, "722", {960, 938}, {949, 950}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = admite({.categoria = c.categoria});
        if (c.salario) grava1(f, 1, "1500.00", "31");
        if (c.horaExtra) grava1(f, 50, "10.00", "1");
        for (int base : {918, 928, 929, 961, 960, 938, 949, 950}) grava(kMensal, f, base, kAno, kMes, M("0"), M("10.00"));
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(1, ?, 3, 2024, ?, ?, ?, ?)",
             {f, c.ferias, c.rescisao, c.dependentes, c.categoria});
        for (int codigo : c.ficam) EXPECT_TRUE(existe(f, codigo)) << codigo;
        for (int codigo : c.saem) EXPECT_FALSE(existe(f, codigo)) << codigo;
        confereLiquido(f, c.nome);
    }
}

TEST_F(GravaEventos, AjusteFinalContaSoAsRubricasQueFicam) {
    // A negative overtime or salary row goes with the clean-up, so it keeps
    // neither the overtime base (960) nor the salary base (938).
    const int f = admite();
    grava1(f, 1, "-10.00", "1");
    grava1(f, 50, "-10.00", "1");
    for (int base : {960, 938}) grava(kMensal, f, base, kAno, kMes, M("0"), M("10.00"));
    exec("EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(1, ?, 3, 2024, 0, 0, 1, '101')", {f});
    for (int codigo : {1, 50, 960, 938}) EXPECT_FALSE(existe(f, codigo)) << codigo;
}

}  // namespace
