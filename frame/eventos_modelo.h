// The company's rubrics completed from the model (company 0) rubrics, as
// the rubrics registry and the calculation do before they read them.
#pragma once

#include <QSqlDatabase>

namespace zorv {

// Gives the company the model rubrics it lacks (FO_SP_COPIA_EVENTOS) when it
// has fewer than 150. Throws ErroBanco.
void VerificaCadastroEventos(QSqlDatabase db, int empresa);

}  // namespace zorv
