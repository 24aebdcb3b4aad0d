// The vacation tab of the calculation screen driven headless: the period
// load, the date helpers, the checks, the walk with its questions and
// bookkeeping, progress and cancelling, and the undo's bookkeeping.
//
// The money side is left to stand-ins here: the period base answers the
// days due and absences of a small table of the test (30 and 0 unless told,
// less the days already taken), and the vacation procedure records its
// call and writes one movement-5 row; an employee named "FALHA" makes it
// fail after that row was written.
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "executor_script.h"
#include "frm_calculo.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {

// The enjoyments of the fixture company's employees (the template's sample
// company has its own).
QString gozosDaEmpresa(const char* colunas) {
    return QStringLiteral("SELECT %1 FROM FO_FUNCIONARIOS_FERIAS_GOZO WHERE ID_FUNC_FERIAS IN (SELECT P.ID_FUNC_FERIAS "
                          "FROM FO_FUNCIONARIOS_FERIAS P JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = P.ID_FUNCIONARIO "
                          "WHERE F.ID_EMPRESA = 901)")
        .arg(QLatin1String(colunas));
}


using zorv::ControleCalculo;
using zorv::GravadorDeMensagens;
using zorv::teste::FixtureCalculo;

const char* const kSubstitutos = R"(
CREATE TABLE TESTE_DIREITO (ID_FUNCIONARIO INTEGER NOT NULL PRIMARY KEY, DIAS INTEGER, FALTAS INTEGER);
CREATE TABLE TESTE_CHAMADAS (ID_FUNCIONARIO INTEGER, ANO SMALLINT, MES SMALLINT, INICIO DATE, FIM DATE, PAGTO DATE,
    ABONO SMALLINT, DECIMO SMALLINT, DOBRO SMALLINT, LICENCA NUMERIC(15,2));
SET TERM ^ ;
CREATE OR ALTER PROCEDURE FO_SP_PERIODOFERIAS (
    IN_ID_FUNCIONARIO INTEGER, IN_MES SMALLINT, IN_ANO SMALLINT, IN_DTCALCULO DATE, IN_DTMEDIA DATE,
    IN_PMES NUMERIC(15,4), IN_PHOR NUMERIC(15,4), IN_CARGAHRS NUMERIC(15,2), IN_EVENTO SMALLINT, IN_TIPO CHAR(1),
    IN_RECISAO SMALLINT = 0)
RETURNS (OUT_REFBASE NUMERIC(15,4), OUT_VLRBASE NUMERIC(15,4), OUT_VLRTOTAL NUMERIC(15,4),
    OUT_DOBROREF NUMERIC(15,4), OUT_DOBROVLR NUMERIC(15,4), OUT_FALTAS INTEGER)
AS
DECLARE VARIABLE VTOMADOS INTEGER;
BEGIN
    OUT_REFBASE = 30;
    OUT_FALTAS = 0;
    SELECT DIAS, FALTAS FROM TESTE_DIREITO WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO INTO OUT_REFBASE, OUT_FALTAS;
    SELECT COALESCE(SUM(G.DIAS + G.ABONO), 0) FROM FO_FUNCIONARIOS_FERIAS F
      JOIN FO_FUNCIONARIOS_FERIAS_GOZO G ON G.ID_FUNC_FERIAS = F.ID_FUNC_FERIAS
     WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND COALESCE(F.SITUACAO, 0) < 3 INTO VTOMADOS;
    IF (OUT_REFBASE > VTOMADOS) THEN OUT_REFBASE = OUT_REFBASE - VTOMADOS;
    OUT_VLRBASE = 0; OUT_VLRTOTAL = 0; OUT_DOBROREF = 0; OUT_DOBROVLR = 0;
    SUSPEND;
END^
CREATE OR ALTER PROCEDURE FO_SP_CALCULO_FERIAS (
    IN_ANO SMALLINT, IN_MES SMALLINT, IN_ID_FUNCIONARIO INTEGER, IN_DTINICIAL DATE, IN_DTFINAL DATE, IN_DTPAGTO DATE,
    IN_ABONO SMALLINT, IN_DECIMO SMALLINT, IN_SALUBRIDADE SMALLINT, IN_FEDRIASDOBRO SMALLINT, IN_LICENCA NUMERIC(15,2) = 0)
AS
BEGIN
    DELETE FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND MOVIMENTO = 5
       AND ANO = :IN_ANO AND MES = :IN_MES;
    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(5, :IN_ID_FUNCIONARIO, 9, :IN_MES, :IN_ANO,
        DATEDIFF(DAY FROM :IN_DTINICIAL TO :IN_DTFINAL) + 1, 1000, 0, 0, 0, '', 0);
    INSERT INTO TESTE_CHAMADAS VALUES (:IN_ID_FUNCIONARIO, :IN_ANO, :IN_MES, :IN_DTINICIAL, :IN_DTFINAL, :IN_DTPAGTO,
        :IN_ABONO, :IN_DECIMO, :IN_FEDRIASDOBRO, :IN_LICENCA);
    IF (EXISTS(SELECT 1 FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND FUNNOM = 'FALHA')) THEN
        EXCEPTION DATA_BLOQUEADA 'falha simulada nas ferias';
END^
SET TERM ; ^
)";

struct Gozo {
    QDate inicio, termino;
    int dias = 0, abono = 0, decimo = 0, ano = 0, mes = 0, faltas = 0, quitado = 0, situacao = 0;
    QString tipo;
    QDate pagto;
};

class FeriasTela : public FixtureCalculo {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();  // the tab's screen test
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        zorv::ExecutorScript script({.banco = caminhoBanco().toStdString()});
        script.executarTexto(kSubstitutos, "substitutos.sql");
    }

    // The acceptance employee: monthly paid, 3600.00, admitted 01/03/2023
    // with his open period from that day.
    int funcionario(const QString& nome = QStringLiteral("FUNCIONARIO TESTE"), QDate periodo = QDate(2023, 3, 1),
                    QDate admissao = QDate(2023, 3, 1)) {
        const int f = admite({.nome = nome, .admissao = admissao, .salario = zorv::teste::M("3600")});
        if (periodo.isValid()) abrePeriodo(f, periodo);
        return f;
    }
    int abrePeriodo(int f, QDate inicio, int situacao = 1) {
        const int id = escalar("SELECT GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) VALUES (?, ?, ?, ?)",
             {id, f, inicio, situacao});
        return id;
    }
    void direito(int f, int dias, int faltas) {
        exec("INSERT INTO TESTE_DIREITO (ID_FUNCIONARIO, DIAS, FALTAS) VALUES (?, ?, ?)", {f, dias, faltas});
    }
    std::unique_ptr<ControleCalculo> abre() {
        auto c = std::make_unique<ControleCalculo>(sessaoDoMes(2024, 6));
        EXPECT_TRUE(c->FormShow());
        c->MudaAba(ControleCalculo::AbaFerias);
        return c;
    }
    // Ticks only the given employees and makes the first current.
    static void marca(ControleCalculo& c, std::initializer_list<int> ids) {
        for (auto& f : c.dm.cdsFuncionarios) f.Selecionado = false;
        for (int id : ids) c.dm.cdsFuncionarios[c.dm.IndiceFuncionario(id)].Selecionado = true;
        c.MudaFuncionario(c.dm.IndiceFuncionario(*ids.begin()));
    }
    static void ferias20(ControleCalculo& c) {
        c.ferias.campos.inicio = QDate(2024, 6, 3);
        c.ferias.campos.dias = 20;
        c.ferias.SaiDias();
        c.ferias.campos.abono = 0;
        c.ferias.campos.pagamento = QDate(2024, 5, 31);
        c.ferias.campos.decimo = false;
    }
    std::vector<Gozo> gozos(int f) {
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT G.INICIO_GOZO, G.TERMINO_GOZO, G.DIAS, G.ABONO, G.AD_DECIMO, G.ANO, G.MES, G.FALTAS, "
                                     "G.DIAS_QUITADO, G.SITUACAO, G.TIPO_FERIAS, G.DTPAGTO FROM FO_FUNCIONARIOS_FERIAS_GOZO G "
                                     "JOIN FO_FUNCIONARIOS_FERIAS F ON F.ID_FUNC_FERIAS = G.ID_FUNC_FERIAS "
                                     "WHERE F.ID_FUNCIONARIO = ? ORDER BY G.INICIO_GOZO",
                                     {f});
        std::vector<Gozo> r;
        while (q.next())
            r.push_back({q.value(0).toDate(), q.value(1).toDate(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                         q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt(), q.value(9).toInt(),
                         q.value(10).toString().trimmed(), q.value(11).toDate()});
        return r;
    }
    int situacao(int f, QDate inicio = QDate(2023, 3, 1)) {
        return escalar("SELECT SITUACAO FROM FO_FUNCIONARIOS_FERIAS WHERE ID_FUNCIONARIO = ? AND INICIO_PER_AQUIS = ?", {f, inicio})
            .toInt();
    }
    // Rows of rubric 9 in movement 5 (the stand-in also writes its totals).
    int linhas5(int f) {
        return escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = 5 AND PROCOD = 9", {f})
            .toInt();
    }
    int chamadas(int f) { return escalar("SELECT COUNT(*) FROM TESTE_CHAMADAS WHERE ID_FUNCIONARIO = ?", {f}).toInt(); }
};

// ---- Dates ------------------------------------------------------------------------------

TEST_F(FeriasTela, DatasDoPagamentoEDoFinal) {
    funcionario();
    exec("INSERT INTO FERIADO (DIAMES, DESCRICAO) VALUES ('08/03', 'FERIADO DO TESTE')");
    auto c = abre();
    struct Caso {
        QDate inicio, pagamento;
    } casos[] = {
        {QDate(2024, 3, 11), QDate(2024, 3, 7)},   // Monday -> Saturday -> Friday 08/03 holiday -> Thursday
        {QDate(2024, 6, 12), QDate(2024, 6, 10)},  // Wednesday -> Monday
        {QDate(2024, 6, 4), QDate(2024, 5, 31)},   // Tuesday -> Sunday -> Friday
    };
    for (const auto& k : casos) {
        c->ferias.campos.inicio = k.inicio;
        c->ferias.campos.dias = 0;
        c->ferias.SaiInicio();
        EXPECT_EQ(c->ferias.campos.pagamento, k.pagamento) << k.inicio.toString().toStdString();
        EXPECT_EQ(c->ferias.campos.dias, 30);
    }
    c->ferias.campos.inicio = QDate(2024, 6, 3);
    c->ferias.campos.dias = 20;
    c->ferias.SaiDias();
    EXPECT_EQ(c->ferias.campos.fim, QDate(2024, 6, 22));
    c->ferias.campos.dias = 0;
    c->ferias.SaiFinal();
    EXPECT_EQ(c->ferias.campos.dias, 20);

    // The calendar of an empty start opens on the working month.
    c->ferias.campos.inicio = QDate();
    c->ferias.AbreCalendarioInicio();
    EXPECT_EQ(c->ferias.campos.inicio, QDate(2024, 6, 1));
}

TEST_F(FeriasTela, CarregaOPeriodoEmUsoEOGozoDoMes) {
    const int f = funcionario();
    auto c = abre();
    EXPECT_EQ(c->ferias.campos.perIni, QDate(2023, 3, 1));
    EXPECT_EQ(c->ferias.campos.perFim, QDate(2024, 2, 29));
    EXPECT_FALSE(c->ferias.campos.inicio.isValid());

    // A settled older period with its enjoyment in an earlier month is
    // passed over; the enjoyment of the working month is shown.
    const int antigo = abrePeriodo(f, QDate(2022, 3, 1), 3);
    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, INICIO_GOZO, TERMINO_GOZO, ABONO, "
         "SITUACAO, DIAS, DTPAGTO, TIPO_FERIAS, AD_DECIMO) VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS_G, 1), ?, '2023-04-03', '2023-05-02', 0, 1, 30, '2023-03-31', 'N', 0)",
         {antigo});
    const int atual = escalar("SELECT ID_FUNC_FERIAS FROM FO_FUNCIONARIOS_FERIAS WHERE ID_FUNCIONARIO = ? "
                              "AND INICIO_PER_AQUIS = '2023-03-01'",
                              {f})
                          .toInt();
    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, INICIO_GOZO, TERMINO_GOZO, ABONO, "
         "SITUACAO, DIAS, DTPAGTO, TIPO_FERIAS, AD_DECIMO) VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS_G, 1), ?, '2024-06-10', '2024-06-24', 5, 1, 15, '2024-06-06', 'N', 1)",
         {atual});
    auto d = abre();
    EXPECT_EQ(d->ferias.campos.perIni, QDate(2023, 3, 1));
    EXPECT_EQ(d->ferias.campos.inicio, QDate(2024, 6, 10));
    EXPECT_EQ(d->ferias.campos.fim, QDate(2024, 6, 24));
    EXPECT_EQ(d->ferias.campos.dias, 15);
    EXPECT_EQ(d->ferias.campos.abono, 5);
    EXPECT_EQ(d->ferias.campos.pagamento, QDate(2024, 6, 6));
    EXPECT_TRUE(d->ferias.campos.decimo);
}

// ---- Checks -----------------------------------------------------------------------------------

TEST_F(FeriasTela, VerificacoesAntesDoCalculo) {
    const int f = funcionario();
    auto c = abre();
    struct Caso {
        QChar tipo;
        QDate inicio;
        int dias, abono;
        const char* mensagem;
        const char* foco;
        const char* invalida = "";  // the date field whose typed text is no date
    } casos[] = {
        {'N', QDate(), 20, 0, "Informe o início das férias.", "vcfrini"},
        {'C', QDate(), 20, 0, "Informe o início das férias.", "vcfrini"},
        // "31/02/2024" typed: refused naming the field, before any other check
        {'N', QDate(), 20, 0, "Data inválida em \"Início das férias\": informe uma data existente (dd/mm/aaaa).", "vcfrini",
         "vcfrini"},
        {'N', QDate(2024, 6, 3), 20, 0,
         "Data inválida em \"Data do pagamento\": informe uma data existente (dd/mm/aaaa).", "vcfrpag", "vcfrpag"},
        {'N', QDate(2024, 5, 27), 20, 0, "Data inferior ao mês em cálculo.", "vcfrini"},
        {'C', QDate(2024, 5, 27), 20, 0, "Data inferior ao mês em cálculo.", "vcfrini"},
        {'N', QDate(2024, 7, 1), 20, 0, "Mês ou ano diferente do movimento!", "vcfrini"},
        {'N', QDate(2024, 6, 3), 0, 0, "Informe quantidade de dias para férias!", "vcfrdias"},
    };
    for (const auto& k : casos) {
        GravadorDeMensagens g;
        c->ferias.campos.inicio = k.inicio;
        c->ferias.campos.dias = k.dias;
        c->ferias.campos.abono = k.abono;
        c->ferias.campos.fim = QDate();
        c->ferias.campos.dataInvalida = QString::fromLatin1(k.invalida);
        EXPECT_FALSE(c->ferias.CalcularFerias(k.tipo));
        ASSERT_EQ(g->registros.size(), 1u) << k.mensagem;
        EXPECT_EQ(g->registros[0].texto, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(c->ferias.campoFoco, QString::fromUtf8(k.foco));
    }
    EXPECT_TRUE(gozos(f).empty());
    EXPECT_EQ(chamadas(f), 0);
}

// ---- The tab on the screen -----------------------------------------------------------------------

// Tab walks the tab's fields row by row (the days after the start), and a
// start that is no date stays on screen and is refused naming the field.
TEST_F(FeriasTela, TelaPercorreOsCamposEmOrdemEMantemDataInexistente) {
    const int f = funcionario();
    zorv::ParametrosTela p;
    p.conexao = nomeConexao();
    p.empresa = empresa;
    p.ano = 2024;
    p.mes = 6;
    p.descricao = QStringLiteral("Cálculo referente 06/2024");
    GravadorDeMensagens g;
    zorv::TFrmCalculo tela(sessaoDoMes(2024, 6), p);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    tela.PagDados->setCurrentIndex(ControleCalculo::AbaFerias);
    tela.grdFuncionarios->setCurrentIndex(
        tela.grdFuncionarios->model()->index(tela.controle().dm.IndiceFuncionario(f), 1));
    QApplication::processEvents();

    auto* inicio = tela.findChild<QLineEdit*>(QStringLiteral("vcfrini"));
    ASSERT_TRUE(inicio);
    inicio->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(inicio->hasFocus());
    for (const char* proximo : {"vcfrdias", "vcfrfin", "vcfrabo", "vcfrpag", "vcfrdec"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(proximo));
    }

    inicio->setFocus(Qt::TabFocusReason);
    inicio->selectAll();
    QTest::keyClicks(inicio, QStringLiteral("31022024"));
    QTest::keyClick(inicio, Qt::Key_Tab);  // leaving it: the text stays
    EXPECT_EQ(inicio->text(), QStringLiteral("31/02/2024"));
    g->registros.clear();
    tela.TeclaF10();
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("Data inválida em \"Início das férias\": informe uma data existente (dd/mm/aaaa)."));
    EXPECT_EQ(inicio->text(), QStringLiteral("31/02/2024"));
    EXPECT_TRUE(inicio->hasFocus());
    EXPECT_EQ(chamadas(f), 0);
}

// The screen's masked date boxes type as the date editor of the other
// screens: after a click anywhere in the box, eight digits are the whole
// date; an impossible one is refused at once naming the field.
TEST_F(FeriasTela, TelaDatasTomamOitoDigitosERecusamComONomeDoCampo) {
    const int f = funcionario();
    zorv::ParametrosTela p;
    p.conexao = nomeConexao();
    p.empresa = empresa;
    p.ano = 2024;
    p.mes = 6;
    GravadorDeMensagens g;
    zorv::TFrmCalculo tela(sessaoDoMes(2024, 6), p);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    const auto digita = [](QLineEdit* e, int posicao, const QString& teclas) {
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
        e->setCursorPosition(posicao);
        QTest::keyClicks(e, teclas);
    };
    const auto recusa = [](const char* data, const char* campo) {
        return QStringLiteral("A data %1 informada em \"%2\" não existe: informe uma data válida.")
            .arg(QString::fromUtf8(data), QString::fromUtf8(campo));
    };

    // "Data pagamento" of the monthly tab.
    ASSERT_TRUE(tela.JvDataPagto_Mensal);
    tela.JvDataPagto_Mensal->setText(QStringLiteral("05/06/2024"));
    digita(tela.JvDataPagto_Mensal, 3, QStringLiteral("05072024"));
    EXPECT_EQ(tela.JvDataPagto_Mensal->text(), QStringLiteral("05/07/2024"));
    EXPECT_TRUE(g->registros.empty());
    digita(tela.JvDataPagto_Mensal, 8, QStringLiteral("31062024"));
    EXPECT_EQ(g->textos(), std::vector<QString>{recusa("31/06/2024", "Data pagamento")});

    // "Início das férias".
    tela.PagDados->setCurrentIndex(ControleCalculo::AbaFerias);
    tela.grdFuncionarios->setCurrentIndex(
        tela.grdFuncionarios->model()->index(tela.controle().dm.IndiceFuncionario(f), 1));
    QApplication::processEvents();
    auto* inicio = tela.findChild<QLineEdit*>(QStringLiteral("vcfrini"));
    ASSERT_TRUE(inicio);
    g->registros.clear();
    digita(inicio, 6, QStringLiteral("03062024"));
    EXPECT_EQ(inicio->text(), QStringLiteral("03/06/2024"));
    EXPECT_TRUE(g->registros.empty());
    digita(inicio, 3, QStringLiteral("31022024"));
    EXPECT_EQ(g->textos(), std::vector<QString>{recusa("31/02/2024", "Início das férias")});

    // "Data do aviso" of the termination tab.
    tela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
    QApplication::processEvents();
    auto* aviso = tela.findChild<QLineEdit*>(QStringLiteral("jvDTAviso"));
    ASSERT_TRUE(aviso);
    g->registros.clear();
    g->respostaPadrao = true;
    digita(aviso, 4, QStringLiteral("14062024"));
    EXPECT_EQ(aviso->text(), QStringLiteral("14/06/2024"));
    EXPECT_TRUE(g->registros.empty());
    digita(aviso, 0, QStringLiteral("30022024"));
    EXPECT_EQ(g->textos(), std::vector<QString>{recusa("30/02/2024", "Data do aviso")});
}

// ---- The walk -----------------------------------------------------------------------------------

TEST_F(FeriasTela, VinteDiasGravaOGozoERecalculaIgual) {
    const int f = funcionario();
    auto c = abre();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        GravadorDeMensagens g;
        ferias20(*c);
        ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
        EXPECT_TRUE(g->registros.empty()) << g->registros.front().texto.toStdString();
        const auto r = gozos(f);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].inicio, QDate(2024, 6, 3));
        EXPECT_EQ(r[0].termino, QDate(2024, 6, 22));
        EXPECT_EQ(r[0].ano, 2024);
        EXPECT_EQ(r[0].mes, 6);
        EXPECT_EQ(r[0].tipo, QStringLiteral("N"));
        EXPECT_EQ(r[0].dias, 20);
        EXPECT_EQ(r[0].abono, 0);
        EXPECT_EQ(r[0].quitado, 20);
        EXPECT_EQ(r[0].situacao, 1);
        EXPECT_EQ(r[0].pagto, QDate(2024, 5, 31));
        EXPECT_EQ(situacao(f), 1);
        EXPECT_EQ(linhas5(f), 1);
        // The result grid shows the movement-5 rows after the walk.
        EXPECT_FALSE(c->calculados.empty());
    }
    QSqlQuery q = zorv::executar(db(), "SELECT ANO, MES, INICIO, FIM, PAGTO, ABONO, DECIMO, DOBRO, LICENCA FROM TESTE_CHAMADAS");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2024);
    EXPECT_EQ(q.value(1).toInt(), 6);
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 6, 3));
    EXPECT_EQ(q.value(3).toDate(), QDate(2024, 6, 22));
    EXPECT_EQ(q.value(4).toDate(), QDate(2024, 5, 31));
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(q.value(8).toInt(), 0);
}

TEST_F(FeriasTela, TrintaDiasQuitamOPeriodoEORecalculoNaoPergunta) {
    const int f = funcionario();
    auto c = abre();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        GravadorDeMensagens g;
        c->ferias.campos.inicio = QDate(2024, 6, 3);
        c->ferias.campos.dias = 30;
        c->ferias.SaiDias();
        c->ferias.campos.pagamento = QDate(2024, 5, 31);
        ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
        EXPECT_TRUE(g->registros.empty());
        const auto r = gozos(f);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].dias, 30);
        EXPECT_EQ(r[0].quitado, 30);
        EXPECT_EQ(situacao(f), 3);
    }
    // The settled period is still the one loaded in its month.
    auto d = abre();
    EXPECT_EQ(d->ferias.campos.perIni, QDate(2023, 3, 1));
    EXPECT_EQ(d->ferias.campos.dias, 30);
}

TEST_F(FeriasTela, DescalcularDesfazOGozoEFalhaNaoApagaNada) {
    const int f = funcionario();
    auto c = abre();
    ferias20(*c);
    ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
    exec("UPDATE FO_FUNCIONARIOS_FERIAS SET SITUACAO = 3 WHERE ID_FUNCIONARIO = ?", {f});

    // A failure in the bookkeeping keeps the rows and the enjoyment.
    zorv::ExecutorScript script({.banco = caminhoBanco().toStdString()});
    script.executarTexto("SET TERM ^ ;\nCREATE TRIGGER TESTE_FALHA FOR FO_FUNCIONARIOS_FERIAS_GOZO BEFORE DELETE AS "
                         "BEGIN EXCEPTION DATA_BLOQUEADA 'falha simulada'; END^\nSET TERM ; ^\n",
                         "falha.sql");
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        EXPECT_FALSE(c->ferias.DescalcularFerias());
        ASSERT_EQ(g->registros.size(), 2u);
        EXPECT_EQ(g->registros[0].texto, QStringLiteral("Deseja descalcular férias?"));
        EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(linhas5(f), 1);
        EXPECT_EQ(gozos(f).size(), 1u);
        EXPECT_EQ(situacao(f), 3);
    }
    script.executarTexto("DROP TRIGGER TESTE_FALHA;\n", "sem_falha.sql");
    GravadorDeMensagens g;
    g->respostas = {true};
    EXPECT_TRUE(c->ferias.DescalcularFerias());
    EXPECT_EQ(linhas5(f), 0);
    EXPECT_TRUE(gozos(f).empty());
    EXPECT_EQ(situacao(f), 1);
}

TEST_F(FeriasTela, FeriasEmDobroPerguntaEPassaAResposta) {
    for (bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        const int f = funcionario(sim ? QStringLiteral("DOBRO SIM") : QStringLiteral("DOBRO NAO"), QDate(2022, 3, 1),
                                  QDate(2022, 3, 1));
        auto c = abre();
        marca(*c, {f});
        ferias20(*c);
        GravadorDeMensagens g;
        g->respostas = {sim};
        ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(g->registros[0].texto, QStringLiteral("Funcionário tem férias em dobro.\r\nPagar essas férias?"));
        EXPECT_EQ(escalar("SELECT DOBRO FROM TESTE_CHAMADAS WHERE ID_FUNCIONARIO = ?", {f}).toInt(), sim ? 1 : 0);
    }
}

TEST_F(FeriasTela, SemDireitoQuitaOPeriodoOuCancela) {
    const int a = funcionario(QStringLiteral("A FALTOSO"));
    const int b = funcionario(QStringLiteral("B SEGUINTE"));
    direito(a, 0, 33);
    auto c = abre();
    marca(*c, {a});

    // "Cancelar" leaves him as he was.
    {
        GravadorDeMensagens g;
        g->escolhas = {QStringLiteral("Cancelar")};
        ferias20(*c);
        EXPECT_FALSE(c->ferias.CalcularFerias(QLatin1Char('N')));
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Cálculo Férias"));
        EXPECT_EQ(g->registros[0].texto,
                  QStringLiteral("O que deseja fazer ?\nFuncionário está com 33 dias de faltas, não tem direito a férias.\r\n"));
        EXPECT_EQ(g->botoesEscolhas[0],
                  QStringList({QStringLiteral("Quitar período"), QStringLiteral("Continuar calculando"), QStringLiteral("Cancelar")}));
        EXPECT_TRUE(gozos(a).empty());
    }

    // "Quitar período" settles without money and ends the walk.
    marca(*c, {a, b});
    GravadorDeMensagens g;
    g->respostas = {true};
    g->escolhas = {QStringLiteral("Quitar período")};
    ferias20(*c);
    EXPECT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
    const auto r = gozos(a);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].dias, 0);
    EXPECT_EQ(situacao(a), 3);
    EXPECT_EQ(chamadas(a), 0);
    EXPECT_EQ(linhas5(a), 0);
    EXPECT_TRUE(gozos(b).empty());
}

TEST_F(FeriasTela, MenosDiasQueOPedidoPerguntaEContinua) {
    const int f = funcionario(QStringLiteral("NOVATO"), QDate(2024, 1, 10), QDate(2024, 1, 10));
    direito(f, 12, 0);
    auto c = abre();
    marca(*c, {f});
    ferias20(*c);
    GravadorDeMensagens g;
    g->escolhas = {QStringLiteral("Continuar calculando")};
    ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Funcionário com menos de um ano de período aquisitivo.\n"
                                                    "Funcionário tem direito somente a 12 dias\r\ne foi informado 20 dias de férias !"));
    EXPECT_EQ(g->botoesEscolhas[0], QStringList({QStringLiteral("Continuar calculando"), QStringLiteral("Cancelar")}));
    EXPECT_EQ(chamadas(f), 1);
    EXPECT_EQ(situacao(f, QDate(2024, 1, 10)), 3);
}

TEST_F(FeriasTela, ColetivasDeQuemTemPeriodoCompletoFicamNormais) {
    const int antigo = funcionario(QStringLiteral("ANTIGO"));
    const int novo = funcionario(QStringLiteral("NOVO"), QDate(2024, 2, 15), QDate(2024, 2, 15));
    direito(novo, 10, 0);
    auto c = abre();
    marca(*c, {antigo, novo});
    c->ferias.campos.inicio = QDate(2024, 6, 3);
    c->ferias.campos.dias = 20;
    c->ferias.SaiDias();
    c->ferias.campos.pagamento = QDate(2024, 5, 31);
    GravadorDeMensagens g;
    g->respostas = {true};
    ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('C')));
    ASSERT_EQ(g->registros.size(), 1u);  // the several-employee question only
    EXPECT_EQ(gozos(antigo).at(0).tipo, QStringLiteral("N"));
    EXPECT_EQ(gozos(novo).at(0).tipo, QStringLiteral("C"));
    // Days beyond the entitlement of a collective vacation are paid leave.
    EXPECT_EQ(escalar("SELECT LICENCA FROM TESTE_CHAMADAS WHERE ID_FUNCIONARIO = ?", {novo}).toInt(), 10);
    EXPECT_EQ(escalar("SELECT LICENCA FROM TESTE_CHAMADAS WHERE ID_FUNCIONARIO = ?", {antigo}).toInt(), 0);
}

TEST_F(FeriasTela, ColetivasDoMesSeguinteRecalculadasSubstituemOGozo) {
    const int f = funcionario(QStringLiteral("NOVO"), QDate(2024, 2, 15), QDate(2024, 2, 15));
    auto c = abre();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        c->ferias.campos.inicio = QDate(2024, 7, 1);
        c->ferias.campos.dias = 10;
        c->ferias.SaiDias();
        c->ferias.campos.pagamento = QDate(2024, 6, 27);
        GravadorDeMensagens g;
        ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('C')));
        EXPECT_TRUE(g->registros.empty());
        const auto r = gozos(f);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].ano, 2024);
        EXPECT_EQ(r[0].mes, 7);
        EXPECT_EQ(r[0].tipo, QStringLiteral("C"));
        EXPECT_EQ(r[0].dias, 10);
    }
}

TEST_F(FeriasTela, VariosMarcadosUsamAsMesmasDatasESemPeriodoAvisa) {
    const int a = funcionario(QStringLiteral("ANA"));
    const int b = funcionario(QStringLiteral("BETO"));
    const int s = funcionario(QStringLiteral("CAIO SEM PERIODO"), QDate());
    auto c = abre();
    marca(*c, {a, b, s});
    ferias20(*c);
    {
        GravadorDeMensagens g;
        g->respostas = {false};
        EXPECT_FALSE(c->ferias.CalcularFerias(QLatin1Char('N')));
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(g->registros[0].texto,
                  QStringLiteral("Calcular férias para funcionários selecionados.\r\nInício das férias.: 03/06/2024\r\n"
                                 "Dias de férias....: 20\r\nFinal das férias..: 22/06/2024\r\nDias de abono.....: 0\r\n"
                                 "Data do pagamento.: 31/05/2024\r\n\r\nUsar as informações acima para todos?"));
        EXPECT_EQ(c->ferias.campoFoco, QStringLiteral("vcfrini"));
        EXPECT_FALSE(c->vVariosSelecionados);
        EXPECT_EQ(escalar(gozosDaEmpresa("COUNT(*)")).toInt(), 0);
    }
    GravadorDeMensagens g;
    g->respostas = {true};
    ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
    ASSERT_EQ(g->registros.size(), 2u);
    EXPECT_EQ(g->registros[1].texto, QStringLiteral("Funcionário sem período aquisitivo: CAIO SEM PERIODO"));
    for (int f : {a, b}) {
        const auto r = gozos(f);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].inicio, QDate(2024, 6, 3));
        EXPECT_EQ(r[0].termino, QDate(2024, 6, 22));
        EXPECT_EQ(r[0].pagto, QDate(2024, 5, 31));
    }
    EXPECT_EQ(chamadas(s), 0);
    EXPECT_FALSE(c->vVariosSelecionados);
}

// ---- Many employees ---------------------------------------------------------------------------

TEST_F(FeriasTela, ProgressoCancelaEntreFuncionariosEErroNomeiaQuemFalhou) {
    std::vector<int> ids;
    for (int i = 0; i < 200; ++i) ids.push_back(funcionario(QStringLiteral("FUNC %1").arg(i, 3, 10, QLatin1Char('0'))));
    auto c = abre();
    for (auto& f : c->dm.cdsFuncionarios) f.Selecionado = true;
    ferias20(*c);
    std::vector<std::pair<int, int>> passos;
    c->ferias.progresso = [&](int feitos, int total, const QString&) {
        passos.emplace_back(feitos, total);
        return feitos < 5;  // cancelled before the sixth
    };
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        ASSERT_TRUE(c->ferias.CalcularFerias(QLatin1Char('C')));
    }
    ASSERT_GE(passos.size(), 6u);
    EXPECT_EQ(passos.front(), std::make_pair(0, 200));
    EXPECT_EQ(escalar(gozosDaEmpresa("COUNT(*)")).toInt(), 5);
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT ID_FUNCIONARIO) FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = 5").toInt(), 5);
}

TEST_F(FeriasTela, ErroNoTerceiroMantemOsDoisPrimeiros) {
    const int a = funcionario(QStringLiteral("A PRIMEIRO"));
    const int b = funcionario(QStringLiteral("B SEGUNDO"));
    const int f = funcionario(QStringLiteral("FALHA"));
    const int d = funcionario(QStringLiteral("G QUARTO"));
    auto c = abre();
    marca(*c, {a, b, f, d});
    ferias20(*c);
    GravadorDeMensagens g;
    g->respostas = {true};
    EXPECT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
    ASSERT_EQ(g->registros.size(), 2u);
    EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(g->registros[1].texto.startsWith(QStringLiteral("Erro: "))) << g->registros[1].texto.toStdString();
    EXPECT_TRUE(g->registros[1].texto.contains(QStringLiteral("FALHA")));
    EXPECT_EQ(gozos(a).size(), 1u);
    EXPECT_EQ(gozos(b).size(), 1u);
    EXPECT_TRUE(gozos(f).empty());
    EXPECT_EQ(linhas5(f), 0);
    EXPECT_EQ(situacao(f), 1);
    EXPECT_TRUE(gozos(d).empty());
}

}  // namespace

namespace {

// ---- The monthly payroll the vacation deletes ------------------------------------------

// The vacation procedure deletes the monthly rows of the months from the
// start's one while a month begins before the end + the days sold + 30.
TEST(FeriasMesesRecalculados, DoInicioAteOFimMaisAbonoMaisTrintaDias) {
    const struct {
        QDate inicio, fim;
        int abono;
        QDate de, ate;
    } casos[] = {
        // 22/06 + 30 = 22/07: June and July
        {QDate(2024, 6, 3), QDate(2024, 6, 22), 0, QDate(2024, 6, 1), QDate(2024, 7, 1)},
        // 30/06 + 10 + 30 = 09/08: June to August
        {QDate(2024, 6, 1), QDate(2024, 6, 30), 10, QDate(2024, 6, 1), QDate(2024, 8, 1)},
        // into the next year: 12/01/2027 + 30 = 11/02/2027
        {QDate(2026, 12, 14), QDate(2027, 1, 12), 0, QDate(2026, 12, 1), QDate(2027, 2, 1)},
    };
    for (const auto& c : casos) {
        const auto [de, ate] = zorv::MesesRecalculadosPelasFerias(c.inicio, c.fim, c.abono);
        EXPECT_EQ(de, c.de) << c.inicio.toString("dd/MM/yyyy").toStdString();
        EXPECT_EQ(ate, c.ate) << c.inicio.toString("dd/MM/yyyy").toStdString();
    }
}

// An employee whose June payroll is calculated (and July's too): before the
// vacation deletes it, the clerk hears whose and which months; "Não"
// calculates nothing and deletes nothing. The carried-over vacation rows
// (966) and other months are no monthly payroll of the question.
TEST_F(FeriasTela, FolhaCalculadaApagadaSoDepoisDaPergunta) {
    const int f = funcionario();
    const int outro = funcionario(QStringLiteral("OUTRO SEM FOLHA"));
    grava(1, f, 1, 2024, 6, zorv::teste::M("30"), zorv::teste::M("3600"));
    grava(1, f, 1, 2024, 7, zorv::teste::M("30"), zorv::teste::M("3600"));
    grava(1, f, 966, 2024, 7, zorv::teste::M("8"), zorv::teste::M("900"));
    grava(1, f, 1, 2024, 9, zorv::teste::M("30"), zorv::teste::M("3600"));
    auto c = abre();
    marca(*c, {f});
    const QString pergunta = QStringLiteral(
        "O cálculo das férias apaga a folha mensal já calculada, que deverá ser calculada de novo (recibos e guias já "
        "impressos ficam desatualizados):\r\n  FUNCIONARIO TESTE: junho de 2024, julho de 2024\r\n\r\n"
        "Deseja calcular as férias?");
    {
        GravadorDeMensagens g;
        g->respostas = {false};
        ferias20(*c);
        EXPECT_FALSE(c->ferias.CalcularFerias(QLatin1Char('N')));
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(g->registros[0].texto, pergunta);
        EXPECT_EQ(chamadas(f), 0);
        EXPECT_TRUE(gozos(f).empty());
        EXPECT_EQ(c->ferias.campoFoco, QStringLiteral("vcfrini"));
    }
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        ferias20(*c);
        EXPECT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
        EXPECT_EQ(g->textos(), std::vector<QString>{pergunta});
        EXPECT_EQ(chamadas(f), 1);
    }
    // Nobody with a calculated month: no question.
    marca(*c, {outro});
    GravadorDeMensagens g;
    ferias20(*c);
    EXPECT_TRUE(c->ferias.CalcularFerias(QLatin1Char('N')));
    EXPECT_TRUE(g->registros.empty()) << g->registros.front().texto.toStdString();
}

}  // namespace
