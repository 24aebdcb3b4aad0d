// S-1030: a job position of FO_FUNCOES, identified by its code CARCOD, with
// the public-office data of a public position. From phase 3 on the event is
// scheduled for its deadline.
#pragma once

#include "gerador_evento.h"

namespace zorv::esocial {

// fidretRegistro is the position's CARCOD.
class TGeraS1030 : public TGeradorEvento {
public:
    TGeraS1030() : TGeradorEvento(QStringLiteral("S1030")) {}

protected:
    bool Monta() override;
};

}  // namespace zorv::esocial
