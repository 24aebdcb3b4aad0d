// The date editor: eight digits typed in a row are a whole date wherever a
// click left the cursor; an impossible one is refused naming the field.
#include "editor_data.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <gtest/gtest.h>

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
