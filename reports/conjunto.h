// A dataset of a report: the rows of a template query, of a query of the
// host or handed in by a screen, held in memory for the run. Numeric
// columns arrive as Decimal (exact, at the column's scale). A dataset read
// through a cursor (CursorConjunto) holds only its last rows: `linhas`
// starts at row `primeira()`.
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
    std::vector<std::vector<QVariant>> linhas;  // rows primeira() onwards

    // Column by name without regard to case; -1 when missing.
    int indice(const QString& campo) const;
    QVariant valor(int linha, int campo) const;
    QVariant valor(int linha, const QString& campo) const;
    // The rows read so far (those dropped included).
    int tamanho() const { return primeira_ + static_cast<int>(linhas.size()); }
    int primeira() const { return primeira_; }

    void defineCampos(const QStringList& nomes);
    void adiciona(std::vector<QVariant> linha);
    // Drops the rows before `linha` (a cursor's rows already printed).
    void descartaAntes(int linha);

private:
    QHash<QString, int> indices_;
    int primeira_ = 0;
};

using ConjuntoPtr = std::shared_ptr<const Conjunto>;

// The rows of an executed query read as they are asked for, into a dataset
// that keeps only the rows not yet dropped: a report's master rows printed
// one after the other, without holding them all.
class CursorConjunto {
public:
    CursorConjunto(std::unique_ptr<QSqlQuery> q, const QString& nome);
    ~CursorConjunto();

    const std::shared_ptr<Conjunto>& conjunto() const { return c_; }
    // Reads up to row `linha`; false when the query has fewer rows.
    bool le(int linha);

private:
    struct Leitura;
    std::unique_ptr<QSqlQuery> q_;
    std::shared_ptr<Conjunto> c_;
    std::unique_ptr<Leitura> l_;
    bool fim_ = false;
};

// Reads every row of an executed query (the one row of an execute procedure
// or of a change with returning once). NUMERIC columns become Decimal at
// their scale (the driver's text is rounded back to it), BLOBs QByteArray.
std::shared_ptr<Conjunto> LeConsulta(QSqlQuery& q, const QString& nome);

}  // namespace zorv::rel
