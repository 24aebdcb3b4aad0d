// The records of the salary-credit remittance (CNAB 240): file header 0,
// batch header 1, detail segment A (3), batch trailer 5 and file trailer 9,
// 240 characters each. Field names are those MontaRegistro takes.
#pragma once

#include "layout_registro.h"

#include <vector>

namespace zorv::cnab240 {

inline constexpr int kComprimento = 240;

const LayoutRegistro& LayoutHeaderArquivo();  // 0
const LayoutRegistro& LayoutHeaderLote();     // 1
const LayoutRegistro& LayoutSegmentoA();      // 3, segment A
const LayoutRegistro& LayoutTrailerLote();    // 5
const LayoutRegistro& LayoutTrailerArquivo(); // 9

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::cnab240
