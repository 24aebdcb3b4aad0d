#include "servicos_manutencao_zorv.h"

#include "banco.h"
#include "codigo_servico.h"
#include "conversao_turnos.h"
#include "dm_conexao_sql.h"
#include "frm_backup.h"
#include "frm_execute_script.h"
#include "log_folha.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QApplication>

namespace zorv {

void ConverteTurnosNaAbertura(TDmConexaoSql& dm) {
    try {
        ConversaoTurnos(dm.conexao()).ExecutaSePendente();
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Conversão de turnos:" << e.mensagem();
        MostraErro(QStringLiteral("Não foi possível converter os turnos antigos em grades de horário; nenhum dado foi "
                                  "alterado e a conversão será tentada de novo na próxima abertura do sistema.\n") +
                   e.mensagem());
    }
}

void ServicosManutencaoZorv::Inicia(TDmConexaoSql& dm) {
    dm_ = &dm;
    ConverteTurnosNaAbertura(dm);
}

void ServicosManutencaoZorv::AbreTela(const QString& tela, const ParametrosTela& p) {
    TDmConexaoSql* dm = dm_ ? dm_ : DmConexaoSql;
    if (!AbreTelaManutencao(tela, p, dm, QApplication::activeWindow())) MostraEmConstrucao();
}

bool AbreTelaManutencao(const QString& tela, const ParametrosTela& p, TDmConexaoSql* dm, QWidget* dono) {
    if (!dm) return false;
    if (tela == QStringLiteral("TFrmBackup")) {
        TFrmBackup f(*dm, dono);
        f.v_LoginUsuario = p.login;
        f.exec();
        return true;
    }
    if (tela == QStringLiteral("TFrmExecuteScript")) {
        TFrmExecuteScript f(dm->conexao(), SegredoCodigoServico(PastaPrograma()), dono);
        f.exec();
        return true;
    }
    return false;
}

void InstalaManutencao() { InstalaServicosManutencao(std::make_unique<ServicosManutencaoZorv>()); }

}  // namespace zorv
