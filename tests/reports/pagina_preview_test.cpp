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

// The parent's title, page header and footer were drawn for its portrait
// page: on a landscape one the title is centred on the wider body and the
// date and "Folha n de N" end at the right margin. Two templates of one
// parent on the same paper, and one turned in the preview.
TEST_F(PaginaPreview, CabecalhoDoPaiSegueALarguraDaPagina) {
    const QString filho = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio pai="Modelo Zorv.fr3">
  <pagina formato="A4" orientacao="%1"/>
  <bandas><sumario altura="6"><texto largura="60" altura="6">Corpo</texto></sumario></bandas>
</relatorio>)";
    const double mm = 72 / 25.4;
    // Where the words of "Titulo", the page number and the date end, in mm.
    auto medidas = [&](const QString& arquivo) {
        struct {
            double centroTitulo = 0, fimFolha = 0, fimHora = 0;
        } r;
        const auto palavras = palavrasPdf(pdf(arquivo));
        double linhaFolha = -1;
        for (const auto& w : palavras) {
            if (w.texto == "TITULO") r.centroTitulo = (w.xMin + w.xMax) / 2 / mm;
            if (w.texto == "Folha") linhaFolha = w.yMin;
            if (w.texto.contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$"))) r.fimHora = w.xMax / mm;
        }
        for (const auto& w : palavras)
            if (std::abs(w.yMin - linhaFolha) < 1) r.fimFolha = std::max(r.fimFolha, w.xMax / mm);
        return r;
    };
    struct Caso {
        const char* orientacao;
        double centro, direita;  // the page's centre and right margin, mm
    };
    for (const Caso c : {Caso{"retrato", 105, 200}, Caso{"paisagem", 148.5, 287}}) {
        SCOPED_TRACE(c.orientacao);
        prepara(QStringLiteral("filho_%1.fr3").arg(c.orientacao), filho.arg(c.orientacao), {{"Titulo1", "TITULO"}});
        const auto r = medidas(QStringLiteral("filho_%1.pdf").arg(c.orientacao));
        EXPECT_NEAR(r.centroTitulo, c.centro, 1);
        // (the texts keep their padding from the edge)
        EXPECT_NEAR(r.fimHora, c.direita, 1.5);
        EXPECT_NEAR(r.fimFolha, c.direita, 1.5);
    }
    // The portrait one turned in the preview follows the landscape page.
    ASSERT_TRUE(folha_->AbreRelatorio("filho_retrato.fr3"));
    folha_->Variavel("Titulo1", "TITULO");
    ASSERT_TRUE(folha_->PrepareReport(true));
    TFrmPreview p(*folha_);
    QPageLayout l = p.LayoutAtual();
    l.setOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(p.AplicaPagina(l));
    const auto r = medidas(QStringLiteral("virado.pdf"));
    EXPECT_NEAR(r.centroTitulo, 148.5, 1);
    EXPECT_NEAR(r.fimFolha, 287, 1.5);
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
