// Salary tables ("Tabelas salariais"): a FO_TAB_SALARIAIS row of the
// working company with its monthly values (FO_TAB_SALARIAIS_DM: year,
// month, salary) in the embedded detail grid. TFrmCadTabSalarios
// (ui/frm_cad_tab_salarios.h) is the screen.
#pragma once

#include "cadaux.h"
#include "regras_registro.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoTabSalarios();

class CadTabSalarios : public RegrasRegistro {
public:
    explicit CadTabSalarios(ControladorRegistro* dados);

    // The month rows of the current table (the declared detail).
    ControladorRegistro& meses;
    AcoesCadAux acoesMeses{&meses};

    void Configura() override;
    // A new table belongs to the working company.
    void NovoRegistro() override;
    bool AntesDeGravar() override;
    // The search lists the working company's tables.
    QVariantList ValoresBusca() const override;

    // Before a month row is posted: no other row of the same table may hold
    // its year and month ("Ano e mês já existente!").
    bool AntesDeGravarMes();
    // The grid's Gravar: posts the month row and then a table record still
    // in edit or insert.
    bool GravaMes();
};

}  // namespace zorv
