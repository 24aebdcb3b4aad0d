// The action table and ribbon, the screen registry, rights, the menu search
// and the reseller settings.
#include "acoes.h"
#include "contexto.h"
#include "fixture_principal.h"
#include "inicio_programa.h"
#include "pesquisa_menu.h"
#include "registro_telas.h"
#include "arquivo_ini.h"
#include "revenda.h"
#include "ribbon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zorv;

namespace {

// Every action with its caption, ribbon page and screen (empty: run by the
// main window itself).
struct LinhaAcao {
    const char* nome;
    const char* legenda;
    const char* pagina;
    const char* tela;
};

const QString CG = "Cadastros Gerais", CE = "Cadastros da Empresa", MV = "Movimento", RL = "Relatórios", AR = "Arquivos",
              ES = "e-Social", FE = "Ferramentas";

const std::vector<LinhaAcao>& tabela() {
    static const std::vector<LinhaAcao> t = {
        {"act_empresas", "Empresas", "Cadastros Gerais", "TFrmCadEmpresa"},
        {"act_contabilistas", "Contabilistas", "Cadastros Gerais", "TFrmCadContador"},
        {"act_municipios", "Municípios", "Cadastros Gerais", "TFrmCadMunicipios"},
        {"act_dirf", "Dirf", "Arquivos", "TFrmGeraDirf"},
        {"act_selempresa", "Selecionar empresa", "Cadastros Gerais", ""},
        {"act_user", "Cadastro", "Ferramentas", ""},
        {"act_userpasswordchange", "Alterar senha", "Ferramentas", ""},
        {"act_userslogoff", "Trocar de usuário", "Ferramentas", ""},
        {"act_backup", "Backup", "Ferramentas", "TFrmBackup"},
        {"act_emailagenda", "Agenda de contatos", "Cadastros Gerais", "TFrmCadEmailAgenda"},
        {"act_emailusuario", "Conta de email", "Ferramentas", "TFrmCadEmailUsuario"},
        {"act_responsavel", "Responsável", "Cadastros da Empresa", "TFrmCadResponsavel"},
        {"act_atualizaexe", "Baixar atualização", "Ferramentas", "TFrmAtualizadorExe"},
        {"act_rel_ProvisaoFerDec", "Provisão/previsão de férias e 13º", "Relatórios", "TFrmRelProvisaoFerDec"},
        {"act_rel_log_email", "Relatórios enviados", "Relatórios", "TFrmRelLogEmail"},
        {"act_site_zorv", "Site Corvanta", "Ferramentas", ""},
        {"act_suporte", "Suporte ao Cliente", "Ferramentas", "TFrmWeb"},
        {"act_guia", "Guia de utilização", "Ferramentas", ""},
        {"act_cad_funcionarios", "Funcionários", "Cadastros da Empresa", "TFrmCadFuncionario"},
        {"act_cad_funcoes", "Funções", "Cadastros da Empresa", "TFrmCadFuncoes"},
        {"act_cad_departamentos", "Departamentos", "Cadastros da Empresa", "TFrmCadDepartamento"},
        {"act_cad_sindicatos", "Sindicatos", "Cadastros Gerais", "TFrmCadSindicatos"},
        {"act_cad_inss", "INSS", "Cadastros Gerais", "TFrmCadInss"},
        {"act_cad_irrf", "IRRF", "Cadastros Gerais", "TFrmCadIrrf"},
        {"act_cad_anuenio", "Anuênio, biênio, quinquênio", "Cadastros da Empresa", "TFrmCadAnuenio"},
        {"act_cad_materiais", "Materiais, uniformes, EPI", "Cadastros da Empresa", "TFrmCadMateriais"},
        {"act_cad_tomadoras", "Tomadoras de serviço", "Movimento", "TFrmCadNotasTomadoras"},
        {"act_cad_emptransp", "Empresas e linhas", "Movimento", "TFrmCadTransporte"},
        {"act_eventos", "Eventos", "Cadastros da Empresa", "TFrmCadEventos"},
        {"act_CadEventos_Modelo", "Eventos - Modelo", "Ferramentas", "TFrmCadEventos"},
        {"act_cad_bancoseagencias", "Bancos e agências", "Cadastros Gerais", "TFrmCadBancoAgencia"},
        {"act_admdem", "Admissão e demissão", "Relatórios", "TFrmRelAdmDem"},
        {"act_calculo", "Cálculo", "Movimento", "TFrmCalculo"},
        {"act_respsefip", "Responsável SEFIP / RAIS / DIRF", "Arquivos", "TFrmCadRespArquivos"},
        {"act_selmesano", "Selecionar mês e ano", "Cadastros Gerais", ""},
        {"act_at_relrelatorio", "Atualizador de relatórios", "Ferramentas", "TFrmAtualizaRelatoriosZip"},
        {"act_relrecpagto", "Recibos e folha", "Relatórios", "TFrmRelRecPagto"},
        {"act_gerarsefip", "Sefip", "Arquivos", "TFrmGerarSefip"},
        {"act_caged", "Caged", "Arquivos", "TFrmGerarCaged"},
        {"act_rel_evo_salarial", "Evolução salarial", "Relatórios", "TFrmRelEvolucaoSal"},
        {"act_rel_ficha_finan", "Ficha financeira e líquidos", "Relatórios", "TFrmRelFichaFinan"},
        {"act_rel_folha_ponto", "Folha ponto e etiqueta", "Relatórios", "TFrmRelFolhaPonto"},
        {"act_rel_horario", "Quadro de horário", "Relatórios", "TFrmRelQuadroHorario"},
        {"act_inss", "INSS", "Relatórios", "TFrmRelInss"},
        {"act_silver", "Silver", "Ferramentas", ""},
        {"act_luna", "Luna", "Ferramentas", ""},
        {"act_obsidian", "Obsidian", "Ferramentas", ""},
        {"act_correcaosalario", "Correção salarial", "Movimento", "TFrmCorrecaoSalario"},
        {"act_mediassalariais", "Médias salariais", "Relatórios", "TFrmRelMediasSalariais"},
        {"act_relpisdarf", "PIS", "Relatórios", "TFrmRelDarfPis"},
        {"act_relirrfdarf", "IRRF", "Relatórios", "TFrmRelDarfIrrf"},
        {"act_rais", "Rais", "Arquivos", "TFrmGeraRais"},
        {"act_salariocontrib", "Salário AAS / PPP", "Relatórios", "TFrmRelSalarioContrib"},
        {"Action2", "Recibo VR/CB", "Relatórios", "TFrmRelReciboVale"},
        {"act_indices", "Índices", "Cadastros Gerais", "TFrmCadIndice"},
        {"act_CredBanco", "Crédito bancário", "Arquivos", "TFrmRelCredBanco"},
        {"act_integ_ctb", "Gerar lançamentos", "Movimento", "TFrmGeraContabilidade"},
        {"act_bancohrs", "Apontamentos e banco de horas", "Movimento", "TFrmBancoHrs"},
        {"act_TransferirFuncFilial", "Transferir Funcionário - Empresa", "Ferramentas", "TFrmTransferirFuncFilial"},
        {"act_ControleValeTransp", "Lançamento", "Movimento", "TFrmControleValeTransp"},
        {"act_vt", "Relatórios", "Movimento", "TFrmRelVT"},
        {"act_aniversariantes", "Aniversariantes", "Relatórios", "TFrmRelAniversariantes"},
        {"act_rel_usuario", "Relatórios do usuário", "Relatórios", "TFrmRelUsu"},
        {"act_cad_integ_cont", "Definições", "Movimento", "TFrmCadIntegContabil"},
        {"act_cadcbo", "CBO", "Cadastros Gerais", "TFrmCadCbo"},
        {"act_remoto", "Suporte remoto", "Ferramentas", ""},
        {"act_chat", "Chat on-line", "Ferramentas", ""},
        {"act_rel_per", "Relatório personalizado", "Relatórios", "TFrmFiltroRelPer"},
        {"act_pesquisamenu", "Pesquisa menu (F3)", "", ""},
        {"act_cad_nat_rubrica", "Natureza rubricas", "e-Social", "TFrmCadNatRubricas"},
        {"act_es_inicial", "Carga inicial", "e-Social", "TFrmESocial_Carga_inicial"},
        {"act_cad_lotacao_trib", "Lotação tributária", "Cadastros da Empresa", "TFrmCadLotacoesTrib"},
        {"act_horario", "Horários", "Cadastros da Empresa", "TFrmCadHorario"},
        {"act_horario_grade", "Turnos", "Cadastros da Empresa", "TFrmCadHorarioGrade"},
        {"act_qualificacao", "Qualificação", "e-Social", "TFrmQualificacao"},
        {"act_feriado", "Feriados", "Cadastros Gerais", "TFrmCadFeriado"},
        {"act_faltas", "Faltas", "Movimento", "TFrmMovFaltas"},
        {"act_impo_rais", "Arquivo RAIS", "Arquivos", "TfImportaRais"},
        {"act_es_gerenciador", "Eventos", "e-Social", "TFrmESocial_Carga_inicial"},
        {"act_avisoprevio", "Aviso prévio", "Movimento", "TFrmAvisoPrevio"},
        {"act_certificado", "Certificados", "e-Social", "TFrmESocial_Certificados"},
        {"act_preliminar", "Preliminar", "Cadastros da Empresa", "TFrmCadFunc_Preliminar"},
        {"act_pendencia", "Pendências", "e-Social", "TFrmESocial_Pendencia"},
        {"act_at_schema", "Atualiza Versão eSocial", "e-Social", "TFrmAtualizaESocialSchema"},
        {"act_pendencias", "Verifica pendências", "e-Social", "TFrmPendencias"},
        {"act_rel_ficha_conferencia", "Relatório ficha conferência", "e-Social", "TFrmRelFolha"},
        {"act_exec_script", "Executa Script", "", "TFrmExecuteScript"},
    };
    return t;
}

TEST(Acoes, TabelaComLegendaPaginaETela) {
    ASSERT_EQ(tabela().size(), 87u);
    ASSERT_EQ(Acoes().size(), 87);
    for (size_t i = 0; i < tabela().size(); ++i) {
        const LinhaAcao& l = tabela()[i];
        SCOPED_TRACE(l.nome);
        const DefinicaoAcao& a = Acoes()[static_cast<int>(i)];
        EXPECT_EQ(a.nome, QString::fromUtf8(l.nome));
        EXPECT_EQ(a.legenda, QString::fromUtf8(l.legenda));
        EXPECT_EQ(PaginaDaAcao(a.nome), QString::fromUtf8(l.pagina));
        EXPECT_EQ(a.tela, QString::fromUtf8(l.tela));
    }
    // Seven pages; every action on them exists; the choices of company and
    // month stand on the five pages of the registries, movement, reports
    // and files.
    QStringList paginas;
    for (const PaginaRibbon& p : PaginasRibbon()) {
        paginas << p.titulo;
        for (const GrupoRibbon& g : p.grupos)
            for (const QString& a : g.acoes) EXPECT_NE(Acao(a), nullptr) << a.toStdString();
    }
    EXPECT_EQ(paginas, (QStringList{CG, CE, MV, RL, AR, ES, FE}));
    int comEscolhas = 0;
    for (const PaginaRibbon& p : PaginasRibbon())
        for (const GrupoRibbon& g : p.grupos)
            if (g.acoes == QStringList{"act_selempresa", "act_selmesano"}) ++comEscolhas;
    EXPECT_EQ(comEscolhas, 5);
    EXPECT_EQ(Acao("act_pesquisamenu")->atalho, "F3");
    EXPECT_FALSE(Acao("act_backup")->verificaUsuario);
}

// ---- The window ----------------------------------------------------------------

class AcoesJanela : public teste::JanelaTeste {
protected:
    void SetUp() override {
        JanelaTeste::SetUp();
        if (HasFatalFailure()) return;
        QSet<QString> telas;
        for (const DefinicaoAcao& a : Acoes())
            if (!a.tela.isEmpty()) telas.insert(a.tela);
        for (const QString& t : telas) {
            RegistroTelas::Registra(t, [this](const ContextoTela& c) {
                abertas.push_back(c);
                return 0;
            });
            registradas << t;
        }
    }
    void TearDown() override {
        for (const QString& t : std::as_const(registradas)) RegistroTelas::Remove(t);
        InstalaServicosRelatorios(nullptr);
        JanelaTeste::TearDown();
    }
    std::vector<ContextoTela> abertas;
    QStringList registradas;
};

TEST_F(AcoesJanela, CadaFabricaRecebeEmpresaAnoEMesDoContexto) {
    struct Relatorios : ServicosRelatorios {
        bool AbreRelatorio(const QString& nome) override { return nome == "fo_ficha_conferencia.fr3"; }
    };
    InstalaServicosRelatorios(std::make_unique<Relatorios>());
    entra("ana");
    ASSERT_EQ(vIdEmpresa, idExemplo());
    vDataMovimento = QDate(2018, 1, 1);
    const int filial = vIdFilial;
    ASSERT_GT(filial, 0);
    msgs_->registros.clear();

    for (const LinhaAcao& l : tabela()) {
        if (!*l.tela) continue;
        SCOPED_TRACE(l.nome);
        abertas.clear();
        ASSERT_TRUE(janela->ExecutaAcao(l.nome));
        ASSERT_EQ(abertas.size(), 1u);
        const ContextoTela& c = abertas[0];
        EXPECT_EQ(c.acao, l.nome);
        EXPECT_EQ(c.tela, l.tela);
        const int empresa = c.acao == "act_CadEventos_Modelo" ? 0 : c.acao == "act_pendencia" ? -1 : idExemplo();
        EXPECT_EQ(c.p.empresa, empresa);
        EXPECT_EQ(c.p.ano, 2018);
        EXPECT_EQ(c.p.mes, 1);
        EXPECT_EQ(c.p.movimento, QDate(2018, 1, 1));
        EXPECT_EQ(c.p.filial, filial);
        EXPECT_EQ(c.p.conexao, dm_->nomeConexao());
        EXPECT_EQ(c.p.login, "ana");
        EXPECT_EQ(c.dono, janela.get());
    }
    EXPECT_TRUE(msgs_->registros.empty());

    // The fixed values some screens get.
    const auto aberta = [&](const char* acao) {
        abertas.clear();
        janela->ExecutaAcao(acao);
        return abertas.at(0);
    };
    EXPECT_EQ(aberta("act_eventos").extras.value("pTable"), "FO_EVENTOS");
    EXPECT_EQ(aberta("act_CadEventos_Modelo").extras.value("pTable"), "FO_EVENTOS_CAD_MODELO");
    EXPECT_EQ(aberta("act_es_inicial").p.processo, 2);
    EXPECT_EQ(aberta("act_es_gerenciador").p.processo, 3);
    EXPECT_EQ(aberta("act_calculo").p.descricao, "Cálculo referente Movimento: " + janela->textoCabecalho(1).mid(11));
    EXPECT_TRUE(aberta("act_dirf").modal);
    EXPECT_TRUE(aberta("act_at_schema").modal);
}

TEST_F(AcoesJanela, SemTelaEmConstrucaoESemEmpresaParam) {
    entra("ana");
    RegistroTelas::Remove("TFrmCadInss");
    EXPECT_TRUE(janela->ExecutaAcao("act_cad_inss"));
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0], (MensageiroGravador::Registro{IconeMensagem::Informacao, "Aviso", "Em construção"}));

    // The report that the ficha action shows is looked for first.
    msgs_->registros.clear();
    abertas.clear();
    EXPECT_TRUE(janela->ExecutaAcao("act_rel_ficha_conferencia"));
    EXPECT_TRUE(abertas.empty());
    EXPECT_EQ(msgs_->textos(), (std::vector<QString>{"Relatório não encontrado."}));

    // No company: the actions that need one stop before their screen.
    AplicaEmpresa(SelecaoEmpresa::Nenhuma());
    for (const char* a : {"act_emailagenda", "act_responsavel", "act_correcaosalario", "act_CredBanco"}) {
        SCOPED_TRACE(a);
        msgs_->registros.clear();
        abertas.clear();
        janela->ExecutaAcao(a);
        EXPECT_TRUE(abertas.empty());
        EXPECT_EQ(msgs_->textos(), (std::vector<QString>{"Nenhuma empresa selecionada."}));
    }
    abertas.clear();
    janela->ExecutaAcao("act_cad_funcionarios");
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].p.empresa, -1);
}

TEST_F(AcoesJanela, DireitosHabilitamSoAsAcoesPermitidas) {
    UsuarioUC perfil;
    perfil.nome = "Consulta";
    perfil.perfil = true;
    const int idPerfil = uc->Inclui(perfil);
    uc->GravaDireitos(idPerfil, {"act_cad_inss"});
    const int id = usuario("rui", [&](UsuarioUC& u) {
        u.privilegiado = false;
        u.idPerfil = idPerfil;
    });
    uc->GravaDireitos(id, {"act_calculo", "act_selempresa"});
    entra("rui");
    int habilitadas = 0;
    for (QAction* a : janela->acoes()) habilitadas += a->isEnabled() ? 1 : 0;
    EXPECT_EQ(habilitadas, 3);
    EXPECT_TRUE(janela->acao("act_cad_inss")->isEnabled());
    EXPECT_FALSE(janela->ExecutaAcao("act_cad_irrf"));
    EXPECT_TRUE(abertas.empty());
    EXPECT_TRUE(janela->ExecutaAcao("act_calculo"));
    for (QToolButton* b : janela->ribbon()->Botoes("act_cad_irrf")) EXPECT_FALSE(b->isEnabled());
    ASSERT_FALSE(janela->ribbon()->Botoes("act_calculo").isEmpty());
    EXPECT_TRUE(janela->ribbon()->Botoes("act_calculo")[0]->isEnabled());
    // The month section of the header runs nothing without its right.
    janela->clicaCabecalho(1);
    EXPECT_TRUE(msgs_->registros.empty());
}

// The notice of dismissal stands beside the calculation and the absences
// on the movement page: its button opens the screen, and without the
// action's right it is off.
TEST_F(AcoesJanela, AvisoPrevioNoGrupoDeCalculosDoMovimento) {
    const PaginaRibbon* movimento = nullptr;
    for (const PaginaRibbon& p : PaginasRibbon())
        if (p.titulo == MV) movimento = &p;
    ASSERT_TRUE(movimento);
    EXPECT_EQ(movimento->grupos.at(0).titulo, "Cálculos e lançamentos");
    EXPECT_EQ(movimento->grupos.at(0).acoes, (QStringList{"act_calculo", "act_faltas", "act_avisoprevio"}));

    entra("ana");
    QList<QToolButton*> botoes = janela->ribbon()->Botoes("act_avisoprevio");
    ASSERT_EQ(botoes.size(), 1);
    EXPECT_EQ(botoes[0]->text(), "Aviso prévio");
    botoes[0]->click();
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].tela, "TFrmAvisoPrevio");
    EXPECT_EQ(abertas[0].p.empresa, idExemplo());

    const int rui = usuario("rui", [&](UsuarioUC& u) { u.privilegiado = false; });
    uc->GravaDireitos(rui, {"act_calculo", "act_selempresa"});
    entra("rui");
    botoes = janela->ribbon()->Botoes("act_avisoprevio");
    ASSERT_EQ(botoes.size(), 1);
    EXPECT_FALSE(botoes[0]->isEnabled());
    abertas.clear();
    EXPECT_FALSE(janela->ExecutaAcao("act_avisoprevio"));
    EXPECT_TRUE(abertas.empty());
}

// Every way into a screen passes the rights: a look-up's registry button,
// another screen's button or the calculation screen open screens through
// the registry (Sessao::abre/Abre), never only through the main window's
// enabled actions.
TEST_F(AcoesJanela, TelaDeAcaoSemDireitoNaoAbrePorOutroCaminho) {
    const int rui = usuario("rui", [&](UsuarioUC& u) { u.privilegiado = false; });
    uc->GravaDireitos(rui, {"act_calculo", "act_selempresa"});
    const int bia = usuario("bia", [&](UsuarioUC& u) { u.privilegiado = false; });
    uc->GravaDireitos(bia, {"act_calculo", "act_selempresa", "act_cad_funcionarios"});
    RegistroTelas::Registra("TFrmSemAcao", [this](const ContextoTela& c) {
        abertas.push_back(c);
        return 0;
    });
    const auto abreDeOutraTela = [&](const char* tela) {
        abertas.clear();
        msgs_->registros.clear();
        SessaoDaJanela().abre(tela, ParametrosTela{}, nullptr);
        ContextoTela c;
        c.tela = tela;
        RegistroTelas::Abre(c);
        return abertas.size();
    };

    entra("rui");
    EXPECT_EQ(abreDeOutraTela("TFrmCadFuncionario"), 0u);
    EXPECT_EQ(msgs_->textos(), (std::vector<QString>{"Você não tem permissão para acessar esta tela.",
                                                      "Você não tem permissão para acessar esta tela."}));
    // A screen no action opens is the opening screen's business.
    EXPECT_EQ(abreDeOutraTela("TFrmSemAcao"), 2u);

    entra("bia");
    EXPECT_EQ(abreDeOutraTela("TFrmCadFuncionario"), 2u);
    EXPECT_TRUE(msgs_->registros.empty());
    RegistroTelas::Remove("TFrmSemAcao");
    janela.reset();  // the window gone, no user's rights linger
    EXPECT_TRUE(RegistroTelas::Permitida("TFrmCadFuncionario"));
}

TEST_F(AcoesJanela, PesquisaDoMenuSemBrancosAbreAAcao) {
    PesquisaMenu p;
    QList<ItemPesquisaMenu> itens;
    for (const DefinicaoAcao& a : Acoes()) itens.append({a.legenda, a.categoria, a.nome, a.dica});
    p.Carrega(itens);
    EXPECT_EQ(p.Visiveis().size(), 87);
    EXPECT_EQ(p.Visiveis().first().item, "Admissão e demissão");
    const auto acoes = [&](const QString& texto) {
        p.Filtra(texto);
        QStringList r;
        for (const auto& i : p.Visiveis()) r << i.acao;
        return r;
    };
    EXPECT_EQ(acoes("folha ponto"), (QStringList{"act_rel_folha_ponto"}));
    EXPECT_EQ(acoes("  FOLHAPONTO "), (QStringList{"act_rel_folha_ponto"}));
    EXPECT_EQ(acoes("inss"), (QStringList{"act_cad_inss", "act_inss"}));
    EXPECT_EQ(acoes("médias"), (QStringList{"act_mediassalariais"}));
    // Accents and case ignored on both sides.
    EXPECT_EQ(acoes("calc"), (QStringList{"act_calculo"}));
    EXPECT_EQ(acoes("CÁLCULO"), (QStringList{"act_calculo"}));
    EXPECT_EQ(acoes("medias salariais"), (QStringList{"act_mediassalariais"}));
    EXPECT_EQ(acoes("indices"), (QStringList{"act_indices"}));
    EXPECT_EQ(acoes("provisao/previsao"), (QStringList{"act_rel_ProvisaoFerDec"}));
    EXPECT_TRUE(acoes("nada disso").isEmpty());
    EXPECT_EQ(acoes("   ").size(), 87);

    // In the window: F3's action opens the panel; Enter runs the action
    // found, through the same checks as a click.
    entra("ana");
    ASSERT_TRUE(janela->ExecutaAcao("act_pesquisamenu"));
    EXPECT_TRUE(janela->PnlPesquisaMenu->isVisibleTo(janela.get()));
    janela->EdtPesquisaMenu->setText("folha ponto");
    EXPECT_EQ(janela->LstPesquisaMenu->count(), 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(janela->EdtPesquisaMenu, &enter);
    EXPECT_FALSE(janela->PnlPesquisaMenu->isVisibleTo(janela.get()));
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].tela, "TFrmRelFolhaPonto");
}

TEST_F(AcoesJanela, EnderecosSuporteEEstiloDoRibbon) {
    entra("ana");
    janela->ExecutaAcao("act_site_zorv");
    janela->ExecutaAcao("act_guia");
    janela->ExecutaAcao("act_chat");
    EXPECT_EQ(enderecos, (QList<QUrl>{QUrl(RevendaAtual().enderecos.site), QUrl(RevendaAtual().enderecos.guia),
                                      QUrl(RevendaAtual().enderecos.chat)}));

    // Remote support not installed: offered, and the installer opened on yes.
    qputenv("ZORV_PASTA_PROGRAMAS", (pasta() + "/programas").toUtf8());
    enderecos.clear();
    msgs_->respostas = {true};
    janela->ExecutaAcao("act_remoto");
    qunsetenv("ZORV_PASTA_PROGRAMAS");
    EXPECT_EQ(msgs_->registros.back().texto, "O suporte remoto não está instalado,\r\ndeseja instalar agora?");
    EXPECT_EQ(enderecos, (QList<QUrl>{QUrl(RevendaAtual().enderecos.instaladorRemoto)}));

    janela->ExecutaAcao("act_obsidian");
    EXPECT_EQ(janela->lbl_salva_ribbon_style->text(), "RibbonObsidianStyle");
    EXPECT_EQ(janela->ribbon()->estilo(), "RibbonObsidianStyle");
}

TEST_F(AcoesJanela, BotoesDoRibbonNuncaCortamALegenda) {
    entra("ana");
    int botoes = 0;
    for (const DefinicaoAcao& a : Acoes())
        for (QToolButton* b : janela->ribbon()->Botoes(a.nome)) {
            ++botoes;
            EXPECT_GE(b->minimumWidth(), b->sizeHint().width()) << a.nome.toStdString();
        }
    EXPECT_GT(botoes, 85);
    // A caption changed later (a reseller's site) widens its button.
    janela->acao("act_site_zorv")->setText("Site Revenda de Nome Bem Mais Comprido");
    for (QToolButton* b : janela->ribbon()->Botoes("act_site_zorv")) {
        EXPECT_GE(b->minimumWidth(), b->sizeHint().width());
        EXPECT_GT(b->minimumWidth(), 100);
    }
}

// An icon's picture at one size, to compare icons by what they show.
QByteArray imagem(const QIcon& icone, int tamanho = 24) {
    const QImage i = icone.pixmap(QSize(tamanho, tamanho)).toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
}

TEST_F(AcoesJanela, CadaAcaoTemSeuProprioIconeEOProgramaOSeu) {
    entra("ana");
    const QByteArray generico = imagem(janela->style()->standardIcon(QStyle::SP_FileIcon));
    // No two actions show the same picture, and none the style's plain file.
    QHash<QByteArray, QString> donos;
    for (const DefinicaoAcao& a : Acoes()) {
        const QIcon icone = janela->acao(a.nome)->icon();
        ASSERT_FALSE(icone.isNull()) << a.nome.toStdString();
        const QByteArray i = imagem(icone);
        EXPECT_NE(i, generico) << a.nome.toStdString();
        EXPECT_FALSE(donos.contains(i)) << a.nome.toStdString() << " = " << donos.value(i).toStdString();
        donos.insert(i, a.nome);
        // The large ribbon buttons draw from the set's 48 pixel picture.
        EXPECT_TRUE(icone.availableSizes().contains(QSize(48, 48))) << a.nome.toStdString();
        for (QToolButton* b : janela->ribbon()->Botoes(a.nome)) EXPECT_EQ(imagem(b->icon()), i) << a.nome.toStdString();
    }
    EXPECT_EQ(donos.size(), Acoes().size());

    // The program's own icon: on the Menu button (no longer Qt's) and on the
    // windows once the main window shows.
    const QIcon folha = IconePrograma("folha");
    ASSERT_FALSE(folha.isNull());
    EXPECT_EQ(imagem(janela->ribbon()->botaoMenu()->icon()), imagem(folha));
    EXPECT_NE(imagem(janela->ribbon()->botaoMenu()->icon()), imagem(janela->style()->standardIcon(QStyle::SP_TitleBarMenuButton)));
    janela->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(imagem(QApplication::windowIcon(), 32), imagem(folha, 32));
    EXPECT_EQ(imagem(janela->windowIcon(), 16), imagem(folha, 16));
    // The side programs have theirs; another name has none.
    for (const char* p : {"Mudalor", "Plenvik"}) {
        EXPECT_FALSE(IconePrograma(p).isNull()) << p;
        EXPECT_NE(imagem(IconePrograma(p)), imagem(folha)) << p;
    }
    EXPECT_NE(imagem(IconePrograma("Mudalor")), imagem(IconePrograma("Plenvik")));
    EXPECT_TRUE(IconePrograma("outro").isNull());
}

TEST_F(AcoesJanela, CadaPaginaDoRibbonCabeEm1366SemRolagem) {
    entra("ana");
    TRibbon* r = janela->ribbon();
    janela->showNormal();
    janela->resize(1366, 740);
    QCoreApplication::processEvents();
    ASSERT_GE(r->width(), 1300);
    QTabWidget* abas = r->abas();
    for (int i = 0; i < abas->count(); ++i) {
        abas->setCurrentIndex(i);
        QCoreApplication::processEvents();
        auto* rolagem = qobject_cast<QScrollArea*>(abas->widget(i));
        ASSERT_TRUE(rolagem);
        EXPECT_LE(r->LarguraPagina(i), rolagem->viewport()->width()) << abas->tabText(i).toStdString();
        EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0) << abas->tabText(i).toStdString();
        // Every button inside the page, with its whole caption.
        for (QToolButton* b : rolagem->widget()->findChildren<QToolButton*>()) {
            const QString nome = b->property("acao").toString();
            const QRect noViewport(b->mapTo(rolagem->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(rolagem->viewport()->rect().contains(noViewport)) << nome.toStdString();
            EXPECT_GE(b->width(), b->sizeHint().width()) << nome.toStdString();
            EXPECT_EQ(QString(b->text()).replace('\n', ' '), janela->acao(nome)->text()) << nome.toStdString();
        }
    }
    // The reports page is the widest: some of its groups take small buttons,
    // and on a wide screen none does.
    const int relatorios = 3;
    ASSERT_EQ(abas->tabText(relatorios), "Relatórios");
    const auto pequenos = [&] {
        int n = 0;
        for (QToolButton* b : abas->widget(relatorios)->findChildren<QToolButton*>())
            n += b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? 1 : 0;
        return n;
    };
    EXPECT_GT(pequenos(), 0);
    janela->resize(2400, 740);
    QCoreApplication::processEvents();
    EXPECT_EQ(pequenos(), 0);
}

TEST_F(AcoesJanela, RevendaDesligaOSuporteDoFabricante) {
    QFile(pastaPrograma_ + "logo.jpg").open(QIODevice::WriteOnly);
    janela = std::make_unique<TFrmPrincipal>(*dm_, pastaPrograma_);
    janela->loginAutomatico = false;
    janela->abreEndereco = [this](const QUrl& u) { enderecos << u; };
    entra("ana");
    EXPECT_EQ(janela->vRevenda, "1");
    for (const char* a : {"act_suporte", "act_remoto", "act_chat"}) EXPECT_FALSE(janela->acao(a)->isEnabled()) << a;
    EXPECT_EQ(janela->acao("act_site_zorv")->text(), "Site Veldana");
    // The users screen re-applies the rights, not the maker's support.
    janela->dialogoUsuarios = [] {};
    janela->ExecutaAcao("act_user");
    EXPECT_FALSE(janela->acao("act_suporte")->isEnabled());
    janela->ExecutaAcao("act_site_zorv");
    ASSERT_EQ(enderecos.size(), 1);
    EXPECT_EQ(enderecos.front().toString().toStdString(), janela->revenda().enderecos.siteRevenda1.toStdString());
}

// ---- Reseller settings ----------------------------------------------------------

TEST(Revenda, ConfigIniELogo) {
    struct Caso {
        const char* nome;
        bool logo;
        QByteArray config;  // empty: no file
        QString revenda, nomeRevenda, codigoGravado;
        bool mostraLogo;
    } casos[] = {
        {"nada", false, {}, "0", "Corvanta", "", false},
        {"logo sem Config.ini", true, {}, "1", "Veldana", "1", true},
        {"Veldana sem código", true, "[REVENDA]\r\nNOME=veldana\r\nCODIGO=\r\n", "1", "Veldana", "1", true},
        {"código 3", true, "[REVENDA]\r\nCODIGO=3\r\n", "3", "", "3", true},
        {"código 2", true, "[REVENDA]\r\nCODIGO=2\r\n", "2", "Brumestal", "2", true},
        {"código sem logo", false, "[REVENDA]\r\nCODIGO=2\r\n", "0", "Corvanta", "2", false},
        {"código zero", true, "[REVENDA]\r\nCODIGO=0\r\n", "0", "Corvanta", "0", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir d;
        const QString pasta = d.path() + "/";
        if (c.logo) QFile(pasta + "logo.jpg").open(QIODevice::WriteOnly);
        if (!c.config.isEmpty()) {
            QFile f(pasta + "Config.ini");
            f.open(QIODevice::WriteOnly);
            f.write(c.config);
        }
        const ConfiguracaoRevenda r = CarregaRevenda(pasta);
        EXPECT_EQ(r.vRevenda, c.revenda);
        EXPECT_EQ(r.vNomeRevenda, c.nomeRevenda);
        EXPECT_EQ(r.mostraLogo, c.mostraLogo);
        ArquivoIni ini;
        ini.carregar(pasta + "Config.ini");
        EXPECT_EQ(ini.valor("REVENDA", "CODIGO"), c.codigoGravado);
        if (c.revenda == "3" || c.revenda == "0") { EXPECT_EQ(r.paginaDesktop, r.enderecos.desktop + "folha"); }
    }
}

}  // namespace
