// The absence register: the day and employee checks, the one row per
// employee and day, the filter and the list it prints.
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_mov_faltas.h"
#include "frm_pesq_padrao.h"
#include "mensagens.h"
#include "mov_faltas.h"
#include "relatorios.h"
#include "teste_widgets.h"

#include <QLineEdit>
#include <QPushButton>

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

// An absence on a day the employee's grade has no work (a Saturday of a
// Monday-to-Friday grade) is asked first; "No" saves nothing. Working days,
// and employees without a grade, are not asked.
TEST_F(Faltas, DiaSemTrabalhoNoHorarioPerguntaAntes) {
    const int f = admite();
    const int semGrade = admite();
    exec("INSERT INTO FO_HORARIO (ID_FO_HORARIO, ENTRADA, SAIDA, DURACAO, FLEXIVEL, ID_EMPRESA, INICIO_NOTURNO, "
         "FIM_NOTURNO, DURACAO_NOTURNO) VALUES (9101, '08:00', '17:00', 480, 'N', ?, '22:00', '05:00', 0)",
         {empresa});
    exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
         "VALUES (9102, ?, 2, '08:00-17:00', 'SEGUNDA A SEXTA')",
         {empresa});
    for (int dia = 1; dia <= 5; ++dia)  // Monday to Friday
        exec("INSERT INTO FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, ID_FO_HORARIO) "
             "VALUES (?, 9102, ?, 9101)",
             {9110 + dia, dia});
    exec("INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
         "VALUES (9120, ?, 9102, ?)",
         {f, QDate(2020, 1, 2)});
    MovFaltas m(db(), 2018, 1);
    m.Abre();
    // 06/01/2018 is a Saturday, 07/01 a Sunday, 08/01 a Monday.
    g->respostas = {false};
    EXPECT_FALSE(m.Inclui(f, 6));
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("06/01/2018 é sábado, dia sem trabalho no horário do "
                                                               "funcionário.\r\nIncluir a falta mesmo assim?")});
    EXPECT_EQ(faltas(f), 0);
    g->respostas = {true};
    EXPECT_TRUE(m.Inclui(f, 7));
    EXPECT_EQ(faltas(f), 1);
    g->registros.clear();
    EXPECT_TRUE(m.Inclui(f, 8));
    EXPECT_TRUE(m.Inclui(semGrade, 6));
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(faltas(f), 2);
}

// The screen's day box takes "31" whole: refused in a 30-day month, never
// cut to day 3.
TEST_F(Faltas, TelaDiaDigitadoInteiro) {
    const int f = admite();
    zorv::TFrmMovFaltas t;
    entrega(t, 2024, 6);  // June: 30 days
    t.Prepara();
    // The look-up reads the test's database.
    t.FrmPesqFuncionario->logica.Reinicia(db());
    t.FrmPesqFuncionario->pInicia(zorv::TipoPesquisa::ttFuncionario);
    t.FrmPesqFuncionario->pBuscaDados(QString::number(f), QStringLiteral("I"));
    ASSERT_EQ(t.FrmPesqFuncionario->vpCodPrincipal(), f);
    t.edtDia->insert("31");
    EXPECT_EQ(t.edtDia->text(), "31");
    t.btnIncluir->click();
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Informe um funcionário e dia válido!")});
    EXPECT_EQ(faltas(f), 0);
    t.edtDia->clear();
    t.edtDia->insert("30");
    t.btnIncluir->click();
    EXPECT_EQ(escalar("SELECT DATA FROM FO_MOVIMENTO_FALTAS WHERE ID_FUNCIONARIO = ?", {f}).toDate(), QDate(2024, 6, 30));
    EXPECT_TRUE(t.edtDia->text().isEmpty());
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
