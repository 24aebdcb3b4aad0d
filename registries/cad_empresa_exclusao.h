// What a company's delete removes besides the rows that the database's
// cascading foreign keys take with EMPRESAS. Many per-company and
// per-employee tables carry the company's, an establishment's or an
// employee's key without a foreign key (salary, function and department
// histories, schedules, salary tables, calculated rows...): deleting only
// the EMPRESAS row would leave them behind. They are listed here, once, in
// the order they are deleted (children before parents); a test compares the
// list with the database's system tables, so a new table that carries one
// of those keys without a cascading key must be added here.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace zorv {

// How a listed column holds the company.
enum class ChaveEmpresa {
    Empresa,      // the company's own id
    Funcionario,  // an employee of the company
    Horario,      // a schedule of the company
};

struct TabelaDaEmpresa {
    QString tabela;
    QString coluna;
    ChaveEmpresa chave;
};

// The tables the delete empties of the company, in delete order.
const std::vector<TabelaDaEmpresa>& TabelasDaEmpresa();
// Tables that carry a company column without being per company (the model
// rubrics under company 0): never touched by a company's delete.
const QStringList& TabelasCompartilhadas();
// The delete of one listed table; one "?" takes the company's id.
QString SqlExclusaoDaEmpresa(const TabelaDaEmpresa& t);

// Deletes the company's rows of every listed table and then the company
// (whose cascading keys take the rest). Throws ErroBanco; the caller runs
// it inside its transaction.
void ExcluiEmpresaCompleta(QSqlDatabase db, int idEmpresa);

}  // namespace zorv
