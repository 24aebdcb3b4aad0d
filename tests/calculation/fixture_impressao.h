// The calculation fixture with the program's report host on its database:
// the working context on the fixture's company in June 2024 (set after the
// host, whose creation sets the context), and a preview that keeps every
// text of the pages built, in order.
#pragma once

#include "fixture_calculo.h"

#include "contexto.h"
#include "dm_conexao_sql.h"
#include "relatorios.h"
#include "teste_widgets.h"

#include <QStringList>

#include <memory>

namespace zorv::teste {

class FixtureImpressao : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        const QString ini = gravaIniConexao(pasta(), caminhoBanco());
        ASSERT_FALSE(ini.isEmpty());
        dm_ = std::make_unique<TDmConexaoSql>(ini, nomeConexao() + "_dm");
        ASSERT_FALSE(dm_->ErroConexao);
        host_ = std::make_unique<TRelatorios>(*dm_);
        vConexaoSql = nomeConexao();
        vIdEmpresa = empresa;
        vIdFilial = filial;
        vIdUsuario = 1;
        vDataMovimento = QDate(2024, 6, 1);
        TRelatorios::GanchoPreview = [this](TRelatorios& r) {
            ++previews_;
            textos_.clear();
            paginas_ = static_cast<int>(r.Paginas().paginas.size());
            for (const auto& p : r.Paginas().paginas)
                for (const auto& i : p.itens) textos_ << i.texto;
        };
    }
    void TearDown() override {
        TRelatorios::GanchoPreview = nullptr;
        host_.reset();
        dm_.reset();
        LimpaContexto();
        FixtureCalculo::TearDown();
    }
    // Whether a text of the last preview contains `t`; how many do.
    bool contem(const QString& t) const { return conta(t) > 0; }
    int conta(const QString& t) const {
        int n = 0;
        for (const auto& x : textos_)
            if (x.contains(t)) ++n;
        return n;
    }

    std::unique_ptr<TDmConexaoSql> dm_;
    std::unique_ptr<TRelatorios> host_;
    QStringList textos_;
    int previews_ = 0, paginas_ = 0;
};

}  // namespace zorv::teste
