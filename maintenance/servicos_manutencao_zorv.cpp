#include "servicos_manutencao_zorv.h"

#include "atualiza_base.h"
#include "atualizacao.h"
#include "banco.h"
#include "codigo_servico.h"
#include "config_conexao.h"
#include "conversao_turnos.h"
#include "dm_conexao_sql.h"
#include "frm_atualiza_base.h"
#include "frm_atualizador_exe.h"
#include "frm_backup.h"
#include "frm_execute_script.h"
#include "log_folha.h"
#include "mensagens.h"
#include "rotinas.h"
#include "sessao.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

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

bool ServicosManutencaoZorv::AntesDeAbrir(const QString& arquivoConfig) {
    const ConfigLida c = CarregaConfigConexao(arquivoConfig);
    if (!c.ok()) return true;  // the data module says why
    switch (RetomaDevolucaoInterrompida(InterpretaParametros(c.parametros), arquivoConfig)) {
    case Retomada::Falhou:
    case Retomada::Incompleto: return false;
    case Retomada::Nenhuma:
    case Retomada::Devolvida: break;
    }
    return true;
}

bool ServicosManutencaoZorv::Inicia(TDmConexaoSql& dm) {
    dm_ = &dm;
    mysql_ = std::make_unique<TdmMySql>();
    AtualizadorBase a(dm, *mysql_);
    a.pastaObjetos = pastaObjetos;
    a.pastaScripts = pastaScripts;
    a.aoLog = [](const QString& s) {
        if (!s.isEmpty()) qCInfo(lcFolha).noquote() << "Atualização do banco:" << s;
    };
    if (const auto p = a.ConcluiPendente();
        p == AtualizadorBase::Pendencia::SemRecuperacao || p == AtualizadorBase::Pendencia::EmUso)
        return false;
    a.AtualizaObjetos();
    ConverteTurnosNaAbertura(dm);
    return true;
}

void ServicosManutencaoZorv::Finaliza() {
    mysql_.reset();
    dm_ = nullptr;
}

namespace {

// Status panel 1 of the main window, widened to its text.
void mostraNoPainel(const QString& texto) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("StatusPainel1"))) {
            l->setText(texto);
            l->setFixedWidth(std::max(150, l->fontMetrics().horizontalAdvance(texto) + 16));
            return;
        }
    }
}

}  // namespace

void AtualizaBase(TDmConexaoSql& dm, TdmMySql& mysql, int versaoBanco, int versaoServidor,
                  const QByteArray& chavePublica, QWidget* dono) {
    TFrmAtualizaBase f(dm, mysql, dono);
    f.vVersao_Banco = versaoBanco;
    f.vMySql_Versao = versaoServidor;
    f.vChavePublica = chavePublica;
    f.Executar();
}

void ServicosManutencaoZorv::VerificaAtualizacao(bool forcado, const Sessao& sessao) {
    if (!dm_ || !mysql_) return;
    const TVersaoInfo v = VersaoExe();
    AmbienteVerificacao a;
    a.dm = dm_;
    a.mysql = mysql_.get();
    const ConfiguracaoAtualizacao config = LeConfiguracaoAtualizacao(pastaConfig.isEmpty() ? PastaPrograma() : pastaConfig);
    a.chaveCifra = config.chave;
    a.arquivoCA = config.arquivoCA;
    a.forcado = forcado;
    a.versaoPrograma = v.versao();
    a.build = v.build;
    a.mostraStatus = mostraNoPainel;
    a.baixaPrograma = [sessao](const QString& versao) {
        ParametrosTela p;
        p.descricao = versao;
        sessao.abre(QStringLiteral("TFrmAtualizadorExe"), p, QApplication::activeWindow());
    };
    a.atualizaBase = [this, chavePublica = config.chavePublica](int banco, int servidor) {
        AtualizaBase(*dm_, *mysql_, banco, servidor, chavePublica, QApplication::activeWindow());
    };
    zorv::VerificaAtualizacao(a);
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
    return AbreTelaAtualizador(tela, p, dm, dono);
}

void InstalaManutencao() { InstalaServicosManutencao(std::make_unique<ServicosManutencaoZorv>()); }

}  // namespace zorv
