#include "tela_calculo.h"

#include "frm_calculo.h"

namespace zorv {

GanchosTelaCalculo& GanchosCalculo() {
    static GanchosTelaCalculo g;
    return g;
}

int AbreTelaCalculo(const ContextoTela& c) {
    TFrmCalculo f(c.sessao, c.p, c.dono);
    f.Executar();
    return 0;
}

}  // namespace zorv
