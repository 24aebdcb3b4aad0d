#include "frm_cad_rescisao.h"
#include "registro_telas.h"

#include "modelo_registros.h"

#include <QComboBox>
#include <QFormLayout>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace zorv {

namespace {

// The rows with the reason's description in place of its code.
class ModeloRescisoes : public ModeloRegistros {
public:
    ModeloRescisoes(ControladorRegistro* dados, const QMap<int, QString>* descricoes, QObject* pai)
        : ModeloRegistros(dados, pai), descricoes_(descricoes) {}
    QVariant data(const QModelIndex& i, int papel) const override {
        if (campoDaColuna(i.column()) != QLatin1String("MOTIVO") || papel != Qt::DisplayRole)
            return ModeloRegistros::data(i, papel);
        const QVariant codigo = ModeloRegistros::data(i, papel);
        return codigo.isNull() ? QVariant() : QVariant(descricoes_->value(codigo.toInt()));
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole && campoDaColuna(secao) == QLatin1String("MOTIVO"))
            return QStringLiteral("Motivo do desligamento");
        return ModeloRegistros::headerData(secao, o, papel);
    }

private:
    const QMap<int, QString>* descricoes_;
};

}  // namespace

TFrmCadRescisao::TFrmCadRescisao(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtLocalizar->setVisible(false);
    BtRelatorios->setVisible(false);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmCadRescisao::habilitaPagina);
}

void TFrmCadRescisao::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    // The reason's code is typed through the list of its descriptions.
    auto* form = qobject_cast<QFormLayout*>(pagina(0)->layout());
    QWidget* codigo = editor(QStringLiteral("MOTIVO"));
    cbMotivo = new QComboBox(pagina(0));
    cbMotivo->setObjectName(QStringLiteral("cbMotivo"));
    cbMotivo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbMotivo->setMinimumContentsLength(60);
    if (form && codigo) {
        form->setRowVisible(codigo, false);
        form->addRow(QStringLiteral("Motivo do desligamento"), cbMotivo);
    }
    connect(cbMotivo, &QComboBox::activated, this, [this](int i) {
        if (!cdsDados->editando() && !cdsDados->Edita()) return;
        cdsDados->DefineValor(QStringLiteral("MOTIVO"), cbMotivo->itemData(i));
    });
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadRescisao::mostraMotivo);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmCadRescisao::mostraMotivo);
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c.compare(QLatin1String("MOTIVO"), Qt::CaseInsensitive) == 0) mostraMotivo();
    });
    connect(cdsDados, &ControladorRegistro::focoNoCampo, this, [this](const QString& c) {
        if (c.compare(QLatin1String("MOTIVO"), Qt::CaseInsensitive) == 0) cbMotivo->setFocus();
    });
    auto* modelo = new ModeloRescisoes(cdsDados, &descricoes_, this);
    modelo->DefineColunas({QStringLiteral("DT_AFASTAMENTO"), QStringLiteral("MOTIVO")});
    dbgLista = MontaLista(1, modelo);
}

void TFrmCadRescisao::FormShow() {
    regras.pIdFuncionario = pIdFuncionario;
    cdsDados->DefineParametro(QStringLiteral("pIdFuncionario"), pIdFuncionario);
    if (cdsDados->conexao().isOpen()) {
        if (cbMotivo) {
            cbMotivo->clear();
            for (const auto& [codigo, descricao] : regras.Motivos())
                cbMotivo->addItem(CadRescisao::TextoItem(codigo, descricao), codigo);
        }
        // The list names every reason a row may hold, the calculated ones too.
        descricoes_ = regras.DescricoesMotivos();
    }
    TFrmCadastro::FormShow();
    mostraMotivo();
    pagDados->setCurrentIndex(1);
    habilitaPagina();
    MostraAtualNaLista();
}

void TFrmCadRescisao::mostraMotivo() {
    if (!cbMotivo) return;
    const bool registro = cdsDados->temRegistro() || cdsDados->editando();
    const QVariant v = registro ? cdsDados->valor(QStringLiteral("MOTIVO")) : QVariant();
    cbMotivo->setCurrentIndex(v.isNull() || !v.isValid() ? -1 : cbMotivo->findData(v.toInt()));
}

void TFrmCadRescisao::BtIncluirClick() {
    pagDados->setTabEnabled(0, true);
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtIncluirClick();
    habilitaPagina();
}

void TFrmCadRescisao::BtEditarClick() {
    pagDados->setTabEnabled(0, true);
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtEditarClick();
    habilitaPagina();
}

void TFrmCadRescisao::habilitaPagina() {
    const bool editando = cdsDados->editando();
    pagDados->setTabEnabled(0, editando);
    if (!editando && dadosAbertos()) pagDados->setCurrentIndex(1);
}

void TFrmCadRescisao::Recebe(const ContextoTela& c) {
    pIdFuncionario = c.p.codigo;
}

}  // namespace zorv
