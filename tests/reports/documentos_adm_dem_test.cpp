// "Relatórios de admissão, demissão e declarações": the three procedures
// (descriptions, weekly schedule, admitted/dismissed list), the documents
// of the run read back from the PDF (contract, expiry list, notices,
// receipts, declarations, DCN, labels), the order and conditions of the
// run and the screen's defaults and stored notice date.
#include "fixture_recibos.h"

#include "banco.h"
#include "contexto.h"
#include "rel_adm_dem.h"
#include "ui/frm_rel_adm_dem.h"
#include "ui/frm_rel_lista_pessoal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSpinBox>

#include <string>

namespace {

using zorv::RelAdmDem;
using zorv::teste::FixtureRecibos;
using zorv::teste::M;

// Collapses each run of whitespace, line breaks included, into one blank, so an expected phrase is
// found even where the PDF text wraps or pads its columns. Expected strings must therefore use
// single blanks.
QString simples(const QString& t) { return t.simplified(); }

// The helpers write rows straight into the tables, tela() loads the report logic over them and
// roda() prints. Tests then read the inherited previews_ and paginas_, so all rows must be in
// place before roda() is called.
class DocumentosAdmDem : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the update below would run on a fixture that was not built.
        if (HasFatalFailure()) return;
        // The municipality is whichever has the lowest code, so the branch gets a valid one
        // without the tests depending on a particular city.
        exec("UPDATE FILIAIS SET COD_MUNICIPIO = (SELECT FIRST 1 CMUCOD FROM MUNICIPIOS ORDER BY CMUCOD), UF = 'PR', "
             "ENDERECO = 'RUA DAS FLORES', NUMERO = 100 WHERE ID_FILIAL = ?",
             {filial});
    }

    // Admitted on 10/01/2024 at 2,000.00, raised to 2,200.00 on 01/03/2024,
    // 45 + 45 days of experience.
    int admiteExperiencia(const QString& nome = QStringLiteral("ANA EXPERIENTE"), int exp1 = 45, int exp2 = 45) {
        Admissao a;
        a.nome = nome;
        a.admissao = QDate(2024, 1, 10);
        a.salario = M("2000.00");
        const int f = admite(a);
        // The raise gives the employee two salaries, so a document shows which one it used:
        // 2.000,00 is the salary at admission, 2.200,00 the later one.
        exec("INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) "
             "VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), ?, DATE '2024-03-01', 2200)",
             {f});
        // The two experience periods are stored in days. Passing 0 and 0 is how a test gets an
        // employee whose contract cannot be issued.
        exec("UPDATE FO_FUNCIONARIOS SET FUNEXP1 = ?, FUNEXP2 = ?, FUNCTP = '1234567', FUNSER = '00012', FUNUFC = 'PR' "
             "WHERE ID_FUNCIONARIO = ?",
             {exp1, exp2, f});
        return f;
    }

    // A schedule grade with Monday to Friday 08:00-12:00 / 13:00-17:00 (or
    // the given entry hour), assigned to the employee from `desde`.
    int grade(int id, int entrada = 8) {
        // The exit is nine hours after the entry: 08:00 gives 17:00, and less the 60 minute break
        // that leaves the 480 minutes of DURACAO. An entry hour above 14 would make the exit an
        // invalid QTime.
        exec("INSERT INTO FO_HORARIO (ID_FO_HORARIO, ENTRADA, SAIDA, DURACAO, FLEXIVEL, ID_EMPRESA, INICIO_NOTURNO, "
             "FIM_NOTURNO, DURACAO_NOTURNO) VALUES (?, ?, ?, 480, 'N', ?, '22:00', '05:00', 0)",
             {id, QTime(entrada, 0), QTime(entrada + 9, 0), empresa});
        // The break starts four hours after the entry and lasts one, so an entry at 7 gives 11:00
        // to 12:00. The same id serves the shift, its break and the grade, so each call within a
        // test needs its own id.
        exec("INSERT INTO FO_HORARIO_INTV (ID_FO_HORARIO_INTV, ID_FO_HORARIO, TIPO, DURACAO, INICIO, TERMINO) "
             "VALUES (?, ?, 1, 60, ?, ?)",
             {id, id, QTime(entrada + 4, 0), QTime(entrada + 5, 0)});
        exec("INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
             "VALUES (?, ?, 1, 'SEG A SEX', ?)",
             {id, empresa, QStringLiteral("GRADE %1").arg(id)});
        // Only days 1 to 5 get a shift; the weekend has no rows. Multiplying the id by 10 keeps
        // the keys of different grades apart: 711 to 715 for grade 71, 721 to 725 for grade 72.
        for (int dia = 1; dia <= 5; ++dia)
            exec("INSERT INTO FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, ID_FO_HORARIO) VALUES (?, ?, ?, ?)",
                 {id * 10 + dia, id, dia, id});
        return id;
    }
    // An assignment has only a start date, so a later one takes over without closing the earlier.
    // The key combines grade and employee, so the same pair cannot be assigned twice in a test.
    void atribuiGrade(int f, int g, const QDate& desde) {
        exec("INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
             "VALUES (?, ?, ?, ?)",
             {g * 100 + f, f, g, desde});
    }
    // The letter in `tipo` decides which receipt lists the item: "E" puts it on the EPI receipt
    // and keeps it off the materials one.
    void material(int f, int cod, const QString& nome, const char* tipo) {
        // The item is matched by its code, so a repeated code updates the catalogue row instead of
        // failing on a duplicate, while the insert below adds a new delivery on each call.
        exec("UPDATE OR INSERT INTO FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP) VALUES (?, ?, ?, ?) MATCHING (MATCOD)",
             {cod, empresa, nome, QString::fromLatin1(tipo)});
        exec("INSERT INTO FO_F_MATERIAL (ID_FO_F_MATERIAL, ID_FUNCIONARIO, MATCOD, DATA, QTD) "
             "VALUES (GEN_ID(GEN_ID_FO_F_MATERIAL, 1), ?, ?, DATE '2024-03-01', 2)",
             {f, cod});
    }
    // `ir` and `sf` are 0 or 1 and decide separately whether the dependant counts for the income
    // tax declaration and for the family allowance one. Relationship 1 prints as "Cônjuge" and 3
    // as "Filho(a)".
    void dependente(int f, int num, const QString& nome, int parentesco, int ir, int sf) {
        // The flags are bound in column order, FDPINS before FDPIRF, so `sf` goes ahead of `ir`,
        // the reverse of the parameter list. Swapping them would exchange the two declarations.
        exec("INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPINS, FDPIRF) "
             "VALUES (?, ?, ?, 'F', DATE '2015-06-01', ?, 0, ?, ?)",
             {f, num, nome, parentesco, sf, ir});
    }
    // A termination without notice details: one date serves as departure, notice, payment and
    // projection. DT_MOVIMENTO is the first day of its month, so 20/03/2024 is filed under
    // 01/03/2024.
    void rescisao(int f, const QDate& data, int motivo) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
             "VALUES (?, GEN_ID(GEN_ID_FO_RESCISAO, 1), ?, ?, ?, ?, ?, 0, 0, 0, ?, 0)",
             {f, motivo, data, data, data, data, QDate(data.year(), data.month(), 1)});
    }

    // A termination with its notice: type 0 "Indenizado" (days indemnified)
    // or 1 "Trabalhado" (days worked).
    void rescisaoComAviso(int f, const QDate& aviso, const QDate& afastamento, const QDate& projecao, int tipo, int dias) {
        // `dias` goes into one of the two day columns and the other gets 0: type 1 with 30 stores
        // 30 worked and 0 indemnified, type 0 with 45 stores 0 and 45. Payment falls ten days
        // after the departure.
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481, "
             "TIPO_AVISO, COMPLEMENTAR) VALUES (?, GEN_ID(GEN_ID_FO_RESCISAO, 1), 2, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, 0)",
             {f, afastamento, aviso, afastamento.addDays(10), projecao, tipo == 1 ? dias : 0, tipo == 1 ? 0 : dias,
              afastamento, tipo});
    }

    // The screen's logic on the working month 03/2024, "today" 05/03/2024,
    // the list loaded and every employee ticked.
    std::unique_ptr<RelAdmDem> tela() {
        // Company, month and `hoje` are set before Mostra(), which loads the list and fills the
        // defaults from them. A fixed `hoje` keeps the results independent of the clock.
        auto t = std::make_unique<RelAdmDem>(*folha_);
        t->pEmpresa = empresa;
        t->pAno = 2024;
        t->pMes = 3;
        t->hoje = QDate(2024, 3, 5);
        // An EXPECT is used because the ASSERT macros need a function returning void, and this one
        // returns the object.
        EXPECT_TRUE(t->Mostra());
        return t;
    }
    // Runs the screen with only the choices `escolhe` makes.
    void roda(const std::function<void(RelAdmDem::Escolhas&)>& escolhe,
              const std::function<void(RelAdmDem&)>& ajusta = nullptr) {
        // The choices are applied after tela(), since loading the list also writes defaults such
        // as the notice date into `e` and would overwrite them. `ajusta` comes last, for changes
        // outside the choices.
        auto t = tela();
        escolhe(t->e);
        if (ajusta) ajusta(*t);
        t->Relatorio();
    }
    // Joins all pages of the run, so it tells that a text was printed but not on which page. Tests
    // that care about page order read paginas_ instead.
    QString tudo() const { return simples(todasPaginas()); }
};

// ---- procedures --------------------------------------------------------

TEST_F(DocumentosAdmDem, DescricoesDosCodigosPessoais) {
    // The code is kept as text because the procedure also has to accept empty and non-numeric
    // codes.
    struct Caso {
        const char* codigo;
        int tipo;
        const char* texto;
    };
    // Each kind has its own fallback: an empty code gives "Brasileiro" for kind 10, "Analfabeto"
    // for 13 and "Não informado" for 14. Codes outside the table fall back too, as "99" does for
    // 13 and "X1" for 11.
    const Caso casos[] = {
        {"", 10, "Brasileiro"},         {"10", 10, "Brasileiro"},  {"20", 10, "Naturalizado Brasileiro"},
        {"36", 10, "Norte Americano (EUA)"}, {"7", 13, "Ensino médio completo"}, {"99", 13, "Analfabeto"},
        {"", 13, "Analfabeto"},         {"8", 12, "Parda"},        {"3", 12, "Não informado"},
        {"6", 14, "Separado"},          {"", 14, "Não informado"}, {"0", 11, "Não portador"},
        {"2", 11, "Auditiva"},          {"X1", 11, "Não portador"}};
    for (const Caso& c : casos) {
        // All cases fail on the same source line, so the trace is what names the code and kind
        // that broke.
        SCOPED_TRACE(std::string(c.codigo) + " / " + std::to_string(c.tipo));
        EXPECT_EQ(escalar("SELECT OUT_NOME FROM FO_SP_RETORNA_DESCRICAO(?, ?)", {QString::fromLatin1(c.codigo), c.tipo})
                      .toString(),
                  QString::fromUtf8(c.texto));
    }
}

// 15/02 lies between the two start dates and must give grade 71; 15/03 is after both and must give
// grade 72, the latest assignment not after the date.
TEST_F(DocumentosAdmDem, GradeDaSemanaUsaAtribuicaoEmVigorNaData) {
    const int f = admiteExperiencia();
    atribuiGrade(f, grade(71, 8), QDate(2024, 1, 10));
    atribuiGrade(f, grade(72, 7), QDate(2024, 3, 1));

    // Returns the row as strings, with null times as empty ones. An empty list means the procedure
    // gave no row, which differs from a row of 28 empty values.
    auto linha = [&](const QDate& d) {
        QSqlQuery q = zorv::executar(db(), "SELECT * FROM FO_SP_RETORNA_GRADE_TURNO(?, ?)", {f, d});
        QStringList r;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
        return r;
    };
    const QStringList fev = linha(QDate(2024, 2, 15));
    // Seven days of four times each make 28 columns: entry, start of break, end of break, exit.
    // Wednesday, for instance, is at positions 8 to 11. The size is asserted first because the
    // slices below depend on it.
    ASSERT_EQ(fev.size(), 28);
    for (int dia = 0; dia < 5; ++dia)
        EXPECT_EQ(fev.mid(dia * 4, 4), QStringList({"08:00", "12:00", "13:00", "17:00"})) << dia;
    EXPECT_EQ(fev.mid(20), QStringList(8, QString()));  // Saturday and Sunday

    const QStringList mar = linha(QDate(2024, 3, 15));
    ASSERT_EQ(mar.size(), 28);
    // Grade 72 enters at 7, so every time is one hour earlier than in grade 71.
    EXPECT_EQ(mar.mid(0, 4), QStringList({"07:00", "11:00", "12:00", "16:00"}));
    // Without an assignment on or before the date: no row.
    const int outro = admite();
    // The first employee still has a row for this date, so the zero counted below comes from the
    // other employee having no assignment and not from the date.
    EXPECT_TRUE(linha(QDate(2024, 3, 15)).size() == 28);
    QSqlQuery q = zorv::executar(db(), "SELECT COUNT(*) FROM FO_SP_RETORNA_GRADE_TURNO(?, ?)", {outro, QDate(2024, 3, 15)});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(DocumentosAdmDem, ListaDeAdmitidosEDemitidosDeTodasAsEmpresas) {
    // The same structure is reused for every admission, so a field keeps its value until it is
    // changed. The category is set only for the last employee for that reason.
    Admissao a;
    a.nome = "ADMITIDO EM MARCO";
    a.admissao = QDate(2024, 3, 4);
    const int adm = admite(a);
    a.nome = "DEMITIDO EM MARCO";
    // Admitted years before the period, so this employee can enter the lists only through the
    // dismissal of 20/03/2024.
    a.admissao = QDate(2020, 1, 2);
    const int dem = admite(a);
    rescisao(dem, QDate(2024, 3, 20), 2);
    a.nome = "DIRETOR ADMITIDO";
    a.admissao = QDate(2024, 3, 4);
    // This employee has the same admission date as the first but appears in none of the lists
    // expected below: the category is what keeps the row out.
    a.categoria = "721";
    admite(a);
    // Another company's admission is listed too.
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (?, ?, 'OUTRA EMPRESA')", {empresa + 1, empresa + 1});
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (?, ?, 1, 'FILIAL DA OUTRA', 1, '11222333000181')",
         {filial + 1, empresa + 1});
    exec("INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG, "
         "FUNCAT) VALUES (GEN_ID(GEN_ID_FUNCIONARIO, 1), ?, ?, 'DA OUTRA EMPRESA', 10, 'F', DATE '2024-03-11', '1', '105')",
         {empresa + 1, filial + 1});

    // Builds one "name|reason" string per row. Only the name is trimmed: an admission's reason
    // comes back as two blanks, which the expected values spell out, and a dismissal with reason 2
    // gives "02".
    auto lista = [&](int tipo) {
        QSqlQuery q = zorv::executar(db(), "SELECT NOME, TIPOMOTIVO, DTDEM, SALARIO FROM FO_SP_REL_LISTA_ADM_DEM(?, ?, ?)",
                                     {QDate(2024, 3, 1), QDate(2024, 3, 31), tipo});
        QStringList r;
        while (q.next()) r << q.value(0).toString().trimmed() + "|" + q.value(1).toString();
        return r;
    };
    // Type 0 lists both kinds, 1 the admissions and 2 the dismissals. "DA OUTRA EMPRESA" comes
    // last although it would sort before "DEMITIDO", so the order is not by name alone.
    EXPECT_EQ(lista(0), QStringList({"ADMITIDO EM MARCO|  ", "DEMITIDO EM MARCO|02", "DA OUTRA EMPRESA|  "}));
    EXPECT_EQ(lista(1), QStringList({"ADMITIDO EM MARCO|  ", "DA OUTRA EMPRESA|  "}));
    EXPECT_EQ(lista(2), QStringList({"DEMITIDO EM MARCO|02"}));
    // The cast to text makes the comparison exact, decimals included. This test sets no salary, so
    // 3000.00 is the value the fixture's admission starts with.
    EXPECT_EQ(escalar("SELECT CAST(SALARIO AS VARCHAR(20)) FROM FO_SP_REL_LISTA_ADM_DEM(?, ?, 1) WHERE NOME = 'ADMITIDO EM MARCO'",
                      {QDate(2024, 3, 1), QDate(2024, 3, 31)})
                  .toString(),
              "3000.00");
    (void)adm;
}

// ---- the contract ------------------------------------------------------

TEST_F(DocumentosAdmDem, ContratoDeExperienciaComSalarioDaAdmissaoEDataPorExtenso) {
    // The salary was raised on 01/03 and the contract is signed on 05/03, so at signing the
    // current salary already differs from the one the contract must show.
    const int f = admiteExperiencia();
    atribuiGrade(f, grade(71), QDate(2024, 1, 10));
    roda([](RelAdmDem::Escolhas& e) {
        e.contratoExperiencia = true;
        e.dataAssinatura = QDate(2024, 3, 5);
    });
    // Asserted rather than expected, because without exactly one preview the page text read next
    // would say nothing about this run.
    ASSERT_EQ(previews_, 1);
    const QString t = tudo();
    EXPECT_TRUE(t.contains("Contrato de Experiência"));
    EXPECT_TRUE(t.contains("R$ 2.000,00 (DOIS MIL REAIS) por mês")) << t.toStdString();
    EXPECT_FALSE(t.contains("2.200,00"));
    EXPECT_TRUE(t.contains("5 de março de 2024"));
    EXPECT_TRUE(t.contains("45 dias"));
    // The weekday line comes from the assigned grade, in the order entry, break start, break end
    // and exit.
    EXPECT_TRUE(t.contains("Segunda-feira 08:00 12:00 13:00 17:00")) << t.toStdString();
    EXPECT_FALSE(t.contains("escala de revezamento"));
}

TEST_F(DocumentosAdmDem, ContratoSemDiasDeExperienciaImprimeOAviso) {
    // With both periods at zero the preview still opens, but it holds the warning in place of the
    // contract. The missing "EMPREGADORA" shows that the contract's own text was left out.
    admiteExperiencia("SEM EXPERIENCIA", 0, 0);
    roda([](RelAdmDem::Escolhas& e) { e.contratoExperiencia = true; });
    ASSERT_EQ(previews_, 1);
    const QString t = tudo();
    EXPECT_TRUE(t.contains("Dias de experiência não informado no cadastro do funcionário"));
    EXPECT_TRUE(t.contains("Não é possível emitir o relatório"));
    EXPECT_FALSE(t.contains("EMPREGADORA"));
}

TEST_F(DocumentosAdmDem, EscalaDeRevezamentoEntraSemQuebrasDeLinha) {
    admiteExperiencia();
    roda([](RelAdmDem::Escolhas& e) {
        e.contratoExperiencia = true;
        e.revezamento = true;
        // The text has a Windows line break, as a multi-line field can hold. It must run on in the
        // contract's sentence, with a blank where the break was.
        e.textoRevezamento = "Escala 12x36\r\ndas 07:00 as 19:00";
    });
    ASSERT_EQ(previews_, 1);
    const QString t = tudo();
    EXPECT_TRUE(t.contains("escala de revezamento, conforme segue: Escala 12x36 das 07:00 as 19:00")) << t.toStdString();
    EXPECT_FALSE(t.contains("Segunda-feira"));
}

// ---- expiry list and order of the run ------------------------------------

TEST_F(DocumentosAdmDem, VencimentosDeExperienciaUmaVezDepoisDoPrimeiroFuncionario) {
    admiteExperiencia("ANA EXPERIENTE");
    admiteExperiencia("BRUNO EXPERIENTE", 30, 60);
    roda([](RelAdmDem::Escolhas& e) {
        // The receipt prints one page per employee, which makes the position of the expiry list
        // among the employees visible.
        e.reciboCtps = true;
        e.vencimentos = true;
        // The period takes in the expiries of both employees, from 08/02/2024 to 08/04/2024.
        e.dataInicial = QDate(2024, 2, 1);
        e.dataFinal = QDate(2024, 4, 30);
    });
    ASSERT_EQ(previews_, 1);
    // Pages: Ana's receipt, the list, Bruno's receipt.
    ASSERT_EQ(paginas_.size(), 3);
    EXPECT_TRUE(paginas_[0].contains("ANA EXPERIENTE"));
    EXPECT_TRUE(paginas_[1].contains("Vencimento de experiência entre 01/02/2024 E 30/04/2024"));
    EXPECT_TRUE(paginas_[2].contains("BRUNO EXPERIENTE"));
    const QString lista = simples(paginas_[1]);
    // The admission day counts as the first day, so each end is the admission plus the days less
    // one. For Ana, 10/01 plus 44 days is 23/02/2024, and with both periods 10/01 plus 89 days is
    // 08/04/2024.
    EXPECT_TRUE(lista.contains("ANA EXPERIENTE 10/01/2024 45 23/02/2024 45 08/04/2024")) << lista.toStdString();
    // 10/01 + 30 - 1 days: 08/02/2024; + 60 days: 08/04/2024.
    EXPECT_TRUE(lista.contains("BRUNO EXPERIENTE 10/01/2024 30 08/02/2024 60 08/04/2024")) << lista.toStdString();
}

TEST_F(DocumentosAdmDem, DocumentosNaOrdemComSuasCondicoes) {
    const int f = admiteExperiencia();
    material(f, 901, "LUVA DE RASPA", "E");
    dependente(f, 1, "FILHA DO SALARIO FAMILIA", 3, 0, 1);
    roda([](RelAdmDem::Escolhas& e) {
        e.avisoEmpregador = true;
        // With zero days of notice the employer's document becomes the dismissal letter instead of
        // the notice, as the first page shows.
        e.diasAviso = 0;
        e.reciboMateriais = true;
        e.reciboEpi = true;
        e.dependentesIr = true;
        e.dependentesSalarioFamilia = true;
    });
    ASSERT_EQ(previews_, 1);
    // Five documents are chosen and four pages come out: the income tax declaration is skipped for
    // lack of a dependant, while a materials receipt without items is still printed.
    ASSERT_EQ(paginas_.size(), 4) << tudo().toStdString();
    EXPECT_TRUE(paginas_[0].contains("Carta de Demissão"));
    EXPECT_FALSE(paginas_[0].contains("Aviso Prévio do Empregador"));
    // Both receipts; the materials list is empty, the EPI list has the glove.
    EXPECT_TRUE(paginas_[1].contains("RELAÇÃO DE MATERIAIS"));
    EXPECT_FALSE(paginas_[1].contains("LUVA DE RASPA"));
    EXPECT_TRUE(paginas_[2].contains("RELAÇÃO DE EPI"));
    EXPECT_TRUE(paginas_[2].contains("LUVA DE RASPA"));
    // No income-tax dependant: only the family-allowance declaration.
    EXPECT_TRUE(paginas_[3].contains("Declaração de Dependentes Salário Família"));
    EXPECT_TRUE(simples(paginas_[3]).contains("FILHA DO SALARIO FAMILIA Filho(a) 01/06/2015"));
}

TEST_F(DocumentosAdmDem, AvisosDoEmpregadorEDoEmpregado) {
    // There is no recorded termination here, so both notices rest on what is chosen on the screen.
    admiteExperiencia();
    roda([](RelAdmDem::Escolhas& e) {
        e.avisoEmpregador = true;
        e.avisoEmpregado = true;
        e.diasAviso = 30;
        e.dataAviso = QDate(2024, 3, 8);
    });
    // One page each, the employer's notice before the employee's.
    ASSERT_EQ(paginas_.size(), 2);
    EXPECT_TRUE(paginas_[0].contains("Aviso Prévio do Empregador"));
    EXPECT_TRUE(simples(paginas_[0]).contains("aviso prévio de 30 dias, nos termos do art. 487"));
    EXPECT_TRUE(paginas_[0].contains("8 de março de 2024"));
    EXPECT_TRUE(paginas_[1].contains("Aviso Prévio do Empregado"));
    EXPECT_TRUE(paginas_[1].contains("CIENTE EM ____/____/__________"));
}

// The employer's letter of an employee with a recorded termination follows
// it: an indemnified notice gets the dismissal letter with its departure,
// projection and days (never the worked-notice text with the article 488
// reduction), a worked one the notice with its days and end; an employee
// without one gets the screen's days and date.
TEST_F(DocumentosAdmDem, AvisoDoEmpregadorSegueARescisaoGravada) {
    // One employee for each way the letter can go: indemnified, worked and no termination. The
    // pages follow the same order, which lets the checks below index them directly.
    const int ana = admiteExperiencia("ANA INDENIZADA");
    const int bruno = admiteExperiencia("BRUNO TRABALHANDO");
    admiteExperiencia("CARLA SEM RESCISAO");
    // Dismissed on 04/03/2024 with 45 days indemnified: projected to
    // 04/03 + 45 days = 18/04/2024.
    rescisaoComAviso(ana, QDate(2024, 3, 4), QDate(2024, 3, 4), QDate(2024, 4, 18), 0, 45);
    // Noticed on 01/03/2024, 30 days worked: last day 30/03/2024.
    rescisaoComAviso(bruno, QDate(2024, 3, 1), QDate(2024, 3, 30), QDate(2024, 3, 30), 1, 30);
    // The screen's date differs from both recorded notices, and its 30 days from Ana's 45, so a
    // value taken from the wrong source shows up. Bruno's days equal the screen's, so in his
    // letter the dates tell the sources apart.
    roda([](RelAdmDem::Escolhas& e) {
        e.avisoEmpregador = true;
        e.diasAviso = 30;
        e.dataAviso = QDate(2024, 3, 8);
    });
    ASSERT_EQ(previews_, 1);
    ASSERT_EQ(paginas_.size(), 3) << tudo().toStdString();

    const QString indenizado = simples(paginas_[0]);
    EXPECT_TRUE(indenizado.contains("ANA INDENIZADA"));
    EXPECT_TRUE(indenizado.contains("Carta de Demissão"));
    EXPECT_TRUE(indenizado.contains("sendo 04/03/2024 o seu último dia de trabalho, sem o cumprimento do aviso prévio "
                                    "de 45 dias, que lhe será pago na forma de indenização"))
        << indenizado.toStdString();
    EXPECT_TRUE(indenizado.contains("tempo de serviço até 18/04/2024"));
    // The letter carries the recorded notice date, 04/03, and not the 08/03 chosen on the screen.
    EXPECT_TRUE(indenizado.contains("4 de março de 2024"));
    EXPECT_FALSE(indenizado.contains("devendo cumprir"));
    EXPECT_FALSE(indenizado.contains("art. 488"));
    EXPECT_FALSE(indenizado.contains("a partir desta data"));

    const QString trabalhado = simples(paginas_[1]);
    EXPECT_TRUE(trabalhado.contains("BRUNO TRABALHANDO"));
    EXPECT_TRUE(trabalhado.contains("Aviso Prévio do Empregador"));
    EXPECT_TRUE(trabalhado.contains("devendo cumprir o aviso prévio de 30 dias"));
    // The end of the notice is printed only when a termination supplies it; the page without one,
    // checked last, must not have this sentence.
    EXPECT_TRUE(trabalhado.contains("O aviso termina em 30/03/2024"));
    EXPECT_TRUE(trabalhado.contains("1 de março de 2024"));

    const QString semRescisao = simples(paginas_[2]);
    EXPECT_TRUE(semRescisao.contains("CARLA SEM RESCISAO"));
    EXPECT_TRUE(semRescisao.contains("devendo cumprir o aviso prévio de 30 dias"));
    EXPECT_TRUE(semRescisao.contains("8 de março de 2024"));
    EXPECT_FALSE(semRescisao.contains("O aviso termina"));
}

// The notice and signature fields start from the month's termination when
// there is exactly one, and follow the employee made current on the screen.
TEST_F(DocumentosAdmDem, DatasDoAvisoEAssinaturaVemDaRescisao) {
    const int ana = admiteExperiencia("ANA INDENIZADA");
    const int bruno = admiteExperiencia("BRUNO TRABALHANDO");
    rescisaoComAviso(ana, QDate(2024, 3, 4), QDate(2024, 3, 4), QDate(2024, 4, 18), 0, 45);
    {
        auto t = tela();
        // With one termination in the month its notice date and days become the defaults, and the
        // signature takes the departure date. The 45 days are the recorded ones, not the usual 30.
        EXPECT_EQ(t->e.dataAviso, QDate(2024, 3, 4));
        EXPECT_EQ(t->e.diasAviso, 45);
        EXPECT_EQ(t->e.dataAssinatura, QDate(2024, 3, 4));
    }
    rescisaoComAviso(bruno, QDate(2024, 3, 11), QDate(2024, 3, 12), QDate(2024, 4, 11), 1, 30);
    {
        // Two terminations in the month: no single default.
        auto t = tela();
        // The signature goes back to the `hoje` that tela() fixes, 05/03/2024, and the notice to
        // 30 days, rather than to either employee's values.
        EXPECT_EQ(t->e.dataAssinatura, QDate(2024, 3, 5));
        EXPECT_EQ(t->e.diasAviso, 30);
    }
    // This variable hides the fixture's tela() for the rest of the test. From here on the form
    // itself is tested, with its working month taken from the session's date instead of pAno and
    // pMes.
    zorv::TFrmRelAdmDem tela(*folha_);
    tela.sessao.empresa = empresa;
    tela.sessao.movimento = QDate(2024, 3, 1);
    ASSERT_TRUE(tela.Prepara());
    // Bruno (second row) made current: his notice date, days and departure.
    tela.lista->posiciona(1);
    // Bruno's notice date and departure are one day apart, so this row proves that the notice
    // field takes the first and the signature the second. Ana's are the same day and could not
    // show it.
    EXPECT_EQ(tela.edtDataAviso->date(), QDate(2024, 3, 11));
    EXPECT_EQ(tela.edtDiasAviso->value(), 30);
    EXPECT_EQ(tela.edtDataAssinatura->date(), QDate(2024, 3, 12));
    // Going back to the first row must rewrite all three fields, so nothing of Bruno's may remain.
    tela.lista->posiciona(0);
    EXPECT_EQ(tela.edtDataAviso->date(), QDate(2024, 3, 4));
    EXPECT_EQ(tela.edtDiasAviso->value(), 45);
    EXPECT_EQ(tela.edtDataAssinatura->date(), QDate(2024, 3, 4));
    tela.reject();
}

TEST_F(DocumentosAdmDem, DcnMarcaOTipoDeInscricao) {
    admiteExperiencia();
    // There is no WHERE, so every employee in the table gets these codes. Each has its description
    // in the list checked below, such as 7 for "Ensino médio completo" and 8 for "Parda".
    exec("UPDATE FO_FUNCIONARIOS SET FUNESC = '7', FUNCOR = '8', FUNCIV = '6', FUNNAC = 20, FUNDEF = '0'");
    struct Caso {
        int tipo;
        const char* caixa;
    };
    // The same form is printed for each registration type of the branch, and the mark must move
    // from CNPJ for type 1 to CEI for type 2.
    for (const Caso c : {Caso{1, "01. ( x ) CNPJ (   ) CEI"}, Caso{2, "01. (   ) CNPJ ( x ) CEI"}}) {
        exec("UPDATE FILIAIS SET TIPO_INSCRICAO = ? WHERE ID_FILIAL = ?", {c.tipo, filial});
        // The document is printed twice within one test, so the count is reset to let the
        // assertion below hold on the second pass too.
        previews_ = 0;
        roda([](RelAdmDem::Escolhas& e) { e.dcn = true; });
        ASSERT_EQ(previews_, 1);
        const QString t = tudo();
        // pdftotext keeps the blanks as it finds them: compare without them.
        QString semBrancos = t;
        // Blanks are removed from both sides of the comparison, but only in this copy: the
        // descriptions checked next contain blanks and need the original text.
        semBrancos.remove(' ');
        EXPECT_TRUE(semBrancos.contains(QString::fromUtf8(c.caixa).remove(' '))) << t.toStdString();
        for (const char* d : {"Naturalizado Brasileiro", "Não portador", "Parda", "Ensino médio completo", "Separado"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(d))) << d;
    }
}

TEST_F(DocumentosAdmDem, EtiquetaDaCtpsComRemuneracaoPorExtenso) {
    admiteExperiencia();
    roda([](RelAdmDem::Escolhas& e) { e.etiquetaCtps = true; });
    ASSERT_EQ(previews_, 1);
    const QString t = tudo();
    // The captions lose their trailing blank before the search, so only the caption matters and
    // not what follows it on the label.
    for (const char* r : {"Empregador: ", "CNPJ: ", "Rua: ", "Município: ", "Esp. do est.: ", "Admissão: ", "Matrícula: ",
                          "Cargo / CBO: ", "Remuneração: "})
        EXPECT_TRUE(t.contains(QString::fromUtf8(r).trimmed())) << r;
    // The amount in words is that of the admission salary; the later 2.200,00 would read
    // differently.
    EXPECT_TRUE(t.contains("DOIS MIL REAIS")) << t.toStdString();
    EXPECT_TRUE(t.contains("por mês"));
    EXPECT_TRUE(t.contains("AUXILIAR / 411005"));
    // The batch is gone once the labels are built.
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

TEST_F(DocumentosAdmDem, SemModelosOuSemEscolhasSoAMensagem) {
    admiteExperiencia();
    // With nothing chosen the run ends in a message and opens no preview.
    roda([](RelAdmDem::Escolhas&) {});
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Nenhum relatório para imprimir."}));

    // Messages accumulate, so the first one is removed to leave only those of the second run for
    // the comparison.
    msgs_->registros.clear();
    // Removes the templates of these documents but keeps the payment receipts. STARTING WITH takes
    // the underscore literally, while in LIKE it would match any character.
    exec("DELETE FROM SI_RELATORIOS WHERE NOME STARTING WITH 'fo_' AND NOME NOT STARTING WITH 'fo_recibo_pag'");
    roda([](RelAdmDem::Escolhas& e) {
        // Every document is chosen, yet the message is expected only once: the missing templates
        // are reported per run and not per document.
        e.contratoExperiencia = e.contratoTemporario = e.prorrogacao = e.vencimentos = e.acordoHoras = e.dcn = true;
        e.avisoEmpregador = e.avisoEmpregado = e.reciboCtps = e.etiquetaCtps = true;
        e.dependentesIr = e.dependentesSalarioFamilia = e.reciboMateriais = e.reciboEpi = true;
        e.fichaFrente = e.fichaVerso = e.admitidos = e.demitidos = true;
    });
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Relatório não encontrado."}));
}

TEST_F(DocumentosAdmDem, TodosOsDocumentosDeUmFuncionarioSeMontam) {
    const int f = admiteExperiencia();
    atribuiGrade(f, grade(71), QDate(2024, 1, 10));
    material(f, 900, "CAMISETA", "M");
    // Counts for income tax and not for the family allowance, so of the two declarations chosen
    // only the first may be printed.
    dependente(f, 1, "CONJUGE DECLARADA", 1, 1, 0);
    roda([](RelAdmDem::Escolhas& e) {
        e.contratoExperiencia = e.contratoTemporario = e.prorrogacao = e.vencimentos = e.acordoHoras = e.dcn = true;
        e.avisoEmpregador = e.avisoEmpregado = e.reciboCtps = e.etiquetaCtps = true;
        e.dependentesIr = e.dependentesSalarioFamilia = e.reciboMateriais = e.reciboEpi = true;
        e.fichaFrente = e.fichaVerso = e.admitidos = e.demitidos = true;
        // The period has to hold the admission of 10/01 for the admitted list and the expiries of
        // 23/02 and 08/04 for the expiry list.
        e.dataInicial = QDate(2024, 1, 1);
        e.dataFinal = QDate(2024, 4, 30);
    });
    // The streamed text is evaluated only if the check fails, when there is at least one message,
    // so front() is not called on an empty list.
    EXPECT_TRUE(msgs_->textos().empty()) << msgs_->textos().front().toStdString();
    ASSERT_EQ(previews_, 1);
    const QString t = tudo();
    for (const char* titulo :
         {"Contrato de Experiência", "Contrato de Serviço Temporário",
          "Termo de Prorrogação de Contrato de Trabalho", "Aviso Prévio do Empregador", "Aviso Prévio do Empregado",
          "Recibo de Devolução da Carteira de Trabalho", "RECIBO DE ENTREGA DE MATERIAIS/UNIFORMES",
          "Termo de Responsabilidade e Uso de E.P.I.", "Declaração de Dependentes Imposto de Renda",
          "Acordo de Compensação de Horas de Trabalho", "Vencimento de experiência entre", "DCN - Documento de Cadstramento do NIS",
          "Registro de Empregado", "Relatório Admitidos e Demitidos - Período: 01/01/2024 a 30/04/2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(titulo))) << titulo;
    EXPECT_FALSE(t.contains("Salário Família"));  // no dependant counts for it
    // The grade covers Monday to Friday, and the documents must name Sunday as the day of rest.
    EXPECT_TRUE(t.contains("Dia de descanso") && t.contains("Domingo"));
    EXPECT_TRUE(t.contains("DOIS MIL REAIS) por mês"));  // the label
    // The two experience periods, each with its own number of days.
    EXPECT_TRUE(t.contains("45d + 45d"));
    EXPECT_TRUE(t.contains("CONJUGE DECLARADA Cônjuge"));
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

// The register sheet's bank box: the bank's number and its whole name (147
// characters here) cut to 30 on a line, the agency and the account on the
// next, all inside the box.
TEST_F(DocumentosAdmDem, FichaComNomeLongoDoBancoMostraAgenciaEConta) {
    const int f = admiteExperiencia();
    // Only the branch office is inserted: bank 582 and its long name are expected to be in the
    // database already.
    exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (901, 582, 'CENTRO', '0123')");
    exec("UPDATE FO_FUNCIONARIOS SET FUNAGE = 901, FUNCCO = '12345-6' WHERE ID_FUNCIONARIO = ?", {f});
    roda([](RelAdmDem::Escolhas& e) { e.fichaFrente = true; });
    ASSERT_EQ(previews_, 1);
    const QString t = tudo();
    // "COOPERATIVA CENTRAL DE CRÉDITO" is exactly 30 characters, the length at which the name is
    // cut.
    EXPECT_TRUE(t.contains(QString::fromUtf8("582 COOPERATIVA CENTRAL DE CRÉDITO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("0123 12345-6"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QString::fromUtf8("POUPANÇA")));
}

// ---- the screen ----------------------------------------------------------

TEST_F(DocumentosAdmDem, TelaComPadroesReacoesEDataDoAvisoGuardada) {
    admiteExperiencia();
    folha_->sessao.idUsuario = 7;
    {
        zorv::TFrmRelAdmDem tela(*folha_);
        tela.sessao.empresa = empresa;
        tela.sessao.movimento = QDate(2024, 3, 1);
        ASSERT_TRUE(tela.Prepara());
        // The form takes the real current date, unlike tela() with its fixed day, so the expected
        // values are worked out from the clock too.
        const QDate hoje = QDate::currentDate();
        EXPECT_EQ(tela.edtDataInicial->date(), hoje);
        EXPECT_EQ(tela.edtDataFinal->date(), hoje.addDays(60));
        EXPECT_EQ(tela.edtDataAssinatura->date(), hoje);
        EXPECT_TRUE(tela.memRevezamento->toPlainText().startsWith("*** EXEMPLO (excluir esta linha) ***"));
        // Seven line breaks make eight lines of example text, the first of which tells the user to
        // delete it.
        EXPECT_EQ(tela.memRevezamento->toPlainText().count('\n'), 7);
        // The employee is already selected when the form opens, without any click.
        EXPECT_EQ(folha_->cdsFuncionarios().Selecionados().size(), 1u);

        EXPECT_FALSE(tela.chkRevezamento->isEnabled());
        tela.chkContratoExp->click();
        EXPECT_TRUE(tela.chkRevezamento->isEnabled());
        tela.chkRevezamento->setChecked(true);
        // The form is not shown in this test, so isVisible() would be false for every field.
        // isHidden() tells whether the field itself was hidden.
        EXPECT_FALSE(tela.grpRevezamento->isHidden());
        tela.chkAcordo->click();
        // Unticking the agreement disables the rotation box even though the experience contract
        // was clicked only once and not cleared: the last click decides.
        tela.chkAcordo->click();  // unticked: disables it again
        EXPECT_FALSE(tela.chkRevezamento->isEnabled());

        EXPECT_TRUE(tela.edtDataInicial->isHidden());
        tela.chkDemitidos->setChecked(true);
        EXPECT_FALSE(tela.edtDataInicial->isHidden());
        // Neither today nor a date in the working month, so finding it in the next form can only
        // mean that it was stored.
        tela.edtDataAviso->setDate(QDate(2024, 2, 29));
        tela.reject();
    }
    // A new form for the same company and month. With no termination in the month the stored date
    // is what fills the field, and it was kept although the first form was closed with reject().
    zorv::TFrmRelAdmDem outra(*folha_);
    outra.sessao.empresa = empresa;
    outra.sessao.movimento = QDate(2024, 3, 1);
    ASSERT_TRUE(outra.Prepara());
    EXPECT_EQ(outra.edtDataAviso->date(), QDate(2024, 2, 29));
}

// The dates of the list take the digits typed after a click as the masked
// date fields do: each digit over the one at the cursor, the slashes skipped.
TEST_F(DocumentosAdmDem, DatasDaListaTomamOsDigitosDepoisDeUmClique) {
    zorv::TFrmRelAdmDem tela(*folha_);
    tela.sessao.empresa = empresa;
    tela.sessao.movimento = QDate(2024, 3, 1);
    ASSERT_TRUE(tela.Prepara());
    // Gives the last case a known start. Typing "04" from the slash of 10/03/2024 skips to the
    // month and gives 10/04/2024.
    tela.edtDataAssinatura->setDate(QDate(2024, 3, 10));
    // The cases run in order and share fields: the third starts from the 29/02/2024 left by the
    // second. There 2023 is typed over 2024, but 2023 has no 29 February, so text and date stay as
    // they were.
    struct Caso {
        QDateEdit* campo;
        int posicao;  // where the click left the cursor
        const char* digitos;
        const char* texto;
        QDate data;
    } casos[] = {
        {tela.edtDataInicial, 0, "01022024", "01/02/2024", QDate(2024, 2, 1)},
        {tela.edtDataFinal, 0, "29022024", "29/02/2024", QDate(2024, 2, 29)},
        // "29/02/2023" is no date: the last date taken holds
        {tela.edtDataFinal, 6, "2023", "29/02/2024", QDate(2024, 2, 29)},
        // on the slash after the day: the month's digits
        {tela.edtDataAssinatura, 2, "04", "10/04/2024", QDate(2024, 4, 10)},
    };
    for (const Caso& c : casos) {
        // The cursor and selection belong to the line edit inside the date field, so that is where
        // the click is imitated.
        auto* edicao = c.campo->findChild<QLineEdit*>();
        // Clears any selection, since typing would replace the selected text instead of starting
        // from the cursor.
        edicao->deselect();
        edicao->setCursorPosition(c.posicao);
        for (const char d : std::string(c.digitos)) {
            // The key goes to the date field and not to its inner line edit, so it passes through
            // the field's own key handling. The key codes of the digits are consecutive, which
            // allows the sum with Key_0.
            QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (d - '0'), Qt::NoModifier, QString(QChar::fromLatin1(d)));
            QApplication::sendEvent(c.campo, &k);
        }
        // Text and date are checked separately, because the text on display and the date the field
        // holds can differ while a value is being typed.
        EXPECT_EQ(edicao->text(), QString::fromLatin1(c.texto)) << c.digitos;
        EXPECT_EQ(c.campo->date(), c.data) << c.digitos;
    }
    tela.reject();
}

}  // namespace
