#pragma once

namespace zorv {

// Installs the report host and registers every screen built so far; the
// actions of screens not registered show "Em construção".
void RegistraTelasFolha();

}  // namespace zorv
