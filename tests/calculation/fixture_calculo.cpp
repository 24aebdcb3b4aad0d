#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

#include <stdexcept>

namespace zorv::teste {

Moeda M(const char* t) {
    auto m = Moeda::deTexto(t, Moeda::kCasas);
    if (!m) throw std::invalid_argument(t);
    return *m;
}

QVariant texto(Moeda m) { return QString::fromStdString(m.texto(Moeda::kCasas)); }

namespace {
const QString kNumQ = QString::fromLatin1(kNum);
}

void FixtureCalculo::SetUp() {
    BancoTeste::SetUp();
    if (HasFatalFailure()) return;

    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (?, ?, 'EMPRESA DO TESTE')", {empresa, empresa});
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (?, ?, 1, 'MATRIZ', 1, '11.222.333/0001-81')",
         {filial, empresa});
    exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', ?)", {empresa});

    departamento = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 1, 'PRODUCAO', 1)",
         {departamento, empresa});
    funcao = escalar("SELECT GEN_ID(GEN_CARCOD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) VALUES (?, 'AUXILIAR', 220, 44, '411005', ?)",
         {funcao, empresa});
    sindicato = escalar("SELECT GEN_ID(GEN_SINCOD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC) VALUES (?, 'SINDICATO DO TESTE', 3, 0)", {sindicato});

    // The fixture's tax tables are the only ones: the shipped versions (a
    // 2024 INSS table of the same month, the IRRF's simplified discount from
    // February 2024) would otherwise decide the months the tests compute.
    for (const char* t : {"INSS_TABELA", "INSS_MES", "IRRF_TABELA", "IRRF_MES"}) exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    const int inss = escalar("SELECT GEN_ID(GEN_ID_INSS_MES, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO INSS_MES (ID_INSS_MES, ANO, MES, GUIA_MINIMA_INSS, INDSF1, INDQT1, INDSF2, INDQT2) "
         "VALUES (?, 2024, 1, 10, " + kNumQ + ", " + kNumQ + ", 0, 0)",
         {inss, texto(M("1819.26")), texto(M("62.04"))});
    for (auto [teto, taxa] : {std::pair{"1412.00", "7.5"}, {"2666.68", "9"}, {"4000.03", "12"}, {"7786.02", "14"}})
        exec("INSERT INTO INSS_TABELA (ID_INSS_MES, TETO, PERCENTUAL) VALUES (?, " + kNumQ + ", " + kNumQ + ")",
             {inss, texto(M(teto)), texto(M(taxa))});

    const int irrf = escalar("SELECT GEN_ID(GEN_ID_IRRF_MES, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO IRRF_MES (ID_IRRF_MES, ANO, MES, DEDUCAO_DEP, GUIA_MINIMA_IRRF) VALUES (?, 2024, 1, " + kNumQ + ", 10)",
         {irrf, texto(M("189.59"))});
    struct Faixa {
        const char* teto;
        const char* taxa;
        const char* deducao;
    };
    // The last bracket has no upper limit; its stored limit is any figure.
    for (const Faixa& f : {Faixa{"2259.20", "0", "0"}, Faixa{"2826.65", "7.5", "169.44"}, Faixa{"3751.05", "15", "381.44"},
                           Faixa{"4664.68", "22.5", "662.77"}, Faixa{"99999.99", "27.5", "896.00"}})
        exec("INSERT INTO IRRF_TABELA (ID_IRRF_MES, TETO, PERCENTUAL, DEDUCAO) VALUES (?, " + kNumQ + ", " + kNumQ + ", " + kNumQ + ")",
             {irrf, texto(M(f.teto)), texto(M(f.taxa)), texto(M(f.deducao))});

    exec("INSERT INTO FO_INDICES (ANOMOV, MESMOV, INDSAL, INDHMT, INDDSR, INDMFR, INDIFG, INDMIP) "
         "VALUES (2024, 1, 1412, 220, 4, 40, 8, 0)");
    exec("INSERT INTO FO_INDICES (ANOMOV, MESMOV, INDSAL, INDHMT, INDDSR, INDMFR, INDIFG, INDMIP) "
         "VALUES (2024, 3, 1412, 26, 5, 40, 8, 0)");
    exec("INSERT INTO FO_INDICES (ANOMOV, MESMOV, INDSAL, INDHMT, INDDSR, INDMFR, INDIFG, INDMIP) "
         "VALUES (2024, 4, 1412, 26, 4, 40, 8, 0)");
    exec("UPDATE FILIAIS SET PERC_FPAS = 20, PERC_ACIDENTE_TRABALHO = 2, PERC_TERCEIROS = " + kNumQ + " WHERE ID_FILIAL = ?",
         {texto(M("5.8")), filial});
}

int FixtureCalculo::admite(const Admissao& a) {
    const int id = escalar("SELECT GEN_ID(GEN_ID_FUNCIONARIO, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG, FUNCAT, FUNSIN) "
         "VALUES (?, ?, ?, ?, 10, 'M', ?, ?, ?, ?)",
         {id, empresa, a.filial ? a.filial : filial, a.nome, a.admissao, a.pagamento, a.categoria, sindicato});
    exec("INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) "
         "VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), ?, ?, " + kNumQ + ")",
         {id, a.admissao, texto(a.salario)});
    exec("INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (GEN_ID(GEN_ID_FO_F_FUNCAO, 1), ?, ?, ?)",
         {id, funcao, a.admissao});
    exec("INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
         "VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), ?, ?, ?)",
         {id, departamento, a.admissao});
    return id;
}

void FixtureCalculo::grava(int movimento, int funcionario, int codigo, int ano, int mes, Moeda referencia, Moeda valor,
                           Moeda dia, Moeda hora, int origem, const QString& historico, int lancamento) {
    exec("EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(?, ?, ?, ?, ?, " + kNumQ + ", " + kNumQ + ", " + kNumQ + ", " + kNumQ +
             ", ?, ?, ?)",
         {movimento, funcionario, codigo, mes, ano, texto(referencia), texto(valor), texto(dia), texto(hora), origem,
          historico, lancamento});
}

std::optional<Linha> FixtureCalculo::linha(int movimento, int funcionario, int codigo, int ano, int mes) {
    QSqlQuery q = executar(db(),
                           "SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS "
                           "WHERE MOVIMENTO = ? AND ID_FUNCIONARIO = ? AND PROCOD = ? AND ANO = ? AND MES = ?",
                           {movimento, funcionario, codigo, ano, mes});
    if (!q.next()) return std::nullopt;
    return Linha{lerMoedaOuZero(q, "VALOR"), lerMoedaOuZero(q, "REFERENCIA")};
}

Moeda FixtureCalculo::valor(int movimento, int funcionario, int codigo, int ano, int mes) {
    auto l = linha(movimento, funcionario, codigo, ano, mes);
    return l ? l->valor : Moeda{};
}

void FixtureCalculo::lanca(int funcionario, const Lancamento& l) {
    exec("INSERT INTO FO_EVENTOS_LANCADOS (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
         "DIGQTD, DIGREF, DIGVAL, DIGPCT, REPETIR_MESES, DIGMES, DIGINC, ID_EMPRESA) "
         "VALUES (GEN_ID(GEN_ID_EVENTOS_LANCADOS, 1), ?, ?, ?, ?, ?, " + kNumQ + ", " + kNumQ + ", " + kNumQ + ", " + kNumQ +
             ", ?, ?, ?, ?)",
         {funcionario, l.codigo, l.ano, l.mes, l.movimento, texto(l.quantidade), texto(l.referencia), texto(l.valor),
          texto(l.percentual), l.repetir ? 1 : 0, l.digmes.isValid() ? QVariant(l.digmes) : QVariant(QMetaType(QMetaType::QDate)),
          l.diginc, empresa});
}

void FixtureCalculo::alteraRubrica(int codigo, const QString& coluna, const QVariant& valor) {
    if (!identificadorValido(coluna)) throw std::invalid_argument(coluna.toStdString());
    exec("UPDATE FO_EVENTOS SET " + coluna + " = ? WHERE ID_EMPRESA = ? AND PROCOD = ?", {valor, empresa, codigo});
}

namespace {
QDate ultimoDia(int ano, int mes) { return QDate(ano, mes, 1).addMonths(1).addDays(-1); }
}  // namespace

void FixtureCalculo::calculaMensal(const std::vector<int>& funcionarios, int ano, int mes, QDate pagamento) {
    const QDate ultimo = ultimoDia(ano, mes);
    emTransacao(db(), [&] {
        const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
        for (int f : funcionarios) exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_MENSAL(?, ?, ?, 0, ?, ?, NULL)",
             {ano, mes, pagamento.isValid() ? pagamento : ultimo, lote, ultimo});
        exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
    });
}

void FixtureCalculo::calculaAdiantamento(const std::vector<int>& funcionarios, int ano, int mes, QDate pagamento,
                                         bool maternidade) {
    emTransacao(db(), [&] {
        const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
        for (int f : funcionarios) exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_ADIANTAMENTO(?, ?, ?, ?, ?)",
             {ano, mes, lote, pagamento.isValid() ? pagamento : QDate(ano, mes, 20), maternidade ? 1 : 0});
        exec("DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {lote});
    });
}

void FixtureCalculo::dependente(int funcionario, int parentesco, QDate nascimento) {
    exec("INSERT INTO FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPINS, FDPIRF) "
         "VALUES (?, (SELECT COALESCE(MAX(FDPNUM), 0) + 1 FROM FO_FUNCIONARIOS_DEP WHERE ID_FUNCIONARIO = ?), "
         "'DEPENDENTE', 'F', ?, ?, 1, 1, 1)",
         {funcionario, funcionario, nascimento, parentesco});
}

void FixtureCalculo::afastamento(int funcionario, QDate inicio, QDate retorno, int motivo) {
    exec("INSERT INTO FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT) VALUES (?, ?, ?, ?)",
         {funcionario, inicio, retorno.isValid() ? QVariant(retorno) : QVariant(QMetaType(QMetaType::QDate)), motivo});
}

void FixtureCalculo::alteraFuncionario(int funcionario, const QString& coluna, const QVariant& valor) {
    if (!identificadorValido(coluna)) throw std::invalid_argument(coluna.toStdString());
    exec("UPDATE FO_FUNCIONARIOS SET " + coluna + " = ? WHERE ID_FUNCIONARIO = ?", {valor, funcionario});
}

}  // namespace zorv::teste
