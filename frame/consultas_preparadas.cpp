#include "consultas_preparadas.h"

#include "banco.h"

#include <QHash>
#include <QSqlError>

#include <unordered_map>

namespace zorv {

struct ConsultasPreparadas::Estado {
    // One idle prepared query per statement.
    std::unordered_map<QString, QSqlQuery> livres;
};

namespace {

// The open cache of each attachment, on this thread.
thread_local QHash<QString, ConsultasPreparadas*> tCaches;

}  // namespace

ConsultasPreparadas::ConsultasPreparadas(QSqlDatabase db)
    : conexao_(db.connectionName()), anterior_(tCaches.value(conexao_)), estado_(std::make_shared<Estado>()) {
    tCaches.insert(conexao_, this);
}

ConsultasPreparadas::~ConsultasPreparadas() {
    if (anterior_) tCaches.insert(conexao_, anterior_);
    else tCaches.remove(conexao_);
}

ConsultaPreparada::ConsultaPreparada(ConsultaPreparada&& outra) noexcept
    : q_(std::move(outra.q_)),
      sql_(std::move(outra.sql_)),
      cache_(std::move(outra.cache_)),
      devolver_(std::exchange(outra.devolver_, false)) {}

ConsultaPreparada::~ConsultaPreparada() {
    if (!devolver_) return;
    const std::shared_ptr<ConsultasPreparadas::Estado> cache = cache_.lock();
    if (!cache || cache->livres.count(sql_) > 0) return;
    q_.finish();
    cache->livres.emplace(sql_, std::move(q_));
}

ConsultaPreparada executarPreparadaCom(QSqlDatabase db, const QString& sql, const QVariantList* lista,
                                       const QVariantMap* mapa) {
    ConsultaPreparada r;
    ConsultasPreparadas* cache = tCaches.value(db.connectionName());
    bool pronta = false;
    if (cache) {
        auto it = cache->estado_->livres.find(sql);
        if (it != cache->estado_->livres.end()) {
            r.q_ = std::move(it->second);
            cache->estado_->livres.erase(it);
            pronta = true;
            // As freshly prepared: a value not given now is null.
            const qsizetype n = r.q_.boundValues().size();
            for (qsizetype i = 0; i < n; ++i) r.q_.bindValue(static_cast<int>(i), QVariant());
        }
    }
    if (!pronta) {
        r.q_ = QSqlQuery(db);
        r.q_.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!r.q_.prepare(sql)) throw ErroBanco(r.q_.lastError().text(), sqlcodeDe(r.q_.lastError()));
    }
    if (lista)
        for (int i = 0; i < lista->size(); ++i) r.q_.bindValue(i, (*lista)[i]);
    if (mapa)
        for (auto it = mapa->begin(); it != mapa->end(); ++it) r.q_.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!r.q_.exec()) throw ErroBanco(r.q_.lastError().text(), sqlcodeDe(r.q_.lastError()));
    if (cache) {
        r.sql_ = sql;
        r.cache_ = cache->estado_;
        r.devolver_ = true;
    }
    return r;
}

bool proximaLinha(ConsultaPreparada& q) { return proximaLinha(q.consulta()); }

ConsultaPreparada executarPreparada(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    return executarPreparadaCom(db, sql, &valores, nullptr);
}

ConsultaPreparada executarPreparada(QSqlDatabase db, const QString& sql, const QVariantMap& valores) {
    return executarPreparadaCom(db, sql, nullptr, &valores);
}

}  // namespace zorv
