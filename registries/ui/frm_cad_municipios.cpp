#include "frm_cad_municipios.h"
#include "registro_telas.h"

namespace zorv {

TFrmCadMunicipios::TFrmCadMunicipios(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    resize(520, 280);
}

void TFrmCadMunicipios::FormShow() {
    cdsDados->DefineParametro(QStringLiteral("pcmucod"), pCmucod);
    TFrmCadastro::FormShow();
}

void TFrmCadMunicipios::Recebe(const ContextoTela& c) {
    pCmucod = c.p.codigo;
}

}  // namespace zorv
