// A batch run on a worker thread (ExecucaoThread), so that the window keeps
// painting and answering while the procedures compute: ExecutaLote runs on
// the worker's own attachment and progress arrives on the caller's thread.
// `executa` reads like a plain call; `cancela` (from a button during that
// wait) stops the run between two blocks of employees and the whole run is
// rolled back. A run that computed employees then has the indexes'
// statistics recomputed in the background (frame/estatisticas_indices.h).
#pragma once

#include "execucao_thread.h"

#include <QObject>
#include <QString>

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
    bool executando() const { return execucao_.executando(); }

signals:
    void progresso(int indice, int total, const QString& nome);

private:
    QString conexao_;
    ExecucaoThread execucao_;
};

}  // namespace zorv
