// The termination's statutory files, their records as data: "GRRF.RE" (the
// FGTS termination guide: header 00, company 10, employee 40, trailer 90, of
// 360 characters) and the unemployment-insurance request "DESLIGAMENTO_
// nnnnnn.SD" (header 00, employee 01, trailer 99, of 300 characters). Field
// names are those MontaRegistro takes.
#pragma once

#include "layout_registro.h"

#include <vector>

namespace zorv::grrf {

inline constexpr int kComprimento = 360;

const LayoutRegistro& Layout00();
const LayoutRegistro& Layout10();
const LayoutRegistro& Layout40();
const LayoutRegistro& Layout90();

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::grrf

namespace zorv::seguro {

inline constexpr int kComprimento = 300;

const LayoutRegistro& Layout00();
const LayoutRegistro& Layout01();
const LayoutRegistro& Layout99();

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::seguro
