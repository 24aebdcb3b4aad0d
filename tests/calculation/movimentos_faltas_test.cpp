// The absence register: the day and employee checks, the one row per
// employee and day, the filter and the list it prints.
#include "fixture_calculo.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "mov_faltas.h"
#include "relatorios.h"
#include "teste_widgets.h"

namespace {

using zorv::GravadorDeMensagens;
using zorv::MovFaltas;
using zorv::TRelatorios;
using zorv::teste::FixtureCalculo;

class Faltas : public FixtureCalculo {
protected:
    // The report host draws with fonts: a widgets application first.
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
    }
    int faltas(int f) { return escalar("SELECT COUNT(*) FROM FO_MOVIMENTO_FALTAS WHERE ID_FUNCIONARIO = ?", {f}).toInt(); }
    GravadorDeMensagens g;
};

TEST_F(Faltas, DiaEFuncionarioValidos) {
    const int f = admite();
    MovFaltas m(db(), 2024, 6);  // June: 30 days
    m.Abre();
    struct Caso {
        int funcionario, dia;
    } recusados[] = {{f, 31}, {f, 0}, {0, 10}, {-1, 10}};
    for (const Caso& c : recusados) {
        SCOPED_TRACE(c.dia);
        EXPECT_FALSE(m.Inclui(c.funcionario, c.dia));
    }
    EXPECT_EQ(g->textos(), std::vector<QString>(4, QStringLiteral("Informe um funcionário e dia válido!")));
    EXPECT_EQ(faltas(f), 0);

    // The employee by his registration number and name, never the id.
    alteraFuncionario(f, "FUNMAT", QStringLiteral("A-17"));
    EXPECT_TRUE(m.Inclui(f, 30));
    ASSERT_EQ(m.Linhas().size(), 1u);
    EXPECT_EQ(m.Linhas()[0].data, QDate(2024, 6, 30));
    EXPECT_EQ(m.Linhas()[0].nome, QStringLiteral("A-17 - FUNCIONARIO TESTE"));
    alteraFuncionario(f, "FUNMAT", QStringLiteral("  "));
    m.Abre();
    EXPECT_EQ(m.Linhas()[0].nome, QStringLiteral("FUNCIONARIO TESTE"));
}

TEST_F(Faltas, MesmoDiaDuasVezesEExclusao) {
    const int f = admite();
    MovFaltas m(db(), 2024, 3);
    m.Abre();
    ASSERT_TRUE(m.Inclui(f, 5));
    EXPECT_FALSE(m.Inclui(f, 5));
    EXPECT_EQ(g->textos().back(), QStringLiteral("Dia já informado para o funcionário!"));
    EXPECT_EQ(faltas(f), 1);
    ASSERT_TRUE(m.Inclui(f, 6));

    // A "No" keeps the row; "Yes" deletes it at once.
    g->respostas = {false, true};
    EXPECT_FALSE(m.Exclui(0));
    EXPECT_EQ(faltas(f), 2);
    EXPECT_TRUE(m.Exclui(0));
    EXPECT_EQ(g->registros.back().texto, QStringLiteral("Confirma a exclusão deste registro?"));
    ASSERT_EQ(m.Linhas().size(), 1u);
    EXPECT_EQ(m.Linhas()[0].data, QDate(2024, 3, 6));
}

TEST_F(Faltas, FiltroEMesDaTela) {
    const int a = admite();
    const int b = admite();
    exec("INSERT INTO FO_MOVIMENTO_FALTAS (ID_MOVIMENTO_FALTAS, ID_FUNCIONARIO, DATA) "
         "VALUES (GEN_ID(GEN_ID_FO_MOV, 1), ?, ?)",
         {a, QDate(2024, 2, 29)});  // another month
    MovFaltas m(db(), 2024, 3);
    m.Abre();
    ASSERT_TRUE(m.Inclui(b, 1));
    ASSERT_TRUE(m.Inclui(a, 31));
    EXPECT_EQ(m.Linhas().size(), 2u);
    m.Filtra(b);
    ASSERT_EQ(m.Linhas().size(), 1u);
    EXPECT_EQ(m.Linhas()[0].idFuncionario, b);
    m.Filtra(-1);
    EXPECT_EQ(m.Linhas().size(), 2u);
}

// The report of the template database: every employee's days, or only the
// filtered one's.
TEST_F(Faltas, RelatorioDoPeriodo) {
    const QString ini = zorv::teste::gravaIniConexao(pasta(), caminhoBanco());
    zorv::TDmConexaoSql dm(ini, nomeConexao() + "_dm");
    ASSERT_FALSE(dm.ErroConexao);
    TRelatorios host(dm);

    Admissao x;
    x.nome = QStringLiteral("ANA FALTOSA");
    const int a = admite(x);
    x.nome = QStringLiteral("BETO AUSENTE");
    const int b = admite(x);
    MovFaltas m(db(), 2024, 3);
    m.Abre();
    ASSERT_TRUE(m.Inclui(a, 4));
    ASSERT_TRUE(m.Inclui(b, 12));

    QStringList textos;
    QVariant funcionario;
    TRelatorios::GanchoPreview = [&](TRelatorios& r) {
        funcionario = r.Variavel(QStringLiteral("pFuncionario"));
        textos.clear();
        for (const auto& p : r.Paginas().paginas)
            for (const auto& i : p.itens) textos << i.texto;
    };
    ASSERT_TRUE(m.Imprime(host, m.primeiroDia(), m.ultimoDia(), QStringLiteral("ESTABELECIMENTO")));
    EXPECT_EQ(funcionario.toInt(), -1);
    const QString tudo = textos.join(QLatin1Char('|'));
    EXPECT_TRUE(tudo.contains(QStringLiteral("ANA FALTOSA"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("BETO AUSENTE")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("12/03/2024")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Movimento Faltas de 01/03/2024 a 31/03/2024")));

    m.Filtra(b);
    ASSERT_TRUE(m.Imprime(host, m.primeiroDia(), m.ultimoDia(), QStringLiteral("ESTABELECIMENTO")));
    EXPECT_EQ(funcionario.toInt(), b);
    const QString filtrado = textos.join(QLatin1Char('|'));
    EXPECT_FALSE(filtrado.contains(QStringLiteral("ANA FALTOSA")));
    EXPECT_TRUE(filtrado.contains(QStringLiteral("BETO AUSENTE")));
    TRelatorios::GanchoPreview = nullptr;
}

}  // namespace
