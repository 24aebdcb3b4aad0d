// S-2205: the change of an employee's registration data, fidretRegistro =
// ID_FUNCIONARIO. The event carries the whole registration as it stands today
// (personal data, documents, address, disability, dependants), not only what
// changed: the pass decides from the change log that there is something to
// send and hands its entry in fidlogtabela.
//
// The groups come from the builder the admission uses, the RG issuer in this
// event's form ("SSP-PR"). dtAlteracao is today; the row is always scheduled
// from today, GI until its deadline. The environment is the company's.
#pragma once

#include "gerador_evento.h"

namespace zorv::esocial {

class TGeraS2205 : public TGeradorEvento {
public:
    TGeraS2205() : TGeradorEvento(QStringLiteral("S2205")) {}

protected:
    bool Monta() override;
    bool AgendaComoAlteracao() const override { return false; }
};

}  // namespace zorv::esocial
