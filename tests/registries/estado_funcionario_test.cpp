// Employee-state procedures: the condition in a month, the month's employee
// lists, and what is in force at a date.
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

using zorv::teste::FixtureCalculo;
using zorv::teste::kNum;
using zorv::teste::M;
using zorv::teste::texto;

// Each test writes history rows straight into the tables and then asks the stored procedures,
// through SQL, what holds at a date. The employee id returned by admite() ties the two halves
// together. condicao() gives the state of one employee and lista() that of a whole establishment,
// so the same fact can be read both ways and compared.
class EstadoFuncionario : public FixtureCalculo {
protected:
    // Only the termination date, the reason and the complementary flag vary; the other dates are
    // derived from the first. For 2024-02-10 the notice is 2024-01-11, the payment 2024-02-20, the
    // projection 2024-03-11 and the movement month 2024-02-01. The row id comes from a generator,
    // so a later call gets a higher one, which tells apart two terminations on the same day.
    void rescisao(int f, QDate afastamento, int motivo, bool complementar = false) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, DT_PAGAMENTO, "
             "DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, DT_MOVIMENTO, ARTIGO_479_481) "
             "VALUES (?, GEN_ID(GEN_ID_FO_RESCISAO, 1), ?, ?, ?, ?, ?, 0, 30, 0, ?, ?, 0)",
             {f, motivo, afastamento, afastamento.addDays(-30), afastamento.addDays(10), afastamento.addDays(30),
              complementar ? 1 : 0, QDate(afastamento.year(), afastamento.month(), 1)});
    }
    // A leave with no end is passed as nullopt and stored as null, which means it is still open.
    // The null is bound as a typed date, so the driver still knows the parameter's type.
    void afastamento(int f, QDate inicio, std::optional<QDate> fim, int motivo) {
        exec("INSERT INTO FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT) VALUES (?, ?, ?, ?)",
             {f, inicio, fim ? QVariant(*fim) : QVariant(QMetaType(QMetaType::QDate)), motivo});
    }
    struct Condicao {
        // The start value is -1 because 0 is a real answer of the procedure, given before
        // admission and for an unknown employee. A query without rows therefore cannot pass for
        // either.
        int condicao = -1;
        QDate inicio, retorno;
        QVariant motivo;
    };
    // The procedure takes the date first and the employee second, the reverse of this helper.
    // Columns are read by position from SELECT *, so their order in the procedure matters:
    // condition, start, return, reason.
    Condicao condicao(int f, QDate data) {
        QSqlQuery q = zorv::executar(db(), "SELECT * FROM FO_SP_CONDICAO(?, ?)", {data, f});
        Condicao c;
        if (q.next()) c = {q.value(0).toInt(), q.value(1).toDate(), q.value(2).toDate(), q.value(3)};
        EXPECT_FALSE(q.next()) << "one row only";
        return c;
    }
    // id -> condition of the month's list of the establishment.
    std::map<int, int> lista(QDate data, int filtro, int fil = 0) {
        // Passing 0 for the establishment means the fixture's own one, which is what the callers
        // here use. The map is keyed by employee, so comparing two lists ignores row order; order
        // is tested apart, by name.
        std::map<int, int> r;
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_ID_FUNCIONARIO, OUT_COND FROM FO_FUNCIONARIOS_ATIVOS(?, ?, 0, ?)",
                                     {fil ? fil : filial, data, filtro});
        while (q.next()) r[q.value(0).toInt()] = q.value(1).toInt();
        return r;
    }
};

// The state is judged by the month, not by the day. Someone hired on 15/05 is already 101 on 1 May
// and 0 on 30 April; someone dismissed on 10/05 is 101 in April, 108 on any day asked in May and
// 109 from June. A leave ending on 1 May leaves May active, while one ending on 2 May still marks
// May.
TEST_F(EstadoFuncionario, CondicaoEListasDoMes) {
    struct Mes {
        QDate data;
        int condicao;
        // Filter 1 holds whoever still counts in the month, the one dismissed in it included;
        // filter 2 holds only those dismissed in it by a termination that is not complementary.
        // Someone with condition 109 is in neither.
        bool filtro1, filtro2;  // in the lists of filter 1 and filter 2
    };
    struct Caso {
        const char* nome;
        QDate admissao;
        const char* categoria;
        // Receives the new employee's id and adds terminations or leaves after the admission;
        // nullptr means the admission alone is the case.
        std::function<void(int)> prepara;
        std::vector<Mes> meses;
    } casos[] = {
        {"admitido em 15/05", QDate(2024, 5, 15), "101", nullptr,
         {{QDate(2024, 4, 30), 0, false, false}, {QDate(2024, 5, 1), 101, true, false}, {QDate(2024, 5, 31), 101, true, false}}},
        {"demitido em 10/05", QDate(2020, 1, 2), "101", [this](int f) { rescisao(f, QDate(2024, 5, 10), 2); },
         {{QDate(2024, 4, 15), 101, true, false}, {QDate(2024, 5, 20), 108, true, true}, {QDate(2024, 6, 1), 109, false, false}}},
        {"so rescisao complementar em abril", QDate(2020, 1, 2), "101",
         [this](int f) { rescisao(f, QDate(2024, 4, 20), 2, true); },
         {{QDate(2024, 4, 1), 108, true, false}, {QDate(2024, 5, 1), 101, true, false}}},
        // filter 2 keeps only terminations within the month
        {"rescisao futura", QDate(2020, 1, 2), "101", [this](int f) { rescisao(f, QDate(2024, 7, 10), 2); },
         {{QDate(2024, 5, 1), 101, true, false}, {QDate(2024, 7, 1), 108, true, true}}},
        {"afastamento que volta no dia 1", QDate(2020, 1, 2), "101",
         [this](int f) { afastamento(f, QDate(2024, 4, 20), QDate(2024, 5, 1), 6); },
         {{QDate(2024, 4, 1), 6, true, false}, {QDate(2024, 5, 1), 101, true, false}}},
        {"afastamento que volta no dia 2", QDate(2020, 1, 2), "101",
         [this](int f) { afastamento(f, QDate(2024, 4, 20), QDate(2024, 5, 2), 6); },
         {{QDate(2024, 5, 1), 6, true, false}, {QDate(2024, 6, 1), 101, true, false}}},
        {"afastamento aberto", QDate(2020, 1, 2), "101", [this](int f) { afastamento(f, QDate(2023, 6, 1), std::nullopt, 3); },
         {{QDate(2023, 5, 31), 101, true, false}, {QDate(2023, 6, 1), 3, true, false}, {QDate(2024, 5, 1), 3, true, false}}},
        {"afastamento mais novo vence", QDate(2020, 1, 2), "101",
         [this](int f) {
             // Both leaves cover part of May, and the one that started later decides, giving 15.
             // It has ended by June, so the open leave of 2023 answers again with 3.
             afastamento(f, QDate(2023, 6, 1), std::nullopt, 3);
             afastamento(f, QDate(2024, 5, 10), QDate(2024, 5, 20), 15);
         },
         {{QDate(2024, 5, 1), 15, true, false}, {QDate(2024, 6, 1), 3, true, false}}},
        {"rescisao vence afastamento", QDate(2020, 1, 2), "101",
         [this](int f) {
             // The leave has no end and would still hold in May and June, yet the termination
             // decides both months: 108 in its own month and 109 after it.
             afastamento(f, QDate(2023, 6, 1), std::nullopt, 3);
             rescisao(f, QDate(2024, 5, 10), 2);
         },
         {{QDate(2024, 5, 1), 108, true, true}, {QDate(2024, 6, 1), 109, false, false}}},
        {"autonomo inativado", QDate(2020, 1, 2), "711", [this](int f) { afastamento(f, QDate(2024, 3, 1), std::nullopt, 99); },
         {{QDate(2024, 2, 1), 101, true, false}, {QDate(2024, 3, 1), 99, false, false}, {QDate(2024, 5, 1), 99, false, false}}},
        // an employee of another category on the same leave still appears
        {"empregado com afastamento 99", QDate(2020, 1, 2), "101",
         [this](int f) { afastamento(f, QDate(2024, 3, 1), std::nullopt, 99); }, {{QDate(2024, 3, 1), 99, true, false}}},
    };
    // Everyone is admitted before the first question, so each list is read with all the cases
    // present in one establishment and a case cannot pass just because it is alone. The pointers
    // stay valid because casos is a fixed array that outlives the vector.
    std::vector<std::pair<int, const Caso*>> admitidos;
    for (const auto& c : casos) {
        const int f = admite({.nome = c.nome, .admissao = c.admissao, .categoria = c.categoria});
        // An empty std::function throws when called, so the cases without preparation must be
        // skipped here.
        if (c.prepara) c.prepara(f);
        admitidos.emplace_back(f, &c);
    }
    for (const auto& [f, c] : admitidos) {
        for (const auto& m : c->meses) {
            SCOPED_TRACE(std::string(c->nome) + " em " + m.data.toString(Qt::ISODate).toStdString());
            const Condicao c1 = condicao(f, m.data);
            EXPECT_EQ(c1.condicao, m.condicao);
            // The lists are read between the two condition queries, so the second one also shows
            // that reading them changes nothing.
            const auto l1 = lista(m.data, 1);
            const auto l2 = lista(m.data, 2);
            // Asking again gives the same answers.
            const Condicao c2 = condicao(f, m.data);
            EXPECT_EQ(c2.condicao, c1.condicao);
            EXPECT_EQ(c2.inicio, c1.inicio);
            EXPECT_EQ(c2.motivo, c1.motivo);
            // Map equality compares the ids and conditions of the whole establishment, so a change
            // in any of the other employees would show here too.
            EXPECT_EQ(lista(m.data, 1), l1);
            EXPECT_EQ(l1.count(f) == 1, m.filtro1);
            EXPECT_EQ(l2.count(f) == 1, m.filtro2);
            // at() throws for a missing key, so the condition is compared only when the employee
            // is listed. Whether he should be listed was already checked against filtro1.
            if (l1.count(f)) {
                EXPECT_EQ(l1.at(f), m.condicao);
            }
            // Filter 3 selects nobody, whatever the month, even though the establishment is full
            // of employees in different states.
            EXPECT_TRUE(lista(m.data, 3).empty());
        }
    }
}

// The start, return and reason columns change meaning with the condition. For a termination they
// carry its date, the notice date and its reason; for a leave, its first day, its end and its
// reason; for an active employee they are empty.
TEST_F(EstadoFuncionario, CondicaoTrazDatasEMotivoDaRescisaoMaisRecente) {
    const int f = admite();
    rescisao(f, QDate(2022, 1, 10), 1);
    rescisao(f, QDate(2024, 2, 10), 5);
    // March comes after the February termination, hence 109. The 2022 termination also lies in the
    // past, and the dates below show that the later of the two supplies the details.
    auto c = condicao(f, QDate(2024, 3, 1));
    EXPECT_EQ(c.condicao, 109);
    EXPECT_EQ(c.inicio, QDate(2024, 2, 10));
    EXPECT_EQ(c.retorno, QDate(2024, 1, 11));  // the notice date
    EXPECT_EQ(c.motivo.toInt(), 5);

    // Two terminations on the same day: the newest row.
    const int g = admite();
    // The dates tie, so only the order of insertion separates the rows. Reason 7 must win both in
    // the month of the termination and in the next one, where the condition is a different one.
    rescisao(g, QDate(2024, 3, 15), 1);
    rescisao(g, QDate(2024, 3, 15), 7);
    EXPECT_EQ(condicao(g, QDate(2024, 3, 1)).motivo.toInt(), 7);
    EXPECT_EQ(condicao(g, QDate(2024, 4, 1)).motivo.toInt(), 7);

    // A leave gives its dates and reason; active leaves them empty.
    const int h = admite();
    // The leave ends on 2 May, so it still marks May, while in July the same employee is active
    // again and none of the old leave's data may remain.
    afastamento(h, QDate(2024, 4, 20), QDate(2024, 5, 2), 6);
    c = condicao(h, QDate(2024, 5, 1));
    EXPECT_EQ(c.inicio, QDate(2024, 4, 20));
    EXPECT_EQ(c.retorno, QDate(2024, 5, 2));
    EXPECT_EQ(c.motivo.toInt(), 6);
    c = condicao(h, QDate(2024, 7, 1));
    EXPECT_EQ(c.condicao, 101);
    // A null date column becomes an invalid QDate, so this line asserts that the start is null.
    EXPECT_FALSE(c.inicio.isValid());
    EXPECT_TRUE(c.motivo.isNull());
    EXPECT_EQ(condicao(987654, QDate(2024, 7, 1)).condicao, 0);  // no such employee
}

TEST_F(EstadoFuncionario, ListasPorNomeRepetiveisEDaEmpresaInteira) {
    // A second establishment of the same company, needed to tell the list of one establishment
    // from that of the whole company.
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (902, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
         {empresa});
    // CARLOS is inserted before ANA on purpose: a list in insertion order would fail the
    // comparisons below.
    admite({.nome = "CARLOS"});
    admite({.nome = "ANA"});
    admite({.nome = "BEATRIZ", .filial = 902});
    // Joins the two selected columns of each row as "ANA:101" and keeps the row order, so
    // comparing the lists checks content and order at once. The second column is trimmed because a
    // fixed-width CHAR comes back padded with blanks.
    auto nomes = [&](const QString& sql, const QVariantList& valores) {
        QStringList r;
        QSqlQuery q = zorv::executar(db(), sql, valores);
        while (q.next()) r << q.value(0).toString() + ":" + q.value(1).toString().trimmed();
        return r;
    };
    const QString porFilial = "SELECT OUT_NOME, OUT_FUNCAT FROM FO_FUNCIONARIOS_ATIVOS(?, '2024-05-01', 1, 1)";
    const QStringList primeira = nomes(porFilial, {filial});
    EXPECT_EQ(primeira, QStringList({"ANA:101", "CARLOS:101"}));
    EXPECT_EQ(nomes(porFilial, {filial}), primeira);
    // BEATRIZ comes last although her name sorts before CARLOS. The company list goes
    // establishment by establishment and by name within each, so it is not one alphabetical list.
    EXPECT_EQ(nomes("SELECT OUT_NOME, OUT_COND FROM FO_FUNCIONARIOS_ATIVOS_EMP(?, '2024-05-01', 0, 1)", {empresa}),
              QStringList({"ANA:101", "CARLOS:101", "BEATRIZ:101"}));
}

TEST_F(EstadoFuncionario, SalarioEmVigorNoMes) {
    const int f = admite({.admissao = QDate(2024, 1, 1), .salario = M("1500.00")});
    // The raise is dated in the middle of May. kNum is spliced in as the placeholder for the
    // amount, and texto() supplies the value bound to it.
    exec("INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), ?, '2024-05-15', " +
             QString::fromLatin1(kNum) + ")",
         {f, texto(M("1800.00"))});
    // A salary row counts for the whole month of its date: April 2024 gives 1500.00, and May gives
    // 1800.00 although the raise is of the 15th. The last row keeps holding in later years. Before
    // the first row the amount is 0 and the row id null.
    struct Caso {
        int ano, mes;
        const char* salario;
        bool temId;
    } casos[] = {{2024, 4, "1500.00", true}, {2024, 5, "1800.00", true}, {2025, 1, "1800.00", true}, {2023, 3, "0", false}};
    for (const auto& c : casos) {
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_SALARIO, OUT_ID_F_SALARIO FROM FO_SALARIO(?, ?, ?)", {c.ano, c.mes, f});
        // The procedure returns a row even for March 2023, when no salary existed, so a caller
        // tells "none" by the null id and not by a missing row.
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_SALARIO"), M(c.salario)) << c.ano << "/" << c.mes;
        EXPECT_EQ(!q.value(1).isNull(), c.temId) << c.ano << "/" << c.mes;
    }
}

// Four histories (function, department, schedule grade and lotation) are asked for what holds at a
// date. In each, the OUT_ID_F_ column gives the code of the thing in force; where OUT_ID is read,
// it gives the history row. Mixing the two up would still yield a plausible number, so they are
// checked apart.
TEST_F(EstadoFuncionario, OQueEstaEmVigorNaData) {
    const int f = admite({.admissao = QDate(2024, 5, 15)});
    // RDB$DATABASE is Firebird's one-row system table, so the generator advances exactly once.
    const int outraFuncao = escalar("SELECT GEN_ID(GEN_CARCOD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, ID_EMPRESA) VALUES (?, 'ENCARREGADO', 200, 40, ?)", {outraFuncao, empresa});
    exec("INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (GEN_ID(GEN_ID_FO_F_FUNCAO, 1), ?, ?, '2024-08-01')",
         {f, outraFuncao});
    // The employee already has a function row dated on his admission. Its id is looked up to be
    // compared with OUT_ID below.
    const int idPrimeira = escalar("SELECT ID_FO_F_FUNCAO FROM FO_F_FUNCAO WHERE ID_FUNCIONARIO = ? AND DATA = '2024-05-15'", {f}).toInt();

    // Asked for the admission month's first day, the first row counts.
    QSqlQuery q = zorv::executar(db(), "SELECT * FROM FO_SEL_FUNCAO(?, '2024-05-01')", {f});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("OUT_FUNCAO").toString(), "AUXILIAR");
    EXPECT_EQ(q.value("OUT_ID_F_FUNCAO").toInt(), funcao);  // the function's code
    EXPECT_EQ(q.value("OUT_ID").toInt(), idPrimeira);       // the history row
    EXPECT_EQ(q.value("OUT_CARCBO").toString(), "411005");
    EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_CARMEN"), M("220"));
    EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_CARSEM"), M("44"));
    // The change is dated 1 August: the day before still gives the old function, and the day
    // itself gives the new one.
    EXPECT_EQ(escalar("SELECT OUT_FUNCAO FROM FO_SEL_FUNCAO(?, '2024-07-31')", {f}).toString(), "AUXILIAR");
    EXPECT_EQ(escalar("SELECT OUT_FUNCAO FROM FO_SEL_FUNCAO(?, '2024-08-01')", {f}).toString(), "ENCARREGADO");

    // Department, grade and lotation follow the same pattern.
    EXPECT_EQ(escalar("SELECT OUT_DEPARTAMENTO FROM FO_SEL_DEPARTAMENTO(?, '2024-05-01')", {f}).toString(), "PRODUCAO");
    EXPECT_EQ(escalar("SELECT OUT_ID_F_DEPARTAMENTO FROM FO_SEL_DEPARTAMENTO(?, '2024-05-01')", {f}).toInt(), departamento);

    // The duration is stored in minutes as its own column, 480 here, and not worked out from the
    // entry and exit times, which lie nine hours apart.
    exec("INSERT INTO FO_HORARIO (ID_FO_HORARIO, ENTRADA, SAIDA, DURACAO, FLEXIVEL, ID_EMPRESA, INICIO_NOTURNO, FIM_NOTURNO, DURACAO_NOTURNO) "
         "VALUES (9101, '08:00', '17:00', 480, 'N', ?, '22:00', '05:00', 0)",
         {empresa});
    exec("INSERT INTO FO_HORARIO (ID_FO_HORARIO, ENTRADA, SAIDA, DURACAO, FLEXIVEL, ID_EMPRESA, INICIO_NOTURNO, FIM_NOTURNO, DURACAO_NOTURNO) "
         "VALUES (9102, '08:00', '12:00', 240, 'N', ?, '22:00', '05:00', 0)",
         {empresa});
    exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) VALUES (9201, ?, 2, '44H', 'COMERCIAL')",
         {empresa});
    // Days 1 to 5 share the long schedule under ids 9301 to 9305; day 6 gets the short one below,
    // so the total has to add different durations.
    for (int dia = 1; dia <= 5; ++dia)
        exec("INSERT INTO FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, ID_FO_HORARIO) VALUES (?, 9201, ?, 9101)",
             {9300 + dia, dia});
    exec("INSERT INTO FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, ID_FO_HORARIO) VALUES (9306, 9201, 6, 9102)");
    exec("INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) VALUES (9401, ?, 9201, '2024-05-15')", {f});
    q = zorv::executar(db(), "SELECT * FROM FO_SEL_HORARIO_GRADE(?, '2024-06-10')", {f});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("OUT_HORARIO_GRADE").toString(), "COMERCIAL");
    EXPECT_EQ(q.value("OUT_ID_F_HORARIO_GRADE").toInt(), 9201);
    EXPECT_EQ(q.value("OUT_TIPO_JND").toInt(), 2);
    EXPECT_EQ(q.value("OUT_ID").toInt(), 9401);
    // 5 × 480 + 240 = 2640 minutes, the 44 hours of the grade's own summary text. The sum runs
    // over the days, so a schedule used on five days counts five times.
    EXPECT_EQ(q.value("OUT_TOTAL_DURACAO").toInt(), 5 * 480 + 240);

    exec("INSERT INTO FO_LOTACAO_TRIBUTARIA (ID_LOTACAO_TRIBUTARIA, DESCRICAO, ID_EMPRESA, TIPO_LOTACAO) VALUES (9501, 'LOTACAO PROPRIA', ?, 1)",
         {empresa});
    exec("INSERT INTO FO_F_LOTACAO_TRIB (ID_FO_F_LOTACAO_TRIB, ID_FUNCIONARIO, ID_LOTACAO_TRIBUTARIA, DATA) VALUES (9601, ?, 9501, '2024-06-01')", {f});
    // The row starts on 1 June, and a question about the last day of May does not reach forward to
    // it.
    EXPECT_EQ(escalar("SELECT OUT_LOTACAO FROM FO_SEL_LOTACAO(?, '2024-05-31')", {f}).toString(), "0");
    EXPECT_EQ(escalar("SELECT OUT_LOTACAO FROM FO_SEL_LOTACAO(?, '2024-06-01')", {f}).toString(), "LOTACAO PROPRIA");
    EXPECT_EQ(escalar("SELECT OUT_ID_F_LOTACAO FROM FO_SEL_LOTACAO(?, '2024-06-01')", {f}).toInt(), 9501);

    // Nothing in force: the description '0' and the rest empty, always one row.
    const int semHistorico = admite();
    // admite() gives every employee a function row, so it must be removed to reach the state with
    // no history at all.
    exec("DELETE FROM FO_F_FUNCAO WHERE ID_FUNCIONARIO = ?", {semHistorico});
    q = zorv::executar(db(), "SELECT * FROM FO_SEL_FUNCAO(?, '2024-05-01')", {semHistorico});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("OUT_FUNCAO").toString(), "0");
    EXPECT_TRUE(q.value("OUT_ID_F_FUNCAO").isNull());
    EXPECT_FALSE(q.next());
    EXPECT_EQ(escalar("SELECT OUT_HORARIO_GRADE FROM FO_SEL_HORARIO_GRADE(?, '2024-05-01')", {semHistorico}).toString(), "0");
    // With no grade in force the total is null and not 0, so a missing schedule differs from one
    // that adds up to nothing.
    EXPECT_TRUE(escalar("SELECT OUT_TOTAL_DURACAO FROM FO_SEL_HORARIO_GRADE(?, '2024-05-01')", {semHistorico}).isNull());
}

// The digits are kept in their order and everything else is dropped, so "a1b2c3" gives "123". A
// null result reads as an empty string through toString(), and null, empty and digit-free inputs
// therefore share one expected value.
TEST_F(EstadoFuncionario, SoNumeros) {
    struct Caso {
        QVariant texto;
        const char* esperado;
    } casos[] = {{"123.456.789-09", "12345678909"}, {"11.222.333/0001-81", "11222333000181"}, {"", ""},
                 {QVariant(QMetaType(QMetaType::QString)), ""}, {"sem digitos", ""}, {"a1b2c3", "123"}};
    for (const auto& c : casos)
        EXPECT_EQ(escalar("SELECT OUT_NUMERO FROM FU_SO_NUMERO(?)", {c.texto}).toString(), c.esperado) << c.texto.toString().toStdString();
}

TEST_F(EstadoFuncionario, GatilhosDeAfastamentoEFerias) {
    const int f = admite();
    // Two certificates, 7 and 8. Only 7 is tied to a leave below; the second leave carries 0,
    // which refers to neither.
    exec("INSERT INTO FO_FUNCIONARIOS_ATESTADO (ID_FO_FUNCIONARIOS_ATESTADO, ID_FO_ATESTADO, QTDE_DIA) VALUES (1, 7, 3)");
    exec("INSERT INTO FO_FUNCIONARIOS_ATESTADO (ID_FO_FUNCIONARIOS_ATESTADO, ID_FO_ATESTADO, QTDE_DIA) VALUES (2, 8, 5)");
    exec("INSERT INTO FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT, ID_FO_ATESTADO) VALUES (?, '2024-03-01', '2024-03-04', 15, 7)", {f});
    exec("INSERT INTO FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT, ID_FO_ATESTADO) VALUES (?, '2024-04-01', '2024-04-04', 15, 0)", {f});
    // Both leaves go in one statement, so the trigger has to work row by row and must not touch
    // certificate 8 on account of the leave holding 0.
    exec("DELETE FROM FO_FUNCIONARIOS_AFAST WHERE ID_FUNCIONARIO = ?", {f});
    // The certificate of the deleted leave went with it; the other stays.
    EXPECT_EQ(escalar("SELECT LIST(ID_FO_ATESTADO) FROM FO_FUNCIONARIOS_ATESTADO").toString(), "8");

    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS) VALUES (9701, ?, '2023-01-02')", {f});
    // The year and month are given as 2000 and 1, in conflict with the start of 2024-07-15.
    // Reading 202407 afterwards proves that the trigger overwrote them on insert.
    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, INICIO_GOZO, ABONO, SITUACAO, ANO, MES) "
         "VALUES (9801, 9701, '2024-07-15', 0, 1, 2000, 1)");
    // Packs year and month into one number, 2024 × 100 + 7 = 202407, so one comparison covers both
    // columns.
    auto anoMes = [&] { return escalar("SELECT ANO * 100 + MES FROM FO_FUNCIONARIOS_FERIAS_GOZO WHERE ID_FUNC_FERIAS_GOZO = 9801").toInt(); };
    EXPECT_EQ(anoMes(), 202407);
    exec("UPDATE FO_FUNCIONARIOS_FERIAS_GOZO SET INICIO_GOZO = '2024-12-01' WHERE ID_FUNC_FERIAS_GOZO = 9801");
    EXPECT_EQ(anoMes(), 202412);
    exec("UPDATE FO_FUNCIONARIOS_FERIAS_GOZO SET INICIO_GOZO = NULL WHERE ID_FUNC_FERIAS_GOZO = 9801");
    EXPECT_EQ(anoMes(), 202412);  // without a start the year and month stay
}

}  // namespace
