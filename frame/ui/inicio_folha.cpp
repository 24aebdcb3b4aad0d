#include "inicio_folha.h"

#include "contexto.h"
#include "encerramento.h"
#include "dm_conexao_sql.h"
#include "frm_config_conexao.h"
#include "janela_provisoria.h"
#include "servicos.h"

#include <QApplication>

namespace zorv {

InicioFolha::InicioFolha(QStringList argumentos, ModulosInicio modulos, QString arquivoConfig)
    : argumentos_(std::move(argumentos)), modulos_(std::move(modulos)), arquivoConfig_(std::move(arquivoConfig)) {}

InicioFolha::~InicioFolha() {
    calculo_.reset();
    if (relatoriosIniciados_) ServicoRelatorios().Finaliza();
    janela_.reset();
    if (manutencaoIniciada_) ServicoManutencao().Finaliza();
    if (dm_) vConexaoSql.clear();
    dm_.reset();
    ServicoESocial().Finaliza();
    revenda_.reset();
    configurador_.reset();
}

int InicioFolha::executar(bool executarLaco) {
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    if (executarLaco) InstalaEncerramentoPorSinal();

    configurador_ = std::make_unique<TFrmConfigConexao>(arquivoConfig_);
    if (modulos_.configuracaoRevenda) revenda_ = modulos_.configuracaoRevenda();
    ServicoESocial().CriaAgenda();

    if (configurador_->configura(argumentos_)) {
        configuradorMostrado_ = true;
        return 0;
    }
    configurador_.reset();

    dm_ = std::make_unique<TDmConexaoSql>(arquivoConfig_);
    if (dm_->ErroConexao) return 1;
    vConexaoSql = dm_->nomeConexao();

    ServicoManutencao().Inicia(*dm_);
    manutencaoIniciada_ = true;
    janela_ = modulos_.janelaPrincipal ? modulos_.janelaPrincipal(*dm_)
                                       : std::make_unique<JanelaPrincipalProvisoria>(*dm_);
    ServicoRelatorios().Inicia(*dm_);
    relatoriosIniciados_ = true;
    if (modulos_.moduloCalculo) calculo_ = modulos_.moduloCalculo(*dm_);

    janela_->show();
    return executarLaco ? QApplication::exec() : 0;
}

}  // namespace zorv
