// The helpers every import step shares. `destino` is the payroll database,
// `origem` the QX staging database. Statements go through executar() with
// bound values, and look-ups read the database itself (inside the caller's
// transaction), so rows of a rolled-back establishment are never seen.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace zorv::mudalor {

// Next value of a generator (its name checked before use).
int ProximoGenerator(QSqlDatabase destino, const QString& gerador);
// Highest value of `coluna` in `tabela` (optionally under `condicao`, with
// its bound values) plus one; 1 for an empty table. The names are quoted:
// give them in upper case.
int ProximoCodigo(QSqlDatabase destino, const QString& coluna, const QString& tabela,
                  const QString& condicao = {}, const QVariantList& valores = {});
// Fills the target side of the staging database's cross-reference row of
// one QX row. Only existing rows are updated; none is inserted.
void AtualizarIntermediaria(QSqlDatabase origem, const QString& tabelaDestino, const QString& campoDestino,
                            const QVariant& valorOrigem, const QString& campoOrigem, const QString& tabelaOrigem,
                            const QVariant& valorDestino);
// The payroll municipality code of a QX municipality id (by its IBGE code);
// 0 when the id is empty or 0 or nothing matches.
int BuscarMunicipio(QSqlDatabase origem, QSqlDatabase destino, const QVariant& idMunicipio);
// The state of a payroll municipality; empty when there is none.
QString BuscarUF(QSqlDatabase destino, int codigoMunicipio);

// Every remaining row of an executed query. The row description is read
// once: the driver's record() queries the system tables for each column on
// every call, which costs more than the row itself.
std::vector<QSqlRecord> LinhasDe(QSqlQuery& q);

using Colunas = std::vector<std::pair<QString, QVariant>>;

// Inserts rows column by column, cutting every text to its column's length
// (read once per table from the database's own description).
class GravadorLinhas {
public:
    explicit GravadorLinhas(QSqlDatabase db) : db_(std::move(db)) {}
    void inserir(const QString& tabela, const Colunas& colunas);
    // The text cut to the column's length (unchanged for a non-text column).
    QVariant ajustado(const QString& tabela, const QString& coluna, const QVariant& valor);

private:
    const QHash<QString, int>& larguras(const QString& tabela);

    QSqlDatabase db_;
    QHash<QString, QHash<QString, int>> larguras_;
};

}  // namespace zorv::mudalor
