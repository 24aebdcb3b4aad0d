// S-1050: a daily working schedule of FO_HORARIO with its breaks of
// FO_HORARIO_INTV. From phase 3 on the event is scheduled for its deadline.
#pragma once

#include "gerador_evento.h"

namespace zorv::esocial {

class TGeraS1050 : public TGeradorEvento {
public:
    TGeraS1050() : TGeradorEvento(QStringLiteral("S1050")) {}

protected:
    bool Monta() override;
};

}  // namespace zorv::esocial
