// What the clerk reads when the database refuses something. Firebird's own
// text ("numeric value is out of range - At procedure ...") means nothing
// to a payroll clerk, so every screen turns an ErroBanco into one sentence
// in Portuguese here, from its SQLCODE and its text, and the engine's text
// goes to the program's log. Messages the program itself put into an
// ErroBanco (no SQLCODE, no engine wording) are shown as they are.
#pragma once

#include "banco.h"

#include <QString>

namespace zorv {

enum class TipoErroBanco {
    Proprio,         // a message of the program itself
    Estouro,         // arithmetic overflow, string truncation, division by zero (-802)
    Conflito,        // another user's change holds the same rows (-913, lock conflicts of -901)
    Duplicado,       // unique key (-803)
    Referencia,      // foreign key (-530)
    ConexaoPerdida,  // the connection to the server is gone (-902 with a network text)
    Excecao,         // an exception raised by a procedure with its own text (-836)
    Desconhecido,    // anything else the engine says
};

TipoErroBanco ClassificaErroBanco(int sqlcode, const QString& texto);

// The clerk's sentence for an error (nothing is logged).
QString TextoErroBanco(int sqlcode, const QString& texto);
// The same for a caught error; the engine's text goes to the log.
QString TextoErroBanco(const ErroBanco& e);
// "Erro" box with the clerk's sentence (and the engine's text in the log).
void MostraErroBanco(const ErroBanco& e);

// The engine's text without the driver's trailing words.
QString TextoDoMotor(const QString& texto);

}  // namespace zorv
