#include "execucao_thread.h"

#include "sinais_encerramento.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace zorv {

ExecucaoThread::ExecucaoThread(const QString& conexao, const QString& sufixo, QObject* pai)
    : QObject(pai), conexao_(conexao), sufixo_(sufixo) {}

bool ExecucaoThread::executa(const Trabalho& trabalho, QSqlError* erro) {
    static std::atomic<int> contador{0};
    const QString nome = QStringLiteral("%1_%2_%3").arg(conexao_, sufixo_).arg(++contador);
    cancelar_ = false;
    executando_ = true;
    bool abriu = true;
    QSqlError motivo;
    QEventLoop laco;
    QThread* thread = QThread::create([&] {
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao_, nome);
            const bool aberto = db.open();
            ReinstalaTratadorDeSinais();
            if (!aberto) {
                abriu = false;
                motivo = db.lastError();
            } else {
                trabalho(
                    db,
                    [this](int feito, int total, const QString& texto) {
                        QMetaObject::invokeMethod(
                            this, [this, feito, total, texto] { emit progresso(feito, total, texto); },
                            Qt::QueuedConnection);
                    },
                    &cancelar_);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(nome);
    });
    connect(thread, &QThread::finished, &laco, &QEventLoop::quit);
    thread->start();
    laco.exec();
    // The loop ended before the work: the program is closing (a signal, say).
    if (!thread->isFinished()) cancelar_ = true;
    thread->wait();
    delete thread;
    QCoreApplication::sendPostedEvents(this);
    executando_ = false;
    if (!abriu && erro) *erro = motivo;
    return abriu;
}

}  // namespace zorv
