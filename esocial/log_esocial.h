// Read rules of the eSocial change log (LOG_ES_TABLES, LOG_ES_KEYS,
// LOG_ES_FIELDS) for the sending stages. A pending change is a header whose
// STATUS is null or 0. Failures come back as -1 or "ER", never raised.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace zorv::esocial {

// The newest pending change of the row with that key in that table (or in
// either table when `tabela2` is given) that has at least one field row;
// -1 when none or on failure.
qint64 pLogPendente(QSqlDatabase db, int chave, const QString& tabela, const QString& tabela2 = {});

// The kind of event a pending change calls for: "IN" never sent, "AL"
// alteration, "OK" nothing to send, the status of an event in progress
// (EN, ER, GI, GA, MI, MA), "ER" on failure.
QString pTipoLancamento(QSqlDatabase db, int empresa, int chave, qint64 idLog, const QString& classe,
                        const QString& tabela);

// The oldest pending FO_FUNCIONARIOS change of the employee with a field row
// naming a column linked to the event number (`registro`, "2205" or "2206");
// -1 when none or on failure.
qint64 pLogPendenteCampos(QSqlDatabase db, int funcionario, const QString& registro);

}  // namespace zorv::esocial
