// The date editor: eight digits typed in a row are a whole date wherever a
// click left the cursor; an impossible one is refused naming the field.
#include "editor_data.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

using namespace zorv;

namespace {

struct Formulario {
    QWidget janela;
    EditorData* editor = nullptr;
    Formulario() {
        auto* f = new QFormLayout(&janela);
        editor = new EditorData(QDate(2018, 1, 21), &janela);
        editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        f->addRow(QStringLiteral("Data de admissão"), editor);
    }
    // A click in the text at `posicao`, then the keys.
    void clicaEDigita(int posicao, const QString& teclas) {
        QLineEdit* l = editor->findChild<QLineEdit*>();
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, l->height() / 2));
        l->setCursorPosition(posicao);
        QTest::keyClicks(editor, teclas);
    }
};

TEST(EditorData, OitoDigitosSubstituemADataOndeEstiverOCursor) {
    teste::garanteAplicacaoWidgets();
    const struct {
        int posicao;  // where the click left the cursor
        const char* teclas;
        QDate esperada;
    } casos[] = {
        {3, "05012019", QDate(2019, 1, 5)},   // in the month
        {6, "05012019", QDate(2019, 1, 5)},   // in the year
        {10, "29022024", QDate(2024, 2, 29)}, // at the end
        {0, "15", QDate(2018, 1, 15)},        // two digits: the day under the cursor
        {6, "2020", QDate(2020, 1, 21)},      // four: the year
    };
    for (const auto& c : casos) {
        GravadorDeMensagens g;
        Formulario f;
        f.clicaEDigita(c.posicao, QString::fromLatin1(c.teclas));
        EXPECT_EQ(f.editor->date(), c.esperada) << c.teclas << " na posição " << c.posicao;
        EXPECT_TRUE(g->registros.empty()) << c.teclas;
    }
}

TEST(EditorData, DataInexistenteERecusadaComONomeDoCampo) {
    teste::garanteAplicacaoWidgets();
    GravadorDeMensagens g;
    Formulario f;
    f.clicaEDigita(3, QStringLiteral("31022018"));
    EXPECT_EQ(f.editor->date(), QDate(2018, 1, 21));
    EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral(
                               "A data 31/02/2018 informada em \"Data de admissão\" não existe: informe uma data válida.")});
    // The next eight digits are a date again.
    QTest::keyClicks(f.editor, QStringLiteral("28022018"));
    EXPECT_EQ(f.editor->date(), QDate(2018, 2, 28));
    EXPECT_EQ(g->registros.size(), 1u);
}

}  // namespace

// The masked date boxes type as the editor does: DigitacaoDeData.
namespace {

struct CaixaMascarada {
    QWidget janela;
    QLineEdit* caixa = nullptr;
    explicit CaixaMascarada(const QString& texto) {
        auto* f = new QFormLayout(&janela);
        caixa = new QLineEdit(&janela);
        caixa->setInputMask(QStringLiteral("00/00/0000;_"));
        caixa->setText(texto);
        DigitacaoDeData(caixa);
        f->addRow(QStringLiteral("Data do aviso"), caixa);
        janela.show();
    }
    void clicaEDigita(int posicao, const QString& teclas) {
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(4, caixa->height() / 2));
        caixa->setCursorPosition(posicao);
        QTest::keyClicks(caixa, teclas);
    }
};

}  // namespace

TEST(EditorData, CaixaComMascaraTomaOitoDigitosERecusaDataInexistente) {
    teste::garanteAplicacaoWidgets();
    const QString recusa31 =
        QStringLiteral("A data 31/02/2018 informada em \"Data do aviso\" não existe: informe uma data válida.");
    const struct {
        const char* antes;
        int posicao;
        const char* teclas;
        const char* depois;
        bool recusada;
    } casos[] = {
        {"21/05/2018", 3, "05012019", "05/01/2019", false},  // in the month
        {"21/05/2018", 8, "05012019", "05/01/2019", false},  // in the year
        {"", 4, "14062024", "14/06/2024", false},            // an empty box
        {"21/05/2018", 0, "15", "15/05/2018", false},        // two digits: the day
        {"21/01/2018", 3, "31022018", "31/02/2018", true},
        {"21/01/2018", 0, "31/02/2018", "31/02/2018", true},  // separators typed too
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas);
        GravadorDeMensagens g;
        CaixaMascarada m(QString::fromLatin1(c.antes));
        m.clicaEDigita(c.posicao, QString::fromLatin1(c.teclas));
        EXPECT_EQ(m.caixa->text(), QString::fromLatin1(c.depois));
        if (c.recusada) {
            EXPECT_EQ(g->textos(), std::vector<QString>{recusa31});
            EXPECT_EQ(m.caixa->selectedText(), QStringLiteral("31/02/2018"));  // typed over next
        } else {
            EXPECT_TRUE(g->registros.empty()) << g->registros.front().texto.toStdString();
        }
    }

    // A text typed that is no date, left by Tab: refused naming the field,
    // kept for the clerk to mend; left for a message box: nothing.
    for (const auto motivo : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason}) {
        GravadorDeMensagens g;
        CaixaMascarada m(QStringLiteral("21/01/2018"));
        m.clicaEDigita(3, QStringLiteral("13"));
        ASSERT_EQ(m.caixa->text(), QStringLiteral("21/13/2018"));
        QFocusEvent saida(QEvent::FocusOut, motivo);
        QApplication::sendEvent(m.caixa, &saida);
        QApplication::processEvents();
        if (motivo == Qt::TabFocusReason)
            EXPECT_EQ(g->textos(), std::vector<QString>{QStringLiteral(
                                       "A data 21/13/2018 informada em \"Data do aviso\" não existe: informe uma data válida.")});
        else
            EXPECT_TRUE(g->registros.empty());
        EXPECT_EQ(m.caixa->text(), QStringLiteral("21/13/2018"));
    }
}
