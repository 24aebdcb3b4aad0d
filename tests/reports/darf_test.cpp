// The DARF forms of the withheld income tax and of the PIS: the screens'
// defaults and observations, the amounts the procedures take (which rubric,
// movement and payment period, which categories), the revenue codes, the
// form printed twice from its own row only, the rows -30 and -20 after a
// run, and the refused dates.
#include "fixture_recibos.h"

#include "banco.h"
#include "rel_darf.h"

#include <QSqlQuery>

namespace {

using zorv::RelDarf;
using zorv::teste::FixtureRecibos;
using zorv::teste::M;

class Darf : public FixtureRecibos {
protected:
    // The screen's logic on a working month of 2024 (April unless told),
    // defaults set with "today" 10/04/2024.
    std::unique_ptr<RelDarf> tela(RelDarf::Tipo tipo, int mes = 4) {
        auto t = std::make_unique<RelDarf>(*folha_, tipo);
        t->pEmpresa = empresa;
        t->pFilial = filial;
        t->pAno = 2024;
        t->pMes = mes;
        t->hoje = QDate(2024, 4, 10);
        t->Mostra();
        return t;
    }
    // A calculated rubric paid on `pagamento`.
    void pago(int funcionario, int codigo, const char* valor, int movimento, int mes, QDate pagamento) {
        calculado(funcionario, codigo, valor, movimento, "0", 0, 2024, mes);
        exec("UPDATE FO_EVENTOS_CALCULADOS SET DATA_PAGTO = ? WHERE ID_FUNCIONARIO = ? AND PROCOD = ? AND MOVIMENTO = ? "
             "AND ANO = 2024 AND MES = ?",
             {pagamento, funcionario, codigo, movimento, mes});
    }
    int admiteCategoria(const QString& nome, const QString& categoria) {
        Admissao a;
        a.nome = nome;
        a.categoria = categoria;
        return admite(a);
    }
    // A column of a row of FI_DARFS (null when there is no row).
    QVariant darf(int id, const QString& coluna) {
        return escalar("SELECT " + coluna + " FROM FI_DARFS WHERE ID_DARFS = ?", {id});
    }
    zorv::Moeda valorDarf(int id, const QString& coluna) {
        QSqlQuery q = zorv::executar(db(), "SELECT " + coluna + " FROM FI_DARFS WHERE ID_DARFS = ?", {id});
        EXPECT_TRUE(q.next());
        return zorv::lerMoedaOuZero(q, coluna);
    }
    int ocorrencias(const QString& texto) const { return todasPaginas().count(texto); }
};

TEST_F(Darf, IrrfDaFolhaPagaNoMesComMultaEJuros) {
    const int f = admite();
    // March's tax, paid in April; February's, paid in March, stays out.
    pago(f, 502, "28.56", 1, 3, QDate(2024, 4, 5));
    pago(f, 502, "99.00", 1, 2, QDate(2024, 3, 5));
    auto t = tela(RelDarf::Irrf, 3);
    EXPECT_EQ(t->dataInicial, QDate(2024, 4, 1));
    EXPECT_EQ(t->dataFinal, QDate(2024, 4, 30));
    EXPECT_EQ(t->dataApuracao, QDate(2024, 4, 30));
    EXPECT_EQ(t->dataVencimento, QDate(2024, 5, 20));
    t->multa = M("1.00");
    t->juros = M("0.50");
    ASSERT_TRUE(t->Relatorio());

    ASSERT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, "fi_darfs.fr3");
    // The row stays until the next IRRF run.
    EXPECT_EQ(valorDarf(-30, "VLRPRINCIPAL"), M("28.56"));
    EXPECT_EQ(valorDarf(-30, "VLRMULTA"), M("1.00"));
    EXPECT_EQ(valorDarf(-30, "VLRJURO"), M("0.50"));
    EXPECT_EQ(valorDarf(-30, "VLRTOTAL"), M("30.06"));
    EXPECT_EQ(darf(-30, "CODIGORECEITA").toString(), "0561");
    EXPECT_EQ(darf(-30, "PERIODO").toDate(), QDate(2024, 4, 30));
    EXPECT_EQ(darf(-30, "VENCIMENTO").toDate(), QDate(2024, 5, 20));
    EXPECT_EQ(darf(-30, "OBSERVACAO").toString(), "FOLHA DE PAGAMENTO MARÇO/2024");
    EXPECT_EQ(darf(-30, "ID_EMPRESA").toInt(), empresa);
    EXPECT_EQ(darf(-30, "ID_FILIAL").toInt(), filial);

    // One page, the form twice, each copy with its fields.
    ASSERT_EQ(paginas_.size(), 1);
    const QString p = paginas_[0];
    EXPECT_EQ(ocorrencias("Documentos de Arrecadação de Receitas Federais"), 2);
    // The issuing body is the Secretaria (no accent) of the Federal Revenue;
    // the heading is spaced out letter by letter.
    const QString juntas = todasPaginas().remove(QLatin1Char(' '));
    EXPECT_EQ(juntas.count("SECRETARIADARECEITAFEDERAL"), 2);
    EXPECT_FALSE(juntas.contains("SECRETÁRIA"));
    for (const char* campo : {"01 - Nome / Telefone", "02 - Período de Apuração", "03 - Número do CPF ou CNPJ",
                              "04 - Código da Receita", "05 - Número de Referência", "06 - Data de Vencimento",
                              "07 - Valor do Principal", "08 - Valor da Multa", "09 - Vlr.Juros / Encargos",
                              "10 - Valor Total", "11 - Autenticação Bancária (Somente 1ª e 2ª)"})
        EXPECT_EQ(ocorrencias(campo), 2) << campo;
    EXPECT_EQ(ocorrencias("28,56"), 2);
    EXPECT_EQ(ocorrencias("30,06"), 2);
    EXPECT_EQ(ocorrencias("30/04/2024"), 2);
    EXPECT_EQ(ocorrencias("20/05/2024"), 2);
    EXPECT_EQ(ocorrencias("0561"), 2);
    EXPECT_EQ(ocorrencias("FOLHA DE PAGAMENTO MARÇO/2024"), 2);
    EXPECT_TRUE(p.contains("Impressão da DARF"));
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

// Which rubric, movement and categories each choice takes, and its revenue
// code. An employee (101) and a self-employed person (701) with tax of the
// payroll (502), the vacation (503, movement 5), the terminations (523) and
// the 13th salary (522, movement 132) paid in April, and a director (721)
// with the payroll's.
TEST_F(Darf, IrrfSomaARubricaDaEscolhaNoPeriodoDePagamento) {
    const QDate abril(2024, 4, 15);
    const int f = admiteCategoria("EMPREGADO", "101");
    pago(f, 502, "28.56", 1, 3, abril);
    pago(f, 503, "10.00", 5, 4, abril);
    pago(f, 523, "20.00", 1, 4, abril);
    pago(f, 522, "40.00", 132, 3, abril);
    const int a = admiteCategoria("AUTONOMO", "701");
    pago(a, 502, "5.00", 1, 3, abril);
    const int d = admiteCategoria("DIRETOR", "721");
    pago(d, 502, "7.00", 1, 3, abril);

    struct Caso {
        int selecao, calculo, filtragem;
        const char* principal;
        const char* receita;
    };
    const std::vector<Caso> casos{
        {RelDarf::Funcionarios, RelDarf::FolhaMensal, RelDarf::CalculoFolha, "28.56", "0561"},
        {RelDarf::Funcionarios, RelDarf::FolhaMensal, RelDarf::Ferias, "10.00", "0561"},
        {RelDarf::Funcionarios, RelDarf::FolhaMensal, RelDarf::Rescisoes, "20.00", "0561"},
        {RelDarf::Funcionarios, RelDarf::FolhaMensal, RelDarf::FeriasRescisoes, "30.00", "0561"},
        // the 13th salary's form takes 522 whatever the filter
        {RelDarf::Funcionarios, RelDarf::SegundaParcela13, RelDarf::Rescisoes, "40.00", "0561"},
        {RelDarf::Funcionarios, RelDarf::SegundaParcela13, RelDarf::CalculoFolha, "40.00", "0561"},
        {RelDarf::ProLabore, RelDarf::FolhaMensal, RelDarf::CalculoFolha, "7.00", "0561"},
        {RelDarf::Autonomos, RelDarf::FolhaMensal, RelDarf::CalculoFolha, "5.00", "0588"},
        {RelDarf::Todos, RelDarf::FolhaMensal, RelDarf::CalculoFolha, "40.56", "0561"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.selecao << "/" << c.calculo << "/" << c.filtragem);
        auto t = tela(RelDarf::Irrf);
        t->selecao = c.selecao;
        t->DefineCalculo(c.calculo);
        t->DefineFiltragem(c.filtragem);
        ASSERT_TRUE(t->Relatorio());
        EXPECT_EQ(valorDarf(-30, "VLRPRINCIPAL"), M(c.principal));
        EXPECT_EQ(valorDarf(-30, "VLRTOTAL"), M(c.principal));
        EXPECT_EQ(darf(-30, "CODIGORECEITA").toString(), c.receita);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FI_DARFS WHERE ID_DARFS = -30").toInt(), 1);
    }

    // A payment period that holds no payment date: principal 0.
    auto t = tela(RelDarf::Irrf);
    t->dataInicial = QDate(2024, 5, 1);
    t->dataFinal = QDate(2024, 5, 31);
    t->multa = M("2.00");
    ASSERT_TRUE(t->Relatorio());
    EXPECT_EQ(valorDarf(-30, "VLRPRINCIPAL"), M("0"));
    EXPECT_EQ(valorDarf(-30, "VLRTOTAL"), M("2.00"));
    EXPECT_TRUE(todasPaginas().contains("0,00"));
}

TEST_F(Darf, DatasPadraoEObservacoesDaTelaDoIrrf) {
    auto t = tela(RelDarf::Irrf);
    // Another filter: the period date is the payment period's end, due by
    // the 20th of the next month (Monday 20/05/2024), not days from today.
    t->DefineFiltragem(RelDarf::Ferias);
    EXPECT_EQ(t->dataApuracao, QDate(2024, 4, 30));
    EXPECT_EQ(t->dataVencimento, QDate(2024, 5, 20));
    EXPECT_EQ(t->Observacao(), "FÉRIAS 01/04/2024 à 30/04/2024");
    t->DefineFiltragem(RelDarf::Rescisoes);
    EXPECT_EQ(t->Observacao(), "RESCISÕES 01/04/2024 à 30/04/2024");
    t->DefineFiltragem(RelDarf::FeriasRescisoes);
    EXPECT_EQ(t->Observacao(), "FÉRIAS/RESCISÕES 01/04/2024 à 30/04/2024");
    EXPECT_TRUE(t->filtragemHabilitada());
    // 13th salary: its own text with the payroll's filter, none with another.
    t->DefineCalculo(RelDarf::SegundaParcela13);
    EXPECT_FALSE(t->filtragemHabilitada());
    EXPECT_EQ(t->Observacao(), "");
    t->DefineFiltragem(RelDarf::CalculoFolha);
    EXPECT_EQ(t->Observacao(), "13º SALÁRIO ABRIL/2024");
    // The 13th's dates: not calculated yet, owed in December (Lei
    // 4.749/1965 art. 1), its tax due by the 20th of the next month (Lei
    // 11.196/2005 art. 70 I "d"): Monday 20/01/2025.
    EXPECT_EQ(t->dataInicial, QDate(2024, 12, 1));
    EXPECT_EQ(t->dataApuracao, QDate(2024, 12, 31));
    EXPECT_EQ(t->dataVencimento, QDate(2025, 1, 20));
    // Back to the monthly payroll: the opening's dates again (April's
    // payroll not calculated: paid in May, due by 20/06).
    t->DefineCalculo(RelDarf::FolhaMensal);
    EXPECT_EQ(t->dataInicial, QDate(2024, 5, 1));
    EXPECT_EQ(t->dataApuracao, QDate(2024, 5, 31));
    EXPECT_EQ(t->dataVencimento, QDate(2024, 6, 20));

    auto pis = tela(RelDarf::Pis);
    EXPECT_EQ(pis->dataApuracao, QDate(2024, 4, 20));
    EXPECT_EQ(pis->dataVencimento, QDate(2024, 4, 20));
    EXPECT_EQ(pis->Observacao(), "PIS FOLHA DE PAGAMENTO ABRIL/2024");
    pis->DefineCalculo(RelDarf::SegundaParcela13);
    EXPECT_EQ(pis->Observacao(), "PIS 13 SALARIO ABRIL/2024");
}

// The opening's defaults follow the working month's payroll: the payment
// period is the month it was paid in, the period date that month's end,
// the due date the 20th of the next month or the working day before it.
TEST_F(Darf, PadroesDaFolhaDoMesDeTrabalhoComVencimentoLegal) {
    const int f = admite();
    struct Caso {
        int mes;           // working month of 2024
        QDate pagamento;   // of its payroll; invalid: not calculated
        QDate inicio, fim, vencimento;
    };
    const Caso casos[] = {
        // Paid 05/02: February's period, due Wednesday 20/03.
        {1, QDate(2024, 2, 5), QDate(2024, 2, 1), QDate(2024, 2, 29), QDate(2024, 3, 20)},
        // 20/04/2024 is a Saturday: Friday 19/04.
        {2, QDate(2024, 3, 5), QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 4, 19)},
        // 20/10/2024 is a Sunday: Friday 18/10.
        {8, QDate(2024, 9, 5), QDate(2024, 9, 1), QDate(2024, 9, 30), QDate(2024, 10, 18)},
        // Paid within the month: June's period; 20/07 a Saturday.
        {6, QDate(2024, 6, 28), QDate(2024, 6, 1), QDate(2024, 6, 30), QDate(2024, 7, 19)},
        // Not calculated yet: the month after, due Monday 20/01/2025.
        {11, QDate(), QDate(2024, 12, 1), QDate(2024, 12, 31), QDate(2025, 1, 20)},
    };
    for (const Caso& c : casos) {
        if (c.pagamento.isValid()) pago(f, 502, "45.10", 1, c.mes, c.pagamento);
        auto t = tela(RelDarf::Irrf, c.mes);
        EXPECT_EQ(t->dataInicial, c.inicio) << c.mes;
        EXPECT_EQ(t->dataFinal, c.fim) << c.mes;
        EXPECT_EQ(t->dataApuracao, c.fim) << c.mes;
        EXPECT_EQ(t->dataVencimento, c.vencimento) << c.mes;
    }
    // A holiday on the 20th: the working day before (Tuesday 19/03).
    exec("INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('20/03', 'Feriado de teste', 0)");
    auto t = tela(RelDarf::Irrf, 1);
    EXPECT_EQ(t->dataVencimento, QDate(2024, 3, 19));
    // January's payroll paid on 05/02 is on the form with the defaults.
    ASSERT_TRUE(t->Relatorio());
    EXPECT_EQ(valorDarf(-30, "VLRPRINCIPAL"), M("45.10"));
    EXPECT_EQ(darf(-30, "PERIODO").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(darf(-30, "VENCIMENTO").toDate(), QDate(2024, 3, 19));
    EXPECT_EQ(ocorrencias("45,10"), 4);  // principal and total, on both copies
}

// The 13th salary's IRRF is owed in the month the 13th was paid and due by
// the 20th of the next (Lei 11.196/2005 art. 70 I "d"), whatever month the
// monthly payroll was paid in: December's payroll paid on 05/01/2027 and
// the 13th paid on 18/12/2026 give, for the 13th, December's period and
// Wednesday 20/01/2027, with the 13th's 522 on the form.
TEST_F(Darf, Irrf13PagoEmDezembroVenceEm20DeJaneiro) {
    const int f = admite();
    calculado(f, 502, "45.10", 1, "0", 0, 2026, 12);
    calculado(f, 522, "38.63", 132, "0", 0, 2026, 12);
    exec("UPDATE FO_EVENTOS_CALCULADOS SET DATA_PAGTO = IIF(MOVIMENTO = 1, DATE '2027-01-05', DATE '2026-12-18') "
         "WHERE ID_FUNCIONARIO = ?",
         {f});
    auto t = tela(RelDarf::Irrf, 12);
    t->pAno = 2026;
    t->Mostra();
    EXPECT_EQ(t->dataInicial, QDate(2027, 1, 1));
    EXPECT_EQ(t->dataVencimento, QDate(2027, 2, 19));  // 20/02/2027 a Saturday
    t->DefineCalculo(RelDarf::SegundaParcela13);
    EXPECT_EQ(t->dataInicial, QDate(2026, 12, 1));
    EXPECT_EQ(t->dataFinal, QDate(2026, 12, 31));
    EXPECT_EQ(t->dataApuracao, QDate(2026, 12, 31));
    EXPECT_EQ(t->dataVencimento, QDate(2027, 1, 20));
    ASSERT_TRUE(t->Relatorio());
    EXPECT_EQ(valorDarf(-30, "VLRPRINCIPAL"), M("38.63"));
    EXPECT_EQ(darf(-30, "VENCIMENTO").toDate(), QDate(2027, 1, 20));
}

// The income tax a termination withholds is owed at its payment date (Lei
// 7.713/1988 art. 7 § 1) under 0561 like the payroll's: the termination's
// monthly part (502) and its 13th (522, both of movement 1) reach the
// terminations' form of the month they were paid in, and only there. In
// December 2024: Ana dismissed 10/12, paid 20/12 (502 12.40, 522 38.63);
// Bruno dismissed 29/11, paid 06/12 (522 10.00); November's payroll of Ana
// paid 05/12 (502 30.00) is the payroll's.
TEST_F(Darf, IrrfDasRescisoesEntraNoDarfDaDataDoPagamento) {
    const int ana = admiteCategoria("ANA", "101");
    const int bruno = admiteCategoria("BRUNO", "101");
    const auto rescisao = [&](int f, const QDate& afastamento, const QDate& pagamento) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
             "VALUES (?, GEN_ID(GEN_ID_FO_RESCISAO, 1), 2, ?, ?, ?, ?, 0, 0, 0, ?, 0)",
             {f, afastamento, afastamento, pagamento, afastamento, afastamento});
        alteraFuncionario(f, "FUNDEM", afastamento);
    };
    pago(ana, 502, "30.00", 1, 11, QDate(2024, 12, 5));
    pago(ana, 502, "12.40", 1, 12, QDate(2024, 12, 20));
    pago(ana, 522, "38.63", 1, 12, QDate(2024, 12, 20));
    rescisao(ana, QDate(2024, 12, 10), QDate(2024, 12, 20));
    pago(bruno, 522, "10.00", 1, 11, QDate(2024, 12, 6));
    rescisao(bruno, QDate(2024, 11, 29), QDate(2024, 12, 6));

    struct Caso {
        int mes, filtragem;
        const char* principal;
    };
    const Caso casos[] = {
        // the terminations paid in December: 12.40 + 38.63 + 10.00
        {12, RelDarf::Rescisoes, "61.03"},
        {12, RelDarf::FeriasRescisoes, "61.03"},
        // November's payroll, paid in December: the payroll's 502 alone
        {11, RelDarf::CalculoFolha, "30.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.mes << "/" << c.filtragem);
        auto t = tela(RelDarf::Irrf, c.mes);
        t->DefineFiltragem(c.filtragem);
        EXPECT_EQ(t->dataInicial, QDate(2024, 12, 1));
        ASSERT_TRUE(t->Relatorio());
        EXPECT_EQ(valorDarf(-30, "VLRPRINCIPAL"), M(c.principal));
        EXPECT_EQ(darf(-30, "CODIGORECEITA").toString(), "0561");
    }
}

// The vacation and termination filters take the working month as payment
// period; the form is due by the 20th of the month after it, the working day
// before when the 20th is none, however long ago the month was.
TEST_F(Darf, OutraFiltragemVenceNoDia20DoMesSeguinte) {
    struct Caso {
        int ano, mes, filtragem;
        QDate vencimento;
    };
    const Caso casos[] = {
        // A termination of November 2018: Thursday 20/12/2018.
        {2018, 11, RelDarf::Rescisoes, QDate(2018, 12, 20)},
        // September 2024: 20/10/2024 is a Sunday, Friday 18/10.
        {2024, 9, RelDarf::Ferias, QDate(2024, 10, 18)},
        // July 2024: 20/08/2024 is a Tuesday.
        {2024, 7, RelDarf::FeriasRescisoes, QDate(2024, 8, 20)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.mes << "/" << c.ano);
        auto t = tela(RelDarf::Irrf);
        t->pAno = c.ano;
        t->pMes = c.mes;
        t->DefineFiltragem(c.filtragem);
        const QDate inicio(c.ano, c.mes, 1);
        EXPECT_EQ(t->dataInicial, inicio);
        EXPECT_EQ(t->dataFinal, QDate(c.ano, c.mes, inicio.daysInMonth()));
        EXPECT_EQ(t->dataApuracao, t->dataFinal);
        EXPECT_EQ(t->dataVencimento, c.vencimento);
    }
}

// Nothing withheld and neither fine nor interest: no form of 0,00, a notice
// that there is nothing to pay, and no PIS row left behind.
TEST_F(Darf, SemValorARecolherAvisaENaoImprime) {
    const int f = admite();
    pago(f, 502, "28.56", 1, 3, QDate(2024, 4, 5));
    struct Caso {
        RelDarf::Tipo tipo;
        int calculo, filtragem;
        const char* trecho;
    };
    const Caso casos[] = {
        // Terminations paid in April: none.
        {RelDarf::Irrf, RelDarf::FolhaMensal, RelDarf::Rescisoes, "Não há IRRF retido a recolher nos pagamentos de "
                                                                   "01/04/2024 a 30/04/2024"},
        {RelDarf::Irrf, RelDarf::SegundaParcela13, RelDarf::CalculoFolha, "Não há IRRF retido"},
        // No 948 in April.
        {RelDarf::Pis, RelDarf::FolhaMensal, RelDarf::CalculoFolha, "Não há PIS a recolher sobre a folha de ABRIL/2024"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.trecho);
        msgs_->registros.clear();
        auto t = tela(c.tipo);
        t->DefineCalculo(c.calculo);
        t->DefineFiltragem(c.filtragem);
        EXPECT_FALSE(t->Relatorio());
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "Aviso");
        EXPECT_TRUE(msgs_->registros[0].texto.contains(QString::fromUtf8(c.trecho))) << msgs_->registros[0].texto.toStdString();
        EXPECT_TRUE(msgs_->registros[0].texto.contains("o DARF não foi emitido"));
    }
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FI_DARFS WHERE ID_DARFS = -20").toInt(), 0);
    // With the tax withheld the form prints.
    msgs_->registros.clear();
    auto t = tela(RelDarf::Irrf, 3);
    EXPECT_TRUE(t->Relatorio());
    EXPECT_EQ(previews_, 1);
    EXPECT_TRUE(msgs_->registros.empty());
}

TEST_F(Darf, PisDoMesImprimeSoASuaLinhaENaoADeixa) {
    const int f = admite();
    calculado(f, 948, "30.00", 1, "0", 0, 2024, 4);
    const int d = admiteCategoria("DIRETOR", "721");
    calculado(d, 948, "9.00", 1, "0", 0, 2024, 4);
    // A form of the fiscal application and the IRRF's row stay as they are
    // and are not printed.
    exec("INSERT INTO FI_DARFS (ID_DARFS, EMPNOME, CODIGORECEITA, VLRPRINCIPAL) VALUES (77, 'OUTRA GUIA', '1234', 555)");
    auto irrf = tela(RelDarf::Irrf);
    irrf->multa = M("1.00");  // nothing withheld: a form only with a fine to pay
    ASSERT_TRUE(irrf->Relatorio());
    previews_ = 0;

    auto t = tela(RelDarf::Pis);
    ASSERT_TRUE(t->Relatorio());
    ASSERT_EQ(previews_, 1);
    ASSERT_EQ(paginas_.size(), 1);
    EXPECT_EQ(ocorrencias("8301"), 2);
    EXPECT_EQ(ocorrencias("30,00"), 4);  // principal and total, each copy
    EXPECT_EQ(ocorrencias("PIS FOLHA DE PAGAMENTO ABRIL/2024"), 2);
    EXPECT_EQ(ocorrencias("Documentos de Arrecadação de Receitas Federais"), 2);
    EXPECT_FALSE(todasPaginas().contains("OUTRA GUIA"));
    EXPECT_FALSE(todasPaginas().contains("0561"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FI_DARFS WHERE ID_DARFS = -20").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FI_DARFS WHERE ID_DARFS IN (-30, 77)").toInt(), 2);

    // The 13th salary's movement holds no 948: the principal is 0, plus
    // fine and interest.
    t->DefineCalculo(RelDarf::SegundaParcela13);
    t->multa = M("1.25");
    t->juros = M("0.75");
    ASSERT_TRUE(t->Relatorio());
    EXPECT_EQ(ocorrencias("0,00"), 2);
    EXPECT_EQ(ocorrencias("2,00"), 2);
    EXPECT_EQ(ocorrencias("PIS 13 SALARIO ABRIL/2024"), 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FI_DARFS WHERE ID_DARFS = -20").toInt(), 0);
}

TEST_F(Darf, DatasInvalidasETemplateAusenteNaoImprimemNada) {
    struct Caso {
        RelDarf::Tipo tipo;
        bool apuracao, vencimento;
        const char* texto;
        RelDarf::Campo campo;
    };
    const std::vector<Caso> casos{
        {RelDarf::Irrf, false, true, "Data de apuração inválida", RelDarf::CampoApuracao},
        {RelDarf::Irrf, true, false, "Data de vencimento inválida", RelDarf::CampoVencimento},
        {RelDarf::Pis, false, true, "Período de apuração inválido", RelDarf::CampoApuracao},
        {RelDarf::Pis, true, false, "Data de vencimento inválida", RelDarf::CampoVencimento},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        msgs_->registros.clear();
        auto t = tela(c.tipo);
        if (!c.apuracao) t->dataApuracao = QDate();
        if (!c.vencimento) t->dataVencimento = QDate();
        EXPECT_FALSE(t->Relatorio());
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
        EXPECT_EQ(msgs_->registros[0].texto, c.texto);
        EXPECT_EQ(t->campoInvalido(), c.campo);
    }
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FI_DARFS").toInt(), 0);

    msgs_->registros.clear();
    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fi_darfs.fr3'");
    auto t = tela(RelDarf::Pis);
    EXPECT_FALSE(t->Relatorio());
    ASSERT_FALSE(msgs_->textos().empty());
    EXPECT_EQ(msgs_->textos().back(), "Relatório não encontrado.");
    EXPECT_EQ(previews_, 0);
}

}  // namespace
