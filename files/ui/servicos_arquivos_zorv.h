#pragma once

namespace zorv {

// Registers the statutory-file screens built so far ("TFrmGerarSefip") in
// the screen registry and installs the file services, whose AbreTela opens
// them by class name for callers outside the main window.
void InstalaArquivos();

}  // namespace zorv
