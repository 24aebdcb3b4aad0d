// Reading the rows of a statement whose text may come from outside (report
// templates, screens, callers of the helper query).
//
// The QIBASE driver hands the output row of `execute procedure`, and of an
// insert / update / delete / merge / update or insert with `returning`, as
// a result row that never ends: every next() gives the same row again. Such
// statements give at most one row, so they are read once; a select is read
// row by row as usual. Every loop over statement text that is not a known
// select reads through LeitorLinhas or PercorreLinhas.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

namespace zorv {

// How the rows of a statement are read.
enum class TipoInstrucao {
    Consulta,             // a select (or anything else): row by row
    Procedimento,         // execute procedure: its one output row
    AlteracaoComRetorno,  // insert / update / delete / merge with returning:
                          // one row, none when it changed no row
};

// The keywords of a statement as the engine reads them, upper-cased, in
// order: strings, quoted names, comments (a line comment ends at LF or at a
// bare CR) and ":name" parameters left out.
QStringList PalavrasInstrucao(const QString& sql);
// The quoted names of a statement ("Nome"), as written inside the quotes
// (a doubled quote read as one), in order.
QStringList NomesEntreAspas(const QString& sql);

// Classifies a statement by its text. Leading blanks and comments and letter
// case do not matter; words inside strings, quoted names, comments and
// ":name" parameters are not read as keywords.
TipoInstrucao ClassificaInstrucao(const QString& sql);
// True for a statement that gives at most one row.
bool InstrucaoDeUmaLinha(const QString& sql);

// Row cursor over an executed query: proxima() moves to the next row, at
// most once for a statement of one row (classified by the query's own text,
// or by `sql` when given), never for a statement without columns.
class LeitorLinhas {
public:
    explicit LeitorLinhas(QSqlQuery& q);
    LeitorLinhas(QSqlQuery& q, const QString& sql);

    bool proxima();
    bool umaLinha() const { return tipo_ != TipoInstrucao::Consulta; }
    int lidas() const { return lidas_; }

private:
    QSqlQuery& q_;
    TipoInstrucao tipo_;
    int lidas_ = 0;
    int colunas_ = -1;  // not asked yet
};

// Calls `linha` on every row of an executed query (once at most for a
// statement of one row) and returns how many rows were read.
int PercorreLinhas(QSqlQuery& q, const std::function<void()>& linha);

// For a statement of one row already executed on `q`: a query that holds
// only that row, detached from the driver, so that a caller's
// `while (q.next())` ends. Its columns and values are those of the row;
// without a row it is empty. It cannot be prepared or executed again. `q` is
// released (left as a new query on the same connection), so that the
// statement's own transaction, when no other is open, ends at once.
QSqlQuery ConsultaDeUmaLinha(QSqlQuery& q);

// True when `q` is such a detached query.
bool EhConsultaDeUmaLinha(const QSqlQuery& q);

}  // namespace zorv
