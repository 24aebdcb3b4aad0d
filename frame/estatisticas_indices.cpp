#include "estatisticas_indices.h"

#include "banco.h"
#include "log_folha.h"
#include "mensagens.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QThreadPool>

#include <atomic>

namespace zorv {

namespace {

// One worker: two recomputes never read the same indexes at once. The
// program's end waits for them (the application object going away, and
// the pool's own destruction where there is none).
QThreadPool& fila() {
    static QThreadPool pool;
    static const bool preparada = [] {
        pool.setMaxThreadCount(1);
        if (QCoreApplication::instance()) qAddPostRoutine(AguardaRecalculoEstatisticas);
        return true;
    }();
    (void)preparada;
    return pool;
}

}  // namespace

void RecalculaEstatisticasIndices(QSqlDatabase db) {
    emTransacao(db, [&] { executar(db, QString::fromUtf8(kSqlRecalculaEstatisticasIndices)); });
}

void RecalculaEstatisticasEmSegundoPlano(const QString& conexao) {
    static std::atomic<int> contador{0};
    const QString nome = QStringLiteral("%1_estatisticas_%2").arg(conexao).arg(++contador);
    fila().start([conexao, nome] {
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao, nome);
            if (!db.open()) {
                qCWarning(lcFolha).noquote() << "estatísticas dos índices não recalculadas:" << db.lastError().text();
            } else {
                try {
                    RecalculaEstatisticasIndices(db);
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

}  // namespace zorv
