#include "frm_cad_indice.h"

#include <QLineEdit>

namespace zorv {

TFrmCadIndice::TFrmCadIndice(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    const auto linha = [this](const char* coluna) { return qobject_cast<QLineEdit*>(editor(QLatin1String(coluna))); };
    edAno = linha("ANOMOV");
    edMes = linha("MESMOV");
    edSalario = linha("INDSAL");
    edFgts = linha("INDIFG");
    edDiasUteis = linha("INDHMT");
    edDsr = linha("INDDSR");
}

void TFrmCadIndice::FormShow() {
    regras.pAno = pAno;
    regras.pMes = pMes;
    cdsDados->DefineParametro(QStringLiteral("pAnoMov"), pAno);
    cdsDados->DefineParametro(QStringLiteral("pMesMov"), pMes);
    TFrmCadastro::FormShow();
}

}  // namespace zorv
