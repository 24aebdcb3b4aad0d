// QtSql access to the payroll database: opening an attachment (embedded for
// a plain path, the server for host/port:path), exact amounts through the
// QIBASE driver, and the one transaction helper every user action uses.
#pragma once

#include "moeda.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>

namespace zorv {

class ErroBanco : public std::runtime_error {
public:
    explicit ErroBanco(const QString& mensagem, int sqlcode = 0)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), sqlcode_(sqlcode) {}
    const QString& mensagem() const { return mensagem_; }
    // Firebird's SQLCODE when known (-803 duplicate key, -530 foreign key...).
    int sqlcode() const { return sqlcode_; }

private:
    QString mensagem_;
    int sqlcode_;
};

// Opens (or reopens) the named QIBASE connection over UTF8. Throws ErroBanco.
QSqlDatabase abrirBanco(const QString& banco, const QString& nomeConexao,
                        const QString& usuario = QStringLiteral("SYSDBA"),
                        const QString& senha = QStringLiteral("masterkey"));
void fecharBanco(const QString& nomeConexao);

// Amounts: the driver formats NUMERIC through a double, so the text is
// rounded back to the column's scale (four places at most; a DOUBLE
// PRECISION column keeps four). Null gives nothing. Reading by position
// does not ask the driver for the result's columns; by name it does, once a
// call, so a loop over many rows looks the position up once.
std::optional<Moeda> lerMoeda(const QSqlQuery& q, int coluna);
std::optional<Moeda> lerMoeda(const QSqlQuery& q, const QString& coluna);
Moeda lerMoedaOuZero(const QSqlQuery& q, const QString& coluna);
// Binds an amount at the column's scale (text, never a double).
QVariant valorParametro(Moeda m, int casas);

// Prepares and runs a statement with positional or named values; throws
// ErroBanco with Firebird's message on failure.
QSqlQuery executar(QSqlDatabase db, const QString& sql, const QVariantList& valores = {});
QSqlQuery executar(QSqlDatabase db, const QString& sql, const QVariantMap& valores);
// next() that reports a failed fetch as ErroBanco instead of reading it as
// the end: an error raised inside a selectable procedure reaches the client
// only when its row is fetched.
bool proximaLinha(QSqlQuery& q);

// Runs `trabalho` inside one transaction: commit when it returns, rollback
// and rethrow when it throws. Called again inside `trabalho` on the same
// connection and thread, it joins the open transaction under a savepoint:
// a failure there undoes only the inner work (and rethrows), and nothing is
// committed before the outer call ends.
void emTransacao(QSqlDatabase db, const std::function<void()>& trabalho);

// Firebird's SQLCODE of a failed query (0 when unknown).
int sqlcodeDe(const QSqlError& e);

// Checks a generator or identifier name before it is spliced into SQL.
bool identificadorValido(const QString& nome);

// Next value of a generator, drawn on `db` (inside the caller's transaction
// when one is open). The name is checked first. Throws ErroBanco.
int GeraCodigo(QSqlDatabase db, const QString& gerador);

}  // namespace zorv
