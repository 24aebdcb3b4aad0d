// How the rest of the program opens the calculation screen, and the
// establishment dialog it opens in turn (the registries it opens go through
// the session, sessao.h: "TFrmCadEmpresa", "TFrmCadFuncionario" with
// codigo = the employee and extras "pPaginaFerias" true from the vacation
// tab, "TFrmCadEventos" with the rubric code and extras "pTable" =
// "FO_EVENTOS"). The main window fills GanchosCalculo() once at start-up; a
// hook left empty shows the usual "not available yet" notice.
#pragma once

#include "registro_telas.h"
#include "servicos.h"
#include "sessao.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace zorv {

struct GanchosTelaCalculo {
    // The establishment dialog TFrmSelFilial shown modally for the
    // session's user: the number of establishments chosen.
    std::function<int(const Sessao& sessao, QWidget* dono)> selecionaFiliais;
};
GanchosTelaCalculo& GanchosCalculo();

// The main window's action "Cálculo": creates TFrmCalculo on the context's
// session narrowed by the connection, company, year and month of c.p, with
// the caption c.p.descricao ("Cálculo referente " + the working month as the
// header shows it; a bare month gets the prefix), shows it modally over
// c.dono and frees it. Returns 0.
int AbreTelaCalculo(const ContextoTela& c);

}  // namespace zorv
