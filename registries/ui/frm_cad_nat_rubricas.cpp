#include "frm_cad_nat_rubricas.h"
#include "registro_telas.h"

#include "modelo_registros.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace zorv {

TFrmCadNatRubricas::TFrmCadNatRubricas(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    // A table of the layout: only Localizar and Sair.
    for (QToolButton* b : {BtIncluir, BtEditar, BtGravar, BtCancelar, BtExcluir, BtRelatorios}) b->setVisible(false);
    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmCadNatRubricas::mostraDescricao);
}

void TFrmCadNatRubricas::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    for (const char* c : {"CODIGO", "NOME"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(c)))) e->setReadOnly(true);
    editor(QStringLiteral("NOME"))->setFixedWidth(640);  // the longest names whole
    if (auto* m = qobject_cast<QPlainTextEdit*>(editor(QStringLiteral("DESCRICAO")))) {
        m->setReadOnly(true);
        m->setFixedSize(640, m->fontMetrics().lineSpacing() * 7 + 10);
    }
    // The rows at the top of the page, the rest of it empty.
    auto* resto = new QWidget(pagina(0));
    resto->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    static_cast<QFormLayout*>(pagina(0)->layout())->addRow(resto);

    auto* modelo = new ModeloRegistros(cdsDados, this);
    modelo->DefineColunas({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
    dbgLista = MontaLista(1, modelo);
    auto* grupo = new QGroupBox(QStringLiteral("Descrição"), pagina(1));
    auto* gl = new QVBoxLayout(grupo);
    memDescricao = new QPlainTextEdit(grupo);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    memDescricao->setReadOnly(true);
    memDescricao->setFocusPolicy(Qt::ClickFocus);
    memDescricao->setFixedHeight(memDescricao->fontMetrics().lineSpacing() * 5 + 10);
    gl->addWidget(memDescricao);
    grupo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* l = static_cast<QBoxLayout*>(pagina(1)->layout());
    l->setStretchFactor(dbgLista, 1);
    l->addWidget(grupo);
}

void TFrmCadNatRubricas::FormShow() {
    TFrmCadastro::FormShow();
    if (!dadosAbertos()) return;
    regras.MostraCodigo(pCodigo);
    MostraAtualNaLista();
    pagDados->setCurrentWidget(pagina(1));
    dbgLista->setFocus();
}

void TFrmCadNatRubricas::mostraDescricao() {
    if (memDescricao) memDescricao->setPlainText(cdsDados->texto(QStringLiteral("DESCRICAO")));
}

void TFrmCadNatRubricas::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
}

}  // namespace zorv
