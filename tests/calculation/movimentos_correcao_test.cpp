// The collective salary correction: the raise by percentage, amount and
// rounding, the filters, and the history rows it writes in one transaction.
#include "fixture_calculo.h"

#include "banco.h"
#include "correcao_salario.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_correcao_salario.h"
#include "mensagens.h"
#include "relatorios.h"
#include "teste_widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using zorv::CorrecaoSalario;
using zorv::GravadorDeMensagens;
using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

// The raise is applied in a fixed order: percentage of the old salary, then the amount, then
// rounding up. The first rows also pin that order, since adding 50.00 before the 10 % would give
// 1155.00 and not 1150.00. A rounding of 0 leaves the result in cents.
TEST(CorrecaoSalarioCalculo, PercentualValorEArredondamento) {
    struct Caso {
        const char *salario, *percentual, *valor, *arredondamento, *esperado;
    } casos[] = {
        // 1000.00 + 10 % = 1100.00, + 50.00 = 1150.00
        {"1000.00", "10", "50.00", "0", "1150.00"},
        {"1000.00", "10", "50.00", "10.00", "1150.00"},   // already a multiple of 10
        {"1000.00", "10", "50.00", "100.00", "1200.00"},  // up to the next 100
        // 1234.56 x 7.5 % = 92.592 -> 1327.152, kept in whole cents: 1327.15
        {"1234.56", "7.5", "0", "0", "1327.15"},
        // 1327.15 up to the next 0.50: 1327.50
        {"1234.56", "7.5", "0", "0.50", "1327.50"},
        {"1412.00", "0", "88.00", "0", "1500.00"},
        {"1412.00", "0", "0", "0", "1412.00"},
    };
    for (const Caso& c : casos) {
        // The first separator is a std::string because two plain character pointers can't be
        // added.
        SCOPED_TRACE(c.salario + std::string(" ") + c.percentual + " " + c.valor + " " + c.arredondamento);
        EXPECT_EQ(CorrecaoSalario::NovoSalario(M(c.salario), M(c.percentual), M(c.valor), M(c.arredondamento)),
                  M(c.esperado));
    }
}

// The tests work on March 2024: employees are admitted with a known salary, the correction is run,
// and the result is read both as history rows of 01/03/2024 and as the salary in force.
class Correcao : public FixtureCalculo {
protected:
    // The report is drawn with fonts: a widgets application first.
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
    }
    // The payment type defaults to "1", which the filter test finds among the monthly employees;
    // "5" is found among the hourly ones.
    int admiteCom(const char* nome, const char* salario, const char* pagamento = "1") {
        Admissao a;
        a.nome = QString::fromLatin1(nome);
        a.salario = M(salario);
        a.pagamento = QString::fromLatin1(pagamento);
        return admite(a);
    }
    // The object comes back without rows; Filtra() has to run before rows are ticked or
    // calculated.
    CorrecaoSalario tela() { return CorrecaoSalario(db(), empresa, filial, 2024, 3); }
    // The history rows of the employee dated at the month's first day.
    int linhasDoMes(int f) {
        // Grava dates its rows at the first day of the month, so this counts what a correction
        // wrote and leaves the admission salary out.
        return escalar("SELECT COUNT(*) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ? AND DATA = ?", {f, QDate(2024, 3, 1)})
            .toInt();
    }
    // The salary is asked of the database procedure, not of the history table, so the test sees
    // what the month would actually use.
    Moeda salarioEmVigor(int f) {
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_SALARIO FROM FO_SALARIO(2024, 3, ?)", {f});
        EXPECT_TRUE(q.next());
        return zorv::lerMoedaOuZero(q, "OUT_SALARIO");
    }
};

TEST_F(Correcao, GravaUmaLinhaPorMesESoOsAlterados) {
    const int a = admiteCom("ANA", "1000.00");
    const int b = admiteCom("BRUNO", "2000.00");
    CorrecaoSalario c = tela();
    c.Filtra();
    ASSERT_EQ(c.Linhas().size(), 2u);
    EXPECT_EQ(c.Linhas()[0].salario, M("1000.00"));
    c.Alterna(0);  // only ANA
    c.Calcula(M("10"), M("50.00"), M("100.00"));
    EXPECT_EQ(c.Linhas()[0].calculado, M("1200.00"));
    // The row that isn't ticked keeps a calculated value of zero, and Grava then writes nothing
    // for it.
    EXPECT_TRUE(c.Linhas()[1].calculado.zero());

    GravadorDeMensagens g;
    // The answer must be ready before Grava, which asks "Gravar Alterações?" before writing.
    g->respostas = {true};
    ASSERT_TRUE(c.Grava(QStringLiteral("DISSIDIO")));
    EXPECT_EQ(g->textos(), (std::vector<QString>{QStringLiteral("Gravar Alterações?"), QStringLiteral("Processo finalizado!")}));
    EXPECT_EQ(salarioEmVigor(a), M("1200.00"));
    EXPECT_EQ(linhasDoMes(b), 0);
    EXPECT_EQ(escalar("SELECT MOTIVO_ALT FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ? AND DATA = ?", {a, QDate(2024, 3, 1)})
                  .toString(),
              QStringLiteral("DISSIDIO"));

    // A second correction in the month replaces the month's row. The
    // salary in force is now 1200.00: + 5 % = 1260.00.
    c.Filtra();
    c.SelecionaTodos(true);
    // The base is the salary reread by Filtra(), 1200.00 for ANA and 2000.00 for BRUNO, giving
    // 1260.00 and 2100.00.
    c.Calcula(M("5"), {}, {});
    EXPECT_EQ(c.Linhas()[0].calculado, M("1260.00"));
    g->respostas = {true};
    ASSERT_TRUE(c.Grava(QString()));
    // A replaced row keeps the count at 1; a second insert for the same day would make it 2.
    EXPECT_EQ(linhasDoMes(a), 1);
    EXPECT_EQ(salarioEmVigor(a), M("1260.00"));
    EXPECT_EQ(salarioEmVigor(b), M("2100.00"));

    // A raise of nothing writes nothing.
    const int antes = escalar("SELECT COUNT(*) FROM FO_F_SALARIO").toInt();
    c.Filtra();
    c.SelecionaTodos(true);
    c.Calcula({}, {}, {});
    g->respostas = {true};
    // Grava still reports success when there is nothing to change, so the row count is what shows
    // that the table was left alone.
    ASSERT_TRUE(c.Grava(QString()));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_F_SALARIO").toInt(), antes);
}

// The screen reads each typed amount whole: a text that is no amount is
// refused naming its field and nothing is calculated; "12,5" is 12.5 %.
TEST_F(Correcao, TelaRecusaValorQueNaoEhValor) {
    admiteCom("ANA", "1000.00");
    GravadorDeMensagens g;
    zorv::TFrmCorrecaoSalario t;
    entrega(t, 2024, 3);
    t.Prepara();
    ASSERT_EQ(t.regras->Linhas().size(), 1u);
    // The cases point at the screen's own boxes, so they are built after the screen exists.
    // "1,234" is refused because the comma marks decimals here and three digits follow it.
    const struct {
        QLineEdit* campo;
        const char *texto, *mensagem;
    } casos[] = {
        {t.edtPercentual, "abc", "Valor inválido em \"% de aumento\": informe só o valor, como 1.500,00."},
        {t.edtPercentual, "02/01/2018", "Valor inválido em \"% de aumento\": informe só o valor, como 1.500,00."},
        {t.edtValor, "50,00x", "Valor inválido em \"Aumento em valor\": informe só o valor, como 1.500,00."},
        {t.edtArredondamento, "1,234", "Valor inválido em \"Arredondamento\": informe só o valor, como 1.500,00."},
    };
    for (const auto& c : casos) {
        // All three boxes are emptied each time, so the message can come only from the field under
        // test.
        for (QLineEdit* e : {t.edtPercentual, t.edtValor, t.edtArredondamento}) e->clear();
        c.campo->setText(QString::fromUtf8(c.texto));
        g->registros.clear();
        t.btnCalcular->click();
        EXPECT_EQ(g->textos(), std::vector<QString>{QString::fromUtf8(c.mensagem)}) << c.texto;
        EXPECT_TRUE(t.regras->Linhas()[0].calculado.zero()) << c.texto;
    }
    // 1000.00 + 12.5 % = 1125.00
    t.edtPercentual->setText("12,5");
    // The last case left "1,234" in this box, and it would be refused again; the amount box was
    // already emptied by the loop.
    t.edtArredondamento->clear();
    g->registros.clear();
    t.btnCalcular->click();
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(t.regras->Linhas()[0].calculado, M("1125.00"));
}

TEST_F(Correcao, RespostaNaoNadaGrava) {
    const int a = admiteCom("ANA", "1000.00");
    CorrecaoSalario c = tela();
    c.Filtra();
    c.SelecionaTodos(true);
    c.Calcula(M("10"), {}, {});
    GravadorDeMensagens g;
    // "No" makes Grava return false, and the calculated raise stays out of the history.
    g->respostas = {false};
    EXPECT_FALSE(c.Grava(QString()));
    EXPECT_EQ(linhasDoMes(a), 0);
}

// The trigger makes the salary of BRUNO's new row null, so his insert fails after ANA's turn in
// the list. Her raise must then be undone with it: no row for the month, and 1000.00 still in
// force.
TEST_F(Correcao, ErroNoSegundoDeixaOPrimeiroComoEstava) {
    const int a = admiteCom("ANA", "1000.00");
    const int b = admiteCom("BRUNO", "2000.00");
    // The history refuses the second employee's new row.
    exec(QStringLiteral("CREATE TRIGGER TESTE_RECUSA FOR FO_F_SALARIO BEFORE INSERT AS BEGIN "
                        "IF (NEW.ID_FUNCIONARIO = %1) THEN NEW.SALARIO = NULL; END")
             .arg(b));
    CorrecaoSalario c = tela();
    c.Filtra();
    c.SelecionaTodos(true);
    c.Calcula(M("10"), {}, {});
    GravadorDeMensagens g;
    g->respostas = {true};
    EXPECT_FALSE(c.Grava(QString()));
    // The question and the error are both expected; the count is checked first because the second
    // entry is read below.
    ASSERT_EQ(g->textos().size(), 2u);
    // Only the start of the text is compared, since what follows depends on the database's own
    // error.
    EXPECT_TRUE(g->textos()[1].startsWith(QStringLiteral("Erro na importação.\r\n"))) << g->textos()[1].toStdString();
    EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(linhasDoMes(a), 0);
    EXPECT_EQ(salarioEmVigor(a), M("1000.00"));
}

TEST_F(Correcao, FiltrosDeClassificacaoDepartamentoEFuncao) {
    admiteCom("ANA", "1000.00", "1");
    const int h = admiteCom("HUGO", "20.00", "5");
    // A third employee in another department and function.
    const int outroDep = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 2, 'VENDAS', 1)", {outroDep, empresa});
    const int z = admiteCom("ZECA", "3000.00");
    // ZECA was admitted to the fixture's department like the others, so his department row is
    // moved afterwards.
    exec("UPDATE FO_F_DEPARTAMENTO SET ID_DEPARTAMENTO = ? WHERE ID_FUNCIONARIO = ?", {outroDep, z});

    CorrecaoSalario c = tela();
    // The names are read from the current rows at each call, so the same helper serves after every
    // Filtra().
    auto nomes = [&] {
        QStringList n;
        for (const auto& l : c.Linhas()) n << l.nome;
        return n;
    };
    // Department and function are given as -1, which means no restriction, leaving the
    // classification as the sole filter.
    c.Filtra(-1, -1, CorrecaoSalario::Classificacao::Horista);
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("HUGO")});
    EXPECT_EQ(c.Linhas()[0].idFuncionario, h);
    c.Filtra(-1, -1, CorrecaoSalario::Classificacao::Mensalista);
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANA"), QStringLiteral("ZECA")}));
    c.Filtra(outroDep, -1);
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("ZECA")});
    // Both conditions must hold at once; ZECA drops out by his department.
    c.Filtra(departamento, funcao);
    EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ANA"), QStringLiteral("HUGO")}));

    const auto deps = c.Departamentos();
    ASSERT_GE(deps.size(), 3u);
    EXPECT_EQ(deps[0], std::make_pair(QStringLiteral("(Todos)"), -1));
    // The search ignores case, accepts the beginning of a name, and returns a position in the
    // filtered list, here ANA, HUGO. Another filter would give another index.
    EXPECT_EQ(c.Localiza(QStringLiteral("hu")), 1);
}

// The shipped list prints only the rows the raise changes.
TEST_F(Correcao, RelatorioDosAlterados) {
    admiteCom("ANA", "1000.00");
    admiteCom("BRUNO", "2000.00");
    CorrecaoSalario c = tela();
    c.Filtra();
    c.Alterna(0);
    c.Calcula(M("10"), M("50.00"), {});
    const QString ini = zorv::teste::gravaIniConexao(pasta(), caminhoBanco());
    zorv::TDmConexaoSql dm(ini, nomeConexao() + "_dm");
    ASSERT_FALSE(dm.ErroConexao);
    zorv::TRelatorios host(dm);
    QString tudo;
    // The page texts are joined with bars in page order, so neighbouring cells of a printed row
    // can be searched as one piece.
    zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
        QStringList t;
        for (const auto& p : r.Paginas().paginas)
            for (const auto& i : p.itens) t << i.texto;
        tudo = t.join('|');
    };
    ASSERT_TRUE(c.Imprime(host));
    // The static hook writes into a local string, so it is cleared as soon as the report is done.
    zorv::TRelatorios::GanchoPreview = nullptr;
    EXPECT_TRUE(tudo.contains(QStringLiteral("Relatório Correção de salários"))) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Março/2024")));
    // 1000.00 + 100.00 + 50.00 = 1150.00, printed with a point for thousands and a comma for
    // cents.
    EXPECT_TRUE(tudo.contains(QStringLiteral("ANA|1.000,00|1.150,00")));
    EXPECT_FALSE(tudo.contains(QStringLiteral("BRUNO")));
}

}  // namespace
