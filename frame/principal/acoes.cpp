#include "acoes.h"

#include <QSet>

#include <functional>

namespace zorv {

namespace {

const QString kCadastro = QStringLiteral("Cadastro");
const QString kRelatorios = QStringLiteral("Relatórios");
const QString kArquivos = QStringLiteral("Arquivos");
const QString kSistema = QStringLiteral("Sistema");
const QString kUsuarios = QStringLiteral("Controle de usuários");
const QString kSuporte = QStringLiteral("Suporte");
const QString kCalculos = QStringLiteral("Cálculos e lançamentos");
const QString kVale = QStringLiteral("Vale transporte");
const QString kContab = QStringLiteral("Contabilização");
const QString kFerramentas = QStringLiteral("Ferramentas");
const QString kAparencia = QStringLiteral("Aparência");
const QString kESocial = QStringLiteral("e-social");

// A screen action.
DefinicaoAcao tela(const char* nome, const char* legenda, const QString& categoria, const char* classe) {
    DefinicaoAcao a;
    a.nome = QString::fromUtf8(nome);
    a.legenda = QString::fromUtf8(legenda);
    a.categoria = categoria;
    a.tela = QString::fromUtf8(classe);
    return a;
}
// An action the main window runs itself.
DefinicaoAcao interna(const char* nome, const char* legenda, const QString& categoria) {
    return tela(nome, legenda, categoria, "");
}
DefinicaoAcao modal(DefinicaoAcao a) {
    a.modal = true;
    return a;
}
DefinicaoAcao comEmpresa(DefinicaoAcao a) {
    a.verificaEmpresa = true;
    return a;
}
DefinicaoAcao com(DefinicaoAcao a, const QString& chave, const QVariant& valor) {
    a.extras.insert(chave, valor);
    return a;
}

QList<DefinicaoAcao> montaAcoes() {
    QList<DefinicaoAcao> l;
    l << tela("act_empresas", "Empresas", kCadastro, "TFrmCadEmpresa");
    l << tela("act_contabilistas", "Contabilistas", kCadastro, "TFrmCadContador");
    l << tela("act_municipios", "Municípios", kCadastro, "TFrmCadMunicipios");
    l << modal(tela("act_dirf", "Dirf", kArquivos, "TFrmGeraDirf"));
    l << interna("act_selempresa", "Selecionar empresa", kSistema);
    l << interna("act_user", "Cadastro", kUsuarios);
    l << interna("act_userpasswordchange", "Alterar senha", kUsuarios);
    l << interna("act_userslogoff", "Trocar de usuário", kUsuarios);
    {
        DefinicaoAcao b = modal(tela("act_backup", "Backup", kSistema, "TFrmBackup"));
        b.verificaUsuario = false;
        l << b;
    }
    l << comEmpresa(tela("act_emailagenda", "Agenda de contatos", kCadastro, "TFrmCadEmailAgenda"));
    l << tela("act_emailusuario", "Conta de email", kUsuarios, "TFrmCadEmailUsuario");
    l << comEmpresa(tela("act_responsavel", "Responsável", kCadastro, "TFrmCadResponsavel"));
    l << tela("act_atualizaexe", "Baixar atualização", kSistema, "TFrmAtualizadorExe");
    l << tela("act_rel_ProvisaoFerDec", "Provisão/previsão de férias e 13º", kRelatorios, "TFrmRelProvisaoFerDec");
    l << com(tela("act_rel_log_email", "Relatórios enviados", kRelatorios, "TFrmRelLogEmail"), QStringLiteral("idSistema"), 7);
    l << interna("act_site_zorv", "Site Corvanta", kSuporte);
    l << tela("act_suporte", "Suporte ao Cliente", kSuporte, "TFrmWeb");
    l << interna("act_guia", "Guia de utilização", kSuporte);
    l << tela("act_cad_funcionarios", "Funcionários", kCadastro, "TFrmCadFuncionario");
    l << tela("act_cad_funcoes", "Funções", kCadastro, "TFrmCadFuncoes");
    l << tela("act_cad_departamentos", "Departamentos", kCadastro, "TFrmCadDepartamento");
    l << tela("act_cad_sindicatos", "Sindicatos", kCadastro, "TFrmCadSindicatos");
    l << tela("act_cad_inss", "INSS", kCadastro, "TFrmCadInss");
    l << tela("act_cad_irrf", "IRRF", kCadastro, "TFrmCadIrrf");
    l << tela("act_cad_anuenio", "Anuênio, biênio, quinquênio", kCadastro, "TFrmCadAnuenio");
    l << tela("act_cad_materiais", "Materiais, uniformes, EPI", kCadastro, "TFrmCadMateriais");
    l << com(tela("act_cad_tomadoras", "Tomadoras de serviço", kCadastro, "TFrmCadNotasTomadoras"), QStringLiteral("pSql"),
             QStringLiteral("select * from fo_notas_servico where id_empresa =:pempresa order by retemi desc"));
    l << tela("act_cad_emptransp", "Empresas e linhas", kVale, "TFrmCadTransporte");
    l << com(tela("act_eventos", "Eventos", kCadastro, "TFrmCadEventos"), QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS"));
    {
        DefinicaoAcao m = com(tela("act_CadEventos_Modelo", "Eventos - Modelo", kFerramentas, "TFrmCadEventos"),
                              QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS_CAD_MODELO"));
        m.empresa = EmpresaTela::Modelo;
        l << m;
    }
    l << tela("act_cad_bancoseagencias", "Bancos e agências", kCadastro, "TFrmCadBancoAgencia");
    l << tela("act_admdem", "Admissão e demissão", kRelatorios, "TFrmRelAdmDem");
    l << tela("act_calculo", "Cálculo", kCalculos, "TFrmCalculo");
    l << tela("act_respsefip", "Responsável SEFIP / RAIS / DIRF", kArquivos, "TFrmCadRespArquivos");
    l << interna("act_selmesano", "Selecionar mês e ano", kCalculos);
    l << tela("act_at_relrelatorio", "Atualizador de relatórios", kSistema, "TFrmAtualizaRelatoriosZip");
    l << tela("act_relrecpagto", "Recibos e folha", kRelatorios, "TFrmRelRecPagto");
    l << tela("act_gerarsefip", "Sefip", kArquivos, "TFrmGerarSefip");
    l << tela("act_caged", "Caged", kArquivos, "TFrmGerarCaged");
    l << tela("act_rel_evo_salarial", "Evolução salarial", kRelatorios, "TFrmRelEvolucaoSal");
    l << tela("act_rel_ficha_finan", "Ficha financeira e líquidos", kRelatorios, "TFrmRelFichaFinan");
    l << tela("act_rel_folha_ponto", "Folha ponto e etiqueta", kRelatorios, "TFrmRelFolhaPonto");
    l << tela("act_rel_horario", "Quadro de horário", kRelatorios, "TFrmRelQuadroHorario");
    l << tela("act_inss", "INSS", kRelatorios, "TFrmRelInss");
    l << interna("act_silver", "Silver", kAparencia);
    l << interna("act_luna", "Luna", kAparencia);
    l << interna("act_obsidian", "Obsidian", kAparencia);
    l << comEmpresa(tela("act_correcaosalario", "Correção salarial", kCalculos, "TFrmCorrecaoSalario"));
    l << tela("act_mediassalariais", "Médias salariais", kRelatorios, "TFrmRelMediasSalariais");
    l << tela("act_relpisdarf", "PIS", kRelatorios, "TFrmRelDarfPis");
    l << tela("act_relirrfdarf", "IRRF", kRelatorios, "TFrmRelDarfIrrf");
    l << modal(tela("act_rais", "Rais", kArquivos, "TFrmGeraRais"));
    l << tela("act_salariocontrib", "Salário AAS / PPP", kRelatorios, "TFrmRelSalarioContrib");
    l << tela("Action2", "Recibo VR/CB", kRelatorios, "TFrmRelReciboVale");
    l << tela("act_indices", "Índices", kCadastro, "TFrmCadIndice");
    l << comEmpresa(tela("act_CredBanco", "Crédito bancário", kArquivos, "TFrmRelCredBanco"));
    l << tela("act_integ_ctb", "Gerar lançamentos", kContab, "TFrmGeraContabilidade");
    l << tela("act_bancohrs", "Apontamentos e banco de horas", kCalculos, "TFrmBancoHrs");
    l << tela("act_TransferirFuncFilial", "Transferir Funcionário - Empresa", kFerramentas, "TFrmTransferirFuncFilial");
    l << tela("act_ControleValeTransp", "Lançamento", kVale, "TFrmControleValeTransp");
    l << tela("act_vt", "Relatórios", kVale, "TFrmRelVT");
    l << tela("act_aniversariantes", "Aniversariantes", kRelatorios, "TFrmRelAniversariantes");
    l << tela("act_rel_usuario", "Relatórios do usuário", kRelatorios, "TFrmRelUsu");
    l << tela("act_cad_integ_cont", "Definições", kContab, "TFrmCadIntegContabil");
    l << com(tela("act_cadcbo", "CBO", kCadastro, "TFrmCadCbo"), QStringLiteral("psql"),
             QStringLiteral("select * from codigo_cbo where cbocod = :p1"));
    l << interna("act_remoto", "Suporte remoto", kSuporte);
    l << interna("act_chat", "Chat on-line", kSuporte);
    l << modal(tela("act_rel_per", "Relatório personalizado", kRelatorios, "TFrmFiltroRelPer"));
    {
        DefinicaoAcao p = interna("act_pesquisamenu", "Pesquisa menu (F3)", kSistema);
        p.atalho = QStringLiteral("F3");
        l << p;
    }
    l << tela("act_cad_nat_rubrica", "Natureza rubricas", kESocial, "TFrmCadNatRubricas");
    {
        DefinicaoAcao c = tela("act_es_inicial", "Carga inicial", kESocial, "TFrmESocial_Carga_inicial");
        c.processo = 2;
        l << c;
    }
    l << tela("act_cad_lotacao_trib", "Lotação tributária", kCadastro, "TFrmCadLotacoesTrib");
    l << tela("act_horario", "Horários", kCadastro, "TFrmCadHorario");
    l << tela("act_horario_grade", "Turnos", kCadastro, "TFrmCadHorarioGrade");
    l << modal(tela("act_qualificacao", "Qualificação", kESocial, "TFrmQualificacao"));
    l << tela("act_feriado", "Feriados", kCadastro, "TFrmCadFeriado");
    l << tela("act_faltas", "Faltas", kCalculos, "TFrmMovFaltas");
    l << modal(tela("act_impo_rais", "Arquivo RAIS", QStringLiteral("Importação"), "TfImportaRais"));
    {
        DefinicaoAcao g = tela("act_es_gerenciador", "Eventos", kESocial, "TFrmESocial_Carga_inicial");
        g.processo = 3;
        l << g;
    }
    l << tela("act_avisoprevio", "Aviso prévio", kCalculos, "TFrmAvisoPrevio");
    l << tela("act_certificado", "Certificados", kESocial, "TFrmESocial_Certificados");
    l << tela("act_preliminar", "Preliminar", kCadastro, "TFrmCadFunc_Preliminar");
    {
        DefinicaoAcao p = tela("act_pendencia", "Pendências", kESocial, "TFrmESocial_Pendencia");
        p.empresa = EmpresaTela::Nenhuma;
        l << p;
    }
    l << modal(tela("act_at_schema", "Atualiza Versão eSocial", kESocial, "TFrmAtualizaESocialSchema"));
    l << modal(tela("act_pendencias", "Verifica pendências", kCalculos, "TFrmPendencias"));
    // Shown on the shared report host once the template is found.
    l << com(tela("act_rel_ficha_conferencia", "Relatório ficha conferência", kESocial, "TFrmRelFolha"),
             QStringLiteral("relatorio"), QStringLiteral("fo_ficha_conferencia.fr3"));
    {
        DefinicaoAcao s = modal(tela("act_exec_script", "Executa Script", kSuporte, "TFrmExecuteScript"));
        s.atalho = QStringLiteral("Ctrl+S");
        l << s;
    }
    return l;
}

GrupoRibbon grupo(const char* titulo, std::initializer_list<const char*> acoes) {
    GrupoRibbon g;
    g.titulo = QString::fromUtf8(titulo);
    for (const char* a : acoes) g.acoes << QString::fromUtf8(a);
    return g;
}

// The company and month choices that most pages carry.
GrupoRibbon selecao() { return grupo("", {"act_selempresa", "act_selmesano"}); }

QList<PaginaRibbon> montaPaginas() {
    return {
        {QStringLiteral("Cadastros Gerais"),
         {selecao(),
          grupo("", {"act_empresas", "act_contabilistas", "act_municipios", "act_cad_sindicatos", "act_cad_bancoseagencias",
                     "act_cadcbo", "act_feriado"}),
          grupo("Email", {"act_emailagenda"}), grupo("Tabelas", {"act_cad_inss", "act_cad_irrf", "act_indices"})}},
        {QStringLiteral("Cadastros da Empresa"),
         {grupo("Funcionários e alocação", {"act_cad_funcionarios", "act_preliminar", "act_cad_funcoes",
                                             "act_cad_departamentos", "act_cad_lotacao_trib"}),
          selecao(), grupo("Dados da empresa", {"act_eventos", "act_cad_anuenio", "act_cad_materiais", "act_responsavel"}),
          grupo("Horário", {"act_horario", "act_horario_grade"})}},
        {QStringLiteral("Movimento"),
         {grupo("Cálculos e lançamentos", {"act_calculo", "act_faltas", "act_avisoprevio"}), selecao(),
          grupo("", {"act_bancohrs", "act_correcaosalario", "act_cad_tomadoras"}),
          grupo("Vale transporte", {"act_cad_emptransp", "act_ControleValeTransp", "act_vt"}),
          grupo("Contabilização", {"act_cad_integ_cont", "act_integ_ctb"})}},
        {QStringLiteral("Relatórios"),
         {grupo("Auxiliares", {"act_admdem", "act_rel_ProvisaoFerDec", "Action2", "act_salariocontrib", "act_aniversariantes"}),
          selecao(), grupo("Outros", {"act_rel_usuario", "act_rel_per", "act_rel_log_email"}),
          grupo("Pagamento", {"act_relrecpagto", "act_rel_ficha_finan", "act_rel_evo_salarial", "act_mediassalariais"}),
          grupo("Ponto", {"act_rel_folha_ponto", "act_rel_horario"}),
          grupo("Recolhimentos", {"act_inss", "act_relirrfdarf", "act_relpisdarf"})}},
        {QStringLiteral("Arquivos"),
         {selecao(),
          grupo("Geração de arquivos", {"act_caged", "act_gerarsefip", "act_rais", "act_dirf", "act_CredBanco", "act_respsefip"}),
          grupo("Importação", {"act_impo_rais"})}},
        {QStringLiteral("e-Social"),
         {grupo("Periódicos e não periódicos", {"act_es_gerenciador"}),
          grupo("Inicial", {"act_qualificacao", "act_rel_ficha_conferencia", "act_pendencia", "act_es_inicial"}),
          grupo("Cadastros", {"act_certificado", "act_cad_nat_rubrica"}), grupo("Ferramentas", {"act_at_schema"}),
          grupo("", {"act_pendencias"})}},
        {QStringLiteral("Ferramentas"),
         {grupo("Controle de usuários", {"act_user", "act_userslogoff", "act_userpasswordchange", "act_emailusuario"}),
          grupo("Sistema", {"act_atualizaexe", "act_backup", "act_at_relrelatorio", "act_CadEventos_Modelo",
                            "act_TransferirFuncFilial"}),
          grupo("Suporte", {"act_chat", "act_remoto", "act_suporte", "act_site_zorv", "act_guia"}),
          grupo("Aparência", {"act_silver", "act_luna", "act_obsidian"})}},
    };
}

}  // namespace

const QList<DefinicaoAcao>& Acoes() {
    static const QList<DefinicaoAcao> l = montaAcoes();
    return l;
}

const DefinicaoAcao* Acao(const QString& nome) {
    for (const DefinicaoAcao& a : Acoes())
        if (a.nome.compare(nome, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

const QList<std::pair<QString, QStringList>>& TelasSemAcao() {
    static const QList<std::pair<QString, QStringList>> l = [] {
        const QStringList funcionario{QStringLiteral("TFrmCadFuncionario")};
        const QStringList empresa{QStringLiteral("TFrmCadEmpresa")};
        QList<std::pair<QString, QStringList>> t;
        // The company registry's establishments and its charts of accounts.
        t.append({QStringLiteral("TFrmCadEstabelecimento"), empresa});
        t.append({QStringLiteral("TFrmCadGrupoPlanoContas"), empresa});
        t.append({QStringLiteral("TFrmCadPlanoContas"),
                  {QStringLiteral("TFrmCadGrupoPlanoContas"), QStringLiteral("TFrmCadIntegContabil")}});
        t.append({QStringLiteral("TFrmConsultaFpas"),
                  {QStringLiteral("TFrmCadEstabelecimento"), QStringLiteral("TFrmCadLotacoesTrib")}});
        // The schedule grade's shifts.
        t.append({QStringLiteral("TFrmCadTurnos"), {QStringLiteral("TFrmCadHorarioGrade")}});
        // The employee registry's dialogs and histories.
        for (const char* tela : {"TFrmAfastamentos", "TFrmCadCat", "TFrmCadRescisao", "TFrmCadTabSalarios",
                                 "TFrmFuncionariosMedia", "TFrmMedias", "TFrmSalarios", "TFrmFuncoes",
                                 "TFrmDepartamentos", "TFrmHorarioGrade"})
            t.append({QString::fromLatin1(tela), funcionario});
        // The initial load's deadline table.
        t.append({QStringLiteral("TFrmCadeSocialAgenda"), {QStringLiteral("TFrmESocial_Carga_inicial")}});
        return t;
    }();
    return l;
}

const QStringList& TelasDeTodos() {
    // The header's question and suggestion form.
    static const QStringList l{QStringLiteral("TFrmSatisfacao")};
    return l;
}

QHash<QString, QStringList> AcoesPorTela() {
    QHash<QString, QStringList> r;
    for (const DefinicaoAcao& a : Acoes())
        if (!a.tela.isEmpty()) r[a.tela] << a.nome;
    // A screen no action opens takes the actions of the screens it belongs
    // to, resolved through them until an action is reached.
    const auto& semAcao = TelasSemAcao();
    QSet<QString> caminho;  // the screens being resolved (a loop gives nothing)
    std::function<QStringList(const QString&)> acoesDe = [&](const QString& tela) -> QStringList {
        if (r.contains(tela)) return r.value(tela);
        if (caminho.contains(tela)) return {};
        caminho.insert(tela);
        QStringList acoes;
        for (const auto& [filha, donas] : semAcao)
            if (filha == tela)
                for (const QString& dona : donas)
                    for (const QString& a : acoesDe(dona))
                        if (!acoes.contains(a)) acoes << a;
        caminho.remove(tela);
        return acoes;
    };
    for (const auto& t : semAcao)
        if (!r.contains(t.first)) r.insert(t.first, acoesDe(t.first));
    return r;
}

ContextoTela ContextoDaAcao(const DefinicaoAcao& acao, TDmConexaoSql* dm, const QString& login, QWidget* dono) {
    ContextoTela c;
    c.sessao = SessaoDaJanela();
    c.sessao.login = login;
    c.acao = acao.nome;
    c.tela = acao.tela;
    c.dm = dm;
    c.usuario = c.sessao.idUsuario;
    c.extras = acao.extras;
    c.modal = acao.modal;
    c.dono = dono;
    c.p = c.sessao.parametros();
    switch (acao.empresa) {
    case EmpresaTela::Contexto: break;
    case EmpresaTela::Modelo: c.p.empresa = c.sessao.empresa = 0; break;
    case EmpresaTela::Nenhuma: c.p.empresa = c.sessao.empresa = -1; break;
    }
    c.p.codigo = acao.codigo;
    c.p.processo = acao.processo;
    c.p.mostraForm = true;
    return c;
}

QStringList NomesAcoes() {
    QStringList r;
    for (const DefinicaoAcao& a : Acoes()) r << a.nome;
    return r;
}

const QList<PaginaRibbon>& PaginasRibbon() {
    static const QList<PaginaRibbon> p = montaPaginas();
    return p;
}

QString PaginaDaAcao(const QString& nome) {
    for (const PaginaRibbon& p : PaginasRibbon())
        for (const GrupoRibbon& g : p.grupos)
            for (const QString& a : g.acoes)
                if (a.compare(nome, Qt::CaseInsensitive) == 0) return p.titulo;
    return {};
}

QStringList MenuAplicacao() {
    return {acao::SelEmpresa, acao::SelMesAno, acao::Calculo, QString(), acao::PesquisaMenu};
}

}  // namespace zorv
