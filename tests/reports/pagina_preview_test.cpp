// The page set-up of the preview: the choice lays the same report out again
// on the new paper, orientation and margins (read back from the PDF); the
// next report opened starts from its template's page; a preview of several
// templates cannot be laid out again.
#include "teste_relatorios.h"

#include "ui/frm_preview.h"

#include <QAction>
#include <QRegularExpression>

using namespace zorv;
using namespace zorv::teste;

namespace {

// Forty rows of 6 mm: one portrait A4 page (277 mm of body), two landscape
// ones (190 mm).
const char* kModelo = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <pagina formato="A4" orientacao="retrato"/>
  <conjuntos><consulta nome="D"><sql>
    with recursive n(i) as (select 1 from rdb$database union all select i + 1 from n where i &lt; 40)
    select i as I from n
  </sql></consulta></conjuntos>
  <bandas>
    <dados conjunto="D" altura="6"><texto largura="60" altura="6">Linha[D.I#00]</texto></dados>
  </bandas>
</relatorio>)";

class PaginaPreview : public RelatorioTeste {
protected:
    void TearDown() override {
        TFrmPreview::GanchoConfigPagina = nullptr;
        RelatorioTeste::TearDown();
    }
    QString tamanhoPdf() {
        const QString info = executaPrograma("pdfinfo", {pdf()});
        const auto m = QRegularExpression("Page size:\\s+(\\d+ x \\d+) pts").match(info);
        return m.hasMatch() ? m.captured(1) : info;
    }
};

TEST_F(PaginaPreview, PaisagemRefazORelatorioEOProximoVoltaAoModelo) {
    prepara("linhas.fr3", kModelo);
    TFrmPreview p(*folha_);
    ASSERT_TRUE(p.acPagina->isEnabled());
    ASSERT_EQ(p.TotalPaginas(), 1);
    EXPECT_EQ(tamanhoPdf(), "595 x 842");
    // The dialog offers what the report is on now.
    QPageLayout oferecido;
    TFrmPreview::GanchoConfigPagina = [&](QPageLayout& l) {
        oferecido = l;
        l.setOrientation(QPageLayout::Landscape);
        l.setMargins(QMarginsF(30, 10, 10, 10));
        return true;
    };
    p.ConfiguraPagina();
    EXPECT_EQ(oferecido.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(oferecido.pageSize().id(), QPageSize::A4);
    EXPECT_NEAR(oferecido.margins(QPageLayout::Millimeter).left(), 10, 0.01);

    EXPECT_EQ(p.TotalPaginas(), 2);
    EXPECT_EQ(tamanhoPdf(), "842 x 595");
    // The left margin moved the text: 30 mm + the object's padding.
    const auto palavras = palavrasPdf(pdf("margem.pdf"));
    ASSERT_FALSE(palavras.empty());
    EXPECT_NEAR(palavras.front().xMin, 30.5 * 72 / 25.4, 0.8);

    // A cancelled dialog leaves the pages as they are.
    TFrmPreview::GanchoConfigPagina = [](QPageLayout&) { return false; };
    p.ConfiguraPagina();
    EXPECT_EQ(p.TotalPaginas(), 2);

    // The next report opened is laid out on its template's page again.
    ASSERT_TRUE(folha_->AbreRelatorio("linhas.fr3"));
    ASSERT_TRUE(folha_->PrepareReport());
    EXPECT_EQ(folha_->Paginas().paginas.size(), 1u);
    EXPECT_EQ(tamanhoPdf(), "595 x 842");
}

TEST_F(PaginaPreview, VariosModelosNaoSaoRefeitos) {
    prepara("linhas.fr3", kModelo);
    ASSERT_TRUE(folha_->AbreRelatorio("linhas.fr3"));
    ASSERT_TRUE(folha_->PrepareReport(false));
    TFrmPreview p(*folha_);
    ASSERT_EQ(p.TotalPaginas(), 2);
    EXPECT_FALSE(p.acPagina->isEnabled());
    QPageLayout l = p.LayoutAtual();
    l.setOrientation(QPageLayout::Landscape);
    EXPECT_FALSE(p.AplicaPagina(l));
    EXPECT_EQ(p.TotalPaginas(), 2);
    EXPECT_EQ(tamanhoPdf(), "595 x 842");
}

}  // namespace
