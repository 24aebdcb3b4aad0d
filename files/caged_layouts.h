// The CAGED records, 240 characters each: A the declaring office with the
// totals, B the establishment, C one admission or dismissal, Z the
// accountant. Field names are those MontaRegistro takes.
#pragma once

#include "layout_registro.h"

#include <vector>

namespace zorv::caged {

inline constexpr int kComprimento = 240;

const LayoutRegistro& LayoutA();
const LayoutRegistro& LayoutB();
const LayoutRegistro& LayoutC();
const LayoutRegistro& LayoutZ();

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::caged
