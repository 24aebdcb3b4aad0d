// Seed data of the template database: code tables, model rubrics, tax tables,
// generators and the sample company.
#include "pesquisa_padrao.h"
#include "teste_base.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zorv::lerMoeda;
using zorv::teste::BancoTeste;

// Working month of the sample company: January 2018.
const QDate kFimMesExemplo(2018, 1, 31);

class Seed : public BancoTeste {
protected:
    int inteiro(const QString& sql, const QVariantList& valores = {}) { return escalar(sql, valores).toInt(); }
    QString texto(const QString& sql, const QVariantList& valores = {}) { return escalar(sql, valores).toString(); }
    // Money value of the first column of the first row, as "1234.56".
    std::string moeda(const QString& sql, const QVariantList& valores = {}) {
        QSqlQuery q = zorv::executar(db(), sql, valores);
        if (!q.next()) return "<sem linha>";
        auto m = lerMoeda(q, 0);
        return m ? m->texto(2) : "<nulo>";
    }
};

// CNPJ "99.999.999/9999-99" with both check digits right.
bool cnpjValido(const QString& formatado) {
    std::vector<int> d;
    for (QChar c : formatado)
        if (c.isDigit()) d.push_back(c.digitValue());
    if (d.size() != 14) return false;
    const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    auto digito = [&](const int* pesos, int n) {
        int s = 0;
        for (int i = 0; i < n; ++i) s += d[i] * pesos[i];
        const int r = s % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return digito(p1, 12) == d[12] && digito(p2, 13) == d[13];
}

TEST(CnpjDoTeste, ReconheceDigitosCertosEErrados) {
    EXPECT_TRUE(cnpjValido("11.444.777/0001-61"));
    EXPECT_FALSE(cnpjValido("11.444.777/0001-62"));
    EXPECT_FALSE(cnpjValido("11.444.777/0001-6"));
}

TEST_F(Seed, InvariantesDasTabelasSemeadas) {
    struct Caso {
        const char* nome;
        const char* sql;
        int esperado;
    } casos[] = {
        {"rubricas modelo", "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO", 190},
        {"modelo todo da empresa 0", "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE ID_EMPRESA <> 0", 0},
        {"chave mínima", "SELECT MIN(ID_FO_EVENTOS) FROM FO_EVENTOS_CAD_MODELO", 1},
        {"chave máxima", "SELECT MAX(ID_FO_EVENTOS) FROM FO_EVENTOS_CAD_MODELO", 190},
        {"chaves na ordem dos códigos",
         "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO A JOIN FO_EVENTOS_CAD_MODELO B "
         "ON A.PROCOD < B.PROCOD AND A.ID_FO_EVENTOS > B.ID_FO_EVENTOS", 0},
        // Codes 1-79, 90-95, 501-518, 520-539 and 899-902.
        {"somam nos totais", "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE ACUMULATOTAL = 1", 127},
        {"somam nos totais só abaixo de 903",
         "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE (ACUMULATOTAL = 1) <> (PROCOD < 903)", 0},
        {"base da remuneração da rescisão", "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE PROSAL = 1", 14},
        {"PROSAL, sintético e TRCT só em 92-95 e 958-967",
         "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE PROSAL = 1 AND REF_SINTETICO = 0 AND CODRESCISAO IS NULL "
         "AND (PROCOD BETWEEN 92 AND 95 OR PROCOD BETWEEN 958 AND 967)", 14},
        {"sintético 0 só com PROSAL", "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE REF_SINTETICO = 0", 14},
        {"códigos livres vazios",
         "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD BETWEEN 80 AND 89 OR PROCOD BETWEEN 96 AND 500 "
         "OR PROCOD = 519 OR PROCOD BETWEEN 540 AND 898 OR PROCOD IN (939, 941)", 0},
        // The S-1010 of an earning or a deduction needs one.
        {"proventos e descontos com natureza",
         "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE TIPO IN ('C', 'D') AND COALESCE(COD_NAT_RUBRICA, 0) = 0", 0},
        {"naturezas existem",
         "SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO M WHERE COALESCE(M.COD_NAT_RUBRICA, 0) <> 0 "
         "AND NOT EXISTS (SELECT 1 FROM FO_NAT_RUBRICA N WHERE N.CODIGO = M.COD_NAT_RUBRICA)", 0},
        {"municípios com UF existente",
         "SELECT COUNT(*) FROM MUNICIPIOS M WHERE NOT EXISTS (SELECT 1 FROM ESTADOS E WHERE E.SIGLA = M.UF)", 0},
        {"terceiros com FPAS existente",
         "SELECT COUNT(*) FROM CODIGO_TERCEIROS_INSS T WHERE NOT EXISTS (SELECT 1 FROM CODIGO_FPAS F WHERE F.CTECFP = T.CTECFP)", 0},
        {"naturezas jurídicas com grupo existente",
         "SELECT COUNT(*) FROM CODIGO_NAT_JURIDICA_2 N WHERE NOT EXISTS "
         "(SELECT 1 FROM CODIGO_NAT_JURIDICA_1 G WHERE G.JU1COD1 = N.JU2COD1)", 0},
        {"tipos de logradouro sem código repetido",
         "SELECT COUNT(*) FROM (SELECT TIPO FROM ENDERECO_TIPO GROUP BY TIPO HAVING COUNT(*) > 1)", 0},
        {"motivos de desligamento", "SELECT COUNT(*) FROM FO_MOTIVOS_DESLIGAMENTO", 34},
        {"motivos com ordem única", "SELECT COUNT(DISTINCT ORDEM) FROM FO_MOTIVOS_DESLIGAMENTO", 34},
        {"descrição completa repete a curta",
         "SELECT COUNT(*) FROM FO_MOTIVOS_DESLIGAMENTO WHERE DESCRICAO_COMPLETA <> DESCRICAO", 0},
        {"prazos do eSocial", "SELECT COUNT(*) FROM FO_ES_TABELA_PRAZO", 17},
        {"feriados", "SELECT COUNT(*) FROM FERIADO", 9},
        {"feriados nacionais", "SELECT COUNT(*) FROM FERIADO WHERE TIPO = 0 AND ID_CODIGO IS NULL", 9},
        // Lei 14.759/2023: a national holiday from 2024 on
        {"20/11 desde 2024", "SELECT COUNT(*) FROM FERIADO WHERE DIAMES = '20/11' AND ANO_INICIO = 2024", 1},
        {"independência em 07/09", "SELECT COUNT(*) FROM FERIADO WHERE DIAMES = '07/09'", 1},
        {"nada em 07/07", "SELECT COUNT(*) FROM FERIADO WHERE DIAMES = '07/07'", 0},
        // INSS 2010 to 2018 with 3 brackets each, 2019 and January 2020 with 3,
        // March 2020 to 2026 (eight versions) with 4; IRRF 2010 to 2015 and
        // May 2023 to 2026 (four versions), 5 brackets each
        {"versões do INSS", "SELECT COUNT(*) FROM INSS_MES", 20},
        {"faixas do INSS", "SELECT COUNT(*) FROM INSS_TABELA", 30 + 6 + 32},
        {"versões do IRRF", "SELECT COUNT(*) FROM IRRF_MES", 10},
        {"faixas do IRRF", "SELECT COUNT(*) FROM IRRF_TABELA", 50},
        {"índices mensais", "SELECT COUNT(*) FROM FO_INDICES", 9},
        {"versão do banco", "SELECT COUNT(*) FROM SI_PARAMETROS WHERE PARAMETRO = 'Versao_Banco' AND VALOR = '117'", 1},
        {"login começa vazio", "SELECT COUNT(*) FROM UCTABUSERS", 0},
        {"direitos começam vazios", "SELECT COUNT(*) FROM UCTABRIGHTS", 0},
        // The official lists, whole: a partly loaded script shows here.
        {"estados", "SELECT COUNT(*) FROM ESTADOS", 27},
        {"municípios", "SELECT COUNT(*) FROM MUNICIPIOS", 5571},
        {"tipos de logradouro", "SELECT COUNT(*) FROM ENDERECO_TIPO", 181},
        {"CNAE", "SELECT COUNT(*) FROM CODIGO_ATIVIDADE", 1358},
        {"FPAS", "SELECT COUNT(*) FROM CODIGO_FPAS", 26},
        {"terceiros", "SELECT COUNT(*) FROM CODIGO_TERCEIROS_INSS", 34},
        {"grupos de natureza jurídica", "SELECT COUNT(*) FROM CODIGO_NAT_JURIDICA_1", 5},
        {"naturezas jurídicas", "SELECT COUNT(*) FROM CODIGO_NAT_JURIDICA_2", 92},
        {"CBO", "SELECT COUNT(*) FROM CODIGO_CBO", 2666},
        {"naturezas de rubrica", "SELECT COUNT(*) FROM FO_NAT_RUBRICA", 198},
        {"categorias", "SELECT COUNT(*) FROM FO_CATEGORIAS_TRABALHADORES", 45},
        {"situações geradoras", "SELECT COUNT(*) FROM FO_CAT_CODSITGERADORA", 59},
        {"tipos de lotação", "SELECT COUNT(*) FROM FO_TIPO_LOTACAO_TRIB", 14},
    };
    for (const auto& c : casos) EXPECT_EQ(inteiro(QString::fromUtf8(c.sql)), c.esperado) << c.nome;

    struct Total {
        int codigo;
        const char* tipo;
    } totais[] = {{903, "TC"}, {904, "TD"}, {905, "T"}};
    for (const auto& t : totais)
        EXPECT_EQ(texto("SELECT TIPO FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = ?", {t.codigo}), t.tipo) << t.codigo;
}

TEST_F(Seed, LinhasDoModeloTranscritasComTodasAsColunas) {
    // Rubric 1 and rubric 50 column by column; 959 for the accounts of a base row.
    QSqlQuery q = zorv::executar(db(),
        "SELECT PRONOM, TIPO, PROPCT, PROIAP, PROIRF, PROFGT, PRODEC, PROFER, PROCDC, COD_NAT_RUBRICA, "
        "CODRESCISAO, PROCCD, PROCCC, PROPER, PRORAI, PRODSR, PROPEN, PROVTR, PROSFA, PROREL, ACUMULATOTAL, "
        "REF_SINTETICO, ORDEM, PROSINDLAB, HISTORICO_CTB, ESOCIAL_STATUS FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = ?",
        {50});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "HORAS EXTRAS 50%");
    EXPECT_EQ(q.value(1).toString(), "C");
    EXPECT_EQ(lerMoeda(q, 2)->texto(2), "150.00");
    EXPECT_EQ(q.value(3).toInt(), 11);
    EXPECT_EQ(q.value(4).toInt(), 11);
    EXPECT_EQ(q.value(5).toInt(), 11);
    // CHAR columns come padded over a UTF8 connection.
    EXPECT_EQ(q.value(6).toString().trimmed(), "H");
    EXPECT_EQ(q.value(7).toString().trimmed(), "H");
    EXPECT_EQ(q.value(8).toString(), "01");
    EXPECT_EQ(q.value(9).toInt(), 1003);
    EXPECT_EQ(q.value(10).toString(), "56");
    EXPECT_EQ(q.value(11).toString(), "349");
    EXPECT_EQ(q.value(12).toString(), "203");
    const int flags[] = {0, 1, 1, 1, 0, 1, 1};  // PROPER PRORAI PRODSR PROPEN PROVTR PROSFA PROREL
    for (int i = 0; i < 7; ++i) EXPECT_EQ(q.value(13 + i).toInt(), flags[i]) << "flag " << i;
    EXPECT_EQ(q.value(20).toInt(), 1);
    EXPECT_EQ(q.value(21).toInt(), 1);
    EXPECT_EQ(q.value(22).toInt(), 1);
    EXPECT_EQ(q.value(23).toInt(), 0);
    EXPECT_TRUE(q.value(24).isNull());
    EXPECT_TRUE(q.value(25).isNull());

    // Empty cells are null, "0" cells are zero.
    EXPECT_TRUE(escalar("SELECT CODRESCISAO FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 92").isNull());
    EXPECT_EQ(inteiro("SELECT COD_NAT_RUBRICA FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 32"), 0);
    // The field of the termination form as the form prints it; none is null.
    EXPECT_EQ(texto("SELECT CODRESCISAO FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 501"), "112.1");
    EXPECT_TRUE(escalar("SELECT CODRESCISAO FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 5").isNull());
    EXPECT_EQ(moeda("SELECT PROPCT FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 37"), "33.33");
    EXPECT_EQ(moeda("SELECT PROPCT FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 948"), "0.00");
    EXPECT_TRUE(escalar("SELECT PROCCD FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 14").isNull());
    EXPECT_EQ(texto("SELECT PROCCD || '/' || PROCCC FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 959"), "349/261");
}

TEST_F(Seed, TextosComAcentosEApostrofoVoltamIguais) {
    struct Caso {
        const char* sql;
        const char* esperado;  // UTF-8
    } casos[] = {
        {"SELECT NOME FROM MUNICIPIOS WHERE COD_IBGE = '1100015'", "Alta Floresta D'Oeste"},
        {"SELECT NOME FROM MUNICIPIOS WHERE COD_IBGE = '3550308'", "São Paulo"},
        {"SELECT TRIM(COD_FAZENDA) FROM MUNICIPIOS WHERE COD_IBGE = '3550308'", "7107"},
        {"SELECT NOME FROM ESTADOS WHERE SIGLA = 'PI'", "Piauí"},
        {"SELECT CBONOM FROM CODIGO_CBO WHERE CBOCOD = '010105'", "Oficial general da aeronáutica"},
        {"SELECT JU2NOM FROM CODIGO_NAT_JURIDICA_2 WHERE JU2COD2 = '2062'", "Sociedade Empresária Limitada"},
        {"SELECT CTENOM FROM CODIGO_TERCEIROS_INSS WHERE CTECFP = '515' AND CTECOD = '0115'",
         "Salário-educação + INCRA + SENAC + SESC + SEBRAE"},
        {"SELECT PRONOM FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 10", "1ª PARCELA 13ª SALÁRIO"},
        {"SELECT PRONOM FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 507", "CONTRIBUIÇÂO SINDICAL"},
        {"SELECT PRONOM FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 967", "VALOR/DIAS ADIANTAMENTO FÉRIAS MÊS ANTER"},
        {"SELECT PRONOM FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 927", "GRFC AV. PREVIO   27"},
        {"SELECT DESCRICAO_COMPLETA FROM FO_MOTIVOS_DESLIGAMENTO WHERE CODIGO = 8",
         "Rescisão do contrato de trabalho por interesse do empregado (394 e 483 CLT, §1º)"},
        {"SELECT DESCRICAO FROM FERIADO WHERE DIAMES = '01/01'", "Confraternização Universal"},
        {"SELECT DESCRICAO FROM FERIADO WHERE DIAMES = '07/09'", "Dia da Independência do Brasil"},
        {"SELECT EVENTOS_DES FROM FO_ES_TABELA_PRAZO WHERE ID_FO_ES_TABELA_PRAZO = 4", "Tabela de lotações tributárias"},
        {"SELECT FUNNOM FROM FO_FUNCIONARIOS WHERE FUNMAT = '6'", "José Antônio D'Ávila"},
        // Official texts longer than their columns, cut to the column size.
        {"SELECT DESCRICAO FROM ENDERECO_TIPO WHERE ID_ENDTIPO = 11", "Avenida Marginal Esq"},
        {"SELECT GRUPO FROM FO_CATEGORIAS_TRABALHADORES WHERE CODIGO = 101", "Empregado e Trabalhador Tempor"},
        {"SELECT NOME FROM FO_NAT_RUBRICA WHERE CODIGO = 1619",
         "Ajuda compensatória - Programa Emergencial de Manutenção do Emprego e"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto(QString::fromUtf8(c.sql)), QString::fromUtf8(c.esperado)) << c.sql;
    // "COND" does not fit its column: left out, not cut onto "CON", which
    // already stands for the same street type.
    EXPECT_EQ(texto("SELECT LIST(DESCRICAO) FROM ENDERECO_TIPO WHERE TIPO = 'CON'"), QString::fromUtf8("Condomínio"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM ENDERECO_TIPO WHERE ID_ENDTIPO = 47"), 0);
}

TEST_F(Seed, CadaGeradorDaUmaChaveAcimaDasSemeadas) {
    struct Caso {
        const char* gerador;
        std::vector<std::pair<const char*, const char*>> chaves;  // table, key column
    } casos[] = {
        {"GEN_CMUCOD", {{"MUNICIPIOS", "CMUCOD"}}},
        {"GEN_ID_INSS_MES", {{"INSS_MES", "ID_INSS_MES"}}},
        {"GEN_ID_IRRF_MES", {{"IRRF_MES", "ID_IRRF_MES"}}},
        {"GEN_ID_FO_EVENTOS", {{"FO_EVENTOS_CAD_MODELO", "ID_FO_EVENTOS"}, {"FO_EVENTOS", "ID_FO_EVENTOS"}}},
        {"GEN_ID_EMPRESA", {{"EMPRESAS", "ID_EMPRESA"}}},
        {"GEN_ID_FILIAL", {{"FILIAIS", "ID_FILIAL"}}},
        {"GEN_ID_RESPONSAVEL", {{"RESPONSAVEIS_SOCIOS", "ID_RESPONSAVEL"}}},
        {"GEN_ID_FUNCIONARIO", {{"FO_FUNCIONARIOS", "ID_FUNCIONARIO"}}},
        {"GEN_ID_FO_F_SALARIO", {{"FO_F_SALARIO", "ID_F_SALARIO"}}},
        {"GEN_ID_FO_F_FUNCAO", {{"FO_F_FUNCAO", "ID_FO_F_FUNCAO"}}},
        {"GEN_ID_FO_F_DEPARTAMENTO", {{"FO_F_DEPARTAMENTO", "ID_FO_F_DEPARTAMENTO"}}},
        {"GEN_ID_FO_FUNCIONARIOS_FERIAS", {{"FO_FUNCIONARIOS_FERIAS", "ID_FUNC_FERIAS"}}},
        {"GEN_ID_FO_FUNCIONARIOS_FERIAS_G", {{"FO_FUNCIONARIOS_FERIAS_GOZO", "ID_FUNC_FERIAS_GOZO"}}},
        {"GEN_ID_FO_DEPARTAMENTOS", {{"FO_DEPARTAMENTOS", "ID_DEPARTAMENTOS"}}},
        {"GEN_DEPCOD", {{"FO_DEPARTAMENTOS", "DEPCOD"}}},
        {"GEN_CARCOD", {{"FO_FUNCOES", "CARCOD"}}},
        {"GEN_SINCOD", {{"FO_SINDICATOS", "SINCOD"}}},
        {"GEN_BANCOD", {{"FO_BANCOS", "BANCOD"}}},
        {"GEN_ID_FO_CAD",
         {{"FO_HORARIO", "ID_FO_HORARIO"}, {"FO_HORARIO_DIAS", "ID_FO_HORARIO_DIAS"},
          {"FO_HORARIO_GRADE", "ID_FO_HORARIO_GRADE"}, {"FO_F_HORARIO_GRADE", "ID_FO_F_HORARIO_GRADE"},
          {"FO_LOTACAO_TRIBUTARIA", "ID_LOTACAO_TRIBUTARIA"}, {"FO_CERTIFICADOS", "ID_FO_CERTIFICADOS"},
          {"FO_ES_ENVIO", "ID_FO_ES_ENVIO"}, {"FO_ES_RET_LOTE", "ID_FO_ES_RET_LOTE"}}},
        {"GEN_ID_FO_CAD_DET", {{"FO_HORARIO_INTV", "ID_FO_HORARIO_INTV"}}},
    };
    for (const auto& c : casos) {
        int maior = 0;
        for (const auto& [tabela, coluna] : c.chaves)
            maior = std::max(maior, inteiro(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(coluna, tabela)));
        const int novo = inteiro(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(c.gerador));
        EXPECT_GT(novo, maior) << c.gerador;
    }
    // Restarting at the highest key hands out the next one, no gap, no repeat
    // (the values above were drawn once already).
    EXPECT_EQ(inteiro("SELECT GEN_ID(GEN_CMUCOD, 1) FROM RDB$DATABASE"), 5573);
    EXPECT_EQ(inteiro("SELECT GEN_ID(GEN_ID_INSS_MES, 0) FROM RDB$DATABASE"), 21);
    EXPECT_EQ(inteiro("SELECT GEN_ID(GEN_ID_IRRF_MES, 0) FROM RDB$DATABASE"), 11);
}

TEST_F(Seed, VersaoDasTabelasDeImpostoEmVigorNoMes) {
    // The version with the greatest year and month not after the month.
    auto vigente = [&](const char* tabela, int ano, int mes) {
        QSqlQuery q = zorv::executar(db(),
            QStringLiteral("SELECT FIRST 1 ANO, MES FROM %1 WHERE ANO * 100 + MES <= ? ORDER BY ANO DESC, MES DESC").arg(tabela),
            {ano * 100 + mes});
        return q.next() ? QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt(), 2, 10, QLatin1Char('0'))
                        : QStringLiteral("nenhuma");
    };
    struct Caso {
        int ano, mes;
        const char* inss;
        const char* irrf;
    } casos[] = {
        {2026, 12, "2026/01", "2026/01"},
        {2025, 12, "2025/01", "2025/05"},
        {2025, 4, "2025/01", "2024/02"},
        {2024, 1, "2024/01", "2023/05"},
        {2023, 5, "2023/05", "2023/05"},
        {2023, 4, "2023/01", "2015/04"},
        {2020, 3, "2020/03", "2015/04"},
        {2020, 2, "2020/01", "2015/04"},
        {2019, 1, "2019/01", "2015/04"},
        {2018, 12, "2018/01", "2015/04"},
        {2018, 3, "2018/01", "2015/04"},
        {2018, 1, "2018/01", "2015/04"},
        {2017, 12, "2017/01", "2015/04"},
        {2015, 3, "2015/01", "2014/01"},
        {2011, 6, "2011/01", "2011/04"},
        {2011, 7, "2011/07", "2011/04"},
        {2010, 1, "2010/01", "2010/01"},
        {2009, 12, "nenhuma", "nenhuma"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(vigente("INSS_MES", c.ano, c.mes), c.inss) << c.ano << "/" << c.mes;
        EXPECT_EQ(vigente("IRRF_MES", c.ano, c.mes), c.irrf) << c.ano << "/" << c.mes;
    }

    // The versions in force in 03/2018, bracket by bracket.
    QSqlQuery inss = zorv::executar(db(),
        "SELECT T.TETO, T.PERCENTUAL FROM INSS_TABELA T JOIN INSS_MES M ON M.ID_INSS_MES = T.ID_INSS_MES "
        "WHERE M.ANO = 2018 AND M.MES = 1 ORDER BY T.TETO");
    const char* faixasInss[][2] = {{"1693.72", "8.00"}, {"2822.90", "9.00"}, {"5645.80", "11.00"}};
    for (const auto& f : faixasInss) {
        ASSERT_TRUE(inss.next());
        EXPECT_EQ(lerMoeda(inss, 0)->texto(2), f[0]);
        EXPECT_EQ(lerMoeda(inss, 1)->texto(2), f[1]);
    }
    EXPECT_FALSE(inss.next());
    QSqlQuery sf = zorv::executar(db(), "SELECT INDSF1, INDQT1, INDSF2, INDQT2, GUIA_MINIMA_INSS FROM INSS_MES WHERE ANO = 2018 AND MES = 1");
    ASSERT_TRUE(sf.next());
    const char* familia[] = {"877.67", "45.00", "1319.18", "31.71", "10.00"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lerMoeda(sf, i)->texto(2), familia[i]) << i;

    QSqlQuery irrf = zorv::executar(db(),
        "SELECT T.TETO, T.PERCENTUAL, T.DEDUCAO FROM IRRF_TABELA T JOIN IRRF_MES M ON M.ID_IRRF_MES = T.ID_IRRF_MES "
        "WHERE M.ANO = 2015 AND M.MES = 4 ORDER BY T.TETO");
    const char* faixasIrrf[][3] = {{"1903.98", "0.00", "0.00"}, {"2826.65", "7.50", "142.80"}, {"3751.05", "15.00", "354.80"},
                                   {"4664.68", "22.50", "636.13"}, {"999999.00", "27.50", "869.36"}};
    for (const auto& f : faixasIrrf) {
        ASSERT_TRUE(irrf.next());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lerMoeda(irrf, i)->texto(2), f[i]) << f[0];
    }
    EXPECT_FALSE(irrf.next());
    EXPECT_EQ(moeda("SELECT DEDUCAO_DEP FROM IRRF_MES WHERE ANO = 2015 AND MES = 4"), "189.59");

    // The calculation's own procedures pick the same versions from the seeded
    // rows (amounts worked by hand; an empty amount: no table in force).
    struct Imposto {
        int ano, mes;
        const char* base;
        int dependentes;
        const char* inss;
        const char* irrf;
    } impostos[] = {
        // 2018/01: 1680.00 up to 1693.72 at 8 % = 134.40. 2015/04: 2000.00 x 7.5 % - 142.80 = 7.20
        {2018, 3, "1680.00", 0, "134.40", nullptr},
        {2018, 3, "2000.00", 0, nullptr, "7.20"},
        // 2017/01: 1680.00 above 1659.38, 9 % = 151.20
        {2017, 12, "1680.00", 0, "151.20", nullptr},
        // 2014/01: 2000.00 x 7.5 % - 134.08 = 15.92
        {2015, 3, "2000.00", 0, nullptr, "15.92"},
        // 2015/04: 2000.00 - 189.59 = 1810.41, exempt up to 1903.98
        {2018, 3, "2000.00", 1, nullptr, "0.00"},
        // 2010/01: 1000.00 x 8 % = 80.00
        {2010, 1, "1000.00", 0, "80.00", nullptr},
        {2009, 12, "1000.00", 0, "", ""},
        // 2019/01, the whole base: 3000.00 above 2919.72 at 11 % = 330.00
        {2019, 6, "3000.00", 0, "330.00", nullptr},
        // 2020/01: 3000.00 up to 3050.52 at 9 % = 270.00
        {2020, 2, "3000.00", 0, "270.00", nullptr},
        // 2020/03, progressive: 1045.00 x 7.5 % = 78.375 + 1044.60 x 9 % = 94.014
        // + 910.40 x 12 % = 109.248 -> 281.637
        {2020, 3, "3000.00", 0, "281.64", nullptr},
        // 2024/01: 1412.00 x 7.5 % = 105.90 + 1254.68 x 9 % = 112.9212 + 333.32 x 12 %
        // = 39.9984 -> 258.8196
        {2024, 6, "3000.00", 0, "258.82", nullptr},
        // 2025/01, the ceiling: 1518.00 x 7.5 % = 113.85 + 1275.88 x 9 % = 114.8292
        // + 1396.95 x 12 % = 167.634 + 3966.58 x 14 % = 555.3212 -> 951.6344
        {2025, 7, "10000.00", 0, "951.63", nullptr},
        // 2023/05, simplified discount 528.00: 3000.00 - 528.00 = 2472.00 x 7.5 % =
        // 185.40 - 158.40 = 27.00 (the legal 3000.00 x 15 % - 370.40 = 79.60)
        {2023, 9, "3000.00", 0, nullptr, "27.00"},
        // 2024/02, 564.80: 3000.00 - 564.80 = 2435.20 x 7.5 % = 182.64 - 169.44 = 13.20
        {2024, 2, "3000.00", 0, nullptr, "13.20"},
        // 2025/05, 607.20: 3000.00 - 607.20 = 2392.80, exempt up to 2428.80
        {2025, 5, "3000.00", 0, nullptr, "0.00"},
        // 2026/01: 6000.00 - 607.20 = 5392.80 x 27.5 % = 1483.02 - 908.73 = 574.29,
        // less the reduction 978.62 - 0.133145 x 6000.00 = 179.75
        {2026, 3, "6000.00", 0, nullptr, "394.54"},
        // 2026/01: 5000.00 - 607.20 = 4392.80 x 22.5 % = 988.38 - 675.49 = 312.89, an
        // income of 5000.00 pays none
        {2026, 3, "5000.00", 0, nullptr, "0.00"},
        // 2026/01, the ceiling: 1621.00 x 7.5 % = 121.575 + 1281.84 x 9 % = 115.3656
        // + 1451.43 x 12 % = 174.1716 + 4121.28 x 14 % = 576.9792 -> 988.0914
        {2026, 2, "10000.00", 0, "988.09", nullptr},
        // 2026/01: 121.575 + 115.3656 + 174.1716 + (6000.00 - 4354.27) x 14 % =
        // 230.4022 -> 641.5144
        {2026, 2, "6000.00", 0, "641.51", nullptr},
    };
    // An income of 6000.00 in 2026 after its INSS of 641.51: the legal
    // deductions give 5358.49 x 27.5 % - 908.73 = 564.85 (below the
    // simplified 574.29), less the reduction 179.75: 385.10.
    {
        QSqlQuery q = zorv::executar(db(), "SELECT OUT_VALOR FROM FO_SP_VALOR_IRRF(2026, 2, 5358.49, 0, 641.51)");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(lerMoeda(q, 0)->texto(2), "385.10");
    }
    for (const auto& c : impostos) {
        SCOPED_TRACE(std::to_string(c.ano) + "/" + std::to_string(c.mes) + " " + c.base);
        if (c.inss) {
            QSqlQuery q = zorv::executar(db(), "SELECT OUT_VALOR FROM FO_SP_VALOR_INSS(?, ?, CAST(? AS NUMERIC(9,2)))",
                                         {c.ano, c.mes, QString::fromLatin1(c.base)});
            EXPECT_EQ(q.next() ? lerMoeda(q, 0)->texto(2) : std::string(), c.inss);
        }
        if (c.irrf) {
            QSqlQuery q = zorv::executar(db(), "SELECT OUT_VALOR FROM FO_SP_VALOR_IRRF(?, ?, CAST(? AS NUMERIC(9,2)), ?)",
                                         {c.ano, c.mes, QString::fromLatin1(c.base), c.dependentes});
            EXPECT_EQ(q.next() ? lerMoeda(q, 0)->texto(2) : std::string(), c.irrf);
        }
    }

    // Minimum wage of 2018, not 2016's carried forward.
    EXPECT_EQ(moeda("SELECT INDSAL FROM FO_INDICES WHERE ANOMOV = 2018 AND MESMOV = 1"), "954.00");
    EXPECT_EQ(moeda("SELECT INDSAL FROM FO_INDICES WHERE ANOMOV = 2016 AND MESMOV = 1"), "880.00");
}

// Every shipped month counts its working and rest days as the months the
// program adds itself (FO_SP_CRIA_INDICES: Sundays and holidays are rest),
// so an hourly worker is paid the same days whichever made the row.
// January 2018: 31 days, Sundays 7, 14, 21 and 28 and the 1st (a Monday)
// gives 26 working and 5 rest days.
TEST_F(Seed, IndicesSemeadosContamDiasComoOsCriadosPeloPrograma) {
    struct Mes {
        int ano, mes;
        std::string dias;
    };
    std::vector<Mes> semeados;
    {
        QSqlQuery q = zorv::executar(db(), "SELECT ANOMOV, MESMOV, CAST(INDHMT AS INTEGER) || '/' || "
                                           "CAST(INDDSR AS INTEGER) FROM FO_INDICES ORDER BY ANOMOV, MESMOV");
        while (q.next()) semeados.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().toStdString()});
    }
    ASSERT_EQ(semeados.size(), 9u);
    for (const auto& m : semeados) {
        SCOPED_TRACE(std::to_string(m.ano) + "/" + std::to_string(m.mes));
        exec("DELETE FROM FO_INDICES WHERE ANOMOV = ? AND MESMOV = ?", {m.ano, m.mes});
        exec("EXECUTE PROCEDURE FO_SP_CRIA_INDICES(?, ?)", {m.mes, m.ano});
        EXPECT_EQ(texto("SELECT CAST(INDHMT AS INTEGER) || '/' || CAST(INDDSR AS INTEGER) FROM FO_INDICES "
                        "WHERE ANOMOV = ? AND MESMOV = ?",
                        {m.ano, m.mes})
                      .toStdString(),
                  m.dias);
    }
    // Hand-counted from the calendar and the seeded holidays.
    const std::vector<std::pair<std::string, std::string>> contados{
        {"2010/1", "25/6"},  // 5 Sundays, Friday the 1st
        {"2011/3", "27/4"},  // 4 Sundays, no fixed holiday
        {"2016/1", "25/6"},  // 5 Sundays, Friday the 1st
        {"2018/1", "26/5"}};
    for (const auto& [mes, dias] : contados) {
        const Mes* m = nullptr;
        for (const auto& x : semeados)
            if (std::to_string(x.ano) + "/" + std::to_string(x.mes) == mes) m = &x;
        ASSERT_NE(m, nullptr) << mes;
        EXPECT_EQ(m->dias, dias) << mes;
    }
}

TEST_F(Seed, EmpresaExemploProntaParaOMesDeTrabalho) {
    ASSERT_EQ(inteiro("SELECT COUNT(*) FROM EMPRESAS"), 1);
    QSqlQuery e = zorv::executar(db(),
        "SELECT ID_EMPRESA, EMP_ATIVA_FOLHA, FOLHA_DIA_MENSAL, FOLHA_DIA_ADIAN, ARRED_MENSALISTA, ARRED_HORISTA, "
        "ID_EMPRESA_MATRIZ FROM EMPRESAS");
    ASSERT_TRUE(e.next());
    const int emp = e.value(0).toInt();
    EXPECT_EQ(e.value(1).toInt(), 1);
    EXPECT_GE(e.value(2).toInt(), 1);
    EXPECT_LE(e.value(2).toInt(), 31);
    EXPECT_GE(e.value(3).toInt(), 1);
    EXPECT_LE(e.value(3).toInt(), 31);
    EXPECT_EQ(lerMoeda(e, 4)->texto(2), "1.00");
    EXPECT_EQ(lerMoeda(e, 5)->texto(2), "1.00");

    // Head office with a valid CNPJ, named as the company's head office.
    QSqlQuery f = zorv::executar(db(), "SELECT ID_FILIAL, COD_FILIAL, TIPO_INSCRICAO, CNPJ_CPF FROM FILIAIS WHERE ID_EMPRESA = ?", {emp});
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.value(1).toInt(), 1);
    EXPECT_EQ(f.value(2).toInt(), 1);
    EXPECT_TRUE(cnpjValido(f.value(3).toString())) << f.value(3).toString().toStdString();
    EXPECT_EQ(e.value(6).toInt(), f.value(0).toInt());
    EXPECT_FALSE(f.next());
    EXPECT_TRUE(cnpjValido(texto("SELECT SINCGC FROM FO_SINDICATOS")));

    // The working month is covered by the seeded indices and tax tables.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM FO_INDICES WHERE ANOMOV = 2018 AND MESMOV = 1"), 1);

    // Functions with CBO codes of the seeded list; the rubrics copied from the model with new keys.
    EXPECT_GE(inteiro("SELECT COUNT(*) FROM FO_FUNCOES WHERE ID_EMPRESA = ?", {emp}), 3);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM FO_FUNCOES F WHERE F.ID_EMPRESA = ? AND NOT EXISTS "
                      "(SELECT 1 FROM CODIGO_CBO C WHERE C.CBOCOD = F.CARCBO)", {emp}), 0);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM FO_EVENTOS WHERE ID_EMPRESA = ?", {emp}), 190);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM FO_EVENTOS E JOIN FO_EVENTOS_CAD_MODELO M ON M.PROCOD = E.PROCOD "
                      "AND M.PRONOM = E.PRONOM AND M.TIPO = E.TIPO AND M.PROPCT = E.PROPCT "
                      "AND M.ACUMULATOTAL = E.ACUMULATOTAL AND M.PROSAL = E.PROSAL "
                      "AND M.ID_FO_EVENTOS <> E.ID_FO_EVENTOS WHERE E.ID_EMPRESA = ?", {emp}), 190);

    // The schedule grade: five days of 480 minutes and a Saturday of 240, the
    // 44 weekly hours of the functions.
    EXPECT_EQ(inteiro("SELECT SUM(H.DURACAO) FROM FO_HORARIO_DIAS D JOIN FO_HORARIO H ON H.ID_FO_HORARIO = D.ID_FO_HORARIO "
                      "JOIN FO_HORARIO_GRADE G ON G.ID_FO_HORARIO_GRADE = D.ID_FO_HORARIO_GRADE WHERE G.ID_EMPRESA = ?", {emp}),
              44 * 60);

    // About a dozen employees, all active in January 2018.
    const int total = inteiro("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ID_EMPRESA = ?", {emp});
    EXPECT_GE(total, 10);
    EXPECT_LE(total, 15);
    struct Caso {
        const char* nome;
        const char* sql;  // employees failing the rule; a "?" is the month's last day
    } casos[] = {
        {"admitido até o fim do mês", "FUNADM > ?"},
        {"sem desligamento", "FUNDEM IS NOT NULL OR EXISTS (SELECT 1 FROM FO_FUNCIONARIOS_RESC R WHERE R.ID_FUNCIONARIO = F.ID_FUNCIONARIO)"},
        {"sem afastamento", "EXISTS (SELECT 1 FROM FO_FUNCIONARIOS_AFAST A WHERE A.ID_FUNCIONARIO = F.ID_FUNCIONARIO)"},
        {"fora do cadastro preliminar", "ESOCIAL_PRELIMINAR <> 0"},
        {"salário em vigor",
         "NOT EXISTS (SELECT 1 FROM FO_F_SALARIO S WHERE S.ID_FUNCIONARIO = F.ID_FUNCIONARIO AND S.DATA <= ? AND S.SALARIO > 0)"},
        {"função em vigor é a do cadastro",
         "COALESCE((SELECT FIRST 1 H.CARCOD FROM FO_F_FUNCAO H JOIN FO_FUNCOES C ON C.CARCOD = H.CARCOD AND C.ID_EMPRESA = F.ID_EMPRESA "
         "WHERE H.ID_FUNCIONARIO = F.ID_FUNCIONARIO AND H.DATA <= ? ORDER BY H.DATA DESC), -1) <> F.CARGO"},
        {"departamento em vigor é o do cadastro",
         "COALESCE((SELECT FIRST 1 H.ID_DEPARTAMENTO FROM FO_F_DEPARTAMENTO H JOIN FO_DEPARTAMENTOS D "
         "ON D.ID_DEPARTAMENTOS = H.ID_DEPARTAMENTO AND D.ID_EMPRESA = F.ID_EMPRESA "
         "WHERE H.ID_FUNCIONARIO = F.ID_FUNCIONARIO AND H.DATA <= ? ORDER BY H.DATA DESC), -1) <> F.DEPARTAMENTO"},
        {"grade em vigor",
         "NOT EXISTS (SELECT 1 FROM FO_F_HORARIO_GRADE H WHERE H.ID_FUNCIONARIO = F.ID_FUNCIONARIO AND H.DATA <= ? "
         "AND H.ID_HORARIO_GRADE = F.ID_FO_HORARIO_GRADE)"},
        {"período aquisitivo do mês",
         "NOT EXISTS (SELECT 1 FROM FO_FUNCIONARIOS_FERIAS P WHERE P.ID_FUNCIONARIO = F.ID_FUNCIONARIO "
         "AND P.INICIO_PER_AQUIS <= ? AND DATEADD(1 YEAR TO P.INICIO_PER_AQUIS) > DATE '2018-01-01')"},
    };
    for (const auto& c : casos) {
        const QString regra = QString::fromUtf8(c.sql);
        QVariantList valores{emp};
        if (regra.contains(QLatin1Char('?'))) valores << kFimMesExemplo;
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM FO_FUNCIONARIOS F WHERE F.ID_EMPRESA = ? AND (%1)").arg(regra), valores), 0)
            << c.nome;
    }

    // One hourly worker: the salary row holds the hour value.
    EXPECT_EQ(moeda("SELECT FIRST 1 S.SALARIO FROM FO_F_SALARIO S JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = S.ID_FUNCIONARIO "
                    "WHERE F.FUNPAG = '5' AND S.DATA <= ? ORDER BY S.DATA DESC", {kFimMesExemplo}), "6.00");
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE FUNPAG = '5'"), 1);

    // One employee with a child under 14 (family allowance) whose salary in
    // force is within the 2018 allowance limit of 1,319.18.
    QSqlQuery filho = zorv::executar(db(),
        "SELECT F.ID_FUNCIONARIO, (SELECT FIRST 1 S.SALARIO FROM FO_F_SALARIO S WHERE S.ID_FUNCIONARIO = F.ID_FUNCIONARIO "
        "AND S.DATA <= ? ORDER BY S.DATA DESC) FROM FO_FUNCIONARIOS F WHERE F.FUNPAG = '1' AND EXISTS (SELECT 1 FROM FO_FUNCIONARIOS_DEP D "
        "WHERE D.ID_FUNCIONARIO = F.ID_FUNCIONARIO AND D.FDPPAR IN (3, 6) AND D.FDPINS = 1 AND D.FDPNCT <= ? "
        "AND DATEADD(169 MONTH TO D.FDPNCT) >= ?)",
        {kFimMesExemplo, kFimMesExemplo, kFimMesExemplo});
    ASSERT_TRUE(filho.next());
    EXPECT_LE(*lerMoeda(filho, 1), zorv::Moeda::deCentavos(131918));

    // One employee with an income-tax dependant that is not a child (spouse).
    EXPECT_GE(inteiro("SELECT COUNT(*) FROM FO_FUNCIONARIOS_DEP WHERE FDPIRF = 1 AND FDPPAR = 1"), 1);
}

// The program opens the sample in the current month: its employees carry
// the acquisition periods the month turns would have opened up to that
// month, one a year from the admission, each begun before it. A period
// whose concession year (the 12 months after it, CLT art. 134) ended before
// that month was taken, 30 days within that year, but one, overdue; the
// complete periods still in their concession year are due and untaken, and
// the newest runs.
TEST_F(Seed, ExemploComOsPeriodosDeFeriasAteOMesEmQueAbre) {
    const QDate hoje = QDate::currentDate();
    const QDate abre(hoje.year(), hoje.month(), 1);
    int gozados = 0, vencidos = 0, devidos = 0, funcionarios = 0;
    QSqlQuery f = zorv::executar(db(), "SELECT ID_FUNCIONARIO, FUNADM, FUNNOM FROM FO_FUNCIONARIOS ORDER BY 1");
    while (f.next()) {
        ++funcionarios;
        SCOPED_TRACE(f.value(2).toString().toStdString());
        QDate esperado = f.value(1).toDate();
        QSqlQuery p = zorv::executar(
            db(),
            "SELECT P.INICIO_PER_AQUIS, P.SITUACAO, COUNT(G.ID_FUNC_FERIAS_GOZO), COALESCE(SUM(G.DIAS), 0), "
            "MIN(G.INICIO_GOZO), MAX(G.TERMINO_GOZO) FROM FO_FUNCIONARIOS_FERIAS P LEFT JOIN FO_FUNCIONARIOS_FERIAS_GOZO G "
            "ON G.ID_FUNC_FERIAS = P.ID_FUNC_FERIAS WHERE P.ID_FUNCIONARIO = ? GROUP BY 1, 2 ORDER BY 1",
            {f.value(0)});
        while (p.next()) {
            const QDate inicio = p.value(0).toDate();
            EXPECT_EQ(inicio, esperado);
            const bool concessaoAcabou = inicio.addYears(2) <= abre;
            if (concessaoAcabou && p.value(1).toInt() == 3) {
                ++gozados;
                EXPECT_EQ(p.value(2).toInt(), 1);
                EXPECT_EQ(p.value(3).toInt(), 30);
                EXPECT_GE(p.value(4).toDate(), inicio.addYears(1));
                EXPECT_LT(p.value(5).toDate(), inicio.addYears(2));
            } else {
                EXPECT_EQ(p.value(1).toInt(), 1);
                EXPECT_EQ(p.value(2).toInt(), 0);
                if (concessaoAcabou) ++vencidos;
                else if (inicio.addYears(1) <= abre) ++devidos;
            }
            esperado = esperado.addYears(1);
        }
        // the newest begun before the month; the next one not yet
        EXPECT_LT(esperado.addYears(-1), abre);
        EXPECT_GE(esperado, abre);
    }
    EXPECT_EQ(funcionarios, 12);
    EXPECT_EQ(vencidos, 1);
    EXPECT_GT(devidos, 0);
    EXPECT_GT(gozados, 12);
}

TEST(SeedSemExemplo, TemplateSemEmpresaTemOsMesmosDadosOficiais) {
    zorv::teste::garanteAplicacao();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString origem = QFileInfo(zorv::teste::caminhoTemplate()).absolutePath() + "/corvanta_vazio.fdb";
    const QString copia = dir.path() + "/vazio.fdb";
    ASSERT_TRUE(QFile::copy(origem, copia)) << origem.toStdString();
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    const QString conexao = QStringLiteral("seed_vazio");
    {
        QSqlDatabase db = zorv::abrirBanco(copia, conexao);
        auto conta = [&](const char* sql) {
            QSqlQuery q = zorv::executar(db, sql);
            return q.next() ? q.value(0).toInt() : -1;
        };
        EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_FUNCIONARIOS"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_EVENTOS"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_SINDICATOS"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM UCTABUSERS"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO"), 190);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM MUNICIPIOS"), 5571);
        // The first company gets key 1; a new model or company rubric a key above the model's.
        EXPECT_EQ(conta("SELECT GEN_ID(GEN_ID_EMPRESA, 1) FROM RDB$DATABASE"), 1);
        EXPECT_EQ(conta("SELECT GEN_ID(GEN_ID_FO_EVENTOS, 1) FROM RDB$DATABASE"), 191);

        // The banks are shipped: a new employer's agencies find theirs by
        // the clearing code, and the bank look-up lists them all.
        struct Banco {
            int codigo;
            const char* nome;
        } bancos[] = {
            {1, "Banco do Brasil S.A."},    {33, "Banco Santander (Brasil) S.A."},
            {41, "Banrisul S.A."},          {77, "Banco Inter S.A."},
            {104, "Caixa Econômica Federal"}, {237, "Banco Bradesco S.A."},
            {260, "Nu Pagamentos S.A."},    {341, "Itaú Unibanco S.A."},
            {748, "Banco Cooperativo Sicredi S.A."}, {756, "Banco Cooperativo Sicoob S.A."},
            // The digital banks salaries go to, from the Central Bank's list,
            // under their whole names (the list's "INSTITUIçãO" in capitals).
            {290, "PAGSEGURO INTERNET INSTITUIÇÃO DE PAGAMENTO S.A."},
            {323, "MERCADO PAGO INSTITUIÇÃO DE PAGAMENTO LTDA."},
            {336, "Banco C6 S.A."}, {380, "PICPAY INSTITUIÇÃO DE PAGAMENTO S.A."},
            // The longest name, whole; its short name in the list is the one
            // the quotes enclose.
            {582, "COOPERATIVA CENTRAL DE CRÉDITO, POUPANÇA E INVESTIMENTO DE MATO GROSSO DO SUL, GOIÁS, DISTRITO "
                  "FEDERAL E TOCANTINS - CENTRAL SICREDI BRASIL CENTRAL"},
        };
        for (const auto& b : bancos) {
            QSqlQuery q = zorv::executar(db, "SELECT BANNOM, BANNUM FROM FO_BANCOS WHERE BANCOD = ?", {b.codigo});
            ASSERT_TRUE(q.next()) << b.codigo;
            EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(b.nome));
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("%1").arg(b.codigo, 3, 10, QLatin1Char('0')));
        }
        const int total = conta("SELECT COUNT(*) FROM FO_BANCOS");
        // Every bank of the list with a clearing code (513 in the list the
        // seed was generated from); a clerk's new bank takes a key past them.
        EXPECT_GE(total, 500);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_BANCOS WHERE BANNUM <> LPAD(CAST(BANCOD AS VARCHAR(3)), 3, '0')"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_BANCOS WHERE BANNOM CONTAINING '\"'"), 0);
        EXPECT_EQ(conta("SELECT MAX(CHAR_LENGTH(BANNOM)) FROM FO_BANCOS"), 147);
        EXPECT_EQ(conta("SELECT GEN_ID(GEN_BANCOD, 1) FROM RDB$DATABASE"), 1000);

        zorv::PesquisaPadrao p(db);
        p.pInicia(zorv::TipoPesquisa::ttBanco, 0, QString(), false);
        p.ListaTudo();
        QStringList nomes;
        for (const auto& l : p.resultado()) nomes << l.campos[0];
        EXPECT_EQ(nomes.size(), total);
        EXPECT_TRUE(nomes.contains(QStringLiteral("Caixa Econômica Federal")));
        // The cooperative's bank and its five centrals, whose whole names
        // carry it.
        p.MudouTexto(QStringLiteral("sicredi"));
        EXPECT_EQ(p.resultado().size(), 6);
    }
    zorv::fecharBanco(conexao);
}

}  // namespace
