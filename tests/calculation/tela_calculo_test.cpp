// The calculation screen: payment dates, the period lock, the selection
// batch with its single transaction, cancelling and failing runs, the undo,
// the establishment runs, and the monthly run of the sample company driven
// through the window itself (offscreen).
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "execucao_lote.h"
#include "executor_script.h"
#include "lote_selecao.h"
#include "frm_calculo.h"
#include "mensagens.h"
#include "modelos_calculo.h"
#include "regras_calculo.h"
#include "registro_telas.h"
#include "sessao.h"
#include "tela_calculo.h"

#include "teste_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QBrush>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTableView>

#include <optional>

namespace {

using zorv::ControleCalculo;
using zorv::GravadorDeMensagens;
using zorv::PedidoLote;
using zorv::ResultadoLote;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

// A monthly procedure standing in for the real one: each employee of the
// batch gets his rubric 1 replaced by 1234.00; an employee named "FALHA"
// makes it fail after his row was written.
const char* const kSubstituto = R"(
CREATE OR ALTER PROCEDURE FO_SP_CALCULO_MENSAL (
    IN_ANO SMALLINT, IN_MES SMALLINT, IN_DT_CALCULO DATE, IN_CALC_RECISAO SMALLINT,
    IN_FO_CALCULAR INTEGER, IN_DT_AVISO DATE, IN_DT_AFASTA DATE)
AS
DECLARE VARIABLE F INTEGER;
BEGIN
    FOR SELECT ID_FUNCIONARIO FROM FO_CALCULAR WHERE ID_FO_CALCULAR = :IN_FO_CALCULAR INTO F DO
    BEGIN
        DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = :F AND MOVIMENTO = 1 AND ANO = :IN_ANO AND MES = :IN_MES;
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :F, 1, :IN_MES, :IN_ANO, 30, 1234, 0, 0, 0, '', 0);
        IF (EXISTS(SELECT 1 FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :F AND FUNNOM = 'FALHA')) THEN
            EXCEPTION DATA_BLOQUEADA 'falha simulada no calculo';
    END
END)";

class TelaCalculo : public FixtureCalculo {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
    }

    // Through the script runner: Qt would read the PSQL variables as
    // placeholders.
    void usaSubstituto() {
        zorv::ExecutorScript script({.banco = caminhoBanco().toStdString()});
        script.executarTexto(std::string("SET TERM ^ ;\n") + kSubstituto + "^\nSET TERM ; ^\n", "substituto.sql");
    }
    void diasPagamento(QVariant mensal, QVariant adiantamento) {
        exec("UPDATE EMPRESAS SET FOLHA_DIA_MENSAL = ?, FOLHA_DIA_ADIAN = ? WHERE ID_EMPRESA = ?", {mensal, adiantamento, empresa});
    }
    int linhasLote() { return escalar("SELECT COUNT(*) FROM FO_CALCULAR").toInt(); }
    int linhasMes(int movimento, int ano, int mes) {
        return escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = ? AND ANO = ? AND MES = ?", {movimento, ano, mes})
            .toInt();
    }
    std::unique_ptr<ControleCalculo> abre(int ano = 2024, int mes = 3) {
        auto c = std::make_unique<ControleCalculo>(sessaoDoMes(ano, mes));
        EXPECT_TRUE(c->FormShow());
        return c;
    }
    static PedidoLote pedidoMensal(std::vector<int> ids) {
        PedidoLote p;
        p.ano = 2024;
        p.mes = 3;
        p.dataCalculo = QDate(2024, 4, 5);
        p.dataAviso = QDate(2024, 3, 31);
        for (int id : ids) p.funcionarios.push_back({id, QString::number(id)});
        return p;
    }
};

// ---- Rules without the database ------------------------------------------------------

TEST(RegrasCalculo, DiaDePagamentoDaEmpresa) {
    using zorv::calculo::DataPagamentoPorDia;
    struct Caso {
        int movimento, dia, ano, mes;
        std::optional<QDate> esperado;
    } casos[] = {
        {1, 15, 2024, 4, QDate(2024, 4, 15)},   // above 14: the working month
        {1, 31, 2024, 4, QDate(2024, 4, 30)},   // cut to a 30-day month
        {1, 31, 2024, 2, QDate(2024, 2, 29)},   // and to February
        {1, 14, 2024, 4, QDate(2024, 5, 14)},   // 14 or less: the next month
        {1, 10, 2024, 4, QDate(2024, 5, 10)},
        {1, 10, 2024, 12, QDate(2025, 1, 10)},  // December rolls into January
        {1, -3, 2024, 4, QDate(2024, 5, 1)},    // a negative day counts as 1
        {2, 31, 2024, 4, QDate(2024, 4, 30)},   // the advance stays in the month
        {2, 10, 2024, 4, QDate(2024, 4, 10)},
        {1, 0, 2024, 4, std::nullopt},          // no pay day registered
        {2, 0, 2024, 4, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("mov %1 dia %2 %3/%4").arg(c.movimento).arg(c.dia).arg(c.mes).arg(c.ano).toStdString());
        EXPECT_EQ(DataPagamentoPorDia(c.movimento, c.dia, c.ano, c.mes), c.esperado);
    }
}

TEST(RegrasCalculo, BloqueioSufixosEDataIrrf) {
    using namespace zorv::calculo;
    EXPECT_TRUE(MesBloqueado(QDate(1998, 12, 1)));
    EXPECT_FALSE(MesBloqueado(QDate(1999, 1, 1)));
    EXPECT_EQ(TextoCalculoBloqueado(), QStringLiteral("Cálculo bloqueado!\r\nPara mês inferior à 02/1999."));

    // The lists give 101/108/109 for active, terminating and terminated,
    // and the leave's reason while a leave is in force; the employee is
    // named by his registration number, not by the internal id.
    EXPECT_EQ(DescricaoFuncionario("42", "ANA", 101), QStringLiteral("Matrícula 42 - ANA - (ATIVO)"));
    EXPECT_EQ(DescricaoFuncionario("A-7", "BIA", 108),
              QStringLiteral("Matrícula A-7 - BIA - (EM DESLIGAMENTO (RESCISÃO))"));
    EXPECT_EQ(DescricaoFuncionario("7", "BIA", 6), QStringLiteral("Matrícula 7 - BIA - (AUXILIO DOENÇA)"));
    EXPECT_EQ(DescricaoFuncionario("7", "BIA", 99), QStringLiteral("Matrícula 7 - BIA"));
    EXPECT_EQ(DescricaoFuncionario(" ", "CAIO", 101), QStringLiteral("CAIO - (ATIVO)"));

    // The 2nd instalment's IRRF date moves to the same day of the month
    // after the working month unless it already falls in the working month,
    // year included.
    struct Caso {
        const char* nome;
        QDate salva;
        QDate movimento;  // the working month
        QDate esperada;
    } casos[] = {
        {"mes anterior", QDate(2024, 2, 20), QDate(2024, 3, 1), QDate(2024, 4, 20)},
        {"no mes de trabalho", QDate(2024, 3, 20), QDate(2024, 3, 1), QDate(2024, 3, 20)},
        {"dezembro do ano anterior", QDate(2023, 12, 20), QDate(2024, 12, 1), QDate(2025, 1, 20)},
        {"dezembro do mesmo ano", QDate(2024, 12, 20), QDate(2024, 12, 1), QDate(2024, 12, 20)},
        {"mesmo mes do ano seguinte", QDate(2025, 3, 20), QDate(2024, 3, 1), QDate(2024, 4, 20)},
        // 31 February does not exist: the date stays as it was
        {"dia que o mes nao tem", QDate(2024, 1, 31), QDate(2024, 2, 1), QDate(2024, 1, 31)},
        {"dia que o mes nao tem noutro ano", QDate(2023, 1, 31), QDate(2024, 2, 1), QDate(2023, 1, 31)},
        {"sem data", QDate(), QDate(2024, 3, 1), QDate()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AvancaDataIRRF(c.salva, c.movimento.month(), c.movimento), c.esperada) << c.nome;
}

// ---- Payment date and lock --------------------------------------------------------------

TEST_F(TelaCalculo, DataPagamentoPeloDiaDaEmpresaOuPelaJaGravada) {
    admite();
    diasPagamento(10, 31);
    auto c = abre(2024, 4);
    // Shown on the monthly tab without asking: 10 -> the 10th of May.
    EXPECT_EQ(c->dataPagtoMensal, QDate(2024, 5, 10));
    ASSERT_TRUE(c->VerificaDataPagamento(false, 2));
    EXPECT_EQ(c->dataPagtoAdian, QDate(2024, 4, 30));

    // A typed date is never replaced.
    c->dataPagtoMensal = QDate(2024, 5, 3);
    EXPECT_TRUE(c->VerificaDataPagamento(true, 1));
    EXPECT_EQ(c->dataPagtoMensal, QDate(2024, 5, 3));

    // The rows a termination of the month wrote for its employee carry the
    // termination's dates (the departure): they are no payment date of the
    // payroll, which keeps the company's day.
    const int demitido = admite();
    grava(1, demitido, 1, 2024, 4, M("30"), M("100"));
    exec("UPDATE FO_EVENTOS_CALCULADOS SET DATA_PAGTO = '2024-04-10' WHERE ID_FUNCIONARIO = ?", {demitido});
    exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_RESCISAO, ID_FUNCIONARIO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
         "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481) "
         "VALUES (GEN_ID(GEN_ID_FO_RESCISAO, 1), ?, 2, '2024-04-10', '2024-04-10', '2024-04-11', '2024-05-10', 0, 30, 0, "
         "'2024-04-01', 0)",
         {demitido});
    c->dataPagtoMensal = QDate();
    EXPECT_TRUE(c->VerificaDataPagamento(false, 1));
    EXPECT_EQ(c->dataPagtoMensal, QDate(2024, 5, 10));

    // An empty field shows the latest date already stored for the period.
    const int f = c->dm.cdsFuncionarios.front().OUT_ID_FUNCIONARIO;
    grava(1, f, 1, 2024, 4, M("30"), M("100"));
    exec("UPDATE FO_EVENTOS_CALCULADOS SET DATA_PAGTO = '2024-05-07' WHERE ID_FUNCIONARIO = ?", {f});
    c->dataPagtoMensal = QDate();
    EXPECT_TRUE(c->VerificaDataPagamento(false, 1));
    EXPECT_EQ(c->dataPagtoMensal, QDate(2024, 5, 7));
}

TEST_F(TelaCalculo, SemDiaDePagamentoNadaECalculado) {
    usaSubstituto();
    admite();
    auto c = abre();
    EXPECT_FALSE(c->dataPagtoMensal.isValid());  // shown empty, no question while showing
    GravadorDeMensagens g;
    g->respostas = {false};  // "Cancelar"
    EXPECT_FALSE(c->CalcularMensal());
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Cálculo folha"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Obrigatório informar dia do pagamento no cadastro da empresa."));
    EXPECT_EQ(linhasMes(1, 2024, 3), 0);
    EXPECT_EQ(linhasLote(), 0);
}

TEST_F(TelaCalculo, MesAnteriorA1999RecusaCalculoDescalculoEProgramado) {
    usaSubstituto();
    diasPagamento(5, 20);
    const int f = admite({.admissao = QDate(1990, 1, 2)});
    grava(2, f, 5, 1998, 12, M("40"), M("1200"));
    auto c = abre(1998, 12);
    GravadorDeMensagens g;
    g->respostaPadrao = true;
    EXPECT_FALSE(c->CalcularMensal());
    EXPECT_FALSE(c->CalcularAdiantamento());
    EXPECT_FALSE(c->Descalcular(2, true));
    auto& prog = c->Pagina(ControleCalculo::AbaProgramado);
    prog.codigo = "15";
    prog.vdigval = M("10");
    EXPECT_FALSE(c->Gravar(ControleCalculo::AbaProgramado));
    ASSERT_EQ(g->registros.size(), 4u);
    for (const auto& r : g->registros) {
        EXPECT_EQ(r.titulo, QStringLiteral("Informação"));
        EXPECT_EQ(r.texto, QStringLiteral("Cálculo bloqueado!\r\nPara mês inferior à 02/1999."));
    }
    EXPECT_EQ(linhasMes(1, 1998, 12), 0);
    EXPECT_TRUE(linha(2, f, 5, 1998, 12));  // the undo did nothing
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_LANCADOS").toInt(), 0);
}

// ---- The batch ----------------------------------------------------------------------------

TEST_F(TelaCalculo, LoteVazioAposExecucaoEFalhaDesfazTudo) {
    usaSubstituto();
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "FALHA"});
    const int d = admite({.nome = "DINO"});
    for (int f : {a, b, d}) grava(1, f, 1, 2024, 3, M("30"), M("999"));

    // A run over the three: the second one fails after the first one was
    // already computed; the whole run is undone and the batch is gone.
    const ResultadoLote r = zorv::ExecutaLote(db(), pedidoMensal({a, b, d}));
    EXPECT_EQ(r.situacao, ResultadoLote::Situacao::Erro);
    EXPECT_TRUE(r.erro.contains("falha simulada no calculo")) << r.erro.toStdString();
    EXPECT_GT(r.idLote, 0);
    EXPECT_EQ(linhasLote(), 0);
    for (int f : {a, b, d}) EXPECT_EQ(valor(1, f, 1, 2024, 3), M("999"));

    // A run that succeeds leaves no batch row either.
    const ResultadoLote ok = zorv::ExecutaLote(db(), pedidoMensal({a, d}));
    EXPECT_TRUE(ok.ok()) << ok.erro.toStdString();
    EXPECT_EQ(ok.calculados, 2);
    EXPECT_EQ(linhasLote(), 0);
    EXPECT_EQ(valor(1, a, 1, 2024, 3), M("1234"));
    EXPECT_EQ(valor(1, d, 1, 2024, 3), M("1234"));
    EXPECT_EQ(valor(1, b, 1, 2024, 3), M("999"));
}

TEST_F(TelaCalculo, CancelarEntreFuncionariosDeixaOBancoComoEstava) {
    usaSubstituto();
    std::vector<int> ids;
    for (const char* nome : {"A", "B", "C"}) ids.push_back(admite({.nome = nome}));
    for (int f : ids) grava(1, f, 1, 2024, 3, M("30"), M("999"));

    std::atomic<bool> cancelar{false};
    std::vector<QString> vistos;
    const ResultadoLote r = zorv::ExecutaLote(
        db(), pedidoMensal(ids),
        [&](int i, int, const QString& nome) {
            if (!nome.isEmpty()) vistos.push_back(nome);
            if (i == 1) cancelar = true;  // asked while the second one is computed
        },
        &cancelar);
    EXPECT_EQ(r.situacao, ResultadoLote::Situacao::Cancelado);
    EXPECT_EQ(vistos.size(), 2u);  // the run stopped before the third
    EXPECT_EQ(r.calculados, 0);
    EXPECT_EQ(linhasLote(), 0);
    for (int f : ids) EXPECT_EQ(valor(1, f, 1, 2024, 3), M("999"));
}

TEST_F(TelaCalculo, ExecucaoEmSegundoPlanoInformaProgressoEPodeSerCancelada) {
    usaSubstituto();
    std::vector<int> ids;
    for (const char* nome : {"A", "B", "C", "D"}) ids.push_back(admite({.nome = nome}));

    zorv::ExecucaoLote execucao(nomeConexao());
    std::vector<int> indices;
    QObject::connect(&execucao, &zorv::ExecucaoLote::progresso, [&](int i, int total, const QString&) {
        indices.push_back(i);
        EXPECT_EQ(total, 4);
    });
    ResultadoLote r = execucao.executa(pedidoMensal(ids));
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int f : ids) EXPECT_EQ(valor(1, f, 1, 2024, 3), M("1234"));

    // Cancelled at the first progress: nothing of the run remains.
    exec("DELETE FROM FO_EVENTOS_CALCULADOS");
    QObject::connect(&execucao, &zorv::ExecucaoLote::progresso, &execucao, &zorv::ExecucaoLote::cancela);
    r = execucao.executa(pedidoMensal(ids));
    EXPECT_EQ(r.situacao, ResultadoLote::Situacao::Cancelado);
    EXPECT_EQ(linhasMes(1, 2024, 3), 0);
    EXPECT_EQ(linhasLote(), 0);
}

TEST_F(TelaCalculo, LoteDosRelatoriosEscritoUmaVezEApagadoSempre) {
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO"});
    int lote = 0, linhas = 0;
    zorv::ComLoteSelecao(db(), {a, b, a}, [&](int id) {
        lote = id;
        linhas = escalar("SELECT COUNT(*) FROM FO_CALCULAR WHERE ID_FO_CALCULAR = ?", {id}).toInt();
    });
    EXPECT_GT(lote, 0);
    EXPECT_EQ(linhas, 2);  // each employee once
    EXPECT_EQ(linhasLote(), 0);

    // A failing job: the error reaches the caller as a database error, and
    // neither the batch nor what the job wrote remains.
    const int f = a;
    for (bool padrao : {true, false}) {
        SCOPED_TRACE(padrao);
        EXPECT_THROW(zorv::ComLoteSelecao(db(), {f},
                                                 [&](int) {
                                                     grava(1, f, 1, 2024, 3, M("30"), M("10"));
                                                     if (padrao) throw std::runtime_error("modelo ausente");
                                                     throw zorv::ErroBanco("falha no relatório");
                                                 }),
                     zorv::ErroBanco);
        EXPECT_EQ(linhasLote(), 0);
        EXPECT_FALSE(linha(1, f, 1, 2024, 3));
    }
}

// ---- Runs from the screen's logic ----------------------------------------------------------------

TEST_F(TelaCalculo, ErroDoProcedimentoApareceEmCaixaErro) {
    usaSubstituto();
    diasPagamento(5, 20);
    admite({.nome = "ANA"});
    admite({.nome = "FALHA"});
    auto c = abre();
    GravadorDeMensagens g;
    EXPECT_FALSE(c->CalcularMensal());
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(g->registros[0].texto.contains("falha simulada no calculo"));
    EXPECT_EQ(linhasMes(1, 2024, 3), 0);
    EXPECT_EQ(linhasLote(), 0);
}

TEST_F(TelaCalculo, FuncionarioSobOCursorEntraMesmoSemMarca) {
    usaSubstituto();
    diasPagamento(5, 20);
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO"});
    auto c = abre();
    c->SelecionarTodos();  // every tick cleared
    ASSERT_EQ(c->dm.Seltotal(), 0);
    c->MudaFuncionario(c->dm.IndiceFuncionario(b));
    GravadorDeMensagens g;
    EXPECT_TRUE(c->CalcularMensal());
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(valor(1, b, 1, 2024, 3), M("1234"));
    EXPECT_EQ(valor(1, a, 1, 2024, 3), M("0"));
    EXPECT_EQ(c->dm.Seltotal(), 1);
    // The grid shows the current employee's rows, the wage first.
    ASSERT_FALSE(c->calculados.empty());
    EXPECT_EQ(c->calculados[0].CODIGO, 1);
    EXPECT_EQ(c->calculados[0].PROVENTOS, M("1234"));
}

TEST_F(TelaCalculo, FuncionarioEmDesligamentoNaoECalculadoSozinho) {
    usaSubstituto();
    diasPagamento(5, 20);
    const int f = admite();
    exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, DT_PAGAMENTO, "
         "DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, DT_MOVIMENTO, ARTIGO_479_481) "
         "VALUES (?, 1, 2, '2024-03-15', '2024-03-15', '2024-03-20', '2024-04-14', 0, 30, 0, 0, '2024-03-01', 0)",
         {f});
    auto c = abre();
    ASSERT_EQ(c->dm.cdsFuncionarios.size(), 1u);
    EXPECT_EQ(c->dm.cdsFuncionarios[0].OUT_COND, 108);
    const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 0) FROM RDB$DATABASE").toInt();
    GravadorDeMensagens g;
    EXPECT_FALSE(c->CalcularMensal(f));
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(linhasMes(1, 2024, 3), 0);
    // no batch was even drawn
    EXPECT_EQ(escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 0) FROM RDB$DATABASE").toInt(), lote);
}

TEST_F(TelaCalculo, DescalcularAdiantamentoLevaOMensalEOMesSeguinte) {
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO"});
    for (int f : {a, b}) {
        grava(2, f, 5, 2024, 3, M("40"), M("1200"));
        grava(1, f, 1, 2024, 3, M("30"), M("3000"));
        grava(1, f, 966, 2024, 3, M("0"), M("50"));  // vacation days carried over stay
        grava(2, f, 5, 2024, 4, M("40"), M("1200"));
    }
    auto c = abre();
    c->SelecionarTodos();  // nobody ticked: the undo takes the current employee only
    c->MudaFuncionario(c->dm.IndiceFuncionario(a));
    GravadorDeMensagens g;
    g->respostas = {false};
    EXPECT_FALSE(c->Descalcular(2, true));  // "No" ends silently
    EXPECT_EQ(g->registros.back().texto, QStringLiteral("Deseja descalcular adiantamento quinzenal?"));
    EXPECT_TRUE(valor(2, a, 5, 2024, 3) == M("1200"));

    g->respostas = {true};
    EXPECT_TRUE(c->Descalcular(2, true));
    EXPECT_FALSE(linha(2, a, 5, 2024, 3));
    EXPECT_FALSE(linha(1, a, 1, 2024, 3));
    EXPECT_TRUE(linha(1, a, 966, 2024, 3));
    EXPECT_FALSE(linha(2, a, 5, 2024, 4));
    // The other employee was not part of it.
    EXPECT_TRUE(linha(2, b, 5, 2024, 3));
    EXPECT_TRUE(linha(1, b, 1, 2024, 3));
    EXPECT_TRUE(linha(2, b, 5, 2024, 4));
}

TEST_F(TelaCalculo, DescalcularQueFalhaNaoApagaNada) {
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO"});
    for (int f : {a, b}) grava(5, f, 1, 2024, 3, M("30"), M("3000"));
    auto c = abre();  // both ticked
    c->antesDescalcularFerias = [b](QSqlDatabase, int f) {
        if (f == b) throw zorv::ErroBanco("período de férias não encontrado");
    };
    GravadorDeMensagens g;
    EXPECT_FALSE(c->Descalcular(5, false));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("O descálculo parou no funcionário BRUNO. período de férias não "
                                                    "encontrado. Nenhum funcionário foi alterado."));
    EXPECT_TRUE(linha(5, a, 1, 2024, 3));
    EXPECT_TRUE(linha(5, b, 1, 2024, 3));
}

TEST_F(TelaCalculo, EmpresasSelecionadasCalculamTodosDosEstabelecimentos) {
    usaSubstituto();
    diasPagamento(5, 20);
    exec("INSERT INTO UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN) VALUES (1, 'TESTE', 'TESTE')");
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (902, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
         {empresa});
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO", .filial = 902});
    const int d = admite({.nome = "DINO"});
    exec("INSERT INTO FILIAIS_SEL (ID_FILIALSEL, ID_FILIAL, ID_USUARIO) VALUES (1, 902, 1)");
    exec("INSERT INTO FILIAIS_SEL (ID_FILIALSEL, ID_FILIAL, ID_USUARIO) VALUES (2, ?, 1)", {filial});

    auto c = abre();
    EXPECT_FALSE(c->MarcaEmpresasSelecionadas(true));  // none chosen yet on this screen
    c->SelecionaFiliais();                              // first use: the saved choice, silently
    EXPECT_EQ(c->vEmpresaSel, 2);
    EXPECT_TRUE(c->empresasSelecionadas);
    c->SelecionarTodos();  // ticks play no part

    GravadorDeMensagens g;
    g->respostas = {false};
    EXPECT_FALSE(c->CalcularMensal());
    EXPECT_EQ(g->registros.back().texto, QStringLiteral("Calcular as empresas selecionadas?"));
    EXPECT_EQ(linhasMes(1, 2024, 3), 0);

    g->respostas = {true};
    EXPECT_TRUE(c->CalcularMensal());
    for (int f : {a, b, d}) EXPECT_EQ(valor(1, f, 1, 2024, 3), M("1234"));
    EXPECT_EQ(linhasLote(), 0);
}

TEST_F(TelaCalculo, EmpresaComPoucasRubricasRecebeAsDoModelo) {
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (902, 902, 'SEM RUBRICAS')");
    zorv::TDmFrmCalculo dm(nomeConexao());
    dm.VerificaCadastroEventos(902);
    const int copiadas = escalar("SELECT COUNT(*) FROM FO_EVENTOS WHERE ID_EMPRESA = 902").toInt();
    EXPECT_EQ(copiadas, escalar("SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO").toInt());
    EXPECT_GT(copiadas, 0);
}

// ---- The window ------------------------------------------------------------------------------------

class TelaCalculoJanela : public zorv::teste::BancoTeste {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        QSqlQuery q = zorv::executar(db(), "SELECT FIRST 1 E.ID_EMPRESA, F.ID_FILIAL FROM EMPRESAS E "
                                           "JOIN FILIAIS F ON F.ID_EMPRESA = E.ID_EMPRESA ORDER BY E.ID_EMPRESA, F.ID_FILIAL");
        ASSERT_TRUE(q.next()) << "template sem a empresa exemplo";
        empresa = q.value(0).toInt();
        filial = q.value(1).toInt();
    }
    // The working context of the main window: the example company in
    // January 2018, user 1.
    zorv::Sessao sessao() const {
        zorv::Sessao s;
        s.conexao = nomeConexao();
        s.idUsuario = 1;
        s.empresa = empresa;
        s.filial = filial;
        s.movimento = QDate(2018, 1, 1);
        return s;
    }
    zorv::ParametrosTela parametros() const {
        zorv::ParametrosTela p;
        p.conexao = nomeConexao();
        p.empresa = empresa;
        p.ano = 2018;
        p.mes = 1;
        p.descricao = "Cálculo referente 01/2018";  // as the main window passes it
        return p;
    }
    // Employee, earnings, deductions and net pay of a movement of January.
    struct Totais {
        int funcionario;
        zorv::Moeda proventos, descontos, liquido;
        QDate pagamento;
    };
    std::vector<Totais> totais(int movimento) {
        QSqlQuery t = zorv::executar(db(),
                                     "SELECT ID_FUNCIONARIO, "
                                     "  MAX(CASE WHEN PROCOD = 903 THEN CAST(VALOR AS VARCHAR(20)) END), "
                                     "  MAX(CASE WHEN PROCOD = 904 THEN CAST(VALOR AS VARCHAR(20)) END), "
                                     "  MAX(CASE WHEN PROCOD = 905 THEN CAST(VALOR AS VARCHAR(20)) END), "
                                     "  MAX(DATA_PAGTO) "
                                     "FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = ? AND ANO = 2018 AND MES = 1 AND ID_EMPRESA = ? "
                                     "GROUP BY ID_FUNCIONARIO",
                                     {movimento, empresa});
        std::vector<Totais> r;
        auto moeda = [](const QVariant& v) {
            return zorv::Moeda::deTexto(v.toString().toStdString(), 2).value_or(zorv::Moeda::deInteiro(-999999));
        };
        while (t.next())
            r.push_back({t.value(0).toInt(), moeda(t.value(1)), moeda(t.value(2)), moeda(t.value(3)), t.value(4).toDate()});
        return r;
    }
    int empresa = 0;
    int filial = 0;
};

// The employee list keeps its width whatever the description above it.
TEST_F(TelaCalculoJanela, DescricaoLongaNaoAlargaALista) {
    zorv::TFrmCalculo tela(sessao(), parametros());
    tela.resize(1366, 700);
    tela.show();
    QApplication::processEvents();
    const int largura = tela.grdFuncionarios->width();
    auto* descricao = tela.findChild<QLabel*>(QStringLiteral("pnlFuncionario"));
    ASSERT_TRUE(descricao);
    descricao->setText(QStringLiteral("00007 - MARIA APARECIDA DOS SANTOS OLIVEIRA - (EM DESLIGAMENTO (RESCISÃO))"));
    QApplication::processEvents();
    EXPECT_EQ(tela.grdFuncionarios->width(), largura);
    EXPECT_LE(descricao->width(), largura + 2);
}

TEST_F(TelaCalculoJanela, FolhaMensalDaEmpresaExemploPelaTela) {
    GravadorDeMensagens g;
    zorv::TFrmCalculo tela(sessao(), parametros());
    tela.show();
    QApplication::processEvents();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Cálculo referente 01/2018"));
    const int funcionarios = tela.grdFuncionarios->model()->rowCount();
    ASSERT_GT(funcionarios, 1);
    // The sample company pays on the 5th: the 5th of the next month.
    EXPECT_EQ(tela.JvDataPagto_Mensal->text(), QStringLiteral("05/02/2018"));

    tela.TeclaF10();
    for (const auto& r : g->registros) ADD_FAILURE() << r.titulo.toStdString() << ": " << r.texto.toStdString();

    // Every employee of the list has his month, and each net pay is the
    // earnings less the deductions.
    const auto t = totais(1);
    EXPECT_EQ(static_cast<int>(t.size()), funcionarios);
    for (const auto& f : t) {
        SCOPED_TRACE(f.funcionario);
        EXPECT_GT(f.proventos, zorv::Moeda{});
        EXPECT_EQ(f.liquido, f.proventos - f.descontos);
        EXPECT_EQ(f.pagamento, QDate(2018, 2, 5));
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CALCULAR").toInt(), 0);

    // The grid of the first tab shows the current employee's rows by ORDEM
    // and code, the totals in their colours.
    const auto& linhas = tela.controle().calculados;
    ASSERT_FALSE(linhas.empty());
    QAbstractItemModel* m = tela.grades[0]->model();
    ASSERT_EQ(m->rowCount(), static_cast<int>(linhas.size()));
    for (size_t i = 1; i < linhas.size(); ++i)
        EXPECT_TRUE(std::pair(linhas[i - 1].ORDEM, linhas[i - 1].CODIGO) < std::pair(linhas[i].ORDEM, linhas[i].CODIGO));
    bool viuLiquido = false;
    for (int r = 0; r < m->rowCount(); ++r) {
        EXPECT_EQ(m->index(r, zorv::ModeloCalculados::Codigo).data().toInt(), linhas[r].CODIGO);
        if (linhas[r].CODIGO == 905) {
            viuLiquido = true;
            EXPECT_EQ(m->index(r, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
        }
    }
    EXPECT_TRUE(viuLiquido);

    // The history box under the grid follows the selected row.
    auto* historico = tela.paginasInternas[0]->widget(0)->findChild<QPlainTextEdit*>();
    ASSERT_NE(historico, nullptr);
    int comHistorico = -1;
    for (size_t i = 0; i < linhas.size() && comHistorico < 0; ++i)
        if (!linhas[i].LOGHIS.trimmed().isEmpty()) comHistorico = static_cast<int>(i);
    ASSERT_GE(comHistorico, 0) << "nenhuma linha com histórico";
    tela.grades[0]->setCurrentIndex(m->index(comHistorico, zorv::ModeloCalculados::Codigo));
    EXPECT_EQ(historico->toPlainText(), zorv::calculo::HistoricoBrasileiro(linhas[comHistorico].LOGHIS));
    tela.grades[0]->setCurrentIndex(m->index(comHistorico == 0 ? 1 : 0, zorv::ModeloCalculados::Codigo));
    EXPECT_EQ(historico->toPlainText(), zorv::calculo::HistoricoBrasileiro(linhas[comHistorico == 0 ? 1 : 0].LOGHIS));
    // Rates and amounts in the histories with the decimal comma.
    for (int r = 0; r < m->rowCount(); ++r) {
        tela.grades[0]->setCurrentIndex(m->index(r, zorv::ModeloCalculados::Codigo));
        EXPECT_FALSE(historico->toPlainText().contains(QRegularExpression("[0-9][.][0-9]"))) << historico->toPlainText().toStdString();
    }
}

// The screens the calculation screen opens work on its company and month,
// even when the main window has moved on: the slips of "&Relatório" and the
// establishment dialog for the screen's user.
TEST_F(TelaCalculoJanela, TelasAbertasDaTelaNaEmpresaEMesDaTela) {
    zorv::Sessao janela = sessao();
    janela.empresa = empresa + 1000;
    janela.movimento = QDate(2018, 2, 1);
    std::optional<zorv::Sessao> recibos, filiais;
    zorv::RegistroTelas::Registra(QStringLiteral("TFrmRelRecPagto"), [&](const zorv::ContextoTela& c) {
        recibos = c.sessao;
        return 0;
    });
    zorv::GanchosCalculo().selecionaFiliais = [&](const zorv::Sessao& s, QWidget*) {
        filiais = s;
        return 0;
    };
    struct Restaura {
        ~Restaura() {
            zorv::RegistroTelas::Remove(QStringLiteral("TFrmRelRecPagto"));
            zorv::GanchosCalculo().selecionaFiliais = nullptr;
        }
    } restaura;

    GravadorDeMensagens g;
    zorv::TFrmCalculo tela(janela, parametros());
    tela.btnRelatorio->click();
    ASSERT_TRUE(recibos);
    EXPECT_EQ(recibos->empresa, empresa);
    EXPECT_EQ(recibos->movimento, QDate(2018, 1, 1));
    EXPECT_EQ(recibos->filial, filial);
    EXPECT_EQ(recibos->idUsuario, 1);
    EXPECT_EQ(recibos->conexao, nomeConexao());

    // The first use counts the saved choice; the second shows the dialog.
    tela.controle().SelecionaFiliais();
    EXPECT_FALSE(filiais);
    tela.controle().SelecionaFiliais();
    ASSERT_TRUE(filiais);
    EXPECT_EQ(filiais->idUsuario, 1);
    EXPECT_EQ(filiais->empresa, empresa);
    EXPECT_EQ(filiais->conexao, nomeConexao());
    EXPECT_EQ(g->textos(), std::vector<QString>{});
}

TEST(HistoricoCalculo, DecimaisComVirgula) {
    const std::pair<const char*, const char*> casos[] = {
        {"[924] x 27.50%", "[924] x 27,50%"},
        {"(Ref.: 7.5%)", "(Ref.: 7,5%)"},
        {"+[7] (Valor: 1234.56) + [938] / (30 dias)", "+[7] (Valor: 1234,56) + [938] / (30 dias)"},
        {"+ (Horas semanais: 48.8888", "+ (Horas semanais: 48,8888"},
        {"(12 Meses a 40%)", "(12 Meses a 40%)"},
        {"+[1] +[22] ", "+[1] +[22] "},
        {"Fim. 3.", "Fim. 3."},
        // an amount already in Brazilian form keeps its thousands point
        {"(Ref.: 7.50%) [909] = +[1]; Piso da categoria: 1.400,00", "(Ref.: 7,50%) [909] = +[1]; Piso da categoria: 1.400,00"},
        {"Piso da categoria: 1.234.567,89", "Piso da categoria: 1.234.567,89"},
        {"(Valor: 1234.567)", "(Valor: 1234,567)"},
        {"", ""},
    };
    for (const auto& [historico, esperado] : casos)
        EXPECT_EQ(zorv::calculo::HistoricoBrasileiro(QString::fromUtf8(historico)), QString::fromUtf8(esperado)) << historico;
}

TEST_F(TelaCalculoJanela, AbasEGradeCabemNaTelaDe1366x768) {
    zorv::TFrmCalculo tela(sessao(), parametros());
    // The free area of a 1366x768 screen under a panel of 30 pixels.
    const QSize livre(1366, 738);
    const QSize tamanho = zorv::TamanhoTelaCalculo(livre);
    EXPECT_LE(tamanho.width() + 16, livre.width());
    EXPECT_LE(tamanho.height() + 40, livre.height());
    EXPECT_EQ(zorv::TamanhoTelaCalculo(QSize(3000, 2000)), QSize(1340, 720));
    tela.resize(tamanho);
    tela.show();
    QApplication::processEvents();
    ASSERT_EQ(tela.size(), tamanho);
    // Every tab caption whole, no scroll arrows.
    QTabBar* abas = tela.PagDados->tabBar();
    ASSERT_EQ(abas->count(), 7);
    for (int i = 0; i < abas->count(); ++i) {
        EXPECT_LE(abas->tabRect(i).right(), abas->width()) << abas->tabText(i).toStdString();
        EXPECT_GE(abas->tabRect(i).width(), abas->fontMetrics().horizontalAdvance(abas->tabText(i))) << abas->tabText(i).toStdString();
    }
    // The result grids never scroll sideways.
    for (int aba = 0; aba < 5; ++aba) {
        tela.PagDados->setCurrentIndex(aba);
        QApplication::processEvents();
        ASSERT_TRUE(tela.grades[aba]);
        EXPECT_EQ(tela.grades[aba]->horizontalScrollBar()->maximum(), 0) << "aba " << aba + 1;
    }
}

TEST_F(TelaCalculoJanela, AdiantamentoPelaSegundaAbaEDescalculo) {
    GravadorDeMensagens g;
    zorv::TFrmCalculo tela(sessao(), parametros());
    tela.show();
    QApplication::processEvents();
    tela.PagDados->setCurrentIndex(ControleCalculo::AbaAdiantamento);
    EXPECT_EQ(tela.controle().pMovimento, 2);
    EXPECT_EQ(tela.JvDataPagto_Adian->text(), QStringLiteral("20/01/2018"));

    tela.TeclaF10();
    for (const auto& r : g->registros) ADD_FAILURE() << r.titulo.toStdString() << ": " << r.texto.toStdString();
    const auto t = totais(2);
    ASSERT_FALSE(t.empty());
    for (const auto& f : t) {
        SCOPED_TRACE(f.funcionario);
        EXPECT_EQ(f.liquido, f.proventos - f.descontos);
        EXPECT_EQ(f.pagamento, QDate(2018, 1, 20));
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CALCULAR").toInt(), 0);

    // Undo for every ticked employee, after the question.
    g->respostas = {true};
    tela.botaoDescalcular[ControleCalculo::AbaAdiantamento]->click();
    EXPECT_EQ(g->registros.back().texto, QStringLiteral("Deseja descalcular adiantamento quinzenal?"));
    EXPECT_TRUE(totais(2).empty());
    EXPECT_TRUE(tela.controle().calculados.empty());
}

}  // namespace
