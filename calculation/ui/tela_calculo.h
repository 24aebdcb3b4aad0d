// How the rest of the program opens the calculation screen, and the few
// screens of other subsystems that it opens in turn (the company, employee
// and rubric registries, the establishment dialog). The main window fills
// GanchosCalculo() once at start-up; a hook left empty shows the usual
// "not available yet" notice.
#pragma once

#include "servicos.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

namespace zorv {

struct GanchosTelaCalculo {
    // Opens a screen modally and returns when it closes: "TFrmCadEmpresa",
    // "TFrmCadFuncionario" (codigo = the employee; extras "pPaginaFerias"
    // true from the vacation tab), "TFrmCadEventos" (empresa, codigo = the
    // rubric code, extras "pTable" = "FO_EVENTOS").
    std::function<void(const QString& tela, const ParametrosTela& p, const QVariantMap& extras, QWidget* dono)> abreTela;
    // The establishment dialog TFrmSelFilial shown modally: the number of
    // establishments chosen.
    std::function<int(QWidget* dono)> selecionaFiliais;
};
GanchosTelaCalculo& GanchosCalculo();

// The main window's action "Cálculo": creates TFrmCalculo with the
// connection, company, year and month of `p` and the caption p.descricao
// ("Cálculo referente " + the working month as the header shows it; a bare
// month gets the prefix), shows it modally and frees it. Returns 0.
int AbreTelaCalculo(const ParametrosTela& p, QWidget* dono = nullptr);

}  // namespace zorv
