#include "declaracoes.h"

#include "cad_indice.h"
#include "cad_materiais.h"
#include "cad_transporte.h"

namespace zorv {

const std::vector<const DeclaracaoTela*>& DeclaracoesRegistros() {
    static const std::vector<const DeclaracaoTela*> todas = {
        &DeclaracaoIndices(),
        &DeclaracaoMateriais(),
        &DeclaracaoTransporte(),
    };
    return todas;
}

}  // namespace zorv
