// The index statistics (selectivity) the engine's optimizer plans with.
// Firebird computes them when an index is built (a restore rebuilds every
// index, so it computes them all) and never again: indexes created on empty
// tables plan on zeros until something recomputes them. They are recomputed
// after the template's seed data, after a schema update, and where a big
// change of data ends (a payroll run of a company, a conversion).
#pragma once

#include <functional>

// Declared only: the template build includes this header without Qt.
class QSqlDatabase;
class QString;

namespace zorv {

// A PSQL block that recomputes the statistics of every active index of the
// database's own tables (SET STATISTICS INDEX, one index after another).
// Plain text: the template build, which has no Qt, runs it through the
// script executor; the program goes index by index (below).
inline constexpr const char* kSqlRecalculaEstatisticasIndices = R"(EXECUTE BLOCK AS
DECLARE VARIABLE INDICE VARCHAR(63);
BEGIN
    FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$INDEX_INACTIVE IS DISTINCT FROM 1
        INTO :INDICE DO
        EXECUTE STATEMENT 'SET STATISTICS INDEX "' || REPLACE(INDICE, '"', '""') || '"';
END)";

// Recomputes every index's statistics on `db` (outside a transaction) in a
// transaction of its own, committed. Throws ErroBanco when the engine
// refuses.
void RecalculaEstatisticasIndices(QSqlDatabase db);

// The same index by index, one statement each, in a transaction of its
// own, committed; before each index `parar` is asked and, when it holds,
// what was done is committed and the rest is left as it was (their
// statistics wait for the next recompute). Returns how many indexes were
// recomputed. Throws ErroBanco when the engine refuses.
int RecalculaEstatisticasIndices(QSqlDatabase db, const std::function<bool()>& parar);

// The same on a worker thread with an attachment of its own (a clone of the
// Qt connection `conexao`), so the clerk goes on working meanwhile: the
// engine reads the indexes while the program answers. Recomputes are done
// one after another, index by index; a failure goes to the log and changes
// nothing else. Returns at once.
void RecalculaEstatisticasEmSegundoPlano(const QString& conexao);

// Waits for the recomputes started in the background (tests).
void AguardaRecalculoEstatisticas();
// The program's end: the recomputes in the background stop after the index
// each is on (what they committed stays) and are waited for; a recompute
// asked for afterwards runs whole again.
void EncerraRecalculoEstatisticas();

// Before what needs the database alone (a restore, a schema update), on the
// window's thread: a recompute started in the background ends first, its
// attachment gone, the clerk told to wait and the window painting meanwhile.
void ConcluiRecalculoEstatisticas();

}  // namespace zorv
