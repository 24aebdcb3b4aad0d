// The vacation and 13th-salary provisions and the vacation due: the rows
// of each report with hand-computed amounts (establishment charges 20 % +
// 5.8 % + 2 % = 27.8 %, FGTS 8 %), the twelfths and their kinds, the
// categories left out, the department order, the refused limit date and
// the work-table rows, which the report reads on the host's connection and
// which are gone after every run, also a failing or cancelled one.
#include "fixture_recibos.h"

#include "banco.h"
#include "rel_provisao.h"
#include "ui/frm_rel_provisao.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

using zorv::RelProvisao;
using zorv::teste::FixtureRecibos;

// The line of the pages that holds `texto`, simplified (empty when none).
QString linhaCom(const QString& paginas, const QString& texto, int ocorrencia = 0) {
    for (const QString& l : paginas.split(QRegularExpression(QStringLiteral("[\n\f]"))))
        if (l.contains(texto) && ocorrencia-- == 0) return l.simplified();
    return {};
}

class Provisao : public FixtureRecibos {
protected:
    // An employee of salary 3000.00 admitted on `admissao`, with the open
    // acquisition periods begun on `periodos` (situation 1).
    int empregado(const QString& nome, QDate admissao, const QList<QDate>& periodos, const QString& categoria = "101") {
        Admissao a;
        a.nome = nome;
        a.admissao = admissao;
        a.categoria = categoria;
        const int f = admite(a);
        exec("DELETE FROM FO_FUNCIONARIOS_FERIAS WHERE ID_FUNCIONARIO = ?", {f});
        for (const QDate& p : periodos)
            exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
                 "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, ?, 1)",
                 {f, p});
        return f;
    }
    std::unique_ptr<RelProvisao> tela(int ano, int mes) {
        auto t = std::make_unique<RelProvisao>(*folha_);
        t->pEmpresa = empresa;
        t->pFilial = filial;
        t->pAno = ano;
        t->pMes = mes;
        t->Mostra();
        return t;
    }
    // Runs an option up to `limite`; the run's work-table rows must be gone
    // afterwards.
    bool roda(RelProvisao& t, int opcao, QDate limite) {
        t.DefineOpcao(opcao);
        t.dataLimite = limite;
        const QString tabela = RelProvisao::TabelaTrabalho(opcao);
        const bool ok = t.Relatorio();
        EXPECT_EQ(contaNoHost("SELECT COUNT(*) FROM " + tabela), 0) << "linhas da execução deixadas em " << tabela.toStdString();
        return ok;
    }
};

TEST_F(Provisao, FeriasVencidaProporcionalEDobro) {
    // 01/03/2023 to 29/02/2024: 12 twelfths, 30 days. Provision = 3000.00
    // + 1/3 = 4000.00; INSS 27.8 % = 1112.00; FGTS 8 % = 320.00; sum
    // 5432.00.
    empregado("ANA", QDate(2023, 3, 1), {QDate(2023, 3, 1)});
    // 01/02/2023: 13 twelfths, a proportional row of 32.5 - 30 = 2.5 days
    // (base 250.00, provision 250.00 + 83.3333 = 333.33; INSS 92.67, FGTS
    // 26.67) and a normal one of 30 days.
    empregado("BRUNO", QDate(2023, 2, 1), {QDate(2023, 2, 1)});
    // 01/09/2021: 30 twelfths, normal at double pay: 60 days, 24 months,
    // remuneration 6000.00, provision 6000.00 + 2000.00 = 8000.00; the
    // latest period 01/09/2023 (6 twelfths) is proportional: 15 days,
    // base 1500.00, provision 2000.00.
    empregado("CARLA", QDate(2021, 9, 1), {QDate(2021, 9, 1), QDate(2023, 9, 1)});
    // Begun less than a month before the limit: left out.
    empregado("DIEGO", QDate(2024, 2, 5), {QDate(2024, 2, 5)});

    auto t = tela(2024, 2);
    EXPECT_EQ(t->dataLimite, QDate(2024, 2, 29));
    ASSERT_TRUE(roda(*t, RelProvisao::ProvisaoFerias, QDate(2024, 2, 29)));
    EXPECT_EQ(modelo_, "fo_provisao_ferias.fr3");
    const QString p = todasPaginas();
    EXPECT_TRUE(p.contains("Provisão Contábil de Férias Até 29/02/2024"));
    EXPECT_TRUE(p.contains("fevereiro/2024"));
    EXPECT_EQ(linhaCom(p, "ANA"), "ANA 30,00 12,00 0 3.000,00 4.000,00 4.000,00 1.112,00 320,00 5.432,00");
    EXPECT_EQ(linhaCom(p, "BRUNO", 0), "BRUNO 2,50 1,00 0 3.000,00 4.000,00 333,33 92,67 26,67 452,67");
    EXPECT_EQ(linhaCom(p, "BRUNO", 1), "BRUNO 30,00 12,00 0 3.000,00 4.000,00 4.000,00 1.112,00 320,00 5.432,00");
    // 2000.00 x 27.8 % = 556.00; x 8 % = 160.00; 8000.00 x 27.8 % =
    // 2224.00; x 8 % = 640.00.
    EXPECT_EQ(linhaCom(p, "CARLA", 0), "CARLA 15,00 6,00 0 3.000,00 4.000,00 2.000,00 556,00 160,00 2.716,00");
    EXPECT_EQ(linhaCom(p, "CARLA", 1), "CARLA 60,00 24,00 0 6.000,00 8.000,00 8.000,00 2.224,00 640,00 10.864,00");
    EXPECT_FALSE(p.contains("DIEGO"));
    EXPECT_TRUE(linhaCom(p, "Totais").endsWith("18.333,33 5.096,67 1.466,67 24.896,67")) << linhaCom(p, "Totais").toStdString();
}

TEST_F(Provisao, DecimoContaOsMesesEDeixaForaAsCategoriasSemDecimo) {
    // Limit 10/06/2024: admitted 18/12/2023 counts from 1 January, 6
    // months: 1500.00, INSS 417.00, FGTS 120.00, sum 2037.00; admitted
    // 20/03/2024: 3 steps less one (10 - 20 <= 14), 2 months: 500.00,
    // 139.00, 40.00, 679.00.
    empregado("ANA", QDate(2023, 12, 18), {QDate(2023, 12, 18)});
    empregado("BRUNO", QDate(2024, 3, 20), {QDate(2024, 3, 20)});
    for (const char* cat : {"201", "304", "731"})
        empregado(QString("SEM DECIMO ") + cat, QDate(2023, 1, 2), {QDate(2023, 1, 2)}, cat);

    auto t = tela(2024, 6);
    // Choosing the 13th keeps the limit shown (the month's last day).
    t->DefineOpcao(RelProvisao::ProvisaoDecimo);
    EXPECT_EQ(t->dataLimite, QDate(2024, 6, 30));
    ASSERT_TRUE(roda(*t, RelProvisao::ProvisaoDecimo, QDate(2024, 6, 10)));
    EXPECT_EQ(modelo_, "fo_provisao_decimo.fr3");
    const QString d = todasPaginas();
    EXPECT_TRUE(d.contains("Provisão Contábil de 13° Salário Até 10/06/2024"));
    EXPECT_EQ(linhaCom(d, "ANA"), "ANA 6,12 3.000,00 3.000,00 1.500,00 417,00 120,00 2.037,00");
    EXPECT_EQ(linhaCom(d, "BRUNO"), "BRUNO 2,12 3.000,00 3.000,00 500,00 139,00 40,00 679,00");
    EXPECT_FALSE(d.contains("SEM DECIMO"));

    // The same employees have a vacation provision.
    ASSERT_TRUE(roda(*t, RelProvisao::ProvisaoFerias, QDate(2024, 6, 10)));
    const QString f = todasPaginas();
    for (const char* cat : {"201", "304", "731"}) EXPECT_TRUE(f.contains(QString("SEM DECIMO ") + cat)) << cat;
}

// The employer's rate is one: FPAS + RAT x FAP + third parties (FAP a
// multiplier, never added as a percentage), the same in the report and in
// the provision the payroll writes.
TEST_F(Provisao, TaxaPatronalComFapNoRelatorioENaFolha) {
    struct Caso {
        const char* nome;
        const char* fap;
        const char* taxa;     // the payroll history's rate
        const char* linha;    // the report's line
        const char* decimo;   // the payroll's 950
    } casos[] = {
        // 20 + 2 x 1.0 + 5.8 = 27.8 % (not 28.8 % with FAP 1 added): 1500.00
        // x 27.8 % = 417.00, FGTS 120.00, sum 2037.00; the month: 3000.00 x
        // 1.358 / 12 = 339.50
        {"ANA", "1", "27.80", "ANA 6,12 3.000,00 3.000,00 1.500,00 417,00 120,00 2.037,00", "339.50"},
        // 20 + 2 x 1.5 + 5.8 = 28.8 %: 1500.00 x 28.8 % = 432.00, sum
        // 2052.00; the month: 3000.00 x 1.368 / 12 = 342.00
        {"BIA", "1.5", "28.80", "BIA 6,12 3.000,00 3.000,00 1.500,00 432,00 120,00 2.052,00", "342.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fap);
        exec("UPDATE FILIAIS SET PERC_FAP = CAST(? AS NUMERIC(15,2)) WHERE ID_FILIAL = ?", {QString::fromLatin1(c.fap), filial});
        const int f = empregado(QString::fromLatin1(c.nome), QDate(2023, 12, 18), {QDate(2023, 12, 18)});
        calculaMensal({f}, 2024, 6);
        EXPECT_EQ(valor(1, f, 950, 2024, 6), zorv::teste::M(c.decimo));
        EXPECT_TRUE(escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = 1 "
                            "AND PROCOD = 950",
                            {f})
                        .toString()
                        .contains(QStringLiteral("INSS(%1%)").arg(QLatin1String(c.taxa))));
        auto t = tela(2024, 6);
        ASSERT_TRUE(roda(*t, RelProvisao::ProvisaoDecimo, QDate(2024, 6, 10)));
        EXPECT_EQ(linhaCom(todasPaginas(), QString::fromLatin1(c.nome)), QString::fromLatin1(c.linha));
    }
}

TEST_F(Provisao, VencimentoDeFeriasPorTipoEDepartamento) {
    // The kinds by twelfths, and a leave that cancels the vacation.
    struct Caso {
        int avos, desconta;
        const char* tipo;
    };
    for (const Caso& c : {Caso{11, 0, "PROPORCIONAL"}, Caso{12, 0, "VENCIDA"}, Caso{21, 0, "VENCIDA"},
                          Caso{22, 0, "VENCIDA - ATENÇÃO"}, Caso{23, 0, "VENCIDA - ATENÇÃO"}, Caso{24, 0, "VENCIDA - DOBRO"},
                          Caso{47, 0, "VENCIDA - DOBRO"}, Caso{48, 0, "VENCIDA + 3 ANOS"}, Caso{24, 1, "AFASTAMENTO"}})
        EXPECT_EQ(escalar("SELECT OUT_TIPO FROM FO_SP_TIPO_VENCIMENTO_FERIAS(?, ?)", {c.avos, c.desconta}).toString(),
                  QString::fromUtf8(c.tipo))
            << c.avos;

    const QString nomeLongo = QString("DEPARTAMENTO DE NOME LONGO ").leftJustified(79, 'X') + "Z";
    exec("UPDATE FO_DEPARTAMENTOS SET DEPNOM = ? WHERE ID_DEPARTAMENTOS = ?", {nomeLongo, departamento});
    // At 29/02/2024: 01/04/2023 has 11 twelfths (27.5 days); 01/02/2022
    // has 25, of which 10 days were taken.
    const int f = empregado("ANA", QDate(2022, 2, 1), {QDate(2022, 2, 1), QDate(2023, 4, 1)});
    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, INICIO_GOZO, TERMINO_GOZO, ABONO, "
         "SITUACAO, DIAS) SELECT 9801, ID_FUNC_FERIAS, DATE '2023-03-01', "
         "DATE '2023-03-10', 0, 1, 10 FROM FO_FUNCIONARIOS_FERIAS WHERE ID_FUNCIONARIO = ? AND INICIO_PER_AQUIS = '2022-02-01'",
         {f});

    auto t = tela(2024, 2);
    t->classificaDepartamento = true;
    ASSERT_TRUE(roda(*t, RelProvisao::VencimentoFerias, QDate(2024, 2, 29)));
    EXPECT_EQ(modelo_, "fo_vencimento_ferias.fr3");
    const QString v = todasPaginas();
    EXPECT_TRUE(v.contains("Vencimento de Férias Até 29/02/2024"));
    EXPECT_TRUE(v.contains("Departamento: " + nomeLongo)) << v.toStdString();
    EXPECT_EQ(linhaCom(v, "01/02/2022"), "01/02/2022 A 31/01/2023 30,0 VENCIDA - DOBRO 0 10 20,0");
    EXPECT_EQ(linhaCom(v, "01/04/2023"), "01/04/2023 A 29/02/2024 27,5 PROPORCIONAL 0 0 27,5");
    EXPECT_TRUE(v.contains("Obs: nos dias de direito já são consideradas as faltas no peíodo"));

    // Without the department order every row is under "-".
    t->classificaDepartamento = false;
    ASSERT_TRUE(roda(*t, RelProvisao::VencimentoFerias, QDate(2024, 2, 29)));
    EXPECT_TRUE(todasPaginas().contains("Departamento: -"));
    EXPECT_FALSE(todasPaginas().contains(nomeLongo));
}

TEST_F(Provisao, DataRecusadaErroECancelamentoNaoDeixamNada) {
    empregado("ANA", QDate(2023, 3, 1), {QDate(2023, 3, 1)});
    auto t = tela(2024, 3);
    // A limit before the working month.
    t->dataLimite = QDate(2024, 2, 29);
    EXPECT_FALSE(t->Relatorio());
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    EXPECT_EQ(msgs_->registros[0].texto, "Data de Limite inválida!\nDeve ser maior ou igual ao Mês/Ano movimento.");
    EXPECT_EQ(t->ultimoIdTemp(), 0);
    EXPECT_EQ(previews_, 0);

    // Cancelled at the first step: nothing shown, nothing left.
    t->progresso = [](int, int) { return false; };
    EXPECT_FALSE(roda(*t, RelProvisao::ProvisaoFerias, QDate(2024, 3, 31)));
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(msgs_->registros.size(), 1u);
    t->progresso = nullptr;

    // A remuneration whose third overflows the amounts: "Erro", nothing
    // shown, nothing left.
    exec("UPDATE FO_F_SALARIO SET SALARIO = 9999999999999.00");
    EXPECT_FALSE(roda(*t, RelProvisao::ProvisaoFerias, QDate(2024, 3, 31)));
    EXPECT_EQ(previews_, 0);
    ASSERT_EQ(msgs_->registros.size(), 2u);
    EXPECT_EQ(msgs_->registros[1].titulo, "Erro");
}

// On the screen, a limit typed stays when the 13th's option is chosen.
TEST_F(Provisao, TelaMantemADataLimiteAoEscolherO13) {
    zorv::TFrmRelProvisaoFerDec f(*folha_);
    f.pEmpresa = empresa;
    f.pFilial = filial;
    f.pAno = 2024;
    f.pMes = 6;
    f.Prepara();
    EXPECT_EQ(f.edtDataLimite->date(), QDate(2024, 6, 30));
    f.edtDataLimite->setDate(QDate(2024, 6, 20));
    f.rgOpcao->button(RelProvisao::ProvisaoDecimo)->click();
    EXPECT_EQ(f.edtDataLimite->date(), QDate(2024, 6, 20));
    f.rgOpcao->button(0)->click();
    EXPECT_EQ(f.edtDataLimite->date(), QDate(2024, 6, 20));
}

}  // namespace
