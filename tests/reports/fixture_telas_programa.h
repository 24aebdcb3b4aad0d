// The report screens as the program wires them: the program's screen
// registry, the report service started on the fixture's database, and the
// working context on March 2024 of the fixture's company.
#pragma once

#include "fixture_recibos.h"

#include "registra_telas.h"
#include "registro_telas.h"
#include "servicos.h"

namespace zorv::teste {

class FixtureTelasPrograma : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        if (HasFatalFailure()) return;
        RegistraTelasFolha();
        ServicoRelatorios().Inicia(*dm_);
        vConexaoSql = nomeConexao();
        vIdEmpresa = empresa;
        vIdFilial = filial;
        vDataMovimento = QDate(2024, 3, 1);
    }
    void TearDown() override {
        ServicoRelatorios().Finaliza();
        InstalaServicosRelatorios(nullptr);
        AbridorTelasRelatorio = nullptr;
        FixtureRecibos::TearDown();
    }
    // A screen's parameters on March 2024 of the fixture's company.
    ParametrosTela parametrosMarco() const {
        ParametrosTela p;
        p.conexao = nomeConexao();
        p.empresa = empresa;
        p.ano = 2024;
        p.mes = 3;
        return p;
    }
};

}  // namespace zorv::teste
