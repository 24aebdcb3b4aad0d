#include "frm_cad_lotacoes_trib.h"
#include "registro_telas.h"

#include "frm_consulta_fpas.h"
#include "ligacao_campos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zorv {

TFrmCadLotacoesTrib::TFrmCadLotacoesTrib(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadLotacoesTrib::mostraTomadora);
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c.compare(QLatin1String("TIPO_LOTACAO"), Qt::CaseInsensitive) == 0 || c.startsWith(QLatin1String("TP_INSC")))
            mostraTomadora();
    });
    mostraTomadora();
}

void TFrmCadLotacoesTrib::MontaPaginas() {
    const DeclaracaoTela& d = regras.declaracao();
    pagDados->setTabText(0, d.paginas[0]);
    auto* f = new QFormLayout(tab1);
    f->setLabelAlignment(Qt::AlignRight);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    grpTomadora = new QGroupBox(QStringLiteral("Pessoa tomadora (Jurídica ou Física) "), tab1);
    grpTomadora->setObjectName(QStringLiteral("grpTomadora"));
    auto* ft = new QFormLayout(grpTomadora);
    ft->setLabelAlignment(Qt::AlignRight);
    ft->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const CampoTela& c : d.campos) {
        const QString col = c.coluna.toUpper();
        if (col == QLatin1String("TIPO_LOTACAO")) {
            // The types are rows of the database: a combo filled at show.
            cbTipoLotacao = new QComboBox(tab1);
            cbTipoLotacao->setObjectName(QStringLiteral("cbTIPO_LOTACAO"));
            cbTipoLotacao->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            f->addRow(c.rotulo, cbTipoLotacao);
            Liga(cbTipoLotacao, col);
        } else if (col.startsWith(QLatin1String("TP_INSC")) || col.startsWith(QLatin1String("NR_INSC"))) {
            CriaEditor(c, grpTomadora, ft);
        } else {
            CriaEditor(c, tab1, f);
        }
    }
    auto* botoes = new QWidget(tab1);
    auto* lb = new QHBoxLayout(botoes);
    lb->setContentsMargins(0, 0, 0, 0);
    btnFpas = new QPushButton(QStringLiteral("FPAS..."), botoes);
    btnFpas->setObjectName(QStringLiteral("btnFpas"));
    btnTerceiros = new QPushButton(QStringLiteral("Terceiros..."), botoes);
    btnTerceiros->setObjectName(QStringLiteral("btnTerceiros"));
    lb->addWidget(btnFpas);
    lb->addWidget(btnTerceiros);
    lb->addStretch(1);
    f->addRow(QString(), botoes);
    f->addRow(grpTomadora);
    connect(btnFpas, &QPushButton::clicked, this, &TFrmCadLotacoesTrib::btnFpasClick);
    connect(btnTerceiros, &QPushButton::clicked, this, &TFrmCadLotacoesTrib::btnFpasClick);
}

void TFrmCadLotacoesTrib::CarregaTipos() {
    if (!cbTipoLotacao) return;
    const QSignalBlocker b(cbTipoLotacao);
    cbTipoLotacao->clear();
    for (const OpcaoCampo& o : CadLotacoesTrib::TiposLotacao(cdsDados->conexao())) cbTipoLotacao->addItem(o.texto, o.codigo);
    cbTipoLotacao->setCurrentIndex(-1);
    DsDados->AtualizaEditores();
}

void TFrmCadLotacoesTrib::FormShow() {
    regras.pEmpresa = pEmpresa;
    cdsDados->DefineParametro(QStringLiteral("p1"), pCodigo);
    CarregaTipos();
    TFrmCadastro::FormShow();
}

void TFrmCadLotacoesTrib::btnFpasClick() {
    if (!cdsDados->temRegistro()) return;
    const auto e = EscolheFpas(sessao, cdsDados->conexao().connectionName(),
                               cdsDados->texto(QStringLiteral("COD_FPAS")).trimmed(), this);
    if (e) regras.AplicaFpas(*e);
}

void TFrmCadLotacoesTrib::mostraTomadora() {
    if (grpTomadora) grpTomadora->setVisible(regras.mostraTomadora());
}

void TFrmCadLotacoesTrib::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
}

}  // namespace zorv
