// Start-up of `folha`, in this order: application title; the connection
// configurator, the reseller-settings holder and the eSocial schedule;
// "/config" shows only the configurator and ends; otherwise the data module
// connects (ending with status 1 when it cannot), then the version-server
// module, the main window, the report hosts and the calculation module are
// created and the message loop runs. What later subsystems add comes in
// through ModulosInicio and the service interfaces (servicos.h).
#pragma once

#include "config_conexao.h"

#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace zorv {

class TDmConexaoSql;
class TFrmConfigConexao;

struct ModulosInicio {
    // The holder of the reseller settings (never shown).
    std::function<std::unique_ptr<QObject>()> configuracaoRevenda;
    // The main window; by default the placeholder window.
    std::function<std::unique_ptr<QWidget>(TDmConexaoSql&)> janelaPrincipal;
    // The calculation data module.
    std::function<std::unique_ptr<QObject>(TDmConexaoSql&)> moduloCalculo;
};

// Loads Qt's own Brazilian Portuguese translations (file dialogs, standard
// buttons, context menus of the edits) from Qt's translations folder, with
// the few texts they lack, makes Brazilian Portuguese the default locale
// and makes the file dialogs Qt's own, which those translations cover.
// Call once the application exists; returns how many translation files
// loaded.
int InstalaTraducoesQt();

class InicioFolha {
public:
    explicit InicioFolha(QStringList argumentos, ModulosInicio modulos = {}, QString arquivoConfig = CaminhoFbCon());
    // Destroys what the start-up created, in reverse order.
    ~InicioFolha();
    InicioFolha(const InicioFolha&) = delete;
    InicioFolha& operator=(const InicioFolha&) = delete;

    // Runs the start-up and, with `executarLaco`, the message loop. Returns
    // the program's exit status (1 when the database could not be reached).
    int executar(bool executarLaco = true);

    bool configuradorMostrado() const { return configuradorMostrado_; }
    TDmConexaoSql* dm() const { return dm_.get(); }
    QWidget* janelaPrincipal() const { return janela_.get(); }

private:
    QStringList argumentos_;
    ModulosInicio modulos_;
    QString arquivoConfig_;
    bool configuradorMostrado_ = false;
    bool relatoriosIniciados_ = false;
    bool manutencaoIniciada_ = false;

    std::unique_ptr<TFrmConfigConexao> configurador_;
    std::unique_ptr<QObject> revenda_;
    std::unique_ptr<TDmConexaoSql> dm_;
    std::unique_ptr<QWidget> janela_;
    std::unique_ptr<QObject> calculo_;
};

}  // namespace zorv
