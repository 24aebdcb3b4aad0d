// The indexes' statistics the engine's optimizer plans with: computed on
// the template's seed data, and recomputed in the background after a
// payroll run has filled the calculation's tables.
#include "fixture_calculo.h"

#include "estatisticas_indices.h"
#include "execucao_lote.h"
#include "lote_calculo.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using zorv::teste::FixtureCalculo;

class EstatisticasIndices : public FixtureCalculo {
protected:
    // Index name -> RDB$STATISTICS of the table's indexes.
    std::map<QString, double> estatisticas(const QString& tabela) {
        std::map<QString, double> r;
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT TRIM(RDB$INDEX_NAME), COALESCE(RDB$STATISTICS, 0) FROM RDB$INDICES "
                                     "WHERE RDB$RELATION_NAME = ?",
                                     {tabela});
        while (q.next()) r[q.value(0).toString()] = q.value(1).toDouble();
        return r;
    }
};

TEST_F(EstatisticasIndices, BancoNovoTemAsDosDadosDoModelo) {
    // Tables the calculation reads, all with rows in a new database.
    for (const char* tabela : {"EMPRESAS", "FILIAIS", "FO_EVENTOS", "FO_EVENTOS_CAD_MODELO", "FO_FUNCIONARIOS",
                               "FO_F_SALARIO", "FO_FUNCOES", "FO_INDICES", "INSS_MES", "INSS_TABELA", "IRRF_MES",
                               "IRRF_TABELA"}) {
        const auto indices = estatisticas(QString::fromLatin1(tabela));
        ASSERT_FALSE(indices.empty()) << tabela;
        for (const auto& [indice, valor] : indices)
            EXPECT_GT(valor, 0.0) << tabela << "." << indice.toStdString() << " planeja sobre seletividade zero";
    }
}

TEST_F(EstatisticasIndices, FolhaDaEmpresaRecalculaAsDasTabelasDoCalculo) {
    std::vector<zorv::FuncionarioLote> funcionarios;
    for (const char* nome : {"ANA", "BRUNO", "CARLA"})
        funcionarios.push_back({admite({.nome = QString::fromLatin1(nome)}), QString::fromLatin1(nome)});
    // Nothing was calculated in the new database: its indexes are empty.
    for (const auto& [indice, valor] : estatisticas("FO_EVENTOS_CALCULADOS")) ASSERT_EQ(valor, 0.0) << indice.toStdString();

    zorv::PedidoLote pedido;
    pedido.empresa = empresa;
    pedido.ano = 2024;
    pedido.mes = 3;
    pedido.dataCalculo = QDate(2024, 4, 5);
    pedido.dataAviso = QDate(2024, 3, 31);
    pedido.funcionarios = funcionarios;
    zorv::ExecucaoLote execucao(nomeConexao());
    const zorv::ResultadoLote r = execucao.executa(pedido);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    zorv::AguardaRecalculoEstatisticas();

    const auto indices = estatisticas("FO_EVENTOS_CALCULADOS");
    ASSERT_FALSE(indices.empty());
    for (const auto& [indice, valor] : indices) EXPECT_GT(valor, 0.0) << indice.toStdString();
}

// The program's end stops a recompute between two indexes instead of
// waiting for all of them: what was done is committed, the indexes not yet
// reached keep what they had, and the next recompute runs whole.
TEST_F(EstatisticasIndices, RecalculoParaEntreDoisIndicesEGuardaOQueFez) {
    const int f = admite();
    for (int codigo : {1, 2, 3, 909, 916}) grava(1, f, codigo, 2024, 3, zorv::Moeda{}, zorv::Moeda::deCentavos(100000));
    std::vector<QString> indices;
    QSqlQuery q = zorv::executar(db(), "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                       "AND RDB$INDEX_INACTIVE IS DISTINCT FROM 1 ORDER BY 1");
    while (q.next()) indices.push_back(q.value(0).toString());
    const auto calculados = estatisticas("FO_EVENTOS_CALCULADOS");
    ASSERT_FALSE(calculados.empty());
    for (const auto& [indice, valor] : calculados) ASSERT_EQ(valor, 0.0) << indice.toStdString();
    // Stopped after as many indexes as come before the first of the table.
    const auto primeiro = std::find(indices.begin(), indices.end(), calculados.begin()->first);
    ASSERT_NE(primeiro, indices.end());
    const int antes = static_cast<int>(primeiro - indices.begin());
    int perguntas = 0;
    EXPECT_EQ(zorv::RecalculaEstatisticasIndices(db(), [&] { return perguntas++ == antes; }), antes);
    EXPECT_EQ(estatisticas("FO_EVENTOS_CALCULADOS"), calculados);

    EXPECT_EQ(zorv::RecalculaEstatisticasIndices(db(), {}), static_cast<int>(indices.size()));
    for (const auto& [indice, valor] : estatisticas("FO_EVENTOS_CALCULADOS")) EXPECT_GT(valor, 0.0) << indice.toStdString();
}

// Before any recompute (a new database's first payroll, an installed one
// just updated) the calculated rows' indexes still tell of an empty table.
// With a few thousand rows in it, the income-tax step must still read the
// employee's rows of the movement by their key, not probe them once for
// every rubric of the company (some 800 pages an employee against 75).
TEST_F(EstatisticasIndices, EtapaDoIrrfLeAsLinhasDoFuncionarioSemRecalculo) {
    const int f = admite({.nome = QStringLiteral("ANA")});
    const int outro = admite({.nome = QStringLiteral("BRUNO")});
    exec(R"(EXECUTE BLOCK (F INTEGER = ?, EMP INTEGER = ?, FIL INTEGER = ?) AS
DECLARE I INTEGER = 0;
DECLARE EV INTEGER;
DECLARE PC INTEGER;
BEGIN
    WHILE (I < 300) DO
    BEGIN
        FOR SELECT FIRST 10 ID_FO_EVENTOS, PROCOD FROM FO_EVENTOS WHERE ID_EMPRESA = :EMP ORDER BY PROCOD
            INTO EV, PC
        DO
            INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO, HISTORICO)
            VALUES (GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), :F, :PC, 1990 + :I / 12, MOD(:I, 12) + 1, 1, :EV, :EMP,
                :FIL, 0, 0, 100, 0, '');
        I = I + 1;
    END
END)",
         {outro, empresa, filial});
    for (const auto& [indice, valor] : estatisticas("FO_EVENTOS_CALCULADOS")) ASSERT_EQ(valor, 0.0) << indice.toStdString();
    grava(132, f, 11, 2024, 12, zorv::Moeda{}, zorv::Moeda::deInteiro(6000));
    grava(132, f, 504, 2024, 12, zorv::Moeda{}, zorv::Moeda::deCentavos(65882));

    const auto paginas = [&] {
        QSqlQuery q = zorv::executar(db(), "SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I "
                                           "ON I.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    const auto etapa = [&] {
        exec("EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(132, ?, 12, 2024, DATE '2024-12-01', 917, 0, 522, 0, 0, 0, 0, 0, "
             "DATE '2024-12-20', 1, 100, 13.6364)",
             {f});
    };
    etapa();  // the first call compiles the procedure, with the table as it is now
    const long long antes = paginas();
    etapa();
    const long long lidas = paginas() - antes;
    EXPECT_LT(lidas, 200) << lidas;
    EXPECT_TRUE(linha(132, f, 522, 2024, 12).has_value());
}

}  // namespace
