// The pending-data manager on a private template copy: a double click on a
// line opens that table's registry screen with its values (fake factories
// record them), the grid's bands and bold message, the timer, the pause of
// the engine, and the printed list read back with pdftotext.
#include "exportacao.h"
#include "agenda_esocial.h"
#include "frm_esocial_pendencia.h"
#include "gerenciador_esocial.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "servicos.h"
#include "teste_relatorios.h"

#include <QMouseEvent>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

const QStringList kTelas{"TFrmCadEmpresa",  "TFrmCadEstabelecimento", "TFrmCadRespArquivos",
                         "TFrmCadEventos",  "TFrmCadFuncoes",         "TFrmCadLotacoesTrib",
                         "TFrmCadHorario",  "TFrmCadSindicatos",      "TFrmCadFuncionario"};

class TelaPendencias : public RelatorioTeste {
protected:
    void SetUp() override {
        RelatorioTeste::SetUp();
        if (HasFatalFailure()) return;
        exec("update empresas set emp_ativa_esocial = 1 where id_empresa = 1");
        exec("update empresas set esocial_ind_coop = 4 where id_empresa = 1");
        exec("update filiais set perc_fap = null where id_filial = 1");
        sessao.conexao = nomeConexao();
        sessao.empresa = 1;
        sessao.filial = 1;
        sessao.movimento = QDate(2026, 11, 1);
        QDir().mkpath(schemas.path() + "/v2_04_02");
        for (const QString& t : kTelas)
            RegistroTelas::Registra(t, [this](const ContextoTela& c) {
                abertas.push_back(c);
                return 0;
            });
    }
    void TearDown() override {
        for (const QString& t : kTelas) RegistroTelas::Remove(t);
        RelatorioTeste::TearDown();
    }
    std::unique_ptr<TFrmESocial_Pendencia> tela() {
        auto f = std::make_unique<TFrmESocial_Pendencia>();
        f->sessao = sessao;
        f->empresaChamada = -1;
        f->hoje = [] { return QDate(2026, 11, 4); };
        f->pastaSchemas = (schemas.path() + "/v2_04_02/").toStdString();
        f->CarregarEmpresas();
        return f;
    }
    int linhaDaTabela(const TFrmESocial_Pendencia& f, const QString& tabela) {
        const auto& linhas = f.resultado().linhas;
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].tabela == tabela) return i;
        return -1;
    }

    Sessao sessao;
    QTemporaryDir schemas;
    std::vector<ContextoTela> abertas;
};

TEST_F(TelaPendencias, CadastroDeCadaTabelaComSeusValores) {
    auto f = tela();
    struct Caso {
        const char* tabela;
        int id;
        const char* tela;
        int empresa, filial, codigo;
        QVariantMap extras;
    } casos[] = {
        {"EMPRESAS", 1, "TFrmCadEmpresa", 1, 1, 1, {}},
        {"FILIAIS", 1, "TFrmCadEstabelecimento", 1, 1, 1, {{"pNovoItem", false}}},
        {"FO_RESP_ARQUIVOS", 7, "TFrmCadRespArquivos", 1, 1, 7, {{"pEsocial", -1}}},
        {"FO_EVENTOS", 105, "TFrmCadEventos", 1, 1, 105, {{"pTable", "FO_EVENTOS"}}},
        {"FO_FUNCOES", 3, "TFrmCadFuncoes", 1, 1, 3, {}},
        {"FO_LOTACAO_TRIBUTARIA", 2, "TFrmCadLotacoesTrib", 1, 1, 2, {}},
        {"FO_HORARIO", 4, "TFrmCadHorario", 1, 1, 4, {}},
        {"FO_SINDICATOS", 5, "TFrmCadSindicatos", 1, 1, 5, {}},
        {"FO_FUNCIONARIOS", 2, "TFrmCadFuncionario", 1, 1, 2, {}},
        {"FO_FUNCIONARIOS_DEP", 2, "TFrmCadFuncionario", 1, 1, 2, {}},
        {"FO_FUNCIONARIOS_AFAST", 2, "TFrmCadFuncionario", 1, 1, 2, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        abertas.clear();
        f->AbrirCadastro(c.tabela, c.id, 1);
        ASSERT_EQ(abertas.size(), 1u);
        const ContextoTela& a = abertas[0];
        EXPECT_EQ(a.tela, c.tela);
        EXPECT_EQ(a.sessao.empresa, c.empresa);
        EXPECT_EQ(a.sessao.filial, c.filial);
        EXPECT_EQ(a.p.codigo, c.codigo);
        EXPECT_EQ(a.sessao.movimento, QDate(2026, 11, 1));  // the employee's pAno and pMes
        for (auto it = c.extras.begin(); it != c.extras.end(); ++it) EXPECT_EQ(a.extras.value(it.key()), it.value());
    }

    // The employee's establishment comes from his row.
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf, ativa) "
         "values (2, 1, 2, 'Filial dois', 1, '11.222.333/0001-81', 1)");
    exec("update fo_funcionarios set id_filial = 2 where id_funcionario = 3");
    abertas.clear();
    f->AbrirCadastro("FO_FUNCIONARIOS_DEP", 3, 1);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].sessao.filial, 2);

    // A real double click on a line of the grid opens its record.
    f->MarcaEmpresa(0, true);
    f->btnAnalisarClick();
    const int linha = linhaDaTabela(*f, "FILIAIS");
    ASSERT_GE(linha, 0);
    abertas.clear();
    emit f->grdPendencias->cellDoubleClicked(linha, 2);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].tela, "TFrmCadEstabelecimento");
    EXPECT_EQ(abertas[0].sessao.filial, 1);
    // The company and the establishment open on the failing field's tab.
    EXPECT_EQ(abertas[0].extras.value("pCampo").toString(), "PERC_FAP");
    const int coop = linhaDaTabela(*f, "EMPRESAS");
    ASSERT_GE(coop, 0);
    abertas.clear();
    emit f->grdPendencias->cellDoubleClicked(coop, 3);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].tela, "TFrmCadEmpresa");
    EXPECT_FALSE(f->resultado().linhas[coop].campo.isEmpty());
    EXPECT_EQ(abertas[0].extras.value("pCampo").toString(), f->resultado().linhas[coop].campo);
}

// The ticked companies are analysed; the lines show in two bands by company
// with the message in bold; the timer comes back after the analysis, one
// minute first and then ten.
TEST_F(TelaPendencias, AnaliseFaixasETimer) {
    auto f = tela();
    ASSERT_EQ(f->empresas().size(), 1);
    f->btnAnalisarClick();
    EXPECT_TRUE(f->resultado().linhas.isEmpty());  // nothing ticked
    EXPECT_EQ(f->btnSelecionar->text(), "Selecionar todos");
    f->btnSelecionarClick();
    EXPECT_EQ(f->btnSelecionar->text(), "Desmarcar todos");

    EXPECT_EQ(f->tmrAnalise->interval(), 60000);
    f->tmrAnalise->start();
    f->tmrAnaliseTimer();  // the automatic analysis
    const auto& linhas = f->resultado().linhas;
    ASSERT_FALSE(linhas.isEmpty());
    ASSERT_EQ(f->grdPendencias->rowCount(), linhas.size());
    EXPECT_EQ(f->grdPendencias->item(0, 3)->text(), linhas[0].Descricao);
    EXPECT_TRUE(f->grdPendencias->item(0, 3)->font().bold());
    EXPECT_FALSE(f->grdPendencias->item(0, 2)->font().bold());
    EXPECT_EQ(linhas[0].Cor, 1);
    EXPECT_EQ(f->grdPendencias->item(0, 1)->background().color(), QColor(Qt::white));
    EXPECT_FALSE(f->btnRelatorio->isHidden());
    EXPECT_TRUE(f->pnlEmpresas->isEnabled());
    EXPECT_TRUE(f->tmrAnalise->isActive());
    EXPECT_EQ(f->tmrAnalise->interval(), 600000);

    // Unticked, the timer analyses no more.
    f->chkAtualizar->setChecked(false);
    exec("update empresas set esocial_ind_coop = 1 where id_empresa = 1");
    const qsizetype antes = linhas.size();
    f->tmrAnaliseTimer();
    EXPECT_EQ(f->resultado().linhas.size(), antes);

    // The companies out of eSocial have no analysis.
    f->rbNaoSelecionado->setChecked(true);
    EXPECT_TRUE(f->btnAnalisar->isHidden());
    EXPECT_FALSE(f->tmrAnalise->isActive());
    EXPECT_TRUE(f->empresas().isEmpty());
}

// The search locates a company by name or code, with the text bound; a
// double click on a company opens its registry and leaves it ticked.
TEST_F(TelaPendencias, PesquisaEDuploCliqueNaEmpresa) {
    exec("insert into empresas (id_empresa, cod_emp, nome, arred_mensalista, arred_horista, emp_ativa_folha, "
         "emp_ativa_esocial) values (2, 7, 'Padaria Bom Dia Ltda', 0, 0, 1, 1)");
    auto f = tela();
    ASSERT_EQ(f->empresas().size(), 2);
    const int padaria = f->empresas()[0].id == 2 ? 0 : 1;
    f->PesquisaEmpresa("bom dia");
    EXPECT_EQ(f->grdEmpresas->currentRow(), padaria);
    f->PesquisaEmpresa("exemplo");
    EXPECT_EQ(f->grdEmpresas->currentRow(), 1 - padaria);
    f->PesquisaEmpresa("7");
    EXPECT_EQ(f->grdEmpresas->currentRow(), padaria);
    f->PesquisaEmpresa("d'agua");  // nothing found, nothing broken
    EXPECT_EQ(f->grdEmpresas->currentRow(), padaria);

    emit f->grdEmpresas->cellDoubleClicked(padaria, 1);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].tela, "TFrmCadEmpresa");
    EXPECT_EQ(abertas[0].sessao.empresa, 2);
    EXPECT_TRUE(f->empresas()[padaria].selecionado);
    EXPECT_FALSE(f->empresas()[1 - padaria].selecionado);
}

// A line of an employee opens his registry on the failing field; one of his
// dependants or leaves on their tab.
TEST_F(TelaPendencias, DuploCliqueAbreOFuncionarioNoCampo) {
    exec("update fo_funcionarios set funnasc_cmucod = 0 where id_funcionario = 2");
    auto f = tela();
    f->MarcaEmpresa(0, true);
    f->btnAnalisarClick();
    const auto& linhas = f->resultado().linhas;
    int linha = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].tabela == "FO_FUNCIONARIOS" && linhas[i].id == 2 && linhas[i].campo == "FUNNASC_CMUCOD") linha = i;
    ASSERT_GE(linha, 0);
    EXPECT_TRUE(linhas[linha].Descricao.endsWith(": Cidade nascimento")) << linhas[linha].Descricao.toStdString();
    EXPECT_FALSE(linhas[linha].Descricao.contains("(2)"));
    abertas.clear();
    emit f->grdPendencias->cellDoubleClicked(linha, 3);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].tela, "TFrmCadFuncionario");
    EXPECT_EQ(abertas[0].p.codigo, 2);
    EXPECT_EQ(abertas[0].extras.value("pCampo").toString(), "FUNNASC_CMUCOD");

    struct Caso {
        const char* tabela;
        int pagina;
    };
    for (const Caso c : {Caso{"FO_FUNCIONARIOS_DEP", kPaginaDependentes}, Caso{"FO_FUNCIONARIOS_AFAST", kPaginaAfastamentos}}) {
        abertas.clear();
        f->AbrirCadastro(c.tabela, 2, 1, "FDPCON");
        ASSERT_EQ(abertas.size(), 1u);
        EXPECT_EQ(abertas[0].extras.value("pPagina").toInt(), c.pagina) << c.tabela;
        EXPECT_FALSE(abertas[0].extras.contains("pCampo"));
    }
}

// A check that finds nothing says so beside "Analisar"; a later one with
// lines takes the text away.
TEST_F(TelaPendencias, SemPendenciasDizQueNaoHaNada) {
    exec("update log_es_campos set obrigatorio = 0");
    auto f = tela();
    f->MarcaEmpresa(0, true);
    f->btnAnalisarClick();
    ASSERT_TRUE(f->resultado().semPendencias());
    EXPECT_FALSE(f->lblProgresso->isHidden());
    EXPECT_EQ(f->lblProgresso->text(), kNadaPendente);
    EXPECT_EQ(f->grdPendencias->rowCount(), 0);

    exec("update log_es_campos set obrigatorio = 1");
    f->btnAnalisarClick();
    EXPECT_FALSE(f->resultado().linhas.isEmpty());
    EXPECT_TRUE(f->lblProgresso->isHidden());
}

// The real scheduler behind the hint and the manager's "Enviar": the double
// click stops both timers (no pass starts however long one waits), the
// screen closes, and "Enviar" starts a pass; a pass running at the double
// click goes to its end and arms the next one.
TEST_F(TelaPendencias, DuploCliqueNoAvisoParaOMotor) {
    struct Executor : ExecutorPassagens {
        void Inicia(TipoPassagemESocial tipo, const Sessao&, QObject*, std::function<void()> f) override {
            iniciadas.push_back(tipo);
            fim = std::move(f);
        }
        void Interrompe() override {}
        bool Espera(int) override { return !fim; }
        bool Aguarda(int) override { return !fim; }
        void termina() { std::exchange(fim, nullptr)(); }
        std::vector<TipoPassagemESocial> iniciadas;
        std::function<void()> fim;
    };
    auto relogio = std::make_shared<RelogioManual>();
    auto executor = std::make_unique<Executor>();
    Executor& passagens = *executor;
    TAgendaESocial agenda(relogio, std::move(executor));
    auto espera = [&](qint64 ms) {
        relogio->avanca(ms);
        agenda.Processa();
    };
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);

    ASSERT_TRUE(agenda.Inicia(TAgendaESocial::kVersaoMinima));
    {
        auto f = tela();
        QCoreApplication::sendEvent(f->lblDuploClique, &duplo);
        EXPECT_EQ(f->lblDuploClique->text(), "Paralizado e-Social");
    }
    EXPECT_FALSE(agenda.pausada());
    espera(10 * 60 * 1000);
    EXPECT_TRUE(passagens.iniciadas.empty());

    // "Enviar" of the manager, after the screen was closed.
    GerenciadorESocial gerenciador(sessao, kModoEventos);
    gerenciador.Enviar();
    espera(TAgendaESocial::kIntervaloEnvioMs);
    ASSERT_EQ(passagens.iniciadas.size(), 1u);
    EXPECT_EQ(passagens.iniciadas[0], TipoPassagemESocial::Envio);

    // A double click while that pass runs: it ends and arms the query.
    {
        auto f = tela();
        QCoreApplication::sendEvent(f->lblDuploClique, &duplo);
    }
    passagens.termina();
    espera(TAgendaESocial::kIntervaloConsultaMs);
    ASSERT_EQ(passagens.iniciadas.size(), 2u);
    EXPECT_EQ(passagens.iniciadas[1], TipoPassagemESocial::Consulta);
}

// The seeded template prints the lines under the parent's titles.
TEST_F(TelaPendencias, RelatorioDasPendencias) {
    auto f = tela();
    f->MarcaEmpresa(0, true);
    f->btnAnalisarClick();
    ASSERT_FALSE(f->resultado().linhas.isEmpty());

    // Without the report host the template is not found.
    f->btnRelatorioClick();
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    EXPECT_EQ(msgs_->registros[0].texto, "Relatório não encontrado.");

    const QString arquivo = pasta() + "/pendencias.pdf";
    TRelatorios::GanchoPreview = [&](TRelatorios& r) { rel::ExportaPdf(r.Paginas(), arquivo); };
    f->relatorios = relatorios_.get();
    f->btnRelatorioClick();
    const QString texto = paginasPdf(arquivo).join("\n");
    for (const char* esperado : {"E-Social relatório de pendências", "Empresa", "Local", "Mensagem",
                                 "(1) Cooperativa", "Empresa->Dados", "(1) % FAP"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(msgs_->registros.size(), 1u);
}

}  // namespace
