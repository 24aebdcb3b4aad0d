// The thin Qt forms wired to their logic: the search dialog, the look-up
// frame and the detail grid, driven through their widgets (offscreen).
#include "apoio_telas.h"
#include "contexto.h"
#include "frm_cadaux.h"
#include "frm_localizar.h"
#include "frm_pesq_padrao.h"
#include "teste_base.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace zorv;
using zorv::teste::Mensagens;

namespace {

class FormulariosTeste : public zorv::teste::BancoTeste {
protected:
    // A QApplication must exist before the first widget is built, and the tests build theirs as
    // locals, so it is secured ahead of the database set-up.
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
    }
};

TEST_F(FormulariosTeste, LocalizarDevolveAChaveDaLinhaConfirmada) {
    TFrmLocalizar dlg;
    dlg.vConexao = db();
    dlg.vInstrucaoSQL = QStringLiteral("select anomov * 100 + mesmov as chave, anomov, indsal from fo_indices");
    dlg.vTitulos = {QStringLiteral("Chave"), QStringLiteral("Ano"), QStringLiteral("Salário")};
    dlg.vCampo = QStringLiteral("anomov");
    QString legenda;
    // Executar stays in the dialog's own event loop until it closes, so the clicks are queued
    // beforehand with a zero timer and run once that loop is going.
    QTimer::singleShot(0, &dlg, [&] {
        dlg.DBGLocalizar->horizontalHeader()->sectionClicked(1);  // ascending
        legenda = dlg.GBOrdem->title();
        QTest::keyClicks(dlg.edLocalizar, QStringLiteral("2015"));
        dlg.BtSeleciona->click();
    });
    QVariant r;
    dlg.Executar(r);
    EXPECT_EQ(legenda, QStringLiteral(" Ordenação e busca por Ano "));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Localiza"));  // no trailing blank
    // The key is anomov * 100 + mesmov, so 201501 is the row with anomov 2015 and mesmov 1: 2015 *
    // 100 + 1.
    EXPECT_EQ(r.toInt(), 201501);
    EXPECT_TRUE(dlg.DBGLocalizar->isColumnHidden(0));

    TFrmLocalizar sair;
    sair.vConexao = db();
    sair.vInstrucaoSQL = dlg.vInstrucaoSQL;
    sair.vCampo = QStringLiteral("anomov");
    QTimer::singleShot(0, &sair, [&] { sair.BtSair->click(); });
    // r still holds 201501 here, so the -1 shows that leaving with BtSair overwrites the caller's
    // value.
    sair.Executar(r);
    EXPECT_EQ(r.toInt(), -1);

    // An empty list closes before it is seen: -1 without a click.
    TFrmLocalizar vazio;
    vazio.vConexao = db();
    vazio.vInstrucaoSQL = QStringLiteral("select anomov * 100 + mesmov as chave, anomov from fo_indices where anomov < 0");
    vazio.vCampo = QStringLiteral("anomov");
    bool apareceu = false;
    // This would fire if the dialog entered its event loop. Executar returns before that, so the
    // flag stays false; the timer is tied to vazio and goes away with it.
    QTimer::singleShot(0, &vazio, [&] {
        apareceu = true;
        vazio.BtSeleciona->click();
    });
    r = 201501;
    EXPECT_EQ(vazio.Executar(r), int(QDialog::Rejected));
    EXPECT_EQ(r.toInt(), -1);
    EXPECT_FALSE(apareceu);
}

TEST_F(FormulariosTeste, PesquisaPadraoListaAoDigitarEEscolheComEnter) {
    TFrmPesqPadrao f;
    f.logica = PesquisaPadrao(db());
    f.logica.sessao.empresa = 1;
    f.pInicia(TipoPesquisa::ttFuncionario, 400);
    f.show();
    int escolhas = 0;
    QObject::connect(&f, &TFrmPesqPadrao::escolheu, [&] { ++escolhas; });
    // Two letters are too few to search; the third opens the list. With no window around it the
    // frame makes room itself, growing from 40 to 150 in height.
    QTest::keyClicks(f.edtPesquisa, QStringLiteral("ju"));
    EXPECT_FALSE(f.dbgLista->isVisible());
    EXPECT_EQ(f.height(), 40);
    QTest::keyClicks(f.edtPesquisa, QStringLiteral("l"));
    EXPECT_TRUE(f.dbgLista->isVisible());
    EXPECT_EQ(f.height(), 150);
    ASSERT_GE(f.dbgLista->rowCount(), 1);
    // Enter acts on the current row, so one is made current first; the choice fills the code box
    // and the description from that row and closes the list.
    f.dbgLista->setCurrentCell(0, 1);
    QTest::keyClick(f.dbgLista, Qt::Key_Return);
    EXPECT_EQ(escolhas, 1);
    EXPECT_GT(f.vpCodPrincipal(), 0);
    EXPECT_EQ(f.edtPesquisa->text(), f.vpCodAuxiliar());
    EXPECT_EQ(f.lbl_Desc->text(), f.vpDescricao());
    EXPECT_FALSE(f.dbgLista->isVisible());

    f.pLimpaCampo();
    EXPECT_EQ(f.lbl_Desc->text(), QStringLiteral("Sem informação."));
    EXPECT_EQ(f.vpCodPrincipal(), 0);
}

// Inside a window the drop-down list lies over the widgets around the frame,
// within the window: under the code box, or over it when the frame sits at
// the window's bottom. Neither the frame nor the window grows, and the list
// closes (nothing chosen) when the frame leaves the screen.
TEST_F(FormulariosTeste, PesquisaPadraoListaPorCimaDaJanelaSemCrescerNada) {
    for (const bool noFim : {false, true}) {
        SCOPED_TRACE(noFim ? "frame at the bottom" : "frame at the top");
        QWidget janela;
        auto* v = new QVBoxLayout(&janela);
        auto* acima = new QLabel(QStringLiteral("Acima"), &janela);
        auto* f = new TFrmPesqPadrao(&janela);
        auto* abaixo = new QLabel(QStringLiteral("Abaixo"), &janela);
        v->addWidget(acima);
        v->addStretch(1);
        // At this point the layout holds acima at index 0 and the stretch at 1. Inserting at 1
        // puts the frame before the stretch, at the top; inserting at 2 puts it after, and the
        // stretch pushes it down.
        v->insertWidget(noFim ? 2 : 1, f);
        v->addWidget(abaixo);
        janela.resize(500, 400);
        f->logica = PesquisaPadrao(db());
        f->logica.sessao.empresa = 1;
        f->pInicia(TipoPesquisa::ttFuncionario, 400);
        janela.show();
        QApplication::processEvents();
        const QSize tamanho = janela.size();
        const QRect quadro = f->geometry();
        QTest::keyClicks(f->edtPesquisa, QStringLiteral("jul"));
        QApplication::processEvents();
        ASSERT_TRUE(f->dbgLista->isVisible());
        EXPECT_EQ(janela.size(), tamanho);
        EXPECT_EQ(f->geometry(), quadro);
        // Both rectangles are turned into the window's coordinates, since the list and the code
        // box may have different parents and their own positions could not be compared.
        const QRect lista(f->dbgLista->mapTo(&janela, QPoint(0, 0)), f->dbgLista->size());
        const QRect codigo(f->edtPesquisa->mapTo(&janela, QPoint(0, 0)), f->edtPesquisa->size());
        EXPECT_TRUE(janela.rect().contains(lista)) << lista.y() << "+" << lista.height();
        EXPECT_GE(lista.height(), qMin(f->dbgLista->rowCount(), 4) * f->dbgLista->verticalHeader()->defaultSectionSize());
        EXPECT_EQ(lista.width(), 400);
        // QRect::bottom() is the last row of pixels inside, top + height - 1, so touching edges
        // differ by one: a list at top 100 with height 50 ends at 149 and the code box begins at
        // 150.
        if (noFim) EXPECT_EQ(lista.bottom() + 1, codigo.top());
        else EXPECT_EQ(lista.top(), codigo.bottom() + 1);
        // Drawn over its neighbours.
        EXPECT_EQ(janela.childAt(lista.center()), f->dbgLista->viewport());

        // Down goes into the list and Enter still chooses.
        QTest::keyClick(f->edtPesquisa, Qt::Key_Down);
        f->dbgLista->setCurrentCell(0, 1);
        QTest::keyClick(f->dbgLista, Qt::Key_Return);
        EXPECT_GT(f->vpCodPrincipal(), 0);
        EXPECT_FALSE(f->dbgLista->isVisible());

        QTest::keyClicks(f->edtPesquisa, QStringLiteral("jul"));
        ASSERT_TRUE(f->dbgLista->isVisible());
        // The list lies over the window rather than inside the frame's area, so hiding the frame
        // has to close it, and showing the frame again must not bring it back.
        f->hide();
        EXPECT_FALSE(f->dbgLista->isVisible());
        f->show();
        EXPECT_FALSE(f->dbgLista->isVisible());
    }
}

TEST_F(FormulariosTeste, GradeDeDetalheIncluiPelaCelulaEGrava) {
    exec(QStringLiteral("create table T_GRADE (ID integer not null primary key, NOME varchar(20) not null)"));
    exec(QStringLiteral("insert into T_GRADE values (1, 'Um')"));
    ControladorRegistro dados;
    dados.DefineConexao(db());
    dados.DefineSql(QStringLiteral("select * from T_GRADE order by ID"));
    dados.DefineTabela(QStringLiteral("T_GRADE"));
    dados.DefineCampo(QStringLiteral("NOME"), QStringLiteral("Nome"), true);
    ASSERT_TRUE(dados.Abrir());

    Mensagens m;
    TFrm_cadaux f;
    f.DefineDados(&dados);
    f.show();
    EXPECT_EQ(f.DbGrid_aux->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_FALSE(f.BtnGravarAux->isEnabled());
    // Including adds an empty row at the end, index 1, and makes it current. While it is pending
    // the save button is on and a second inclusion is barred.
    f.BtIncluir->click();
    EXPECT_TRUE(f.BtnGravarAux->isEnabled());
    EXPECT_FALSE(f.BtIncluir->isEnabled());
    auto* modelo = f.DbGrid_aux->model();
    ASSERT_EQ(modelo->rowCount(), 2);
    EXPECT_TRUE(modelo->setData(modelo->index(1, 0), 2));
    EXPECT_TRUE(modelo->setData(modelo->index(1, 1), QStringLiteral("Dois")));
    EXPECT_FALSE(modelo->setData(modelo->index(0, 1), QStringLiteral("Outro")));  // not the current row
    f.BtnGravarAux->click();
    // No message was raised; the row is then read back from the table itself, not from the grid,
    // to prove it was written.
    EXPECT_TRUE(m->registros.empty());
    EXPECT_EQ(escalar(QStringLiteral("select NOME from T_GRADE where ID = 2")).toString(), QStringLiteral("Dois"));
    EXPECT_TRUE(f.BtIncluir->isEnabled());
}

}  // namespace
