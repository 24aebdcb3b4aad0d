// The rules class every registry screen of this library derives from: the
// in-use guards of its table (guardas_exclusao.h) run before each delete,
// and combos take their items from the code-list catalogue
// (listas_codigos.h). See frame/telas/declaracao_tela.h for the pattern.
#pragma once

#include "declaracao_tela.h"

namespace zorv {

class RegrasRegistro : public RegrasCadastro {
public:
    using RegrasCadastro::RegrasCadastro;
    // Refuses, with the guard's message, the delete of a row in use.
    bool AntesDeExcluir() override;
};

// The items of a list of the catalogue ("FO_FUNCIONARIOS.FUNSEX") as a
// field's options; empty for an unknown list.
std::vector<OpcaoCampo> OpcoesDaLista(const QString& lista);

}  // namespace zorv
