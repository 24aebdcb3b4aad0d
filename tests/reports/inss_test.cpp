// The GPS slip and the INSS conference: the per-employee contribution, the
// slip's fields and stored totals, the accounting amounts, the service
// takers of code 150, the minimum amount, the maternity compensation, the
// defaults the next run reads, the due dates and the failures. Amounts on
// an establishment with FPAS 20 %, third parties 5.8 %, RAT 2 % and FAP 1,
// employer rate on self-employed 20 %.
#include "fixture_recibos.h"

#include "banco.h"
#include "execucao_thread.h"
#include "ui/frm_rel_inss.h"
#include "rel_inss.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include <string_view>

namespace {

using zorv::Moeda;
using zorv::RelInss;
using zorv::teste::FixtureRecibos;
using zorv::teste::M;

}  // namespace

namespace zorv {
inline void PrintTo(const Moeda& m, std::ostream* os) { *os << m.textoBr(4); }
}  // namespace zorv

namespace {

// The line of a page that holds `texto` (empty when none).
QString linhaCom(const QString& paginas, const QString& texto) {
    for (const QString& l : paginas.split(QLatin1Char('\n')))
        if (l.contains(texto)) return l.simplified();
    return {};
}

class Inss : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE FILIAIS SET PERC_FAP = 1, PERC_EMP_AUT = 20, COD_GPS = '2100', CNPJ_CPF = '12.345.678/0001-95' "
             "WHERE ID_FILIAL = ?",
             {filial});
        exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 115 WHERE ID_DEPARTAMENTOS = ?", {departamento});
        for (int tipo = 1; tipo <= 3; ++tipo)
            exec("INSERT INTO FO_INT_CONTABIL (ID_FO_INT_CONTABIL, ID_EMPRESA, ID_EVENTO_INTEG, VALOR) "
                 "VALUES (GEN_ID(GEN_ID_FO_INT_CONTABIL, 1), ?, ?, 0)",
                 {empresa, tipo});
        func_ = admite();
        mes(func_, "3000.00", "360.00", "12");
        // The slip of 03/2024 on is printed after a notice (tested in
        // GuiaDeCompetenciaDaDctfWebAvisaAntesDeImprimir): accepted.
        msgs_->respostaPadrao = true;
    }
    // Base, contribution salary and deduction of a month.
    void mes(int f, const char* base, const char* desconto, const char* aliquota, int mesCalc = 3) {
        calculado(f, 909, base, 1, "0", 0, 2024, mesCalc);
        calculado(f, 923, base, 1, "0", 0, 2024, mesCalc);
        calculado(f, 501, desconto, 1, aliquota, 0, 2024, mesCalc);
    }
    std::unique_ptr<RelInss> tela(int mesTela = 3) {
        auto t = std::make_unique<RelInss>(*folha_);
        t->pEmpresa = empresa;
        t->pAno = 2024;
        t->pMes = mesTela;
        EXPECT_TRUE(t->Mostra());
        return t;
    }
    // The conference's rows: name -> columns.
    struct Conf {
        QString nome;
        Moeda base, contrib, aliquota, desconto, salFam, salMat, empresa, terceiros, satRat, liquido;
    };
    std::vector<Conf> conferencia(int codigo = 115, int mesConf = 3, int folha = 1) {
        std::vector<Conf> r;
        QSqlQuery q = zorv::executar(db(), "SELECT * FROM FO_SP_REL_CONF_INSS(2024, ?, ?, ?, ?, 0, 0)",
                                     {mesConf, filial, folha, codigo});
        while (q.next()) {
            auto m = [&](const char* c) { return zorv::lerMoedaOuZero(q, c); };
            r.push_back({q.value("OUT_NOME").toString(), m("OUT_BASE"), m("OUT_SAL_CONTRIB"), m("OUT_ALIQUOTA"),
                         m("OUT_DESCONTO"), m("OUT_SAL_FAMILIA"), m("OUT_SAL_MATERNIDADE"), m("OUT_EMPRESA"),
                         m("OUT_TERCEIROS"), m("OUT_SAT_RAT"), m("OUT_LIQUIDO")});
        }
        return r;
    }
    // A stored column of the month's slip (the first by identifier).
    Moeda inssMes(const QString& coluna, int mesConf = 3, const QString& identificador = {}) {
        QVariantList valores{filial, QDate(2024, mesConf, 1)};
        QString sql = "SELECT " + coluna + " FROM FO_INSS_MES WHERE ID_FILIAL = ? AND MOVIMENTO = ?";
        if (!identificador.isEmpty()) {
            sql += " AND IDENTIFICADOR = ?";
            valores << identificador;
        }
        QSqlQuery q = zorv::executar(db(), sql + " ORDER BY IDENTIFICADOR", valores);
        EXPECT_TRUE(q.next()) << coluna.toStdString();
        return zorv::lerMoedaOuZero(q, coluna);
    }
    int slips(int mesConf = 3) {
        return escalar("SELECT COUNT(*) FROM FO_INSS_MES WHERE ID_FILIAL = ? AND MOVIMENTO = ?",
                       {filial, QDate(2024, mesConf, 1)})
            .toInt();
    }
    Moeda contabil(int tipo) {
        QSqlQuery q = zorv::executar(db(), "SELECT VALOR FROM FO_INT_CONTABIL WHERE ID_EMPRESA = ? AND ID_EVENTO_INTEG = ?",
                                     {empresa, tipo});
        EXPECT_TRUE(q.next());
        return zorv::lerMoedaOuZero(q, "VALOR");
    }
    int func_ = 0;
};

TEST_F(Inss, ConferenciaEGuiaDoMesBatemComOsTotaisGuardados) {
    auto t = tela();
    EXPECT_EQ(t->Titulo(), "INSS movimento 03/2024");
    EXPECT_EQ(t->vencimento, QDate(2024, 4, 19));

    // The conference: 3000.00 at 12 % = 360.00; employer 20 % = 600.00;
    // third parties 5.8 % = 174.00; SAT+RAT 2 % x 1.0 = 60.00;
    // net 360 + 600 + 174 + 60 = 1194.00.
    t->DefineOpcao(RelInss::Conferencia);
    ASSERT_TRUE(t->Relatorio());
    ASSERT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, "fo_conferencia_inss.fr3");
    const QString conf = todasPaginas();
    EXPECT_TRUE(conf.contains("Conferência de INSS - 03/2024"));
    const QString linha = linhaCom(conf, "FUNCIONARIO TESTE");
    EXPECT_EQ(linha, "FUNCIONARIO TESTE 3.000,00 3.000,00 12,00 360,00 0,00 0,00 600,00 174,00 60,00 1.194,00");
    EXPECT_TRUE(linhaCom(conf, "Totais:").endsWith("600,00 174,00 60,00 1.194,00")) << linhaCom(conf, "Totais:").toStdString();
    EXPECT_TRUE(linhaCom(conf, "Empresa... (+) :").endsWith("600,00"));
    EXPECT_TRUE(linhaCom(conf, "Valor do INSS... (=) :").endsWith("1.020,00"));
    EXPECT_TRUE(linhaCom(conf, "Terceiros... (+) :").endsWith("174,00"));
    EXPECT_TRUE(linhaCom(conf, "LÍQUIDO A RECOLHER...:").endsWith("1.194,00")) << linhaCom(conf, "LÍQUIDO").toStdString();
    // Without separations there is no heading, not even an empty one.
    EXPECT_FALSE(conf.contains("Categoria:"));
    EXPECT_FALSE(conf.contains("Departamento:"));

    // Separated: the headings, and no summary.
    t->separaCategoria = t->separaDepartamento = true;
    ASSERT_TRUE(t->Relatorio());
    const QString separada = todasPaginas();
    EXPECT_EQ(linhaCom(separada, "Categoria:"), "Categoria: Empregado");
    EXPECT_EQ(linhaCom(separada, "Departamento:"), "Departamento: PRODUCAO");
    EXPECT_FALSE(separada.contains("LÍQUIDO A RECOLHER...:"));
    t->separaCategoria = t->separaDepartamento = false;
    previews_ = 1;

    // The slip: field 6 = 1194.00 - 174.00; two copies on the page.
    t->DefineOpcao(RelInss::Guia);
    ASSERT_TRUE(t->Relatorio());
    ASSERT_EQ(previews_, 2);
    EXPECT_EQ(modelo_, "fo_gps.fr3");
    ASSERT_EQ(paginas_.size(), 1);
    const QString gps = paginas_[0];
    EXPECT_EQ(gps.count("GUIA DA PREVIDÊNCIA SOCIAL - GPS"), 2);
    EXPECT_EQ(gps.count("1.020,00"), 2);
    EXPECT_EQ(gps.count("174,00"), 2);
    EXPECT_EQ(gps.count("1.194,00"), 2);
    EXPECT_EQ(gps.count("03/2024"), 2 + 1);  // competence twice, and the title
    EXPECT_EQ(gps.count("2100"), 2);
    EXPECT_EQ(gps.count("12.345.678/0001-95"), 2);
    EXPECT_EQ(gps.count("Vencimento: 19/04/2024"), 2);
    EXPECT_EQ(gps.count("É vedada a utilização de GPS"), 2);

    EXPECT_EQ(slips(), 1);
    EXPECT_EQ(inssMes("TOT_RECOLHER"), M("1194.00"));
    EXPECT_EQ(inssMes("TOT_ACUM_DEZ"), M("0"));
    EXPECT_EQ(contabil(1), M("600.00"));
    EXPECT_EQ(contabil(2), M("174.00"));
    EXPECT_EQ(contabil(3), M("60.00"));
}

// Each case changes one thing of the fixture and checks the conference row
// or the stored slip.
TEST_F(Inss, CasosDeAliquotaCategoriaECompensacao) {
    {
        SCOPED_TRACE("agente nocivo 4: 3000 x 2 % + 3000 x 6 % = 240");
        alteraFuncionario(func_, "FUNVEM", "4");
        const auto c = conferencia();
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].satRat, M("240.00"));
        alteraFuncionario(func_, "FUNVEM", QVariant());
    }
    {
        SCOPED_TRACE("regime 5: 3 % de 3000 = 90");
        exec("UPDATE EMPRESAS SET FEDTIPOTRIBUTACAO = 5 WHERE ID_EMPRESA = ?", {empresa});
        const auto c = conferencia();
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].empresa, M("90.00"));
        exec("UPDATE EMPRESAS SET FEDTIPOTRIBUTACAO = NULL WHERE ID_EMPRESA = ?", {empresa});
    }
    {
        SCOPED_TRACE("transportadores 1000: outras entidades 174 + 5; INSS 1020 + 200");
        auto t = tela();
        t->transportadores = M("1000.00");
        ASSERT_TRUE(t->ExecutaGps());
        EXPECT_EQ(inssMes("TOT_TERCEIRO"), M("179.00"));
        EXPECT_EQ(inssMes("TOT_RECOLHER") - inssMes("TOT_TERCEIRO") - inssMes("JUROSMULTA"), M("1220.00"));
        EXPECT_EQ(inssMes("VLR_TRA_AD"), M("200.00"));
    }
    {
        SCOPED_TRACE("13º na rescisão: 1000 de base, 75 descontados");
        calculado(func_, 916, "1000.00", 1);
        calculado(func_, 504, "75.00", 1, "7.5");
        const auto c = conferencia();
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[1].nome, "FUNCIONARIO TESTE (13º)");
        EXPECT_EQ(c[1].base, M("1000.00"));
        EXPECT_EQ(c[1].desconto, M("75.00"));
        EXPECT_EQ(c[1].aliquota, M("7.50"));
        EXPECT_EQ(c[1].empresa, M("200.00"));
        EXPECT_EQ(c[1].terceiros, M("58.00"));
        EXPECT_EQ(c[1].satRat, M("20.00"));
        EXPECT_EQ(c[1].liquido, M("353.00"));
        EXPECT_EQ(c[0].liquido, M("1194.00"));
        exec("DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD IN (916, 504)", {func_});
    }
    {
        SCOPED_TRACE("salário maternidade: 721 e 722 não têm");
        calculado(func_, 6, "500.00", 1);
        EXPECT_EQ(conferencia()[0].salMat, M("500.00"));
        for (const char* cat : {"721", "722"}) {
            alteraFuncionario(func_, "FUNCAT", cat);
            const auto c = conferencia();
            ASSERT_EQ(c.size(), 1u);
            EXPECT_EQ(c[0].salMat, M("0")) << cat;
            EXPECT_EQ(c[0].terceiros, M("0")) << cat;
        }
        alteraFuncionario(func_, "FUNCAT", "101");
        exec("DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 6", {func_});
    }
}

// Each contribution is its rate of the total base, rounded once (Lei
// 8.212/1991 art. 22 I and II, art. 28; Lei 8.036/1990 rounds the FGTS
// alike): three employees of 4,415.55, 4,415.55 and 4,415.56 (13,246.66),
// RAT 3 % and FAP 1. Third parties 5.8 % of 13,246.66 = 768.30628 ->
// 768.31 (each employee's rounded share would add to 768.30); SAT+RAT 3 %
// = 397.3998 -> 397.40 (apart, 132.47 x 3 = 397.41); employer 20 % =
// 2,649.332 -> 2,649.33. With 400.00 withheld from each: INSS 1,200.00 +
// 2,649.33 + 397.40 = 4,246.73, total 4,246.73 + 768.31 = 5,015.04. The
// conference splits the shares so that its columns add up to the same:
// third parties 256.10 + 256.10 + 256.11, SAT+RAT 132.47 + 132.46 +
// 132.47.
TEST_F(Inss, ContribuicoesSaoAAliquotaDaBaseTotalArredondadaUmaVez) {
    exec("UPDATE FILIAIS SET PERC_ACIDENTE_TRABALHO = 3 WHERE ID_FILIAL = ?", {filial});
    exec("DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ?", {func_});
    mes(func_, "4415.55", "400.00", "12");
    for (const char* nome : {"SEGUNDO", "TERCEIRO"}) {
        Admissao a;
        a.nome = nome;
        mes(admite(a), std::string_view(nome) == "SEGUNDO" ? "4415.55" : "4415.56", "400.00", "12");
    }
    const auto c = conferencia();
    ASSERT_EQ(c.size(), 3u);
    const char* const terceiros[] = {"256.10", "256.10", "256.11"};
    const char* const satRat[] = {"132.47", "132.46", "132.47"};
    const char* const liquido[] = {"1671.68", "1671.67", "1671.69"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(c[i].nome.toStdString());
        EXPECT_EQ(c[i].empresa, M("883.11"));
        EXPECT_EQ(c[i].terceiros, M(terceiros[i]));
        EXPECT_EQ(c[i].satRat, M(satRat[i]));
        EXPECT_EQ(c[i].liquido, M(liquido[i]));
    }

    auto t = tela();
    t->DefineOpcao(RelInss::Conferencia);
    ASSERT_TRUE(t->Relatorio());
    const QString conf = todasPaginas();
    EXPECT_TRUE(linhaCom(conf, "Totais:").endsWith("2.649,33 768,31 397,40 5.015,04")) << linhaCom(conf, "Totais:").toStdString();
    EXPECT_TRUE(linhaCom(conf, "Terceiros... (+) :").endsWith("768,31"));
    EXPECT_TRUE(linhaCom(conf, "SAT+RAT... (+) :").endsWith("397,40"));
    EXPECT_TRUE(linhaCom(conf, "Valor do INSS... (=) :").endsWith("4.246,73"));
    EXPECT_TRUE(linhaCom(conf, "LÍQUIDO A RECOLHER...:").endsWith("5.015,04"));
    EXPECT_EQ(inssMes("TOT_TERCEIRO"), M("768.31"));
    EXPECT_EQ(inssMes("TOT_SAT_RAT"), M("397.40"));
    EXPECT_EQ(inssMes("TOT_EMPRESA"), M("2649.33"));
    EXPECT_EQ(inssMes("TOT_RECOLHER"), M("5015.04"));
    EXPECT_EQ(contabil(2), M("768.31"));
    EXPECT_EQ(contabil(3), M("397.40"));

    t->DefineOpcao(RelInss::Guia);
    ASSERT_TRUE(t->Relatorio());
    const QString gps = todasPaginas();
    EXPECT_EQ(gps.count("4.246,73"), 2);
    EXPECT_EQ(gps.count("768,31"), 2);
    EXPECT_EQ(gps.count("5.015,04"), 2);
}

// The FAP multiplies the RAT and lies between 0.5000 and 2.0000 (Decreto
// 3.048/1999 art. 202-A): an establishment with none (empty or 0) pays the
// RAT as it is, in the conference, in the slip's stored total and in the
// provisions' employer rate. RAT 3 % on 12,345.67: 370.3701 -> 370.37;
// FAP 0.5: 185.18505 -> 185.19; FAP 2: 740.7402 -> 740.74. The provisions'
// rate is FPAS 20 + RAT 3 x FAP + third parties 5.8.
TEST_F(Inss, SemFapORatEPagoInteiro) {
    struct Caso {
        const char* nome;
        QVariant fap;
        const char* satRat;
        const char* taxa;
    } casos[] = {
        {"vazio", QVariant(QMetaType(QMetaType::Double)), "370.37", "28.8"},
        {"zero", 0, "370.37", "28.8"},
        {"meio", 0.5, "185.19", "27.3"},
        {"dois", 2, "740.74", "31.8"},
    };
    exec("UPDATE FILIAIS SET PERC_ACIDENTE_TRABALHO = 3 WHERE ID_FILIAL = ?", {filial});
    exec("DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ?", {func_});
    mes(func_, "12345.67", "951.63", "14");
    int mesGuia = 3;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE FILIAIS SET PERC_FAP = ? WHERE ID_FILIAL = ?", {c.fap, filial});
        const auto conf = conferencia();
        ASSERT_EQ(conf.size(), 1u);
        EXPECT_EQ(conf[0].satRat, M(c.satRat));
        EXPECT_EQ(Moeda::deTexto(escalar("SELECT OUT_TAXA FROM FO_SP_TAXA_PATRONAL(?, NULL)", {filial}).toString()
                                     .toStdString(),
                                 4),
                  M(c.taxa));
        if (c.fap.isNull()) {
            auto t = tela(mesGuia);
            t->DefineOpcao(RelInss::Guia);
            ASSERT_TRUE(t->Relatorio());
            EXPECT_EQ(inssMes("TOT_SAT_RAT", mesGuia), M(c.satRat));
        }
    }
}

// The FAP keeps its four published decimals (Decreto 3.048/1999 art.
// 202-A): RAT 3 % and FAP 1.2345 on 5,432.10: 162.963 x 1.2345 =
// 201.1778235 -> 201.18 (1.23 would give 200.44); the provisions' rate 20 +
// 3 x 1.2345 + 5.8 = 29.5035.
TEST_F(Inss, FapComQuatroCasas) {
    exec("UPDATE FILIAIS SET PERC_ACIDENTE_TRABALHO = 3, PERC_FAP = 1.2345 WHERE ID_FILIAL = ?", {filial});
    exec("DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ?", {func_});
    mes(func_, "5432.10", "600.00", "14");
    const auto conf = conferencia();
    ASSERT_EQ(conf.size(), 1u);
    EXPECT_EQ(conf[0].satRat, M("201.18"));
    EXPECT_EQ(Moeda::deTexto(escalar("SELECT OUT_TAXA FROM FO_SP_TAXA_PATRONAL(?, NULL)", {filial}).toString()
                                 .toStdString(),
                             4),
              M("29.5035"));
}

// The employer's contribution does not fall on the maternity pay (STF, RE
// 576.967, Tema 72, judged on 05/08/2020), nor do the third parties' (PGFN
// Parecer SEI 18.361/2020/ME): from 08/2020 the employer share, SAT/RAT and
// third parties stand on the base less the maternity pay; the woman's own
// contribution, its deduction and the compensation stay. FPAS 20 %, RAT 2
// %, FAP 1, third parties 5.8 %.
TEST_F(Inss, SalarioMaternidadeSemContribuicaoPatronal) {
    // 03/2024: 4,200.00 of maternity pay (909 = 6 = 4,200.00; her INSS
    // 406.82) beside the colleague's 3,000.00 (360.00 withheld): employer
    // 20 % x 3,000.00 = 600.00 (not 1,440.00), SAT/RAT 60.00 (not 144.00),
    // third parties 174.00 (not 417.60); her row charges nothing of the
    // employer and nets her own 406.82. The slip: INSS 360.00 + 406.82 +
    // 600.00 + 60.00 = 1,426.82, all of it compensated by the 4,200.00.
    const int mae = admite({.nome = QStringLiteral("MAE DE TESTE")});
    mes(mae, "4200.00", "406.82", "14");
    calculado(mae, 6, "4200.00", 1);
    const auto conf = conferencia();
    ASSERT_EQ(conf.size(), 2u);
    const auto& m = conf[0].nome == "MAE DE TESTE" ? conf[0] : conf[1];
    const auto& o = conf[0].nome == "MAE DE TESTE" ? conf[1] : conf[0];
    EXPECT_EQ(m.base, M("4200.00"));
    EXPECT_EQ(m.desconto, M("406.82"));
    EXPECT_EQ(m.salMat, M("4200.00"));
    EXPECT_EQ(m.empresa, M("0"));
    EXPECT_EQ(m.satRat, M("0"));
    EXPECT_EQ(m.terceiros, M("0"));
    EXPECT_EQ(m.liquido, M("406.82"));
    EXPECT_EQ(o.empresa, M("600.00"));
    EXPECT_EQ(o.satRat, M("60.00"));
    EXPECT_EQ(o.terceiros, M("174.00"));
    auto t = tela();
    t->DefineOpcao(RelInss::Guia);
    ASSERT_TRUE(t->Relatorio());
    EXPECT_EQ(inssMes("TOT_EMPRESA"), M("600.00"));
    EXPECT_EQ(inssMes("TOT_SAT_RAT"), M("60.00"));
    EXPECT_EQ(inssMes("TOT_TERCEIRO"), M("174.00"));
    EXPECT_EQ(inssMes("TOT_DESCONTO"), M("766.82"));
    EXPECT_EQ(contabil(1), M("600.00"));

    // Maternity pay beside a salary in one month's base (1,000.00 of
    // salary and 2,000.00 of maternity pay): the employer's share stands on
    // the 1,000.00: 200.00, SAT/RAT 20.00, third parties 58.00; maternity
    // pay alone (3,000.00 of 3,000.00): nothing.
    exec("DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ?", {func_});
    exec("DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD IN (909, 6)", {mae});
    calculado(mae, 909, "3000.00", 1);
    calculado(mae, 6, "2000.00", 1);
    const auto daMae = [&] {
        for (const Conf& c : conferencia())
            if (c.nome == "MAE DE TESTE") return c;
        ADD_FAILURE() << "sem a linha";
        return Conf{};
    };
    Conf parte = daMae();
    EXPECT_EQ(parte.empresa, M("200.00"));
    EXPECT_EQ(parte.satRat, M("20.00"));
    EXPECT_EQ(parte.terceiros, M("58.00"));
    exec("UPDATE FO_EVENTOS_CALCULADOS SET VALOR = 3000 WHERE ID_FUNCIONARIO = ? AND PROCOD = 6", {mae});
    parte = daMae();
    EXPECT_EQ(parte.empresa, M("0"));
    EXPECT_EQ(parte.satRat, M("0"));
    EXPECT_EQ(parte.terceiros, M("0"));

    // Before August 2020 the older rule: 07/2020 charges 20 % of 3,000.00.
    for (int codigo : {909, 923, 501, 6})
        calculado(mae, codigo, codigo == 501 ? "300.00" : "3000.00", 1, "0", 0, 2020, 7);
    QSqlQuery q = zorv::executar(db(), "SELECT OUT_EMPRESA, OUT_SAT_RAT, OUT_TERCEIROS FROM "
                                       "FO_SP_REL_CONF_INSS(2020, 7, ?, 1, 115, 0, 0) WHERE OUT_NOME = 'MAE DE TESTE'",
                                 {filial});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_EMPRESA"), M("600.00"));
    EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_SAT_RAT"), M("60.00"));
    EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_TERCEIROS"), M("174.00"));
}

TEST_F(Inss, ValorMinimoDeDezReaisPassaParaOMesSeguinte) {
    // 20.00 of base: deduction 1.50, employer 4.00, third parties 1.16,
    // SAT+RAT 0.40; INSS 5.90 + other entities 1.16 = 7.06, plus interest.
    exec("DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ?", {func_});
    mes(func_, "20.00", "1.50", "7.5");
    struct Caso {
        const char* juros;
        const char* recolher;
        const char* acumulado;
    };
    for (const Caso& c : {Caso{"2.94", "10.00", "10.00"}, Caso{"2.95", "10.01", "0"}}) {
        SCOPED_TRACE(c.juros);
        auto t = tela();
        t->jurosMulta = M(c.juros);
        ASSERT_TRUE(t->ExecutaGps());
        EXPECT_EQ(slips(), 1);
        EXPECT_EQ(inssMes("TOT_RECOLHER"), M(c.recolher));
        EXPECT_EQ(inssMes("TOT_ACUM_DEZ"), M(c.acumulado));
        // April's screen offers what March carried.
        auto abril = tela(4);
        EXPECT_EQ(abril->acumulado, M(c.acumulado));
    }
}

// The screen's amounts show with the thousands dotted ("20.000,00", not
// "20000,00"), take them typed either way and show them dotted once left.
TEST_F(Inss, TelaMostraEAceitaValoresComMilhar) {
    {
        auto t = tela();
        t->autonomos = M("20000.00");
        ASSERT_TRUE(t->ExecutaGps());
    }
    zorv::TFrmRelInss f(*folha_);
    f.pEmpresa = empresa;
    f.pAno = 2024;
    f.pMes = 3;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.edtAutonomos->text(), "20.000,00");
    EXPECT_EQ(f.edtJuros->text(), "0,00");
    EXPECT_TRUE(f.edtAutonomos->hasAcceptableInput());
    f.edtTransportadores->clear();
    QTest::keyClicks(f.edtTransportadores, "1.234.567,89");
    EXPECT_EQ(f.edtTransportadores->text(), "1.234.567,89");
    f.edtReembolso->clear();
    QTest::keyClicks(f.edtReembolso, "30000,5");
    EXPECT_EQ(f.edtReembolso->text(), "30000,5");
    // Left, the box shows the amount dotted again.
    Q_EMIT f.edtReembolso->editingFinished();
    EXPECT_EQ(f.edtReembolso->text(), "30.000,50");
}

TEST_F(Inss, ReembolsoAcimaDoInssZeraOValorEOExcessoVaiParaOMesSeguinte) {
    calculado(func_, 6, "500.00", 1);  // maternity salary
    auto t = tela();
    t->reembolso = M("1000.00");
    ASSERT_TRUE(t->ExecutaGps());
    // The 500.00 of maternity pay within the 3000.00 base bears no
    // employer's contribution (STF, RE 576.967): employer 20 % of 2500.00
    // = 500.00, SAT/RAT 50.00, third parties 145.00. INSS 360.00 + 500.00 +
    // 50.00 = 910.00 compensated in full by 1000.00 + 500.00; net = gross
    // 910.00 - 1500.00.
    EXPECT_EQ(inssMes("TOT_SAL_MAT"), M("500.00"));
    EXPECT_EQ(inssMes("TOT_REEMBOLSA_SM"), M("910.00"));
    EXPECT_EQ(inssMes("TOT_RECOLHER"), M("145.00"));
    EXPECT_EQ(inssMes("TOT_LIQUIDO"), M("-590.00"));
    EXPECT_EQ(inssMes("TOT_ANT_SM"), M("1000.00"));

    // The same month again: what was typed comes back.
    auto mesmo = tela();
    EXPECT_EQ(mesmo->reembolso, M("1000.00"));
    // April offers the excess.
    auto abril = tela(4);
    EXPECT_EQ(abril->reembolso, M("590.00"));

    // Without compensation the INSS is paid whole: 910.00 + 145.00.
    t->compensaMaternidade = false;
    ASSERT_TRUE(t->ExecutaGps());
    EXPECT_EQ(inssMes("TOT_REEMBOLSA_SM"), M("0"));
    EXPECT_EQ(inssMes("TOT_RECOLHER"), M("1055.00"));
    EXPECT_EQ(slips(), 1);
}

TEST_F(Inss, Codigo150PorTomadorTemUmaGuiaECadaUmaRetemAsSuasNotas) {
    exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 150, DEPMAT = '11.111.111/0001-11' WHERE ID_DEPARTAMENTOS = ?",
         {departamento});
    const int dep2 = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP, DEPPRI, DEPMAT) "
         "VALUES (?, ?, 2, 'TOMADOR DOIS', 1, 150, '22.222.222/0001-22')",
         {dep2, empresa});
    Admissao a;
    a.nome = "SEGUNDO";
    const int f2 = admite(a);
    exec("UPDATE FO_F_DEPARTAMENTO SET ID_DEPARTAMENTO = ? WHERE ID_FUNCIONARIO = ?", {dep2, f2});
    mes(f2, "1000.00", "75.00", "7.5");
    exec("INSERT INTO FO_NOTAS_SERVICO (RETCOD, RETDEP, RETEMI, RETNUM, RETVBA, RETPRE, ID_EMPRESA) "
         "VALUES (1, 1, DATE '2024-03-10', 55, 10000, 11, ?)",
         {empresa});

    auto t = tela();
    t->DefineCodigo(1);
    EXPECT_TRUE(t->codigo150Visivel());
    t->DefineOpcao150(RelInss::PorTomador);
    ASSERT_TRUE(t->Relatorio());
    EXPECT_EQ(slips(), 2);
    EXPECT_EQ(inssMes("TOT_RETIDO", 3, "11.111.111/0001-11"), M("1100.00"));
    EXPECT_EQ(inssMes("TOT_RETIDO", 3, "22.222.222/0001-22"), M("0"));
    // First: the INSS 1194.00 - 174.00 = 1020.00 less 1100.00 retained pays
    // nothing and compensates nothing, other entities 174.00; second: INSS
    // 75 + 200 + 20 = 295.00 plus 58.00.
    EXPECT_EQ(inssMes("TOT_RECOLHER", 3, "11.111.111/0001-11"), M("174.00"));
    EXPECT_EQ(inssMes("TOT_REEMBOLSA_SM", 3, "11.111.111/0001-11"), M("0"));
    EXPECT_EQ(inssMes("TOT_RECOLHER", 3, "22.222.222/0001-22"), M("353.00"));
    EXPECT_EQ(contabil(1), M("800.00"));
    EXPECT_EQ(contabil(2), M("232.00"));
    EXPECT_EQ(contabil(3), M("80.00"));
    // Two slips of two copies, each with its identifier.
    const QString p = todasPaginas();
    EXPECT_EQ(p.count("11.111.111/0001-11"), 2);
    EXPECT_EQ(p.count("22.222.222/0001-22"), 2);
    EXPECT_EQ(p.count("GUIA DA PREVIDÊNCIA SOCIAL - GPS"), 4);

    // The single slip subtracts every invoice once.
    t->DefineOpcao150(RelInss::GuiaUnica);
    ASSERT_TRUE(t->ExecutaGps());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_INSS_MES WHERE IDENTIFICADOR = '12.345.678/0001-95'").toInt(), 1);
    EXPECT_EQ(inssMes("TOT_RETIDO", 3, "12.345.678/0001-95"), M("1100.00"));
    EXPECT_EQ(inssMes("TOT_RECOLHER", 3, "12.345.678/0001-95"), M("447.00"));
}

TEST_F(Inss, VencimentoErroEMesSemFuncionarios) {
    // The month's contributions by the 20th of the next month (Lei
    // 8.212/1991 art. 30 I "b"); those on the 13th salary by 20 December
    // (Decreto 3.048/1999 art. 216 § 1); a day without banking moves back to
    // the working day before.
    struct Caso {
        int ano, mes, movimento;
        QDate vencimento;
    };
    const Caso casos[] = {
        {2024, 2, 1, QDate(2024, 3, 20)},
        {2024, 3, 1, QDate(2024, 4, 19)},    // 20/04 a Saturday
        {2024, 9, 1, QDate(2024, 10, 18)},   // 20/10 a Sunday
        {2024, 12, 1, QDate(2025, 1, 20)},
        {2024, 12, 132, QDate(2024, 12, 20)},  // a Friday
        {2025, 12, 132, QDate(2025, 12, 19)},  // 20/12/2025 a Saturday
        {2026, 12, 132, QDate(2026, 12, 18)},  // 20/12/2026 a Sunday
        {2026, 11, 132, QDate(2026, 12, 18)},  // the 13th calculated in November
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RelInss::VencimentoPadrao(db(), c.ano, c.mes, c.movimento), c.vencimento)
            << c.mes << "/" << c.ano << " " << c.movimento;
    // A holiday on the 20th: the working day before.
    exec("INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('20/03', 'Feriado de teste', 0)");
    EXPECT_EQ(RelInss::VencimentoPadrao(db(), 2024, 2, 1), QDate(2024, 3, 19));


    // Unticked: nothing stored, nothing printed.
    auto t = tela();
    t->imprimeVencimento = false;
    ASSERT_TRUE(t->Relatorio());
    EXPECT_FALSE(todasPaginas().contains("Vencimento:"));
    EXPECT_TRUE(escalar("SELECT VENCIMENTO FROM FO_INSS_MES WHERE ID_FILIAL = ?", {filial}).isNull());

    // A failing FO_GPS: "Erro", nothing printed, nothing stored.
    // (a base whose employer share overflows the engine's arithmetic)
    exec("DELETE FROM FO_INSS_MES");
    exec("UPDATE FO_EVENTOS_CALCULADOS SET VALOR = 9999999999999.00 WHERE ID_FUNCIONARIO = ? AND PROCOD = 909", {func_});
    previews_ = 0;
    msgs_->registros.clear();
    RelInss falha(*folha_);
    falha.pEmpresa = empresa;
    falha.pAno = 2024;
    falha.pMes = 3;
    EXPECT_FALSE(falha.Mostra());  // the defaults fail alike
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
    EXPECT_FALSE(falha.Relatorio());
    EXPECT_EQ(previews_, 0);
    ASSERT_EQ(msgs_->registros.size(), 3u);  // the notice of 03/2024, accepted
    EXPECT_EQ(msgs_->registros[1].titulo, "GPS");
    EXPECT_EQ(msgs_->registros[2].titulo, "Erro");
    EXPECT_EQ(slips(), 0);
    EXPECT_EQ(contabil(1), M("600.00"));  // the last good run's, untouched

    // No employee in departments of code 155: no slip, nothing stored.
    exec("UPDATE FO_EVENTOS_CALCULADOS SET VALOR = 3000 WHERE ID_FUNCIONARIO = ? AND PROCOD = 909", {func_});
    auto vazio = tela();
    vazio->DefineCodigo(2);
    ASSERT_TRUE(vazio->ExecutaGps());
    EXPECT_EQ(slips(), 0);
}

// The 13th salary's GPS (competence 13) is due by 20 December of the year
// (Decreto 3.048/1999 art. 216 § 1), not by the 20th of January.
TEST_F(Inss, GpsDo13VenceEm20DeDezembro) {
    auto t = tela();
    t->DefineCalculo(RelInss::SegundaParcela13);
    EXPECT_EQ(t->vencimento, QDate(2024, 12, 20));
    t->DefineCalculo(RelInss::FolhaMensal);
    EXPECT_EQ(t->vencimento, QDate(2024, 4, 19));
    t->DefineCalculo(RelInss::SegundaParcela13);
    ASSERT_TRUE(t->Relatorio());
    EXPECT_EQ(todasPaginas().count("Vencimento: 20/12/2024"), 2);
    EXPECT_EQ(todasPaginas().count("13/2024"), 2);
}

// The DCTFWeb and its DARF took the GPS's place by groups of employers
// (Instrução Normativa RFB 2.005/2021, art. 19): revenue of 2016 above R$ 78
// million from 08/2018, of 2017 above R$ 4,8 million from 04/2019, the others
// (Simples Nacional, MEI, individual employers, non-profit entities) from
// 10/2021; public bodies and international organisations from 10/2022 (IN RFB
// 2.094/2022). The revenue is unknown here: such a company is told the range.
// The slip of a covered competence prints only after the clerk accepts the
// notice; "Não" prints and stores nothing. The conference asks nothing.
TEST_F(Inss, GuiaDeCompetenciaDaDctfWebAvisaAntesDeImprimir) {
    const QString darf = QStringLiteral("são declaradas na DCTFWeb, a partir do eSocial, e recolhidas pelo DARF que "
                                        "ela emite (Instrução Normativa RFB 2.005/2021).");
    struct Caso {
        const char* nome;
        int tributacao;
        const char* classificacao;
        int ano, mes;
        bool avisa;
        QString aviso;
    };
    const Caso casos[] = {
        {"Simples, 09/2021: ainda GPS", 4, "01", 2021, 9, false, {}},
        {"Simples, 10/2021", 4, "01", 2021, 10, true,
         "Desde a competência 10/2021 as contribuições previdenciárias das empresas do Simples Nacional, dos MEI, "
         "dos empregadores pessoas físicas e das entidades sem fins lucrativos " + darf +
             " A GPS da competência 10/2021 não substitui esse DARF.\r\nImprimir a GPS mesmo assim?"},
        {"MEI pelo regime, sem classificação", 5, "", 2021, 9, false, {}},
        {"órgão público, 09/2022: ainda GPS", 3, "85", 2022, 9, false, {}},
        {"órgão público, 10/2022", 3, "85", 2022, 10, true,
         "Desde a competência 10/2022 as contribuições previdenciárias dos órgãos públicos e das organizações "
         "internacionais " + darf + " A GPS da competência 10/2022 não substitui esse DARF.\r\nImprimir a GPS "
         "mesmo assim?"},
        {"pelo faturamento, 07/2018: ainda GPS", 3, "99", 2018, 7, false, {}},
        {"pelo faturamento, 08/2018: o intervalo", 3, "99", 2018, 8, true,
         "Conforme o faturamento da empresa, as contribuições previdenciárias " + darf +
             " Desde a competência 08/2018 com faturamento de 2016 acima de R$ 78 milhões, desde 04/2019 com "
             "faturamento de 2017 acima de R$ 4,8 milhões e desde 10/2021 as demais. Se a empresa já declarava na "
             "DCTFWeb, a GPS da competência 08/2018 não substitui esse DARF.\r\nImprimir a GPS mesmo assim?"},
        {"pelo faturamento, 03/2024", 3, "99", 2024, 3, true,
         "Desde a competência 10/2021 as contribuições previdenciárias de todas as empresas " + darf +
             " A GPS da competência 03/2024 não substitui esse DARF.\r\nImprimir a GPS mesmo assim?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE EMPRESAS SET FEDTIPOTRIBUTACAO = ?, ESOCIAL_CLASS_TRIB = ? WHERE ID_EMPRESA = ?",
             {c.tributacao, QString::fromLatin1(c.classificacao), empresa});
        auto t = tela();
        t->pAno = c.ano;
        t->pMes = c.mes;
        msgs_->registros.clear();
        msgs_->respostas = {false};
        previews_ = 0;
        if (!c.avisa) {
            ASSERT_TRUE(t->Relatorio());
            EXPECT_TRUE(msgs_->registros.empty());
            EXPECT_EQ(previews_, 1);
            continue;
        }
        EXPECT_EQ(t->TextoAvisoDctfWeb(), c.aviso);
        EXPECT_FALSE(t->Relatorio());
        EXPECT_EQ(previews_, 0);
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].titulo, "GPS");
        EXPECT_EQ(msgs_->registros[0].texto, c.aviso);
    }

    // Accepted, the slip prints; the conference asks nothing; the 13th
    // counts as December's.
    auto t = tela();
    msgs_->registros.clear();
    msgs_->respostas = {true};
    previews_ = 0;
    ASSERT_TRUE(t->Relatorio());
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(msgs_->registros.size(), 1u);

    t->DefineOpcao(RelInss::Conferencia);
    msgs_->registros.clear();
    ASSERT_TRUE(t->Relatorio());
    EXPECT_TRUE(msgs_->registros.empty());

    t->DefineOpcao(RelInss::Guia);
    t->DefineCalculo(RelInss::SegundaParcela13);
    EXPECT_TRUE(t->TextoAvisoDctfWeb().contains("A GPS da competência 13/2024 não substitui"));
    EXPECT_FALSE(RelInss::AvisaDctfWeb(RelInss::GrupoDctfWeb::OrgaoPublico, 2022, 9));
    EXPECT_TRUE(RelInss::AvisaDctfWeb(RelInss::GrupoDctfWeb::OrgaoPublico, 2022, 13));
}

// Field 1 of the slip: the establishment's address with its type ("Rua",
// from the official list of address types) and its phone with the area
// code in parentheses and the hyphen; a phone of another length as typed.
TEST_F(Inss, CampoUmDaGuiaComTipoDoEnderecoETelefoneFormatado) {
    struct Caso {
        const char* nome;
        QVariant tipo, rua, fone;
        QString endereco, foneImpresso;
    };
    const Caso casos[] = {
        {"fixo e rua", "R", "Tupis", "3133334444", "Rua Tupis, 100", "(31) 3333-4444"},
        {"celular, já escrito com o tipo", "R", "Rua Tupis", "31988887777", "Rua Tupis, 100", "(31) 98888-7777"},
        {"avenida, fone com máscara", "AV", "Afonso Pena", "(31)3333-4444", "Avenida Afonso Pena, 100",
         "(31) 3333-4444"},
        {"sem tipo, fone sem DDD", QVariant(), "Tupis", "33334444", "Tupis, 100", "3333-4444"},
        {"fone curto fica como está", "R", "Tupis", "12345", "Rua Tupis, 100", "12345"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE FILIAIS SET ENDERECO_TIPO = ?, ENDERECO = ?, NUMERO = 100, FONE1 = ? WHERE ID_FILIAL = ?",
             {c.tipo, c.rua, c.fone, filial});
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_ENDERECO_NR, OUT_FONE FROM FO_SP_GPS_CABECALHO(2024, 3, ?, 1)",
                                     {filial});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.endereco);
        EXPECT_EQ(q.value(1).toString(), c.foneImpresso);
    }
    exec("UPDATE FILIAIS SET ENDERECO_TIPO = 'R', ENDERECO = 'Tupis', FONE1 = '3133334444' WHERE ID_FILIAL = ?",
         {filial});
    auto t = tela();
    ASSERT_TRUE(t->Relatorio());
    const QString gps = todasPaginas();
    EXPECT_EQ(gps.count("Fone: (31) 3333-4444"), 2);
    EXPECT_EQ(gps.count("Rua Tupis, 100"), 2);
}

// A company none of whose departments has a SEFIP collection code would get
// an empty slip: both reports are refused with a box that says where to
// register the code, and nothing is computed or printed. The sample company
// of the template has its departments under code 115.
TEST_F(Inss, SemCodigoSefipNosDepartamentosAvisaEmVezDeImprimirVazio) {
    const QVariant exemplo = escalar("SELECT FIRST 1 ID_EMPRESA FROM EMPRESAS WHERE NOME STARTING WITH 'Exemplo' "
                                     "ORDER BY ID_EMPRESA");
    ASSERT_FALSE(exemplo.isNull()) << "template sem a empresa exemplo";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_DEPARTAMENTOS WHERE ID_EMPRESA = ? AND DEPPRI = 115", {exemplo}).toInt(), 4);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_DEPARTAMENTOS WHERE ID_EMPRESA = ?", {exemplo}).toInt(), 4);

    exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = NULL WHERE ID_EMPRESA = ?", {empresa});
    for (int opcao : {RelInss::Guia, RelInss::Conferencia}) {
        auto t = tela();
        t->DefineOpcao(opcao);
        previews_ = 0;
        msgs_->registros.clear();
        EXPECT_FALSE(t->Relatorio()) << opcao;
        EXPECT_EQ(previews_, 0) << opcao;
        ASSERT_EQ(msgs_->registros.size(), 1u) << opcao;
        EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
        EXPECT_EQ(msgs_->registros[0].texto,
                  "Nenhum departamento da empresa tem o código de recolhimento SEFIP (115, 150, 155 ou 211): a GPS e a "
                  "conferência sairiam sem valores.\r\nInforme o código SEFIP de cada departamento em Menu Cadastro -> "
                  "Departamentos e emita de novo.");
        EXPECT_EQ(slips(), 0);
    }
    // Another company's coded department does not count.
    exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 115 WHERE ID_EMPRESA <> ?", {empresa});
    EXPECT_FALSE(tela()->Relatorio());
    // A department under code 150 is enough: the slip of 115 prints (empty).
    exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 150 WHERE ID_DEPARTAMENTOS = ?", {departamento});
    previews_ = 0;
    EXPECT_TRUE(tela()->Relatorio());
    EXPECT_EQ(previews_, 1);
}

// As the window runs it: FO_GPS on a worker's own attachment, committed
// before the report reads the stored totals; its failure is shown and
// nothing is printed.
TEST_F(Inss, GpsNaConexaoDeTrabalhoGravaAntesDoRelatorio) {
    zorv::ExecucaoThread execucao(dm_->nomeConexao(), QStringLiteral("gps"));
    QStringList situacoes;
    QObject::connect(&execucao, &zorv::ExecucaoThread::progresso,
                     [&](int, int, const QString& texto) { situacoes << texto; });
    auto t = tela();
    t->execucao = &execucao;
    t->DefineOpcao(RelInss::Conferencia);
    ASSERT_TRUE(t->Relatorio());
    EXPECT_TRUE(situacoes.contains("Calculando a GPS..."));
    EXPECT_TRUE(linhaCom(todasPaginas(), "LÍQUIDO A RECOLHER...:").endsWith("1.194,00"));
    EXPECT_EQ(inssMes("TOT_RECOLHER"), M("1194.00"));
    EXPECT_EQ(contabil(2), M("174.00"));

    exec("UPDATE FO_EVENTOS_CALCULADOS SET VALOR = 9999999999999.00 WHERE ID_FUNCIONARIO = ? AND PROCOD = 909", {func_});
    previews_ = 0;
    msgs_->registros.clear();
    EXPECT_FALSE(t->Relatorio());
    EXPECT_EQ(previews_, 0);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
    EXPECT_EQ(inssMes("TOT_RECOLHER"), M("1194.00"));  // the good run's row stays
}

// The month turn zeroes the accounting amounts of every company, so the
// accounting reads only what a GPS run after the turn wrote.
// The month turn zeroes the turned company's accounting amounts only:
// another company whose GPS ran and whose accounting export is still to
// come keeps its employer INSS, third-party and SAT/RAT entries.
TEST_F(Inss, ViradaDoMesZeraSoOsValoresContabeisDaEmpresaVirada) {
    auto t = tela();
    ASSERT_TRUE(t->ExecutaGps());
    ASSERT_EQ(contabil(1), M("600.00"));
    exec("INSERT INTO FO_INT_CONTABIL (ID_FO_INT_CONTABIL, ID_EMPRESA, ID_EVENTO_INTEG, VALOR) "
         "SELECT GEN_ID(GEN_ID_FO_INT_CONTABIL, 1), ID_EMPRESA, 1, 55 FROM EMPRESAS WHERE ID_EMPRESA <> ? ROWS 1",
         {empresa});
    exec("EXECUTE PROCEDURE FO_SP_VIRADA_MES(?, 4, 2024)", {filial});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_INT_CONTABIL WHERE VALOR <> 0 AND ID_EMPRESA = ?", {empresa}).toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_INT_CONTABIL WHERE VALOR = 55 AND ID_EMPRESA <> ?", {empresa}).toInt(), 1);
}

}  // namespace
