// The termination documents of the termination tab: the termination form
// and the discharge or homologation term in one preview with the copies
// asked, the conference form, the FGTS guide with its variables, a missing
// template, and the work rows removed after every run.
#include "fixture_impressao.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "relatorios.h"

#include "teste_widgets.h"

#include <QMap>
#include <QSqlQuery>

#include <algorithm>

namespace {

using namespace zorv;
using zorv::teste::M;
using zorv::teste::texto;

QDate D(int d, int m, int a) { return QDate(a, m, d); }

// An acquisition period: its start, 1 open or 3 settled, and the days
// already taken of it.
struct Periodo {
    QDate inicio;
    int situacao = 1;
    int tomados = 0;
};

class RescisaoImpressao : public zorv::teste::FixtureImpressao {
protected:
    void TearDown() override {
        t_.reset();
        FixtureImpressao::TearDown();
    }
    // A dismissal on 14/06/2024 (unless told) of an employee admitted on
    // `admissao`, 2400.00 a month (unless told), with the acquisition
    // periods given (none unless told), calculated and shown on the tab.
    ControleRescisao& calcula(QDate admissao, QDate afastamento = D(14, 6, 2024), const char* salario = "2400",
                              const char* saldo = "2000.00", std::vector<Periodo> periodos = {}, int motivo = 2,
                              bool dissidio = false, int diasIndenizados = 0) {
        f_ = admite({.admissao = admissao, .salario = M(salario)});
        for (const Periodo& p : periodos) {
            const int id = escalar("SELECT GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1) FROM RDB$DATABASE").toInt();
            exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
                 "VALUES (?, ?, ?, ?)",
                 {id, f_, p.inicio, p.situacao});
            // taken in the period's concession year, in the days' count
            if (p.tomados > 0)
                exec("INSERT INTO FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, INICIO_GOZO, "
                     "TERMINO_GOZO, ABONO, SITUACAO, DIAS) VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS_G, 1), ?, ?, ?, "
                     "0, 1, ?)",
                     {id, p.inicio.addYears(1), p.inicio.addYears(1).addDays(p.tomados - 1), p.tomados});
        }
        rescisao::EntradaRescisao& e = e_;
        e = {};
        e.idFuncionario = f_;
        e.motivo = motivo;
        e.aviso = e.afastamento = afastamento;
        e.diasIndenizados = diasIndenizados;
        e.projecao = afastamento.addDays(diasIndenizados);
        e.pagamento = afastamento.addDays(3);
        e.saldoFgts = M(saldo);
        dissidio_ = dissidio;
        rescisao::Calcula(db(), e, D(1, afastamento.month(), afastamento.year()), dissidio);
        t_ = std::make_unique<ControleCalculo>(sessaoDoMes(afastamento.year(), afastamento.month()));
        EXPECT_TRUE(t_->FormShow());
        t_->MudaAba(ControleCalculo::AbaRescisao);
        t_->MudaFuncionario(t_->dm.IndiceFuncionario(f_));
        return t_->rescisaoAba;
    }
    // The last termination calculated again, as the tab does.
    void recalcula() { rescisao::Calcula(db(), e_, D(1, e_.afastamento.month(), e_.afastamento.year()), dissidio_); }
    // The form's rows of the month (all kinds, or 'C' earnings, 'D'
    // deductions), in the order they print; the work rows removed after.
    struct Linha {
        QString tipo;   // "C", "D", "I"
        QString campo;  // "-" for none
        int codigo;
        QString nome;
        Moeda valor;
    };
    std::vector<Linha> termo(int ano, int mes, const char* tipo = "A") {
        const int temp = escalar("SELECT OUT_ID_TEMP FROM FO_SP_REL_TERMORESCICAO(?, ?, ?, ?)",
                                 {ano, mes, f_, QString::fromLatin1(tipo)})
                             .toInt();
        std::vector<Linha> r;
        QSqlQuery q = executar(db(),
                               "SELECT TRIM(TIPO), COALESCE(CAMPO, '-'), ID_PRODCOD, NOME, CAST(VALOR AS VARCHAR(20)) "
                               "FROM FO_TEMP_RESCISAO WHERE ID_TEMP = ? ORDER BY ID_SEQ",
                               {temp});
        while (q.next())
            r.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                         M(q.value(4).toString().toLatin1().constData())});
        exec("DELETE FROM FO_TEMP_RESCISAO WHERE ID_TEMP = ?", {temp});
        return r;
    }
    // The form's vacation earnings (27, 28, 39, 75, 76, 79) of the month, in
    // the order they print: "field|code|name|value".
    QStringList ferias(int ano, int mes) {
        QStringList r;
        for (const Linha& l : termo(ano, mes, "C"))
            if (l.codigo == 27 || l.codigo == 28 || l.codigo == 39 || l.codigo == 75 || l.codigo == 76 ||
                l.codigo == 79)
                r << l.campo + '|' + QString::number(l.codigo) + '|' + l.nome + '|' + QString::fromStdString(l.valor.texto(2));
        return r;
    }
    // The acquisition periods the termination kept for its form.
    int periodosGuardados() {
        return escalar("SELECT COUNT(*) FROM FO_RESC_FERIAS_PERIODOS WHERE ID_FUNCIONARIO = ?", {f_}).toInt();
    }
    int linhasDeTrabalho() {
        QSqlQuery q = executar(dm_->conexao(), "SELECT COUNT(*) FROM FO_TEMP_RESCISAO");
        return q.next() ? q.value(0).toInt() : -1;
    }

    std::unique_ptr<ControleCalculo> t_;
    int f_ = 0;
    rescisao::EntradaRescisao e_;
    bool dissidio_ = false;
};

TEST_F(RescisaoImpressao, TermoEAnexoNumaVisualizacao) {
    ControleRescisao& r = calcula(D(1, 2, 2024));
    ASSERT_EQ(r.campos.motivo, 2);
    GravadorDeMensagens g;
    r.ImprimeRescisao(host_.get());
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(previews_, 1);
    // 2 copies of the form, then 4 of the term: six pages
    EXPECT_EQ(paginas_, 6);
    EXPECT_EQ(conta("Empregado: FUNCIONARIO TESTE"), 6);
    // the title once on each of the six pages, never again from the parent
    // template's title band on the first page of the form and of the term
    EXPECT_EQ(conta("Termo de Rescisão de Contrato de Trabalho"), 6);
    // less than a year of service: the discharge term
    EXPECT_EQ(conta("Termo de quitação de rescisão"), 4);
    EXPECT_EQ(conta("Termo de homologação de rescisão"), 0);
    // the rows by their codes, the fine among the informative ones
    EXPECT_TRUE(contem("13º SALÁRIO RESCISÃO"));
    EXPECT_TRUE(contem("FGTS 40% S/DEPOSITOS"));
    EXPECT_EQ(linhasDeTrabalho(), 0);
    // the PDF the preview proposes names the employee and the month
    EXPECT_EQ(host_->NomeArquivoPdf, "Termo de Rescisão de Contrato de Trabalho - FUNCIONARIO TESTE - 06-2024.pdf");

    // the homologation annex asked for
    r.campos.anexoHomologacao = true;
    r.ImprimeRescisao(host_.get());
    EXPECT_EQ(conta("Termo de homologação de rescisão"), 4);
    EXPECT_EQ(conta("Termo de quitação de rescisão"), 0);

    // no copies: the conference form
    r.campos.viasTermo = r.campos.viasAnexo = 0;
    r.ImprimeRescisao(host_.get());
    EXPECT_EQ(previews_, 3);
    EXPECT_TRUE(contem("Conferência Rescisão"));
    EXPECT_EQ(host_->NomeArquivoPdf, "Conferência Rescisão - FUNCIONARIO TESTE - 06-2024.pdf");
    EXPECT_TRUE(contem("FGTS 40% S/DEPOSITOS"));
}

TEST_F(RescisaoImpressao, LiquidoEMultasDoTermo) {
    // Admitted on 01/02/2024, dismissed on 14/06/2024, 2400.00 a month (no
    // acquisition period recorded: no vacation): salary 14 days = 1120.00;
    // 13th 4 twelfths = 800.00; INSS 7.5 % of 1120.00 = 84.00 and of
    // 800.00 = 60.00. Net 1920.00 - 144.00 = 1776.00, which the settlement
    // (514) pays: it is the document's net, not a deduction.
    ControleRescisao& r = calcula(D(1, 2, 2024));
    r.campos.viasAnexo = 0;
    r.campos.viasTermo = 1;
    r.ImprimeRescisao(host_.get());
    EXPECT_TRUE(contem("Bruto: 1.920,00")) << textos_.join('|').toStdString();
    EXPECT_TRUE(contem("Deduções: 144,00"));
    EXPECT_TRUE(contem("Líquido: 1.776,00"));
    EXPECT_FALSE(contem("514"));
    // The fines are the worker's 40 % (Lei 8.036/1990 art. 18 § 1) of the
    // deposits, one row each, no employer's contribution in 2024 (ended by
    // Lei 13.932/2019 art. 12): on the settlement's FGTS (1120.00 x 8 % =
    // 89.60) 35.84; on the 13th's (800.00 x 8 % = 64.00) 153.60 x 40 % =
    // 61.44 - 35.84 = 25.60; on the balance of 2000.00, 2153.60 x 40 % =
    // 861.44 - 61.44 = 800.00.
    EXPECT_TRUE(contem("MULTA FGTS 40% S/QUITACAO"));
    EXPECT_TRUE(contem("35,84"));
    EXPECT_TRUE(contem("MULTA FGTS 40% S/13 SALARIO"));
    EXPECT_TRUE(contem("25,60"));
    EXPECT_TRUE(contem("MULTA FGTS 40% S/DEPOSITOS"));
    EXPECT_TRUE(contem("800,00"));
    EXPECT_FALSE(contem("CONTRIB. SOCIAL"));
    EXPECT_FALSE(contem("1.000,00"));  // never the old 50 %
}

// 3000.00 a month, admitted 01/02/2021, dismissed 10/03/2025 with the
// 2022/23 period never taken and the running one. The 2022/23 period pays
// 30 days x 100.00 = 3000.00 (27), doubled since its concession period
// ended on 31/01/2024 (CLT arts. 134 and 137: 75 = 3000.00, its third 76 =
// 1000.00); the running one 1 twelfth, 2.5 days = 250.00 (28, field 65;
// CLT art. 146 sole paragraph); 39 = (3000.00 + 250.00) / 3 = 1083.33.
// The form names each acquisition period on its own line with its
// doubling inside it (CLT art. 477 § 2, TST Súmula 330: the receipt
// discharges the parcels it names): one period prints field 66 whole,
// 3000.00 + 3000.00 = 6000.00; its third 68.1 = 1083.33 x 3000.00 /
// 3250.00 = 999.9969 -> 1000.00, with 76's 1000.00 inside, 2000.00; the
// proportional vacation's third 68.2 = 1083.33 - 1000.00 = 83.33. The
// INSS's 112.1 prints as it is; the informative FGTS rows and the fines
// print no field, and no row prints "0".
// A termination calculated before the periods were kept prints as it did:
// 27 and its doubling 75 the sub-fields of 66, the thirds 39 and 76 of 68,
// in the rubrics' order; so does a 27 the clerk typed (3500.00: no period
// stands for it, and the termination then writes no doubling; 39 =
// (3500.00 + 250.00) / 3 = 1250.00).
TEST_F(RescisaoImpressao, SubcamposDoTermoESemCampoNoFgts) {
    ControleRescisao& r = calcula(
        D(1, 2, 2021), D(10, 3, 2025), "3000", "2000.00",
        {{D(1, 2, 2021), 3}, {D(1, 2, 2022), 1}, {D(1, 2, 2023), 3}, {D(1, 2, 2024), 3}, {D(1, 2, 2025), 1}});
    const QString periodo = QStringLiteral("FÉRIAS VENCIDAS PER. AQUISITIVO 01/02/2022 A 31/01/2023 EM DOBRO");
    EXPECT_EQ(ferias(2025, 3),
              (QStringList{"66|27|" + periodo + "|6000.00", "65|28|FERIAS PROPORCIONAIS|250.00",
                           "68.1|39|1/3 " + periodo + "|2000.00", "68.2|39|1/3 FERIAS IND/PROP|83.33"}));
    QMap<int, QString> campos;
    QStringList fgts;
    for (const Linha& l : termo(2025, 3)) {
        if (l.tipo == QLatin1String("I")) fgts << l.campo;
        else campos.insert(l.codigo, l.campo);
    }
    EXPECT_EQ(campos.value(501), "112.1");
    EXPECT_FALSE(campos.values().contains("0"));
    // the FGTS of the settlement and of the 13th, their fines and the fine on
    // the balance
    EXPECT_EQ(fgts.size(), 5);
    EXPECT_EQ(fgts.count("-"), fgts.size()) << fgts.join(',').toStdString();

    // On the page: each field once, the period's name whole within its
    // column.
    float folga = -1;
    const auto gancho = TRelatorios::GanchoPreview;
    TRelatorios::GanchoPreview = [&](TRelatorios& rel) {
        gancho(rel);
        folga = 1e9f;
        for (const auto& p : rel.Paginas().paginas)
            for (const auto& i : p.itens)
                if (i.texto.contains(QStringLiteral("PER. AQUISITIVO")))
                    for (const auto& l : i.linhas) folga = std::min(folga, i.largura - 2 * i.recuo - l.largura);
    };
    r.campos.viasTermo = 1;
    r.campos.viasAnexo = 0;
    r.ImprimeRescisao(host_.get());
    TRelatorios::GanchoPreview = gancho;
    EXPECT_EQ(previews_, 1);
    for (const char* campo : {"66", "68.1", "68.2", "65", "112.1"})
        EXPECT_EQ(textos_.count(QString::fromLatin1(campo)), 1) << campo;
    EXPECT_FALSE(textos_.contains("66.1"));
    EXPECT_FALSE(textos_.contains("0"));
    EXPECT_EQ(conta(periodo), 2);
    EXPECT_GE(folga, 0.f);
    EXPECT_FALSE(contem("MULTA SOBRE FERIAS VENCIDA"));
    EXPECT_TRUE(contem("MULTA FGTS 40% S/DEPOSITOS"));
    EXPECT_EQ(linhasDeTrabalho(), 0);

    exec("DELETE FROM FO_RESC_FERIAS_PERIODOS WHERE ID_FUNCIONARIO = ?", {f_});
    EXPECT_EQ(ferias(2025, 3),
              (QStringList{"66.1|27|FERIAS VENCIDAS|3000.00", "65|28|FERIAS PROPORCIONAIS|250.00",
                           "68.1|39|1/3 FERIAS IND/PROP|1083.33", "66.2|75|MULTA SOBRE FERIAS VENCIDA|3000.00",
                           "68.2|76|1/3 DE MULTA SOBRE FERIAS VENCIDA|1000.00"}));

    lanca(f_, {.codigo = 27, .ano = 2025, .mes = 3, .valor = M("3500.00")});
    recalcula();
    EXPECT_EQ(periodosGuardados(), 0);
    EXPECT_EQ(ferias(2025, 3), (QStringList{"66|27|FERIAS VENCIDAS|3500.00", "65|28|FERIAS PROPORCIONAIS|250.00",
                                            "68|39|1/3 FERIAS IND/PROP|1250.00"}));
}

// Each complete acquisition period is its own line of field 66 with its
// doubling inside it, and its third its own line of 68 (CLT art. 477 § 2,
// TST Súmula 330), the proportional vacation's third the next line of 68.
// 3000.00 a month (100.00 a day), admitted 01/02/2021, dismissed on
// 10/04/2025 without notice; the running period from 01/02/2025 pays 2
// twelfths (10 days of April are less than 15, CLT art. 146 sole
// paragraph), 5 days = 500.00 (28). A complete period pays 30 days less
// those taken (CLT art. 130): 13 taken leave 17, 1700.00. A period is
// doubled when its concession period, the 12 months after it (CLT art.
// 134), ended before the departure (CLT art. 137): 2022/23 (31/01/2024)
// and 2023/24 (31/01/2025) are, 2024/25 (31/01/2026) is not.
// The lines share the rubrics in proportion, each rounded to the cent, the
// last taking what is left: 27 by the periods' values, 75 and 76 by their
// doublings, 39 by 27's shares against 27 + 28 (+ 79).
TEST_F(RescisaoImpressao, CadaPeriodoAquisitivoNaSuaLinha) {
    const QString p22 = QStringLiteral("FÉRIAS VENCIDAS PER. AQUISITIVO 01/02/2022 A 31/01/2023 EM DOBRO");
    const QString p23 = QStringLiteral("FÉRIAS VENCIDAS PER. AQUISITIVO 01/02/2023 A 31/01/2024 EM DOBRO");
    const QString p24 = QStringLiteral("FÉRIAS VENCIDAS PER. AQUISITIVO 01/02/2024 A 31/01/2025");
    struct Caso {
        const char* nome;
        std::vector<Periodo> periodos;
        const char *r27, *r75, *r39, *r76;
        QStringList linhas;
    } casos[] = {
        // 2023/24 doubled, 30 days 3000.00; 2024/25 simple, 13 taken, 1700.00.
        // 27 = 4700.00; 75 = 3000.00, 76 = 1000.00; 39 = (4700.00 + 500.00)
        // / 3 = 1733.33. 66.1 = 3000.00 + 3000.00; 66.2 = 4700.00 - 3000.00.
        // 68.1 = 1733.33 x 3000.00 / 5200.00 = 999.998 -> 1000.00, + 76's
        // 1000.00; 68.2 = 1733.33 x 1700.00 / 5200.00 = 566.6656 -> 566.67;
        // 68.3 = 1733.33 - 1000.00 - 566.67 = 166.66.
        {"uma em dobro e uma simples",
         {{D(1, 2, 2021), 3}, {D(1, 2, 2022), 3}, {D(1, 2, 2023), 1}, {D(1, 2, 2024), 1, 13}, {D(1, 2, 2025), 1}},
         "4700.00", "3000.00", "1733.33", "1000.00",
         {"66.1|27|" + p23 + "|6000.00", "66.2|27|" + p24 + "|1700.00", "65|28|FERIAS PROPORCIONAIS|500.00",
          "68.1|39|1/3 " + p23 + "|2000.00", "68.2|39|1/3 " + p24 + "|566.67", "68.3|39|1/3 FERIAS IND/PROP|166.66"}},
        // 2022/23 doubled, 13 taken, 1700.00; 2023/24 doubled, 3000.00. 27 =
        // 4700.00; 75 = 4700.00, 76 = 4700.00 / 3 = 1566.67; 39 = 1733.33.
        // 66.1 = 1700.00 + 4700.00 x 1700.00 / 4700.00 = 3400.00; 66.2 =
        // 3000.00 + 3000.00. 68.1 = 1733.33 x 1700.00 / 5200.00 = 566.67, +
        // 1566.67 x 1700.00 / 4700.00 = 566.6679 -> 566.67, = 1133.34; 68.2 =
        // 1000.00 + (1566.67 - 566.67) = 2000.00; 68.3 = 166.66.
        {"duas em dobro",
         {{D(1, 2, 2021), 3}, {D(1, 2, 2022), 1, 13}, {D(1, 2, 2023), 1}, {D(1, 2, 2024), 3}, {D(1, 2, 2025), 1}},
         "4700.00", "4700.00", "1733.33", "1566.67",
         {"66.1|27|" + p22 + "|3400.00", "66.2|27|" + p23 + "|6000.00", "65|28|FERIAS PROPORCIONAIS|500.00",
          "68.1|39|1/3 " + p22 + "|1133.34", "68.2|39|1/3 " + p23 + "|2000.00", "68.3|39|1/3 FERIAS IND/PROP|166.66"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        calcula(D(1, 2, 2021), D(10, 4, 2025), "3000", "2000.00", c.periodos);
        const auto rubrica = [&](int codigo) { return valor(1, f_, codigo, 2025, 4); };
        ASSERT_EQ(rubrica(27), M(c.r27));
        ASSERT_EQ(rubrica(75), M(c.r75));
        ASSERT_EQ(rubrica(39), M(c.r39));
        ASSERT_EQ(rubrica(76), M(c.r76));
        const QStringList linhas = ferias(2025, 4);
        EXPECT_EQ(linhas.join('\n').toStdString(), c.linhas.join('\n').toStdString());
        // the lines of a field add up to its rubrics to the cent
        Moeda f66, f68;
        for (const QString& l : linhas) {
            const Moeda v = M(l.section('|', 3).toLatin1().constData());
            if (l.startsWith(QLatin1String("66"))) f66 = f66 + v;
            if (l.startsWith(QLatin1String("68"))) f68 = f68 + v;
        }
        EXPECT_EQ(f66, rubrica(27) + rubrica(75));
        EXPECT_EQ(f68, rubrica(39) + rubrica(76));
        // calculated again: the same periods, once
        recalcula();
        EXPECT_EQ(periodosGuardados(), 2);
        EXPECT_EQ(ferias(2025, 4).join('\n').toStdString(), c.linhas.join('\n').toStdString());
        t_.reset();
    }
}

// The form names each parcel under its own field (CLT art. 477 § 2: the
// receipt discharges the parcels it names): the indemnity of Lei 7.238/1984
// art. 9 for a dismissal in the 30 days before the union's date-base (72,
// one salary, 2400.00) prints in its field 95. A reason without a notice
// prints no notice date: a dismissal for cause (CLT art. 482) gives none.
TEST_F(RescisaoImpressao, CampoDoArtigoNonoEAvisoSoComAviso) {
    ControleRescisao& r = calcula(D(1, 2, 2023), D(14, 6, 2024), "2400", "2000.00", {}, 2, true);
    r.campos.viasTermo = 1;
    r.campos.viasAnexo = 0;
    r.ImprimeRescisao(host_.get());
    const int i = textos_.indexOf(QStringLiteral("LEI 7238/84 ART-NONO"));
    ASSERT_GE(i, 2) << textos_.join('|').toStdString();
    EXPECT_EQ(textos_[i - 2], QStringLiteral("95"));
    EXPECT_EQ(textos_[i + 1], QStringLiteral("2.400,00"));
    EXPECT_TRUE(contem("Aviso prévio: 14/06/2024"));
    t_.reset();

    ControleRescisao& causa = calcula(D(1, 2, 2023), D(14, 6, 2024), "2400", "2000.00", {}, 1);
    causa.campos.viasTermo = 1;
    causa.campos.viasAnexo = 0;
    causa.ImprimeRescisao(host_.get());
    EXPECT_TRUE(contem("Afastamento: 14/06/2024")) << textos_.join('|').toStdString();
    EXPECT_FALSE(contem("Aviso prévio: 14/06/2024"));
    EXPECT_TRUE(contem("Aviso prévio:"));
}

// A vacation enjoyed before the departure and carried into the month (its
// pay 9 = 1500.00 and third 37 = 500.00, paid by the vacation receipt,
// which discharged them) takes no field of the form: field 71 is the
// notice's vacation alone and 68 the termination's third alone. Dismissed
// on 14/06/2024 with 30 indemnified days, 2400.00 a month, the period
// from 01/02/2024 open: 28 = 4 twelfths = 10 days = 800.00 (65), 79 = the
// fifth twelfth the projection to 14/07 adds, 2.5 days = 200.00 (71), 39 =
// (800.00 + 200.00) / 3 = 333.33 (68).
TEST_F(RescisaoImpressao, FeriasDoReciboSemCampoDoTermo) {
    calcula(D(1, 2, 2023), D(14, 6, 2024), "2400", "2000.00", {{D(1, 2, 2024), 1}}, 2, false, 30);
    for (const auto& [codigo, valor] : {std::pair{9, "1500.00"}, std::pair{37, "500.00"}})
        exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
             "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) SELECT "
             "GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), ?, PROCOD, 2024, 6, 1, ID_FO_EVENTOS, ID_EMPRESA, "
             "(SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?), 0, 0, ? FROM FO_EVENTOS "
             "WHERE ID_EMPRESA = ? AND PROCOD = ?",
             {f_, f_, QString::fromLatin1(valor), empresa, codigo});
    QMap<int, QString> linhas;
    for (const Linha& l : termo(2024, 6, "C")) linhas.insert(l.codigo, l.campo + '=' + QString::fromStdString(l.valor.texto(2)));
    EXPECT_EQ(linhas.value(79), "71=200.00");
    EXPECT_EQ(linhas.value(39), "68=333.33");
    EXPECT_EQ(linhas.value(28), "65=800.00");
    EXPECT_EQ(linhas.value(9), "-=1500.00");
    EXPECT_EQ(linhas.value(37), "-=500.00");
}

// What the vacation receipt paid and discharged stays off the form (CLT
// art. 477 § 2; TST Súmula 330): its pay 9, third 37 and the advance the
// month takes back (513) leave it, and the receipt's own withholding of the
// month's days comes off the month's INSS line, or is the income tax the
// termination gives back, so the form still nets the settlement (514).
// 3000.00 a month, 20 % of the gross to alimony, 30 days of vacation from
// 16/04/2024 (the receipt: 9 = 3000.00, 37 = 1000.00, INSS 1412.00 x 7.5 %
// = 105.90 + 1254.68 x 9 % = 112.9212 + 1333.32 x 12 % = 159.9984 -> 378.82;
// alimony 800.00; IRRF on 4000.00 - 378.82 - 800.00 = 2821.18 at 7.5 % =
// 211.5885 - 169.44 = 42.15; net + alimony 3579.03, 1789.52 for April's 15
// days and 1789.51 for May's).
// - dismissed on 24/05/2024 (33 days of notice): May carries 9 = 1500.00,
//   37 = 500.00, 513 = 1789.51; the receipt withheld for those 15 days
//   2000.00 - 1789.51 = 210.49: INSS 378.82 x 15 / 30 = 189.41 and income
//   tax 42.15 x 15 / 30 = 21.075 -> 21.08, which May does not withhold
//   again: given back. May's INSS on 900.00 + 2000.00 = 2900.00: 105.90 +
//   112.9212 + 233.32 x 12 % = 27.9984 -> 246.82; the form's 246.82 - 189.41
//   = 57.41.
// - 20 days from 02/05/2024, dismissed on 31/05/2024 (the receipt in the
//   termination's month): 9 = 2000.00, 37 = 666.67, INSS 105.90 + 1254.67 x
//   9 % = 112.9203 -> 218.82, alimony 533.33, no income tax (2666.67 -
//   218.82 - 533.33 = 1914.52, exempt), 513 = 2666.67 - 218.82 = 2447.85:
//   the whole INSS is the receipt's. May's INSS on 1000.00 + 2666.67 =
//   3666.67: 105.90 + 112.9212 + 999.99 x 12 % = 119.9988 -> 338.82; the
//   form's 338.82 - 218.82 = 120.00, no tax line.
// - admitted on 01/03/2022, the vacation of 16/04/2024 pays the overdue
//   period doubled (CLT art. 137): the receipt adds 75 = 3000.00 and 76 =
//   1000.00 (no INSS, Lei 8.212/1991 art. 28 § 9 "d"); IRRF on 8000.00 -
//   378.82 - 800.00 = 6821.18 at 27.5 % = 1875.82 - 896.00 = 979.82; net +
//   alimony 6641.36, 3320.68 a month. May carries 9 1500.00, 37 500.00 and
//   the doubling's second half, 75 1500.00 and 76 500.00: all off the form;
//   4000.00 - 3320.68 = 679.32 withheld for May's days: INSS 189.41 (May's
//   INSS the same 246.82, the doubling being no contribution salary) and
//   979.82 x 15 / 30 = 489.91 of tax given back.
TEST_F(RescisaoImpressao, ParcelasDoReciboDeFeriasForaDoTermo) {
    struct Caso {
        QDate admissao, inicio;
        int dias;
        QDate afastamento;
        int aviso;
        const char *adiantamento, *inssMes, *inssTermo, *devolvido;
    } casos[] = {
        {D(1, 3, 2023), D(16, 4, 2024), 30, D(24, 5, 2024), 33, "1789.51", "246.82", "57.41", "21.08"},
        {D(1, 3, 2023), D(2, 5, 2024), 20, D(31, 5, 2024), 33, "2447.85", "338.82", "120.00", nullptr},
        {D(1, 3, 2022), D(16, 4, 2024), 30, D(24, 5, 2024), 36, "3320.68", "246.82", "57.41", "489.91"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString());
        t_.reset();
        f_ = admite({.admissao = c.admissao, .salario = M("3000")});
        alteraFuncionario(f_, "FUNPEN", texto(M("20")));
        alteraFuncionario(f_, "P_ALIM_TIPO", "B");
        for (QDate inicio = c.admissao; inicio <= D(1, 3, 2024); inicio = inicio.addYears(1))
            exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
                 "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, ?, 1)",
                 {f_, inicio});
        {
            // the overdue period's vacation paid doubled (CLT art. 137)
            GravadorDeMensagens dobra;
            dobra->respostas = {true};
            ControleCalculo v(sessaoDoMes(c.inicio.year(), c.inicio.month()));
            ASSERT_TRUE(v.FormShow());
            v.MudaAba(ControleCalculo::AbaFerias);
            v.MudaFuncionario(v.dm.IndiceFuncionario(f_));
            v.ferias.campos.inicio = c.inicio;
            v.ferias.campos.dias = c.dias;
            v.ferias.SaiDias();
            v.ferias.campos.abono = 0;
            v.ferias.campos.pagamento = c.inicio.addDays(-3);
            v.ferias.campos.decimo = false;
            ASSERT_TRUE(v.ferias.CalcularFerias(QLatin1Char('N')));
        }
        rescisao::EntradaRescisao e;
        e.idFuncionario = f_;
        e.motivo = 2;
        e.aviso = e.afastamento = c.afastamento;
        e.diasIndenizados = c.aviso;
        e.projecao = c.afastamento.addDays(c.aviso);
        e.pagamento = c.afastamento.addDays(3);
        e.saldoFgts = M("2000.00");
        rescisao::Calcula(db(), e, D(1, 5, 2024), false);
        EXPECT_EQ(valor(1, f_, 513, 2024, 5), M(c.adiantamento));
        EXPECT_EQ(valor(1, f_, 501, 2024, 5), M(c.inssMes));

        QMap<QString, Moeda> linhas;
        Moeda liquido;
        for (const Linha& l : termo(2024, 5)) {
            linhas.insert(l.tipo + QString::number(l.codigo), l.valor);
            if (l.tipo == QLatin1String("C")) liquido += l.valor;
            if (l.tipo == QLatin1String("D")) liquido -= l.valor;
        }
        for (const char* fora : {"C9", "C37", "C75", "C76", "D513"})
            EXPECT_FALSE(linhas.contains(QString::fromLatin1(fora))) << fora;
        EXPECT_EQ(linhas.value(QStringLiteral("D501")), M(c.inssTermo));
        if (c.devolvido) {
            EXPECT_EQ(linhas.value(QStringLiteral("C503")), M(c.devolvido));
        } else {
            EXPECT_FALSE(linhas.contains(QStringLiteral("C503")));
        }
        EXPECT_FALSE(linhas.contains(QStringLiteral("D503")));
        EXPECT_EQ(liquido, valor(1, f_, 514, 2024, 5));
    }
}

// A field's code prints as the clerk typed it: the form's sub-fields run
// 66.1, 66.2 ... 66.10, so the proportional vacation (28) coded "66.10"
// and its third (39) coded "66.1" print apart, each as typed.
TEST_F(RescisaoImpressao, CodigoDoCampoComoDigitado) {
    ControleRescisao& r = calcula(D(1, 2, 2023), D(14, 6, 2024), "2400", "2000.00", {{D(1, 2, 2024), 1}}, 2, false, 30);
    exec("UPDATE FO_EVENTOS SET CODRESCISAO = '66.10' WHERE ID_EMPRESA = ? AND PROCOD = 28", {empresa});
    exec("UPDATE FO_EVENTOS SET CODRESCISAO = '66.1' WHERE ID_EMPRESA = ? AND PROCOD = 39", {empresa});
    QMap<int, QString> campos;
    for (const Linha& l : termo(2024, 6, "C")) campos.insert(l.codigo, l.campo);
    EXPECT_EQ(campos.value(28), "66.10");
    EXPECT_EQ(campos.value(39), "66.1");

    r.campos.viasTermo = 1;
    r.campos.viasAnexo = 0;
    r.ImprimeRescisao(host_.get());
    EXPECT_EQ(previews_, 1);
    for (const char* campo : {"66.10", "66.1"})
        EXPECT_EQ(textos_.count(QString::fromLatin1(campo)), 1) << campo;
}

TEST_F(RescisaoImpressao, MaisDeUmAnoDaHomologacao) {
    ControleRescisao& r = calcula(D(1, 2, 2023));
    r.campos.viasTermo = 0;
    r.campos.viasAnexo = 1;
    r.ImprimeRescisao(host_.get());
    EXPECT_EQ(paginas_, 1);
    EXPECT_EQ(conta("Termo de homologação de rescisão"), 1);
}

TEST_F(RescisaoImpressao, GuiaDoFgts) {
    ControleRescisao& r = calcula(D(1, 2, 2023));
    // From 01/03/2024 the termination's FGTS is collected by the FGTS
    // Digital's guide, issued from the eSocial (Lei 14.438/2022; Portaria
    // MTE 240/2024): a GRFC of a departure on 14/06/2024 is asked first,
    // as the GRRF file is, and "Não" prints nothing.
    const QString aviso =
        "Desde a competência 03/2024 o FGTS rescisório é recolhido pelo FGTS Digital, com a guia emitida a partir do "
        "eSocial. A GRFC da rescisão com afastamento em 14/06/2024 não substitui essa guia.\r\nImprimir a GRFC mesmo "
        "assim?";
    {
        GravadorDeMensagens g;
        g->respostas = {false};
        r.ImprimeGrfc(host_.get());
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("GRFC"));
        EXPECT_EQ(g->registros[0].texto, aviso);
        EXPECT_EQ(previews_, 0);
    }
    GravadorDeMensagens g;
    g->respostas = {true};
    r.ImprimeGrfc(host_.get());
    EXPECT_EQ(g->textos(), std::vector<QString>{aviso});
    EXPECT_EQ(previews_, 1);
    EXPECT_TRUE(contem("GRFC"));
    EXPECT_EQ(host_->NomeArquivoPdf, "GRFC - FUNCIONARIO TESTE - 06-2024.pdf");
    EXPECT_TRUE(contem("Código: I1"));
    EXPECT_TRUE(contem("Categoria: 01"));
    EXPECT_TRUE(contem("Aviso prévio: 2"));
    EXPECT_TRUE(contem("Movimentação: 14/06/2024"));
    EXPECT_TRUE(contem("Recolhimento: 17/06/2024"));
    // the month's remuneration: 14 days x 80.00
    EXPECT_TRUE(contem("1.120,00"));
}

TEST_F(RescisaoImpressao, GuiaDoFgtsComAMultaDaLeiDaData) {
    // 2500.00 a month, admitted on 01/02/2017, dismissed without cause on
    // the month's last day with 20,000.00 on the account.
    //   30/06/2024: 35 = 2500.00 x 8 % = 200.00, 19 = 2500.00 / 12 x 6 =
    //   1250.00, 36 = 100.00; the fine 40 % of 20,300.00 = 8,120.00 (Lei
    //   8.036/1990 art. 18 § 1); no contribution since 01/01/2020 (Lei
    //   13.932/2019 art. 12): total 300.00 + 8,120.00 = 8,420.00.
    ControleRescisao& r = calcula(D(1, 2, 2017), D(30, 6, 2024), "2500", "20000.00");
    {
        GravadorDeMensagens g;
        g->respostas = {true};  // the FGTS Digital's warning: print it
        r.ImprimeGrfc(host_.get());
    }
    EXPECT_TRUE(contem("Multa rescisória"));
    EXPECT_TRUE(contem("8.120,00")) << textos_.join('|').toStdString();
    EXPECT_FALSE(contem("Contribuição social"));
    EXPECT_TRUE(contem("8.420,00"));
    t_.reset();
    //   30/11/2019: 35 = 200.00, 19 = 2500.00 / 12 x 11 = 2291.67, 36 =
    //   183.33; the fine 40 % of 20,383.33 = 8,153.332 -> 8,153.33 and,
    //   apart, the employer's 10 % of LC 110/2001 art. 1 = 2,038.33: total
    //   383.33 + 8,153.33 + 2,038.33 = 10,574.99.
    ControleRescisao& antiga = calcula(D(1, 2, 2017), D(30, 11, 2019), "2500", "20000.00");
    GravadorDeMensagens g;
    antiga.ImprimeGrfc(host_.get());
    EXPECT_TRUE(g->registros.empty());  // before 03/2024: asked nothing
    EXPECT_TRUE(contem("8.153,33")) << textos_.join('|').toStdString();
    EXPECT_TRUE(contem("Contribuição social (LC 110/2001)"));
    EXPECT_TRUE(contem("2.038,33"));
    EXPECT_TRUE(contem("10.574,99"));
}

TEST_F(RescisaoImpressao, ModeloAusente) {
    ControleRescisao& r = calcula(D(1, 2, 2024));
    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_rescisao_termo.fr3'");
    GravadorDeMensagens g;
    r.ImprimeRescisao(host_.get());
    EXPECT_EQ(g->textos(), std::vector<QString>{"Relatório não encontrado."});
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(linhasDeTrabalho(), 0);
}

}  // namespace
