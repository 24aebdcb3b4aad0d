// The termination tab driven headless through ControleCalculo: the note of
// the proportional notice and the indemnified days it proposes, the date
// proposals, the checks before a run, the notice type, the reasons of a
// category, the union base date, the run and the undo.
#include "fixture_calculo.h"

#include "contexto.h"
#include "controle_calculo.h"
#include "mensagens.h"

#include "teste_widgets.h"

#include <QSqlQuery>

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
        zorv::vConexaoSql = nomeConexao();
        zorv::vIdEmpresa = empresa;
        zorv::vIdFilial = filial;
        zorv::vIdUsuario = 1;
        zorv::vDataMovimento = QDate(2024, 6, 1);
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
    // The tab of June 2024 open on the employee.
    std::unique_ptr<ControleCalculo> tela(int f) {
        auto c = std::make_unique<ControleCalculo>(nomeConexao(), empresa, 2024, 6);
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
        {D(15, 3, 2014), 2, 10, 30, 30},
        {D(15, 3, 1999), 2, 25, 60, 60},
        {D(15, 3, 2014), 7, 0, 0, 0},  // resignation: no note, the field left alone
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
            EXPECT_EQ(r.campos.informativo.size(), 1);
            EXPECT_TRUE(g->textos().empty());
        }
    }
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
    // departure on Friday 14/06 after an earlier notice: Monday 17/06
    r.campos.aviso = D(15, 5, 2024);
    r.campos.afastamento = D(14, 6, 2024);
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
    // union base month July: a projection from 01/06/2024 to 30/06/2024
    // falls within the 30 days before 01/07/2024
    exec("UPDATE FO_SINDICATOS SET SINDIS = 7 WHERE SINCOD = ?", {sindicato});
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
