// Checks run before a registry row is deleted: a row that employees (or
// other registries) still use is not deleted, since the database would
// otherwise cascade the delete into their histories, materials and voucher
// lines. Each guard names the table it protects, a query whose first column
// of its first row describes the first user found, and the message shown
// before that description.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace zorv {

struct GuardaExclusao {
    QString tabela;    // table whose row is to be deleted (upper case)
    QString sql;       // every '?' receives the row's key
    QString mensagem;  // shown followed by the query's text
};

// Every guard, in the order they run.
const std::vector<GuardaExclusao>& GuardasExclusao();

// The refusal of one guard ("message" + the first user) or nothing when the
// row is free. Throws ErroBanco when the query fails.
std::optional<QString> VerificaGuarda(QSqlDatabase db, const GuardaExclusao& guarda, const QVariant& chave);
// The first refusal of the table's guards, or nothing.
std::optional<QString> VerificaExclusao(QSqlDatabase db, const QString& tabela, const QVariant& chave);
// As VerificaExclusao, showing the refusal (MostraAtencao); true when the
// delete may go on.
bool PodeExcluir(QSqlDatabase db, const QString& tabela, const QVariant& chave);

}  // namespace zorv
