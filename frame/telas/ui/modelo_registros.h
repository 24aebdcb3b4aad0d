// A table model over a record controller, for the grids of the registry
// screens: one row per record (plus the record being inserted), the fields'
// labels as titles; the current record's cells are editable while it is in
// edit or insert.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace zorv {

class ControladorRegistro;

class ModeloRegistros : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloRegistros(ControladorRegistro* dados, QObject* pai = nullptr);

    // The fields shown, in order (every field when empty).
    void DefineColunas(const QStringList& campos);
    QString campoDaColuna(int coluna) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int papel) override;

    // The row that shows the current record (-1 without one).
    int linhaAtual() const;

private:
    void recarrega();
    QStringList colunas() const;

    ControladorRegistro* dados_;
    QStringList colunas_;
};

}  // namespace zorv
