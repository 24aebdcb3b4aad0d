// The catalogue of every layout the kit holds: each file kind adds its own
// list here, so that the coverage test walks it.
#include "layout_registro.h"
#include "caged_layouts.h"
#include "cnab240_layouts.h"
#include "rais_layouts.h"
#include "sefip_layouts.h"

namespace zorv {

std::vector<const LayoutRegistro*> CatalogoLayouts() {
    std::vector<const LayoutRegistro*> todos;
    for (const auto& lista : {sefip::Layouts(), cnab240::Layouts(), rais::Layouts(), caged::Layouts()})
        todos.insert(todos.end(), lista.begin(), lista.end());
    return todos;
}

}  // namespace zorv
