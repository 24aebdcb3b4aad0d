// The RAIS records (0 the person responsible, 1 the establishment, 2 the
// worker, 9 the totals): 551 characters each. Field names are those
// MontaRegistro takes. Every numeric field is right-aligned and zero-filled
// (a numeric value never set is all zeros); blanks stand only for a
// dismissal, leave or sex the worker does not have, and for the unused runs.
#pragma once

#include "layout_registro.h"

#include <vector>

namespace zorv::rais {

inline constexpr int kComprimento = 551;

const LayoutRegistro& Layout0();
const LayoutRegistro& Layout1();
const LayoutRegistro& Layout2();
const LayoutRegistro& Layout9();

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::rais
