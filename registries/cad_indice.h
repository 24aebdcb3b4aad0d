// The monthly indices registry ("Índices mensais"): one FO_INDICES row per
// year and month with the minimum wage, the FGTS percentage and the working
// and rest days of hourly workers. TFrmCadIndice (ui/frm_cad_indice.h) is
// the screen.
#pragma once

#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoIndices();

class CadIndice : public RegrasRegistro {
public:
    explicit CadIndice(ControladorRegistro* dados);

    // The working month the screen opens on.
    int pAno = 0;
    int pMes = 0;

    void Configura() override;
    // Opens (or reopens) the controller on a year and month.
    bool AbreMes(int ano, int mes);

    // A new record: the working month and zero indices.
    void NovoRegistro() override;
    // Before every post: the working days from the rest days, the year and
    // month required, no second row of the same month.
    bool AntesDeGravar() override;

    // The search lists the months newest first; its key is the year times
    // 100 plus the month (202409), which reopens on that month. False for
    // -1 or a key that is no month.
    bool AplicaLocalizar(const QVariant& resultado) override;
};

}  // namespace zorv
