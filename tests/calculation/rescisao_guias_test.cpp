// What a termination hands to the government's guides: the INSS and FGTS
// bases the GPS, the INSS conference, the GRFC and the GRRF file take from
// the termination's month, and the GRFC's "Depósito", the base the fine
// stands on. Every amount is worked out by hand.
#include "fixture_impressao.h"

#include "banco.h"
#include "controle_calculo.h"
#include "grrf.h"
#include "mensagens.h"

#include <QSqlQuery>

namespace {

using namespace zorv;
using zorv::teste::M;

QDate D(int d, int m, int a) { return QDate(a, m, d); }

class RescisaoGuias : public zorv::teste::FixtureImpressao {
protected:
    void TearDown() override {
        t_.reset();
        FixtureImpressao::TearDown();
    }
    void periodo(int f, QDate inicio, int situacao) {
        exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
             "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, ?, ?)",
             {f, inicio, situacao});
    }
    // The termination of `f` for `motivo` on `afastamento`, the notice given
    // that day and nothing indemnified, calculated and shown on the tab.
    ControleRescisao& calcula(int f, int motivo, QDate afastamento, const char* saldo) {
        rescisao::EntradaRescisao e;
        e.idFuncionario = f;
        e.motivo = motivo;
        e.aviso = e.afastamento = e.projecao = afastamento;
        e.pagamento = afastamento.addDays(3);
        e.saldoFgts = M(saldo);
        EXPECT_GT(rescisao::Calcula(db(), e, D(1, afastamento.month(), afastamento.year()), false), 0);
        t_ = std::make_unique<ControleCalculo>(sessaoDoMes(afastamento.year(), afastamento.month()));
        EXPECT_TRUE(t_->FormShow());
        t_->MudaAba(ControleCalculo::AbaRescisao);
        t_->MudaFuncionario(t_->dm.IndiceFuncionario(f));
        return t_->rescisaoAba;
    }

    std::unique_ptr<ControleCalculo> t_;
};

// The doubling of an overdue vacation (CLT art. 137) and its third are no
// contribution salary (Lei 8.212/1991 art. 28 § 9 "d", "inclusive o valor
// correspondente à dobra da remuneração de férias") and so no FGTS
// remuneration either (Lei 8.036/1990 art. 15 § 6). 3000.00 a month (100.00
// a day), admitted on 01/02/2022, the period 02/2022-01/2023 never taken
// (its concession year ended on 31/01/2024), 2023/24 taken, dismissed
// without cause on 14/06/2024:
//   75 = 3000.00 (the period's vacation once more), 76 its third 1000.00;
//   the month's pay, 14 days = 1400.00, is the only contribution salary:
//   909 = 923 = 1400.00, INSS 7.5 % = 105.00; the INSS conference (which
//   the GPS sums) takes 1400.00 and the employer's 20 % = 280.00; the FGTS
//   remuneration of the month (926, the GRFC's and the GRRF file's) is
//   1400.00 and its deposit 35 = 8 % = 112.00.
TEST_F(RescisaoGuias, DobraDeFeriasForaDoInssEDoFgts) {
    const int f = admite({.admissao = D(1, 2, 2022), .salario = M("3000")});
    periodo(f, D(1, 2, 2022), 1);
    periodo(f, D(1, 2, 2023), 3);
    periodo(f, D(1, 2, 2024), 1);
    calcula(f, 2, D(14, 6, 2024), "0.00");

    struct Caso {
        int codigo;
        const char* valor;
    } casos[] = {
        {75, "3000.00"}, {76, "1000.00"}, {909, "1400.00"}, {923, "1400.00"},
        {501, "105.00"}, {926, "1400.00"}, {35, "112.00"},
    };
    for (const Caso& c : casos) EXPECT_EQ(valor(1, f, c.codigo, 2024, 6), M(c.valor)) << c.codigo;

    const std::optional<grrf::Dados> d = grrf::LeDados(db(), f, 2024, 6);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->remMesRescisao, M("1400.00"));

    exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 1 WHERE ID_DEPARTAMENTOS = ?", {departamento});
    QSqlQuery q = executar(db(),
                           "SELECT OUT_BASE, OUT_DESCONTO, OUT_EMPRESA FROM FO_SP_REL_CONF_INSS(2024, 6, ?, 1, 1, 0, 0) "
                           "WHERE OUT_NOME NOT LIKE '%(13º)'",
                           {filial});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(lerMoeda(q, 0), M("1400.00"));
    EXPECT_EQ(lerMoeda(q, 1), M("105.00"));
    EXPECT_EQ(lerMoeda(q, 2), M("280.00"));
}

// The GRFC's "Depósito" is the base the fine stands on (Lei 8.036/1990 art.
// 18 § 1): the FGTS balance the clerk gave and the termination's deposits.
// 2500.00 a month, admitted on 01/02/2017, 20,000.00 on the account, the
// departure on the month's last day: 35 = 2500.00 x 8 % = 200.00 and 36 =
// the 13th's 8 %.
//   dismissal, 30/06/2024: 36 = (2500.00 / 12 x 6) x 8 % = 100.00; Depósito
//     20,000.00 + 200.00 + 100.00 = 20,300.00, fine 40 % = 8,120.00;
//   agreement (CLT art. 484-A), 30/06/2024: the same deposits, 20,300.00,
//     fine 20 % = 4,060.00 (never twice the fine, 8,000.00 + 300.00);
//   dismissal, 30/11/2019: 36 = (2500.00 / 12 x 11) x 8 % = 183.33;
//     Depósito 20,383.33, fine 40 % = 8,153.33.
TEST_F(RescisaoGuias, DepositoDaGuiaEOSaldoComOsDepositosDaRescisao) {
    struct Caso {
        int motivo;
        QDate afastamento;
        const char* deposito;
        const char* multa;
    } casos[] = {
        {2, D(30, 6, 2024), "20.300,00", "8.120,00"},
        {33, D(30, 6, 2024), "20.300,00", "4.060,00"},
        {2, D(30, 11, 2019), "20.383,33", "8.153,33"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.motivo) + " " + c.afastamento.toString("dd/MM/yyyy").toStdString());
        const int f = admite({.admissao = D(1, 2, 2017), .salario = M("2500")});
        ControleRescisao& r = calcula(f, c.motivo, c.afastamento, "20000.00");
        GravadorDeMensagens g;
        g->respostaPadrao = true;  // the FGTS Digital's warning of 2024: print it
        r.ImprimeGrfc(host_.get());
        const int i = textos_.indexOf(QStringLiteral("Depósito"));
        ASSERT_GE(i, 0) << textos_.join('|').toStdString();
        ASSERT_LT(i + 1, textos_.size());
        EXPECT_EQ(textos_[i + 1], QString::fromLatin1(c.deposito)) << textos_.join('|').toStdString();
        EXPECT_TRUE(contem(QString::fromLatin1(c.multa)));
        t_.reset();
    }
}

}  // namespace
