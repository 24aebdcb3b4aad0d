// The calculation fixture made ready for the SEFIP file: only its company
// has payroll active (its department on FPAS 115), plus a second active
// company, first by name, whose establishment is a CEI.
#pragma once

#include "fixture_calculo.h"

namespace zorv::teste {

class FixtureSefip : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 0");
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
        exec("UPDATE FO_DEPARTAMENTOS SET DEPPRI = 115 WHERE ID_DEPARTAMENTOS = ?", {departamento});
        exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA) VALUES (902, 902, 'AAA COMERCIO', 1)");
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (902, 902, 1, 'OBRA AAA', 2, '12.345.67890/12')");
        municipio = escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS ORDER BY CMUCOD").toInt();
    }

    int municipio = 0;  // any municipality of the template, for addresses
};

}  // namespace zorv::teste
