// The report screens as the program wires them: the program's screen
// registry, the report service started on the fixture's database, and the
// working context on March 2024 of the fixture's company.
#pragma once

#include "fixture_recibos.h"

#include "registra_telas.h"
#include "registro_telas.h"
#include "servicos.h"
#include "sessao.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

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
        // As the main window does whenever it sets the context.
        ServicoRelatorios().DefineSessao(SessaoDaJanela());
    }
    void TearDown() override {
        ServicoRelatorios().Finaliza();
        InstalaServicosRelatorios(nullptr);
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
    // Opens a registered screen as the main window's action does, on March
    // 2024, and closes it as soon as it shows; `olha` sees it open. The
    // title it showed, empty when no screen showed.
    QString abreEFecha(const char* nome, const std::function<void(QDialog&)>& olha = {}) {
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto* tela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!tela) return;
            titulo = tela->windowTitle();
            if (olha) olha(*tela);
            tela->close();  // a registry screen closes by its Sair, not by Esc
        });
        SessaoDaJanela().abre(nome, parametrosMarco(), nullptr);
        return titulo;
    }
};

}  // namespace zorv::teste
