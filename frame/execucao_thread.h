// Work run on a worker thread, so that the window keeps painting and
// answering while the procedures compute or read: the worker opens its own
// attachment (a clone of the screen's connection), progress comes back on
// the caller's thread through queued signals, and `cancela` (from a button
// during the wait) sets the flag the work reads between two steps.
// `executa` waits in a local event loop, so it reads like a plain call.
#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <atomic>
#include <functional>

namespace zorv {

class ExecucaoThread : public QObject {
    Q_OBJECT
public:
    using Relata = std::function<void(int feito, int total, const QString& texto)>;
    // The work: the worker's attachment, the progress callback and the
    // cancel flag.
    using Trabalho = std::function<void(QSqlDatabase db, const Relata& relata, const std::atomic<bool>* cancelar)>;

    // `conexao`: the Qt connection name whose settings the worker copies;
    // `sufixo` tells the workers' connection names apart in the logs.
    explicit ExecucaoThread(const QString& conexao, const QString& sufixo, QObject* pai = nullptr);

    // Runs the work and returns when it has ended (events are processed
    // meanwhile; progress posted just before the end is delivered before
    // returning). False, with the engine's error in `erro`, when the
    // worker's attachment could not be opened: the work did not run.
    // Not reentrant.
    bool executa(const Trabalho& trabalho, QSqlError* erro = nullptr);
    void cancela() { cancelar_ = true; }
    bool executando() const { return executando_; }

signals:
    void progresso(int feito, int total, const QString& texto);

private:
    QString conexao_;
    QString sufixo_;
    std::atomic<bool> cancelar_{false};
    bool executando_ = false;
};

}  // namespace zorv
