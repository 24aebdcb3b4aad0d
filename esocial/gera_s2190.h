// S-2190: the preliminary registration of an admission (CPF, birth and
// admission dates) for one employee, fidretRegistro = ID_FUNCIONARIO.
//
// The event always goes through the schedule: its deadline counts from two
// days before the admission, so an admission days ahead waits GI and one in
// the past goes EN at once. The phase plays no part. Its environment is the
// company's, as every other event's.
#pragma once

#include "gerador_evento.h"

namespace zorv::esocial {

class TGeraS2190 : public TGeradorEvento {
public:
    TGeraS2190() : TGeradorEvento(QStringLiteral("S2190")) {}

protected:
    bool Monta() override;
    bool AgendaComoAlteracao() const override { return false; }
};

// The user-facing code of an employee's event row (ID_ITEM) in S-2190, S-2205
// and S-2206: the digits of the registration number FUNMAT as a number, or the
// employee id when that gives nothing (a registration of letters only, zero,
// or one too long for a number).
int ItemDoFuncionario(const QVariant& matricula, int idFuncionario);

}  // namespace zorv::esocial
