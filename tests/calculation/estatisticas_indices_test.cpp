// The indexes' statistics the engine's optimizer plans with: computed on
// the template's seed data, and recomputed in the background after a
// payroll run has filled the calculation's tables.
#include "fixture_calculo.h"

#include "estatisticas_indices.h"
#include "execucao_lote.h"
#include "lote_calculo.h"

#include "banco.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>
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

    // Pages this connection has fetched so far (read outside a transaction:
    // the monitoring snapshot lasts as long as the transaction).
    long long paginas() {
        QSqlQuery q = zorv::executar(db(), "SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I "
                                           "ON I.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        return q.next() ? q.value(0).toLongLong() : -1;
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

// Before any recompute (the template's statistics: a dozen employees, an
// empty calculation table) each stage of the monthly payroll and of the
// 13th reads the pages it reads after one: no plan waits for the
// statistics. A company of 1,500 employees, all of them also in another
// user's selection in the batch table: without statistics each call of the
// payroll and of the 13th walked the whole employee table (with the
// statistics of that selection too), and the look-ups of a list of rubrics
// read every row of the employee's month instead of the rubrics' own. Each
// stage runs for two
// employees in a transaction rolled back, once to compile its procedures
// and once measured; after the recompute the connection is opened again,
// so that they compile with the statistics.
TEST_F(EstatisticasIndices, FolhaEDecimoLeemAsMesmasPaginasComOuSemRecalculo) {
    exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
    const int outroLote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
    exec(R"(EXECUTE BLOCK (N INTEGER = ?, EMP INTEGER = ?, FIL INTEGER = ?, SIN INTEGER = ?, LOTE INTEGER = ?) AS
DECLARE I INTEGER = 0;
DECLARE ID INTEGER;
BEGIN
    WHILE (I < N) DO
    BEGIN
        ID = GEN_ID(GEN_ID_FUNCIONARIO, 1);
        INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG,
                                     FUNCAT, FUNSIN)
        VALUES (:ID, :EMP, :FIL, 'FUNCIONARIO ' || :I, 10, 'M', DATE '2020-01-02', '1', '101', :SIN);
        INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (:LOTE, :ID);
        I = I + 1;
    END
END)",
         {1500, empresa, filial, sindicato, outroLote});
    const int ana = admite({.nome = QStringLiteral("ANA")});
    const int bruno = admite({.nome = QStringLiteral("BRUNO"), .salario = zorv::Moeda::deInteiro(5000)});
    dependente(bruno, 3, QDate(2018, 5, 5));
    lanca(ana, {.codigo = 50, .mes = 4, .referencia = zorv::Moeda::deInteiro(10)});
    calculaMensal({ana, bruno}, 2024, 3);
    calculaMensal({ana, bruno}, 2024, 4);
    // the vacation rows of April that the month reads back
    grava(5, ana, 962, 2024, 4, zorv::Moeda::deInteiro(10), zorv::Moeda::deInteiro(1000));
    grava(5, ana, 503, 2024, 4, zorv::Moeda::deInteiro(30), zorv::Moeda::deInteiro(90));
    for (const auto& [indice, valor] : estatisticas("FO_EVENTOS_CALCULADOS")) ASSERT_EQ(valor, 0.0) << indice.toStdString();

    const auto porFuncionario = [&](const char* sql) {
        return std::function<void()>([this, sql, ana, bruno] {
            for (int f : {ana, bruno}) exec(QString::fromLatin1(sql), {f});
        });
    };
    const auto emLote = [&](const char* sql) {
        return std::function<void()>([this, sql, ana, bruno] {
            const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 1) FROM RDB$DATABASE").toInt();
            for (int f : {ana, bruno}) exec("INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (?, ?)", {lote, f});
            exec(QString::fromLatin1(sql), {lote});
        });
    };
    // (a batch's calls first: each reads its two employees' pages, some
    // 2,500 an employee at most, not the company's)
    const size_t chamadasEmLote = 3;
    const std::vector<std::pair<const char*, std::function<void()>>> etapas = {
        {"folha mensal", emLote("EXECUTE PROCEDURE FO_SP_CALCULO_MENSAL(2024, 4, DATE '2024-04-30', 0, ?, "
                                "DATE '2024-04-30', NULL)")},
        {"13º, 1ª parcela", emLote("EXECUTE PROCEDURE FO_SP_CALCULO_13_1P(2024, 11, 11, ?, 0, 0)")},
        {"13º, 2ª parcela", emLote("EXECUTE PROCEDURE FO_SP_CALCULO_13_2P(2024, 12, DATE '2024-12-20', ?, 0, 0)")},
        {"INSS", porFuncionario("EXECUTE PROCEDURE FO_SP_CALCULO_INSS_ETAPA(1, ?, 4, 2024, '101', 909, 923, 501, 0, "
                                "100, 13.6364)")},
        {"IRRF", porFuncionario("EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, ?, 4, 2024, DATE '2024-04-01', 911, 924, "
                                "502, 0, 0, 0, 0, 0, DATE '2024-04-30', 0, 100, 13.6364)")},
        {"base do FGTS", porFuncionario("EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, ?, 1, 4, 2024, 30, 3100, 100, "
                                        "13.6364, 0, '', 0)")},
        {"férias do mês", porFuncionario("SELECT OUT_TRUE FROM FO_SP_FERIAS(?, DATE '2024-04-01', DATE '2024-04-30', "
                                         "4, 2024)")},
        {"ajuste das bases", porFuncionario("EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(1, ?, 4, 2024, 0, 0, 0, '101')")},
    };
    const auto rodada = [&] {
        std::vector<long long> lidas;
        for (const auto& [nome, etapa] : etapas) {
            long long p = 0;
            for (int vez = 0; vez < 2; ++vez) {
                const long long antes = paginas();
                EXPECT_TRUE(db().transaction());
                etapa();
                db().rollback();
                p = paginas() - antes;
            }
            lidas.push_back(p);
        }
        return lidas;
    };
    const std::vector<long long> sem = rodada();
    zorv::RecalculaEstatisticasIndices(db());
    zorv::abrirBanco(caminhoBanco(), nomeConexao());
    for (const auto& [indice, valor] : estatisticas("FO_EVENTOS_CALCULADOS")) ASSERT_GT(valor, 0.0) << indice.toStdString();
    const std::vector<long long> com = rodada();
    for (size_t i = 0; i < etapas.size(); ++i) {
        EXPECT_NEAR(double(sem[i]), double(com[i]), std::max(10.0, 0.03 * double(com[i])))
            << etapas[i].first << ": " << sem[i] << " páginas sem estatísticas, " << com[i] << " com elas";
        if (i < chamadasEmLote) {
            EXPECT_LT(std::max(sem[i], com[i]), 2 * 3500) << etapas[i].first << " percorre os funcionários da empresa";
        }
    }
}

}  // namespace
