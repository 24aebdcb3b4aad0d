// Every registry screen declared on the pattern of
// frame/telas/declaracao_tela.h. A new screen adds its declaration here, and
// the table test of tests/registries checks it against the template.
#pragma once

#include "declaracao_tela.h"

#include <vector>

namespace zorv {

const std::vector<const DeclaracaoTela*>& DeclaracoesRegistros();

}  // namespace zorv
