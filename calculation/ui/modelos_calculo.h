// Item models of the calculation screen's grids: the employee list with
// its ticks, the result rows of FO_FOLHAPAG and an entries page's rows.
// They only present what the logic classes hold.
#pragma once

#include <QAbstractTableModel>

namespace zorv {

class ControleCalculo;
class TLancamentosCalculo;

class ModeloFuncionariosCalculo : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloFuncionariosCalculo(ControleCalculo& c, QObject* pai = nullptr) : QAbstractTableModel(pai), c_(c) {}
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    void recarrega();
    void atualizaMarcas();

private:
    ControleCalculo& c_;
};

class ModeloCalculados : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Codigo, Nome, Referencia, Proventos, Descontos, Outros, EhLanc, QtdeColunas };
    explicit ModeloCalculados(ControleCalculo& c, QObject* pai = nullptr) : QAbstractTableModel(pai), c_(c) {}
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    void recarrega();

private:
    ControleCalculo& c_;
};

class ModeloLancamentos : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloLancamentos(TLancamentosCalculo& l, bool programado, QObject* pai = nullptr)
        : QAbstractTableModel(pai), l_(l), programado_(programado) {}
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    void recarrega();

private:
    TLancamentosCalculo& l_;
    bool programado_;
};

}  // namespace zorv
