// The calculation fixture with the program's report host on its database:
// the working context on the fixture's company in June 2024 (set after the
// host, whose creation sets the context), and a preview that keeps every
// text of the pages built, in order.
#pragma once

#include "fixture_modulo_dados.h"

#include "contexto.h"
#include "relatorios.h"

#include <QStringList>

#include <memory>

namespace zorv::teste {

class FixtureImpressao : public FixtureModuloDados {
protected:
    void SetUp() override {
        FixtureModuloDados::SetUp();
        if (HasFatalFailure()) return;
        host_ = std::make_unique<TRelatorios>(*dm_);
        vConexaoSql = nomeConexao();
        contextoDaEmpresa();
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
        host_.reset();
        FixtureModuloDados::TearDown();
    }
    // Whether a text of the last preview contains `t`; how many do.
    bool contem(const QString& t) const { return conta(t) > 0; }
    int conta(const QString& t) const {
        int n = 0;
        for (const auto& x : textos_)
            if (x.contains(t)) ++n;
        return n;
    }

    std::unique_ptr<TRelatorios> host_;
    QStringList textos_;
    int previews_ = 0, paginas_ = 0;
};

}  // namespace zorv::teste
