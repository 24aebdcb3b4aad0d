#include "modelos_calculo.h"

#include "controle_calculo.h"

#include "regras_calculo.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace zorv {

using calculo::FormataReferencia;
using calculo::FormataValor;

// ---- Employees --------------------------------------------------------------

int ModeloFuncionariosCalculo::rowCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : static_cast<int>(c_.dm.cdsFuncionarios.size());
}
int ModeloFuncionariosCalculo::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : 2; }

QVariant ModeloFuncionariosCalculo::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const FuncionarioCalculo& f = c_.dm.cdsFuncionarios[i.row()];
    if (i.column() == 0) {
        if (papel == Qt::CheckStateRole) return f.Selecionado ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (papel) {
    case Qt::DisplayRole: return f.OUT_NOME;
    case Qt::ToolTipRole: return f.vDESCRICAO();
    case Qt::ForegroundRole:
        if (f.EMP_ATIVA_ESOCIAL == 1) return QBrush(f.qualificacaoIncompleta() ? QColor(Qt::red) : QColor(Qt::black));
        return {};
    default: return {};
    }
}

QVariant ModeloFuncionariosCalculo::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    return secao == 0 ? QStringLiteral("Sel") : QStringLiteral("Nome");
}

Qt::ItemFlags ModeloFuncionariosCalculo::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ModeloFuncionariosCalculo::recarrega() {
    beginResetModel();
    endResetModel();
}

void ModeloFuncionariosCalculo::atualizaMarcas() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// ---- Results ----------------------------------------------------------------

int ModeloCalculados::rowCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : static_cast<int>(c_.calculados.size());
}
int ModeloCalculados::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : QtdeColunas; }

QVariant ModeloCalculados::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const LinhaCalculada& l = c_.calculados[i.row()];
    if (papel == Qt::ForegroundRole) {
        if (l.CODIGO == 903) return QBrush(QColor(0, 0, 128));  // navy
        if (l.CODIGO == 904) return QBrush(QColor(Qt::red));
        if (l.CODIGO == 905) return QBrush(QColor(0, 128, 0));  // green
        return {};
    }
    if (papel == Qt::TextAlignmentRole) {
        if (i.column() == Nome || i.column() == EhLanc) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (papel == Qt::ToolTipRole && i.column() == Nome) return calculo::HistoricoBrasileiro(l.LOGHIS);
    if (papel != Qt::DisplayRole) return {};
    auto valor = [](const std::optional<Moeda>& m) -> QVariant { return m ? QVariant(FormataValor(*m)) : QVariant(); };
    switch (i.column()) {
    case Codigo: return l.CODIGO;
    case Nome: return l.NOME;
    case Referencia: return l.REFERENCIA ? QVariant(FormataReferencia(*l.REFERENCIA)) : QVariant();
    case Proventos: return valor(l.PROVENTOS);
    case Descontos: return valor(l.DESCONTOS);
    case Outros: return valor(l.OUTROS);
    case EhLanc: return l.ehLANC();
    default: return {};
    }
}

QVariant ModeloCalculados::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    switch (secao) {
    case Codigo: return QStringLiteral("Código");
    case Nome: return QStringLiteral("Descrição Evento");
    case Referencia: return QStringLiteral("Referência");
    case Proventos: return QStringLiteral("Proventos");
    case Descontos: return QStringLiteral("Descontos");
    default: return QString();
    }
}

void ModeloCalculados::recarrega() {
    beginResetModel();
    endResetModel();
}

// ---- Entries ------------------------------------------------------------------

int ModeloLancamentos::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(l_.cdsLanc.size()); }
int ModeloLancamentos::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : (programado_ ? 9 : 6); }

QVariant ModeloLancamentos::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const LinhaLancamento& l = l_.cdsLanc[i.row()];
    if (papel == Qt::TextAlignmentRole)
        return int((i.column() >= 2 && i.column() <= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole) return {};
    switch (i.column()) {
    case 0: return l.PROCOD;
    case 1: return l.PRONOM;
    case 2: return FormataReferencia(l.DIGPCT);
    case 3: return FormataReferencia(l.DIGQTD);
    case 4: return FormataReferencia(l.DIGREF);
    case 5: return FormataValor(l.DIGVAL);
    case 6: return l.DIGMES.toString(QStringLiteral("MM/yyyy"));
    case 7: return l.MesFinal().toString(QStringLiteral("MM/yyyy"));
    case 8: return l.Movim_Desc();
    default: return {};
    }
}

QVariant ModeloLancamentos::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    static const char* const titulos[] = {"Evento", "Descrição", "%", "Dias", "Horas", "Valor", "Mês Inicial", "Mês Final", "Movimento"};
    return secao >= 0 && secao < 9 ? QString::fromUtf8(titulos[secao]) : QVariant();
}

void ModeloLancamentos::recarrega() {
    beginResetModel();
    endResetModel();
}

}  // namespace zorv
