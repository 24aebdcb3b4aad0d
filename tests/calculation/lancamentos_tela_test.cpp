// The entries pages of the calculation screen: recording replaces, the
// hours conversions, programmed entries over a span of months and their
// checks, the walks over the ticked employees, and errors that always
// reach the clerk. One test drives the page's widgets.
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "frm_calculo_lanc.h"
#include "frm_pesq_padrao.h"
#include "lancamentos_calculo.h"
#include "mensagens.h"
#include "regras_calculo.h"

#include "teste_widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QValidator>

namespace {

using zorv::ControleCalculo;
using zorv::GravadorDeMensagens;
using zorv::Moeda;
using zorv::TLancamentosCalculo;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

class LancamentosTela : public FixtureCalculo {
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

    std::unique_ptr<ControleCalculo> abre(int ano = 2024, int mes = 3) {
        auto c = std::make_unique<ControleCalculo>(sessaoDoMes(ano, mes));
        EXPECT_TRUE(c->FormShow());
        return c;
    }
    static void preenche(TLancamentosCalculo& p, const QString& codigo, const char* valor, const QString& horas = "0") {
        p.codigo = codigo;
        p.descricao.clear();
        p.vdigval = M(valor);
        p.vdigref = horas;
    }
    struct Gravado {
        int ano, mes, movimento, repetir, diginc;
        QDate digmes;
        Moeda valor, horas;
    };
    std::vector<Gravado> gravados(int funcionario, int codigo) {
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT ANO, MES, MOVIMENTO, REPETIR_MESES, DIGINC, DIGMES, DIGVAL, DIGREF FROM FO_EVENTOS_LANCADOS "
                                     "WHERE ID_FUNCIONARIO = ? AND PROCOD = ? ORDER BY ANO, MES, REPETIR_MESES",
                                     {funcionario, codigo});
        std::vector<Gravado> r;
        while (q.next())
            r.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                         q.value(5).toDate(), zorv::lerMoedaOuZero(q, "DIGVAL"), zorv::lerMoedaOuZero(q, "DIGREF")});
        return r;
    }
};

TEST(RegrasLancamentos, ConversoesDeHoras) {
    using namespace zorv::calculo;
    struct Caso {
        const char* digitado;
        std::optional<Moeda> horas;
    } casos[] = {
        {"8:30", M("8.5")}, {"1:20", M("1.3333")}, {"0:45", M("0.75")}, {"8,5", M("8.5")},
        {"8.5", M("8.5")},  {"", M("0")},          {"x:10", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(HorasDecimais(c.digitado), c.horas);
    }
    // "Horas, minutos": 1,30 is one hour and thirty minutes.
    EXPECT_EQ(HorasMinutosParaDecimal(M("1.30")), M("1.5"));
    EXPECT_EQ(HorasMinutosParaDecimal(M("2.15")), M("2.25"));
    EXPECT_EQ(HorasMinutosParaDecimal(M("0.20")), M("0.3333"));
    EXPECT_EQ(MesesEntre(QDate(2024, 3, 1), QDate(2024, 3, 1)), 0);
    EXPECT_EQ(MesesEntre(QDate(2024, 1, 1), QDate(2024, 6, 1)), 5);
    EXPECT_EQ(MesesEntre(QDate(2024, 11, 1), QDate(2025, 2, 1)), 3);
}

TEST_F(LancamentosTela, GravarOMesmoCodigoSubstituiEHorasComDoisPontos) {
    const int f = admite();
    auto c = abre();
    c->MudaAba(ControleCalculo::AbaMensal);
    c->MudaPaginaInterna(true);
    TLancamentosCalculo& p = c->Pagina(ControleCalculo::AbaMensal);
    ASSERT_EQ(p.vpin_funcionario, f);

    GravadorDeMensagens g;
    preenche(p, "50", "0", "8:30");
    ASSERT_TRUE(c->Gravar(ControleCalculo::AbaMensal));
    EXPECT_TRUE(p.codigo.isEmpty());  // fields cleared after recording
    preenche(p, "50", "0", "10:15");
    ASSERT_TRUE(c->Gravar(ControleCalculo::AbaMensal));
    preenche(p, "15", "100.00");
    ASSERT_TRUE(c->Gravar(ControleCalculo::AbaMensal));
    preenche(p, "15", "150.00");
    ASSERT_TRUE(c->Gravar(ControleCalculo::AbaMensal));
    EXPECT_TRUE(g->registros.empty());

    auto horas = gravados(f, 50);
    ASSERT_EQ(horas.size(), 1u);
    EXPECT_EQ(horas[0].horas, M("10.25"));
    EXPECT_EQ(horas[0].ano, 2024);
    EXPECT_EQ(horas[0].mes, 3);
    EXPECT_EQ(horas[0].movimento, 1);
    EXPECT_EQ(horas[0].digmes, QDate(2024, 3, 1));
    EXPECT_EQ(horas[0].diginc, 1);
    auto valores = gravados(f, 15);
    ASSERT_EQ(valores.size(), 1u);
    EXPECT_EQ(valores[0].valor, M("150"));
    EXPECT_EQ(p.cdsLanc.size(), 2u);

    // "8:30" once more on a fresh entry gives 8.50.
    preenche(p, "51", "0", "8:30");
    ASSERT_TRUE(c->Gravar(ControleCalculo::AbaMensal));
    EXPECT_EQ(gravados(f, 51).at(0).horas, M("8.5"));

    // An unknown code and a base are not recorded, without a message.
    preenche(p, "4999", "10");
    EXPECT_FALSE(c->Gravar(ControleCalculo::AbaMensal));
    preenche(p, "906", "10");
    EXPECT_FALSE(c->Gravar(ControleCalculo::AbaMensal));
    EXPECT_TRUE(g->registros.empty());
    EXPECT_TRUE(gravados(f, 906).empty());
}

TEST_F(LancamentosTela, ProgramadoDeMarcoAMaioViraLancamentoDeAbrilENaoDeJunho) {
    const int f = admite();
    auto c = abre();
    c->MudaAba(ControleCalculo::AbaProgramado);
    TLancamentosCalculo& p = c->Pagina(ControleCalculo::AbaProgramado);
    EXPECT_EQ(p.vpin_repete, 1);
    EXPECT_EQ(p.mesInicial, 3);
    EXPECT_EQ(p.anoFinal, 2024);
    preenche(p, "15", "80.00");
    p.mesFinal = 5;
    ASSERT_TRUE(c->Gravar(ControleCalculo::AbaProgramado));
    preenche(p, "18", "25.00");  // March to March: this month only
    p.mesInicial = p.mesFinal = 3;
    ASSERT_TRUE(c->Gravar(ControleCalculo::AbaProgramado));
    ASSERT_EQ(p.cdsLanc.size(), 2u);

    auto prog = gravados(f, 15);
    ASSERT_EQ(prog.size(), 1u);
    EXPECT_EQ(prog[0].repetir, 1);
    EXPECT_EQ(prog[0].movimento, 1);
    EXPECT_EQ(prog[0].digmes, QDate(2024, 3, 1));
    EXPECT_EQ(prog[0].diginc, 2);
    EXPECT_EQ(gravados(f, 18).at(0).diginc, 0);
    const auto linha15 = std::find_if(p.cdsLanc.begin(), p.cdsLanc.end(), [](const auto& l) { return l.PROCOD == 15; });
    ASSERT_NE(linha15, p.cdsLanc.end());
    EXPECT_EQ(linha15->MesFinal(), QDate(2024, 5, 1));
    EXPECT_EQ(linha15->Movim_Desc(), QStringLiteral("Mensal"));

    // Opening the monthly entries page of April and of June.
    for (auto [mes, espera15, espera18] : {std::tuple{4, true, false}, std::tuple{6, false, false}}) {
        SCOPED_TRACE(mes);
        auto outro = abre(2024, mes);
        outro->MudaPaginaInterna(true);
        const auto& lanc = outro->Pagina(ControleCalculo::AbaMensal).cdsLanc;
        auto tem = [&](int codigo) {
            return std::any_of(lanc.begin(), lanc.end(), [&](const auto& l) { return l.PROCOD == codigo && l.REPETIR_MESES == 0; });
        };
        EXPECT_EQ(tem(15), espera15);
        EXPECT_EQ(tem(18), espera18);
    }
    const auto todos = gravados(f, 15);
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0].mes, 3);  // the programmed one, recorded in March
    EXPECT_EQ(todos[1].mes, 4);  // April's plain copy
    EXPECT_EQ(todos[1].repetir, 0);
    EXPECT_EQ(todos[1].valor, M("80"));
}

TEST_F(LancamentosTela, ProgramadoComMesesInvalidosNaoGrava) {
    admite();
    auto c = abre();
    c->MudaAba(ControleCalculo::AbaProgramado);
    TLancamentosCalculo& p = c->Pagina(ControleCalculo::AbaProgramado);
    GravadorDeMensagens g;
    struct Caso {
        int mesI, anoI, mesF, anoF;
        const char* mensagem;
    } casos[] = {
        {5, 2024, 4, 2024, "Mês Inicial ou Final Inválido."},
        {3, 2025, 12, 2024, "Mês Inicial ou Final Inválido."},
        {2, 2024, 6, 2024, "Mês Inicial não poder menor que o mês em movimento."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        preenche(p, "15", "10");
        p.mesInicial = caso.mesI;
        p.anoInicial = caso.anoI;
        p.mesFinal = caso.mesF;
        p.anoFinal = caso.anoF;
        g->registros.clear();
        EXPECT_FALSE(c->Gravar(ControleCalculo::AbaProgramado));
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(g->registros[0].texto, QString::fromUtf8(caso.mensagem));
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_LANCADOS").toInt(), 0);
}

TEST_F(LancamentosTela, GravarEExcluirParaOsMarcados) {
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO"});
    const int d = admite({.nome = "DINO"});
    auto c = abre();
    c->SelecionarTodos();  // clear every tick
    c->AlternaSelecao(c->dm.IndiceFuncionario(b));
    c->AlternaSelecao(c->dm.IndiceFuncionario(d));
    c->MudaFuncionario(c->dm.IndiceFuncionario(a));  // current, not ticked
    c->MudaAba(ControleCalculo::AbaAdiantamento);
    c->MudaPaginaInterna(true);
    EXPECT_TRUE(c->PermiteTodos());
    TLancamentosCalculo& p = c->Pagina(ControleCalculo::AbaAdiantamento);

    GravadorDeMensagens g;
    preenche(p, "5", "500.00");
    ASSERT_TRUE(c->GravarTodos(ControleCalculo::AbaAdiantamento));
    preenche(p, "15", "70.00");
    ASSERT_TRUE(c->GravarTodos(ControleCalculo::AbaAdiantamento));
    EXPECT_TRUE(g->registros.empty());
    for (int f : {a, b, d}) {
        SCOPED_TRACE(f);
        ASSERT_EQ(gravados(f, 5).size(), 1u);
        EXPECT_EQ(gravados(f, 5)[0].movimento, 2);
        EXPECT_EQ(gravados(f, 5)[0].valor, M("500"));
    }
    EXPECT_EQ(p.vpin_funcionario, a);  // the page is back on the current employee
    EXPECT_EQ(p.cdsLanc.size(), 2u);

    // Excluding with a blank code takes the code under the grid's cursor.
    p.codigo.clear();
    ASSERT_TRUE(c->ExcluirTodos(ControleCalculo::AbaAdiantamento, 15));
    for (int f : {a, b, d}) {
        EXPECT_TRUE(gravados(f, 15).empty());
        EXPECT_EQ(gravados(f, 5).size(), 1u);
    }
    // A blank code and an empty grid do nothing.
    p.codigo.clear();
    EXPECT_FALSE(c->ExcluirTodos(ControleCalculo::AbaAdiantamento, 0));
    EXPECT_TRUE(g->registros.empty());

    // Unreadable hours refuse the entry for everyone, with a warning, and
    // the fields stay as typed.
    preenche(p, "18", "5.00", "x:10");
    EXPECT_FALSE(c->GravarTodos(ControleCalculo::AbaAdiantamento));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(p.codigo, QStringLiteral("18"));
    EXPECT_EQ(p.vdigref, QStringLiteral("x:10"));
    for (int f : {a, b, d}) EXPECT_TRUE(gravados(f, 18).empty());
}

TEST_F(LancamentosTela, ErroNaGravacaoApareceENadaFicaGravado) {
    admite({.nome = "ANA"});
    admite({.nome = "BRUNO"});
    auto c = abre();  // both ticked
    // An employee that no longer exists among the ticked ones.
    zorv::FuncionarioCalculo fantasma;
    fantasma.OUT_ID_FUNCIONARIO = 999999;
    fantasma.OUT_NOME = "ZULU";
    fantasma.Selecionado = true;
    c->dm.cdsFuncionarios.push_back(fantasma);
    c->MudaPaginaInterna(true);
    TLancamentosCalculo& p = c->Pagina(ControleCalculo::AbaMensal);

    GravadorDeMensagens g;
    preenche(p, "15", "70.00");
    EXPECT_FALSE(c->GravarTodos(ControleCalculo::AbaMensal));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_LANCADOS").toInt(), 0);

    // On the page alone, the same failure for one employee is shown too.
    g->registros.clear();
    p.vpin_funcionario = 999999;
    preenche(p, "15", "70.00");
    EXPECT_FALSE(c->Gravar(ControleCalculo::AbaMensal));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
}

TEST_F(LancamentosTela, PaginaDeLancamentosNaTela) {
    const int f = admite();
    auto c = abre();
    c->MudaPaginaInterna(true);
    zorv::TFrmCalculoLanc pagina(*c, ControleCalculo::AbaMensal);
    pagina.MostraPagina();
    EXPECT_FALSE(pagina.btnGravarGeral->isEnabled());  // only one employee ticked

    GravadorDeMensagens g;
    pagina.edtCodigo->setText("50");
    emit pagina.edtCodigo->editingFinished();
    pagina.vdigref_hm->setText("1,30");
    emit pagina.vdigref_hm->editingFinished();
    EXPECT_EQ(pagina.vdigref->text(), QStringLiteral("1,50"));
    pagina.btnGravar->click();
    EXPECT_TRUE(g->registros.empty());
    ASSERT_EQ(gravados(f, 50).size(), 1u);
    EXPECT_EQ(gravados(f, 50)[0].horas, M("1.5"));
    EXPECT_TRUE(pagina.edtCodigo->text().isEmpty());
    EXPECT_EQ(pagina.grade->model()->rowCount(), 1);
}

TEST_F(LancamentosTela, CamposSoDeNumerosEVoltarAoCodigoNaoEscolheVerba) {
    admite();
    auto c = abre();
    c->MudaPaginaInterna(true);
    zorv::TFrmCalculoLanc pagina(*c, ControleCalculo::AbaMensal);
    const auto aceita = [](QLineEdit* campo, const char* texto) {
        QString t = QString::fromUtf8(texto);
        int pos = 0;
        return campo->validator() && campo->validator()->validate(t, pos) != QValidator::Invalid;
    };
    struct Caso {
        QLineEdit* campo;
        const char* texto;
        bool aceito;
    } casos[] = {
        {pagina.vdigval, "1.234,56", true}, {pagina.vdigval, "12,5", true},  {pagina.vdigval, "abc", false},
        {pagina.vdigval, "12a", false},     {pagina.vdigval, "1,234", false}, {pagina.vdigval, "8:30", false},
        {pagina.vdigpct, "27,50", true},    {pagina.vdigpct, "27%", false},   {pagina.vdigqtd, "30", true},
        {pagina.vdigqtd, "-3", false},      {pagina.vdigref_hm, "1,30", true}, {pagina.vdigref_hm, "1:30", false},
        {pagina.vdigref, "8:30", true},     {pagina.vdigref, "8,5", true},    {pagina.vdigref, "8:75", false},
        {pagina.vdigref, "oito", false},
    };
    for (const Caso& k : casos) EXPECT_EQ(aceita(k.campo, k.texto), k.aceito) << k.campo->objectName().toStdString() << " " << k.texto;
    // What the clerk types goes through the same check.
    pagina.vdigval->clear();
    pagina.vdigval->insert("1x");
    EXPECT_EQ(pagina.vdigval->text(), "");
    pagina.vdigval->insert("150,75");
    EXPECT_EQ(pagina.vdigval->text(), "150,75");

    // Letters typed in the code list the rubrics; going down into the list
    // and back up to the code chooses none of them.
    pagina.show();
    pagina.activateWindow();
    QApplication::processEvents();
    pagina.MostraPagina();
    QApplication::processEvents();
    ASSERT_TRUE(pagina.edtCodigo->hasFocus());
    QTableWidget* lista = pagina.FrmPesqEventos->dbgLista;
    pagina.edtCodigo->setText("SAL");
    emit pagina.edtCodigo->textEdited("SAL");
    ASSERT_TRUE(lista->isVisible());
    ASSERT_GT(lista->rowCount(), 0);
    lista->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(lista->hasFocus());
    pagina.edtCodigo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(pagina.edtCodigo->text(), "SAL");
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(c->Pagina(ControleCalculo::AbaMensal).descricao.isEmpty());
    // Enter in the list still chooses.
    pagina.edtCodigo->setText("SALARIO");
    emit pagina.edtCodigo->textEdited("SALARIO");
    ASSERT_TRUE(lista->isVisible());
    lista->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(lista, &enter);
    EXPECT_FALSE(c->Pagina(ControleCalculo::AbaMensal).descricao.isEmpty());
    EXPECT_NE(pagina.edtCodigo->text(), "SALARIO");
}

}  // namespace
