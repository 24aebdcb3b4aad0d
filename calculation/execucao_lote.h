// A batch run on a worker thread, so that the window keeps painting and
// answering while the procedures compute. The worker opens its own
// attachment (a clone of the screen's connection) and runs ExecutaLote on
// it; progress arrives on the caller's thread through queued signals.
// `executa` waits in a local event loop, so it reads like a plain call;
// `cancela` (from a button during that wait) stops the run between two
// blocks of employees and the whole run is rolled back.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

namespace zorv {

struct PedidoLote;
struct ResultadoLote;

class ExecucaoLote : public QObject {
    Q_OBJECT
public:
    // `conexao`: the Qt connection name whose settings the worker copies.
    explicit ExecucaoLote(const QString& conexao, QObject* pai = nullptr);
    ~ExecucaoLote() override;

    // Runs the batch and returns when it has ended (events are processed
    // meanwhile). Not reentrant.
    ResultadoLote executa(const PedidoLote& pedido);
    void cancela();
    bool executando() const { return executando_; }

signals:
    void progresso(int indice, int total, const QString& nome);

private:
    QString conexao_;
    std::atomic<bool> cancelar_{false};
    bool executando_ = false;
};

}  // namespace zorv
