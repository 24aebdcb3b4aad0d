// S-1005: one establishment of the company (FILIAIS) or one of its works
// sites (a department of FO_DEPARTAMENTOS), with its CNAE, its accident
// insurance rates and its apprentice and disability quotas. A works site
// takes the apprentice settings of the head office; the disability quota
// goes with the head office alone. Never scheduled: the row is recorded EN.
#pragma once

#include "gerador_evento.h"

namespace zorv::esocial {

class TGeraS1005 : public TGeradorEvento {
public:
    TGeraS1005();

    // The row is a works site (fidretRegistro is its ID_DEPARTAMENTOS), not
    // an establishment (its ID_FILIAL).
    bool fTipoObra = false;

protected:
    bool Monta() override;
};

}  // namespace zorv::esocial
