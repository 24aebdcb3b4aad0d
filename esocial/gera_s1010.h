// S-1010: a rubric of FO_EVENTOS as an entry of the company's rubric table.
// From phase 3 on the event is scheduled for its deadline.
#pragma once

#include "gerador_evento.h"

namespace zorv::esocial {

class TGeraS1010 : public TGeradorEvento {
public:
    TGeraS1010() : TGeradorEvento(QStringLiteral("S1010")) {}

protected:
    bool Monta() override;
};

}  // namespace zorv::esocial
