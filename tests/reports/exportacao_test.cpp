// Exports of a small three-page report: spreadsheet (XLSX and CSV), RTF and
// plain text.
#include "teste_relatorios.h"

#include "exportacao.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace zorv;
using namespace zorv::teste;

namespace {

class RelatorioExportacao : public RelatorioTeste {
protected:
    void SetUp() override {
        RelatorioTeste::SetUp();
        if (HasFatalFailure()) return;
        prepara("exporta.fr3", R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="D"><sql>
    select 'Ana' as NOME, cast(1234.56 as numeric(15,2)) as V from rdb$database union all
    select 'Bia', cast(0.5 as numeric(15,2)) from rdb$database union all
    select 'Caio', cast(-3 as numeric(15,2)) from rdb$database
  </sql></consulta></conjuntos>
  <bandas>
    <cabecalhoPagina altura="8"><texto largura="150" altura="6" negrito="true">Relatório de ações</texto></cabecalhoPagina>
    <rodapePagina altura="6"><texto largura="150" altura="5">Fim da página [Pagina]</texto></rodapePagina>
    <dados conjunto="D" altura="6" novaPagina="true">
      <texto largura="60" altura="6" borda="todas">[D.NOME]</texto>
      <texto x="100" largura="40" altura="6" alinhamento="direita" formato="#,0.00">[D.V]</texto>
    </dados>
  </bandas>
</relatorio>)");
    }
    QString le(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(RelatorioExportacao, CsvComUmaLinhaPorRegistroECabecalhoERodapeUmaVezSo) {
    const QString arq = pasta() + "/r.csv";
    rel::ExportaCsv(folha_->Paginas(), arq);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bruto = f.readAll();
    ASSERT_TRUE(bruto.startsWith("\xEF\xBB\xBF"));  // a BOM, for the spreadsheet programs
    const QString t = QString::fromUtf8(bruto.mid(3));
    EXPECT_EQ(t.split("\r\n", Qt::SkipEmptyParts),
              QStringList({"Relatório de ações", "Ana;1.234,56", "Bia;0,50", "Caio;-3,00", "Fim da página 3"}));
}

TEST_F(RelatorioExportacao, XlsxGuardaNumerosComoNumeros) {
    const QString arq = pasta() + "/r.xlsx";
    rel::ExportaXlsx(folha_->Paginas(), arq);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray zip = f.readAll();
    ASSERT_TRUE(zip.startsWith("PK"));
    EXPECT_TRUE(zip.contains("xl/worksheets/sheet1.xml"));
    if (QStandardPaths::findExecutable("unzip").isEmpty()) return;
    const QString folha = executaPrograma("unzip", {"-p", arq, "xl/worksheets/sheet1.xml"});
    const QString textos = executaPrograma("unzip", {"-p", arq, "xl/sharedStrings.xml"});
    EXPECT_TRUE(folha.contains("<v>1234.56</v>")) << folha.toStdString();
    EXPECT_TRUE(folha.contains("<v>-3</v>")) << folha.toStdString();
    EXPECT_TRUE(textos.contains("Caio"));
    EXPECT_TRUE(textos.contains("Relatório de ações"));
}

TEST_F(RelatorioExportacao, RtfETextoPorPagina) {
    const QString rtf = pasta() + "/r.rtf", txt = pasta() + "/r.txt";
    rel::ExportaRtf(folha_->Paginas(), rtf);
    rel::ExportaTexto(folha_->Paginas(), txt);
    const QString r = le(rtf);
    EXPECT_TRUE(r.startsWith("{\\rtf1\\ansi"));
    EXPECT_EQ(r.count("\\page"), 2);
    EXPECT_TRUE(r.contains("Relat\\u243?rio de a\\u231?\\u245?es"));
    EXPECT_TRUE(r.contains("\\box\\brdrs"));
    EXPECT_TRUE(r.contains("{\\fonttbl{\\f0\\fswiss Arial;}"));

    const QStringList paginas = le(txt).split('\f');
    ASSERT_EQ(paginas.size(), 3);
    const QStringList l = paginas[0].split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(l.size(), 3);
    // 10 characters an inch: the 10 mm margin is 4 columns; the amount ends at
    // 10 + 100 + 40 - 0.5 mm.
    EXPECT_EQ(l[0], "    Relatório de ações");
    EXPECT_TRUE(l[1].startsWith("    Ana")) << l[1].toStdString();
    EXPECT_TRUE(l[1].endsWith("1.234,56")) << l[1].toStdString();
    EXPECT_EQ(l[1].size(), 59);
    EXPECT_EQ(l.last(), "    Fim da página 1");
}

TEST_F(RelatorioExportacao, PdfEmPaisagemEFontesEmbutidas) {
    gravaModelo("paisagem.fr3", R"(<?xml version="1.0"?>
<relatorio><pagina formato="A4" orientacao="paisagem"/>
<bandas><sumario altura="6"><texto largura="270" altura="6">Largo</texto></sumario></bandas></relatorio>)");
    ASSERT_TRUE(folha_->AbreRelatorio("paisagem.fr3"));
    ASSERT_TRUE(folha_->PrepareReport());
    const QString arq = pdf("paisagem.pdf");
    const QString info = executaPrograma("pdfinfo", {arq});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts"))) << info.toStdString();
    const QString fontes = executaPrograma("pdffonts", {arq});
    EXPECT_TRUE(fontes.contains(QRegularExpression("LiberationSans\\s+CID TrueType\\s+Identity-H\\s+yes"))) << fontes.toStdString();
}

}  // namespace
