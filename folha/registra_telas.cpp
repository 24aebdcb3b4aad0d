// The screens of the subsystems that folha carries, registered by class name
// for the main window's actions.
#include "registra_telas.h"

#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_cad_feriado.h"
#include "frm_cad_email.h"
#include "frm_rel_log_email.h"
#include "frm_pendencias.h"
#include "frm_satisfacao.h"
#include "frm_rel_usu.h"
#include "frm_edita_modelo.h"
#include "ui/frm_preview.h"
#include "rotinas.h"
#include "frm_cad_eventos.h"
#include "frm_cad_nat_rubricas.h"
#include "frm_cad_horario.h"
#include "frm_cad_horario_grade.h"
#include "frm_cad_turnos.h"
#include "frm_afastamentos.h"
#include "frm_funcionarios_media.h"
#include "frm_medias.h"
#include "frm_cad_cat.h"
#include "frm_cad_rescisao.h"
#include "frm_cad_func_preliminar.h"
#include "frm_historico_funcionario.h"
#include "frm_cad_cbo.h"
#include "frm_cad_departamento.h"
#include "frm_cad_funcoes.h"
#include "frm_cad_funcionario.h"
#include "frm_funcionario_transferencia.h"
#include "frm_cad_anuenio.h"
#include "frm_cad_banco_agencia.h"
#include "frm_cad_empresa.h"
#include "frm_cad_estabelecimento.h"
#include "frm_esocial_certificados.h"
#include "frm_consulta_fpas.h"
#include "frm_cad_indice.h"
#include "frm_cad_lotacoes_trib.h"
#include "frm_cad_responsaveis.h"
#include "frm_cad_tab_salarios.h"
#include "frm_pesq_padrao.h"
#include "ui/frm_rel_rec_pagto.h"
#include "ui/frm_rel_ficha_finan.h"
#include "ui/frm_rel_listas.h"
#include "ui/frm_rel_word.h"
#include "ui/frm_rel_adm_dem.h"
#include "ui/frm_rel_darf.h"
#include "ui/frm_rel_inss.h"
#include "ui/frm_rel_provisao.h"
#include "ui/frm_rel_medias.h"
#include "ui/frm_rel_documentos_pessoais.h"
#include "frm_rel_cred_banco.h"
#include "frm_gera_rais.h"
#include "frm_gera_contabilidade.h"
#include "frm_cad_integ_contabil.h"
#include "frm_cad_plano_contas.h"
#include "frm_gerar_caged.h"
#include "frm_gera_dirf.h"
#include "frm_importa_rais.h"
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
#include "servicos_arquivos_zorv.h"
#include "servicos_esocial_zorv.h"
#include "tela_calculo.h"
#include "frm_correcao_salario.h"
#include "frm_mov_faltas.h"
#include "frm_controle_vale_transp.h"
#include "frm_aviso_previo.h"
#include "frm_banco_hrs.h"

#include <QApplication>
#include <QSqlDatabase>

namespace zorv {

namespace {

// A registry screen opened on the connection of the call: the constructor
// takes the owner, preenche copies the call's parameters into the screen
// before it runs, and resultado gives what the caller gets back.
const auto SemParametros = [](auto&, const ContextoTela&) {};
const auto Codigo = [](auto& f, const ContextoTela& c) { f.pCodigo = c.p.codigo; };
const auto EmpresaECodigo = [](auto& f, const ContextoTela& c) {
    f.pEmpresa = c.p.empresa;
    f.pCodigo = c.p.codigo;
};
const auto Zero = [](auto&) { return 0; };

template <class Tela, class Preenche = decltype(SemParametros), class Resultado = decltype(Zero)>
void Cadastro(const QString& nome, Preenche preenche = SemParametros, Resultado resultado = Zero) {
    RegistroTelas::Registra(nome, [preenche, resultado](const ContextoTela& c) {
        Tela f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        preenche(f, c);
        f.Executar();
        return resultado(f);
    });
}

}  // namespace

void RegistraTelasFolha() {
    InstalaRelatorios();
    InstalaManutencao();
    InstalaArquivos();
    InstalaESocial();
    for (const QString& tela : {QStringLiteral("TFrmBackup"), QStringLiteral("TFrmExecuteScript"),
                               QStringLiteral("TFrmAtualizadorExe"), QStringLiteral("TFrmAtualizaRelatoriosZip")})
        RegistroTelas::Registra(tela, [](const ContextoTela& c) {
            AbreTelaManutencao(c.tela, c.p, c.dm, c.dono);
            return 0;
        });

    Cadastro<TFrmCadIndice>(QStringLiteral("TFrmCadIndice"), [](auto& f, const ContextoTela& c) {
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
    });
    Cadastro<TFrmCadMateriais>(QStringLiteral("TFrmCadMateriais"));
    Cadastro<TFrmESocial_Certificados>(QStringLiteral("TFrmESocial_Certificados"), [](auto& f, const ContextoTela& c) {
        f.pCodigo = c.p.codigo;
        f.pDescricao = c.p.descricao;
        if (c.p.filial >= 0) f.regras.pFilial = c.p.filial;
    });
    // The monthly movements, on the working month.
    const auto AnoMes = [](auto& f, const ContextoTela& c) {
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
    };
    Cadastro<TFrmCorrecaoSalario>(QStringLiteral("TFrmCorrecaoSalario"), AnoMes);
    Cadastro<TFrmMovFaltas>(QStringLiteral("TFrmMovFaltas"), AnoMes);
    // From the main window (-1) or the employee's voucher tab (his id).
    Cadastro<TFrmControleValeTransp>(QStringLiteral("TFrmControleValeTransp"),
                                     [](auto& f, const ContextoTela& c) { f.pIdFuncionario = c.p.codigo; });
    Cadastro<TFrmAvisoPrevio>(QStringLiteral("TFrmAvisoPrevio"), [](auto& f, const ContextoTela& c) {
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.pEmpresa = c.p.empresa;
    });
    Cadastro<TFrmBancoHrs>(QStringLiteral("TFrmBancoHrs"), [](auto& f, const ContextoTela& c) {
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.pEmpresa = c.p.empresa;
        f.dm = c.dm;
    });
    Cadastro<TFrmCadInss>(QStringLiteral("TFrmCadInss"));
    Cadastro<TFrmCadIrrf>(QStringLiteral("TFrmCadIrrf"));
    // The rubrics: the company's or the model ("pTable"), opened on a code
    // by the calculation screen.
    RegistroTelas::Registra(QStringLiteral("TFrmCadEventos"), [](const ContextoTela& c) {
        TFrmCadEventos f(c.extras.value(QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS")).toString(), c.p.empresa,
                         c.p.codigo, c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.Executar();
        return 0;
    });
    // The eSocial natures of rubrics, to read.
    Cadastro<TFrmCadNatRubricas>(QStringLiteral("TFrmCadNatRubricas"), Codigo);
    Cadastro<TFrmCadHorario>(QStringLiteral("TFrmCadHorario"), EmpresaECodigo);
    Cadastro<TFrmCadHorarioGrade>(QStringLiteral("TFrmCadHorarioGrade"), EmpresaECodigo);
    Cadastro<TFrmCadTurnos>(QStringLiteral("TFrmCadTurnos"), Codigo);
    RegistroTelas::Registra(QStringLiteral("TFrmCadFeriado"), [](const ContextoTela& c) {
        TFrmCadFeriado f(c.dono);
        f.pConexao = QSqlDatabase::database(c.p.conexao, false);
        return f.Executar();
    });
    Cadastro<TFrmCadTransporte>(QStringLiteral("TFrmCadTransporte"));
    // The frame's e-mail screens: the logged user's account, the address
    // book and the log of the e-mails sent (on the report host).
    Cadastro<TFrmCadEmailUsuario>(QStringLiteral("TFrmCadEmailUsuario"),
                                  [](auto& f, const ContextoTela& c) { f.pUsuario = c.usuario; });
    Cadastro<TFrmCadEmailAgenda>(QStringLiteral("TFrmCadEmailAgenda"));
    RegistroTelas::Registra(QStringLiteral("TFrmRelLogEmail"), [](const ContextoTela& c) {
        if (!Relatorios || !c.dm) return 0;
        TFrmRelLogEmail f(*Relatorios, *c.dm, c.dono);
        f.idSistema = c.extras.value(QStringLiteral("idSistema"), kCodigoSistema).toInt();
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmPendencias"), [](const ContextoTela& c) {
        TFrmPendencias f(c.dono);
        f.pConexao = QSqlDatabase::database(c.p.conexao, false);
        return f.Executar();
    });
    // The header sections' question and suggestion form, and the support
    // page in the user's browser; both read "Config.ini" beside the program.
    RegistroTelas::Registra(QStringLiteral("TFrmSatisfacao"), [](const ContextoTela& c) {
        TFrmSatisfacao f(c.dono);
        f.vTipo = c.extras.value(QStringLiteral("vTipo"), 0).toInt();
        f.vRevenda = c.extras.value(QStringLiteral("vRevenda"), RevendaAtual().vRevenda).toString();
        f.logica.configuracao = LeConfiguracaoSatisfacao(PastaPrograma());
        return f.executar();
    });
    // The user's own reports, run on the shared report host.
    RegistroTelas::Registra(QStringLiteral("TFrmRelUsu"), [](const ContextoTela& c) {
        TFrmRelUsu f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.host = FrmRelFolha;
        return f.Executar();
    });
    // The preview's "Editar": the loaded template's text.
    TFrmPreview::GanchoEditar = EditaModeloDoPreview;
    RegistroTelas::Registra(QStringLiteral("TFrmWeb"), [](const ContextoTela&) {
        TFrmWeb f;
        f.endereco = EnderecoSuporteWeb(PastaPrograma());
        f.Executar();
        return 0;
    });
    Cadastro<TFrmCadDepartamento>(QStringLiteral("TFrmCadDepartamento"), Codigo);
    Cadastro<TFrmCadNotasTomadoras>(QStringLiteral("TFrmCadNotasTomadoras"), [](auto& f, const ContextoTela& c) {
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.pSql = c.extras.value(QStringLiteral("pSql")).toString();
    });
    Cadastro<TFrmCadFuncoes>(QStringLiteral("TFrmCadFuncoes"), EmpresaECodigo);
    Cadastro<TFrmCadCbo>(QStringLiteral("TFrmCadCbo"), [](auto& f, const ContextoTela& c) {
        f.psql = c.extras.value(QStringLiteral("psql")).toString();
        f.pCodigo = QStringLiteral("-1");
    });
    Cadastro<TFrmCadSindicatos>(QStringLiteral("TFrmCadSindicatos"), Codigo);
    Cadastro<TFrmCadMunicipios>(QStringLiteral("TFrmCadMunicipios"),
                                [](auto& f, const ContextoTela& c) { f.pCmucod = c.p.codigo; });

    // Salary tables, seniority brackets and the employer-side registries.
    Cadastro<TFrmCadTabSalarios>(QStringLiteral("TFrmCadTabSalarios"));
    Cadastro<TFrmCadAnuenio>(QStringLiteral("TFrmCadAnuenio"));
    const auto servicoCep = [] { return std::make_shared<ServicoCepWeb>(RevendaAtual().enderecos.cep); };
    Cadastro<TFrmCadResponsavel>(QStringLiteral("TFrmCadResponsavel"), [servicoCep](auto& f, const ContextoTela& c) {
        f.pCodigo = c.p.codigo;
        f.pEmpresa = c.p.empresa;
        f.servicoCep = servicoCep();
    });
    Cadastro<TFrmCadContador>(QStringLiteral("TFrmCadContador"), [servicoCep](auto& f, const ContextoTela& c) {
        f.pContador = c.p.codigo;
        f.servicoCep = servicoCep();
    });
    Cadastro<TFrmCadRespArquivos>(QStringLiteral("TFrmCadRespArquivos"), [servicoCep](auto& f, const ContextoTela& c) {
        f.pId_Fo_Resp_Arquivos = c.p.codigo;
        f.pEsocial = c.extras.value(QStringLiteral("pEsocial"), -1).toInt();
        f.servicoCep = servicoCep();
    });
    // The employee registry on the employee of codigo (-1: the list's
    // first); "pPaginaFerias" asks for the vacation tab.
    RegistroTelas::Registra(QStringLiteral("TFrmCadFuncionario"), [servicoCep](const ContextoTela& c) {
        TFrmCadFuncionario f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pEmpresa = c.p.empresa;
        f.pFilial = c.p.filial;
        f.pCodigo = c.p.codigo;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.vpagDados = c.extras.value(QStringLiteral("pPaginaFerias"), false).toBool() ? 4 : 0;
        f.servicoCep = servicoCep();
        f.Executar();
        return 0;
    });
    // The support tool that moves employees to another establishment.
    RegistroTelas::Registra(QStringLiteral("TFrmTransferirFuncFilial"), [](const ContextoTela& c) {
        TFrmTransferirFuncFilial f(c.dono);
        f.pConexao = QSqlDatabase::database(c.p.conexao, false);
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    Cadastro<TFrmCadLotacoesTrib>(QStringLiteral("TFrmCadLotacoesTrib"), [](auto& f, const ContextoTela& c) {
        f.pCodigo = c.p.codigo;
        f.pEmpresa = c.p.empresa;
    });
    // The company registry returns the company the main window opens next
    // (a new one, or -1 when the working one was deleted).
    Cadastro<TFrmCadEmpresa>(
        QStringLiteral("TFrmCadEmpresa"), [](auto& f, const ContextoTela& c) { f.pEmpresa = c.p.empresa; },
        [](auto& f) { return f.Resultado(); });
    // Returns vIdEmpresa when the working establishment was deleted.
    RegistroTelas::Registra(QStringLiteral("TFrmCadEstabelecimento"), [servicoCep](const ContextoTela& c) {
        TFrmCadEstabelecimento f(c.dono);
        f.pCon = QSqlDatabase::database(c.p.conexao, false);
        f.pEmpresa = c.p.empresa;
        f.pFilial = c.p.filial;
        f.pNovoItem = c.extras.value(QStringLiteral("pNovoItem"), false).toBool();
        f.servicoCep = servicoCep();
        const int filial = vIdFilial;
        f.Executar();
        return vIdFilial != filial ? vIdEmpresa : 0;
    });
    // The FPAS look-up: 1 with the chosen row as properties of the caller's
    // holder object ("escolha": COD_FPAS, COD_TERCEIROS, and PERC_FPAS and
    // PERC_TERCEIROS in ten-thousandths), else 0; positioned on "codigo".
    RegistroTelas::Registra(QStringLiteral("TFrmConsultaFpas"), [](const ContextoTela& c) {
        TFrmConsultaFpas f(c.dono);
        if (!f.Executar(QSqlDatabase::database(c.p.conexao, false), c.extras.value(QStringLiteral("codigo")).toString()) ||
            !f.escolha)
            return 0;
        if (QObject* r = c.extras.value(QStringLiteral("escolha")).value<QObject*>()) {
            r->setProperty("COD_FPAS", f.escolha->fpas);
            r->setProperty("COD_TERCEIROS", f.escolha->terceiros);
            r->setProperty("PERC_FPAS", qlonglong(f.escolha->percFpas.bruto()));
            r->setProperty("PERC_TERCEIROS", qlonglong(f.escolha->percTerceiros.bruto()));
        }
        return 1;
    });
    Cadastro<TFrmCadBancoAgencia>(QStringLiteral("TFrmCadBancoAgencia"), SemParametros,
                                  [](auto& f) { return f.pCodigo; });
    // The employee registry's dialogs: the employee in codigo (the drawn id
    // of one being included, with "pIncluindo"), the working month in ano
    // and mes; the leaves switch to the inactivation with "pInativar".
    for (const TipoHistorico tipo : {TipoHistorico::Salario, TipoHistorico::Funcao, TipoHistorico::Departamento,
                                     TipoHistorico::HorarioGrade})
        RegistroTelas::Registra(ClasseHistorico(tipo), [tipo](const ContextoTela& c) {
            TFrmHistoricoFuncionario f(tipo, c.dono);
            f.pCon = QSqlDatabase::database(c.p.conexao, false);
            f.pIdFuncionario = c.p.codigo;
            f.pEmpresa = c.p.empresa;
            f.pAno = c.p.ano;
            f.pMes = c.p.mes;
            f.pIncluindo = c.extras.value(QStringLiteral("pIncluindo"), false).toBool();
            f.pAdmissao = c.extras.value(QStringLiteral("pAdmissao")).toDate();
            f.Executar();
            return 0;
        });
    Cadastro<TFrmAfastamentos>(QStringLiteral("TFrmAfastamentos"), [](auto& f, const ContextoTela& c) {
        f.pIdFuncionario = c.p.codigo;
        f.pInativar = c.extras.value(QStringLiteral("pInativar"), false).toBool();
    });
    Cadastro<TFrmCadIntegContabil>(QStringLiteral("TFrmCadIntegContabil"));
    // The charts of accounts: the company registry's "Cadastro" opens the
    // charts; the charts and the integration setup open the accounts.
    Cadastro<TFrmCadGrupoPlanoContas>(QStringLiteral("TFrmCadGrupoPlanoContas"), [](auto& f, const ContextoTela& c) {
        f.pEmpresa = c.p.empresa > 0 ? c.p.empresa : vIdEmpresa;
    });
    Cadastro<TFrmCadPlanoContas>(QStringLiteral("TFrmCadPlanoContas"), [](auto& f, const ContextoTela& c) {
        f.pEmpresa = c.p.empresa > 0 ? c.p.empresa : vIdEmpresa;
        f.pid_Cta_Empresa = c.extras.value(QStringLiteral("pid_Cta_Empresa"), -1).toInt();
    });
    Cadastro<TFrmCadCat>(QStringLiteral("TFrmCadCat"), [](auto& f, const ContextoTela& c) { f.pIdFuncionario = c.p.codigo; });
    Cadastro<TFrmCadRescisao>(QStringLiteral("TFrmCadRescisao"),
                              [](auto& f, const ContextoTela& c) { f.pIdFuncionario = c.p.codigo; });
    Cadastro<TFrmFuncionariosMedia>(QStringLiteral("TFrmFuncionariosMedia"),
                                    [](auto& f, const ContextoTela& c) { f.pIdFuncionario = c.p.codigo; });
    Cadastro<TFrmMedias>(QStringLiteral("TFrmMedias"), [](auto& f, const ContextoTela& c) { f.idFuncionario = c.p.codigo; });
    Cadastro<TFrmCadFunc_Preliminar>(QStringLiteral("TFrmCadFunc_Preliminar"),
                                     [](auto& f, const ContextoTela& c) { f.pEmpresa = c.p.empresa; });

    // Pay slips, payroll sheets and cheques, on the shared pick list; the
    // calculation screen's "&Relatório" opens it through the report services.
    RegistroTelas::Registra(QStringLiteral("TFrmRelRecPagto"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelRecPagto f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    // The admission and dismissal documents, on the shared pick list.
    RegistroTelas::Registra(QStringLiteral("TFrmRelAdmDem"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelAdmDem f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    // The employee document runs on the shared pick list: salary averages,
    // contribution salaries, voucher receipts, transport-voucher documents.
    RegistroTelas::Registra(QStringLiteral("TFrmRelMediasSalariais"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelMediasSalariais f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelSalarioContrib"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelSalarioContrib f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelReciboVale"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelReciboVale f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelVT"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelVT f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    // The financial record, the net-pay list and the jobs-and-salaries list,
    // on the shared pick list.
    RegistroTelas::Registra(QStringLiteral("TFrmRelFichaFinan"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelFichaFinan f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    // The eSocial page's conference sheet, shown on the shared host itself.
    RegistroTelas::Registra(QStringLiteral("TFrmRelFolha"), [](const ContextoTela&) {
        if (FrmRelFolha) FichaConferencia(*FrmRelFolha, vIdFilial);
        return 0;
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelEvolucaoSal"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelEvolucaoSal f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    // The document merge: the filter on the working establishment.
    RegistroTelas::Registra(QStringLiteral("TFrmFiltroRelPer"), [](const ContextoTela& c) {
        TFrmFiltroRelPer f(c.dono);
        f.pConexao = QSqlDatabase::database(c.p.conexao.isEmpty() ? vConexaoSql : c.p.conexao);
        f.pFilial = vIdFilial;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelQuadroHorario"), [](const ContextoTela& c) {
        if (!Relatorios) return 0;
        TFrmRelQuadroHorario f(*Relatorios, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelAniversariantes"), [](const ContextoTela& c) {
        if (!Relatorios) return 0;
        TFrmRelAniversariantes f(*Relatorios, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelFolhaPonto"), [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        TFrmRelFolhaPonto f(*FrmRelFolha, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    // The bank credit list and the salary-credit file, on the working
    // establishment.
    RegistroTelas::Registra(QStringLiteral("TfImportaRais"), [](const ContextoTela& c) {
        TfImportaRais f(c.dono);
        f.pConexao = c.p.conexao;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmGeraContabilidade"), [](const ContextoTela& c) {
        TFrmGeraContabilidade f(c.dono);
        f.pConexao = c.p.conexao;
        f.pDm = c.dm;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmGeraRais"), [](const ContextoTela& c) {
        TFrmGeraRais f(c.dono);
        f.pConexao = c.p.conexao;
        f.pMovimento = c.p.movimento.isValid() ? c.p.movimento : vDataMovimento;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmGerarCaged"), [](const ContextoTela& c) {
        TFrmGerarCaged f(c.dono);
        f.pConexao = c.p.conexao;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmGeraDirf"), [](const ContextoTela& c) {
        TFrmGeraDirf f(c.dono);
        f.pConexao = c.p.conexao;
        f.pFilial = vIdFilial;
        f.pMovimento = c.p.movimento.isValid() ? c.p.movimento : vDataMovimento;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelCredBanco"), [](const ContextoTela& c) {
        if (!Relatorios) return 0;
        TFrmRelCredBanco f(*Relatorios, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pFilial = vIdFilial;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        return f.Executar();
    });
    // The GPS slip and the INSS conference.
    RegistroTelas::Registra(QStringLiteral("TFrmRelInss"), [](const ContextoTela& c) {
        if (!Relatorios) return 0;
        TFrmRelInss f(*Relatorios, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        return f.Executar();
    });
    // The DARF forms of the withheld income tax and of the PIS.
    RegistroTelas::Registra(QStringLiteral("TFrmRelDarfIrrf"), [](const ContextoTela& c) {
        if (!Relatorios) return 0;
        TFrmRelDarfIrrf f(*Relatorios, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pFilial = vIdFilial;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmRelDarfPis"), [](const ContextoTela& c) {
        if (!Relatorios) return 0;
        TFrmRelDarfPis f(*Relatorios, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pFilial = vIdFilial;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        return f.Executar();
    });
    // The vacation and 13th-salary provisions and the vacation due.
    RegistroTelas::Registra(QStringLiteral("TFrmRelProvisaoFerDec"), [](const ContextoTela& c) {
        if (!Relatorios) return 0;
        TFrmRelProvisaoFerDec f(*Relatorios, c.dono);
        f.pEmpresa = c.p.empresa;
        f.pFilial = vIdFilial;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        return f.Executar();
    });
    RegistroTelas::Registra(QStringLiteral("TFrmCalculo"),
                            [](const ContextoTela& c) { return AbreTelaCalculo(c.p, c.dono); });
    // The calculation screen's establishment dialog.
    GanchosCalculo().selecionaFiliais = [](QWidget* dono) {
        TFrmSelFilial f(vConexaoSql, vIdUsuario, dono);
        return f.Executar();
    };
}

}  // namespace zorv
