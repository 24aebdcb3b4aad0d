// The shared employee pick list of the report screens (cdsFuncionarios):
// the rows of FO_FUNCIONARIOS_ATIVOS with the clerk's tick, for a grid.
#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace zorv {

struct FuncionarioLista {
    int OUT_ID_FUNCIONARIO = 0;
    bool Selecionado = false;
    QString OUT_NOME;
    QString OUT_FUNCAT;
};

class ModeloFuncionarios : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColSelecionado = 0, ColNome, ColCategoria, NumColunas };

    explicit ModeloFuncionarios(QObject* pai = nullptr);

    // CarregaFuncionarios: the employees of the establishment at the first
    // day of `data`'s month (tipoFiltro 1 all of the period, 2 those in
    // termination), by name. `semPreliminares` leaves out employees
    // registered only as eSocial preliminary registrations (pay slips).
    // Throws ErroBanco.
    void Carrega(QSqlDatabase db, int filial, const QDate& data, int tipoFiltro, bool semPreliminares = false);
    void Fecha();
    bool Aberto() const { return aberto_; }

    // Rows shown (after the filter).
    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int papel = Qt::EditRole) override;

    const FuncionarioLista& linha(int i) const;
    // SelecionaF: every shown row ticked or cleared.
    void SelecionaF(bool sel);
    // A click in the tick column.
    void AlternaSelecao(int linha);
    // The first shown row whose name begins with `texto` (case ignored); -1.
    int Localiza(const QString& texto) const;

    // Category filters of the screens ("Classificação"); an empty function
    // removes the filter. Hidden rows keep their tick.
    void Filtra(std::function<bool(const FuncionarioLista&)> filtro);
    void RemoveFiltro() { Filtra(nullptr); }

    // Employee ids of the ticked rows among the shown ones, in list order.
    std::vector<int> Selecionados() const;

private:
    void aplicaFiltro();
    std::vector<FuncionarioLista> todos_;
    std::vector<int> visiveis_;
    std::function<bool(const FuncionarioLista&)> filtro_;
    bool aberto_ = false;
};

}  // namespace zorv
