// The construction shared by the employer information event (S-1000) and
// the table events (S-1005, S-1010, S-1020, S-1030, S-1050):
//
//   <evento Id> ideEvento ideEmpregador
//     <informacao> <inclusao | alteracao | exclusao>
//       identification group (the row's key and its validity period)
//       data group                 (not in an exclusion)
//       novaValidade               (only in an alteration, when it exists)
//     </modo> </informacao>
//   </evento>
//
// An event derives from TeSocialEventoTabela, passes its type to the
// constructor (which sets the schema) and writes itself with
//
//   bool TEvtTabCargo::GerarXML() {
//       return GerarEventoTabela({"evtTabCargo", "infoCargo",
//                                 [&] { /* ideCargo */ },
//                                 [&] { /* dadosCargo */ },
//                                 InfoCargo.lerNovaValidade()});
//   }
//
// The frame, the identifier and the wrapping of every failure as
// "ID: " + Id + "\r\n" + " " + message are GerarEvento's (evento.h).
#pragma once

#include <functional>
#include <string_view>

#include "evento.h"

namespace zorv::esocial {

class TeSocialEventoTabela : public TeSocialEvento {
public:
    TModoLancamento ModoLancamento = TModoLancamento::mlInclusao;
    TIdeEvento ideEvento;
    TIdeEmpregador ideEmpregador;

protected:
    TeSocialEventoTabela(TeSocialComp& componente, TTipoEvento tipo);

    struct TEventoTabela {
        std::string_view evento;      // "evtTabCargo"
        std::string_view informacao;  // "infoCargo"
        std::function<void()> identificacao;
        std::function<void()> dados;
        const TIdePeriodo* novaValidade = nullptr;  // nullptr: never read
    };
    bool GerarEventoTabela(const TEventoTabela& partes);
};

}  // namespace zorv::esocial
