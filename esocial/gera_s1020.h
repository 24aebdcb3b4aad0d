// S-1020: a tax lotation of FO_LOTACAO_TRIBUTARIA, with the inscription of
// its works department where the lotation type needs one and the contractor
// and owner of a partial employer. From phase 3 on the event is scheduled
// for its deadline.
#pragma once

#include "gerador_evento.h"

namespace zorv::esocial {

class TGeraS1020 : public TGeradorEvento {
public:
    TGeraS1020() : TGeradorEvento(QStringLiteral("S1020")) {}

protected:
    bool Monta() override;
};

}  // namespace zorv::esocial
