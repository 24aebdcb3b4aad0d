// S-2206: the change of an employee's contract, fidretRegistro =
// ID_FUNCIONARIO. Like S-2205 it carries the whole contract as it stands, not
// only what changed: the union's CLT data, the function, salary, term,
// workplace and working hours in force on dtAlteracao (today), by the same
// builder and rules as the admission. An accepted event consumes the changes
// of the history rows in force today, so it must send those rows: a raise
// recorded for a later month waits for its own event.
//
// The bond is named by the registration number as the admission sent it. The
// row is always scheduled from today, GI until its deadline. The environment
// is the company's.
#pragma once

#include "gerador_evento.h"

namespace zorv::esocial {

class TGeraS2206 : public TGeradorEvento {
public:
    TGeraS2206() : TGeradorEvento(QStringLiteral("S2206")) {}

protected:
    bool Monta() override;
    bool AgendaComoAlteracao() const override { return false; }
};

}  // namespace zorv::esocial
