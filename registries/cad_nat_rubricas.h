// The natures of rubrics of the eSocial layout (FO_NAT_RUBRICA, table 3 of
// the layout, seeded with the database): read-only, listed by code, each
// with its name and description. TFrmCadNatRubricas (ui/) is the screen.
#pragma once

#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoNatRubricas();

class CadNatRubricas : public RegrasRegistro {
public:
    explicit CadNatRubricas(ControladorRegistro* dados);

    // Every nature, by code; the current row is the nature of code
    // `codigo` when there is one, else the first.
    bool MostraCodigo(int codigo);
    // The search dialog's choice becomes the current row of the list.
    bool AplicaLocalizar(const QVariant& resultado) override;
};

}  // namespace zorv
