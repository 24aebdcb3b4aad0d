#include "lista_funcionarios.h"

#include "banco.h"

#include <QSqlQuery>

namespace zorv {

ModeloFuncionarios::ModeloFuncionarios(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloFuncionarios::Carrega(QSqlDatabase db, int filial, const QDate& data, int tipoFiltro, bool semPreliminares) {
    QString sql = QStringLiteral(
        "select * from fo_funcionarios_ativos(:in_id_empresa, :in_data, :in_categoria, :in_tipo_filtro)");
    // With the left join and coalesce, an employee with a null flag or without a row in
    // fo_funcionarios stays in the list.
    if (semPreliminares)
        sql += QStringLiteral(
            "  left join fo_funcionarios fo on fo.id_funcionario = out_id_funcionario "
            " where coalesce(fo.esocial_preliminar,0) = 0");
    sql += QStringLiteral(" order by out_nome");
    // The query runs before the reset starts, so an error thrown here leaves the old rows in
    // place. The day is moved to the first of the month: 17/05/2024 asks for 01/05/2024.
    QSqlQuery q = executar(db, sql,
                           QVariantMap{{QStringLiteral("in_id_empresa"), filial},
                                       {QStringLiteral("in_data"), QDate(data.year(), data.month(), 1)},
                                       {QStringLiteral("in_categoria"), 0},
                                       {QStringLiteral("in_tipo_filtro"), tipoFiltro}});
    beginResetModel();
    todos_.clear();
    while (q.next()) {
        FuncionarioLista f;
        f.OUT_ID_FUNCIONARIO = q.value(QStringLiteral("OUT_ID_FUNCIONARIO")).toInt();
        f.OUT_NOME = q.value(QStringLiteral("OUT_NOME")).toString();
        f.OUT_FUNCAT = q.value(QStringLiteral("OUT_FUNCAT")).toString().trimmed();
        todos_.push_back(f);
    }
    aberto_ = true;
    // A filter set before the load still applies to the new rows. It must run before
    // endResetModel, when views ask for the row count again.
    aplicaFiltro();
    endResetModel();
}

// Unlike a new load, closing also drops the filter.
void ModeloFuncionarios::Fecha() {
    beginResetModel();
    todos_.clear();
    visiveis_.clear();
    filtro_ = nullptr;
    aberto_ = false;
    endResetModel();
}

void ModeloFuncionarios::aplicaFiltro() {
    visiveis_.clear();
    for (int i = 0; i < static_cast<int>(todos_.size()); ++i)
        if (!filtro_ || filtro_(todos_[static_cast<size_t>(i)])) visiveis_.push_back(i);
}

void ModeloFuncionarios::Filtra(std::function<bool(const FuncionarioLista&)> filtro) {
    beginResetModel();
    filtro_ = std::move(filtro);
    aplicaFiltro();
    endResetModel();
}

int ModeloFuncionarios::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : static_cast<int>(visiveis_.size()); }

int ModeloFuncionarios::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : NumColunas; }

const FuncionarioLista& ModeloFuncionarios::linha(int i) const {
    return todos_[static_cast<size_t>(visiveis_[static_cast<size_t>(i)])];
}

QVariant ModeloFuncionarios::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const FuncionarioLista& f = linha(i.row());
    if (i.column() == ColSelecionado) {
        if (papel == Qt::CheckStateRole) return f.Selecionado ? Qt::Checked : Qt::Unchecked;
        if (papel == Qt::TextAlignmentRole) return Qt::AlignCenter;
        return {};
    }
    if (papel != Qt::DisplayRole) return {};
    return i.column() == ColNome ? f.OUT_NOME : f.OUT_FUNCAT;
}

QVariant ModeloFuncionarios::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    switch (secao) {
    case ColSelecionado: return QStringLiteral("Sel.");
    case ColNome: return QStringLiteral("Nome");
    case ColCategoria: return QStringLiteral("Categoria");
    default: return {};
    }
}

Qt::ItemFlags ModeloFuncionarios::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() == ColSelecionado) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ModeloFuncionarios::setData(const QModelIndex& i, const QVariant& v, int papel) {
    if (!i.isValid() || i.column() != ColSelecionado || papel != Qt::CheckStateRole) return false;
    // Anything but Qt::Checked, a partial check included, clears the tick.
    todos_[static_cast<size_t>(visiveis_[static_cast<size_t>(i.row())])].Selecionado =
        v.toInt() == Qt::Checked;
    emit dataChanged(i, i, {Qt::CheckStateRole});
    return true;
}

void ModeloFuncionarios::SelecionaF(bool sel) {
    for (auto it = visiveis_.rbegin(); it != visiveis_.rend(); ++it) todos_[static_cast<size_t>(*it)].Selecionado = sel;
    // One signal covers the whole column; with no rows shown there would be no valid index to
    // send.
    if (!visiveis_.empty()) emit dataChanged(index(0, ColSelecionado), index(rowCount() - 1, ColSelecionado), {Qt::CheckStateRole});
}

void ModeloFuncionarios::AlternaSelecao(int l) {
    if (l < 0 || l >= rowCount()) return;
    auto& f = todos_[static_cast<size_t>(visiveis_[static_cast<size_t>(l)])];
    f.Selecionado = !f.Selecionado;
    emit dataChanged(index(l, ColSelecionado), index(l, ColSelecionado), {Qt::CheckStateRole});
}

// Accents are not ignored, only case.
int ModeloFuncionarios::Localiza(const QString& texto) const {
    for (int i = 0; i < rowCount(); ++i)
        if (linha(i).OUT_NOME.startsWith(texto, Qt::CaseInsensitive)) return i;
    return -1;
}

std::vector<int> ModeloFuncionarios::Selecionados() const {
    std::vector<int> r;
    // A tick hidden by the filter does not count: with 10, 20 and 30 ticked and 20 hidden, the
    // result is 10 and 30.
    for (int i = 0; i < rowCount(); ++i)
        if (linha(i).Selecionado) r.push_back(linha(i).OUT_ID_FUNCIONARIO);
    return r;
}

}  // namespace zorv
