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

}  // namespace
