// Alimony in the monthly payroll against the income-tax tables of 2025 and
// 2026: the alimony paid is a legal deduction of the IRRF base (Lei
// 9.250/1995 art. 4 II), whether a share of the gross or of the net pay; the
// simplified discount takes the place of every legal deduction, the alimony
// included (art. 4 with the wording of Lei 14.663/2023), and is compared with
// their sum; the reduction of 2026 (Lei 15.270/2025) is measured on the
// month's taxable income. Every amount below was worked out by hand.
//
// Tables: INSS from January 2025 1518.00 / 7.5 %, 2793.88 / 9 %, 4190.83 /
// 12 %, 8157.41 / 14 %; from January 2026 1621.00 / 7.5 %, 2902.84 / 9 %,
// 4354.27 / 12 %, 8475.55 / 14 % (progressive). IRRF from May 2025 2428.80 /
// 0; 2826.65 / 7.5 / 182.16; 3751.05 / 15 / 394.16; 4664.68 / 22.5 / 675.49;
// above 27.5 / 908.73; 189.59 per dependant; simplified discount 607.20; from
// January 2026 the same with the reduction: income up to 5000.00 no tax, up
// to 7350.00 a reduction of 978.62 - 13.3145 % of the income.
#include "fixture_calculo.h"

#include <QSqlQuery>

namespace {

using zorv::teste::FixtureCalculo;
using zorv::teste::kNum;
using zorv::teste::M;
using zorv::teste::texto;

class Pensao : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        const QString n = QString::fromLatin1(kNum);
        struct Tabela {
            int ano;
            const char* tetos[4];
        };
        const char* taxas[] = {"7.5", "9", "12", "14"};
        for (const Tabela& t : {Tabela{2025, {"1518.00", "2793.88", "4190.83", "8157.41"}},
                                Tabela{2026, {"1621.00", "2902.84", "4354.27", "8475.55"}}}) {
            const int id = escalar("SELECT GEN_ID(GEN_ID_INSS_MES, 1) FROM RDB$DATABASE").toInt();
            exec("INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) "
                 "VALUES (?, ?, 1, 10, 0, 0, 0, 0)",
                 {id, t.ano});
            for (int i = 0; i < 4; ++i)
                exec("INSERT INTO INSS_TABELA (ID_INSS_MES, TETO, PERCENTUAL) VALUES (?, " + n + ", " + n + ")",
                     {id, texto(M(t.tetos[i])), texto(M(taxas[i]))});
        }
        tabelaIrrf(2025, 5, false);
        tabelaIrrf(2026, 1, true);
    }
    void tabelaIrrf(int ano, int mes, bool reducao) {
        const QString n = QString::fromLatin1(kNum);
        const int id = escalar("SELECT GEN_ID(GEN_ID_IRRF_MES, 1) FROM RDB$DATABASE").toInt();
        if (reducao)
            exec("INSERT INTO IRRF_MES (ID_IRRF_MES, ANO, MES, DEDUCAO_DEP, GUIA_MINIMA_IRRF, DESCONTO_SIMPLIFICADO, "
                 "REDUCAO_ISENTO_ATE, REDUCAO_LIMITE, REDUCAO_PARCELA, REDUCAO_PERCENTUAL) "
                 "VALUES (?, ?, ?, 189.59, 10, 607.20, 5000.00, 7350.00, 978.62, 13.3145)",
                 {id, ano, mes});
        else
            exec("INSERT INTO IRRF_MES (ID_IRRF_MES, ANO, MES, DEDUCAO_DEP, GUIA_MINIMA_IRRF, DESCONTO_SIMPLIFICADO) "
                 "VALUES (?, ?, ?, 189.59, 10, 607.20)",
                 {id, ano, mes});
        struct Faixa {
            const char *teto, *taxa, *deducao;
        };
        for (const Faixa& f : {Faixa{"2428.80", "0", "0"}, Faixa{"2826.65", "7.5", "182.16"}, Faixa{"3751.05", "15", "394.16"},
                               Faixa{"4664.68", "22.5", "675.49"}, Faixa{"999999.00", "27.5", "908.73"}})
            exec("INSERT INTO IRRF_TABELA (ID_IRRF_MES, TETO, PERCENTUAL, DEDUCAO) VALUES (?, " + n + ", " + n + ", " + n + ")",
                 {id, texto(M(f.teto)), texto(M(f.taxa)), texto(M(f.deducao))});
    }
    void espera(int f, int codigo, int ano, int mes, const char* valor, const char* referencia = nullptr) {
        SCOPED_TRACE(codigo);
        const auto l = linha(1, f, codigo, ano, mes);
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->valor, M(valor)) << l->valor.texto(4);
        if (referencia) { EXPECT_EQ(l->referencia, M(referencia)) << l->referencia.texto(4); }
    }
    QString historico(int f, int codigo, int ano, int mes) {
        return escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = 1 AND ID_FUNCIONARIO = ? "
                       "AND ANO = ? AND MES = ? AND PROCOD = ?",
                       {f, ano, mes, codigo})
            .toString();
    }
};

// 06/2025, 6000.00, one IRRF dependant, alimony 25 % of the gross:
// INSS 1518.00 x 7.5 % = 113.85 + 1275.88 x 9 % = 114.8292 + 1396.95 x 12 %
// = 167.634 + 1809.17 x 14 % = 253.2838 -> 649.5970 -> 649.60;
// alimony 6000.00 x 25 % = 1500.00;
// legal base 6000.00 - 649.60 - 1500.00 = 3850.40 (911), less 189.59 =
// 3660.81 (924), 15 %: 549.1215 - 394.16 = 154.9615 -> 154.96;
// simplified 6000.00 - 607.20 = 5392.80 x 27.5 % - 908.73 = 574.29: the legal
// deductions win. Without the alimony in the base the tax would be
// (6000.00 - 649.60 - 189.59) x 27.5 % - 908.73 = 510.49.
// Net 6000.00 - 649.60 - 1500.00 - 154.96 = 3695.44.
TEST_F(Pensao, PensaoSobreOBrutoBaixaABaseDoIRRF) {
    const int f = admite({.salario = M("6000.00")});
    dependente(f, 3, QDate(2015, 5, 10));
    alteraFuncionario(f, "FUNPEN", texto(M("25")));
    alteraFuncionario(f, "P_ALIM_TIPO", "B");
    calculaMensal({f}, 2025, 6);
    espera(f, 501, 2025, 6, "649.60");
    espera(f, 510, 2025, 6, "1500.00", "25");
    espera(f, 911, 2025, 6, "3850.40");
    espera(f, 924, 2025, 6, "3660.81");
    espera(f, 502, 2025, 6, "154.96", "15");
    espera(f, 905, 2025, 6, "3695.44");
}

// Alimony as a share n of the net pay (the pay less its INSS and IRRF), no
// dependants. The alimony P and the tax T depend on each other: P = n x (N -
// T), T = t x (N - P) - k - r, N the pay less INSS, t and k the rate and
// deduction of the bracket the base N - P falls in, r the reduction
// (measured on the income, so not moved by P). Solved exactly within that
// bracket: P = n x (N x (1 - t) + k + r) / (1 - n x t).
TEST_F(Pensao, PensaoSobreOLiquidoComparadaAoDescontoSimplificado) {
    struct Caso {
        int ano, mes;
        const char* salario;
        const char* percentual;
        const char* inss;
        const char* pensao;
        const char* base;  // 911 = 924, the legal deductions won
        const char* irrf;
        const char* aliquota;
        const char* liquido;
        const char* reducao;  // in the tax's history; nullptr: none
    } casos[] = {
        // 06/2025, 5000.00, 30 %: INSS 113.85 + 114.8292 + 167.634 + 809.17 x
        // 14 % = 113.2838 -> 509.5970 -> 509.60; N = 4490.40; at 15 %:
        // P = 0.30 x (4490.40 x 0.85 + 394.16) / (1 - 0.30 x 0.15)
        //   = 0.30 x 4211.00 / 0.955 = 1322.8272 -> 1322.83;
        // base 4490.40 - 1322.83 = 3167.57 (15 % bracket), tax 475.1355 -
        // 394.16 = 80.9755 -> 80.98; check: 0.30 x (4490.40 - 80.98) =
        // 1322.826 -> 1322.83. Simplified: 5000.00 - 607.20 = 4392.80 x 22.5 %
        // - 675.49 = 312.89, above 80.98: the legal deductions win. (Compared
        // with the income less the alimony, 3677.17 - 607.20 = 3069.97 x 15 %
        // - 394.16 = 66.34 would wrongly win.)
        // Net 5000.00 - 509.60 - 1322.83 - 80.98 = 3086.59.
        {2025, 6, "5000.00", "30", "509.60", "1322.83", "3167.57", "80.98", "15", "3086.59", nullptr},
        // 03/2026, 7000.00, 20 %: INSS 1621.00 x 7.5 % = 121.575 + 1281.84 x
        // 9 % = 115.3656 + 1451.43 x 12 % = 174.1716 + 2645.73 x 14 % =
        // 370.4022 -> 781.5144 -> 781.51; N = 6218.49; reduction on the
        // income 7000.00: 978.62 - 931.015 = 46.605; at 27.5 %:
        // P = 0.20 x (6218.49 x 0.725 + 908.73 + 46.605) / (1 - 0.20 x 0.275)
        //   = 0.20 x 5463.74025 / 0.945 = 1156.3471 -> 1156.35;
        // base 6218.49 - 1156.35 = 5062.14, table 1392.0885 - 908.73 =
        // 483.3585, less 46.605 = 436.7535 -> 436.75; check: 0.20 x (6218.49
        // - 436.75) = 1156.348 -> 1156.35. Simplified 6392.80 x 27.5 % -
        // 908.73 = 849.29: legal. (The reduction measured on 7000.00 -
        // 1156.35 would be 200.58.)
        // Net 7000.00 - 781.51 - 1156.35 - 436.75 = 4625.39.
        {2026, 3, "7000.00", "20", "781.51", "1156.35", "5062.14", "436.75", "27.5", "4625.39", "Redução: 46.61"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.salario);
        const int f = admite({.salario = M(c.salario)});
        alteraFuncionario(f, "FUNPEN", texto(M(c.percentual)));
        alteraFuncionario(f, "P_ALIM_TIPO", "L");
        calculaMensal({f}, c.ano, c.mes);
        espera(f, 501, c.ano, c.mes, c.inss);
        espera(f, 510, c.ano, c.mes, c.pensao);
        espera(f, 911, c.ano, c.mes, c.base);
        espera(f, 924, c.ano, c.mes, c.base);
        espera(f, 502, c.ano, c.mes, c.irrf, c.aliquota);
        espera(f, 905, c.ano, c.mes, c.liquido);
        const QString h = historico(f, 502, c.ano, c.mes);
        EXPECT_FALSE(h.contains(QStringLiteral("simplificado"))) << h.toStdString();
        if (c.reducao) { EXPECT_TRUE(h.contains(QString::fromUtf8(c.reducao))) << h.toStdString(); }
    }
}

}  // namespace
