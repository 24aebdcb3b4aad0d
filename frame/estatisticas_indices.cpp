#include "estatisticas_indices.h"

#include "banco.h"
#include "log_folha.h"
#include "mensagens.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThreadPool>

#include <atomic>

namespace zorv {

namespace {

// Asked by the program's end: the recomputes in the background stop at
// their next index.
std::atomic<bool> gEncerrando{false};

// One worker: two recomputes never read the same indexes at once. The
// program's end stops and waits for them (the application object going
// away, and the pool's own destruction where there is none).
QThreadPool& fila() {
    static QThreadPool pool;
    static const bool preparada = [] {
        pool.setMaxThreadCount(1);
        if (QCoreApplication::instance()) qAddPostRoutine(EncerraRecalculoEstatisticas);
        return true;
    }();
    (void)preparada;
    return pool;
}

}  // namespace

void RecalculaEstatisticasIndices(QSqlDatabase db) { RecalculaEstatisticasIndices(db, {}); }

int RecalculaEstatisticasIndices(QSqlDatabase db, const std::function<bool()>& parar) {
    // The indexes of the block above, read first: a statement of its own
    // for each, so that a stop waits for one index only.
    QStringList indices;
    emTransacao(db, [&] {
        QSqlQuery q = executar(db, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                  "AND RDB$INDEX_INACTIVE IS DISTINCT FROM 1 ORDER BY 1"));
        while (q.next()) indices << q.value(0).toString();
    });
    int feitos = 0;
    emTransacao(db, [&] {
        for (QString nome : std::as_const(indices)) {
            if (parar && parar()) break;
            nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            executar(db, QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(nome));
            ++feitos;
        }
    });
    return feitos;
}

void RecalculaEstatisticasEmSegundoPlano(const QString& conexao) {
    static std::atomic<int> contador{0};
    const QString nome = QStringLiteral("%1_estatisticas_%2").arg(conexao).arg(++contador);
    fila().start([conexao, nome] {
        // Asked after the program's end began: nothing to attach for.
        if (gEncerrando) return;
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao, nome);
            if (!db.open()) {
                qCWarning(lcFolha).noquote() << "estatísticas dos índices não recalculadas:" << db.lastError().text();
            } else {
                try {
                    RecalculaEstatisticasIndices(db, [] { return gEncerrando.load(); });
                } catch (const ErroBanco& e) {
                    qCWarning(lcFolha).noquote() << "estatísticas dos índices não recalculadas:" << e.mensagem();
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(nome);
    });
}

void AguardaRecalculoEstatisticas() { fila().waitForDone(); }

void ConcluiRecalculoEstatisticas() {
    if (fila().activeThreadCount() == 0) return;
    Aguarde(QStringLiteral("Concluindo a atualização das estatísticas do banco de dados, aguarde ..."), [] {
        while (!fila().waitForDone(20)) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
}

void EncerraRecalculoEstatisticas() {
    gEncerrando = true;
    fila().waitForDone();
    gEncerrando = false;
}

}  // namespace zorv
