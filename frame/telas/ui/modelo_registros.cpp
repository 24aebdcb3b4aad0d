#include "modelo_registros.h"

#include "controlador_registro.h"

namespace zorv {

ModeloRegistros::ModeloRegistros(ControladorRegistro* dados, QObject* pai) : QAbstractTableModel(pai), dados_(dados) {
    connect(dados_, &ControladorRegistro::registroMudou, this, &ModeloRegistros::recarrega);
    connect(dados_, &ControladorRegistro::estadoMudou, this, &ModeloRegistros::recarrega);
    connect(dados_, &ControladorRegistro::valorMudou, this, [this] {
        const int l = linhaAtual();
        if (l >= 0) emit dataChanged(index(l, 0), index(l, columnCount() - 1));
    });
}

void ModeloRegistros::recarrega() {
    beginResetModel();
    endResetModel();
}

void ModeloRegistros::DefineColunas(const QStringList& campos) {
    beginResetModel();
    colunas_ = campos;
    endResetModel();
}

QStringList ModeloRegistros::colunas() const {
    if (!colunas_.isEmpty()) return colunas_;
    QStringList r;
    for (const CampoRegistro& c : dados_->campos()) r << c.nome;
    return r;
}

QString ModeloRegistros::campoDaColuna(int coluna) const { return colunas().value(coluna); }

int ModeloRegistros::rowCount(const QModelIndex& pai) const {
    if (pai.isValid() || !dados_->aberto()) return 0;
    return dados_->quantidade() + (dados_->estado() == EstadoRegistro::Inserindo ? 1 : 0);
}

int ModeloRegistros::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(colunas().size()); }

int ModeloRegistros::linhaAtual() const {
    if (dados_->estado() == EstadoRegistro::Inserindo) return dados_->quantidade();
    return dados_->temRegistro() ? dados_->linhaAtual() : -1;
}

QVariant ModeloRegistros::data(const QModelIndex& i, int papel) const {
    if (!i.isValid()) return {};
    const QString campo = campoDaColuna(i.column());
    if (dados_->indiceCampo(campo) < 0) return {};
    const bool atual = i.row() == linhaAtual() && dados_->editando();
    if (papel == Qt::DisplayRole || papel == Qt::EditRole)
        return atual ? dados_->texto(campo) : dados_->textoNaLinha(i.row(), campo);
    if (papel == Qt::TextAlignmentRole) {
        const TipoCampo t = dados_->campo(campo).tipo;
        return QVariant::fromValue((t == TipoCampo::Inteiro || t == TipoCampo::Decimal ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    }
    return {};
}

QVariant ModeloRegistros::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    const QString campo = campoDaColuna(secao);
    if (dados_->indiceCampo(campo) < 0) return campo;
    return dados_->campo(campo).rotulo;
}

Qt::ItemFlags ModeloRegistros::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.isValid() && dados_->editando() && i.row() == linhaAtual()) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloRegistros::setData(const QModelIndex& i, const QVariant& valor, int papel) {
    if (papel != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
    try {
        return dados_->DefineTexto(campoDaColuna(i.column()), valor.toString());
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zorv
