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
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadNotasTomadoras::mostraRegistro);
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this](EstadoRegistro e) {
        if (e == EstadoRegistro::Inserindo) FrmPesqTomador->pLimpaCampo();
        mostraRetido();
    });
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c == QLatin1String("RETVBA") || c == QLatin1String("RETPRE")) mostraRetido();
    });
}

void TFrmCadNotasTomadoras::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* f = static_cast<QFormLayout*>(tab1->layout());
    // The taker's code is edited through the look-up only.
    QWidget* codigo = editor(QStringLiteral("RETDEP"));
    int linha = -1;
    QFormLayout::ItemRole papel;
    f->getWidgetPosition(codigo, &linha, &papel);
    f->setRowVisible(linha, false);
    FrmPesqTomador = new TFrmPesqPadrao(tab1);
    FrmPesqTomador->setObjectName(QStringLiteral("FrmPesqTomador"));
    FrmPesqTomador->lbl_Titulo->setVisible(false);
    f->insertRow(0, QStringLiteral("Tomador"), FrmPesqTomador);
    connect(FrmPesqTomador, &TFrmPesqPadrao::escolheu, this, &TFrmCadNotasTomadoras::escolheuTomador);
    connect(FrmPesqTomador, &TFrmPesqPadrao::abreCadastro, this, &TFrmCadNotasTomadoras::abreDepartamento);
    connect(FrmPesqTomador->edtPesquisa, &QLineEdit::textEdited, this, [this] {
        if (cdsDados->temRegistro() && !cdsDados->editando()) cdsDados->Edita();
    });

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
    FrmPesqTomador->logica = PesquisaPadrao(cdsDados->conexao());
    FrmPesqTomador->pInicia(TipoPesquisa::ttTomadorServ);
    TFrmCadastro::FormShow();
    mostraRegistro();
}

void TFrmCadNotasTomadoras::mostraRegistro() {
    mostraRetido();
    if (!cdsDados->temRegistro() || cdsDados->estado() == EstadoRegistro::Inserindo) {
        FrmPesqTomador->pLimpaCampo();
        return;
    }
    const int tomador = cdsDados->valor(QStringLiteral("RETDEP")).toInt();
    if (tomador > 0) FrmPesqTomador->pBuscaDados(QString::number(tomador), QStringLiteral("I"));
    else FrmPesqTomador->pLimpaCampo();
}

void TFrmCadNotasTomadoras::mostraRetido() {
    const auto retido = regras.Retido();
    edRetido->setText(retido ? FormatoExibicao(QStringLiteral("#,0.00")).formata(*retido) : QString());
}

void TFrmCadNotasTomadoras::escolheuTomador() {
    if (!cdsDados->temRegistro()) return;
    if (!cdsDados->editando() && !cdsDados->Edita()) return;
    const int tomador = FrmPesqTomador->vpCodPrincipal();
    cdsDados->DefineValor(QStringLiteral("RETDEP"), tomador > 0 ? QVariant(tomador) : QVariant());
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
    mostraRegistro();
}

void TFrmCadNotasTomadoras::Recebe(const ContextoTela& c) {
    pSql = c.extras.value(QStringLiteral("pSql")).toString();
}

}  // namespace zorv
