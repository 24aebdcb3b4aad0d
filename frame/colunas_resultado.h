// The columns of a query's result, looked up by name once per statement: the
// QIBASE driver answers every record() (a look-up by name, a scale) with a
// catalogue query of its own, which would cost a round trip per value read.
#pragma once

#include "banco.h"
#include "moeda.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace zorv {

class ColunasResultado {
public:
    explicit ColunasResultado(const QSqlQuery& q) : q_(q), registro_(q.record()) {}

    // Throws ErroBanco naming a column the result does not have.
    int indice(const char* nome) {
        const QString n = QString::fromLatin1(nome);
        auto it = cache_.constFind(n);
        if (it != cache_.constEnd()) return *it;
        const int i = registro_.indexOf(n);
        if (i < 0) throw ErroBanco(QStringLiteral("Coluna %1 ausente no resultado do procedimento.").arg(n));
        cache_.insert(n, i);
        return i;
    }
    QVariant campo(const char* nome) { return q_.value(indice(nome)); }
    QDate data(const char* nome) { return campo(nome).toDate(); }
    bool nulo(const char* nome) { return campo(nome).isNull(); }
    // A NUMERIC(15,2) amount: the driver hands it over as a double, whose
    // text is rounded back to two places here; null (or no number) is zero.
    Moeda moeda(const char* nome) {
        const QVariant v = campo(nome);
        if (v.isNull()) return {};
        return Moeda::deTexto(v.toString().toStdString(), 2).value_or(Moeda{});
    }

private:
    const QSqlQuery& q_;
    QSqlRecord registro_;
    QHash<QString, int> cache_;
};

}  // namespace zorv
