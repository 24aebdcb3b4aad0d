#pragma once

namespace zorv {

// Registers the statutory-file screens built so far ("TFrmGerarSefip") in
// the screen registry.
void InstalaArquivos();

}  // namespace zorv
