#include "frm_cad_cbo.h"

namespace zorv {

TFrmCadCbo::TFrmCadCbo(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    resize(720, 260);
}

void TFrmCadCbo::FormShow() {
    if (!psql.trimmed().isEmpty()) cdsDados->DefineSql(psql);
    cdsDados->DefineParametro(QStringLiteral("p1"), pCodigo);
    TFrmCadastro::FormShow();
}

}  // namespace zorv
