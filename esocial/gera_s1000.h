// S-1000: the employer's own registration (the company, its head office, the
// person responsible for eSocial and the system's maker), the first event a
// company sends. The send pass runs it for an inclusion, for an alteration
// when the company's row changed, and in exclusion mode to remove the
// employer from the restricted-production database, which goes as an
// inclusion of a fixed removal name and class "00" in that environment.
// Never scheduled: the row is recorded EN.
#pragma once

#include <optional>

#include "gerador_evento.h"

namespace zorv::esocial {

// The legal name that asks the restricted-production database to drop the
// employer.
inline constexpr const char* kNomeRemocaoEmpregador = "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita";

class TGeraS1000 : public TGeradorEvento {
public:
    TGeraS1000();

    // The maker's data of the pass (Config.ini); unset: SoftwareHouseESocial().
    std::optional<DadosSoftwareHouse> fSoftwareHouse;

protected:
    bool Monta() override;
    TpTpAmb AmbienteDoCabecalho() const override;
};

}  // namespace zorv::esocial
