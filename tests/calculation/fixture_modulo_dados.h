// The calculation fixture with the program's data module open on its
// database, as the screens and reports open it. contextoDaEmpresa() sets the
// working context on the fixture's company and establishment (user 1): call
// it after building a report host, whose creation sets the context. After
// each test the preview hook, the data module and the context are cleared;
// a fixture that builds on this one drops what it built on the data module
// first.
#pragma once

#include "fixture_calculo.h"

#include "contexto.h"
#include "dm_conexao_sql.h"
#include "relatorios.h"
#include "teste_widgets.h"

#include <memory>

namespace zorv::teste {

class FixtureModuloDados : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        const QString ini = gravaIniConexao(pasta(), caminhoBanco());
        ASSERT_FALSE(ini.isEmpty());
        dm_ = std::make_unique<TDmConexaoSql>(ini, nomeConexao() + "_dm");
        ASSERT_FALSE(dm_->ErroConexao);
    }
    void TearDown() override {
        TRelatorios::GanchoPreview = nullptr;
        dm_.reset();
        LimpaContexto();
        FixtureCalculo::TearDown();
    }

    void contextoDaEmpresa() {
        vIdEmpresa = empresa;
        vIdFilial = filial;
        vIdUsuario = 1;
    }

    std::unique_ptr<TDmConexaoSql> dm_;
};

}  // namespace zorv::teste
