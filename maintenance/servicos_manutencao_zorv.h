// The maintenance subsystem as the frame sees it: the ServicosManutencao
// that opens the maintenance screens by class name and, at start-up, runs
// the one-time shift conversion when the database still needs it.
#pragma once

#include "servicos.h"

class QWidget;

namespace zorv {

class ServicosManutencaoZorv : public ServicosManutencao {
public:
    void Inicia(TDmConexaoSql& dm) override;
    void Finaliza() override { dm_ = nullptr; }
    void AbreTela(const QString& tela, const ParametrosTela& p) override;

private:
    TDmConexaoSql* dm_ = nullptr;
};

// Installs ServicosManutencaoZorv.
void InstalaManutencao();

// Opens "TFrmBackup" or "TFrmExecuteScript" modally over `dono`; false for
// another name. Returns when the screen has closed.
bool AbreTelaManutencao(const QString& tela, const ParametrosTela& p, TDmConexaoSql* dm, QWidget* dono);

// The conversion at start-up: runs it when pending; a failure is shown
// (the data stay as they were) and the program goes on.
void ConverteTurnosNaAbertura(TDmConexaoSql& dm);

}  // namespace zorv
