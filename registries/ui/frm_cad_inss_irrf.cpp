#include "frm_cad_inss_irrf.h"

#include "frm_cadaux.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayoutItem>
#include <QTableView>
#include <QTabWidget>

namespace zorv {

TFrmCadTabelaImposto::TFrmCadTabelaImposto(CadTabelaImposto& regras, QWidget* pai)
    : TFrmCadastro(pai), tabela_(regras) {}

void TFrmCadTabelaImposto::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    QWidget* pagina = this->pagina(0);
    auto* formulario = qobject_cast<QFormLayout*>(pagina->layout());

    // Moves the rows of `colunas` into a group box of their own, added at the
    // end of the header (or before `antes`, when given).
    const auto agrupa = [&](const QString& nome, const QString& titulo, const QStringList& colunas,
                            const QString& antes) {
        if (!editor(colunas.first())) return;
        auto* grupo = new QGroupBox(titulo, pagina);
        grupo->setObjectName(nome);
        auto* fg = new QFormLayout(grupo);
        fg->setLabelAlignment(Qt::AlignRight);
        fg->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        for (const QString& c : colunas) {
            QWidget* e = editor(c);
            const QFormLayout::TakeRowResult linha = formulario->takeRow(e);
            QWidget* rotulo = linha.labelItem ? linha.labelItem->widget() : nullptr;
            delete linha.labelItem;
            delete linha.fieldItem;
            e->setParent(grupo);
            if (rotulo) rotulo->setParent(grupo);
            fg->addRow(rotulo, e);
        }
        int posicao = -1;
        QFormLayout::ItemRole papel;
        if (!antes.isEmpty() && editor(antes)) formulario->getWidgetPosition(editor(antes), &posicao, &papel);
        if (posicao >= 0) formulario->insertRow(posicao, grupo);
        else formulario->addRow(grupo);
    };
    // The family-allowance limits (INSS only) go together in their group.
    agrupa(QStringLiteral("grpSalarioFamilia"), QStringLiteral(" Salário família "),
           {QStringLiteral("INDSF1"), QStringLiteral("INDQT1"), QStringLiteral("INDSF2"), QStringLiteral("INDQT2")}, {});
    // So do the IRRF's monthly reduction values, above the minimum slip.
    agrupa(QStringLiteral("grpReducao"), QStringLiteral(" Redução mensal do imposto "),
           {QStringLiteral("REDUCAO_ISENTO_ATE"), QStringLiteral("REDUCAO_LIMITE"), QStringLiteral("REDUCAO_PARCELA"),
            QStringLiteral("REDUCAO_PERCENTUAL")},
           QStringLiteral("GUIA_MINIMA_IRRF"));

    Frm_cadaux = new TFrm_cadaux(pagina);
    Frm_cadaux->DefineDados(tabela_.faixas(), tabela_.colunasGrade());
    Frm_cadaux->setMinimumSize(500, 200);
    Frm_cadaux->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    formulario->addRow(Frm_cadaux);
    Frm_cadaux->DbGrid_aux->installEventFilter(this);
}

bool TFrmCadTabelaImposto::eventFilter(QObject* o, QEvent* e) {
    if (Frm_cadaux && o == Frm_cadaux->DbGrid_aux && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backtab) {
        const QModelIndex atual = Frm_cadaux->DbGrid_aux->currentIndex();
        const ControladorRegistro* f = tabela_.faixas();
        const int linha = atual.isValid() ? atual.row() : f->linhaAtual();
        const int coluna = atual.isValid() ? atual.column() : 0;
        if (tabela_.VoltaAoCabecalho(linha, f->quantidade(), coluna)) {
            if (QWidget* w = editor(tabela_.campoVolta())) w->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return TFrmCadastro::eventFilter(o, e);
}

TFrmCadInss::TFrmCadInss(QWidget* pai) : TFrmCadTabelaImposto(regras, pai), regras(cdsDados) { Monta(regras); }

TFrmCadIrrf::TFrmCadIrrf(QWidget* pai) : TFrmCadTabelaImposto(regras, pai), regras(cdsDados) { Monta(regras); }

}  // namespace zorv
