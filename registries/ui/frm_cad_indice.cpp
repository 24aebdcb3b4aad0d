#include "frm_cad_indice.h"

#include "frm_localizar.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>

namespace zorv {

namespace {
QLineEdit* numero(QWidget* pai, int largura, bool decimal) {
    auto* e = new QLineEdit(pai);
    e->setMaximumWidth(largura);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(decimal ? QStringLiteral("-?[0-9.]*,?[0-9]{0,2}") : QStringLiteral("[0-9]{0,4}")), e));
    return e;
}
}  // namespace

TFrmCadIndice::TFrmCadIndice(QWidget* pai) : TDBFmSql(pai), regras(cdsDados) {
    setObjectName(QStringLiteral("FrmCadIndice"));
    setWindowTitle(QStringLiteral("Índices mensais"));
    pagDados->setTabText(0, QStringLiteral("A partir de"));

    edAno = numero(tab1, 60, false);
    edMes = numero(tab1, 40, false);
    edSalario = numero(tab1, 110, true);
    edFgts = numero(tab1, 70, true);
    edDiasUteis = numero(tab1, 40, false);
    edDsr = numero(tab1, 40, false);
    auto* f = new QFormLayout(tab1);
    f->setLabelAlignment(Qt::AlignRight);
    f->addRow(QStringLiteral("Ano"), edAno);
    f->addRow(QStringLiteral("Mês"), edMes);
    f->addRow(QStringLiteral("Salário Mínimo"), edSalario);
    f->addRow(QStringLiteral("% FGTS"), edFgts);
    f->addRow(QStringLiteral("Dias Úteis do mês (Horistas)"), edDiasUteis);
    f->addRow(QStringLiteral("Dias de Dsr do mês (Horistas)"), edDsr);

    regras.Configura();
    Liga(edAno, QStringLiteral("ANOMOV"));
    Liga(edMes, QStringLiteral("MESMOV"));
    Liga(edSalario, QStringLiteral("INDSAL"));
    Liga(edFgts, QStringLiteral("INDIFG"));
    Liga(edDiasUteis, QStringLiteral("INDHMT"));
    Liga(edDsr, QStringLiteral("INDDSR"));

    connect(BtLocalizar, &QToolButton::clicked, this, &TFrmCadIndice::BtLocalizarClick);
    resize(470, 320);
}

void TFrmCadIndice::FormShow() {
    regras.pAno = pAno;
    regras.pMes = pMes;
    cdsDados->DefineParametro(QStringLiteral("pAnoMov"), pAno);
    cdsDados->DefineParametro(QStringLiteral("pMesMov"), pMes);
    TDBFmSql::FormShow();
}

void TFrmCadIndice::BtLocalizarClick() {
    TFrmLocalizar dlg(this);
    dlg.resize(CadIndice::kLarguraLocalizar, dlg.height());
    dlg.vConexao = cdsDados->conexao();
    dlg.vInstrucaoSQL = CadIndice::SqlLocalizar();
    dlg.vTitulos = CadIndice::TitulosLocalizar();
    dlg.vALinhamento = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    dlg.vCampo = CadIndice::CampoLocalizar();
    QVariant resultado;
    dlg.Executar(resultado);
    regras.AplicaLocalizar(resultado);
}

}  // namespace zorv
