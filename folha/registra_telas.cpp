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
#include "frm_esocial_carga_inicial.h"
#include "frm_esocial_pendencia.h"
#include "frm_cad_esocial_agenda.h"
#include "codigo_servico.h"
#include "frm_consulta_fpas.h"
#include "frm_cad_indice.h"
#include "frm_cad_lotacoes_trib.h"
#include "frm_cad_responsaveis.h"
#include "frm_cad_tab_salarios.h"
#include "frm_pesq_padrao.h"
#include "frm_qualificacao.h"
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

// A screen opened on the context of the call: EntregaContexto hands it its
// session and the call's values; the caller gets the screen's Resultado()
// when it has one, else 0.
template <class Tela>
int Mostra(Tela& f, const ContextoTela& c) {
    EntregaContexto(f, c);
    f.Executar();
    if constexpr (requires { f.Resultado(); })
        return f.Resultado();
    else
        return 0;
}

template <class Tela>
void Cadastro(const QString& nome) {
    RegistroTelas::Registra(nome, [](const ContextoTela& c) {
        Tela f(c.dono);
        return Mostra(f, c);
    });
}

// A report screen on a report host: the shared pick list (FrmRelFolha) or
// the plain host (Relatorios); nothing opens before the host exists.
template <class Tela>
void RelatorioFolha(const QString& nome) {
    RegistroTelas::Registra(nome, [](const ContextoTela& c) {
        if (!FrmRelFolha) return 0;
        Tela f(*FrmRelFolha, c.dono);
        return Mostra(f, c);
    });
}

template <class Tela>
void Relatorio(const QString& nome) {
    RegistroTelas::Registra(nome, [](const ContextoTela& c) {
        if (!Relatorios) return 0;
        Tela f(*Relatorios, c.dono);
        return Mostra(f, c);
    });
}

}  // namespace

void RegistraTelasFolha() {
    InstalaRelatorios();
    InstalaManutencao();
    InstalaArquivos();
    InstalaESocial();
    for (const QString& tela : {QStringLiteral("TFrmBackup"), QStringLiteral("TFrmExecuteScript"),
                               QStringLiteral("TFrmAtualizadorExe"), QStringLiteral("TFrmAtualizaRelatoriosZip"),
                               QStringLiteral("TFrmAtualizaESocialSchema")})
        RegistroTelas::Registra(tela, [](const ContextoTela& c) {
            AbreTelaManutencao(c.tela, c.p, c.dm, c.dono);
            return 0;
        });

    // Indexes, materials and the eSocial certificates.
    Cadastro<TFrmCadIndice>(QStringLiteral("TFrmCadIndice"));
    Cadastro<TFrmCadMateriais>(QStringLiteral("TFrmCadMateriais"));
    Cadastro<TFrmESocial_Certificados>(QStringLiteral("TFrmESocial_Certificados"));
    // The registration-data check files of the working establishment.
    Cadastro<TFrmQualificacao>(QStringLiteral("TFrmQualificacao"));
    // The eSocial pending-data manager, printing on the plain report host.
    RegistroTelas::Registra(QStringLiteral("TFrmESocial_Pendencia"), [](const ContextoTela& c) {
        TFrmESocial_Pendencia f(c.dono);
        f.relatorios = Relatorios;
        return Mostra(f, c);
    });
    // The eSocial manager, "Carga inicial" (2) and "Eventos" (3); the service
    // mode checks the day's code under the secret beside the program.
    RegistroTelas::Registra(QStringLiteral("TFrmESocial_Carga_inicial"), [](const ContextoTela& c) {
        TFrmESocial_Carga_inicial f(c.dono);
        f.pSegredo = SegredoCodigoServico(PastaPrograma());
        return Mostra(f, c);
    });
    // The eSocial event deadline table, on the program's data module; its
    // changes need the day's service code.
    RegistroTelas::Registra(QStringLiteral("TFrmCadeSocialAgenda"), [](const ContextoTela& c) {
        TFrmCadeSocialAgenda f(c.dono);
        f.segredo = SegredoCodigoServico(PastaPrograma());
        return Mostra(f, c);
    });
    // The monthly movements, on the working month; the transport voucher
    // from the main window (-1) or the employee's voucher tab (his id).
    Cadastro<TFrmCorrecaoSalario>(QStringLiteral("TFrmCorrecaoSalario"));
    Cadastro<TFrmMovFaltas>(QStringLiteral("TFrmMovFaltas"));
    Cadastro<TFrmControleValeTransp>(QStringLiteral("TFrmControleValeTransp"));
    Cadastro<TFrmAvisoPrevio>(QStringLiteral("TFrmAvisoPrevio"));
    Cadastro<TFrmBancoHrs>(QStringLiteral("TFrmBancoHrs"));
    Cadastro<TFrmCadInss>(QStringLiteral("TFrmCadInss"));
    Cadastro<TFrmCadIrrf>(QStringLiteral("TFrmCadIrrf"));
    // The rubrics: the company's or the model ("pTable"), opened on a code
    // by the calculation screen.
    RegistroTelas::Registra(QStringLiteral("TFrmCadEventos"), [](const ContextoTela& c) {
        TFrmCadEventos f(c.extras.value(QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS")).toString(),
                         c.sessao.empresa, c.p.codigo, c.dono);
        return Mostra(f, c);
    });
    // The eSocial natures of rubrics (to read), timetables and shifts.
    Cadastro<TFrmCadNatRubricas>(QStringLiteral("TFrmCadNatRubricas"));
    Cadastro<TFrmCadHorario>(QStringLiteral("TFrmCadHorario"));
    Cadastro<TFrmCadHorarioGrade>(QStringLiteral("TFrmCadHorarioGrade"));
    Cadastro<TFrmCadTurnos>(QStringLiteral("TFrmCadTurnos"));
    Cadastro<TFrmCadFeriado>(QStringLiteral("TFrmCadFeriado"));
    Cadastro<TFrmCadTransporte>(QStringLiteral("TFrmCadTransporte"));
    // The frame's e-mail screens: the logged user's account, the address
    // book and the log of the e-mails sent (on the report host).
    Cadastro<TFrmCadEmailUsuario>(QStringLiteral("TFrmCadEmailUsuario"));
    Cadastro<TFrmCadEmailAgenda>(QStringLiteral("TFrmCadEmailAgenda"));
    RegistroTelas::Registra(QStringLiteral("TFrmRelLogEmail"), [](const ContextoTela& c) {
        if (!Relatorios || !c.dm) return 0;
        TFrmRelLogEmail f(*Relatorios, *c.dm, c.dono);
        return Mostra(f, c);
    });
    Cadastro<TFrmPendencias>(QStringLiteral("TFrmPendencias"));
    // The header sections' question and suggestion form, and the support
    // page in the user's browser; both read "Config.ini" beside the program.
    Cadastro<TFrmSatisfacao>(QStringLiteral("TFrmSatisfacao"));
    // The user's own reports, run on the shared report host.
    RegistroTelas::Registra(QStringLiteral("TFrmRelUsu"), [](const ContextoTela& c) {
        TFrmRelUsu f(c.dono);
        f.host = FrmRelFolha;
        return Mostra(f, c);
    });
    // The preview's "Editar": the loaded template's text.
    TFrmPreview::GanchoEditar = EditaModeloDoPreview;
    RegistroTelas::Registra(QStringLiteral("TFrmWeb"), [](const ContextoTela&) {
        TFrmWeb f;
        f.endereco = EnderecoSuporteWeb(PastaPrograma());
        f.Executar();
        return 0;
    });
    // Departments, service takers, functions, CBO, unions and towns.
    Cadastro<TFrmCadDepartamento>(QStringLiteral("TFrmCadDepartamento"));
    Cadastro<TFrmCadNotasTomadoras>(QStringLiteral("TFrmCadNotasTomadoras"));
    Cadastro<TFrmCadFuncoes>(QStringLiteral("TFrmCadFuncoes"));
    Cadastro<TFrmCadCbo>(QStringLiteral("TFrmCadCbo"));
    Cadastro<TFrmCadSindicatos>(QStringLiteral("TFrmCadSindicatos"));
    Cadastro<TFrmCadMunicipios>(QStringLiteral("TFrmCadMunicipios"));

    // Salary tables, seniority brackets and the employer-side registries.
    Cadastro<TFrmCadTabSalarios>(QStringLiteral("TFrmCadTabSalarios"));
    Cadastro<TFrmCadAnuenio>(QStringLiteral("TFrmCadAnuenio"));
    Cadastro<TFrmCadResponsavel>(QStringLiteral("TFrmCadResponsavel"));
    Cadastro<TFrmCadContador>(QStringLiteral("TFrmCadContador"));
    Cadastro<TFrmCadRespArquivos>(QStringLiteral("TFrmCadRespArquivos"));
    // The employee registry on the employee of codigo (-1: the list's
    // first); "pPaginaFerias" asks for the vacation tab.
    Cadastro<TFrmCadFuncionario>(QStringLiteral("TFrmCadFuncionario"));
    // The support tool that moves employees to another establishment.
    Cadastro<TFrmTransferirFuncFilial>(QStringLiteral("TFrmTransferirFuncFilial"));
    Cadastro<TFrmCadLotacoesTrib>(QStringLiteral("TFrmCadLotacoesTrib"));
    // The company registry returns the company the main window opens next
    // (a new one, or -1 when the working one was deleted); the
    // establishments, 1 when the working one was deleted.
    Cadastro<TFrmCadEmpresa>(QStringLiteral("TFrmCadEmpresa"));
    Cadastro<TFrmCadEstabelecimento>(QStringLiteral("TFrmCadEstabelecimento"));
    // The FPAS look-up: 1 with the chosen row as properties of the caller's
    // holder object ("escolha": COD_FPAS, COD_TERCEIROS, and PERC_FPAS and
    // PERC_TERCEIROS in ten-thousandths), else 0; positioned on "codigo".
    RegistroTelas::Registra(QStringLiteral("TFrmConsultaFpas"), [](const ContextoTela& c) {
        TFrmConsultaFpas f(c.dono);
        if (!f.Executar(c.sessao.banco(), c.extras.value(QStringLiteral("codigo")).toString()) || !f.escolha)
            return 0;
        if (QObject* r = c.extras.value(QStringLiteral("escolha")).value<QObject*>()) {
            r->setProperty("COD_FPAS", f.escolha->fpas);
            r->setProperty("COD_TERCEIROS", f.escolha->terceiros);
            // Left unset when the tables know no employer's rate.
            r->setProperty("PERC_FPAS", f.escolha->temPercFpas ? QVariant(qlonglong(f.escolha->percFpas.bruto()))
                                                               : QVariant());
            r->setProperty("PERC_TERCEIROS", qlonglong(f.escolha->percTerceiros.bruto()));
        }
        return 1;
    });
    // Returns the bank the screen ended on.
    Cadastro<TFrmCadBancoAgencia>(QStringLiteral("TFrmCadBancoAgencia"));
    // The employee registry's dialogs: the employee in codigo (the drawn id
    // of one being included, with "pIncluindo"), the working month in ano
    // and mes; the leaves switch to the inactivation with "pInativar".
    for (const TipoHistorico tipo : {TipoHistorico::Salario, TipoHistorico::Funcao, TipoHistorico::Departamento,
                                     TipoHistorico::HorarioGrade})
        RegistroTelas::Registra(ClasseHistorico(tipo), [tipo](const ContextoTela& c) {
            TFrmHistoricoFuncionario f(tipo, c.dono);
            return Mostra(f, c);
        });
    Cadastro<TFrmAfastamentos>(QStringLiteral("TFrmAfastamentos"));
    Cadastro<TFrmCadIntegContabil>(QStringLiteral("TFrmCadIntegContabil"));
    // The charts of accounts: the company registry's "Cadastro" opens the
    // charts; the charts and the integration setup open the accounts.
    Cadastro<TFrmCadGrupoPlanoContas>(QStringLiteral("TFrmCadGrupoPlanoContas"));
    Cadastro<TFrmCadPlanoContas>(QStringLiteral("TFrmCadPlanoContas"));
    Cadastro<TFrmCadCat>(QStringLiteral("TFrmCadCat"));
    Cadastro<TFrmCadRescisao>(QStringLiteral("TFrmCadRescisao"));
    Cadastro<TFrmFuncionariosMedia>(QStringLiteral("TFrmFuncionariosMedia"));
    Cadastro<TFrmMedias>(QStringLiteral("TFrmMedias"));
    Cadastro<TFrmCadFunc_Preliminar>(QStringLiteral("TFrmCadFunc_Preliminar"));

    // Pay slips, payroll sheets and cheques, admission and dismissal
    // documents, salary averages, contribution salaries, voucher receipts,
    // transport-voucher documents, the financial record, the net-pay and
    // the jobs-and-salaries lists and the time sheet, on the shared pick
    // list; the calculation screen's "&Relatório" opens the first through
    // the report services.
    RelatorioFolha<TFrmRelRecPagto>(QStringLiteral("TFrmRelRecPagto"));
    RelatorioFolha<TFrmRelAdmDem>(QStringLiteral("TFrmRelAdmDem"));
    RelatorioFolha<TFrmRelMediasSalariais>(QStringLiteral("TFrmRelMediasSalariais"));
    RelatorioFolha<TFrmRelSalarioContrib>(QStringLiteral("TFrmRelSalarioContrib"));
    RelatorioFolha<TFrmRelReciboVale>(QStringLiteral("TFrmRelReciboVale"));
    RelatorioFolha<TFrmRelVT>(QStringLiteral("TFrmRelVT"));
    RelatorioFolha<TFrmRelFichaFinan>(QStringLiteral("TFrmRelFichaFinan"));
    RelatorioFolha<TFrmRelEvolucaoSal>(QStringLiteral("TFrmRelEvolucaoSal"));
    RelatorioFolha<TFrmRelFolhaPonto>(QStringLiteral("TFrmRelFolhaPonto"));
    // The eSocial page's conference sheet, shown on the shared host itself.
    RegistroTelas::Registra(QStringLiteral("TFrmRelFolha"), [](const ContextoTela& c) {
        if (FrmRelFolha) FichaConferencia(*FrmRelFolha, c.sessao.filial);
        return 0;
    });
    // The document merge: the filter on the working establishment.
    Cadastro<TFrmFiltroRelPer>(QStringLiteral("TFrmFiltroRelPer"));
    // Timetables, birthdays, the bank credit list, the GPS slip and the
    // INSS conference, the DARF forms of the withheld income tax and of the
    // PIS, and the vacation and 13th-salary provisions.
    Relatorio<TFrmRelQuadroHorario>(QStringLiteral("TFrmRelQuadroHorario"));
    Relatorio<TFrmRelAniversariantes>(QStringLiteral("TFrmRelAniversariantes"));
    Relatorio<TFrmRelCredBanco>(QStringLiteral("TFrmRelCredBanco"));
    Relatorio<TFrmRelInss>(QStringLiteral("TFrmRelInss"));
    Relatorio<TFrmRelDarfIrrf>(QStringLiteral("TFrmRelDarfIrrf"));
    Relatorio<TFrmRelDarfPis>(QStringLiteral("TFrmRelDarfPis"));
    Relatorio<TFrmRelProvisaoFerDec>(QStringLiteral("TFrmRelProvisaoFerDec"));
    // The government and accounting files.
    Cadastro<TfImportaRais>(QStringLiteral("TfImportaRais"));
    Cadastro<TFrmGeraContabilidade>(QStringLiteral("TFrmGeraContabilidade"));
    Cadastro<TFrmGeraRais>(QStringLiteral("TFrmGeraRais"));
    Cadastro<TFrmGerarCaged>(QStringLiteral("TFrmGerarCaged"));
    Cadastro<TFrmGeraDirf>(QStringLiteral("TFrmGeraDirf"));
    RegistroTelas::Registra(QStringLiteral("TFrmCalculo"),
                            [](const ContextoTela& c) { return AbreTelaCalculo(c); });
    // The calculation screen's establishment dialog.
    GanchosCalculo().selecionaFiliais = [](const Sessao& s, QWidget* dono) {
        TFrmSelFilial f(s.conexao, s.idUsuario, dono);
        return f.Executar();
    };
}

}  // namespace zorv
