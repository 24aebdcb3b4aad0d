// The notices of dismissal: the planned date, what each status still
// allows for the current row or the ticked ones, the cancellation reasons,
// and the letters of the ticked rows in one preview.
#include "fixture_calculo.h"

#include "aviso_previo.h"
#include "banco.h"
#include "contexto.h"
#include "frm_aviso_previo.h"
#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "relatorios.h"
#include "teste_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using zorv::AvisoPrevio;
using zorv::GravadorDeMensagens;
using zorv::TRelatorios;
using zorv::teste::FixtureCalculo;

// The two day counts are added together to the date of notice: 10/03/2025 + 30 gives 09/04, and 3
// more give 12/04. The leap-year row crosses 29 February: 9 days reach the 29th and the other 24
// end on 24/03/2024. With 0 days the result is the date of notice itself.
TEST(AvisoPrevioData, DataPrevista) {
    struct Caso {
        QDate aviso;
        int dias, abono;
        QDate esperada;
    } casos[] = {
        {QDate(2025, 3, 10), 30, 0, QDate(2025, 4, 9)},
        {QDate(2025, 3, 10), 30, 3, QDate(2025, 4, 12)},
        {QDate(2024, 2, 20), 33, 0, QDate(2024, 3, 24)},  // 2024 is a leap year
        {QDate(2025, 3, 10), 0, 0, QDate(2025, 3, 10)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AvisoPrevio::DataPrevista(c.aviso, c.dias, c.abono), c.esperada) << c.aviso.toString().toStdString();
}

// Three employees are admitted in name order, so ids[0], ids[1] and ids[2] match rows 0, 1 and 2
// of the screen's list. A test stores the notices it needs first, then opens the rules with
// tela(), and reads the table back with avisos() and coluna().
class Aviso : public FixtureCalculo {
protected:
    // The report host draws with fonts: a widgets application first.
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        for (const char* nome : {"ANA", "BRUNO", "CARLA"}) {
            Admissao a;
            a.nome = QString::fromLatin1(nome);
            ids.push_back(admite(a));
        }
    }
    // A notice of the employee, with its statuses.
    int avisoGravado(int f, const char* status, const char* cancelStatus = "") {
        // The id is drawn before the insert so the caller can keep it and follow this very row
        // later, even when the employee gets a second notice.
        const int id = escalar("SELECT GEN_ID(GEN_ID_FO_FUNCIONARIOS_AVISO, 1) FROM RDB$DATABASE").toInt();
        // The stored values differ from the screen's defaults (01/03 against 10/03, reason 1),
        // which lets a test tell an untouched notice from a rewritten one. The planned date agrees
        // with the 30 days: 01/03 + 30 = 31/03.
        exec("INSERT INTO FO_FUNCIONARIOS_AVISO (ID_FO_FUNCIONARIOS_AVISO, ID_FUNCIONARIO, DATA_AVISO, DATA_PREV, "
             "DIA_AVISO, DIAS_ABONO, MOTIVO, STATUS, CANCEL_STATUS) VALUES (?, ?, ?, ?, 30, 0, 1, ?, ?)",
             {id, f, QDate(2025, 3, 1), QDate(2025, 3, 31), QString::fromLatin1(status), QString::fromLatin1(cancelStatus)});
        return id;
    }
    // The count tells an insert from an update: it stays at 1 when a notice is edited and goes to
    // 2 when a new one is added.
    int avisos(int f) { return escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_AVISO WHERE ID_FUNCIONARIO = ?", {f}).toInt(); }
    // The column name goes into the SQL text because a parameter can't stand for an identifier;
    // the id is bound as usual.
    QVariant coluna(int idAviso, const char* nome) {
        return escalar(QStringLiteral("SELECT %1 FROM FO_FUNCIONARIOS_AVISO WHERE ID_FO_FUNCIONARIOS_AVISO = ?")
                           .arg(QString::fromLatin1(nome)),
                       {idAviso});
    }
    // Abre() runs here, so notices and leaves that the screen must know about have to be stored
    // before this call. The date passed, 10/03/2025, becomes the proposed date of notice.
    AvisoPrevio tela() {
        AvisoPrevio a(db(), filial, 2025, 3, QDate(2025, 3, 10));
        a.Abre();
        return a;
    }
    std::vector<int> ids;
    GravadorDeMensagens g;
};

// With nothing stored, the fields come from the defaults: the date given to the constructor, 30
// days, and their sum, 10/03 + 30 = 09/04/2025. The cursor is on a row whose notice may still be
// saved, and there is nothing to cancel yet.
TEST_F(Aviso, AbreSemAvisoComOsPadroes) {
    AvisoPrevio a = tela();
    ASSERT_EQ(a.Linhas().size(), 3u);
    EXPECT_EQ(a.Linhas()[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(a.campos.dataAviso, QDate(2025, 3, 10));
    EXPECT_EQ(a.campos.dataPrev, QDate(2025, 4, 9));
    EXPECT_EQ(a.campos.diasAviso, 30);
    EXPECT_FALSE(a.cancelamentoVisivel());
    EXPECT_EQ(AvisoPrevio::TextoSituacao(a.situacaoAviso()), QStringLiteral("Não transmitido"));
    EXPECT_TRUE(a.botoesAviso());
}

// One transmitted notice among the ticked rows doesn't stop the batch: BRUNO is reported and
// passed over, the other two are written, and Grava still returns true.
TEST_F(Aviso, GravarSelecionadosPulaOTransmitido) {
    const int enviado = avisoGravado(ids[1], "OK");
    AvisoPrevio a = tela();
    a.SelecionaTodos(true);
    a.campos.motivo = 2;
    a.campos.obs = QStringLiteral("reducao de dias");
    ASSERT_TRUE(a.Grava(true));
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Aviso prévio já enviado, deve cancelar o funcionário: BRUNO")});
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(avisos(ids[0]), 1);
    EXPECT_EQ(avisos(ids[2]), 1);
    // BRUNO's count alone wouldn't show an overwrite, so the reason is read too: it must still be
    // the stored 1, not the 2 typed for the batch.
    EXPECT_EQ(avisos(ids[1]), 1);
    EXPECT_EQ(coluna(enviado, "MOTIVO").toInt(), 1);  // untouched
    const int novo = escalar("SELECT ID_FO_FUNCIONARIOS_AVISO FROM FO_FUNCIONARIOS_AVISO WHERE ID_FUNCIONARIO = ?", {ids[2]}).toInt();
    EXPECT_EQ(coluna(novo, "DATA_PREV").toDate(), QDate(2025, 4, 9));
    // The note was typed in lower case and is stored in capitals.
    EXPECT_EQ(coluna(novo, "OBS").toString(), QStringLiteral("REDUCAO DE DIAS"));
    EXPECT_EQ(coluna(novo, "MOTIVO").toInt(), 2);
    // The cursor returns to ANA's new notice, ticked.
    ASSERT_GE(a.atual(), 0);
    // atual() has just been checked against a negative value, because it is used as an index here.
    EXPECT_EQ(a.Linhas()[a.atual()].idFuncionario, ids[0]);
    EXPECT_TRUE(a.Linhas()[a.atual()].selecionado);
    EXPECT_EQ(a.campos.motivo, 2);

    // Saving the current row again edits its notice (not transmitted).
    a.campos.diasAviso = 33;
    // The planned date is set together with the days, so that the pair stays consistent:
    // 10/03/2025 + 33 = 12/04/2025.
    a.campos.dataPrev = AvisoPrevio::DataPrevista(a.campos.dataAviso, 33, 0);
    ASSERT_TRUE(a.Grava(false));
    // Still one row: the second save updated the notice the batch had created instead of adding
    // another.
    EXPECT_EQ(avisos(ids[0]), 1);
    EXPECT_EQ(escalar("SELECT DIA_AVISO FROM FO_FUNCIONARIOS_AVISO WHERE ID_FUNCIONARIO = ?", {ids[0]}).toInt(), 33);
}

TEST_F(Aviso, MotivosObrigatorios) {
    AvisoPrevio a = tela();
    EXPECT_FALSE(a.Grava(false));
    // The value for "no reason" is -1 and not 0, since 0 is a real cancellation reason, used in
    // the cancelling test below.
    a.campos.cancMotivo = -1;
    EXPECT_FALSE(a.Cancela(false));
    // One message for each refused call, in the order of the calls; neither reaches the table.
    EXPECT_EQ(g->textos(), (std::vector<QString>{QStringLiteral("Informe motivo do desligamento válido!"),
                                                 QStringLiteral("Informe motivo de cancelamento válido!")}));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_AVISO").toInt(), 0);
}

// The screen's date boxes take a typed date whole, or refuse it naming the
// field: nothing is completed from today's day.
TEST_F(Aviso, TelaDataDigitadaInteiraOuRecusada) {
    zorv::TFrmAvisoPrevio t;
    // The screen gets its session and month before Prepara(), which loads the rows from them.
    entrega(t, 2025, 3);
    t.Prepara();
    // The counts below are ANA's, so the cursor must be on her row before anything is saved.
    ASSERT_EQ(t.regras->Linhas()[size_t(t.regras->atual())].idFuncionario, ids[0]);
    // A dismissal reason is chosen up front; without one, a refusal could come from the missing
    // reason and not from the date.
    t.cbMotivo->setCurrentIndex(1);
    // Three ways to be wrong: day and month with no year, a year of two digits, and a complete
    // date that doesn't exist, 30 February.
    for (const char* digitado : {"2502", "250220", "30022025"}) {
        // Selecting everything first makes the insert replace the shown date, as typing over it
        // would, instead of adding digits to it.
        t.edtDataAviso->selectAll();
        t.edtDataAviso->insert(QString::fromLatin1(digitado));  // typed over the date shown
        g->registros.clear();
        t.btnGravar->click();
        EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral(
                                   "Data inválida em \"Data do aviso\": informe a data completa no formato dd/mm/aaaa.")})
            << digitado;
    }
    EXPECT_EQ(avisos(ids[0]), 0);
    t.edtDataAviso->selectAll();
    t.edtDataAviso->insert("25022025");
    g->registros.clear();
    t.btnGravar->click();
    // The message text is used to explain a failure, and the test for an empty list keeps [0] from
    // being read when there is none.
    EXPECT_TRUE(g->registros.empty()) << (g->textos().empty() ? "" : g->textos()[0].toStdString());
    EXPECT_EQ(escalar("SELECT DATA_AVISO FROM FO_FUNCIONARIOS_AVISO WHERE ID_FUNCIONARIO = ?", {ids[0]}).toDate(),
              QDate(2025, 2, 25));
    EXPECT_EQ(t.edtDataAviso->text(), "25/02/2025");
}

// The batch covers the ticked rows and also the one under the cursor: rows 0 and 1 are toggled,
// the cursor is moved to row 2, and all three notices end up cancelled.
TEST_F(Aviso, CancelarSelecionadosComOCursorNaUltimaLinha) {
    const int a0 = avisoGravado(ids[0], "OK");
    const int a1 = avisoGravado(ids[1], "OK");
    const int a2 = avisoGravado(ids[2], "OK");
    AvisoPrevio a = tela();
    a.Alterna(0);
    a.Alterna(1);
    a.Posiciona(2);
    // On a transmitted notice the two groups of buttons swap: saving is closed and cancelling is
    // open.
    EXPECT_TRUE(a.cancelamentoVisivel());
    EXPECT_FALSE(a.botoesAviso());
    EXPECT_TRUE(a.botoesCancelamento());
    a.campos.cancData = QDate(2025, 3, 12);
    a.campos.cancMotivo = 0;  // "0 - Outros."
    a.campos.cancObs = QStringLiteral("desistencia");
    ASSERT_TRUE(a.Cancela(true));
    for (int id : {a0, a1, a2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(coluna(id, "CANC_DATA").toDate(), QDate(2025, 3, 12));
        EXPECT_EQ(coluna(id, "CANC_MOTIVO").toInt(), 0);
        EXPECT_EQ(coluna(id, "CANC_OBS").toString(), QStringLiteral("DESISTENCIA"));
    }

    // Undoing the current one's cancellation; a transmitted notice is never
    // deleted.
    ASSERT_TRUE(a.Descancela(false));
    // With false the call works on the current row alone, so CARLA's cancellation is cleared while
    // ANA's stays.
    EXPECT_TRUE(coluna(a2, "CANC_DATA").isNull());
    EXPECT_FALSE(coluna(a0, "CANC_DATA").isNull());
    // Exclui returns true here although nothing is removed, so the result says nothing about
    // deletion; the row count below does.
    ASSERT_TRUE(a.Exclui(false));
    EXPECT_EQ(avisos(ids[2]), 1);
}

// Once both the notice and its cancellation are transmitted, neither can be changed. Giving
// another date and calling Recalcula() opens a fresh notice: the reason goes back to -1 and the
// planned date becomes 20/03 + 30 = 19/04/2025.
TEST_F(Aviso, CancelamentoTransmitidoPermiteNovoAviso) {
    avisoGravado(ids[0], "OK", "OK");
    AvisoPrevio a = tela();
    EXPECT_FALSE(a.botoesAviso());
    EXPECT_FALSE(a.botoesCancelamento());
    a.campos.dataAviso = QDate(2025, 3, 20);
    a.Recalcula();
    EXPECT_TRUE(a.botoesAviso());
    EXPECT_FALSE(a.cancelamentoVisivel());
    EXPECT_EQ(a.campos.motivo, -1);
    EXPECT_EQ(a.campos.dataPrev, QDate(2025, 4, 19));
    // The reason has to be set after Recalcula(), which has just emptied it; Grava refuses a
    // notice without one.
    a.campos.motivo = 4;
    ASSERT_TRUE(a.Grava(false));
    // The cancelled notice is kept as history beside the new one.
    EXPECT_EQ(avisos(ids[0]), 2);
}

// Neither status is "OK", so both notices can go. CARLA is ticked as well but has no notice, and
// that doesn't make the batch fail.
TEST_F(Aviso, NaoTransmitidoEhExcluidoSemPergunta) {
    avisoGravado(ids[0], "");
    avisoGravado(ids[1], "ER");
    AvisoPrevio a = tela();
    a.SelecionaTodos(true);
    ASSERT_TRUE(a.Exclui(true));
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_AVISO").toInt(), 0);
}

// The letters: small templates of the test's own that print the employee's
// name and the variables.
TEST_F(Aviso, CartasDosMarcadosNumaSoVisualizacao) {
    // The report host reads through a connection of its own to the same database; the suffix on
    // its name keeps it apart from the fixture's connection.
    const QString ini = zorv::teste::gravaIniConexao(pasta(), caminhoBanco());
    zorv::TDmConexaoSql dm(ini, nomeConexao() + "_dm");
    ASSERT_FALSE(dm.ErroConexao);
    TRelatorios host(dm);
    // The one text line joins title, name, days and date with bars, so a single search per
    // employee checks them all, as in "Aviso Prévio do Empregador|ANA|30|10/03/2025".
    const QString modelo = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<relatorio versao=\"1\"><pagina formato=\"A4\"/>"
        "<variaveis><variavel nome=\"pId_Funcionario\" tipo=\"inteiro\"/></variaveis>"
        "<conjuntos><consulta nome=\"F\"><sql>select FUNNOM from FO_FUNCIONARIOS "
        "where ID_FUNCIONARIO = :pId_Funcionario</sql></consulta></conjuntos>"
        "<bandas><dados conjunto=\"F\" altura=\"6\">"
        "<texto largura=\"190\" altura=\"5\">[Titulo1]|[F.FUNNOM]|[vDiasAviso]|[pDataAss#dd/mm/yyyy]</texto>"
        "</dados></bandas></relatorio>");
    // The shipped letters give way to the test's; the dismissal letter is
    // left missing.
    exec("DELETE FROM SI_RELATORIOS WHERE NOME IN ('fo_ap_empregador.fr3', 'fo_ap_empregado.fr3', 'fo_ad_empregador.fr3')");
    for (const char* nome : {"fo_ap_empregador.fr3", "fo_ap_empregado.fr3"})
        exec("INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO) VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), ?, ?, 0)",
             {QString::fromLatin1(nome), modelo.toUtf8()});

    QStringList textos;
    int paginas = 0;
    // The hook takes the place of the preview and copies out the page count and the texts. It
    // starts from an empty list, so each preview is seen alone.
    TRelatorios::GanchoPreview = [&](TRelatorios& r) {
        paginas = static_cast<int>(r.Paginas().paginas.size());
        textos.clear();
        for (const auto& p : r.Paginas().paginas)
            for (const auto& i : p.itens) textos << i.texto;
    };
    AvisoPrevio a = tela();
    // Letters are printed for ticked rows, and none is ticked yet: the row under the cursor
    // doesn't count.
    EXPECT_FALSE(a.Relatorio(host, AvisoPrevio::Carta::Empregador));
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Nenhum relatório para imprimir.")});

    a.SelecionaTodos(true);
    a.campos.dataAviso = QDate(2025, 3, 10);
    ASSERT_TRUE(a.Relatorio(host, AvisoPrevio::Carta::Empregador));
    // One page for each of the three employees, gathered in a single preview.
    EXPECT_EQ(paginas, 3);
    const QString tudo = textos.join(QLatin1Char('\n'));
    for (const char* nome : {"ANA", "BRUNO", "CARLA"})
        EXPECT_TRUE(tudo.contains(QStringLiteral("Aviso Prévio do Empregador|%1|30|10/03/2025").arg(QString::fromLatin1(nome))))
            << tudo.toStdString();

    // With 0 notice days the employer's letter is the dismissal letter.
    a.campos.diasAviso = 0;
    g->registros.clear();
    // The days now select another template, 'fo_ad_empregador.fr3', which was deleted above, so
    // the "not found" message proves which letter was asked for.
    EXPECT_FALSE(a.Relatorio(host, AvisoPrevio::Carta::Empregador));
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral("Relatório não encontrado.")});
    // The hook is static and refers to this test's local variables, so it must be cleared before
    // they go out of scope.
    TRelatorios::GanchoPreview = nullptr;
}

}  // namespace

// A notice dated within a sick leave (sickness or work accident, still open
// on that date) is asked first, "No" by default, and "No" saves nothing for
// any of the rows; other leaves, a leave over by then and a notice that
// would not be written are not asked.
TEST_F(Aviso, AvisoDuranteAfastamentoPorDoencaPerguntaAntes) {
    const QString pergunta = QStringLiteral(
        "Funcionário afastado por doença na data do aviso (10/03/2025):\r\n%1\r\nGravar o aviso prévio mesmo assim?");
    // The rows fix the edges of the leave: its first day counts (10/03 asks), the day of return
    // doesn't (back on 10/03, not asked), and a start on 11/03 is too late. Of the reasons tried,
    // 6 and 3 ask and 5 doesn't.
    struct Caso {
        const char* nome;
        QDate inicio, retorno;  // retorno invalid: still open
        int motivo;
        const char* linha;      // empty: not asked
    } casos[] = {
        {"auxilio doenca aberto", QDate(2025, 2, 20), QDate(), 6, "ANA - auxílio doença desde 20/02/2025"},
        {"acidente de trabalho", QDate(2025, 3, 10), QDate(2025, 4, 1), 3,
         "ANA - afastado por acidente de trabalho desde 10/03/2025"},
        {"retorno no dia do aviso", QDate(2025, 2, 1), QDate(2025, 3, 10), 6, ""},
        {"comeca depois do aviso", QDate(2025, 3, 11), QDate(), 6, ""},
        {"licenca maternidade", QDate(2025, 2, 1), QDate(), 5, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases use the same employee, so the notice and the leave of the previous case are
        // removed first.
        exec("DELETE FROM FO_FUNCIONARIOS_AVISO");
        exec("DELETE FROM FO_FUNCIONARIOS_AFAST");
        afastamento(ids[0], c.inicio, c.retorno, c.motivo);
        AvisoPrevio a = tela();
        a.campos.motivo = 1;
        g->registros.clear();
        g->respostas = {false};
        if (!*c.linha) {
            EXPECT_TRUE(a.Grava(false));
            EXPECT_TRUE(g->registros.empty());
            EXPECT_EQ(avisos(ids[0]), 1);
            continue;
        }
        EXPECT_FALSE(a.Grava(false));
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Confirmação"));
        EXPECT_EQ(g->registros[0].texto, pergunta.arg(QString::fromUtf8(c.linha)));
        EXPECT_EQ(avisos(ids[0]), 0);
        // The same object is tried again with "Yes": a refusal leaves the typed fields in place,
        // and nothing has to be entered twice.
        g->respostas = {true};
        EXPECT_TRUE(a.Grava(false));
        EXPECT_EQ(avisos(ids[0]), 1);
    }

    // "Gravar (Selecionados)": one question naming the employee on leave;
    // its default, No, saves none of the ticked rows. A notice already
    // transmitted is not written, so its employee is not named.
    exec("DELETE FROM FO_FUNCIONARIOS_AVISO");
    exec("DELETE FROM FO_FUNCIONARIOS_AFAST");
    afastamento(ids[1], QDate(2025, 1, 6), QDate(), 6);
    avisoGravado(ids[2], "OK");
    // CARLA is on leave too, but her transmitted notice won't be rewritten, so the question must
    // leave her out.
    afastamento(ids[2], QDate(2025, 1, 6), QDate(), 6);
    AvisoPrevio a = tela();
    a.SelecionaTodos(true);
    a.campos.motivo = 1;
    g->registros.clear();
    // For one call the console messenger takes over, so the question gets its default answer and
    // not one prepared by the test. The previous messenger is put back before anything is checked.
    const auto antes = zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroConsole>());
    const bool gravou = a.Grava(true);
    zorv::InstalaMensageiro(antes);
    EXPECT_FALSE(gravou);
    // ANA isn't on leave, yet her notice is held back as well: the answer applies to the whole
    // batch.
    EXPECT_EQ(avisos(ids[0]) + avisos(ids[1]), 0);
    g->respostas = {true};
    ASSERT_TRUE(a.Grava(true));
    // The records were cleared before the console call, which left none here, so the first one is
    // the question of this second save.
    EXPECT_EQ(g->registros[0].texto, pergunta.arg(QStringLiteral("BRUNO - auxílio doença desde 06/01/2025")));
    EXPECT_EQ(avisos(ids[0]), 1);
    EXPECT_EQ(avisos(ids[1]), 1);
}
