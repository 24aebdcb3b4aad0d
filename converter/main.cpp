// Mudalor: imports a QX staging database into the payroll database, after
// installing the template database when asked.
#include "frm_mudalor.h"
#include "inicio_programa.h"

int main(int argc, char** argv) {
    return zorv::ExecutaPrograma<zorv::mudalor::FrmMudalor>(argc, argv, QStringLiteral("Mudalor"),
                                                            zorv::mudalor::OpcoesDaLinhaDeComando);
}
