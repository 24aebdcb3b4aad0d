// The vacation money: days due after absences, and the vacation procedure
// run from the calculation screen's vacation tab. Every expected amount was
// worked out by hand from the vacation rules:
//   salary 3600.00, June (30 days), 20 days from 03/06/2024:
//   962 = 3600 / 30 x 20 = 2400.00; 37 = 2400 / 3 = 800.00;
//   INSS base 3200.00, progressive: 1412.00 x 7.5 % = 105.90 + 1254.68 x 9 %
//   = 112.9212 + (3200.00 - 2666.68) x 12 % = 63.9984 -> 282.8196 -> 282.82
//   (the 12 % bracket); IRRF base 3200.00 - 282.82 = 2917.18 at 15 % =
//   437.577 - 381.44 = 56.137 -> 56.14; net 3200.00 - 338.96 = 2861.04;
//   with the half 13th 3600 / 2 = 1800.00 the earnings are 5000.00 and the
//   net 4661.04.
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "mensagens.h"

#include <QSqlQuery>

namespace {

// The enjoyments of the fixture company's employees (the template's sample
// company has its own).
QString gozos(const char* colunas) {
    return QStringLiteral("SELECT %1 FROM FO_FUNCIONARIOS_FERIAS_GOZO WHERE ID_FUNC_FERIAS IN (SELECT P.ID_FUNC_FERIAS "
                          "FROM FO_FUNCIONARIOS_FERIAS P JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = P.ID_FUNCIONARIO "
                          "WHERE F.ID_EMPRESA = 901)")
        .arg(QLatin1String(colunas));
}


using zorv::ControleCalculo;
using zorv::GravadorDeMensagens;
using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;
using zorv::teste::texto;

class FeriasCalculo : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
    }
    int funcionario(QString pagamento = QStringLiteral("1"), QDate admissao = QDate(2023, 3, 1), const char* salario = "3600") {
        const int f = admite({.admissao = admissao, .salario = M(salario), .pagamento = pagamento});
        exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
             "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, ?, 1)",
             {f, admissao});
        return f;
    }
    // The vacation tab: `dias` days from `inicio` (03/06/2024) with `abono`
    // days sold, paid three days before; the messages of the walk are left
    // in `g`.
    void calcula(bool decimo, int dias = 20, GravadorDeMensagens* g = nullptr, int funcionario = 0,
                 QDate inicio = QDate(2024, 6, 3), int abono = 0) {
        ControleCalculo c(sessaoDoMes(inicio.year(), inicio.month()));
        ASSERT_TRUE(c.FormShow());
        c.MudaAba(ControleCalculo::AbaFerias);
        if (funcionario) c.MudaFuncionario(c.dm.IndiceFuncionario(funcionario));
        c.ferias.campos.inicio = inicio;
        c.ferias.campos.dias = dias;
        c.ferias.SaiDias();
        c.ferias.campos.abono = abono;
        c.ferias.campos.pagamento = inicio.addDays(-3);
        c.ferias.campos.decimo = decimo;
        if (g) {
            c.ferias.CalcularFerias(QLatin1Char('N'));
            return;
        }
        GravadorDeMensagens proprio;
        ASSERT_TRUE(c.ferias.CalcularFerias(QLatin1Char('N')));
        ASSERT_TRUE(proprio->registros.empty()) << proprio->registros.front().texto.toStdString();
    }
    int situacao(int f) { return escalar("SELECT SITUACAO FROM FO_FUNCIONARIOS_FERIAS WHERE ID_FUNCIONARIO = ?", {f}).toInt(); }
    struct Esperado {
        int codigo;
        const char* valor;
        const char* referencia;  // nullptr: not compared
    };
    void confere(int f, const std::vector<Esperado>& linhas, std::initializer_list<int> ausentes) {
        for (const auto& e : linhas) {
            SCOPED_TRACE(e.codigo);
            const auto l = linha(5, f, e.codigo, 2024, 6);
            ASSERT_TRUE(l.has_value());
            EXPECT_EQ(l->valor, M(e.valor)) << l->valor.texto(4);
            if (e.referencia) { EXPECT_EQ(l->referencia, M(e.referencia)) << l->referencia.texto(4); }
        }
        for (int codigo : ausentes) EXPECT_FALSE(linha(5, f, codigo, 2024, 6).has_value()) << codigo;
        for (int codigo : {966, 967}) EXPECT_FALSE(linha(5, f, codigo, 2024, 7).has_value()) << codigo;
    }
};

// ---- Days due ------------------------------------------------------------------------

TEST_F(FeriasCalculo, DiasDevidosDepoisDasFaltas) {
    struct Caso {
        const char* pagamento;  // FUNPAG
        int avos;
        const char* referencia;  // absences written on 512 in 06/2023
        int faltas;              // absences counted
        const char* dias;        // days due
    } casos[] = {
        {"1", 12, "7", 7, "24"},
        {"1", 12, "33", 33, "0"},
        {"1", 6, "16", 16, "9"},
        {"1", 12, "5", 5, "30"},
        {"2", 12, "60", 8, "24"},  // hours: 60 x 30 / 220 = 8.18 -> 8
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.pagamento) + " " + c.referencia);
        const int f = funcionario(QString::fromLatin1(c.pagamento));
        // The row's hours are its value over the hour's pay, so the value
        // is the hours at that pay.
        QSqlQuery h = zorv::executar(db(), "SELECT OUT_POR_HORA FROM FO_QUANTO_GANHA(30, 2023, 6, ?, 3600)", {f});
        ASSERT_TRUE(h.next());
        const Moeda hora = zorv::lerMoedaOuZero(h, "OUT_POR_HORA");
        grava(1, f, 512, 2023, 6, M(c.referencia), M(c.referencia).vezes(hora, zorv::Arredondamento::MeioAcima));
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT OUT_DIASCALC, OUT_DESCONTA, OUT_FALTA FROM FO_SP_DESCONTA_FALTA(?, '2023-03-01', "
                                     "'2024-03-01', ?, 220, 27, 0, 'F')",
                                     {f, c.avos});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_DIASCALC"), M(c.dias));
        EXPECT_EQ(q.value(1).toInt(), 0);
        EXPECT_EQ(q.value(2).toInt(), c.faltas);
    }
}

TEST_F(FeriasCalculo, PeriodoDaTelaDaODireitoEAsFaltas) {
    const int f = funcionario();
    QSqlQuery q = zorv::executar(db(),
                                 "SELECT OUT_REFBASE, OUT_FALTAS, OUT_DOBROREF FROM FO_SP_PERIODOFERIAS(?, 6, 2024, '2024-06-03', "
                                 "'2024-06-03', 0, 0, 220, 27, 'F', 1)",
                                 {f});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_REFBASE"), M("30"));
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_DOBROREF"), M("0"));
}

// ---- The vacation procedure through the tab ------------------------------------------

TEST_F(FeriasCalculo, VinteDiasSemAbonoNemDecimo) {
    const int f = funcionario();
    calcula(false);
    confere(f,
            {{938, "3600.00", "30"},
             {962, "2400.00", "20"},
             {9, "2400.00", "20"},
             {37, "800.00", nullptr},
             {923, "3200.00", "12"},
             {501, "282.82", nullptr},
             {503, "56.14", "15"},
             {903, "3200.00", nullptr},
             {904, "338.96", nullptr},
             {905, "2861.04", nullptr},
             {963, "2861.04", "20"}},
            {966, 967, 13, 40, 10, 75});
    EXPECT_EQ(escalar("SELECT DATA_PAGTO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = 5 AND PROCOD = 503",
                      {f})
                  .toDate(),
              QDate(2024, 5, 31));
    // Calculated again: the same figures and one set of rows.
    calcula(false);
    EXPECT_EQ(valor(5, f, 905, 2024, 6), M("2861.04"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = 5 AND PROCOD = 9", {f})
                  .toInt(),
              1);
    EXPECT_EQ(escalar(gozos("COUNT(*)")).toInt(), 1);
    EXPECT_EQ(escalar(gozos("DIAS_QUITADO")).toInt(), 20);
}

TEST_F(FeriasCalculo, VinteDiasComMetadeDoDecimo) {
    const int f = funcionario();
    calcula(true);
    confere(f,
            {{10, "1800.00", "50"},
             {501, "282.82", nullptr},
             {503, "56.14", nullptr},
             {903, "5000.00", nullptr},
             {905, "4661.04", nullptr},
             {963, "4661.04", "20"}},
            {966, 967});
}

TEST_F(FeriasCalculo, PensaoSobreOLiquidoDasFerias) {
    // Alimony as 30 % of the vacation's net pay, a legal deduction from its
    // income-tax base (Lei 7.713/1988 art. 4 II): P = 0.30 x (3200.00 -
    // 282.82 - IRRF(2917.18 - P)). At 2917.18's 15 % or at 7.5 % the base
    // left would fall below 2259.20 (7.5 %: P = 0.30 x (2917.18 - 218.7885 +
    // 169.44) / 0.9775 = 880.15, leaving 2037.03), so no tax: P = 0.30 x
    // 2917.18 = 875.154 -> 875.15; 918 = 2917.18 - 875.15 = 2042.03, exempt;
    // net 3200.00 - 282.82 - 875.15 = 2042.03.
    const int f = funcionario();
    alteraFuncionario(f, "FUNPEN", texto(M("30")));
    alteraFuncionario(f, "P_ALIM_TIPO", "L");
    calcula(false);
    confere(f, {{501, "282.82", nullptr}, {510, "875.15", nullptr}, {918, "2042.03", nullptr}, {905, "2042.03", nullptr}},
            {503});
}

TEST_F(FeriasCalculo, PensaoSobreOBrutoDasFeriasESeuTerco) {
    // Alimony as 30 % of the gross falls on the vacation and its third (STJ,
    // REsp 1.106.654/RJ, Tema 192) and lowers the vacation's income-tax base
    // (Lei 9.250/1995 art. 4 II): 914 = 2400.00 + 800.00 = 3200.00, 510 =
    // 960.00; INSS 282.82; 918 = 3200.00 - 282.82 - 960.00 = 1957.18, below
    // 2259.20: no tax (56.14 without the alimony); net 3200.00 - 282.82 -
    // 960.00 = 1957.18.
    const int f = funcionario();
    alteraFuncionario(f, "FUNPEN", texto(M("30")));
    alteraFuncionario(f, "P_ALIM_TIPO", "B");
    calcula(false);
    confere(f,
            {{914, "3200.00", nullptr},
             {510, "960.00", "30"},
             {501, "282.82", nullptr},
             {918, "1957.18", nullptr},
             {905, "1957.18", nullptr}},
            {503});
    // The month that carries the vacation takes its alimony on the days
    // worked only: 3600.00 / 30 x 10 = 1200.00, 510 = 360.00 (not 30 % of
    // 1200.00 + 2400.00 + 800.00 again).
    calculaMensal({f}, 2024, 6);
    EXPECT_EQ(valor(1, f, 9, 2024, 6), M("2400.00"));
    EXPECT_EQ(valor(1, f, 914, 2024, 6), M("1200.00"));
    EXPECT_EQ(valor(1, f, 510, 2024, 6), M("360.00"));
}

TEST_F(FeriasCalculo, BaseDoIrrfGravadaEAQueFoiTributada) {
    // With the simplified monthly discount of 564.80 (Lei 14.663/2023) the
    // vacation's tax is the lower of: legal deductions, 2917.18 x 15 % -
    // 381.44 = 56.14; simplified, (3200.00 - 564.80) = 2635.20 x 7.5 % -
    // 169.44 = 28.20. The simplified one is withheld, and 918 keeps the base
    // it was taxed on, 2635.20, so that the slip's base gives its tax.
    exec("UPDATE IRRF_MES SET DESCONTO_SIMPLIFICADO = 564.80 WHERE ANO = 2024 AND MES = 1");
    const int f = funcionario();
    calcula(false);
    confere(f, {{501, "282.82", nullptr}, {918, "2635.20", nullptr}, {503, "28.20", "7.5"}}, {});
}

TEST_F(FeriasCalculo, TrintaDiasQuitamOPeriodoENoRecalculoContinuamTrinta) {
    const int f = funcionario();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        calcula(false, 30);
        EXPECT_EQ(situacao(f), 3);
        EXPECT_EQ(linha(5, f, 962, 2024, 6)->referencia, M("28"));  // 03/06 to 30/06
        EXPECT_EQ(linha(5, f, 966, 2024, 7)->referencia, M("2"));   // 01/07 and 02/07
        EXPECT_EQ(linha(5, f, 9, 2024, 6)->referencia, M("30"));
        EXPECT_EQ(escalar(gozos("DIAS_QUITADO")).toInt(), 30);
    }
    // 30 days pay the month: 962 = 3600 x 28 / 30 = 3360.00, 966 = 3600 x
    // 2 / 30 = 240.00 (July's 31 days do not matter), 9 = 3600.00
    EXPECT_EQ(valor(5, f, 962, 2024, 6), M("3360.00"));
    EXPECT_EQ(valor(5, f, 966, 2024, 7), M("240.00"));
    EXPECT_EQ(valor(5, f, 9, 2024, 6), M("3600.00"));
}

// A vacation day is a thirtieth of the salary whatever month it falls in;
// each month keeps its days, the later month takes what is left of the
// whole amount rounded once, and the thirds are a third of their amount.
TEST_F(FeriasCalculo, DiaDeFeriasValeUmTrintaAvosDoSalarioEmQualquerMes) {
    struct Caso {
        const char* nome;
        const char* salario;
        QDate inicio;
        int dias, abono;
        const char* v962;  // this month (reference: its days)
        int dias962;
        const char* v966;  // next month, nullptr: no row
        int dias966;
        const char* v9;
        const char* v37;
        const char* v13;  // days sold, nullptr: none
        const char* v40;
        const char* v964;  // days sold in this month, nullptr: no row
        const char* v964seguinte;
    } casos[] = {
        // 15/03 to 13/04: 3000 x 17 / 30 = 1700.00 in March, 3000 x 30 / 30
        // - 1700.00 = 1300.00 in April; 37 = 3000.00 / 3
        {"30 dias de 15/03", "3000", QDate(2024, 3, 15), 30, 0, "1700.00", 17, "1300.00", 13, "3000.00", "1000.00",
         nullptr, nullptr, nullptr, nullptr},
        // 1950 x 17 / 30 = 1105.00; 1950.00 - 1105.00 = 845.00; 37 = 650.00
        {"30 dias de 15/03 a 1950", "1950", QDate(2024, 3, 15), 30, 0, "1105.00", 17, "845.00", 13, "1950.00", "650.00",
         nullptr, nullptr, nullptr, nullptr},
        // 1000 x 17 / 30 = 566.6667 -> 566.67; April the rest: 1000.00 -
        // 566.67 = 433.33; 37 = 333.3333 -> 333.33
        {"centavos no segundo mes", "1000", QDate(2024, 3, 15), 30, 0, "566.67", 17, "433.33", 13, "1000.00", "333.33",
         nullptr, nullptr, nullptr, nullptr},
        // 11/03 to 30/03 and 10 days sold: 9 = 3000 x 20 / 30 = 2000.00,
        // 37 = 666.6667 -> 666.67; 13 = 3000 x 10 / 30 = 1000.00, 40 =
        // 333.33; of the days sold 1 falls in March (31/03): 964 = 1000.00 x
        // 1 / 10 = 100.00, April the rest 900.00
        {"20 dias com 10 de abono", "3000", QDate(2024, 3, 11), 20, 10, "2000.00", 20, nullptr, 0, "2000.00", "666.67",
         "1000.00", "333.33", "100.00", "900.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int f = funcionario(QStringLiteral("1"), QDate(2023, 3, 1), c.salario);
        calcula(false, c.dias, nullptr, f, c.inicio, c.abono);
        const int mes = c.inicio.month();
        const auto espera = [&](int codigo, int m, const char* v, int dias) {
            SCOPED_TRACE(codigo);
            const auto l = linha(5, f, codigo, 2024, m);
            if (!v) {
                EXPECT_FALSE(l.has_value());
                return;
            }
            ASSERT_TRUE(l.has_value());
            EXPECT_EQ(l->valor, M(v)) << l->valor.texto(4);
            if (dias) {
                EXPECT_EQ(l->referencia, Moeda::deInteiro(dias)) << l->referencia.texto(4);
            }
        };
        espera(962, mes, c.v962, c.dias962);
        espera(966, mes + 1, c.v966, c.dias966);
        espera(9, mes, c.v9, c.dias962 + c.dias966);
        espera(37, mes, c.v37, 0);
        espera(13, mes, c.v13, c.abono);
        espera(40, mes, c.v40, 0);
        espera(964, mes, c.v964, 1);
        espera(964, mes + 1, c.v964seguinte, c.abono - 1);
        exec("DELETE FROM FO_EVENTOS_CALCULADOS");
    }
}

// Alimony falls on the vacation and its third, once (STJ, REsp
// 1.106.654/RJ, Tema 192): the receipt withholds it, and the month that
// carries the vacation takes back, as the vacation advance (513), what the
// receipt paid out with it, the net and the alimony, so the alimony does
// not return to the employee; 513 has no incidence, so the month's tax base
// does not lose the alimony a second time. 3,000.00 a month, 30 days from
// 01/04/2024 (the whole of April): 9 = 3,000.00, 37 = 1,000.00, INSS on
// 4,000.00: 105.90 + 112.9212 + 1333.32 x 12 % = 159.9984 -> 378.82.
// - 20 % of the gross: 510 = 800.00, 918 = 4,000.00 - 378.82 - 800.00 =
//   2,821.18 x 7.5 % - 169.44 = 42.15, net 2,779.03; 963 = 2,779.03 +
//   800.00 = 3,579.03;
// - 30 % of the net: P = 0.30 x (3,621.18 - IRRF(3,621.18 - P)); at 7.5 %
//   P = 0.30 x (3,621.18 x 0.925 + 169.44) / 0.9775 = 1,079.99 and the tax
//   on 2,541.17 = 21.15, so P = 0.30 x 3,600.03 = 1,080.01; net 4,000.00 -
//   378.82 - 1,080.01 - 21.15 = 2,520.02; 963 = 3,600.03.
// April's payroll: no wage (every day on vacation), 9 + 37 = 4,000.00, INSS
// 378.82 on them, 503 = the receipt's tax, 513 = 963: net 0.00 (800.00 and
// 1,080.01 before).
TEST_F(FeriasCalculo, PensaoDasFeriasNaoVoltaNoMes) {
    struct Caso {
        const char* tipo;
        const char* percentual;
        const char* pensao;
        const char* irrf;
        const char* liquido;
        const char* adiantamento;
    } casos[] = {{"B", "20", "800.00", "42.15", "2779.03", "3579.03"}, {"L", "30", "1080.01", "21.15", "2520.02", "3600.03"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const int f = funcionario(QStringLiteral("1"), QDate(2023, 3, 1), "3000");
        alteraFuncionario(f, "FUNPEN", texto(M(c.percentual)));
        alteraFuncionario(f, "P_ALIM_TIPO", c.tipo);
        calcula(false, 30, nullptr, f, QDate(2024, 4, 1));
        EXPECT_EQ(valor(5, f, 501, 2024, 4), M("378.82"));
        EXPECT_EQ(valor(5, f, 510, 2024, 4), M(c.pensao));
        EXPECT_EQ(valor(5, f, 503, 2024, 4), M(c.irrf));
        EXPECT_EQ(valor(5, f, 905, 2024, 4), M(c.liquido));
        EXPECT_EQ(valor(5, f, 963, 2024, 4), M(c.adiantamento));
        calculaMensal({f}, 2024, 4);
        EXPECT_FALSE(linha(1, f, 1, 2024, 4).has_value());
        EXPECT_EQ(valor(1, f, 513, 2024, 4), M(c.adiantamento));
        EXPECT_EQ(valor(1, f, 501, 2024, 4), M("378.82"));
        EXPECT_EQ(valor(1, f, 503, 2024, 4), M(c.irrf));
        EXPECT_FALSE(linha(1, f, 510, 2024, 4).has_value());
        EXPECT_EQ(valor(1, f, 905, 2024, 4), M("0"));
        exec("DELETE FROM FO_EVENTOS_CALCULADOS");
    }
}

// Across two months the advance is split by days, and the second month
// takes what is left of it (not a second rounding of its share): 30 days
// from 16/04/2024, 15 in April and 15 in May, alimony 20 % of the gross:
// the receipt as above (net 2,779.03, alimony 800.00); 963 = 3,579.03 x 15
// / 30 = 1,789.515 -> 1,789.52, 967 = 3,579.03 - 1,789.52 = 1,789.51 (the
// net alone, 2,779.03, rounded twice would give 1,389.52 + 1,389.52).
// April: wage 15 days 1,500.00, 9 = 1,500.00, 37 = 500.00, INSS on 3,500.00
// = 105.90 + 112.9212 + 833.32 x 12 % = 99.9984 -> 318.82, alimony 20 % of
// the wage 300.00, IRRF base 1,500.00 - 318.82 - 300.00 exempt, 503 =
// 42.15, 513 = 1,789.52: net 3,500.00 - 318.82 - 300.00 - 42.15 - 1,789.52
// = 1,049.51. May: wage 1,500.00, 9 = 1,500.00, 37 = 500.00, INSS 318.82,
// alimony 300.00, 513 = 1,789.51: net 1,091.67. The employee gets 2,779.03
// + 1,049.51 + 1,091.67 = 4,920.21: 7,000.00 less the INSS of the months
// (637.64), the alimony (800.00 + 600.00) and the vacation's tax (42.15).
TEST_F(FeriasCalculo, AdiantamentoDivididoEntreDoisMesesSomaOInteiro) {
    const int f = funcionario(QStringLiteral("1"), QDate(2023, 3, 1), "3000");
    alteraFuncionario(f, "FUNPEN", texto(M("20")));
    alteraFuncionario(f, "P_ALIM_TIPO", "B");
    calcula(false, 30, nullptr, f, QDate(2024, 4, 16));
    EXPECT_EQ(valor(5, f, 905, 2024, 4), M("2779.03"));
    ASSERT_TRUE(linha(5, f, 963, 2024, 4).has_value());
    EXPECT_EQ(linha(5, f, 963, 2024, 4)->valor, M("1789.52"));
    EXPECT_EQ(linha(5, f, 963, 2024, 4)->referencia, M("15"));
    ASSERT_TRUE(linha(5, f, 967, 2024, 5).has_value());
    EXPECT_EQ(linha(5, f, 967, 2024, 5)->valor, M("1789.51"));
    EXPECT_EQ(linha(5, f, 967, 2024, 5)->referencia, M("15"));
    calculaMensal({f}, 2024, 4);
    calculaMensal({f}, 2024, 5);
    struct Caso {
        int mes;
        const char* adiantamento;
        const char* irrf;
        const char* liquido;
    } casos[] = {{4, "1789.52", "42.15", "1049.51"}, {5, "1789.51", "0", "1091.67"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(valor(1, f, 1, 2024, c.mes), M("1500.00"));
        EXPECT_EQ(valor(1, f, 9, 2024, c.mes), M("1500.00"));
        EXPECT_EQ(valor(1, f, 513, 2024, c.mes), M(c.adiantamento));
        EXPECT_EQ(valor(1, f, 501, 2024, c.mes), M("318.82"));
        EXPECT_EQ(valor(1, f, 510, 2024, c.mes), M("300.00"));
        EXPECT_EQ(valor(1, f, 503, 2024, c.mes), M(c.irrf));
        EXPECT_EQ(valor(1, f, 905, 2024, c.mes), M(c.liquido));
    }
}

// The vacation's income tax of 10.00 or less is not withheld: 1950.00, 30
// days from 03/06: 9 = 1950.00, 37 = 650.00, INSS 1412.00 x 7.5 % = 105.90
// + (2600.00 - 1412.00) x 9 % = 106.92 -> 212.82; IRRF base 2600.00 -
// 212.82 = 2387.18 x 7.5 % = 179.0385 - 169.44 = 9.5985.
TEST_F(FeriasCalculo, IRRFDeFeriasDeDezReaisOuMenosNaoERetido) {
    const int f = funcionario(QStringLiteral("1"), QDate(2023, 3, 1), "1950");
    calcula(false, 30, nullptr, f);
    EXPECT_EQ(valor(5, f, 9, 2024, 6), M("1950.00"));
    EXPECT_EQ(valor(5, f, 37, 2024, 6), M("650.00"));
    EXPECT_EQ(valor(5, f, 501, 2024, 6), M("212.82"));
    EXPECT_FALSE(linha(5, f, 503, 2024, 6).has_value());
    EXPECT_EQ(valor(5, f, 905, 2024, 6), M("2387.18"));
}

TEST_F(FeriasCalculo, FeriasEmDobroSoComASimPagaAMulta) {
    for (bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        const int f = funcionario(QStringLiteral("1"), QDate(2022, 3, 1));
        GravadorDeMensagens g;
        g->respostas = {sim};
        calcula(false, 20, &g, f);
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].texto, QStringLiteral("Funcionário tem férias em dobro.\r\nPagar essas férias?"));
        if (sim) {
            // 75 = 9 = 2400.00 [30]; 76 = 2400.00 / 3 = 800.00
            EXPECT_EQ(linha(5, f, 75, 2024, 6)->valor, M("2400.00"));
            EXPECT_EQ(linha(5, f, 75, 2024, 6)->referencia, M("30"));
            EXPECT_EQ(valor(5, f, 76, 2024, 6), M("800.00"));
            // The doubling and its third are no contribution salary (Lei
            // 8.212/1991 art. 28 § 9 "d"): the contribution salary is 9 + 37
            // = 2400.00 + 800.00 = 3200.00, INSS 1412.00 x 7.5 % = 105.90 +
            // 1254.68 x 9 % = 112.92 + 533.32 x 12 % = 64.00 -> 282.82.
            EXPECT_EQ(valor(5, f, 923, 2024, 6), M("3200.00"));
            EXPECT_EQ(valor(5, f, 501, 2024, 6), M("282.82"));
        } else {
            EXPECT_FALSE(linha(5, f, 75, 2024, 6).has_value());
            EXPECT_FALSE(linha(5, f, 76, 2024, 6).has_value());
        }
        EXPECT_EQ(valor(5, f, 9, 2024, 6), M("2400.00"));
        exec("DELETE FROM FO_EVENTOS_CALCULADOS");
    }
}

// The doubling of an overdue period paid with the vacation (CLT art. 137)
// is carried into the months of the enjoyment as the advance that the
// months take back (513) is: by the advance's days in each month, the
// second month the whole less the first. The receipt writes 75 with
// reference 30 whatever the days, so scaling it by the month's days / 30
// carried 1600.00 of a 20-day vacation's 2400.00, and a vacation over two
// months carried its doubling in the first month only: the employee lost
// the rest, which 513 still took back.
// - 3600.00, 20 days from 03/06/2024: 75 = 2400.00 (20 days of 3600 / 30),
//   all in June, 76 = 800.00;
// - 3000.00, 30 days from 16/04/2024: 75 = 3000.00, 15 days in each month:
//   April 1500.00, May 3000.00 - 1500.00 = 1500.00; 76 500.00 each.
// In each case what the months carry of the vacation (9, 37, 75, 76) less
// what they take back (513) is what the receipt withheld (its INSS and IRRF).
TEST_F(FeriasCalculo, DobraDasFeriasInteiraNosMesesDoGozo) {
    struct Mes {
        int mes;
        const char *dobra, *terco;
    };
    struct Caso {
        const char* salario;
        QDate inicio;
        int dias;
        std::vector<Mes> meses;
    } casos[] = {
        {"3600", QDate(2024, 6, 3), 20, {{6, "2400.00", "800.00"}}},
        {"3000", QDate(2024, 4, 16), 30, {{4, "1500.00", "500.00"}, {5, "1500.00", "500.00"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.salario);
        const int f = funcionario(QStringLiteral("1"), QDate(2022, 3, 1), c.salario);
        GravadorDeMensagens g;
        g->respostas = {true};
        calcula(false, c.dias, &g, f, c.inicio);
        ASSERT_EQ(valor(5, f, 75, 2024, c.inicio.month()), M(c.dias == 20 ? "2400.00" : "3000.00"));
        Moeda carregado, devolvido;
        for (const Mes& m : c.meses) {
            SCOPED_TRACE(m.mes);
            calculaMensal({f}, 2024, m.mes);
            EXPECT_EQ(valor(1, f, 75, 2024, m.mes), M(m.dobra));
            EXPECT_EQ(valor(1, f, 76, 2024, m.mes), M(m.terco));
            for (int r : {9, 37, 75, 76}) carregado += valor(1, f, r, 2024, m.mes);
            devolvido += valor(1, f, 513, 2024, m.mes);
        }
        const int mes = c.inicio.month();
        EXPECT_EQ(carregado - devolvido, valor(5, f, 501, 2024, mes) + valor(5, f, 503, 2024, mes));
        exec("DELETE FROM FO_EVENTOS_CALCULADOS");
    }
}

TEST_F(FeriasCalculo, TrintaETresFaltasOferecemQuitarOPeriodo) {
    const int f = funcionario();
    grava(1, f, 512, 2023, 6, M("33"), M("100"));
    GravadorDeMensagens g;
    g->escolhas = {QStringLiteral("Quitar período")};
    calcula(false, 20, &g);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("O que deseja fazer ?\nFuncionário está com 33 dias de faltas, não tem direito a férias.\r\n"));
    EXPECT_EQ(situacao(f), 3);
    EXPECT_EQ(escalar(gozos("DIAS")).toInt(), 0);
    EXPECT_FALSE(linha(5, f, 9, 2024, 6).has_value());
}

// Two whole months split by a vacation pay twice the salary: the wage of
// each month is 30 days less the vacation's days there, a thirtieth each.
TEST_F(FeriasCalculo, MesesDivididosPelasFeriasPagamOSalarioInteiro) {
    // 1950.00 (65.00 a day), 30 days from 09/02/2025 to 10/03/2025:
    // February 20 vacation days, 1950 x 20 / 30 = 1300.00, and 30 - 20 = 10
    // days worked, 650.00; March 10 vacation days, 650.00, and 20 days
    // worked, 1300.00. Each month 1950.00; both 3900.00.
    const int f = funcionario(QStringLiteral("1"), QDate(2023, 8, 1), "1950");
    calcula(false, 30, nullptr, f, QDate(2025, 2, 9));
    calculaMensal({f}, 2025, 2);
    calculaMensal({f}, 2025, 3);
    struct Caso {
        int mes;
        const char* salario;
        const char* dias;
        const char* ferias;
    } casos[] = {{2, "650.00", "10", "1300.00"}, {3, "1300.00", "20", "650.00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        const auto l = linha(1, f, 1, 2025, c.mes);
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(c.salario));
        EXPECT_EQ(l->referencia, M(c.dias));
        EXPECT_EQ(valor(1, f, 9, 2025, c.mes), M(c.ferias));
        EXPECT_EQ(l->valor + valor(1, f, 9, 2025, c.mes), M("1950.00"));
    }
}

}  // namespace
