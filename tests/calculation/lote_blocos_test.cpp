// The screen's runs in blocks: each block of employees is one procedure
// call on a batch id of its own, all inside one transaction. The result is
// the same whatever the block size; a failure inside a block still names
// its employee; a cancelled or failed run leaves no row and no batch. The
// procedures read the batch first, in its key order, so that a call never
// walks the whole company.
#include "fixture_calculo.h"

#include "banco.h"
#include "lote_calculo.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>

#include <ibase.h>

#include <atomic>

namespace {

using zorv::PedidoLote;
using zorv::ProcedimentoLote;
using zorv::ResultadoLote;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

class LoteBlocos : public FixtureCalculo {
protected:
    PedidoLote pedido(ProcedimentoLote proc, const std::vector<std::pair<int, QString>>& fs, int bloco) const {
        PedidoLote p;
        p.procedimento = proc;
        p.empresa = empresa;
        p.ano = 2024;
        p.mes = 3;
        p.dataCalculo = proc == ProcedimentoLote::Mensal ? QDate(2024, 4, 5) : QDate(2024, 3, 20);
        p.dataAviso = QDate(2024, 3, 31);
        p.tamanhoBloco = bloco;
        for (const auto& [id, nome] : fs) p.funcionarios.push_back({id, nome});
        return p;
    }
    // Every row of the month, every column but the row's own id.
    QStringList linhasMes() {
        QStringList r;
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT ID_FUNCIONARIO, MOVIMENTO, PROCOD, REFERENCIA, VALOR, LANCAMENTO, HISTORICO, "
                                     "DEPARTAMENTO, DATA, VALORHRS, MEDIAFERIAS, MEDIADECIMO, DATA_PAGTO "
                                     "FROM FO_EVENTOS_CALCULADOS WHERE ANO = 2024 AND MES = 3 "
                                     "ORDER BY ID_FUNCIONARIO, MOVIMENTO, PROCOD");
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < 13; ++i) campos << q.value(i).toString();
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
    int linhasLote() { return escalar("SELECT COUNT(*) FROM FO_CALCULAR").toInt(); }
    int marcas() { return escalar("SELECT COUNT(*) FROM SI_PARAMETROS WHERE PARAMETRO STARTING WITH 'CALC'").toInt(); }
};

TEST_F(LoteBlocos, BlocosDaoOMesmoResultadoQueUmPorUm) {
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO", .salario = M("1500")});
    const int c = admite({.nome = "CARLA", .salario = M("5000")});
    const int d = admite({.nome = "DINO", .admissao = QDate(2024, 3, 11)});
    const int e = admite({.nome = "EVA", .salario = M("2200")});
    dependente(b, 3, QDate(2018, 5, 5));
    lanca(c, {.codigo = 50, .referencia = M("10")});
    lanca(e, {.codigo = 524, .valor = M("50")});
    const std::vector<std::pair<int, QString>> todos{{a, "ANA"}, {b, "BRUNO"}, {c, "CARLA"}, {d, "DINO"}, {e, "EVA"}};

    ResultadoLote r = zorv::ExecutaLote(db(), pedido(ProcedimentoLote::Mensal, todos, 1));
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    const QStringList umPorUm = linhasMes();
    ASSERT_GT(umPorUm.size(), 25);

    // Blocks of 2, 2 and 1: progress between blocks, every employee once.
    std::vector<std::pair<int, QString>> passos;
    r = zorv::ExecutaLote(db(), pedido(ProcedimentoLote::Mensal, todos, 2),
                          [&](int i, int, const QString& nome) { passos.emplace_back(i, nome); });
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(r.calculados, 5);
    const std::vector<std::pair<int, QString>> esperados{{0, "ANA"}, {2, "CARLA"}, {4, "EVA"}, {5, ""}};
    EXPECT_EQ(passos, esperados);
    EXPECT_EQ(linhasMes(), umPorUm);
    // 3000.00 - INSS 258.82 (105.90 + 112.9212 + 39.9984) - IRRF 36.15
    // (2741.18 x 7.5 % - 169.44 = 36.1485)
    EXPECT_EQ(valor(1, a, 905, 2024, 3), M("2705.03"));
    EXPECT_EQ(linhasLote(), 0);
    EXPECT_EQ(marcas(), 0);
}

TEST_F(LoteBlocos, AdiantamentoEmBlocos) {
    exec("UPDATE FILIAIS SET PERC_AD_QUINZENAL = 40 WHERE ID_FILIAL = ?", {filial});
    std::vector<std::pair<int, QString>> fs;
    for (const char* nome : {"ANA", "BRUNO", "CARLA"}) {
        const int f = admite({.nome = nome});
        alteraFuncionario(f, "FUNADT", 1);
        fs.emplace_back(f, nome);
    }
    const ResultadoLote r = zorv::ExecutaLote(db(), pedido(ProcedimentoLote::Adiantamento, fs, 2));
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(r.calculados, 3);
    // 3000.00 x 40 %
    for (const auto& [f, nome] : fs) EXPECT_EQ(valor(2, f, 5, 2024, 3), M("1200.00")) << nome.toStdString();
    EXPECT_EQ(linhasLote(), 0);
}

TEST_F(LoteBlocos, FalhaDentroDoBlocoNomeiaOFuncionarioENadaFica) {
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO", .salario = M("99999999.99")});
    const int d = admite({.nome = "DINO"});
    const int e = admite({.nome = "EVA"});
    // ANA's month was calculated before: the failed run leaves it as it was.
    calculaMensal({a}, 2024, 3);
    const QStringList antes = linhasMes();
    ASSERT_FALSE(antes.isEmpty());

    const ResultadoLote r =
        zorv::ExecutaLote(db(), pedido(ProcedimentoLote::Mensal, {{a, "ANA"}, {b, "BRUNO"}, {d, "DINO"}, {e, "EVA"}}, 4));
    ASSERT_EQ(r.situacao, ResultadoLote::Situacao::Erro);
    EXPECT_EQ(r.funcionario.id, b);
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("O cálculo parou no funcionário BRUNO. ")))
        << r.erro.toStdString();
    EXPECT_TRUE(r.erro.endsWith(QStringLiteral("Nenhum funcionário foi alterado."))) << r.erro.toStdString();
    EXPECT_EQ(r.calculados, 0);
    EXPECT_EQ(linhasMes(), antes);
    EXPECT_EQ(linhasLote(), 0);
    EXPECT_EQ(marcas(), 0);
}

TEST_F(LoteBlocos, CanceladoEntreBlocosNadaFica) {
    std::vector<std::pair<int, QString>> fs;
    for (const char* nome : {"ANA", "BRUNO", "CARLA", "DINO", "EVA"}) fs.emplace_back(admite({.nome = nome}), nome);
    std::atomic<bool> cancelar{false};
    int chamadas = 0;
    // The first block is computed, then the clerk cancels.
    const ResultadoLote r = zorv::ExecutaLote(
        db(), pedido(ProcedimentoLote::Mensal, fs, 2),
        [&](int i, int, const QString&) {
            ++chamadas;
            if (i == 2) cancelar = true;
        },
        &cancelar);
    EXPECT_EQ(r.situacao, ResultadoLote::Situacao::Cancelado);
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(r.calculados, 0);
    EXPECT_TRUE(linhasMes().isEmpty());
    EXPECT_EQ(linhasLote(), 0);
    EXPECT_EQ(marcas(), 0);
}

// The plan the engine gives the main statement of a procedure: the
// statement that reads the batch is taken from the procedure's stored
// source and prepared on its own.
QString planoDoLaco(QSqlDatabase db, const QString& procedimento) {
    QSqlQuery q = zorv::executar(db, "SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?",
                                 {procedimento});
    if (!q.next()) return QStringLiteral("(procedimento ausente)");
    const QString fonte = q.value(0).toString();
    const int de = fonte.indexOf(QRegularExpression(QStringLiteral("FROM\\s+FO_CALCULAR\\s")));
    if (de < 0) return QStringLiteral("(sem leitura do lote)");
    const int inicio = fonte.lastIndexOf(QRegularExpression(QStringLiteral("FOR\\s+SELECT\\s")), de);
    const QRegularExpressionMatch fim = QRegularExpression(QStringLiteral("\\sINTO\\s")).match(fonte, de);
    if (inicio < 0 || !fim.hasMatch()) return QStringLiteral("(laço não encontrado)");
    QString sql = fonte.mid(inicio, fim.capturedStart() - inicio);
    sql.remove(0, 3);  // "FOR"
    sql.replace(QRegularExpression(QStringLiteral(":[A-Z_][A-Z0-9_]*")), QStringLiteral("?"));

    isc_db_handle banco = *static_cast<const isc_db_handle*>(db.driver()->handle().constData());
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    if (isc_start_transaction(st, &tr, 1, &banco, static_cast<unsigned short>(sizeof tpb), tpb)) return "(transação)";
    isc_stmt_handle stmt = 0;
    QString plano;
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_allocate_statement(st, &banco, &stmt) == 0 &&
        isc_dsql_prepare(st, &tr, &stmt, 0, texto.constData(), SQL_DIALECT_V6, nullptr) == 0) {
        char item = isc_info_sql_get_plan;
        char buf[4096] = {};
        if (isc_dsql_sql_info(st, &stmt, 1, &item, sizeof buf, buf) == 0 && buf[0] == isc_info_sql_get_plan) {
            const int n = isc_vax_integer(buf + 1, 2);
            plano = QString::fromUtf8(buf + 3, n).simplified();
        }
    } else {
        plano = QStringLiteral("(não preparou: %1)").arg(sql);
    }
    if (stmt) isc_dsql_free_statement(st, &stmt, DSQL_drop);
    isc_rollback_transaction(st, &tr);
    return plano;
}

TEST_F(LoteBlocos, LacoPrincipalParteDoLotePelaChave) {
    for (const char* proc : {"FO_SP_CALCULO_MENSAL", "FO_SP_CALCULO_ADIANTAMENTO"}) {
        SCOPED_TRACE(proc);
        const QString plano = planoDoLaco(db(), QString::fromLatin1(proc));
        // The batch leads, by its primary key (read in order or as a range);
        // nothing is read in natural order, and the batch is never walked by
        // the employee alone (which would read every batch of the table).
        EXPECT_TRUE(plano.contains(QRegularExpression(
            QStringLiteral("^PLAN (?:(?:JOIN|SORT) \\()*C (?:ORDER PK_FO_CALCULAR|INDEX \\(PK_FO_CALCULAR\\))"))))
            << plano.toStdString();
        EXPECT_FALSE(plano.contains(QStringLiteral("NATURAL"))) << plano.toStdString();
        EXPECT_FALSE(plano.contains(QStringLiteral("FK_FO_CALCULAR"))) << plano.toStdString();
    }
}

}  // namespace
