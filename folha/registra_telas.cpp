// The screens of the subsystems that folha carries, registered by class name
// for the main window's actions.
#include "registra_telas.h"

#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_cad_feriado.h"
#include "frm_cad_eventos.h"
#include "frm_cad_horario.h"
#include "frm_cad_horario_grade.h"
#include "frm_cad_turnos.h"
#include "frm_cad_cbo.h"
#include "frm_cad_departamento.h"
#include "frm_cad_funcoes.h"
#include "frm_cad_anuenio.h"
#include "frm_cad_banco_agencia.h"
#include "frm_cad_empresa.h"
#include "frm_cad_estabelecimento.h"
#include "frm_cad_indice.h"
#include "frm_cad_lotacoes_trib.h"
#include "frm_cad_responsaveis.h"
#include "frm_cad_tab_salarios.h"
#include "frm_pesq_padrao.h"
#include "revenda.h"
#include "servico_cep_web.h"
#include "frm_cad_municipios.h"
#include "frm_cad_notas_tomadoras.h"
#include "frm_cad_sindicatos.h"
#include "frm_cad_inss_irrf.h"
#include "frm_cad_materiais.h"
#include "frm_cad_transporte.h"
#include "frm_selecao.h"
#include "registro_telas.h"
#include "relatorios.h"
#include "servicos_manutencao_zorv.h"
#include "tela_calculo.h"

#include <QSqlDatabase>

namespace zorv {

void RegistraTelasFolha() {
    InstalaRelatorios();
    InstalaManutencao();
    for (const QString& tela : {QStringLiteral("TFrmBackup"), QStringLiteral("TFrmExecuteScript")})
        RegistroTelas::Registra(tela, [](const ContextoTela& c) {
            AbreTelaManutencao(c.tela, c.p, c.dm, c.dono);
            return 0;
        });

    RegistroTelas::Registra(QStringLiteral("TFrmCadIndice"), [](const ContextoTela& c) {
        TFrmCadIndice f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadMateriais"), [](const ContextoTela& c) {
        TFrmCadMateriais f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadInss"), [](const ContextoTela& c) {
        TFrmCadInss f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadIrrf"), [](const ContextoTela& c) {
        TFrmCadIrrf f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    // The rubrics: the company's or the model ("pTable"), opened on a code
    // by the calculation screen.
    RegistroTelas::Registra(QStringLiteral("TFrmCadEventos"), [](const ContextoTela& c) {
        TFrmCadEventos f(c.extras.value(QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS")).toString(), c.p.empresa,
                         c.p.codigo, c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadHorario"), [](const ContextoTela& c) {
        TFrmCadHorario f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pEmpresa = c.p.empresa;
        f.pCodigo = c.p.codigo;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadHorarioGrade"), [](const ContextoTela& c) {
        TFrmCadHorarioGrade f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pEmpresa = c.p.empresa;
        f.pCodigo = c.p.codigo;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadTurnos"), [](const ContextoTela& c) {
        TFrmCadTurnos f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pCodigo = c.p.codigo;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadFeriado"), [](const ContextoTela& c) {
        TFrmCadFeriado f(c.dono);
        f.pConexao = QSqlDatabase::database(c.p.conexao, false);
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadTransporte"), [](const ContextoTela& c) {
        TFrmCadTransporte f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadDepartamento"), [](const ContextoTela& c) {
        TFrmCadDepartamento f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pCodigo = c.p.codigo;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadNotasTomadoras"), [](const ContextoTela& c) {
        TFrmCadNotasTomadoras f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.pSql = c.extras.value(QStringLiteral("pSql")).toString();
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadFuncoes"), [](const ContextoTela& c) {
        TFrmCadFuncoes f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pEmpresa = c.p.empresa;
        f.pCodigo = c.p.codigo;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadCbo"), [](const ContextoTela& c) {
        TFrmCadCbo f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.psql = c.extras.value(QStringLiteral("psql")).toString();
        f.pCodigo = QStringLiteral("-1");
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadSindicatos"), [](const ContextoTela& c) {
        TFrmCadSindicatos f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pCodigo = c.p.codigo;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadMunicipios"), [](const ContextoTela& c) {
        TFrmCadMunicipios f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pCmucod = c.p.codigo;
        f.Executar();
        return 0;
    });

    // Salary tables, seniority brackets and the employer-side registries.
    RegistroTelas::Registra(QStringLiteral("TFrmCadTabSalarios"), [](const ContextoTela& c) {
        TFrmCadTabSalarios f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadAnuenio"), [](const ContextoTela& c) {
        TFrmCadAnuenio f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    const auto servicoCep = [] { return std::make_shared<ServicoCepWeb>(RevendaAtual().enderecos.cep); };
    RegistroTelas::Registra(QStringLiteral("TFrmCadResponsavel"), [servicoCep](const ContextoTela& c) {
        TFrmCadResponsavel f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pCodigo = c.p.codigo;
        f.pEmpresa = c.p.empresa;
        f.servicoCep = servicoCep();
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadContador"), [servicoCep](const ContextoTela& c) {
        TFrmCadContador f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pContador = c.p.codigo;
        f.servicoCep = servicoCep();
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadRespArquivos"), [servicoCep](const ContextoTela& c) {
        TFrmCadRespArquivos f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pId_Fo_Resp_Arquivos = c.p.codigo;
        f.pEsocial = c.extras.value(QStringLiteral("pEsocial"), -1).toInt();
        f.servicoCep = servicoCep();
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadLotacoesTrib"), [](const ContextoTela& c) {
        TFrmCadLotacoesTrib f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pCodigo = c.p.codigo;
        f.pEmpresa = c.p.empresa;
        f.Executar();
        return 0;
    });
    // The company registry returns the company the main window opens next
    // (a new one, or -1 when the working one was deleted).
    RegistroTelas::Registra(QStringLiteral("TFrmCadEmpresa"), [](const ContextoTela& c) {
        TFrmCadEmpresa f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pEmpresa = c.p.empresa;
        f.Executar();
        return f.Resultado();
    });
    // Returns vIdEmpresa when the working establishment was deleted.
    RegistroTelas::Registra(QStringLiteral("TFrmCadEstabelecimento"), [](const ContextoTela& c) {
        TFrmCadEstabelecimento f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pEmpresa = c.p.empresa;
        f.pFilial = c.p.filial;
        f.pNovoItem = c.extras.value(QStringLiteral("pNovoItem"), false).toBool();
        const int filial = vIdFilial;
        f.Executar();
        return vIdFilial != filial ? vIdEmpresa : 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCadBancoAgencia"), [](const ContextoTela& c) {
        TFrmCadBancoAgencia f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return f.pCodigo;
    });
    // The look-up frames' registry button (F4) opens the registries through
    // the same registry as the main window.
    TFrmPesqPadrao::abreTela() = [](const QString& tela, const ParametrosTela& p, QWidget* dono) {
        ContextoTela c;
        c.p = p;
        c.tela = tela;
        c.dono = dono;
        c.dm = DmConexaoSql;
        c.usuario = vIdUsuario;
        c.modal = true;
        RegistroTelas::Abre(c);
    };

    RegistroTelas::Registra(QStringLiteral("TFrmCalculo"),
                            [](const ContextoTela& c) { return AbreTelaCalculo(c.p, c.dono); });
    // The calculation screen opens the registries and the establishment
    // dialog through the same registry as the main window.
    GanchosCalculo().abreTela = [](const QString& tela, const ParametrosTela& p, const QVariantMap& extras, QWidget* dono) {
        ContextoTela c;
        c.p = p;
        c.extras = extras;
        c.tela = tela;
        c.dono = dono;
        c.dm = DmConexaoSql;
        c.usuario = vIdUsuario;
        c.modal = true;
        RegistroTelas::Abre(c);
    };
    GanchosCalculo().selecionaFiliais = [](QWidget* dono) {
        TFrmSelFilial f(vConexaoSql, vIdUsuario, dono);
        return f.Executar();
    };
}

}  // namespace zorv
