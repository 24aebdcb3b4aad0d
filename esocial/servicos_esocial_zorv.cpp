#include "servicos_esocial_zorv.h"

#include "agenda_esocial.h"
#include "rotinas.h"

namespace zorv::esocial {

ServicosESocialZorv::ServicosESocialZorv() {
    opcoes = [] { return LeOpcoesESocial(PastaPrograma() + QStringLiteral("Config.ini")); };
}

std::unique_ptr<AgendaESocial> ServicosESocialZorv::CriaAgendaPassagens(TDmConexaoSql& dm,
                                                                        std::function<Sessao()> sessaoDaPassagem) {
    auto agenda = std::make_unique<TAgendaESocial>(std::make_shared<RelogioSistema>(),
                                                   std::make_unique<ExecutorPassagensThread>(&dm));
    agenda->sessaoDaPassagem = std::move(sessaoDaPassagem);
    return agenda;
}

void ServicosESocialZorv::passagem(TipoPassagemESocial tipo, const QString& conexao, const std::atomic_bool& parar,
                                   const Sessao& sessao) {
    AmbientePassagens a = ambiente;
    if (opcoes) a.configuracao.opcoes = opcoes();
    PassagemESocial(tipo, conexao, parar, sessao, a).Executa();
}

void ServicosESocialZorv::PassagemEnvio(const QString& conexao, const std::atomic_bool& parar, const Sessao& sessao) {
    passagem(TipoPassagemESocial::Envio, conexao, parar, sessao);
}

void ServicosESocialZorv::PassagemConsulta(const QString& conexao, const std::atomic_bool& parar,
                                           const Sessao& sessao) {
    passagem(TipoPassagemESocial::Consulta, conexao, parar, sessao);
}

}  // namespace zorv::esocial

namespace zorv {
void InstalaESocial() { InstalaServicosESocial(std::make_unique<esocial::ServicosESocialZorv>()); }
}  // namespace zorv
