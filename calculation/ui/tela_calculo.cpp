#include "tela_calculo.h"

#include "frm_calculo.h"

namespace zorv {

GanchosTelaCalculo& GanchosCalculo() {
    static GanchosTelaCalculo g;
    return g;
}

int AbreTelaCalculo(const ParametrosTela& p, QWidget* dono) {
    TFrmCalculo f(p, dono);
    f.Executar();
    return 0;
}

}  // namespace zorv
