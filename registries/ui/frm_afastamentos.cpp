#include "frm_afastamentos.h"
#include "registro_telas.h"

#include "controlador_registro.h"
#include "modelo_registros.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

namespace {

// The rows with the reason's text (its code is internal).
class ModeloAfastamentos : public ModeloRegistros {
public:
    using ModeloRegistros::ModeloRegistros;
    ControladorRegistro* dados_ = nullptr;
    int columnCount(const QModelIndex& pai = {}) const override {
        return pai.isValid() ? 0 : ModeloRegistros::columnCount(pai) + 1;
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        const int ultima = ModeloRegistros::columnCount();
        if (i.column() < ultima) return ModeloRegistros::data(i, papel);
        if (papel != Qt::DisplayRole || !dados_) return {};
        // The last row of an insert is the record being typed.
        const QVariant motivo = i.row() < dados_->quantidade() ? dados_->valorNaLinha(i.row(), QStringLiteral("AFAMOT"))
                                                               : dados_->valor(QStringLiteral("AFAMOT"));
        return CadAfastamentos::TextoMotivo(motivo.toInt());
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && secao == ModeloRegistros::columnCount() && papel == Qt::DisplayRole)
            return QStringLiteral("Motivo");
        return ModeloRegistros::headerData(secao, o, papel);
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (i.column() >= ModeloRegistros::columnCount()) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return ModeloRegistros::flags(i);
    }
};

}  // namespace

TFrmAfastamentos::TFrmAfastamentos(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtLocalizar->setVisible(false);
    BtRelatorios->setVisible(false);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmAfastamentos::habilitaPagina);
}

void TFrmAfastamentos::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* modelo = new ModeloAfastamentos(cdsDados, this);
    modelo->dados_ = cdsDados;
    modelo->DefineColunas({QStringLiteral("AFAINI"), QStringLiteral("AFAFIM")});
    dbgLista = MontaLista(1, modelo);
}

void TFrmAfastamentos::FormShow() {
    regras.pIdFuncionario = pIdFuncionario;
    regras.pInativar = pInativar;
    cdsDados->DefineParametro(QStringLiteral("pIdFuncionario"), pIdFuncionario);
    setWindowTitle(regras.Titulo());
    auto* f = static_cast<QFormLayout*>(tab1->layout());
    if (pInativar) {
        pagDados->setTabText(0, QStringLiteral("Inativar"));
        if (auto* l = qobject_cast<QLabel*>(f->labelForField(editor(QStringLiteral("AFAINI")))))
            l->setText(QStringLiteral("Início"));
    }
    f->setRowVisible(editor(QStringLiteral("AFAMOT")), !pInativar);
    TFrmCadastro::FormShow();
    pagDados->setCurrentIndex(1);
    habilitaPagina();
    MostraAtualNaLista();
}

void TFrmAfastamentos::BtIncluirClick() {
    pagDados->setTabEnabled(0, true);
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtIncluirClick();
    habilitaPagina();
}

void TFrmAfastamentos::BtEditarClick() {
    pagDados->setTabEnabled(0, true);
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtEditarClick();
    habilitaPagina();
}

void TFrmAfastamentos::habilitaPagina() {
    const bool editando = cdsDados->editando();
    pagDados->setTabEnabled(0, editando);
    if (!editando && dadosAbertos()) pagDados->setCurrentIndex(1);
}

void TFrmAfastamentos::Recebe(const ContextoTela& c) {
    pIdFuncionario = c.p.codigo;
    pInativar = c.extras.value(QStringLiteral("pInativar"), false).toBool();
}

}  // namespace zorv
