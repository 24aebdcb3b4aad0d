// The SEFIP records (00, 10, 12, 20, 30, 32, 90): 360 characters each,
// ending with "*". Field names are those MontaRegistro takes.
#pragma once

#include "layout_registro.h"

#include <vector>

namespace zorv::sefip {

inline constexpr int kComprimento = 360;

const LayoutRegistro& Layout00();
const LayoutRegistro& Layout10();
const LayoutRegistro& Layout12();
const LayoutRegistro& Layout20();
const LayoutRegistro& Layout30();
const LayoutRegistro& Layout32();
const LayoutRegistro& Layout90();

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::sefip
