// The preliminary registration of a future employee: name, CPF, birth date
// and an admission date after today, stored in FO_FUNCIONARIOS with the flag
// ESOCIAL_PRELIMINAR 1 in the working establishment, the rest of the record
// at its defaults until the clerk completes it in the employee registry.
// The screen lists only the company's flagged employees.
// TFrmCadFunc_Preliminar (ui/) is the screen.
#pragma once

#include "regras_registro.h"

#include <QDate>

#include <functional>

namespace zorv {

const DeclaracaoTela& DeclaracaoFuncPreliminar();

class CadFuncPreliminar : public RegrasRegistro {
public:
    explicit CadFuncPreliminar(ControladorRegistro* dados);

    int pEmpresa = -1;  // the screen's company
    // Today's date (a test sets its own).
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    int empresa() const;
    // A new employee needs one establishment: refused (with its message)
    // while the working establishment is all of them or none.
    bool PodeIncluir() const;

    bool Abre() override;
    void NovoRegistro() override;
    // The admission must lie after today.
    bool AntesDeGravar() override;
    QVariantList ValoresBusca() const override;
    // Stands on the chosen employee among the listed ones.
    bool AplicaLocalizar(const QVariant& resultado) override;
};

}  // namespace zorv
