// The screens of the schedules and legacy shifts: the time editors (typed
// "hh:mm", completed and checked when left), the break grid (the type by its
// name, times without seconds, whole titles) and a time typed on the
// schedule screen reaching the stored duration.
#include "apoio_registros.h"

#include "frm_cad_horario.h"
#include "frm_cad_turnos.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

// The refusal is compared whole, icon, title and text, so a change of wording in the editor has to
// be made here too.
const Registro kHoraInvalida{IconeMensagem::Atencao, "Atenção", "Não é uma hora válida!"};

// Adds nothing to the shared fixture, which supplies the database, the company and the recorded
// messages used below; it only gives these tests a group name of their own.
class TelasHorario : public zorv::teste::FixtureRegistros {};

// Each case gets a fresh editor and calls Confere directly, so the completion and the refusal are
// tested without a window or any focus change.
TEST_F(TelasHorario, EditorDeHoraCompletaOuRecusaAoSair) {
    struct Caso {
        bool livre;           // a legacy shift's text
        const char* digitado;
        // In a refused case this equals what was typed: the text stays for correction.
        const char* fica;     // the editor's text afterwards
        bool aceito;
    };
    // The hour is padded on the left and the minutes on the right, so "8:5" becomes "08:50" and
    // not "08:05". A lone "8" is refused in a schedule but kept as it is in a legacy shift, while
    // "24:00" is refused even there.
    const Caso casos[] = {
        {false, "8:5", "08:50", true},  {false, "0800", "08:00", true}, {false, "23:59", "23:59", true},
        {false, "", "", true},          {false, "8", "8", false},       {false, "25:00", "25:00", false},
        {false, "12:75", "12:75", false}, {true, "8", "8", true},       {true, "8:5", "08:50", true},
        {true, "7:", "07:00", true},    {true, "24:00", "24:00", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + (c.livre ? " (turno)" : " (horário)"));
        // The recorder outlives the loop's editors, so a refusal from the case before would
        // otherwise count in this one.
        msgs->registros.clear();
        QLineEdit e;
        EditorHora* h = EditorHora::Instala(&e, c.livre);
        ASSERT_EQ(EditorHora::De(&e), h);
        QTest::keyClicks(&e, QString::fromLatin1(c.digitado));
        EXPECT_EQ(h->Confere(), c.aceito);
        EXPECT_EQ(e.text(), QString::fromLatin1(c.fica));
        EXPECT_EQ(msgs->registros, c.aceito ? std::vector<Registro>{} : std::vector<Registro>{kHoraInvalida});
    }
    // Only digits and one colon are typed.
    QLineEdit e;
    EditorHora::Instala(&e);
    // The letters and the second colon are dropped, leaving 1, 2, colon, 3, 4; the final 5 no
    // longer fits after two minute digits.
    QTest::keyClicks(&e, "1a2:b3:4x5");
    EXPECT_EQ(e.text(), "12:34");
}

TEST_F(TelasHorario, HoraInvalidaGuardaOFoco) {
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* hora = new QLineEdit(&w);
    auto* outro = new QLineEdit(&w);
    l->addWidget(hora);
    l->addWidget(outro);
    EditorHora::Instala(hora);
    w.show();
    w.activateWindow();
    // Focus moves between the boxes only count in an active window, so the test stops here if it
    // never becomes one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    hora->setFocus();
    QTest::keyClicks(hora, "25:00");
    outro->setFocus(Qt::TabFocusReason);
    // The focus may come back only once events are processed, so this polls for up to 50 waits of
    // 10 ms and stops as soon as it has returned.
    for (int i = 0; i < 50 && QApplication::focusWidget() != hora; ++i) QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), hora);
    // Exactly one message: sending the focus back must not report the same time again.
    EXPECT_EQ(msgs->registros, std::vector<Registro>{kHoraInvalida});

    msgs->registros.clear();
    hora->selectAll();
    QTest::keyClicks(hora, "7:3");
    outro->setFocus(Qt::TabFocusReason);
    // Leaves time for a late return of the focus, so that the next check shows it really stayed on
    // the other box.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), outro);
    EXPECT_EQ(hora->text(), "07:30");
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(TelasHorario, GradeDeIntervalosEHoraDigitadaNaDuracao) {
    // The stored duration agrees with the times: 08:00 to 17:00 is 540 minutes, less the breaks of
    // 60 and 15 added below, which gives 465.
    exec("INSERT INTO FO_HORARIO (ID_FO_HORARIO, ID_EMPRESA, ENTRADA, SAIDA, DURACAO, FLEXIVEL, INICIO_NOTURNO, "
         "FIM_NOTURNO, DURACAO_NOTURNO) VALUES (801, ?, '08:00', '17:00', 465, 'N', '22:00', '05:00', 0)",
         {empresa});
    exec("INSERT INTO FO_HORARIO_INTV (ID_FO_HORARIO_INTV, ID_FO_HORARIO, TIPO, DURACAO, INICIO, TERMINO) "
         "VALUES (801, 801, 1, 60, '12:00', '13:00')");
    exec("INSERT INTO FO_HORARIO_INTV (ID_FO_HORARIO_INTV, ID_FO_HORARIO, TIPO, DURACAO, INICIO, TERMINO) "
         "VALUES (802, 801, 2, 15, '00:00', '00:00')");
    TFrmCadHorario f;
    f.pCon = db();
    // The screen has more than one record controller, and each needs the connection before the
    // screen is shown and opens its data.
    for (auto* c : f.findChildren<ControladorRegistro*>()) c->DefineConexao(db());
    f.pEmpresa = empresa;
    f.pCodigo = 801;
    f.show();
    ASSERT_TRUE(f.dadosAbertos());

    auto* entrada = qobject_cast<QLineEdit*>(f.editor("ENTRADA"));
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), "08:00");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.editor("FIM_NOTURNO"))->text(), "05:00");

    QAbstractItemModel* m = f.dbgIntervalos->model();
    ASSERT_EQ(m->rowCount(), 2);
    const auto celula = [m](int linha, int coluna) { return m->index(linha, coluna).data().toString(); };
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Tipo de intervalo", "Duração (min)", "Início", "Término"}));
    EXPECT_EQ((QStringList{celula(0, 0), celula(0, 1), celula(0, 2), celula(0, 3)}),
              (QStringList{"Horário fixo", "60", "12:00", "13:00"}));
    // A variable break has no times of its own.
    EXPECT_EQ((QStringList{celula(1, 0), celula(1, 1), celula(1, 2), celula(1, 3)}),
              (QStringList{"Horário variável", "15", "", ""}));
    // The first title is shown whole.
    const QHeaderView* cab = f.dbgIntervalos->horizontalHeader();
    // Measured in the header's own font, so the check holds whatever font the machine uses.
    EXPECT_GE(cab->sectionSize(0), cab->fontMetrics().horizontalAdvance(QStringLiteral("Tipo de intervalo")));

    entrada->setFocus();
    entrada->selectAll();
    QTest::keyClicks(entrada, "7:3");
    QTest::keyClick(entrada, Qt::Key_Return);
    EXPECT_EQ(entrada->text(), "07:30");
    EXPECT_FALSE(f.pnlIntervalo->isVisible());  // Enter presses no button of the page
    // A time still in its editor when Gravar is clicked is checked first.
    auto* saida = qobject_cast<QLineEdit*>(f.editor("SAIDA"));
    saida->selectAll();
    QTest::keyClicks(saida, "25:00");
    f.BtGravar->click();
    EXPECT_EQ(msgs->registros, std::vector<Registro>{kHoraInvalida});
    // The entry was already accepted as 07:30 in its editor, yet the row keeps 08:00: one refused
    // time stops the whole save.
    EXPECT_EQ(escalar("SELECT ENTRADA FROM FO_HORARIO WHERE ID_FO_HORARIO = 801").toTime(), QTime(8, 0));
    msgs->registros.clear();
    saida->selectAll();
    QTest::keyClicks(saida, "18:0");
    // No Enter comes before this click, so the save itself has to complete "18:0" to "18:00".
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(saida->text(), "18:00");
    // 07:30 to 18:00 is 630 minutes, less the fixed 60 and the variable 15.
    EXPECT_EQ(escalar("SELECT ENTRADA FROM FO_HORARIO WHERE ID_FO_HORARIO = 801").toTime(), QTime(7, 30));
    EXPECT_EQ(escalar("SELECT SAIDA FROM FO_HORARIO WHERE ID_FO_HORARIO = 801").toTime(), QTime(18, 0));
    EXPECT_EQ(escalar("SELECT DURACAO FROM FO_HORARIO WHERE ID_FO_HORARIO = 801").toInt(), 555);
    f.BtSair->click();
}

TEST_F(TelasHorario, TurnoNormalizaAoSairERecusaHoraInvalida) {
    // SEGENT and SEGSDA are left out, so both start null and the later checks can tell a refused
    // time from a stored one.
    exec("INSERT INTO FO_TURNOS (TURCOD, TURGER, TURMAN, TURALM, TURTDE, TURSDA) "
         "VALUES (801, '08:00 - 12:00 - 13:00 - 17:00', '08:00', '12:00', '13:00', '17:00')");
    TFrmCadTurnos f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pCodigo = 801;
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    QLineEdit* seg = f.horarios.value("SEGENT");
    ASSERT_NE(seg, nullptr);
    seg->setFocus();
    QTest::keyClicks(seg, "8:5");
    QTest::keyClick(seg, Qt::Key_Return);
    EXPECT_EQ(seg->text(), "08:50");
    // Enter passes the completed text to the record at once, before any save.
    EXPECT_EQ(f.cdsDados->valor("SEGENT").toString(), "08:50");

    QLineEdit* sda = f.horarios.value("SEGSDA");
    sda->setFocus();
    QTest::keyClicks(sda, "25:00");
    QTest::keyClick(sda, Qt::Key_Return);
    EXPECT_EQ(msgs->registros, std::vector<Registro>{kHoraInvalida});
    // The refused text stays out of the record, which still holds null.
    EXPECT_TRUE(f.cdsDados->valor("SEGSDA").isNull());

    msgs->registros.clear();
    sda->selectAll();
    // Two digits alone are completed to "18:00", unlike the single "8" of the legacy cases above.
    QTest::keyClicks(sda, "18");
    QTest::keyClick(sda, Qt::Key_Return);
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty());
    // TRIM removes any padding of the text columns, so only the times themselves are compared.
    EXPECT_EQ(escalar("SELECT TRIM(SEGENT) || ' ' || TRIM(SEGSDA) FROM FO_TURNOS WHERE TURCOD = 801").toString(),
              "08:50 18:00");
    f.BtSair->click();
}

}  // namespace
