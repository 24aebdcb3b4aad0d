// Prepared statements kept for the length of one transaction: a pass that
// runs the same look-ups for every event of a batch prepares each statement
// once per batch instead of once per event.
//
//   emTransacao(db, [&] {
//       ConsultasPreparadas cache(db);
//       for (...) {
//           ConsultaPreparada q = executarPreparada(db, sql, {valor});
//           while (q.next()) ...
//       }
//   });
//
// The driver ties a prepared statement to the transaction it was prepared
// in, so a cache lives inside one transaction: created in it, dropped before
// it ends. It belongs to one attachment on one thread (keyed by the
// connection's name); another attachment, or the same one on another
// thread, has none unless it opens its own. Without a cache
// executarPreparada is executar. A query is lent while its holder keeps it:
// the same statement asked again meanwhile is prepared apart, so nested
// reads never share a cursor.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <memory>

namespace zorv {

class ConsultaPreparada;

class ConsultasPreparadas {
public:
    // Becomes the cache of `db`'s attachment on this thread until destroyed
    // (a cache opened inside another one hides it meanwhile).
    explicit ConsultasPreparadas(QSqlDatabase db);
    ~ConsultasPreparadas();
    ConsultasPreparadas(const ConsultasPreparadas&) = delete;
    ConsultasPreparadas& operator=(const ConsultasPreparadas&) = delete;

    struct Estado;

private:
    QString conexao_;
    ConsultasPreparadas* anterior_ = nullptr;
    std::shared_ptr<Estado> estado_;

    friend class ConsultaPreparada;
    friend ConsultaPreparada executarPreparadaCom(QSqlDatabase, const QString&, const QVariantList*,
                                                  const QVariantMap*);
};

// A query run by executarPreparada, read as a QSqlQuery; back in its cache
// when it goes out of scope.
class ConsultaPreparada {
public:
    ConsultaPreparada(ConsultaPreparada&& outra) noexcept;
    ConsultaPreparada& operator=(ConsultaPreparada&&) = delete;
    ConsultaPreparada(const ConsultaPreparada&) = delete;
    ~ConsultaPreparada();

    // The query itself, for the helpers that take one (lerMoeda). Never
    // copied out: a copy would share the cursor the cache lends again.
    QSqlQuery& consulta() { return q_; }
    const QSqlQuery& consulta() const { return q_; }
    bool next() { return q_.next(); }
    QVariant value(int i) const { return q_.value(i); }
    QVariant value(const QString& coluna) const { return q_.value(coluna); }
    bool isNull(int i) const { return q_.isNull(i); }
    bool isNull(const QString& coluna) const { return q_.isNull(coluna); }
    QSqlRecord record() const { return q_.record(); }
    int numRowsAffected() const { return q_.numRowsAffected(); }

private:
    ConsultaPreparada() = default;
    QSqlQuery q_;
    QString sql_;
    std::weak_ptr<ConsultasPreparadas::Estado> cache_;
    bool devolver_ = false;

    friend ConsultaPreparada executarPreparadaCom(QSqlDatabase, const QString&, const QVariantList*,
                                                  const QVariantMap*);
};

// proximaLinha of banco.h.
bool proximaLinha(ConsultaPreparada& q);

// executar through the attachment's cache when one is open. Throws ErroBanco.
ConsultaPreparada executarPreparada(QSqlDatabase db, const QString& sql, const QVariantList& valores = {});
ConsultaPreparada executarPreparada(QSqlDatabase db, const QString& sql, const QVariantMap& valores);

}  // namespace zorv
