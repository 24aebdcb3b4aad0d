// The transport vouchers of the month: who is listed, the cost of a line,
// one row per employee, month and line, and the launch from the standing
// lines.
#include "fixture_calculo.h"

#include "banco.h"
#include "controle_vale_transp.h"
#include "mensagens.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

using zorv::ControleValeTransp;
using zorv::GravadorDeMensagens;
using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

class Vale : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        linha = escalar("SELECT COALESCE(MAX(ETRCOD), 0) + 1 FROM FO_EMPRESAS_TRANSPORTE").toInt();
        exec("INSERT INTO FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRITI, ETRLIN, ETRVPA) "
             "VALUES (?, 'VIACAO TESTE', 'CENTRO', '101', 4.40)",
             {linha});
    }
    int comVale(const char* nome, int quantidade) {
        Admissao a;
        a.nome = QString::fromLatin1(nome);
        const int f = admite(a);
        alteraFuncionario(f, "FUNVAT", 1);
        if (quantidade > 0)
            exec("INSERT INTO FO_FUNCIONARIOS_VT (ID_FUNCIONARIOS_VT, ID_FUNCIONARIO, ID_EMPRESA_TRANSPORTE, QUANTIDADE) "
                 "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_VT, 1), ?, ?, ?)",
                 {f, linha, quantidade});
        return f;
    }
    struct Linha {
        int dia, total;
        Moeda valor;
        int lancamento;
    };
    std::vector<Linha> linhas(int f) {
        std::vector<Linha> r;
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT QTD_DIA, QTD_TOTAL, VALOR_TOTAL, LANCAMENTO FROM FO_VT_CALCULADO "
                                     "WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = ?",
                                     {f, QDate(2024, 3, 1)});
        while (q.next())
            r.push_back({q.value(0).toInt(), q.value(1).toInt(), zorv::lerMoedaOuZero(q, "VALOR_TOTAL"), q.value(3).toInt()});
        return r;
    }
    ControleValeTransp tela() { return ControleValeTransp(db(), filial, QDate(2024, 3, 1)); }
    int linha = 0;
    GravadorDeMensagens g;
};

TEST_F(Vale, ListaQuemRecebeComACondicao) {
    const int a = comVale("ANA", 2);
    admite();  // without vouchers
    ControleValeTransp c = tela();
    c.Abre();
    ASSERT_EQ(c.Funcionarios().size(), 1u);
    EXPECT_EQ(c.Funcionarios()[0].id, a);
    EXPECT_EQ(c.Funcionarios()[0].condicao, QStringLiteral("ATIVO"));
    EXPECT_TRUE(c.Funcionarios()[0].selecionado);
    EXPECT_EQ(c.PosicaoDe(a), 0);
    const auto l = std::find_if(c.Linhas().begin(), c.Linhas().end(), [&](const auto& x) { return x.codigo == linha; });
    ASSERT_NE(l, c.Linhas().end());
    EXPECT_EQ(l->texto, QStringLiteral("101 - CENTRO (R$ 4,40)"));
    EXPECT_EQ(ControleValeTransp::TextoCondicao(11), QStringLiteral("FÉRIAS"));
}

TEST_F(Vale, LancarDiasDoMesEGravarDuasVezes) {
    const int a = comVale("ANA", 2);
    const int b = comVale("BRUNO", 3);
    ControleValeTransp c = tela();
    c.Abre();
    EXPECT_FALSE(c.Lanca(0));
    EXPECT_TRUE(linhas(a).empty());

    c.Alterna(c.PosicaoDe(b));  // BRUNO left out
    ASSERT_TRUE(c.Lanca(22));
    // 22 days x 2 = 44 vouchers; 44 x 4.40 = 193.60
    ASSERT_EQ(linhas(a).size(), 1u);
    EXPECT_EQ(linhas(a)[0].dia, 2);
    EXPECT_EQ(linhas(a)[0].total, 44);
    EXPECT_EQ(linhas(a)[0].valor, M("193.60"));
    EXPECT_EQ(linhas(a)[0].lancamento, 1);
    EXPECT_TRUE(linhas(b).empty());

    // Saving the same line again updates the month's row: 4 a day, 80 in
    // the month, 80 x 4.40 = 352.00.
    ASSERT_TRUE(c.Grava(a, linha, 4, 80));
    ASSERT_EQ(linhas(a).size(), 1u);
    EXPECT_EQ(linhas(a)[0].total, 80);
    EXPECT_EQ(linhas(a)[0].valor, M("352.00"));
    EXPECT_EQ(linhas(a)[0].lancamento, 1);

    const auto lanc = c.LancamentosDe(a);
    ASSERT_EQ(lanc.size(), 1u);
    EXPECT_EQ(lanc[0].idLinha, linha);
    EXPECT_EQ(lanc[0].valor, M("352.00"));

    g->respostas = {false, true};
    EXPECT_FALSE(c.Exclui(lanc[0].id));
    EXPECT_EQ(linhas(a).size(), 1u);
    EXPECT_TRUE(c.Exclui(lanc[0].id));
    EXPECT_EQ(g->registros.back().texto, QStringLiteral("Deseja excluir esta linha?"));
    EXPECT_TRUE(linhas(a).empty());
}

TEST_F(Vale, GravarSemLinhaOuQuantidade) {
    const int a = comVale("ANA", 0);
    ControleValeTransp c = tela();
    c.Abre();
    EXPECT_FALSE(c.Grava(a, -1, 2, 44));
    EXPECT_FALSE(c.Grava(a, linha, 0, 44));
    EXPECT_FALSE(c.Grava(a, linha, 2, 0));
    EXPECT_EQ(g->textos().size(), 3u);
    EXPECT_TRUE(linhas(a).empty());
}

}  // namespace
