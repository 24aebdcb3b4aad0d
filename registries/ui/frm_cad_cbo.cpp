#include "frm_cad_cbo.h"
#include "registro_telas.h"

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

void TFrmCadCbo::Recebe(const ContextoTela& c) {
    psql = c.extras.value(QStringLiteral("psql")).toString();
    pCodigo = QStringLiteral("-1");
}

}  // namespace zorv
