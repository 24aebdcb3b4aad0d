// The accident prevention factor (FAP) of an establishment or a department:
// published and applied with four decimals, from 0.5000 to 2.0000
// (Decreto 3.048/1999 art. 202-A); empty or 0 means none (the contributions
// take 1).
#pragma once

#include "controlador_registro.h"
#include "mensagens.h"
#include "moeda.h"

#include <QString>

namespace zorv {

// The save's check of the FAP field: false, with the notice and the focus
// on the field, when it holds a factor outside the range.
inline bool ConfereFap(ControladorRegistro& dados) {
    const QString campo = QStringLiteral("PERC_FAP");
    const std::optional<Moeda> fap = dados.moeda(campo);
    if (!fap || *fap == Moeda() || (*fap >= Moeda::deCentavos(50) && *fap <= Moeda::deInteiro(2))) return true;
    MostraAtencao(QStringLiteral("O campo \"% FAP\" deve ficar entre 0,5000 e 2,0000; deixe-o vazio ou 0 quando "
                                 "não houver FAP (vale 1,0000)."));
    dados.PedeFoco(campo);
    return false;
}

}  // namespace zorv
