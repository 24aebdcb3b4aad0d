// The synthetic payroll sheet, the payment cheques and the database pieces
// they stand on: the amount in words (FU_EXTENSO) and the look-up of one
// calculated rubric (FO_SP_RETORNO_EVENTOS).
#include "fixture_recibos.h"

#include "banco.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

using zorv::RelRecPagto;
using zorv::teste::FixtureRecibos;

class SinteticaCheques : public FixtureRecibos {
protected:
    int admiteNome(const QString& nome, int filial_ = 0) {
        Admissao a;
        a.nome = nome;
        a.filial = filial_;
        return admite(a);
    }
};

// Worked out by hand, word by word.
TEST_F(SinteticaCheques, ValorPorExtenso) {
    struct Caso {
        const char* valor;
        const char* centavos;
        const char* esperado;
    };
    const Caso casos[] = {
        {"0.00", "S", "ZERO"},
        {"0.01", "S", "UM CENTAVO"},
        {"1.00", "S", "UM REAL"},
        {"100.00", "S", "CEM REAIS"},
        {"1001.00", "S", "MIL E UM REAIS"},
        {"1234.50", "S", "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS"},
        {"2611.44", "N", "DOIS MIL SEISCENTOS E ONZE REAIS"},
        {"2611.44", "", "DOIS MIL SEISCENTOS E ONZE REAIS E QUARENTA E QUATRO CENTAVOS"},
        {"1000000.00", "S", "UM MILHÃO DE REAIS"},
        {"1200000.00", "S", "UM MILHÃO E DUZENTOS MIL REAIS"},
        {"2000101.15", "S", "DOIS MILHÕES CENTO E UM REAIS E QUINZE CENTAVOS"},
        {"313.13", "S", "TREZENTOS E TREZE REAIS E TREZE CENTAVOS"},
    };
    for (const Caso& c : casos) {
        const QString r = escalar(QStringLiteral("SELECT VALOREXTENSO FROM FU_EXTENSO(%1, ?)").arg(zorv::teste::kNum),
                                  {zorv::teste::texto(zorv::teste::M(c.valor)), QString::fromLatin1(c.centavos)})
                              .toString();
        EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << c.valor;
    }
}

TEST_F(SinteticaCheques, RetornoDeUmEventoCalculado) {
    const int f = admite();
    calculado(f, 501, "360.00", 1, "12.00");
    calculado(f, 501, "100.00", 1, "9.00", 0, 2024, 1);
    auto le = [&](int codigo, int mes) {
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_REFER, OUT_VALOR FROM FO_SP_RETORNO_EVENTOS(1, ?, ?, ?, 2024)",
                                     {codigo, f, mes});
        EXPECT_TRUE(q.next());
        return q.value(0).toString() + "/" + q.value(1).toString();
    };
    EXPECT_EQ(le(501, 3), "12/360");
    EXPECT_EQ(le(501, 1), "9/100");
    EXPECT_EQ(le(501, 2), "0/0");   // none that month: one row of zeros
    EXPECT_EQ(le(502, 3), "0/0");
    EXPECT_EQ(le(501, 0), "12/360");  // any month of the year: the newest
}

TEST_F(SinteticaCheques, ChequesUmPorLiquidoPositivoComCidadeDoEstabelecimento) {
    const int outraFilial = 902;
    exec("UPDATE FILIAIS SET COD_MUNICIPIO = (SELECT MIN(CMUCOD) FROM MUNICIPIOS WHERE COD_IBGE = '3509502') WHERE ID_FILIAL = ?",
         {filial});
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF, COD_MUNICIPIO) "
         "VALUES (?, ?, 2, 'FILIAL', 1, '11.222.333/0002-62', (SELECT MIN(CMUCOD) FROM MUNICIPIOS WHERE COD_IBGE = '3548500'))",
         {outraFilial, empresa});
    const int bruno = admiteNome("BRUNO"), ana = admiteNome("ANA"), zero = admiteNome("CARLOS");
    const int deOutra = admiteNome("DANIEL", outraFilial);
    calculado(bruno, 905, "2611.44");
    calculado(ana, 905, "1001.00");
    calculado(zero, 905, "0.00");
    calculado(deOutra, 905, "100.00");
    calculado(ana, 905, "999.00", 2);  // another movement

    auto t = tela();
    QStringList linhas;
    durante_ = [&](zorv::TRelatorios&) {
        QSqlQuery q = zorv::executar(dm_->conexao(), "SELECT FAVORECIDO, VALOR, CIDADE, DIA, MES, ANO, EXTENSO1 "
                                                     "FROM FO_TEMP_CHEQUE ORDER BY FAVORECIDO");
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 7; ++i) c << q.value(i).toString();
            linhas << c.join('|');
        }
    };
    t->DefineImpressao(RelRecPagto::Cheques);
    EXPECT_TRUE(t->dataChequeVisivel());
    EXPECT_EQ(t->dataCheque, QDate(2024, 3, 1));
    t->dataCheque = QDate(2024, 3, 5);
    t->Relatorio();
    ASSERT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, "fo_cheque.fr3");
    EXPECT_EQ(linhas, (QStringList{"ANA|1001|Campinas|5|Março|2024|MIL E UM REAIS",
                                   "BRUNO|2611.44|Campinas|5|Março|2024|DOIS MIL SEISCENTOS E ONZE REAIS E QUARENTA E QUATRO CENTAVOS"}));
    const QString p = paginas_.join('\n');
    EXPECT_LT(p.indexOf("ANA"), p.indexOf("BRUNO"));
    EXPECT_TRUE(p.contains("R$ 2.611,44"));
    EXPECT_TRUE(p.contains("Campinas, 5 de Março de 2024"));
    EXPECT_EQ(linhasDeTrabalho(), 0);

    // The city is the working establishment's also for an employee of
    // another one.
    folha_->sessao.filial = filial;
    // An amount whose words do not fit one line goes on in the second.
    const int lote = 4242;
    const int rico = admiteNome("ZECA");
    calculado(rico, 905, "987654321.99");
    for (int f : {deOutra, rico}) exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
    int id = 0;
    zorv::emTransacao(dm_->conexao(), [&] {
        QSqlQuery q = zorv::executar(dm_->conexao(), "SELECT OUT_ID_RELATORIO FROM FO_SP_IMP_CHEQUE(?, ?, ?, 1, ?)",
                                     {lote, QDate(2024, 3, 1), filial, QDate(2024, 3, 5)});
        if (q.next()) id = q.value(0).toInt();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(contaNoHost("SELECT COUNT(*) FROM FO_TEMP_CHEQUE WHERE ID_TEMP = ? AND CIDADE = 'Campinas' AND VALOR = 100", {id}),
              1);
    QSqlQuery e = zorv::executar(dm_->conexao(), "SELECT EXTENSO1, EXTENSO2 FROM FO_TEMP_CHEQUE WHERE ID_TEMP = ? AND "
                                                 "FAVORECIDO = 'ZECA'", {id});
    ASSERT_TRUE(e.next());
    EXPECT_LE(e.value(0).toString().size(), 120);
    EXPECT_EQ(e.value(0).toString() + " " + e.value(1).toString(),
              "NOVECENTOS E OITENTA E SETE MILHÕES SEISCENTOS E CINQUENTA E QUATRO MIL TREZENTOS E VINTE E UM REAIS "
              "E NOVENTA E NOVE CENTAVOS");
}

TEST_F(SinteticaCheques, FolhaSinteticaPorClasseQuantidadeESomas) {
    const int a = admiteNome("ANA"), b = admiteNome("BRUNO");
    const int outro = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 2, 'ADMINISTRACAO', 1)",
         {outro, empresa});
    exec("UPDATE FO_F_DEPARTAMENTO SET ID_DEPARTAMENTO = ? WHERE ID_FUNCIONARIO = ?", {outro, b});
    alteraRubrica(1, "REF_SINTETICO", 1);
    alteraRubrica(5, "REF_SINTETICO", 0);
    // rubrics of type C (1; 5 as a manual entry), D (501), TC (903) and B (909)
    for (int f : {a, b}) {
        calculado(f, 1, "3000.00", 1, "30.00");
        calculado(f, 903, "3000.00");
        calculado(f, 909, "3000.00");
    }
    // INSS at 12 % for Ana and 9 % for Bruno: two rates, no common reference.
    calculado(a, 501, "360.00", 1, "12.00");
    calculado(b, 501, "270.00", 1, "9.00");
    calculado(a, 5, "100.00", 1, "10.00", 1);  // a manual entry

    // class of each line in the run's table, with and without the manual split
    auto classes = [&](bool separa) {
        QStringList r;
        durante_ = [&](zorv::TRelatorios&) {
            QSqlQuery q = zorv::executar(dm_->conexao(), "SELECT DISTINCT ID_EVENTO, TIPO_EVENTO, REFERENCIA "
                                                         "FROM FO_TEMP_REL_FOLHA_SINTETICO ORDER BY 1");
            while (q.next()) r << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString();
        };
        auto t = tela();
        t->DefineImpressao(RelRecPagto::FolhaSintetica);
        EXPECT_TRUE(t->separaManualHabilitado());
        t->separaManual = separa;
        t->Relatorio();
        durante_ = nullptr;
        return r;
    };
    EXPECT_EQ(classes(false), (QStringList{"1:1Credito:30", "5:1Credito:0", "501:2Debito:9", "501:2Debito:12",
                                           "903:3Total:0", "909:5Base:0"}));
    EXPECT_EQ(classes(true), (QStringList{"1:1Credito:30", "5:1CreditoL:0", "501:2Debito:9", "501:2Debito:12",
                                          "903:3Total:0", "909:5Base:0"}));
    EXPECT_EQ(modelo_, "fo_folha_sintetica.fr3");
    ASSERT_FALSE(paginas_.isEmpty());
    const QString p = paginas_[0];
    EXPECT_TRUE(p.contains("Folha Sintética"));
    EXPECT_TRUE(p.contains("MATRIZ - 11.222.333/0001-81"));
    // headings in class order, the manual credits after the others
    const QStringList titulos{"Crédito", "Crédito L", "Débito", "Total", "Base"};
    qsizetype antes = -1;
    for (const QString& h : titulos) {
        const qsizetype i = p.indexOf(QRegularExpression("^\\s*" + QRegularExpression::escape(h) + "\\s*$",
                                                         QRegularExpression::MultilineOption));
        EXPECT_GT(i, antes) << h.toStdString();
        antes = i;
    }
    // quantity, reference and sum per event for the two employees; a
    // reference is never added up (30 days each is 30, not 60; the rates 12 %
    // and 9 % are no "21,00"): shown when common to all, else blank
    auto linha = [&](const QString& nome) {
        for (const QString& l : p.split('\n'))
            if (l.contains(nome)) return l.simplified();
        return QString();
    };
    EXPECT_EQ(linha("SALARIO MENSAL"), "1 SALARIO MENSAL 2 30,00 6.000,00");
    EXPECT_EQ(linha("I.N.S.S."), "501 I.N.S.S. 2 630,00");  // 360,00 + 270,00
    EXPECT_EQ(linha("ADIANTAMENTO QUINZENAL"), "5 ADIANTAMENTO QUINZENAL 1 100,00");  // reference blank
    EXPECT_EQ(linha("TOTAL DE PROVENTOS"), "903 TOTAL DE PROVENTOS 2 6.000,00");
    EXPECT_FALSE(p.contains("Departamento:"));
    EXPECT_EQ(linhasDeTrabalho(), 0);

    // By department: headings, ADMINISTRACAO (Bruno) first, one line each.
    auto t = tela();
    t->DefineImpressao(RelRecPagto::FolhaSintetica);
    t->porDepartamento = true;
    t->Relatorio();
    const QString d = paginas_.join('\n');
    const qsizetype adm = d.indexOf("Departamento: ADMINISTRACAO"), prod = d.indexOf("Departamento: PRODUCAO");
    ASSERT_GE(adm, 0);
    EXPECT_GT(prod, adm);
    int salarios = 0;
    for (const QString& l : d.split('\n'))
        if (l.simplified() == "1 SALARIO MENSAL 1 30,00 3.000,00") ++salarios;
    EXPECT_EQ(salarios, 2);
}

}  // namespace
