#include "frm_cad_func_preliminar.h"

#include "modelo_registros.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorv {

TFrmCadFunc_Preliminar::TFrmCadFunc_Preliminar(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    BtRelatorios->setVisible(false);
}

void TFrmCadFunc_Preliminar::MontaPaginas() {
    TFrmCadastro::MontaPaginas();
    auto* modelo = new ModeloRegistros(cdsDados, this);
    modelo->DefineColunas({QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("FUNNOM"), QStringLiteral("FUNCPF"),
                           QStringLiteral("FUNNCT"), QStringLiteral("FUNADM")});
    dbgLista = MontaLista(1, modelo);
    cdsDados->DefineCampo(QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("Código"));
}

void TFrmCadFunc_Preliminar::FormShow() {
    regras.pEmpresa = pEmpresa;
    cdsDados->DefineParametro(QStringLiteral("pEmp"), regras.empresa());
    TFrmCadastro::FormShow();
    MostraAtualNaLista();
}

void TFrmCadFunc_Preliminar::BtIncluirClick() {
    if (!regras.PodeIncluir()) return;
    pagDados->setCurrentIndex(0);
    TFrmCadastro::BtIncluirClick();
}

}  // namespace zorv
