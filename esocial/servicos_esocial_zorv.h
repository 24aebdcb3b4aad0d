// The eSocial engine as the frame sees it (servicos.h): the scheduler of
// the passes (agenda_esocial.h) and the two passes, installed at start-up by
// InstalaESocial.
#pragma once

#include "passagem_esocial.h"
#include "servicos.h"

#include <functional>
#include <memory>

namespace zorv::esocial {

class ServicosESocialZorv : public ServicosESocial {
public:
    ServicosESocialZorv();

    // The scheduler on the system clock, each pass on a thread of its own.
    std::unique_ptr<AgendaESocial> CriaAgendaPassagens(TDmConexaoSql& dm,
                                                       std::function<Sessao()> sessaoDaPassagem) override;

    void PassagemEnvio(const QString& conexao, const std::atomic_bool& parar, const Sessao& sessao) override;
    void PassagemConsulta(const QString& conexao, const std::atomic_bool& parar, const Sessao& sessao) override;

    // What every pass takes (tests replace parts before a pass starts).
    AmbientePassagens ambiente;
    // Section [ESOCIAL] of the settings, read when a pass starts (by default
    // "Config.ini" beside the program).
    std::function<OpcoesESocial()> opcoes;

private:
    void passagem(TipoPassagemESocial tipo, const QString& conexao, const std::atomic_bool& parar,
                  const Sessao& sessao);
};

}  // namespace zorv::esocial

namespace zorv {
// Installs the engine's services.
void InstalaESocial();
}  // namespace zorv
