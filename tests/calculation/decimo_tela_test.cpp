// The 13th-salary runs of the calculation screen with the real procedures:
// both instalments write their movements, the second one dates its IRRF
// with "Data pagamento para IRRF" (the month's last day when the field is
// empty), and undoing it takes December's and the following January's rows.
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "mensagens.h"
#include "regras_calculo.h"

#include "teste_widgets.h"

namespace {

using zorv::ControleCalculo;
using zorv::GravadorDeMensagens;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

class TelaDecimo : public FixtureCalculo {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    }
    // The screen on the month, with only the employee under the cursor.
    std::unique_ptr<ControleCalculo> abre(int mes, int funcionario) {
        auto c = std::make_unique<ControleCalculo>(sessaoDoMes(2024, mes));
        EXPECT_TRUE(c->FormShow());
        if (c->dm.Seltotal() != 0) c->SelecionarTodos();
        EXPECT_EQ(c->dm.Seltotal(), 0);
        c->MudaFuncionario(c->dm.IndiceFuncionario(funcionario));
        return c;
    }
    QDate dataPagto(int f, int codigo) {
        return escalar("SELECT DATA_PAGTO FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = 132 AND ID_FUNCIONARIO = ? "
                       "AND PROCOD = ? AND ANO = 2024 AND MES = 12",
                       {f, codigo})
            .toDate();
    }
};

TEST_F(TelaDecimo, AsDuasParcelasPelaTela) {
    const int f = admite();  // 3000.00 since 2020
    {
        auto c = abre(11, f);
        c->mesaconsiderar = 11;
        GravadorDeMensagens g;
        EXPECT_TRUE(c->CalcularDecimo(zorv::calculo::kMovDecimo1));
        EXPECT_TRUE(g->registros.empty());
        // the whole year: half of the salary, 3000.00 / 2
        EXPECT_EQ(valor(131, f, 10, 2024, 11), M("1500.00"));
    }
    auto c = abre(12, f);
    GravadorDeMensagens g;
    // a typed date: the IRRF of the 13th (3000.00 - 258.82, the progressive
    // INSS 105.90 + 112.9212 + 39.9984, = 2741.18 at 7.5 % = 205.5885 less
    // 169.44 = 36.1485) and the net pay are dated with it
    c->dataIRRF13 = QDate(2024, 12, 20);
    EXPECT_TRUE(c->CalcularDecimo(zorv::calculo::kMovDecimo2));
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(valor(132, f, 11, 2024, 12), M("3000.00"));
    EXPECT_EQ(valor(132, f, 509, 2024, 12), M("1500.00"));
    EXPECT_EQ(valor(132, f, 522, 2024, 12), M("36.15"));
    EXPECT_EQ(dataPagto(f, 522), QDate(2024, 12, 20));
    EXPECT_EQ(dataPagto(f, 905), QDate(2024, 12, 20));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CALCULAR").toInt(), 0);
    // an empty field: nothing is calculated, the clerk is told which date
    // to give, and the instalment calculated before stays as it was
    c->dataIRRF13 = QDate();
    EXPECT_FALSE(c->CalcularDecimo(zorv::calculo::kMovDecimo2));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("Informe a \"Data pagamento para IRRF\" antes de calcular a 2ª parcela do 13º."));
    EXPECT_EQ(dataPagto(f, 522), QDate(2024, 12, 20));
}

TEST_F(TelaDecimo, DescalcularSegundaParcelaLevaDezembroEJaneiro) {
    const int f = admite();
    const int outro = admite();
    for (int id : {f, outro}) {
        grava(132, id, 11, 2024, 12, M("12.12"), M("3000"));
        grava(132, id, 11, 2025, 1, M("12.12"), M("100"));
        grava(131, id, 10, 2024, 12, M("11.12"), M("1375"));
    }
    auto c = abre(12, f);
    GravadorDeMensagens g;
    g->respostas = {true};
    EXPECT_TRUE(c->Descalcular(zorv::calculo::kMovDecimo2, true));
    EXPECT_EQ(g->registros.back().texto, QStringLiteral("Deseja descalcular 2º parcela do Décimo?"));
    EXPECT_FALSE(linha(132, f, 11, 2024, 12));
    EXPECT_FALSE(linha(132, f, 11, 2025, 1));
    EXPECT_TRUE(linha(131, f, 10, 2024, 12));
    EXPECT_TRUE(linha(132, outro, 11, 2024, 12));
    EXPECT_TRUE(linha(132, outro, 11, 2025, 1));
}

}  // namespace
