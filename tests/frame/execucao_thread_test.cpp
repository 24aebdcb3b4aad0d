// The worker-thread runner: the work runs off the caller's thread on an
// attachment of its own, every progress report arrives before `executa`
// returns, a cancel from a progress handler or the end of the program's
// loop reaches the work, and an attachment that does not open is reported
// without running the work.
#include "execucao_thread.h"
#include "teste_base.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <utility>
#include <vector>

namespace zorv::teste {
namespace {

class ExecucaoThreadTeste : public BancoTeste {};

TEST_F(ExecucaoThreadTeste, TrabalhoEmOutraThreadComProgressoAntesDoFim) {
    const int empresas = escalar("select count(*) from EMPRESAS").toInt();
    ExecucaoThread execucao(nomeConexao(), QStringLiteral("teste"));
    std::vector<std::pair<int, int>> relatos;
    QObject::connect(&execucao, &ExecucaoThread::progresso, [&](int feito, int total, const QString&) {
        EXPECT_TRUE(execucao.executando());
        relatos.emplace_back(feito, total);
    });
    int lidas = -1;
    bool outraThread = false;
    QString conexaoDoTrabalho;
    QSqlError erro;
    ASSERT_TRUE(execucao.executa(
        [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>*) {
            outraThread = QThread::currentThread() != QCoreApplication::instance()->thread();
            conexaoDoTrabalho = db.connectionName();
            QSqlQuery q = executar(db, QStringLiteral("select count(*) from EMPRESAS"));
            lidas = q.next() ? q.value(0).toInt() : -2;
            for (int i = 1; i <= 3; ++i) relata(i, 3, QString());
        },
        &erro));
    EXPECT_FALSE(execucao.executando());
    EXPECT_TRUE(outraThread);
    EXPECT_NE(conexaoDoTrabalho, nomeConexao());
    EXPECT_EQ(lidas, empresas);
    EXPECT_EQ(relatos, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    // The worker's attachment is gone once the run has ended.
    EXPECT_FALSE(QSqlDatabase::contains(conexaoDoTrabalho));
}

TEST_F(ExecucaoThreadTeste, CancelarNoProgressoChegaAoTrabalhoEUmaNovaExecucaoRecomeca) {
    ExecucaoThread execucao(nomeConexao(), QStringLiteral("teste"));
    QObject::connect(&execucao, &ExecucaoThread::progresso, &execucao, &ExecucaoThread::cancela);
    const auto trabalho = [](int* passos) {
        return [passos](QSqlDatabase, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
            // Reports once, then waits (at most ten seconds) for the cancel.
            relata(1, 1, QString());
            for (*passos = 0; *passos < 1000 && !*cancelar; ++*passos) QThread::msleep(10);
        };
    };
    int passos = 0;
    ASSERT_TRUE(execucao.executa(trabalho(&passos)));
    EXPECT_LT(passos, 1000);
    // A cancel belongs to its run: the next one starts uncancelled.
    QObject::disconnect(&execucao, &ExecucaoThread::progresso, &execucao, &ExecucaoThread::cancela);
    bool cancelado = true;
    ASSERT_TRUE(execucao.executa([&](QSqlDatabase, const ExecucaoThread::Relata&, const std::atomic<bool>* cancelar) {
        cancelado = *cancelar;
    }));
    EXPECT_FALSE(cancelado);
}

// The program's loop ending while the work runs (SIGTERM ends every loop)
// cancels the work instead of waiting for its end.
TEST_F(ExecucaoThreadTeste, FimDoLacoDoProgramaCancelaOTrabalho) {
    ExecucaoThread execucao(nomeConexao(), QStringLiteral("teste"));
    QObject::connect(&execucao, &ExecucaoThread::progresso, [] { QCoreApplication::exit(0); });
    int passos = -1;
    bool ok = false;
    QTimer::singleShot(0, [&] {
        ok = execucao.executa([&](QSqlDatabase, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
            // Reports once, then waits (at most ten seconds) for the cancel.
            relata(1, 1, QString());
            for (passos = 0; passos < 1000 && !*cancelar; ++passos) QThread::msleep(10);
        });
    });
    QCoreApplication::exec();
    EXPECT_TRUE(ok);
    EXPECT_GE(passos, 0);
    EXPECT_LT(passos, 1000);
}

TEST_F(ExecucaoThreadTeste, AnexoQueNaoAbreNaoRodaOTrabalho) {
    {
        QSqlDatabase ruim = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("execucao_ruim"));
        ruim.setDatabaseName(pasta() + QStringLiteral("/nao_existe.fdb"));
        ruim.setUserName(QStringLiteral("SYSDBA"));
    }
    {
        ExecucaoThread execucao(QStringLiteral("execucao_ruim"), QStringLiteral("teste"));
        bool rodou = false;
        QSqlError erro;
        EXPECT_FALSE(execucao.executa(
            [&](QSqlDatabase, const ExecucaoThread::Relata&, const std::atomic<bool>*) { rodou = true; }, &erro));
        EXPECT_FALSE(rodou);
        EXPECT_TRUE(erro.isValid());
        EXPECT_FALSE(execucao.executando());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("execucao_ruim"));
}

}  // namespace
}  // namespace zorv::teste
