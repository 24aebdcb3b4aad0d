// The RAIS records (0 the person responsible, 1 the establishment, 2 the
// worker, 9 the totals): 551 characters each. Field names are those
// MontaRegistro takes.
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
