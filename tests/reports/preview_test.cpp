// The preview window (offscreen): page navigation, find across pages, the
// outline, the zoom limits and the first showing (fit to width, on screen).
#include "teste_relatorios.h"

#include "ui/frm_preview.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace zorv;
using namespace zorv::teste;

namespace {

class RelatorioPreview : public RelatorioTeste {
protected:
    void SetUp() override {
        RelatorioTeste::SetUp();
        if (HasFatalFailure()) return;
        // Three pages, "Registro n" once on each, "Bravo" on pages 1 and 3.
        prepara("preview.fr3", R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="D"><sql>
    select 1 as I, 'Alfa' as N from rdb$database union all
    select 2, 'Bravo' from rdb$database union all
    select 3, 'Charlie' from rdb$database
  </sql></consulta></conjuntos>
  <bandas>
    <cabecalhoPagina altura="6"><texto largura="100" altura="6">Bravo no cabecalho da pagina [Pagina]</texto></cabecalhoPagina>
    <dados conjunto="D" altura="6" novaPagina="true" indice="D.N">
      <texto largura="100" altura="6">Registro [D.I] [D.N]</texto>
    </dados>
  </bandas>
</relatorio>)");
    }
};

TEST_F(RelatorioPreview, NavegaLocalizaEntrePaginasEVoltaAoInicio) {
    TFrmPreview p(*folha_);
    ASSERT_EQ(p.TotalPaginas(), 3);
    EXPECT_EQ(p.PaginaAtual(), 0);
    p.IrPara(9);
    EXPECT_EQ(p.PaginaAtual(), 2);
    p.IrPara(-1);
    EXPECT_EQ(p.PaginaAtual(), 0);

    // Each occurrence in turn, case ignored, then round to the first again.
    const int esperadas[] = {0, 1, 1, 2, 0};
    for (int pagina : esperadas) {
        ASSERT_TRUE(p.Localiza("bravo"));
        EXPECT_EQ(p.PaginaAtual(), pagina);
    }
    // A new text starts from the current page.
    p.IrPara(1);
    ASSERT_TRUE(p.Localiza("Registro"));
    EXPECT_EQ(p.PaginaAtual(), 1);
    EXPECT_FALSE(p.Localiza("Delta"));
    EXPECT_EQ(p.PaginaAtual(), 1);
    EXPECT_FALSE(p.Localiza(""));

    p.DefineZoom(50);
    EXPECT_DOUBLE_EQ(p.Zoom(), 8.0);
    p.DefineZoom(0);
    EXPECT_DOUBLE_EQ(p.Zoom(), 0.1);
}

TEST_F(RelatorioPreview, AbreNaLarguraDaPaginaEDentroDaTela) {
    TFrmPreview p(*folha_);
    p.show();
    QCoreApplication::processEvents();
    const QRect livre = p.screen()->availableGeometry();
    EXPECT_TRUE(livre.contains(p.frameGeometry())) << p.frameGeometry().width() << "x" << p.frameGeometry().height();
    // The status line is shown, inside the window.
    auto* status = p.findChild<QLabel*>("lblStatus");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isVisible());
    EXPECT_LE(status->mapTo(&p, QPoint(0, status->height())).y(), p.height());
    EXPECT_TRUE(status->text().startsWith("Página 1 de 3")) << status->text().toStdString();

    // The page fills the width of its area, with no sideways scrolling.
    auto* area = p.findChild<QScrollArea*>();
    ASSERT_TRUE(area && area->widget());
    const int largura = area->viewport()->width();
    EXPECT_LE(area->widget()->width(), largura);
    EXPECT_GE(area->widget()->width(), largura - 30) << "zoom " << p.Zoom();
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);

    // A narrower window, a smaller fitting zoom; a fixed zoom stays as it is.
    const double antes = p.Zoom();
    p.resize(p.width() - 200, p.height());
    QCoreApplication::processEvents();
    EXPECT_LT(p.Zoom(), antes);
    p.DefineZoom(1.0);
    p.resize(p.width() + 100, p.height());
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(p.Zoom(), 1.0);
}

// At the first size (and narrower, down to 800 pixels) every button of the
// two tool bars is shown: none hides behind a tool bar's arrow.
TEST_F(RelatorioPreview, BarrasCabemSemSeta) {
    TFrmPreview p(*folha_);
    p.show();
    QCoreApplication::processEvents();
    for (const int largura : {p.width(), 1000, 800}) {
        p.resize(largura, p.height());
        QCoreApplication::processEvents();
        const auto barras = p.findChildren<QToolBar*>();
        ASSERT_EQ(barras.size(), 2);
        for (QToolBar* b : barras) {
            auto* seta = b->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            ASSERT_TRUE(seta);
            EXPECT_FALSE(seta->isVisible()) << b->objectName().toStdString() << " em " << largura;
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString() << " em " << largura;
        }
    }
}

TEST(PreviewTamanho, NuncaMaiorQueATelaLivre) {
    teste::garanteAplicacaoWidgets();
    const QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_TRUE(tela);
    const QRect livre = tela->availableGeometry();
    const QSize grande = TamanhoInicialPreview(livre.size() + QSize(500, 500), tela);
    EXPECT_LT(grande.width(), livre.width());
    EXPECT_LT(grande.height(), livre.height());
    EXPECT_EQ(TamanhoInicialPreview(QSize(400, 300), tela), QSize(400, 300));
    EXPECT_EQ(TamanhoInicialPreview(QSize(400, 300), nullptr), QSize(400, 300));
}

TEST_F(RelatorioPreview, IndiceLevaAPaginaDaEntrada) {
    TFrmPreview p(*folha_);
    ASSERT_EQ(p.arvIndice->topLevelItemCount(), 3);
    EXPECT_TRUE(p.acIndice->isEnabled());
    EXPECT_EQ(p.arvIndice->topLevelItem(2)->text(0), "Charlie");
    emit p.arvIndice->itemClicked(p.arvIndice->topLevelItem(2), 0);
    EXPECT_EQ(p.PaginaAtual(), 2);
    emit p.arvIndice->itemClicked(p.arvIndice->topLevelItem(1), 0);
    EXPECT_EQ(p.PaginaAtual(), 1);
}

TEST_F(RelatorioPreview, SemPaginasNadaParaImprimirOuExportar) {
    folha_->Clear();
    TFrmPreview p(*folha_);
    EXPECT_EQ(p.TotalPaginas(), 0);
    EXPECT_FALSE(p.acImprimir->isEnabled());
    EXPECT_FALSE(p.acSalvar->isEnabled());
    EXPECT_FALSE(p.acEmail->isEnabled());
    EXPECT_FALSE(p.acIndice->isEnabled());
    p.IrPara(1);
    EXPECT_EQ(p.PaginaAtual(), 0);
    EXPECT_FALSE(p.Localiza("Bravo"));
}

// "Salvar PDF" proposes the title without quotes in the user's documents,
// also when that folder does not exist yet (never the current folder).
TEST_F(RelatorioPreview, SalvarPdfPropoeDocumentosENomeSemAspas) {
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    const QByteArray homeAntes = qgetenv("HOME");
    qputenv("HOME", casa.path().toLocal8Bit());
    folha_->Variavel("Titulo1", QStringLiteral("Recibo de Pagamento"));
    folha_->PreparaPadroesPreview();
    TFrmPreview p(*folha_);
    QString pasta, arquivo;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        pasta = d->directory().absolutePath();
        arquivo = d->selectedFiles().value(0);
        d->reject();
    });
    p.SalvaPdf();
    qputenv("HOME", homeAntes);
    EXPECT_EQ(pasta, casa.path() + "/Documents");
    EXPECT_EQ(QFileInfo(arquivo).fileName(), "Recibo de Pagamento.pdf");
}

}  // namespace
