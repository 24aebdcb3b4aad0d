// A transaction started read-only through the client library, on the
// attachment of a QIBASE connection, and the queries that run in it.
//
// The driver starts every transaction of its own with the engine's default
// parameters (read-write); a report's statements run here instead, so that
// whatever a template's statement would write (a procedure that writes, a
// block the text check did not see) is refused by the engine itself. The
// queries are ordinary QSqlQuery objects (prepare, bindValue, exec, next,
// value, record) over the client library's statements: a select gives its
// rows, an executed procedure its one output row, once. Their values are
// those the driver gives with QSql::HighPrecision: NUMERIC and DECIMAL as
// exact text (the field's precision being the scale), BLOBs as QByteArray,
// CHAR padded, every text (octets too) as QString.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>

#include <ibase.h>

namespace zorv {

class TransacaoSomenteLeitura {
public:
    // Starts the transaction (read committed, read-only, waiting on no
    // lock); throws ErroBanco.
    explicit TransacaoSomenteLeitura(QSqlDatabase db);
    // Rolls it back: a read-only transaction has nothing to keep.
    ~TransacaoSomenteLeitura();
    TransacaoSomenteLeitura(const TransacaoSomenteLeitura&) = delete;
    TransacaoSomenteLeitura& operator=(const TransacaoSomenteLeitura&) = delete;

    // A new query that runs in this transaction (forward only). It must
    // not outlive the transaction.
    QSqlQuery consulta() const;

private:
    QSqlDatabase db_;
    isc_db_handle banco_ = 0;
    isc_tr_handle transacao_ = 0;
};

}  // namespace zorv
