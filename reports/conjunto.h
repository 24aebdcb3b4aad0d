// A dataset of a report: the rows of a template query, of a query of the
// host or handed in by a screen, held in memory for the run. Numeric
// columns arrive as Decimal (exact, at the column's scale).
#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace zorv::rel {

struct Conjunto {
    QString nome;
    QStringList campos;  // as the database names them (upper case, usually)
    std::vector<std::vector<QVariant>> linhas;

    // Column by name without regard to case; -1 when missing.
    int indice(const QString& campo) const;
    QVariant valor(int linha, int campo) const;
    QVariant valor(int linha, const QString& campo) const;
    int tamanho() const { return static_cast<int>(linhas.size()); }

    void defineCampos(const QStringList& nomes);
    void adiciona(std::vector<QVariant> linha);

private:
    QHash<QString, int> indices_;
};

using ConjuntoPtr = std::shared_ptr<const Conjunto>;

// Reads every row of an executed query (the one row of an execute procedure
// or of a change with returning once). NUMERIC columns become Decimal at
// their scale (the driver's text is rounded back to it), BLOBs QByteArray.
std::shared_ptr<Conjunto> LeConsulta(QSqlQuery& q, const QString& nome);

}  // namespace zorv::rel
