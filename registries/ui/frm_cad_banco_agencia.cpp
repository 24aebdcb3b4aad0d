#include "frm_cad_banco_agencia.h"

#include "frm_cadaux.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace zorv {

TFrmCadBancoAgencia::TFrmCadBancoAgencia(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) { Monta(regras); }

void TFrmCadBancoAgencia::MontaPaginas() {
    const DeclaracaoTela& d = regras.declaracao();
    pagDados->setTabText(0, d.paginas[0]);
    auto* f = new QFormLayout(tab1);
    f->setLabelAlignment(Qt::AlignRight);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto* cheque = new QWidget;
    cheque->setObjectName(QStringLiteral("tabCheque"));
    pagDados->addTab(cheque, d.paginas[1]);
    auto* lc = new QVBoxLayout(cheque);
    auto* aviso = new QLabel(QStringLiteral("* Deve informar os valores em milímetros."), cheque);
    lc->addWidget(aviso);
    // Line and column side by side, one printed item per row.
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Linha"), cheque), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Coluna"), cheque), 0, 2);
    const QList<QPair<QString, QString>> itens = {
        {QStringLiteral("Valor"), QStringLiteral("VALOR")},
        {QStringLiteral("Valor extenso (L1)"), QStringLiteral("VALOREXT")},
        {QStringLiteral("Valor extenso (L2)"), QStringLiteral("VALOREXT2")},
        {QStringLiteral("Favorecido"), QStringLiteral("FAVORECIDO")},
        {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
        {QStringLiteral("Data - dia"), QStringLiteral("DIA")},
        {QStringLiteral("Data - mês"), QStringLiteral("MES")},
        {QStringLiteral("Data - ano"), QStringLiteral("ANO")},
    };
    // CriaEditor puts each editor on a hidden form with its caption; the
    // grid then takes the editor, its caption stays hidden.
    auto* rascunho = new QWidget(cheque);
    rascunho->setVisible(false);
    auto* vazio = new QFormLayout(rascunho);
    const auto editorDe = [&](const QString& coluna) -> QWidget* {
        const CampoTela* c = d.campo(coluna);
        return c ? CriaEditor(*c, cheque, vazio) : nullptr;
    };
    int linha = 1;
    for (const auto& [rotulo, sufixo] : itens) {
        g->addWidget(new QLabel(rotulo, cheque), linha, 0, Qt::AlignRight);
        if (QWidget* w = editorDe(QStringLiteral("LIN_") + sufixo)) g->addWidget(w, linha, 1);
        if (QWidget* w = editorDe(QStringLiteral("COL_") + sufixo)) g->addWidget(w, linha, 2);
        ++linha;
    }
    g->addWidget(new QLabel(QStringLiteral("Altura do cheque"), cheque), linha, 0, Qt::AlignRight);
    if (QWidget* w = editorDe(QStringLiteral("ALTURA_CHEQUE"))) g->addWidget(w, linha, 1);
    ++linha;
    g->addWidget(new QLabel(QStringLiteral("Qtde.Letra"), cheque), linha, 0, Qt::AlignRight);
    if (QWidget* w = editorDe(QStringLiteral("QTD_CHAR_EXT"))) g->addWidget(w, linha, 1);
    g->setColumnStretch(3, 1);
    lc->addLayout(g);
    lc->addStretch(1);

    for (const CampoTela& c : d.campos)
        if (c.pagina == 0) CriaEditor(c, tab1, f);
    Frm_cadaux = CriaGrade(0, tab1, f);
}

void TFrmCadBancoAgencia::BtIncluirClick() {
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtIncluirClick();
    if (cdsDados->estado() == EstadoRegistro::Inserindo)
        if (QWidget* w = editor(QStringLiteral("BANNOM"))) w->setFocus(Qt::OtherFocusReason);
}

void TFrmCadBancoAgencia::FormClose() {
    pCodigo = regras.CodigoAtual();
    TFrmCadastro::FormClose();
}

}  // namespace zorv
