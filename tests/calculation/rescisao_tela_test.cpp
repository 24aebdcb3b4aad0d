// The termination tab driven headless through ControleCalculo: the note of
// the proportional notice and the indemnified days it proposes, the date
// proposals, the checks before a run, the notice type, the reasons of a
// category, the union base date, the run and the undo.
#include "fixture_calculo.h"

#include "aba_rescisao.h"
#include "arquivos_rescisao_aba.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "frm_calculo.h"
#include "frm_calculo_lanc.h"
#include "frm_localizar.h"
#include "frm_pesq_padrao.h"
#include "mensageiro_qt.h"
#include "mensagens.h"
#include "tela_real.h"

#include "teste_widgets.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace zorv;
using zorv::teste::M;

QDate D(int d, int m, int a) { return QDate(a, m, d); }

class RescisaoTela : public zorv::teste::FixtureCalculo {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        // The rubric look-up reads the main window's connection and lists
        // its company's rubrics.
        zorv::vConexaoSql = nomeConexao();
        zorv::vIdEmpresa = empresa;
    }
    void TearDown() override {
        zorv::LimpaContexto();
        FixtureCalculo::TearDown();
    }
    int empregado(QDate admissao, QString categoria = QStringLiteral("101")) {
        const int f = admite({.admissao = admissao, .salario = M("2400"), .categoria = categoria});
        exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
             "VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1), ?, ?, 1)",
             {f, D(1, 2, 2024)});
        return f;
    }
    // The calculation screen's parameters for June 2024.
    ParametrosTela junho(bool comDescricao = true) const {
        ParametrosTela p;
        p.conexao = nomeConexao();
        p.empresa = empresa;
        p.ano = 2024;
        p.mes = 6;
        if (comDescricao) p.descricao = QStringLiteral("Cálculo referente 06/2024");
        return p;
    }
    // The tab of June 2024 open on the employee.
    std::unique_ptr<ControleCalculo> tela(int f) {
        auto c = std::make_unique<ControleCalculo>(sessaoDoMes(2024, 6));
        EXPECT_TRUE(c->FormShow());
        c->MudaAba(ControleCalculo::AbaRescisao);
        c->MudaFuncionario(c->dm.IndiceFuncionario(f));
        return c;
    }
    // A dismissal on Friday 14/06/2024 with the notice that day, every field
    // filled as the helpers fill them.
    void preenche(ControleRescisao& r, int motivo = 2) {
        r.EscolheMotivo(motivo);
        r.campos.afastamento = QDate();
        r.campos.aviso = D(14, 6, 2024);
        r.EntraAfastamento();
        r.SaiAfastamento();
        r.SaiDiasIndenizados();
        r.EntraPagamento();
    }
    int rescisoes(int f) {
        return escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = ?", {f}).toInt();
    }
};

TEST_F(RescisaoTela, AvisoProporcionalNaSaidaDoAfastamento) {
    const QString kAcrescidos = "Serão acrescidos dias de aviso prévio indenizado por tempo de serviço.";
    struct Caso {
        QDate admissao;
        int motivo;
        int anos, adicionais;  // 0 adicionais: no note of extra days
        int indenizados;       // the field afterwards
    } casos[] = {
        // the indemnified notice is the whole of it: 30 days + 3 a year
        {D(15, 3, 2014), 2, 10, 30, 60},
        {D(15, 3, 1999), 2, 25, 60, 90},
        {D(15, 3, 2014), 7, 0, 0, 0},  // resignation: no note, the field left alone
        // the notice the calculation does not pay, the note does not grant:
        // death (10) and the fixed term's end (6, CLT art. 487 is for
        // contracts without a term)
        {D(15, 3, 2014), 10, 0, 0, 0},
        {D(15, 3, 2014), 6, 0, 0, 0},
        // four months of service: the 30 days of CLT art. 487 II, no extra
        // ones (Lei 12.506/2011 adds 3 days a whole year)
        {D(1, 2, 2024), 2, 0, 0, 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.admissao.toString("dd/MM/yyyy").toStdString() + " motivo " + std::to_string(c.motivo));
        const int f = empregado(c.admissao);
        auto t = tela(f);
        ControleRescisao& r = t->rescisaoAba;
        r.EscolheMotivo(c.motivo);
        r.campos.afastamento = D(10, 6, 2024);
        GravadorDeMensagens g;
        r.SaiAfastamento();
        EXPECT_EQ(r.campos.diasIndenizados, c.indenizados);
        ASSERT_FALSE(r.campos.informativo.isEmpty());
        EXPECT_EQ(r.campos.informativo.first(), "Data de Admissão: " + c.admissao.toString("dd/MM/yyyy"));
        if (c.adicionais) {
            EXPECT_TRUE(r.campos.informativo.last().contains(QString("trabalhou %1 ano(s) adicional de %2 dias, totalizando %3 dias")
                                                                 .arg(c.anos)
                                                                 .arg(c.adicionais)
                                                                 .arg(30 + c.adicionais)))
                << r.campos.informativo.join('|').toStdString();
            EXPECT_EQ(g->textos(), std::vector<QString>{kAcrescidos});
        } else {
            // the admission, and the right to the 30 days when there is one
            EXPECT_EQ(r.campos.informativo.size(), c.indenizados ? 3 : 1) << r.campos.informativo.join('|').toStdString();
            EXPECT_TRUE(g->textos().empty());
        }
    }
}

// A fixed-term contract ended early by the employer pays the article-479
// indemnity and no notice, unless it carries the article-481 clause (CLT
// art. 481: the rules of a contract without a term apply): the note grants
// the notice while the box is ticked, as the calculation pays it.
TEST_F(RescisaoTela, ClausulaDoArtigo481NaNota) {
    const int f = empregado(D(15, 3, 2014));
    auto t = tela(f);
    ControleRescisao& r = t->rescisaoAba;
    r.EscolheMotivo(3);
    r.campos.afastamento = D(10, 6, 2024);
    GravadorDeMensagens g;
    r.SaiAfastamento();
    EXPECT_EQ(r.campos.informativo.size(), 1) << r.campos.informativo.join('|').toStdString();
    EXPECT_EQ(r.campos.diasIndenizados, 0);
    r.MarcaArtigo481(true);
    EXPECT_TRUE(r.campos.informativo.contains("Direito ao aviso prévio indenizado: 30 dias"))
        << r.campos.informativo.join('|').toStdString();
    EXPECT_EQ(r.campos.diasIndenizados, 0);  // the days stay as typed
    r.MarcaArtigo479(true);
    EXPECT_FALSE(r.campos.artigo481);
    EXPECT_EQ(r.campos.informativo.size(), 1);
    EXPECT_TRUE(g->registros.empty());
}

TEST_F(RescisaoTela, AvisoProporcionalPagaOAvisoInteiro) {
    // Admitted on 01/02/2021, dismissed on 14/06/2024 with the notice that
    // day: 3 whole years, 30 + 9 = 39 days of indemnified notice, the
    // projection 39 days after the departure, 23/07/2024.
    const int f = empregado(D(1, 2, 2021));
    auto t = tela(f);
    ControleRescisao& r = t->rescisaoAba;
    GravadorDeMensagens g;
    g->respostaPadrao = true;
    preenche(r);
    EXPECT_TRUE(r.campos.informativo.last().contains("totalizando 39 dias")) << r.campos.informativo.join('|').toStdString();
    EXPECT_EQ(r.campos.diasIndenizados, 39);
    EXPECT_EQ(r.campos.projecao, D(23, 7, 2024));
    ASSERT_TRUE(r.Calcular());
    // 26 = 2400.00 / 30 x 39 = 80.00 x 39 = 3120.00;
    // 43 = 2400.00 / 12 x 2 = 400.00: projected to 23/07, June reaches
    // its 15 days and July 23 (the 15-day rule, as the vacation's 79);
    // 79: the open period from 01/02/2024 has 4 twelfths (10 days) on
    // 14/06 and 6 (15 days) on 23/07: 5 days x 80.00 = 400.00
    const auto l26 = linha(1, f, 26, 2024, 6);
    ASSERT_TRUE(l26.has_value());
    EXPECT_EQ(l26->valor, M("3120.00"));
    EXPECT_EQ(l26->referencia, M("39"));
    EXPECT_EQ(valor(1, f, 43, 2024, 6), M("400.00"));
    EXPECT_EQ(valor(1, f, 79, 2024, 6), M("400.00"));
    EXPECT_EQ(escalar("SELECT AVP_INDENIZADO FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = ?", {f}).toInt(), 39);
    EXPECT_EQ(escalar("SELECT DT_PROJECAO FROM FO_FUNCIONARIOS_RESC WHERE ID_FUNCIONARIO = ?", {f}).toDate(),
              D(23, 7, 2024));

    // With a worked notice the 30 days are worked: only the 9 extra days
    // are indemnified.
    r.campos.tipoAviso = TipoAviso::Trabalhado;
    r.campos.diasIndenizados = 0;
    r.campos.diasTrabalhados = 30;
    r.SaiAfastamento();
    EXPECT_EQ(r.campos.diasIndenizados, 9);
    EXPECT_EQ(r.campos.projecao, D(23, 6, 2024));
}

// A worked notice given on 11/05/2024, 30 days worked (CLT art. 487): the
// departure is 11/05 + 30 = 10/06/2024 and the contract ends there, unless
// extra days are indemnified (Lei 12.506/2011, 3 days a whole year of
// service, paid beyond the 30 worked ones):
// - admitted 01/02/2024, no whole year: projection 10/06/2024;
// - admitted 15/03/2014, 10 whole years on 11/05: 30 extra days, projection
//   10/06 + 30 = 10/07/2024.
TEST_F(RescisaoTela, AvisoTrabalhadoProjetaNoAfastamento) {
    const struct {
        QDate admissao;
        int indenizados;
        QDate projecao;
    } casos[] = {{D(1, 2, 2024), 0, D(10, 6, 2024)}, {D(15, 3, 2014), 30, D(10, 7, 2024)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.admissao.toString("dd/MM/yyyy").toStdString());
        auto t = tela(empregado(c.admissao));
        ControleRescisao& r = t->rescisaoAba;
        GravadorDeMensagens g;
        r.EscolheMotivo(2);
        r.MudaTipoAviso(TipoAviso::Trabalhado);
        r.campos.aviso = D(11, 5, 2024);
        r.SaiAviso();
        r.campos.diasTrabalhados = 30;
        r.SaiDiasTrabalhados();
        EXPECT_EQ(r.campos.afastamento, D(10, 6, 2024));
        EXPECT_EQ(r.campos.diasIndenizados, c.indenizados);
        EXPECT_EQ(r.campos.projecao, c.projecao);
        // a departure typed later than the one the days gave: the projection
        // follows it too
        r.campos.afastamento = D(12, 6, 2024);
        r.SaiAfastamento();
        EXPECT_EQ(r.campos.projecao, D(12, 6, 2024).addDays(c.indenizados));
    }
}

TEST_F(RescisaoTela, SaldoDoFgtsDigitado) {
    // "Saldo do Fgts" as typed: the balance the GRRF request carries and the
    // fine on it (40 % for a dismissal without cause, Lei 8.036/1990 art.
    // 18 § 1), or the refusal naming the field.
    const int f = empregado(D(1, 2, 2023));
    auto t = tela(f);
    ControleRescisao& r = t->rescisaoAba;
    struct Caso {
        const char* texto;
        const char* saldo;  // nullptr: refused
        const char* multa;  // 33; nullptr: none
    } casos[] = {
        {"1500.50", "1500.50", "600.20"},  // 1500.50 x 40 %
        {"1.500,50", "1500.50", "600.20"},
        {"1500,50", "1500.50", "600.20"},
        {"15.00", "15.00", "6.00"},
        {"", "0.00", nullptr},             // nothing typed: no balance, no fine
        {"1.500,5a", nullptr, nullptr},
        {"-10,00", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // the tab's dates and the field, read as the screen reads them
        QWidget aba;
        for (const char* nome : {"jvDTAviso", "jvDTAfasta", "jvDTProjecao", "jvDTPagto", "jvVlrFgts"})
            (new QLineEdit(&aba))->setObjectName(nome);
        preenche(r);
        MostraCamposRescisao(&aba, r);
        aba.findChild<QLineEdit*>("jvVlrFgts")->setText(QString::fromUtf8(c.texto));
        LeCamposRescisao(&aba, r.campos);
        GravadorDeMensagens g;
        g->respostaPadrao = true;
        if (!c.saldo) {
            EXPECT_FALSE(r.Calcular());
            EXPECT_EQ(g->textos(), std::vector<QString>{rescisao::SaldoFgtsInvalido()});
            EXPECT_EQ(r.campoFoco, "jvVlrFgts");
            EXPECT_EQ(rescisoes(f), 0);
            // the field keeps what was typed, to be corrected
            MostraCamposRescisao(&aba, r);
            EXPECT_EQ(aba.findChild<QLineEdit*>("jvVlrFgts")->text(), QString::fromUtf8(c.texto));
            continue;
        }
        EXPECT_EQ(PedidoGrrfDaAba(&aba, f, 2024, 6).saldoFgts, M(c.saldo));
        ASSERT_TRUE(r.Calcular());
        if (c.multa) EXPECT_EQ(valor(1, f, 33, 2024, 6), M(c.multa));
        else EXPECT_FALSE(linha(1, f, 33, 2024, 6).has_value());
        ASSERT_TRUE(r.Descalcular());
    }
}

// The alimony percentage on the FGTS withdrawal is a rate from 0 to 100:
// 150 is refused when the field is left, not only at the calculation.
TEST_F(RescisaoTela, PensaoDoSaqueFgtsDe0A100NoCampo) {
    const QString fora = QStringLiteral(
        "O percentual de \"Pensão alim (%) (Saque FGTS) Campo 29.\" vai de 0 a 100: informe-o como 12,50.");
    const struct {
        const char* texto;
        bool aceito;
    } casos[] = {{"0,00", true}, {"12,50", true}, {"100", true}, {"100,01", false}, {"150", false}, {"abc", false}};
    for (const auto& c : casos)
        EXPECT_EQ(rescisao::PensaoFgtsRecusada(QString::fromLatin1(c.texto)).isEmpty(), c.aceito) << c.texto;
    EXPECT_EQ(rescisao::PensaoFgtsRecusada("150"), fora);

    const int f = empregado(D(15, 3, 2014));
    GravadorDeMensagens g;
    TFrmCalculo janela(sessaoDoMes(2024, 6), junho(false));
    janela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
    auto* pensao = janela.findChild<QLineEdit*>(QStringLiteral("EdtPensaoFgts"));
    ASSERT_TRUE(pensao);
    pensao->setText(QStringLiteral("150"));
    emit pensao->editingFinished();  // the field left
    EXPECT_EQ(g->textos(), std::vector<QString>{fora});
    EXPECT_EQ(pensao->selectedText(), QStringLiteral("150"));

    // The check before the calculation refuses it as well.
    auto t = tela(f);
    ControleRescisao& r = t->rescisaoAba;
    preenche(r);
    r.campos.pensaoFgts = M("150");
    g->registros.clear();
    g->respostaPadrao = true;
    EXPECT_FALSE(r.Calcular());
    EXPECT_EQ(g->textos(), std::vector<QString>{fora});
    EXPECT_EQ(r.campoFoco, "EdtPensaoFgts");
    EXPECT_EQ(rescisoes(f), 0);
}

TEST_F(RescisaoTela, PropostasDeDatasETipoDeAviso) {
    const int f = empregado(D(1, 2, 2023));
    auto t = tela(f);
    ControleRescisao& r = t->rescisaoAba;
    r.EscolheMotivo(2);
    // notice on the departure day, a Wednesday: + 9, Friday 21/06
    r.campos.aviso = D(12, 6, 2024);
    r.EntraAfastamento();
    EXPECT_EQ(r.campos.afastamento, D(12, 6, 2024));
    r.EntraPagamento();
    EXPECT_EQ(r.campos.pagamento, D(21, 6, 2024));
    // a date in the field, typed or proposed before, stays: the proposal
    // fills an empty field only
    r.campos.pagamento = D(20, 6, 2024);
    r.EntraPagamento();
    EXPECT_EQ(r.campos.pagamento, D(20, 6, 2024));
    // departure on Friday 14/06 after an earlier notice: Monday 17/06
    r.campos.aviso = D(15, 5, 2024);
    r.campos.afastamento = D(14, 6, 2024);
    r.campos.pagamento = QDate();
    r.EntraPagamento();
    EXPECT_EQ(r.campos.pagamento, D(17, 6, 2024));
    // the indemnified days project the contract's end
    r.campos.diasIndenizados = 33;
    r.SaiDiasIndenizados();
    EXPECT_EQ(r.campos.projecao, D(17, 7, 2024));

    // "Ausência/Dispensa" empties and disables the notice and passes none
    r.campos.diasTrabalhados = 5;
    r.MudaTipoAviso(TipoAviso::AusenciaDispensa);
    EXPECT_FALSE(r.campos.avisoHabilitado);
    EXPECT_FALSE(r.campos.aviso.isValid());
    EXPECT_EQ(r.campos.diasTrabalhados, 0);
    EXPECT_EQ(r.campos.diasIndenizados, 0);
    EXPECT_EQ(r.campoFoco, "jvDTAfasta");
    EXPECT_FALSE(r.Entrada().aviso.isValid());
    const QVariantMap p = rescisao::Parametros(r.Entrada(), D(1, 6, 2024), false);
    EXPECT_TRUE(p.value("IN_DT_AVISO").isNull());
    r.MudaTipoAviso(TipoAviso::Trabalhado);
    EXPECT_TRUE(r.campos.avisoHabilitado);

    // the two article boxes untick each other
    r.MarcaArtigo479(true);
    r.MarcaArtigo481(true);
    EXPECT_FALSE(r.campos.artigo479);
    EXPECT_TRUE(r.campos.artigo481);
}

TEST_F(RescisaoTela, VerificacoesNaoGravamNada) {
    const int f = empregado(D(1, 2, 2023));
    auto t = tela(f);
    ControleRescisao& r = t->rescisaoAba;
    struct Caso {
        std::function<void(ControleRescisao&)> estraga;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {[](ControleRescisao& r) { r.campos.afastamento = D(1, 7, 2024); },
         "A data de afastamento deve estar dentro do mês aberto.", "jvDTAfasta"},
        {[](ControleRescisao& r) { r.campos.aviso = QDate(); }, "Informe a data do aviso prévio.", "jvDTAviso"},
        {[](ControleRescisao& r) { r.campos.motivo = 0; }, "Informe o motivo de demissão.", "JvCBMotivo"},
        {[](ControleRescisao& r) { r.campos.pagamento = QDate(); }, "Informe a data do pagamento.", "jvDTPagto"},
        // the contract ends at the departure at the earliest
        {[](ControleRescisao& r) { r.campos.projecao = r.campos.afastamento.addDays(-1); },
         "A data de projeção não pode ser anterior à data do afastamento.", "jvDTProjecao"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        preenche(r);
        c.estraga(r);
        GravadorDeMensagens g;
        g->respostaPadrao = true;
        EXPECT_FALSE(r.Calcular());
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, "Aviso");
        EXPECT_EQ(g->registros[0].texto, c.mensagem);
        EXPECT_EQ(r.campoFoco, c.campo);
        EXPECT_EQ(rescisoes(f), 0);
    }
    // the last day of the month is accepted; declining the confirmation
    // writes nothing either
    preenche(r);
    r.campos.afastamento = D(30, 6, 2024);
    r.EntraPagamento();
    r.SaiDiasIndenizados();
    GravadorDeMensagens g;
    EXPECT_FALSE(r.Calcular());
    EXPECT_EQ(g->textos(), std::vector<QString>{"Confirma o cálculo da rescisão?"});
    EXPECT_EQ(rescisoes(f), 0);
}

TEST_F(RescisaoTela, MotivosDaCategoria3) {
    const int f = empregado(D(1, 2, 2023), "301");
    auto t = tela(f);
    ControleRescisao& r = t->rescisaoAba;
    std::vector<int> lista, busca;
    for (const auto& m : r.motivos) lista.push_back(m.first);
    QSqlQuery q = executar(db(), r.SqlLocalizarMotivo() + " order by codigo");
    while (q.next()) busca.push_back(q.value(1).toInt());
    const std::vector<int> esperados{18, 19, 20, 21, 22, 23, 24, 25};
    EXPECT_EQ(lista, esperados);
    EXPECT_EQ(busca, esperados);
    // a reason outside the list is not taken
    r.EscolheMotivo(2);
    EXPECT_EQ(r.campos.motivo, 0);
}

TEST_F(RescisaoTela, CalculaComArtigo9EDescalcula) {
    // union base month August: the projection, 33 days of notice after
    // 14/06/2024 (a year of service), 17/07/2024, falls within the 30 days
    // before 01/08/2024
    exec("UPDATE FO_SINDICATOS SET SINDIS = 8 WHERE SINCOD = ?", {sindicato});
    const int f = empregado(D(1, 2, 2023));
    // a departure recorded by hand in an earlier month stays through the undo
    const int manual = empregado(D(1, 2, 2023));
    exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_RESCISAO, ID_FUNCIONARIO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
         "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
         "VALUES (GEN_ID(GEN_ID_FO_RESCISAO, 1), ?, 2, '2024-06-10', '2024-06-10', '2024-06-10', '2024-06-10', 0, 0, 0, "
         "'2024-07-20', 0)",
         {manual});
    auto t = tela(f);
    ControleRescisao& r = t->rescisaoAba;
    preenche(r);
    {
        GravadorDeMensagens g;
        g->respostaPadrao = true;
        ASSERT_TRUE(r.Calcular());
        EXPECT_EQ(g->textos(), (std::vector<QString>{"A rescisão recai dentro do período de 30 dias antecedentes a data-base.",
                                                      "Confirma o cálculo da rescisão?"}));
    }
    // the article-9 indemnity: a month's salary
    const auto l = linha(1, f, 72, 2024, 6);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->valor, M("2400.00"));
    // the tab shows the termination just calculated
    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(r.campos.motivo, 2);
    EXPECT_EQ(r.campos.afastamento, D(14, 6, 2024));

    // without the box the calculation goes on without the warning and 72
    r.campos.pagarArtigoNono = false;
    {
        GravadorDeMensagens g;
        g->respostaPadrao = true;
        ASSERT_TRUE(r.Calcular());
        EXPECT_EQ(g->textos(), std::vector<QString>{"Confirma o cálculo da rescisão?"});
    }
    EXPECT_FALSE(linha(1, f, 72, 2024, 6).has_value());
    EXPECT_EQ(rescisoes(f), 1);

    {
        GravadorDeMensagens g;
        g->respostaPadrao = true;
        ASSERT_TRUE(r.Descalcular());
        EXPECT_EQ(g->textos(), std::vector<QString>{"Confirma o cancelamento da rescisão?"});
    }
    EXPECT_EQ(rescisoes(f), 0);
    EXPECT_FALSE(linha(1, f, 19, 2024, 6).has_value());
    EXPECT_FALSE(r.campos.afastamento.isValid());

    // the undo on the employee whose departure was recorded by hand
    t->MudaFuncionario(t->dm.IndiceFuncionario(manual));
    GravadorDeMensagens g;
    g->respostaPadrao = true;
    r.Descalcular();
    EXPECT_EQ(rescisoes(manual), 1);
}

}  // namespace

// ---- The tab on a real display -----------------------------------------------------------------
// The date fields' entry helpers only run for real under an X server with a
// window manager (tela_real.h).

namespace {

using teste::Ativa;
using teste::Espera;
using teste::NaTelaReal;
using teste::Responde;
using teste::RodaNaTelaReal;

}  // namespace

TEST_F(RescisaoTela, FocoNasDatasSobTelaReal) {
    const QString tela = qEnvironmentVariable("DISPLAY");
    if (!NaTelaReal()) {
        // The run of ctest: the display, then this test again on it.
        RodaNaTelaReal("RescisaoTela.FocoNasDatasSobTelaReal");
        return;
    }

    // The run on the display: the tab of June 2024 on a dismissal, the
    // clerk moving through the date fields.
    const int f = empregado(D(15, 3, 2014));
    GravadorDeMensagens g;
    TFrmCalculo janela(sessaoDoMes(2024, 6), junho());
    ASSERT_TRUE(Ativa(janela)) << "a janela não ficou ativa em " << tela.toStdString();
    janela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
    janela.grdFuncionarios->setCurrentIndex(
        janela.grdFuncionarios->model()->index(janela.controle().dm.IndiceFuncionario(f), 1));
    ASSERT_TRUE(Responde());
    ControleRescisao& r = janela.controle().rescisaoAba;
    r.EscolheMotivo(2);
    MostraCamposRescisao(&janela, r);
    auto* aviso = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAviso"));
    auto* afastamento = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAfasta"));
    auto* projecao = janela.findChild<QLineEdit*>(QStringLiteral("jvDTProjecao"));
    auto* pagamento = janela.findChild<QLineEdit*>(QStringLiteral("jvDTPagto"));
    ASSERT_TRUE(aviso && afastamento && projecao && pagamento);
    aviso->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return aviso->hasFocus(); }));
    aviso->setText(QStringLiteral("14/06/2024"));

    // Into the departure: it takes the notice date and keeps the focus.
    afastamento->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(afastamento->hasFocus());
    EXPECT_EQ(afastamento->text(), QStringLiteral("14/06/2024"));
    // Into the projection and the payment: notice on the departure day,
    // Friday 14/06: payment on Friday 21/06 (23/06 is a Sunday).
    projecao->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(projecao->hasFocus());
    EXPECT_TRUE(QDate::fromString(projecao->text(), QStringLiteral("dd/MM/yyyy")).isValid()) << projecao->text().toStdString();
    pagamento->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(pagamento->hasFocus());
    EXPECT_EQ(pagamento->text(), QStringLiteral("21/06/2024"));
    // A date typed over the proposal stays when the window gets the focus
    // back from another one.
    pagamento->setText(QStringLiteral("20/06/2024"));
    QWidget outra;
    outra.resize(200, 100);
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(Espera([&] { return outra.isActiveWindow(); }));
    janela.activateWindow();
    ASSERT_TRUE(Espera([&] { return janela.isActiveWindow(); }));
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(pagamento->hasFocus());
    EXPECT_EQ(pagamento->text(), QStringLiteral("20/06/2024"));

    // F10 with the departure empty: the warning, and the focus goes to the
    // departure, which takes the notice date again.
    aviso->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Responde());
    afastamento->setText(QString());
    g->registros.clear();
    janela.TeclaF10();
    ASSERT_TRUE(Responde());
    EXPECT_EQ(g->textos(), std::vector<QString>{"Informe a data de afastamento (último dia de trabalho)."});
    EXPECT_TRUE(afastamento->hasFocus());
    EXPECT_EQ(afastamento->text(), QStringLiteral("14/06/2024"));
}

// The termination's fields fill the same whichever way the clerk leaves the
// notice date and reaches the payment date: a click straight on the payment
// date, Tab, or Enter from field to field. Notice and departure on Friday
// 14/06/2024, dismissal without cause (reason 02):
// - admitted 15/03/2014, 10 whole years: 30 + 3 x 10 = 60 indemnified days,
//   projection 14/06 + 60 = 13/08/2024 (16 days to 30/06, 31 of July, 13);
// - admitted 01/02/2024, no whole year: the 30 days of CLT art. 487 II,
//   projection 14/06 + 30 = 14/07/2024;
// - payment: notice on the departure day, departure + 9 = Sunday 23/06,
//   back to Friday 21/06/2024.
TEST_F(RescisaoTela, CamposPreenchemPorCliqueTabOuEnterSobTelaReal) {
    if (!NaTelaReal()) {
        RodaNaTelaReal("RescisaoTela.CamposPreenchemPorCliqueTabOuEnterSobTelaReal");
        return;
    }
    struct Empregado {
        QDate admissao;
        int indenizados;
        QDate projecao;
    };
    const Empregado empregados[] = {{D(15, 3, 2014), 60, D(13, 8, 2024)}, {D(1, 2, 2024), 30, D(14, 7, 2024)}};
    enum class Caminho { Clique, Tab, Enter };
    for (const Empregado& e : empregados) {
        const int f = empregado(e.admissao);
        for (Caminho caminho : {Caminho::Clique, Caminho::Tab, Caminho::Enter}) {
            SCOPED_TRACE(e.admissao.toString("dd/MM/yyyy").toStdString() + " caminho " + std::to_string(int(caminho)));
            GravadorDeMensagens g;
            TFrmCalculo janela(sessaoDoMes(2024, 6), junho());
            ASSERT_TRUE(Ativa(janela));
            janela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
            janela.grdFuncionarios->setCurrentIndex(
                janela.grdFuncionarios->model()->index(janela.controle().dm.IndiceFuncionario(f), 1));
            ASSERT_TRUE(Responde());
            ControleRescisao& r = janela.controle().rescisaoAba;
            r.EscolheMotivo(2);
            MostraCamposRescisao(&janela, r);
            auto* aviso = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAviso"));
            auto* afastamento = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAfasta"));
            auto* indenizados = janela.findChild<QSpinBox*>(QStringLiteral("jvDiasAvisoInden"));
            auto* projecao = janela.findChild<QLineEdit*>(QStringLiteral("jvDTProjecao"));
            auto* pagamento = janela.findChild<QLineEdit*>(QStringLiteral("jvDTPagto"));
            ASSERT_TRUE(aviso && afastamento && indenizados && projecao && pagamento);
            ASSERT_TRUE(teste::CliqueReal(aviso));
            ASSERT_TRUE(Espera([&] { return aviso->hasFocus(); }));
            aviso->setCursorPosition(0);
            QTest::keyClicks(aviso, QStringLiteral("14062024"));
            if (caminho == Caminho::Clique) {
                ASSERT_TRUE(teste::CliqueReal(pagamento));
            } else {
                const Qt::Key tecla = caminho == Caminho::Tab ? Qt::Key_Tab : Qt::Key_Return;
                for (int i = 0; i < 8 && !pagamento->hasFocus(); ++i) {
                    QTest::keyClick(QApplication::focusWidget(), tecla);
                    ASSERT_TRUE(Responde());
                }
            }
            ASSERT_TRUE(Espera([&] { return pagamento->hasFocus(); }));
            ASSERT_TRUE(Responde());
            EXPECT_EQ(afastamento->text(), QStringLiteral("14/06/2024"));
            EXPECT_EQ(indenizados->value(), e.indenizados);
            EXPECT_EQ(projecao->text(), e.projecao.toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(pagamento->text(), QStringLiteral("21/06/2024"));
        }
    }
}

// Esc on the open rubric drop-down of the entries closes the drop-down and
// keeps the calculation screen; without the drop-down Esc still closes it.
TEST_F(RescisaoTela, EscNaListaDeVerbasFechaSoALista) {
    if (!NaTelaReal()) {
        RodaNaTelaReal("RescisaoTela.EscNaListaDeVerbasFechaSoALista");
        return;
    }
    empregado(D(15, 3, 2014));
    GravadorDeMensagens g;
    TFrmCalculo janela(sessaoDoMes(2024, 6), junho());
    ASSERT_TRUE(Ativa(janela));
    janela.PagDados->setCurrentIndex(ControleCalculo::AbaMensal);
    TFrmCalculoLanc* lanc = janela.lancamentos[ControleCalculo::AbaMensal];
    ASSERT_TRUE(lanc);
    QTabWidget* interno = nullptr;
    for (QWidget* w = lanc->parentWidget(); w && !interno; w = w->parentWidget()) interno = qobject_cast<QTabWidget*>(w);
    ASSERT_TRUE(interno);
    interno->setCurrentWidget(lanc);
    ASSERT_TRUE(Responde());
    TFrmPesqPadrao* pesq = lanc->FrmPesqEventos;
    ASSERT_TRUE(pesq);
    pesq->edtPesquisa->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return pesq->edtPesquisa->hasFocus(); }));

    // F3 opens the list with the focus in it; Esc there.
    QTest::keyClick(pesq->edtPesquisa, Qt::Key_F3);
    ASSERT_TRUE(Espera([&] { return pesq->dbgLista->isVisible(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(pesq->dbgLista->isVisible());
    EXPECT_TRUE(pesq->edtPesquisa->hasFocus());
    EXPECT_TRUE(pesq->edtPesquisa->text().isEmpty()) << "nothing was chosen";

    // With the list open and the focus still in the code box.
    QTest::keyClick(pesq->edtPesquisa, Qt::Key_F3);
    ASSERT_TRUE(Espera([&] { return pesq->dbgLista->isVisible(); }));
    pesq->edtPesquisa->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return pesq->edtPesquisa->hasFocus(); }));
    if (pesq->dbgLista->isVisible()) {
        QTest::keyClick(pesq->edtPesquisa, Qt::Key_Escape);
        ASSERT_TRUE(Responde());
        EXPECT_TRUE(janela.isVisible());
        EXPECT_FALSE(pesq->dbgLista->isVisible());
    }

    // No list: Esc leaves the screen as before.
    QTest::keyClick(pesq->edtPesquisa, Qt::Key_Escape);
    ASSERT_TRUE(Responde());
    EXPECT_FALSE(janela.isVisible());
}

// Tab never walks out of the termination's fields and buttons into the
// employee list (each Tab there chose the next employee); leaving the notice
// date by a click keeps the focus where the clerk put it, Tab goes on to the
// departure; leaving an employee with entries not calculated asks first.
// On the vacation tab, leaving the start or the days shows the days and the
// end at once.
TEST_F(RescisaoTela, TabNaAbaEFuncionarioComDadosSobTelaReal) {
    if (!NaTelaReal()) {
        RodaNaTelaReal("RescisaoTela.TabNaAbaEFuncionarioComDadosSobTelaReal");
        return;
    }
    const int f = empregado(D(15, 3, 2014));
    const int outro = empregado(D(10, 1, 2015));
    GravadorDeMensagens g;
    TFrmCalculo janela(sessaoDoMes(2024, 6), junho());
    ASSERT_TRUE(Ativa(janela));
    janela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
    const auto linhaDe = [&](int id) { return janela.controle().dm.IndiceFuncionario(id); };
    janela.grdFuncionarios->setCurrentIndex(janela.grdFuncionarios->model()->index(linhaDe(f), 1));
    ASSERT_TRUE(Responde());
    ASSERT_EQ(janela.controle().atual, linhaDe(f));
    QWidget* campos = janela.findChild<QWidget*>(QStringLiteral("camposRescisao"));
    ASSERT_TRUE(campos);
    auto* aviso = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAviso"));
    auto* afastamento = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAfasta"));
    auto* projecao = janela.findChild<QLineEdit*>(QStringLiteral("jvDTProjecao"));
    auto* ultimo = janela.findChild<QPushButton*>(QStringLiteral("btnValidadorSeguro"));
    ASSERT_TRUE(aviso && afastamento && projecao && ultimo);

    // Past the last button, and on round the tab twice: never the list.
    ultimo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return ultimo->hasFocus(); }));
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(Responde());
        QWidget* foco = QApplication::focusWidget();
        ASSERT_TRUE(foco && campos->isAncestorOf(foco)) << "Tab " << i << ": "
                                                         << (foco ? foco->objectName().toStdString() : "nenhum");
    }
    ultimo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return ultimo->hasFocus(); }));
    QTest::keyClick(ultimo, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(campos->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(janela.controle().atual, linhaDe(f));
    EXPECT_TRUE(g->registros.empty()) << g->registros.front().texto.toStdString();

    // The notice date left by a click: the focus stays where it went.
    aviso->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return aviso->hasFocus(); }));
    aviso->selectAll();
    QTest::keyClicks(aviso, QStringLiteral("14062024"));
    QTest::mouseClick(projecao, Qt::LeftButton);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(projecao->hasFocus());
    // Left by Tab: on to the departure.
    aviso->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Espera([&] { return aviso->hasFocus(); }));
    aviso->selectAll();
    QTest::keyClicks(aviso, QStringLiteral("13062024"));
    QTest::keyClick(aviso, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(afastamento->hasFocus());

    // Another employee with the entries not calculated: the question; "Não"
    // stays on the employee with what was typed.
    g->registros.clear();
    g->respostas = {false};
    janela.grdFuncionarios->setCurrentIndex(janela.grdFuncionarios->model()->index(linhaDe(outro), 1));
    ASSERT_TRUE(Responde());
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_TRUE(g->registros[0].texto.contains(QStringLiteral("não foi calculada"))) << g->registros[0].texto.toStdString();
    EXPECT_EQ(janela.controle().atual, linhaDe(f));
    EXPECT_EQ(janela.grdFuncionarios->currentIndex().row(), linhaDe(f));
    EXPECT_EQ(aviso->text(), QStringLiteral("13/06/2024"));
    // "Sim": the other employee, his own (empty) fields.
    g->registros.clear();
    g->respostas = {true};
    janela.grdFuncionarios->setCurrentIndex(janela.grdFuncionarios->model()->index(linhaDe(outro), 1));
    ASSERT_TRUE(Responde());
    EXPECT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(janela.controle().atual, linhaDe(outro));
    EXPECT_FALSE(QDate::fromString(aviso->text(), QStringLiteral("dd/MM/yyyy")).isValid());
    // Nothing typed: no question.
    g->registros.clear();
    janela.grdFuncionarios->setCurrentIndex(janela.grdFuncionarios->model()->index(linhaDe(f), 1));
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(janela.controle().atual, linhaDe(f));

    // The vacation tab: Tab out of the start shows 30 days and the end,
    // out of the days the end they give.
    janela.PagDados->setCurrentIndex(ControleCalculo::AbaFerias);
    ASSERT_TRUE(Responde());
    auto* inicio = janela.findChild<QLineEdit*>(QStringLiteral("vcfrini"));
    auto* dias = janela.findChild<QSpinBox*>(QStringLiteral("vcfrdias"));
    auto* fim = janela.findChild<QLineEdit*>(QStringLiteral("vcfrfin"));
    ASSERT_TRUE(inicio && dias && fim);
    inicio->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return inicio->hasFocus(); }));
    inicio->selectAll();
    QTest::keyClicks(inicio, QStringLiteral("01072024"));
    QTest::keyClick(inicio, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(dias->hasFocus());
    EXPECT_EQ(dias->value(), 30);
    EXPECT_EQ(fim->text(), QStringLiteral("30/07/2024"));  // 01/07 + 30 - 1
    dias->selectAll();
    QTest::keyClicks(dias, QStringLiteral("20"));
    QTest::keyClick(dias, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    EXPECT_TRUE(fim->hasFocus());
    EXPECT_EQ(fim->text(), QStringLiteral("20/07/2024"));  // 01/07 + 20 - 1
}

// The termination's entries and the clerk's mouse: a click in the middle
// of the FGTS balance "0,00" then "8000" is 8.000,00; a click on another tab
// with entries not calculated asks as leaving the employee does ("Não"
// keeps the tab and what was typed); a click on another employee answered
// "Não" leaves the list on the employee shown, highlight and all.
TEST_F(RescisaoTela, EntradasComCliquesSobTelaReal) {
    if (!NaTelaReal()) {
        RodaNaTelaReal("RescisaoTela.EntradasComCliquesSobTelaReal");
        return;
    }
    const int f = empregado(D(15, 3, 2014));
    const int outro = empregado(D(10, 1, 2015));
    GravadorDeMensagens g;
    TFrmCalculo janela(sessaoDoMes(2024, 6), junho());
    ASSERT_TRUE(Ativa(janela));
    janela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
    const auto linhaDe = [&](int id) { return janela.controle().dm.IndiceFuncionario(id); };
    janela.grdFuncionarios->setCurrentIndex(janela.grdFuncionarios->model()->index(linhaDe(f), 1));
    ASSERT_TRUE(Responde());
    auto* aviso = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAviso"));
    auto* fgts = janela.findChild<QLineEdit*>(QStringLiteral("jvVlrFgts"));
    ASSERT_TRUE(aviso && fgts);
    aviso->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return aviso->hasFocus(); }));
    QTest::keyClicks(aviso, QStringLiteral("14062024"));
    ASSERT_EQ(fgts->text(), QStringLiteral("0,00"));
    ASSERT_TRUE(teste::CliqueReal(fgts, QPoint(fgts->width() / 2, fgts->height() / 2)));
    ASSERT_TRUE(Espera([&] { return fgts->hasFocus(); }));
    QTest::keyClicks(fgts, QStringLiteral("8000"));
    EXPECT_EQ(fgts->text(), QStringLiteral("8000"));

    // Another tab: the question, "Não" stays with the entries.
    g->registros.clear();
    g->respostas = {false};
    QTabBar* abas = janela.PagDados->tabBar();
    ASSERT_TRUE(teste::CliqueReal(abas, abas->tabRect(ControleCalculo::AbaMensal).center()));
    ASSERT_TRUE(Responde());
    ASSERT_EQ(g->textos().size(), 1u);
    EXPECT_TRUE(g->textos()[0].endsWith(QStringLiteral("Deseja trocar de aba?"))) << g->textos()[0].toStdString();
    EXPECT_EQ(janela.PagDados->currentIndex(), int(ControleCalculo::AbaRescisao));
    EXPECT_EQ(aviso->text(), QStringLiteral("14/06/2024"));
    EXPECT_EQ(fgts->text(), QStringLiteral("8000"));

    // Another employee by a click on the list, "Não": the list stays on him.
    g->registros.clear();
    g->respostas = {false};
    const QRect linha = janela.grdFuncionarios->visualRect(janela.grdFuncionarios->model()->index(linhaDe(outro), 1));
    ASSERT_TRUE(teste::CliqueReal(janela.grdFuncionarios->viewport(), linha.center()));
    ASSERT_TRUE(Responde());
    ASSERT_TRUE(Responde());
    EXPECT_EQ(g->textos().size(), 1u);
    EXPECT_EQ(janela.controle().atual, linhaDe(f));
    EXPECT_EQ(janela.grdFuncionarios->currentIndex().row(), linhaDe(f));
    const QModelIndexList marcadas = janela.grdFuncionarios->selectionModel()->selectedRows();
    ASSERT_EQ(marcadas.size(), 1);
    EXPECT_EQ(marcadas[0].row(), linhaDe(f));
    EXPECT_EQ(fgts->text(), QStringLiteral("8000"));

    // "Sim" to the other tab: it shows.
    g->registros.clear();
    g->respostas = {true};
    ASSERT_TRUE(teste::CliqueReal(abas, abas->tabRect(ControleCalculo::AbaMensal).center()));
    ASSERT_TRUE(Responde());
    EXPECT_EQ(g->textos().size(), 1u);
    EXPECT_EQ(janela.PagDados->currentIndex(), int(ControleCalculo::AbaMensal));
}

// The vacation tab as the termination's: Tab and Shift+Tab go round its
// fields and buttons, never into the employee list; leaving an employee with
// vacation entries not calculated asks first, by the list and by Page Down.
TEST_F(RescisaoTela, FeriasTabNaAbaEFuncionarioComDadosSobTelaReal) {
    if (!NaTelaReal()) {
        RodaNaTelaReal("RescisaoTela.FeriasTabNaAbaEFuncionarioComDadosSobTelaReal");
        return;
    }
    const int f = empregado(D(15, 3, 2014));
    const int outro = empregado(D(10, 1, 2015));
    GravadorDeMensagens g;
    TFrmCalculo janela(sessaoDoMes(2024, 6), junho());
    ASSERT_TRUE(Ativa(janela));
    janela.PagDados->setCurrentIndex(ControleCalculo::AbaFerias);
    ASSERT_TRUE(Responde());
    const auto linhaDe = [&](int id) { return janela.controle().dm.IndiceFuncionario(id); };
    const auto escolhe = [&](int id) {
        janela.grdFuncionarios->setCurrentIndex(janela.grdFuncionarios->model()->index(linhaDe(id), 1));
        return Responde();
    };
    ASSERT_TRUE(escolhe(f));
    ASSERT_EQ(janela.controle().atual, linhaDe(f));
    auto* inicio = janela.findChild<QLineEdit*>(QStringLiteral("vcfrini"));
    auto* decimo = janela.findChild<QWidget*>(QStringLiteral("vcfrdec"));
    ASSERT_TRUE(inicio && decimo);
    QWidget* campos = inicio->parentWidget();  // the tab's fields and buttons
    EXPECT_TRUE(g->registros.empty());

    // Round the tab both ways, past its last button and before its first
    // field: never the list.
    for (const bool adiante : {true, false}) {
        decimo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Espera([&] { return decimo->hasFocus(); }));
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, adiante ? Qt::NoModifier : Qt::ShiftModifier);
            ASSERT_TRUE(Responde());
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco && campos->isAncestorOf(foco))
                << (adiante ? "Tab " : "Shift+Tab ") << i << ": " << (foco ? foco->objectName().toStdString() : "nenhum");
        }
    }
    EXPECT_EQ(janela.controle().atual, linhaDe(f));
    EXPECT_TRUE(g->registros.empty()) << g->registros.front().texto.toStdString();

    // A start typed and not calculated: another employee asks; "Não" keeps
    // the employee and what was typed.
    inicio->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return inicio->hasFocus(); }));
    inicio->selectAll();
    QTest::keyClicks(inicio, QStringLiteral("01062024"));
    QTest::keyClick(inicio, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    g->registros.clear();
    g->respostas = {false};
    ASSERT_TRUE(escolhe(outro));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_TRUE(g->registros[0].texto.contains(QStringLiteral("férias")) &&
                g->registros[0].texto.contains(QStringLiteral("não foram calculadas")))
        << g->registros[0].texto.toStdString();
    EXPECT_EQ(janela.controle().atual, linhaDe(f));
    EXPECT_EQ(janela.grdFuncionarios->currentIndex().row(), linhaDe(f));
    EXPECT_EQ(inicio->text(), QStringLiteral("01/06/2024"));
    // Page Down asks as well.
    g->registros.clear();
    g->respostas = {false};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    ASSERT_TRUE(Responde());
    EXPECT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(janela.controle().atual, linhaDe(f));
    // "Sim": the other employee with his own (empty) start.
    g->registros.clear();
    g->respostas = {true};
    ASSERT_TRUE(escolhe(outro));
    EXPECT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(janela.controle().atual, linhaDe(outro));
    EXPECT_FALSE(QDate::fromString(inicio->text(), QStringLiteral("dd/MM/yyyy")).isValid());
    // Nothing typed: no question.
    g->registros.clear();
    ASSERT_TRUE(escolhe(f));
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(janela.controle().atual, linhaDe(f));
}

namespace {

// The program's own message boxes, each closed by a real click on its OK
// button as soon as it shows; their texts in order.
class CaixasReais {
public:
    CaixasReais() : anterior_(zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>())) {
        relogio_.setInterval(50);
        QObject::connect(&relogio_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || fechando_ || !box->isVisible()) return;
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (!ok) return;
            fechando_ = true;
            // A click that the box took before it was ready is made again:
            // the same box counts once.
            if (box != ultima_) textos.push_back(box->text());
            ultima_ = box;
            zorv::teste::CliqueReal(ok);
            fechando_ = false;
        });
        relogio_.start();
    }
    ~CaixasReais() { zorv::InstalaMensageiro(anterior_); }
    std::vector<QString> textos;

private:
    std::shared_ptr<zorv::Mensageiro> anterior_;
    QTimer relogio_;
    bool fechando_ = false;
    QPointer<QMessageBox> ultima_;
};

}  // namespace

// The clerk's mouse with the program's real boxes. Notice and departure on
// Friday 14/06/2024; payment: notice on the departure day, + 9 = Sunday
// 23/06, back to Friday 21/06/2024. The whole notice is 30 days and 3 a
// whole year of service (Lei 12.506/2011): admitted 15/03/2014, 10 years,
// 60 days, projection 14/06 + 60 = 13/08/2024; admitted 15/03/2013, 11
// years, 63 days, 16/08/2024; admitted 15/03/2011, 13 years, 69 days,
// 22/08/2024. The agreement pays half of it (CLT art. 484-A I a: 31.5 and
// 34.5 days' worth, not whole days), which the screen's days do not halve.
// - the agreement (reason 33, CLT art. 484-A): the notice typed, a click
//   into "Data do afastamento": the box "Serão acrescidos..." shows once and
//   the departure, the days and the projection are there; a click into the
//   payment date proposes it; the same with the reason and the notice type
//   chosen in their lists by the mouse (the type changed to "Trabalhado"
//   and back) before the date;
// - reason 02: from the notice straight to the payment date by a click, the
//   box shows and the proposal is made all the same;
// - a payment date typed over the proposal stays when the clerk clicks back
//   into its box.
TEST_F(RescisaoTela, DatasPeloMouseComACaixaDeAcrescimoSobTelaReal) {
    if (!NaTelaReal()) {
        RodaNaTelaReal("RescisaoTela.DatasPeloMouseComACaixaDeAcrescimoSobTelaReal");
        return;
    }
    const QString kAcrescidos = "Serão acrescidos dias de aviso prévio indenizado por tempo de serviço.";
    struct Caso {
        int motivo;
        QDate admissao;
        int dias;
        QString projecao;
        bool pelasListas;  // the reason and the type chosen in their lists by the mouse
    };
    const Caso casos[] = {{33, D(15, 3, 2014), 60, QStringLiteral("13/08/2024"), false},
                          {2, D(15, 3, 2014), 60, QStringLiteral("13/08/2024"), false},
                          {33, D(15, 3, 2013), 63, QStringLiteral("16/08/2024"), false},
                          {33, D(15, 3, 2011), 69, QStringLiteral("22/08/2024"), true}};
    for (const Caso& k : casos) {
        const int motivo = k.motivo;
        SCOPED_TRACE(testing::Message() << motivo << " " << k.dias);
        const int f = empregado(k.admissao);
        CaixasReais caixas;
        TFrmCalculo janela(sessaoDoMes(2024, 6), junho());
        ASSERT_TRUE(Ativa(janela));
        janela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
        janela.grdFuncionarios->setCurrentIndex(
            janela.grdFuncionarios->model()->index(janela.controle().dm.IndiceFuncionario(f), 1));
        ASSERT_TRUE(Responde());
        ControleRescisao& r = janela.controle().rescisaoAba;
        if (k.pelasListas) {
            // the list opened by a click, the item clicked
            const auto pelaLista = [](QComboBox* cb, int i) {
                ASSERT_TRUE(teste::CliqueReal(cb));
                ASSERT_TRUE(Espera([&] { return cb->view()->isVisible(); }));
                cb->view()->scrollTo(cb->view()->model()->index(i, 0));
                ASSERT_TRUE(Responde());
                const QRect item = cb->view()->visualRect(cb->view()->model()->index(i, 0));
                ASSERT_TRUE(teste::CliqueReal(cb->view()->viewport(), item.center()));
                ASSERT_TRUE(Espera([&] { return !cb->view()->isVisible(); }));
                ASSERT_TRUE(Responde());
            };
            auto* motivos = janela.findChild<QComboBox*>(QStringLiteral("JvCBMotivo"));
            auto* tipo = janela.findChild<QComboBox*>(QStringLiteral("jvCBTipoAviso"));
            ASSERT_TRUE(motivos && tipo);
            pelaLista(motivos, motivos->findData(motivo));
            if (HasFatalFailure()) return;
            ASSERT_EQ(r.campos.motivo, motivo);
            pelaLista(tipo, int(TipoAviso::Trabalhado));
            pelaLista(tipo, int(TipoAviso::Indenizado));
            if (HasFatalFailure()) return;
            ASSERT_EQ(r.campos.tipoAviso, TipoAviso::Indenizado);
        } else {
            r.EscolheMotivo(motivo);
            MostraCamposRescisao(&janela, r);
        }
        auto* aviso = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAviso"));
        auto* afastamento = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAfasta"));
        auto* indenizados = janela.findChild<QSpinBox*>(QStringLiteral("jvDiasAvisoInden"));
        auto* projecao = janela.findChild<QLineEdit*>(QStringLiteral("jvDTProjecao"));
        auto* pagamento = janela.findChild<QLineEdit*>(QStringLiteral("jvDTPagto"));
        auto* fgts = janela.findChild<QLineEdit*>(QStringLiteral("jvVlrFgts"));
        ASSERT_TRUE(aviso && afastamento && indenizados && projecao && pagamento && fgts);
        ASSERT_TRUE(teste::CliqueReal(aviso));
        ASSERT_TRUE(Espera([&] { return aviso->hasFocus(); }));
        aviso->setCursorPosition(0);
        QTest::keyClicks(aviso, QStringLiteral("14062024"));
        QLineEdit* clicado = motivo == 33 ? afastamento : pagamento;
        ASSERT_TRUE(teste::CliqueReal(clicado));
        ASSERT_TRUE(Espera([&] { return caixas.textos.size() == 1u && janela.isActiveWindow() && clicado->hasFocus(); }))
            << caixas.textos.size();
        ASSERT_TRUE(Responde());
        EXPECT_EQ(caixas.textos, std::vector<QString>{kAcrescidos});
        EXPECT_EQ(afastamento->text(), QStringLiteral("14/06/2024"));
        EXPECT_EQ(indenizados->value(), k.dias);
        EXPECT_EQ(projecao->text(), k.projecao);
        if (motivo == 33) {
            ASSERT_TRUE(teste::CliqueReal(pagamento));
            ASSERT_TRUE(Espera([&] { return pagamento->hasFocus(); }));
            ASSERT_TRUE(Responde());
        }
        EXPECT_EQ(pagamento->text(), QStringLiteral("21/06/2024"));
        EXPECT_EQ(caixas.textos.size(), 1u);

        // The clerk types her own date, leaves, and clicks back to check it.
        pagamento->selectAll();
        QTest::keyClicks(pagamento, QStringLiteral("20062024"));
        ASSERT_TRUE(teste::CliqueReal(fgts));
        ASSERT_TRUE(Espera([&] { return fgts->hasFocus(); }));
        ASSERT_TRUE(teste::CliqueReal(pagamento));
        ASSERT_TRUE(Espera([&] { return pagamento->hasFocus(); }));
        ASSERT_TRUE(Responde());
        EXPECT_EQ(pagamento->text(), QStringLiteral("20/06/2024"));
        LeCamposRescisao(&janela, r.campos);
        EXPECT_EQ(r.Entrada().pagamento, D(20, 6, 2024));

        // The departure emptied, the notice date entered and left without a
        // change (no editingFinished): the departure is filled all the same.
        afastamento->clear();
        ASSERT_TRUE(teste::CliqueReal(aviso));
        ASSERT_TRUE(Espera([&] { return aviso->hasFocus(); }));
        ASSERT_TRUE(teste::CliqueReal(afastamento));
        ASSERT_TRUE(Espera([&] { return afastamento->hasFocus(); }));
        ASSERT_TRUE(Responde());
        EXPECT_EQ(afastamento->text(), QStringLiteral("14/06/2024"));
        EXPECT_EQ(projecao->text(), k.projecao);
    }
}

// The clerk by keyboard alone: Tab leaves the employee list for the tabs
// and never moves the employee; Ctrl+Tab goes to the next tab; Alt+6 opens
// the termination; Alt+L searches the reason, whose choice goes on to the
// notice type; closing the screen with entries not calculated asks first,
// by "Sair" and by Esc ("Não" stays, "Sim" closes).
TEST_F(RescisaoTela, TecladoDaListaAteAsAbasEFecharComEntradasSobTelaReal) {
    if (!NaTelaReal()) {
        RodaNaTelaReal("RescisaoTela.TecladoDaListaAteAsAbasEFecharComEntradasSobTelaReal");
        return;
    }
    const int f = empregado(D(15, 3, 2014));
    empregado(D(10, 1, 2015));
    GravadorDeMensagens g;
    TFrmCalculo janela(sessaoDoMes(2024, 6), junho());
    ASSERT_TRUE(Ativa(janela));
    const int linha = janela.controle().dm.IndiceFuncionario(f);
    const QRect r = janela.grdFuncionarios->visualRect(janela.grdFuncionarios->model()->index(linha, 1));
    ASSERT_TRUE(teste::CliqueReal(janela.grdFuncionarios->viewport(), r.center()));
    ASSERT_TRUE(Espera([&] { return janela.grdFuncionarios->hasFocus() && janela.controle().atual == linha; }));

    // Tab and Shift+Tab leave the list; the employee stays.
    QTest::keyClick(janela.grdFuncionarios, Qt::Key_Tab);
    ASSERT_TRUE(Responde());
    EXPECT_FALSE(janela.grdFuncionarios->hasFocus());
    EXPECT_EQ(janela.controle().atual, linha);
    janela.grdFuncionarios->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Espera([&] { return janela.grdFuncionarios->hasFocus(); }));
    QTest::keyClick(janela.grdFuncionarios, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(Responde());
    EXPECT_FALSE(janela.grdFuncionarios->hasFocus());
    EXPECT_EQ(janela.controle().atual, linha);
    // Ctrl+Tab in the list: the next tab, the same employee.
    janela.grdFuncionarios->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Espera([&] { return janela.grdFuncionarios->hasFocus(); }));
    QTest::keyClick(janela.grdFuncionarios, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(Responde());
    EXPECT_EQ(janela.PagDados->currentIndex(), int(ControleCalculo::AbaAdiantamento));
    EXPECT_EQ(janela.controle().atual, linha);
    // Each tab names its key.
    EXPECT_EQ(janela.PagDados->tabToolTip(ControleCalculo::AbaRescisao), QStringLiteral("Alt+6"));

    // Alt+6, then Alt+L from the list: the search, Enter takes the first
    // reason, and the focus goes on to the notice type.
    QTest::keyClick(janela.grdFuncionarios, Qt::Key_6, Qt::AltModifier);
    ASSERT_TRUE(Espera([&] { return janela.PagDados->currentIndex() == int(ControleCalculo::AbaRescisao); }));
    janela.grdFuncionarios->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Espera([&] { return janela.grdFuncionarios->hasFocus(); }));
    bool buscou = false;
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // the search dialog once it shows: Enter in its search box
        auto* busca = qobject_cast<TFrmLocalizar*>(QApplication::activeModalWidget());
        if (!busca || buscou) return;
        buscou = true;
        vigia.stop();
        QTest::keyClick(busca->edLocalizar, Qt::Key_Return);
        if (busca->isVisible()) busca->reject();
    });
    vigia.start();
    QTest::keyClick(janela.grdFuncionarios, Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(Espera([&] { return buscou && !qobject_cast<TFrmLocalizar*>(QApplication::activeModalWidget()); }));
    ASSERT_TRUE(Responde());
    auto* tipo = janela.findChild<QComboBox*>(QStringLiteral("jvCBTipoAviso"));
    ASSERT_TRUE(tipo);
    EXPECT_TRUE(Espera([&] { return tipo->hasFocus(); })) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum");
    EXPECT_GT(janela.controle().rescisaoAba.campos.motivo, 0);
    EXPECT_EQ(janela.controle().atual, linha);

    // The entries typed, then "Sair": the question; "Não" stays.
    auto* aviso = janela.findChild<QLineEdit*>(QStringLiteral("jvDTAviso"));
    ASSERT_TRUE(aviso);
    aviso->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Espera([&] { return aviso->hasFocus(); }));
    QTest::keyClicks(aviso, QStringLiteral("14062024"));
    QTest::keyClick(aviso, Qt::Key_Tab);  // the departure and the days follow (and their note)
    ASSERT_TRUE(Responde());
    g->registros.clear();
    g->respostas = {false};
    ASSERT_TRUE(teste::CliqueReal(janela.btnSair));
    ASSERT_TRUE(Responde());
    ASSERT_EQ(g->textos().size(), 1u);
    EXPECT_TRUE(g->textos()[0].endsWith(QStringLiteral("Deseja sair dos cálculos?"))) << g->textos()[0].toStdString();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(aviso->text(), QStringLiteral("14/06/2024"));
    // Esc asks as well; "Sim" closes.
    g->registros.clear();
    g->respostas = {true};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(Responde());
    EXPECT_EQ(g->textos().size(), 1u);
    EXPECT_FALSE(janela.isVisible());
}
