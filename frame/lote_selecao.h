// The selection batch: a set of employees handed to a procedure or a report
// template as rows of FO_CALCULAR sharing one id drawn from
// GEN_ID_FO_CALCULAR. The calculation, the reports and the statutory files
// all write and remove their batches here, so the table's SQL lives in one
// place.
//
//   ComLoteSelecao(db, funcionarios, [&](int id) { ...procedure or report... });
//
// draws the id, writes each employee once, runs the work and removes the
// batch inside ONE transaction: a failing work leaves neither the batch nor
// anything the work wrote; the batch is deleted again afterwards in every
// case. Different runs draw different ids, so batches never mix.
#pragma once

#include <QSqlDatabase>

#include <functional>
#include <vector>

namespace zorv {

// A new batch id (GeraCodigo on GEN_ID_FO_CALCULAR). Throws ErroBanco.
int NovoLoteSelecao(QSqlDatabase db);
// Writes the employees into batch `id`, each once however often he is
// listed; returns how many rows were written. Throws ErroBanco.
int GravaLoteSelecao(QSqlDatabase db, int id, const std::vector<int>& funcionarios);
// Deletes every row of batch `id` (nothing for an id of 0 or less).
void ApagaLoteSelecao(QSqlDatabase db, int id);
// The same after a failure: an error is only logged, so that the first
// error is the one reported.
void ApagaLoteSelecaoSemErro(QSqlDatabase db, int id);

// The whole protocol (above). `db` must not be inside a transaction. Any
// error is rethrown (an exception other than ErroBanco as ErroBanco).
void ComLoteSelecao(QSqlDatabase db, const std::vector<int>& funcionarios, const std::function<void(int id)>& trabalho);

}  // namespace zorv
