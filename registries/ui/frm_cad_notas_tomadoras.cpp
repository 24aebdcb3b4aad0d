#include "frm_cad_notas_tomadoras.h"

#include "banco.h"
#include "contexto.h"
#include "formato_exibicao.h"
#include "frm_pesq_padrao.h"
#include "registro_telas.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace zorv {

TFrmCadNotasTomadoras::TFrmCadNotasTomadoras(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadNotasTomadoras::mostraRetido);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, &TFrmCadNotasTomadoras::mostraRetido);
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c == QLatin1String("RETVBA") || c == QLatin1String("RETPRE")) mostraRetido();
    });
}

void TFrmCadNotasTomadoras::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = static_cast<QFormLayout*>(tab1->layout());
    FrmPesqTomador = pesquisa(QStringLiteral("RETDEP"));
    FrmPesqTomador->setObjectName(QStringLiteral("FrmPesqTomador"));
    connect(FrmPesqTomador, &TFrmPesqPadrao::abreCadastro, this, &TFrmCadNotasTomadoras::abreDepartamento);

    edRetido = new QLineEdit(tab1);
    edRetido->setObjectName(QStringLiteral("edRetido"));
    edRetido->setReadOnly(true);
    edRetido->setFocusPolicy(Qt::NoFocus);
    edRetido->setAlignment(Qt::AlignRight);
    edRetido->setFixedWidth(edRetido->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14 + 16);
    f->addRow(QStringLiteral("Valor Inss Retido"), edRetido);
    resize(600, 360);
}

void TFrmCadNotasTomadoras::FormShow() {
    regras.pEmpresa = pEmpresa;
    regras.pAno = pAno;
    regras.pMes = pMes;
    cdsDados->DefineParametro(QStringLiteral("pempresa"), pEmpresa);
    TFrmCadastro::FormShow();
    mostraRetido();
}

void TFrmCadNotasTomadoras::mostraRetido() {
    const auto retido = regras.Retido();
    edRetido->setText(retido ? FormatoExibicao(QStringLiteral("#,0.00")).formata(*retido) : QString());
}

void TFrmCadNotasTomadoras::abreDepartamento() {
    // The invoice names its taker by department code; the department
    // screen opens on the department's id.
    int id = -1;
    const int tomador = cdsDados->temRegistro() ? cdsDados->valor(QStringLiteral("RETDEP")).toInt() : 0;
    if (tomador > 0) {
        try {
            QSqlQuery q = executar(cdsDados->conexao(),
                                   QStringLiteral("select id_departamentos from fo_departamentos "
                                                  "where depcod = ? and id_empresa = ?"),
                                   {tomador, pEmpresa});
            if (q.next()) id = q.value(0).toInt();
        } catch (const ErroBanco&) {
            id = -1;
        }
    }
    ParametrosTela p;
    p.conexao = cdsDados->conexao().connectionName();
    p.empresa = pEmpresa;
    p.codigo = id;
    sessao.abre(QStringLiteral("TFrmCadDepartamento"), p, this);
    // The taker may have been renamed or removed there.
    mostraPesquisas();
}

void TFrmCadNotasTomadoras::Recebe(const ContextoTela& c) {
    pSql = c.extras.value(QStringLiteral("pSql")).toString();
}

}  // namespace zorv
