// Pay slips, the analytic sheet and the self-employed and pro-labore
// receipts of "Folha e recibo de pagamento": the procedures that fill the
// run's rows and the documents read back from the PDF, the screen's choices
// and filters, and the clean-up of every run.
#include "fixture_recibos.h"

#include "banco.h"
#include "executor_script.h"
#include "modelo_relatorio.h"
#include "motor_layout.h"
#include "ui/frm_rel_lista_pessoal.h"
#include "ui/frm_rel_rec_pagto.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QSqlDriver>
#include <QSqlQuery>

#include <ibase.h>

#include <algorithm>
#include <map>

namespace {

using zorv::RelRecPagto;
using zorv::teste::FixtureRecibos;

// The line of a page that holds `texto` (empty when none).
QString linhaCom(const QString& pagina, const QString& texto) {
    for (const QString& l : pagina.split(QLatin1Char('\n')))
        if (l.contains(texto)) return l.simplified();
    return {};
}

QString semEspacos(const QString& t) { return t.simplified(); }

// How many lines of a page hold `texto` and end with `fim`.
int linhasComFim(const QString& pagina, const QString& texto, const QString& fim) {
    int n = 0;
    for (const QString& l : pagina.split(QLatin1Char('\n')))
        if (l.contains(texto) && l.simplified().endsWith(fim)) ++n;
    return n;
}

// The items of a prepared page whose text is `texto`, top to bottom.
std::vector<const zorv::rel::Item*> itensCom(const zorv::rel::PaginaPreparada& p, const QString& texto) {
    std::vector<const zorv::rel::Item*> r;
    for (const auto& it : p.itens)
        if (it.tipo == zorv::rel::TipoItem::Texto && it.texto == texto) r.push_back(&it);
    std::sort(r.begin(), r.end(), [](auto a, auto b) { return a->y < b->y; });
    return r;
}

class Recibos : public FixtureRecibos {
protected:
    // Codes of the company's rubrics of a type, below the totals.
    std::vector<int> codigos(const char* tipo, int quantos) {
        std::vector<int> r;
        QSqlQuery q = zorv::executar(db(), "SELECT PROCOD FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND TIPO = ? AND PROCOD < 900 "
                                           "ORDER BY PROCOD",
                                     {empresa, tipo});
        while (q.next() && static_cast<int>(r.size()) < quantos) r.push_back(q.value(0).toInt());
        return r;
    }
    int admiteCategoria(const QString& nome, const QString& categoria) {
        Admissao a;
        a.nome = nome;
        a.categoria = categoria;
        return admite(a);
    }
    // A finished month of one employee written directly: salary, INSS,
    // totals and net.
    void mesSimples(int f, int movimento = 1) {
        calculado(f, 1, "1000.00", movimento);
        calculado(f, 501, "75.00", movimento, "7.50");
        calculado(f, 903, "1000.00", movimento);
        calculado(f, 904, "75.00", movimento);
        calculado(f, 905, "925.00", movimento);
    }
};

TEST_F(Recibos, ReciboA4DoMesCalculadoTemValoresDuasViasETotaisEmNegrito) {
    const int f = admite();  // 3000.00 a month since 2020
    calculaMensal({f}, 2024, 3);
    auto t = tela();
    std::vector<std::pair<QString, QStringList>> linhas;
    durante_ = [&](zorv::TRelatorios&) {
        QSqlQuery q = zorv::executar(dm_->conexao(),
                                     "SELECT ID_GRUPO, SALARIOMES, SALCONTINSS, BASEFGTSSAL, FGTSSAL, BASEIRFSAL, DEPIRF "
                                     "FROM FO_TEMP_RECIBOPAGTO ORDER BY ID_SEQ");
        while (q.next()) {
            QStringList b;
            for (int i = 1; i <= 6; ++i) b << q.value(i).toString();
            linhas.emplace_back(q.value(0).toString(), b);
        }
    };
    t->Relatorio();

    ASSERT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, "fo_recibo_pagamento.fr3");
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].first, QString::number(f) + "_1");
    EXPECT_EQ(linhas[1].first, QString::number(f) + "_2");
    EXPECT_EQ(linhas[0].second, linhas[1].second);
    // 3000.00; INSS, progressive, 105.90 + 112.9212 + 39.9984 = 258.8196 ->
    // 258.82 (12 % bracket); IRRF (3000.00 - 258.82) x 7.5 % - 169.44 =
    // 205.5885 - 169.44 = 36.1485 -> 36.15; FGTS 8 % = 240.00; deductions
    // 258.82 + 36.15 = 294.97; net 3000.00 - 294.97 = 2705.03.
    EXPECT_EQ(linhas[0].second, (QStringList{"3000", "3000", "3000", "240", "2741.18", "0"}));

    ASSERT_EQ(paginas_.size(), 1);  // both copies on the page
    const QString p = paginas_[0];
    EXPECT_EQ(p.count("Recibo de Pagamento - Mensal"), 2);
    EXPECT_EQ(p.count("MARÇO/2024"), 2);
    EXPECT_EQ(linhasComFim(p, "SALARIO MENSAL", "3.000,00"), 2);
    EXPECT_EQ(linhasComFim(p, "I.N.S.S.", "258,82"), 2);
    EXPECT_EQ(linhasComFim(p, "IMPOSTO DE RENDA", "36,15"), 2);
    EXPECT_EQ(p.count("240,00"), 2);

    // Totals in their boxes, the net on its own line below them; the
    // rubrics 903 to 905 are no lines of the columns.
    const auto& pg = folha_->Paginas().paginas[0];
    const auto& doc = folha_->Paginas();
    for (const char* total : {"TOTAL DE PROVENTOS", "TOTAL DE DESCONTOS", "LIQUIDO A RECEBER"})
        EXPECT_TRUE(itensCom(pg, total).empty()) << total;
    EXPECT_EQ(itensCom(pg, "Total de Vencimentos").size(), 2u);
    const auto descontos = itensCom(pg, "294,97"), liquido = itensCom(pg, "R$ 2.705,03");
    const auto rotuloLiquido = itensCom(pg, "Valor Líquido");
    ASSERT_EQ(descontos.size(), 2u);
    ASSERT_EQ(liquido.size(), 2u);
    ASSERT_EQ(rotuloLiquido.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_GE(liquido[i]->y, descontos[i]->y + descontos[i]->altura);
        EXPECT_GT(liquido[i]->y, rotuloLiquido[i]->y);
        EXPECT_TRUE(doc.fonte(descontos[i]->fonte).bold());
        EXPECT_TRUE(doc.fonte(liquido[i]->fonte).bold());
    }
    for (const char* linha : {"I.N.S.S.", "SALARIO MENSAL", "258,82"})
        for (const auto* it : itensCom(pg, linha)) EXPECT_FALSE(doc.fonte(it->fonte).bold()) << linha;
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

TEST_F(Recibos, ReciboMostraABaseTributadaEODescontoSimplificado) {
    // With the simplified monthly discount of 564.80 (Lei 14.663/2023) the
    // tax of 3000.00 in March 2024 is the lower of (3000.00 - 258.82) x 7.5 %
    // - 169.44 = 36.15 and (3000.00 - 564.80) = 2435.20 x 7.5 % - 169.44 =
    // 13.20: the slip's IRRF base is 2435.20, the base the 13.20 came from,
    // and one line names the discount taken.
    exec("UPDATE IRRF_MES SET DESCONTO_SIMPLIFICADO = 564.80 WHERE ANO = 2024 AND MES = 1");
    const int f = admite();  // 3000.00 a month since 2020
    calculaMensal({f}, 2024, 3);
    auto t = tela();
    t->Relatorio();
    ASSERT_EQ(paginas_.size(), 1);
    const QString p = paginas_[0];
    EXPECT_EQ(linhasComFim(p, "IMPOSTO DE RENDA", "13,20"), 2);
    EXPECT_EQ(p.count("IRRF - desconto simplificado: 564,80"), 2) << p.toStdString();
    EXPECT_EQ(p.count("2.435,20"), 2);
    EXPECT_FALSE(p.contains("2.741,18"));
}

// The employer's copy above, the employee's below, each labelled, the whole
// of both inside the page; the next employee on the next page.
TEST_F(Recibos, ReciboA4TemAsDuasViasRotuladasNaMesmaPagina) {
    const int a = admiteCategoria("ANA", "101"), b = admiteCategoria("BRUNO", "101");
    mesSimples(a);
    mesSimples(b);
    tela()->Relatorio();
    ASSERT_EQ(paginas_.size(), 2);
    EXPECT_TRUE(paginas_[0].contains("ANA") && !paginas_[0].contains("BRUNO"));
    EXPECT_TRUE(paginas_[1].contains("BRUNO") && !paginas_[1].contains("ANA"));
    for (const auto& pg : folha_->Paginas().paginas) {
        const auto via1 = itensCom(pg, "1ª via - Empregador"), via2 = itensCom(pg, "2ª via - Empregado");
        const auto assinaturas = itensCom(pg, "Assinatura do funcionário");
        ASSERT_EQ(via1.size(), 1u);
        ASSERT_EQ(via2.size(), 1u);
        ASSERT_EQ(assinaturas.size(), 2u);
        EXPECT_LT(via1[0]->y, assinaturas[0]->y);
        EXPECT_LT(assinaturas[0]->y, via2[0]->y);
        EXPECT_LT(via2[0]->y, assinaturas[1]->y);
        for (const auto& it : pg.itens) EXPECT_LE(it.y + std::max(0.0f, it.altura), 28700.5f) << it.texto.toStdString();
        // the net (925.00) once a copy, outside the columns' lines
        EXPECT_EQ(itensCom(pg, "R$ 925,00").size(), 2u);
        EXPECT_TRUE(itensCom(pg, "905").empty());
    }
}

TEST_F(Recibos, LinhasDoReciboA4SaoCompletadasAte14) {
    const std::vector<int> descontos = codigos("D", 21);
    ASSERT_EQ(descontos.size(), 21u);
    // Lines of earnings and deductions -> mm from the columns' heading to
    // the declaration: the heading's 4.5, 14 lines of 3.5 (or one a line
    // above 14) and 30 into the footer.
    const std::vector<std::pair<int, double>> casos{{3, 4.5 + 14 * 3.5 + 30}, {5, 4.5 + 14 * 3.5 + 30},
                                                    {14, 4.5 + 14 * 3.5 + 30}, {16, 4.5 + 16 * 3.5 + 30}};
    for (auto [n, distancia] : casos) {
        SCOPED_TRACE(n);
        const int f = admiteCategoria(QString("FUNC %1").arg(n), "101");
        calculado(f, 1, "5000.00");
        for (int i = 0; i < n - 1; ++i) calculado(f, descontos[static_cast<size_t>(i)], "1.00");
        calculado(f, 905, "4000.00");
        auto t = tela();
        folha_->SelecionaF(false);
        for (int i = 0; i < folha_->cdsFuncionarios().rowCount(); ++i)
            if (folha_->cdsFuncionarios().linha(i).OUT_ID_FUNCIONARIO == f) folha_->cdsFuncionarios().AlternaSelecao(i);
        t->Relatorio();
        float yCabecalho = -1, yDeclaro = -1;
        for (const auto& it : folha_->Paginas().paginas.at(0).itens) {
            if (it.texto == "Descrição" && yCabecalho < 0) yCabecalho = it.y;
            if (it.texto.startsWith("Declaro ter recebido") && yDeclaro < 0) yDeclaro = it.y;
        }
        ASSERT_GE(yCabecalho, 0);
        EXPECT_NEAR(yDeclaro - yCabecalho, distancia * 100.0, 1.0);
    }
}

TEST_F(Recibos, FormularioContinuoTem21LinhasOuUmaPorEvento) {
    std::vector<int> eventos = codigos("C", 12);
    for (int c : codigos("D", 13)) eventos.push_back(c);
    ASSERT_EQ(eventos.size(), 25u);
    // events -> lines returned, empty lines among them
    const std::vector<std::tuple<int, int, int>> casos{{3, 21, 18}, {20, 21, 1}, {21, 21, 0}, {25, 25, 0}};
    for (auto [n, total, vazias] : casos) {
        SCOPED_TRACE(n);
        const int f = admiteCategoria(QString("LAB %1").arg(n), "101");
        for (int i = 0; i < n; ++i) calculado(f, eventos[static_cast<size_t>(i)], "10.00");
        calculado(f, 905, "1.00");  // neither earning nor deduction: no line
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_PROCOD, OUT_VLR_PROV, OUT_VLR_DESC "
                                           "FROM FO_SP_REL_RECIBOPAGTO_LAB2(2024, 3, ?, 1)",
                                     {f});
        int linhas = 0, brancas = 0, anterior = -1;
        while (q.next()) {
            ++linhas;
            const int codigo = q.value(0).toInt();
            if (codigo == 0) {
                ++brancas;
                EXPECT_TRUE(q.value(1).isNull() && q.value(2).isNull());
                continue;
            }
            EXPECT_GT(codigo, anterior);
            anterior = codigo;
            // an earning under earnings, a deduction under deductions
            EXPECT_NE(q.value(1).isNull(), q.value(2).isNull());
            EXPECT_EQ(q.value(1).isNull(), codigo >= 500) << codigo;
        }
        EXPECT_EQ(linhas, total);
        EXPECT_EQ(brancas, vazias);
    }
}

TEST_F(Recibos, TituloPorMovimentoEAdiantamentoMostraSalarioDoMes) {
    const int f = admite();
    // option of the screen -> movement and title
    const std::vector<std::tuple<int, int, QString>> casos{
        {0, 1, "Recibo de Pagamento - Mensal"},
        {1, 2, "Recibo de Pagamento - Ad.Quinzenal"},
        {2, 131, "Recibo de Pagamento - 1ª Parcela 13º Salário"},
        {3, 132, "Recibo de Pagamento - 2ª Parcela 13º Salário"}};
    for (const auto& [opcao, movimento, titulo] : casos) {
        calculado(f, 5, "1200.00", movimento);
        calculado(f, 905, "1200.00", movimento);
    }
    for (const auto& [opcao, movimento, titulo] : casos) {
        SCOPED_TRACE(movimento);
        auto t = tela();
        t->DefineOpcaoCalculo(opcao);
        t->Relatorio();
        EXPECT_EQ(t->vMovimento, movimento);
        ASSERT_FALSE(paginas_.isEmpty());
        EXPECT_TRUE(paginas_[0].contains(titulo)) << paginas_[0].toStdString();
        // The salary of the month (3000.00) shows on every slip, the
        // fortnightly advance's included.
        EXPECT_TRUE(linhaCom(paginas_[0], "ADIANTAMENTO QUINZENAL").endsWith("1.200,00"));
        EXPECT_TRUE(paginas_[0].contains("3.000,00"));
    }
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

// A salary below the union's minimum is paid at the minimum, and the slip's
// "Salário Base" is the salary paid.
TEST_F(Recibos, SalarioBaseDoReciboEOPisoPago) {
    exec("UPDATE FO_SINDICATOS SET SINSMC = 3500 WHERE SINCOD = ?", {sindicato});
    const int f = admite();  // 3000.00 registered
    calculaMensal({f}, 2024, 3);
    auto t = tela();
    QStringList bases;
    durante_ = [&](zorv::TRelatorios&) {
        QSqlQuery q = zorv::executar(dm_->conexao(), "SELECT SALARIOMES FROM FO_TEMP_RECIBOPAGTO ORDER BY ID_SEQ");
        while (q.next()) bases << q.value(0).toString();
    };
    t->Relatorio();
    EXPECT_EQ(bases, (QStringList{"3500", "3500"}));
    ASSERT_EQ(paginas_.size(), 1);
    EXPECT_EQ(linhasComFim(paginas_[0], "SALARIO MENSAL", "3.500,00"), 2);
    EXPECT_FALSE(paginas_[0].contains("3.000,00"));
}

// The slips of the 13th's instalments print the 13th's bases (there is no
// monthly base in these movements): contribution salary 920, FGTS base 919,
// FGTS 907 or 908 and IRRF base 917.
TEST_F(Recibos, ReciboDoDecimoTerceiroMostraAsBasesDoDecimo) {
    const int f = admite();
    calculado(f, 11, "6800.00", 132, "12.12");
    calculado(f, 916, "6800.00", 132);
    calculado(f, 920, "6800.00", 132, "14");
    calculado(f, 917, "5908.41", 132);
    calculado(f, 919, "3683.33", 132);
    calculado(f, 908, "294.67", 132, "8");
    calculado(f, 905, "6800.00", 132);
    auto t = tela();
    t->DefineOpcaoCalculo(3);
    t->Relatorio();
    // Both copies on one page, each with the 13th's bases.
    ASSERT_EQ(paginas_.size(), 1);
    const QString& p = paginas_[0];
    EXPECT_EQ(p.count(QStringLiteral("Recibo de Pagamento - 2ª Parcela 13º Salário")), 2) << p.toStdString();
    for (const char* valor : {"3.683,33", "294,67", "5.908,41"})
        EXPECT_EQ(p.count(QString::fromUtf8(valor)), 2) << valor << " em " << p.toStdString();
    // the contribution salary besides the 13th's own line and the net, in each copy
    EXPECT_GE(p.count(QStringLiteral("6.800,00")), 6) << p.toStdString();
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

TEST_F(Recibos, FormularioContinuoUmReciboPorFuncionario) {
    const int a = admiteCategoria("ANA", "101"), b = admiteCategoria("BRUNO", "101");
    mesSimples(a);
    mesSimples(b);
    auto t = tela();
    t->DefineModelo(RelRecPagto::FormularioContinuo);
    t->linha1 = "Boas festas a todos";
    t->Relatorio();
    EXPECT_EQ(modelo_, "fo_recibo_lab2.fr3");
    ASSERT_EQ(paginas_.size(), 2);
    EXPECT_TRUE(paginas_[0].contains("ANA") && paginas_[1].contains("BRUNO"));
    for (const QString& p : paginas_) {
        EXPECT_TRUE(p.contains("MENSAL"));
        EXPECT_TRUE(linhaCom(p, "Líquido a receber").endsWith("925,00"));
        EXPECT_TRUE(p.contains("Boas festas a todos"));
    }
}

TEST_F(Recibos, AutonomoSemEvento62TemBaseZeroEOutrosCreditosIguaisAoTotal) {
    const int sem = admiteCategoria("AUTONOMO SEM BASE", "701");
    calculado(sem, 1, "1000.00");
    calculado(sem, 923, "1000.00", 1, "11.00");
    calculado(sem, 501, "110.00");
    calculado(sem, 903, "1000.00");
    calculado(sem, 904, "110.00");
    calculado(sem, 905, "890.00");
    const int com = admiteCategoria("AUTONOMO COM BASE", "701");
    calculado(com, 62, "800.00");
    calculado(com, 1, "200.00");
    calculado(com, 923, "1000.00", 1, "11.00");
    calculado(com, 501, "110.00");
    calculado(com, 502, "15.00");
    calculado(com, 520, "5.00");
    calculado(com, 903, "1000.00");
    calculado(com, 904, "130.00");
    calculado(com, 905, "870.00");

    const int lote = 777;
    for (int f : {sem, com}) exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
    QSqlQuery q = zorv::executar(db(), "SELECT OUT_NUMRECIBO, OUT_VLRBASE, OUT_VLRCREOUT, OUT_VLRTAXA, OUT_VLRDEBOUT, "
                                       "OUT_VLRLIQ, OUT_VLREXTENSO FROM FO_SP_REL_RECIBO_RPA_PRO(2024, 3, ?, 'R')",
                                 {lote});
    // by name: "COM BASE" first
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString::number(com) + "/3/2024");
    EXPECT_EQ(q.value(1).toString(), "800");
    EXPECT_EQ(q.value(2).toString(), "200");   // 1000 - 800
    EXPECT_EQ(q.value(4).toString(), "5");     // 130 - 15 - 110
    EXPECT_EQ(q.value(6).toString(), "OITOCENTOS E SETENTA REAIS");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString::number(sem) + "/3/2024");
    EXPECT_EQ(q.value(1).toString(), "0");
    EXPECT_EQ(q.value(2).toString(), "1000");
    EXPECT_EQ(q.value(3).toString(), "11");
    EXPECT_EQ(q.value(5).toString(), "890");
    EXPECT_FALSE(q.next());
    exec("DELETE FROM FO_CALCULAR");

    // Through the screen: the RPA model shows only the self-employed.
    admiteCategoria("EMPREGADO", "101");
    auto t = tela();
    t->DefineModelo(RelRecPagto::Autonomo);
    EXPECT_EQ(t->classificacao(), RelRecPagto::SoAutonomos);
    EXPECT_EQ(folha_->cdsFuncionarios().rowCount(), 2);
    t->Relatorio();
    EXPECT_EQ(modelo_, "fo_recibo_rpa.fr3");
    ASSERT_EQ(paginas_.size(), 2);
    const QString p = semEspacos(paginas_[1]);
    EXPECT_TRUE(p.contains("Recibo nº " + QString::number(sem) + "/3/2024"));
    EXPECT_TRUE(p.contains("Recebi da empresa acima identificada, pela prestação de serviço de AUXILIAR, durante o mês "
                           "de março/2024, no valor de R$ 890,00 (OITOCENTOS E NOVENTA REAIS) conforme discriminativo "
                           "abaixo."))
        << p.toStdString();
    EXPECT_TRUE(linhaCom(paginas_[1], "Outros créditos").endsWith("1.000,00"));
    EXPECT_TRUE(linhaCom(paginas_[1], "Valor do serviço").endsWith("0,00"));
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

TEST_F(Recibos, ReciboDeProLaboreDosDiretores) {
    const int d = admiteCategoria("DIRETOR", "721");
    admiteCategoria("EMPREGADO", "101");
    calculado(d, 66, "5000.00");
    calculado(d, 501, "550.00");
    calculado(d, 903, "5000.00");
    calculado(d, 904, "550.00");
    calculado(d, 905, "4450.00");
    auto t = tela();
    t->DefineModelo(RelRecPagto::ProLabore);
    EXPECT_EQ(folha_->cdsFuncionarios().rowCount(), 1);
    t->Relatorio();
    EXPECT_EQ(modelo_, "fo_recibo_prolabore.fr3");
    ASSERT_EQ(paginas_.size(), 1);
    EXPECT_TRUE(semEspacos(paginas_[0]).contains(
        "Recebi da empresa acima identificada, a importância líquida supra de R$ 4.450,00 (QUATRO MIL QUATROCENTOS E "
        "CINQUENTA REAIS), referente ao Pró-Labore do mês de março/2024, deduzidos os descontos exigidos em leis."))
        << paginas_[0].toStdString();
    EXPECT_TRUE(linhaCom(paginas_[0], "Pró-labore").endsWith("5.000,00"));
}

TEST_F(Recibos, ModeloDoReciboValeSoParaRecibosEFolhaAnaliticaTemIndiceEDepartamentos) {
    const int a = admiteCategoria("ANA", "101"), b = admiteCategoria("BRUNO", "101");
    const int outro = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 2, 'ADMINISTRACAO', 1)",
         {outro, empresa});
    exec("UPDATE FO_F_DEPARTAMENTO SET ID_DEPARTAMENTO = ? WHERE ID_FUNCIONARIO = ?", {outro, b});
    mesSimples(a);
    mesSimples(b);
    auto t = tela();
    t->DefineModelo(RelRecPagto::Autonomo);   // hides all but the self-employed...
    t->DefineClassificacao(RelRecPagto::Todos);
    t->DefineImpressao(RelRecPagto::FolhaAnalitica);  // ...and then the analytic sheet is asked for
    t->porDepartamento = true;
    t->Relatorio();
    EXPECT_EQ(modelo_, "fo_folha_analitica.fr3");
    ASSERT_FALSE(paginas_.isEmpty());
    const QString p = paginas_[0];
    EXPECT_TRUE(p.contains("Folha Analítica"));
    EXPECT_TRUE(p.contains("Mensal março/2024"));
    // by department: ADMINISTRACAO (Bruno) before PRODUCAO (Ana)
    const qsizetype adm = p.indexOf("Departamento: ADMINISTRACAO"), prod = p.indexOf("Departamento: PRODUCAO");
    ASSERT_GE(adm, 0);
    ASSERT_GT(prod, adm);
    EXPECT_GT(p.indexOf("BRUNO"), adm);
    EXPECT_GT(p.indexOf("ANA", prod), prod);
    EXPECT_TRUE(linhaCom(p, "LIQUIDO A RECEBER").endsWith("925,00"));
    const auto& indice = folha_->Paginas().indice;
    QStringList nomes;
    std::function<void(const std::vector<zorv::rel::EntradaIndice>&)> junta = [&](const auto& v) {
        for (const auto& e : v) {
            nomes << e.texto;
            junta(e.filhos);
        }
    };
    junta(indice);
    EXPECT_EQ(nomes.filter("BRUNO").size(), 1);
    EXPECT_EQ(nomes.filter("ANA").size(), 1);

    // Without the tick: no department heading.
    t->porDepartamento = false;
    t->Relatorio();
    EXPECT_FALSE(paginas_[0].contains("Departamento:"));
}

// The analytic sheet by department, long enough for a second page: every
// page heads with the employer, its CNPJ, the month and the page; ZECA's
// block (33 lines) runs onto page 2 and goes on there under his department
// and name; the totals of each department and the general ones.
TEST_F(Recibos, FolhaAnaliticaTemCabecalhoDoEmpregadorTotaisEBlocoContinuadoComONome) {
    const int outro = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 2, 'ADMINISTRACAO', 1)",
         {outro, empresa});
    for (const char* nome : {"ANA", "BIA", "CAIO", "DUDA"}) {
        const int f = admiteCategoria(nome, "101");
        mesSimples(f);  // 1000.00, deductions 75.00, net 925.00
        if (QString(nome) == "BIA" || QString(nome) == "DUDA")
            exec("UPDATE FO_F_DEPARTAMENTO SET ID_DEPARTAMENTO = ? WHERE ID_FUNCIONARIO = ?", {outro, f});
    }
    const int z = admiteCategoria("ZECA", "101");
    const std::vector<int> proventos = codigos("C", 12), descontos = codigos("D", 21);
    ASSERT_EQ(proventos.size(), 12u);
    ASSERT_EQ(descontos.size(), 21u);
    for (int c : proventos) calculado(z, c, "100.00");
    for (int c : descontos) calculado(z, c, "10.00");
    calculado(z, 903, "1200.00");  // 12 x 100.00
    calculado(z, 904, "210.00");   // 21 x 10.00
    calculado(z, 905, "990.00");   // 1200.00 - 210.00

    auto t = tela();
    t->DefineImpressao(RelRecPagto::FolhaAnalitica);
    t->porDepartamento = true;
    t->Relatorio();
    ASSERT_EQ(paginas_.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString& p = paginas_[i];
        EXPECT_TRUE(p.contains("MATRIZ")) << i;
        EXPECT_TRUE(p.contains("CNPJ/CPF: 11.222.333/0001-81")) << i;
        EXPECT_TRUE(p.contains("Folha Analítica - Mensal março/2024")) << i;
        EXPECT_TRUE(p.contains("Competência: MARÇO/2024")) << i;
        EXPECT_TRUE(p.contains(QString("Folha %1 de 2").arg(i + 1))) << i;
    }
    // ZECA's lines on both pages, and on the second his name above them.
    const QString ultimoDesconto =
        escalar("SELECT PRONOM FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = ?", {empresa, descontos.back()}).toString();
    ASSERT_TRUE(paginas_[0].contains("ZECA"));
    const qsizetype nome = paginas_[1].indexOf("ZECA"), linha = paginas_[1].indexOf(ultimoDesconto);
    ASSERT_GE(linha, 0);
    ASSERT_GE(nome, 0);
    EXPECT_LT(nome, linha);
    const qsizetype departamento = paginas_[1].indexOf("Departamento: PRODUCAO");
    EXPECT_GE(departamento, 0);
    EXPECT_LT(departamento, nome);

    // Each total's label line, then the count and the sums under their
    // captions. ADMINISTRACAO: BIA and DUDA, 2 x 1000.00, 2 x 75.00,
    // 2 x 925.00; PRODUCAO: ANA, CAIO and ZECA, 1000.00 + 1000.00 + 1200.00,
    // 75.00 + 75.00 + 210.00, 925.00 + 925.00 + 990.00; general: 5200.00,
    // 510.00, 4690.00.
    const QStringList todas = paginas_.join('\n').split('\n');
    auto depois = [&](const QString& rotulo) {
        for (qsizetype i = 0; i + 1 < todas.size(); ++i)
            if (todas[i].contains(rotulo))
                for (qsizetype k = i + 1; k < todas.size(); ++k)
                    if (!todas[k].trimmed().isEmpty() && !todas[k].contains("Vencimentos")) return todas[k].simplified();
        return QString();
    };
    EXPECT_EQ(depois("Total do departamento: ADMINISTRACAO"), "Funcionários: 2 2.000,00 150,00 1.850,00");
    EXPECT_EQ(depois("Total do departamento: PRODUCAO"), "Funcionários: 3 3.200,00 360,00 2.840,00");
    EXPECT_EQ(depois("Total geral"), "Funcionários: 5 5.200,00 510,00 4.690,00");
    EXPECT_LT(paginas_.join('\n').indexOf("Total do departamento: ADMINISTRACAO"),
              paginas_.join('\n').indexOf("Departamento: PRODUCAO"));

    // Not by department: the general totals only.
    t->porDepartamento = false;
    t->Relatorio();
    EXPECT_FALSE(todasPaginas().contains("Total do departamento"));
    const QStringList semDepto = paginas_.join('\n').split('\n');
    bool geral = false;
    for (qsizetype i = 0; i + 1 < semDepto.size(); ++i)
        if (semDepto[i].contains("Total geral")) geral = true;
    EXPECT_TRUE(geral);
}

TEST_F(Recibos, ClassificacaoFiltraAListaESemMarcadoNaoImprime) {
    const std::vector<QString> categorias{"101", "701", "711", "721", "722"};
    for (const QString& c : categorias) admiteCategoria("CAT " + c, c);
    const int preliminar = admiteCategoria("PRELIMINAR", "101");
    alteraFuncionario(preliminar, "ESOCIAL_PRELIMINAR", 1);
    auto t = tela();
    auto visiveis = [&] {
        QStringList r;
        for (int i = 0; i < folha_->cdsFuncionarios().rowCount(); ++i) r << folha_->cdsFuncionarios().linha(i).OUT_FUNCAT;
        r.sort();
        return r;
    };
    const std::vector<std::pair<int, QStringList>> casos{
        {RelRecPagto::Todos, {"101", "701", "711", "721", "722"}},
        {RelRecPagto::SoFuncionarios, {"101"}},
        {RelRecPagto::SoDiretores, {"721", "722"}},
        {RelRecPagto::SoAutonomos, {"701", "711"}}};
    for (const auto& [c, esperado] : casos) {
        t->DefineClassificacao(c);
        EXPECT_EQ(visiveis(), esperado) << c;
    }
    // The other condition reloads the list, still without the preliminary.
    EXPECT_TRUE(t->DefineCondicao(0));
    t->DefineClassificacao(RelRecPagto::Todos);
    EXPECT_EQ(visiveis().size(), 5);

    folha_->SelecionaF(false);
    t->Relatorio();
    EXPECT_EQ(previews_, 0);
    ASSERT_FALSE(msgs_->textos().empty());
    EXPECT_EQ(msgs_->textos().back(), "Não há funcionários selecionados.");
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

// The screen's pick list is the report screens' shared panel: only the tick
// column ticks, and the condition that reloads the list ticks everyone and
// the button offers to clear them again.
TEST_F(Recibos, ListaDaTelaMarcaPelaColunaEReabreTodaMarcada) {
    admiteCategoria("ANA", "101");
    admiteCategoria("BRUNO", "101");
    zorv::TFrmRelRecPagto f(*folha_);
    f.sessao.empresa = empresa;
    f.sessao.movimento = QDate(2024, 3, 1);
    ASSERT_TRUE(f.Prepara());
    zorv::ModeloFuncionarios& lista = folha_->cdsFuncionarios();
    ASSERT_EQ(lista.rowCount(), 2);
    EXPECT_EQ(lista.Selecionados().size(), 2u);
    EXPECT_EQ(f.lista->btnSelecao->text(), "Desmarcar todos");

    emit f.lista->grid->clicked(lista.index(0, zorv::ModeloFuncionarios::ColNome));
    EXPECT_EQ(lista.Selecionados().size(), 2u);
    f.lista->btnSelecao->click();
    EXPECT_TRUE(lista.Selecionados().empty());
    EXPECT_EQ(f.lista->btnSelecao->text(), "Selecionar todos");

    f.rgCondicao->button(0)->click();
    EXPECT_EQ(lista.Selecionados().size(), 2u);
    EXPECT_EQ(f.lista->btnSelecao->text(), "Desmarcar todos");
    f.lista->btnSelecao->click();
    EXPECT_TRUE(lista.Selecionados().empty());
}

TEST_F(Recibos, ProcedimentoQueFalhaMostraErroSemPreviaENaoDeixaLinhas) {
    const int f = admite();
    mesSimples(f);
    // A slip procedure that writes its first row and then fails.
    folha_.reset();
    dm_.reset();
    zorv::ExecutorScript script({.banco = caminhoBanco().toStdString()});
    script.executarTexto(
        "SET TERM ^ ;\n"
        "CREATE OR ALTER PROCEDURE FO_SP_REL_RECIBOPAGTO (IN_ANO SMALLINT, IN_MES SMALLINT, IN_ID_FUNCIONARIO INTEGER,\n"
        "  IN_ID_EMPRESA INTEGER, IN_MOVIMENTO INTEGER, OUT_ID_RELATORIO INTEGER, OUT_DUPLICA VARCHAR(1),\n"
        "  IN_ORDER_DEPTO INTEGER, IN_ID_FO_CALCULAR INTEGER)\n"
        "AS BEGIN\n"
        "  INSERT INTO FO_TEMP_RECIBOPAGTO (ID_TMP, ID_SEQ) VALUES (:OUT_ID_RELATORIO, 1);\n"
        "  EXCEPTION DATA_BLOQUEADA 'falha simulada';\n"
        "END^\nSET TERM ; ^\n",
        "falha.sql");
    dm_ = std::make_unique<zorv::TDmConexaoSql>(pasta() + "/fb_con.ini", nomeConexao() + "_dm2");
    folha_ = std::make_unique<zorv::TFrmRelFolha>(*dm_);
    folha_->sessao = sessaoDaEmpresa();
    for (int impressao : {RelRecPagto::Recibos, RelRecPagto::FolhaAnalitica}) {
        msgs_->registros.clear();
        auto t = tela();
        t->DefineImpressao(impressao);
        t->Relatorio();
        EXPECT_EQ(previews_, 0);
        ASSERT_FALSE(msgs_->registros.empty());
        EXPECT_EQ(msgs_->registros.back().titulo, "Erro");
        EXPECT_EQ(linhasDeTrabalho(), 0);
    }
}

// The plan the engine gives a statement, prepared on its own (as SET
// PLANONLY shows it).
QString planoDe(QSqlDatabase db, const QString& sql) {
    isc_db_handle banco = *static_cast<const isc_db_handle*>(db.driver()->handle().constData());
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    if (isc_start_transaction(st, &tr, 1, &banco, static_cast<unsigned short>(sizeof tpb), tpb)) return "(transação)";
    isc_stmt_handle stmt = 0;
    QString plano = QStringLiteral("(não preparou: %1)").arg(sql);
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_allocate_statement(st, &banco, &stmt) == 0 &&
        isc_dsql_prepare(st, &tr, &stmt, 0, texto.constData(), SQL_DIALECT_V6, nullptr) == 0) {
        char item = isc_info_sql_get_plan;
        char buf[4096] = {};
        if (isc_dsql_sql_info(st, &stmt, 1, &item, sizeof buf, buf) == 0 && buf[0] == isc_info_sql_get_plan)
            plano = QString::fromUtf8(buf + 3, isc_vax_integer(buf + 1, 2)).simplified();
    }
    if (stmt) isc_dsql_free_statement(st, &stmt, DSQL_drop);
    isc_rollback_transaction(st, &tr);
    return plano;
}

// A statement of a procedure's stored source, from `inicio` to the first
// `fim` after it, with its variables as parameters (typed where the engine
// cannot tell their type).
QString comandoDoProcedimento(QSqlDatabase db, const char* procedimento, const char* inicio, const char* fim,
                              const std::map<QString, QString>& tipos = {}) {
    QSqlQuery q = zorv::executar(db, "SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?",
                                 {QString::fromLatin1(procedimento)});
    if (!q.next()) return QStringLiteral("(procedimento ausente)");
    const QString fonte = q.value(0).toString();
    const QRegularExpressionMatch i = QRegularExpression(QString::fromLatin1(inicio)).match(fonte);
    if (!i.hasMatch()) return QStringLiteral("(comando ausente)");
    const QRegularExpressionMatch f = QRegularExpression(QString::fromLatin1(fim)).match(fonte, i.capturedEnd());
    if (!f.hasMatch()) return QStringLiteral("(fim do comando ausente)");
    QString sql = fonte.mid(i.capturedStart(1), f.capturedStart() - i.capturedStart(1));
    const QRegularExpression variavel(QStringLiteral(":([A-Z_][A-Z0-9_]*)"));
    QString r;
    qsizetype de = 0;
    for (auto it = variavel.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        r += sql.mid(de, m.capturedStart() - de);
        const auto t = tipos.find(m.captured(1));
        r += t == tipos.end() ? QStringLiteral("?") : QStringLiteral("CAST(? AS %1)").arg(t->second);
        de = m.capturedEnd();
    }
    return r + sql.mid(de);
}

// The slips' statements are planned from the run (the batch, the run's
// rows, each employee's month): none reads the company's month by company
// or date, nor the establishment's employees, nor walks the run's rows for
// each employee. The template's lines are one query for the run.
TEST_F(Recibos, ComandosDosRecibosPartemDoLoteEDoMesDoFuncionario) {
    const QString semIndiceDaEmpresa = QStringLiteral("FO_EVENTOS_CALCULADOS_IDX1"),
                  semIndiceDaData = QStringLiteral("FO_EVENTOS_CALCULADOS_IDX3");
    struct Caso {
        const char* nome;
        QString sql;
        const char* exigido;  // a pattern the plan must hold
    };
    QSqlQuery q = zorv::executar(db(), "SELECT STREAM FROM SI_RELATORIOS WHERE NOME = 'fo_recibo_pagamento.fr3'");
    ASSERT_TRUE(q.next());
    const auto modelo = zorv::rel::CarregaModelo(q.value(0).toByteArray());
    ASSERT_TRUE(modelo->consulta("R") && modelo->consulta("L"));
    EXPECT_EQ(modelo->consulta("L")->chave, "ID_FUNCIONARIO");
    const Caso casos[] = {
        {"laço do procedimento",
         comandoDoProcedimento(db(), "FO_SP_REL_RECIBOPAGTO", "FOR\\s+(SELECT\\s)", "\\sINTO\\s"),
         "^PLAN (?:\\w+ \\()*EC INDEX \\(FO_EVENTOS_CALCULADOS_IDX4\\).*(?:JOIN|SORT) \\((?:JOIN \\()*"
         "C INDEX \\(PK_FO_CALCULAR\\)"},
        {"rubricas das bases",
         comandoDoProcedimento(db(), "FO_SP_REL_RECIBOPAGTORODAPE", "FOR\\s+(SELECT\\s)", "\\sINTO\\s",
                               {{"IN_DATA_MOV", "DATE"}}),
         "FO_EVENTOS_CALCULADOS (?:ORDER |INDEX \\()FO_EVENTOS_CALCULADOS_IDX4"},
        {"gravação das bases",
         QStringLiteral("UPDATE FO_TEMP_RECIBOPAGTO SET ID_SEQ = ID_SEQ ") +
             comandoDoProcedimento(db(), "FO_SP_REL_RECIBOPAGTORODAPE", "(?s)UPDATE\\s+FO_TEMP_RECIBOPAGTO\\s.*?(WHERE\\s)",
                                   ";"),
         "FO_TEMP_RECIBOPAGTO INDEX \\(FO_TEMP_RECIBOPAGTO_IDX1\\)"},
        {"consulta R do modelo", zorv::rel::ConverteParametros(modelo->consulta("R")->sql).sql,
         "PLAN (?:(?:JOIN|SORT) \\()+R (?:ORDER |INDEX \\()FO_TEMP_RECIBOPAGTO_IDX"},
        {"consulta L do modelo", zorv::rel::ConverteParametros(modelo->consulta("L")->sql).sql,
         "PLAN (?:(?:JOIN|SORT) \\()+R INDEX \\(FO_TEMP_RECIBOPAGTO_IDX\\d\\), EC INDEX \\(FO_EVENTOS_CALCULADOS_IDX4\\)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString plano = planoDe(db(), c.sql);
        EXPECT_TRUE(plano.contains(QRegularExpression(QString::fromLatin1(c.exigido)))) << plano.toStdString();
        EXPECT_FALSE(plano.contains(semIndiceDaEmpresa)) << plano.toStdString();
        EXPECT_FALSE(plano.contains(semIndiceDaData)) << plano.toStdString();
        EXPECT_FALSE(plano.contains(QStringLiteral("FO_TEMP_RECIBOPAGTO NATURAL")) ||
                     plano.contains(QStringLiteral("R NATURAL")))
            << plano.toStdString();
    }
}

}  // namespace
