// Plenvik: repairs what older versions and the conversion from the DOS
// payroll left in the payroll database, after a backup of it.
#include "frm_ajustes.h"
#include "inicio_programa.h"

int main(int argc, char** argv) {
    return zorv::ExecutaPrograma<zorv::plenvik::TAjustes>(argc, argv, QStringLiteral("Plenvik"),
                                                          zorv::plenvik::OpcoesDaLinhaDeComando);
}
