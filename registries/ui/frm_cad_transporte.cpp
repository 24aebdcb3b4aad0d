#include "frm_cad_transporte.h"

namespace zorv {

TFrmCadTransporte::TFrmCadTransporte(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) { Monta(regras); }

}  // namespace zorv
