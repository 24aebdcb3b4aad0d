// The CAGED records: A the declaring office with the totals (200
// characters), B the establishment, C one admission or dismissal, Z the
// accountant (240 each). Field names are those MontaRegistro takes.
#pragma once

#include "layout_registro.h"

#include <vector>

namespace zorv::caged {

inline constexpr int kComprimentoA = 200;
inline constexpr int kComprimento = 240;

const LayoutRegistro& LayoutA();
const LayoutRegistro& LayoutB();
const LayoutRegistro& LayoutC();
const LayoutRegistro& LayoutZ();

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::caged
