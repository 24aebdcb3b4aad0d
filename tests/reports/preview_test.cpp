// The preview window (offscreen): page navigation, find across pages, the
// outline and the zoom limits.
#include "teste_relatorios.h"

#include "ui/frm_preview.h"

#include <QLabel>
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

}  // namespace
