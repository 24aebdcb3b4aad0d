// The layout engine on fixture datasets, read back from the PDF it writes:
// page breaks, groups, page numbers, fillers, cross tables, label grids,
// copies, master and detail with totals, Brazilian formats.
#include "teste_relatorios.h"

#include "exportacao.h"
#include "formatos.h"
#include "motor_layout.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

using namespace zorv;
using namespace zorv::teste;

namespace {

// Rows 1..:qtd of a recursive query (no table needed).
const char* kSerie =
    "with recursive n(i) as (select 1 from rdb$database union all select i + 1 from n where i &lt; :qtd) ";

// Turns one page of text into its printed lines: simplified() trims each line and folds runs of
// blanks into one, and empty lines are dropped. The tests can then index lines by print order and
// compare whole lines, whatever gaps the PDF text has between objects: "  Evento   01/2024 "
// becomes "Evento 01/2024".
QStringList linhas(const QString& pagina) {
    QStringList r;
    for (const QString& l : pagina.split(QLatin1Char('\n'))) {
        const QString t = l.simplified();
        if (!t.isEmpty()) r << t;
    }
    return r;
}

// Adds nothing to its base; it gives the tests that share the fixture a suite name of their own.
class RelatorioLayout : public RelatorioTeste {};

// G is an integer division, so rows 1 to 70 are group 0, 71 to 140 group 1 and 141 to 150 group 2.
// The test pins where each group breaks, that its header comes back on a continued page, and that
// its count runs across the break.
TEST_F(RelatorioLayout, GruposComNovaPaginaReimprimemCabecalhoEContamPorGrupo) {
    // arg() puts the shared recursive query where %1 stands. That text is already escaped for XML
    // (&lt;), since it lands inside the sql element before the model is parsed.
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <pagina formato="A4" margemSuperior="10" margemInferior="10"/>
  <conjuntos>
    <consulta nome="Dados"><sql>%1 select i as I, (i - 1) / 70 as G from n</sql></consulta>
  </conjuntos>
  <bandas>
    <cabecalhoPagina altura="8"><texto largura="190" altura="6">Cabecalho da pagina [Pagina]</texto></cabecalhoPagina>
    <dados conjunto="Dados" altura="5">
      <total nome="QtdGrupo" funcao="conta" zera="grupo"/>
      <cabecalhoGrupo condicao="Dados.G" novaPagina="true" reimprime="true" altura="6">
        <texto largura="190" altura="6">Grupo [Dados.G]</texto>
        <rodape altura="5"><texto largura="190" altura="5">Fim do grupo [Dados.G] com [QtdGrupo] linhas</texto></rodape>
      </cabecalhoGrupo>
      <texto largura="100" altura="5">Linha [Dados.I]</texto>
    </dados>
  </bandas>
</relatorio>)").arg(kSerie);
    // With qtd = 150, page 1 holds rows 1 to 52 (6 + 52 x 5 = 266 mm; a 53rd row would need 271).
    // Page 2 ends group 0 with rows 53 to 70, pages 3 and 4 split group 1 the same way, and page 5
    // has the ten rows left.
    prepara("grupos.fr3", xml, {{"qtd", 150}});
    const QStringList p = paginas();
    // Body: 297 - 20 - 8 = 269 mm; a group header (6) and 52 rows of 5 mm fit.
    ASSERT_EQ(p.size(), 5);
    // The fourth page is not read: it is the rest of group 1, the same case as page 2.
    const QStringList p1 = linhas(p[0]), p2 = linhas(p[1]), p3 = linhas(p[2]), p5 = linhas(p[4]);
    EXPECT_EQ(p1[0], "Cabecalho da pagina 1");
    EXPECT_EQ(p1[1], "Grupo 0");
    EXPECT_EQ(p1[2], "Linha 1");
    // The page ends on a row and not on the group's footer, because the group is not over yet.
    EXPECT_EQ(p1.last(), "Linha 52");
    // The group goes on with its header printed again.
    EXPECT_EQ(p2[1], "Grupo 0");
    EXPECT_EQ(p2[2], "Linha 53");
    // 70 is 52 rows from page 1 plus 18 from this one: the total restarts with the group, not with
    // the page.
    EXPECT_TRUE(p2.contains("Fim do grupo 0 com 70 linhas"));
    // Row 71 would fit here, as group 0 takes only 6 + 18 x 5 + 5 = 101 mm of this page;
    // novaPagina is what sends it to the next one.
    EXPECT_FALSE(p2.contains("Linha 71"));
    // Each new group starts a page.
    EXPECT_EQ(p3[1], "Grupo 1");
    EXPECT_EQ(p3[2], "Linha 71");
    EXPECT_EQ(p5[1], "Grupo 2");
    EXPECT_EQ(p5[2], "Linha 141");
    EXPECT_TRUE(p5.contains("Linha 150"));
    EXPECT_EQ(p5.last(), "Fim do grupo 2 com 10 linhas");
}

// The model has only a data band, so the date line, the title and the footer expected below come
// in through `pai`. Both hosts run the same model with the same variables, except for the type of
// NrFolhaInicial, and must differ only in the footer's text.
TEST_F(RelatorioLayout, FolhaNDeNComNumeroInicialTituloERodapeDoModeloPai) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio pai="Qualquer nome.fr3">
  <conjuntos><consulta nome="D"><sql>%1 select i as I from n</sql></consulta></conjuntos>
  <bandas>
    <dados conjunto="D" altura="10" novaPagina="true"><texto largura="100" altura="6">Registro [D.I]</texto></dados>
  </bandas>
</relatorio>)").arg(kSerie);
    gravaModelo("folhas.fr3", xml);
    // The cast gives both pointers one type, which the braced list needs to be deduced.
    for (TRelatorios* host : {static_cast<TRelatorios*>(folha_.get()), relatorios_.get()}) {
        ASSERT_TRUE(host->AbreRelatorio("folhas.fr3"));
        host->Variavel("qtd", 5);
        host->Variavel("Titulo1", QStringLiteral("Relação de teste"));
        host->Variavel("Titulo2", QStringLiteral("Março/2024"));
        // Declared as an integer: a text is taken as the number it holds.
        host->Variavel("NrFolhaInicial", host == folha_.get() ? QVariant(3) : QVariant(QStringLiteral("3")));
        host->Variavel("Rodape", QStringLiteral("Rodapé da tela"));
        ASSERT_TRUE(host->PrepareReport());
    }

    rel::ExportaPdf(folha_->Paginas(), pasta() + "/folha.pdf");
    rel::ExportaPdf(relatorios_->Paginas(), pasta() + "/relatorios.pdf");
    const QStringList f = paginasPdf(pasta() + "/folha.pdf");
    const QStringList r = paginasPdf(pasta() + "/relatorios.pdf");
    // Five records with novaPagina make five pages; the loop below indexes both lists up to 4,
    // hence the ASSERT.
    ASSERT_EQ(f.size(), 5);
    ASSERT_EQ(r.size(), 5);
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    for (int i = 0; i < 5; ++i) {
        const QStringList l = linhas(f[i]);
        // Date and time at the top right of every page, then the rules.
        EXPECT_TRUE(l[0].startsWith(hoje)) << l[0].toStdString();
        // Looked up anywhere in the page, because the two title lines push the record down on the
        // first page only.
        EXPECT_TRUE(l.contains(QStringLiteral("Registro %1").arg(i + 1)));
        // The initial number moves the page number but not the total: the pages read "Folha 3 de
        // 5" up to "Folha 7 de 5".
        EXPECT_TRUE(l.last().endsWith(QStringLiteral("Folha %1 de 5").arg(i + 3))) << l.last().toStdString();
        // The footer of FrmRelFolha names the maker whatever the screen passed.
        EXPECT_TRUE(l.last().startsWith("Corvanta Zederare")) << l.last().toStdString();
        // The other host prints the Rodape variable as it was passed, with the same numbering
        // after it.
        EXPECT_TRUE(linhas(r[i]).last().startsWith(QStringLiteral("Rodapé da tela")));
        EXPECT_TRUE(linhas(r[i]).last().endsWith(QStringLiteral("Folha %1 de 5").arg(i + 3)));
    }
    // The title only on the first page, under the header.
    const QStringList l1 = linhas(f[0]);
    EXPECT_EQ(l1[1], "Relação de teste");
    EXPECT_EQ(l1[2], "Março/2024");
    // This searches the raw text of the page, so the title would be found even as part of a longer
    // line.
    EXPECT_FALSE(f[1].contains("Relação de teste"));
}

// The filler band tops the rows up to `ate`, between the last row and the footer. [Linha] goes on
// from the rows already printed, so three events are followed by "vazia 4" to "vazia 20".
TEST_F(RelatorioLayout, PreenchimentoCompletaVinteLinhas) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="E"><sql>%1 select i as I from n</sql></consulta></conjuntos>
  <bandas>
    <dados conjunto="E" altura="5">
      <cabecalho altura="5"><texto largura="100" altura="5">Inicio</texto></cabecalho>
      <texto largura="100" altura="5">Evento [E.I]</texto>
      <preenchimento ate="20" altura="5"><texto largura="100" altura="5">vazia [Linha]</texto></preenchimento>
      <rodape altura="5"><texto largura="100" altura="5">Fim</texto></rodape>
    </dados>
  </bandas>
</relatorio>)").arg(kSerie);
    gravaModelo("filler.fr3", xml);
    struct Caso {
        int eventos, vazias;
    };
    // Below the limit, exactly on it and above it: 3 rows get 17 fillers, while 20 and 25 rows get
    // none and no row is cut.
    for (const Caso c : {Caso{3, 17}, Caso{20, 0}, Caso{25, 0}}) {
        // The model is opened again for each case and then given its own qtd, so each run starts
        // from the file.
        ASSERT_TRUE(folha_->AbreRelatorio("filler.fr3"));
        folha_->Variavel("qtd", c.eventos);
        ASSERT_TRUE(folha_->PrepareReport());
        const QStringList l = linhas(paginas()[0]);
        // indexOf gives -1 for a missing line; the two ASSERTs stop the test before these
        // positions are used as indexes.
        const int ini = l.indexOf("Inicio"), fim = l.indexOf("Fim");
        ASSERT_GE(ini, 0);
        ASSERT_GT(fim, ini);
        // Counts the lines strictly between header and footer: max(20, 3) = 20 for the first case,
        // max(20, 25) = 25 for the last.
        EXPECT_EQ(fim - ini - 1, std::max(20, c.eventos)) << c.eventos;
        int vazias = 0;
        for (const QString& s : l)
            if (s.startsWith("vazia ")) ++vazias;
        EXPECT_EQ(vazias, c.vazias);
        // Without fillers the line before the footer is an event, so these two positions are
        // checked only when fillers are expected. For 3 events the first filler is at ini + 4,
        // after the header and the three rows.
        if (c.vazias) {
            EXPECT_EQ(l[ini + c.eventos + 1], QStringLiteral("vazia %1").arg(c.eventos + 1));
            EXPECT_EQ(l[fim - 1], "vazia 20");
        }
    }
}

// The first select gives "Salario base" a value in each of 14 months, from 01/2024 to 02/2025; the
// second gives "Horas extras" values only in months 1 and 3. The remaining cells of that row have
// no source row and must print as 0,00.
TEST_F(RelatorioLayout, TabelaCruzadaPaginaColunasEImprimeCelulaVaziaComoZero) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="F"><sql>
    with recursive m(k) as (select 1 from rdb$database union all select k + 1 from m where k &lt; 14)
    select 'Salario base' as EVENTO, dateadd(k - 1 month to date '2024-01-01') as MES,
           cast(1000 + k as numeric(15,2)) as VALOR from m
    union all
    select 'Horas extras', dateadd(k - 1 month to date '2024-01-01'), cast(12.5 * k as numeric(15,2))
      from m where k in (1, 3)
  </sql></consulta></conjuntos>
  <bandas>
    <tabelaCruzada conjunto="F" linha="F.EVENTO" coluna="F.MES" valor="F.VALOR" formatoColuna="mm/yyyy"
                   larguraCabecalho="50" larguraColuna="22" tituloCanto="Evento" totalLinhas="true"/>
  </bandas>
</relatorio>)");
    prepara("cruzada.fr3", xml);
    const QStringList p = paginas();
    // 190 mm: the row headers (50) and 6 columns of 22 per page; 14 months and
    // the total column make 6 + 6 + 3.
    ASSERT_EQ(p.size(), 3);
    // Finds a table row by its label, so the checks don't depend on the order of the rows. A
    // missing row gives an empty string, which fails the comparison instead of stopping the test.
    auto linhaCom = [](const QString& pagina, const QString& inicio) {
        for (const QString& l : linhas(pagina))
            if (l.startsWith(inicio)) return l;
        return QString();
    };
    EXPECT_EQ(linhaCom(p[0], "Evento"), "Evento 01/2024 02/2024 03/2024 04/2024 05/2024 06/2024");
    // 12.5 x 1 and 12.5 x 3 are the two stored values; the zeros between and after them are filled
    // in by the table.
    EXPECT_EQ(linhaCom(p[0], "Horas extras"), "Horas extras 12,50 0,00 37,50 0,00 0,00 0,00");
    EXPECT_EQ(linhaCom(p[0], "Salario base"), "Salario base 1.001,00 1.002,00 1.003,00 1.004,00 1.005,00 1.006,00");
    EXPECT_EQ(linhaCom(p[1], "Evento"), "Evento 07/2024 08/2024 09/2024 10/2024 11/2024 12/2024");
    // No month on this page has a value for this row, yet the row is printed: the row headers
    // repeat on each page of columns whether or not the row has data there.
    EXPECT_EQ(linhaCom(p[1], "Horas extras"), "Horas extras 0,00 0,00 0,00 0,00 0,00 0,00");
    // The third page takes the two months left and the total column, so the total appears once,
    // after the last month, and not on each page.
    EXPECT_EQ(linhaCom(p[2], "Evento"), "Evento 01/2025 02/2025 Total");
    // 1001 + ... + 1014 = 14,105.00; 12.50 + 37.50 = 50.00.
    EXPECT_EQ(linhaCom(p[2], "Salario base"), "Salario base 1.013,00 1.014,00 14.105,00");
    EXPECT_EQ(linhaCom(p[2], "Horas extras"), "Horas extras 0,00 0,00 50,00");
}

// Labels go across first and then down. The step is 66 + 2 = 68 mm to the next column and 36 mm to
// the next row, so eight labels fill rows of 3, 3 and 2. Plain page text can't show this, so the
// test reads word positions from the PDF.
TEST_F(RelatorioLayout, GradeDeEtiquetasPosicionaAtravesEDepoisParaBaixo) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <pagina margemEsquerda="5" margemSuperior="10" margemDireita="5"/>
  <conjuntos><consulta nome="L"><sql>%1 select i as I from n</sql></consulta></conjuntos>
  <bandas>
    <dados conjunto="L" altura="36" colunas="3" larguraColuna="66" espacoColuna="2">
      <retangulo largura="66" altura="36"/>
      <texto x="2" y="3" largura="60" altura="5">ETQ[L.I#00]</texto>
    </dados>
  </bandas>
</relatorio>)").arg(kSerie);
    prepara("etiquetas.fr3", xml, {{"qtd", 8}});
    const auto palavras = palavrasPdf(pdf());
    // Keyed by the word itself. The format #00 makes each label a distinct word (ETQ01 to ETQ08),
    // and the size check also shows that the page has no other words.
    std::map<QString, PalavraPdf> pos;
    for (const auto& w : palavras) pos[w.texto] = w;
    ASSERT_EQ(pos.size(), 8u);
    // Points per millimetre: the PDF positions are in points of 1/72 inch, the model in
    // millimetres.
    const double pt = 72.0 / 25.4;
    // First label: margin 5 + object 2 + padding 0.5 mm.
    EXPECT_NEAR(pos["ETQ01"].xMin, 7.5 * pt, 0.8);
    for (int k = 0; k < 8; ++k) {
        // Pads the number to two digits, the same form the model's #00 prints.
        const auto& w = pos[QStringLiteral("ETQ%1").arg(k + 1, 2, 10, QLatin1Char('0'))];
        EXPECT_EQ(w.pagina, 0);
        // Measured from the first label, so an offset common to all of them cancels out and the
        // tolerance can be tighter than the one above. For k = 4 the label is one column across
        // and one row down: 68 mm and 36 mm.
        EXPECT_NEAR(w.xMin - pos["ETQ01"].xMin, (k % 3) * 68 * pt, 0.3) << k;
        EXPECT_NEAR(w.yMin - pos["ETQ01"].yMin, (k / 3) * 36 * pt, 0.3) << k;
    }
}

// Two copies of 130 mm take 260 mm, so both fit on one page. novaPagina must act once per record
// and not once per copy: two records make two pages, not four.
TEST_F(RelatorioLayout, BandaDuasVezesNaMesmaPagina) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="D"><sql>%1 select i as I from n</sql></consulta></conjuntos>
  <bandas>
    <dados conjunto="D" altura="130" copias="2" novaPagina="true">
      <texto largura="100" altura="6">Via [Copia] do registro [D.I]</texto>
      <linha y="128" largura="190" tracado="tracejado"/>
    </dados>
  </bandas>
</relatorio>)").arg(kSerie);
    prepara("darf.fr3", xml, {{"qtd", 2}});
    const QStringList p = paginas();
    ASSERT_EQ(p.size(), 2);
    // Comparing the whole list also shows that nothing else is printed on the page and that
    // [Copia] counts from 1, starting again with each record.
    EXPECT_EQ(linhas(p[0]), QStringList({"Via 1 do registro 1", "Via 2 do registro 1"}));
    EXPECT_EQ(linhas(p[1]), QStringList({"Via 1 do registro 2", "Via 2 do registro 2"}));
}

TEST_F(RelatorioLayout, BandaFilhaSegueSuaLinhaQuandoVisivel) {
    // The % in "D.I % 2" is followed by a blank, so arg() doesn't take it for a place marker and
    // only %1 is replaced.
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="D"><sql>%1 select i as I from n</sql></consulta></conjuntos>
  <bandas>
    <dados conjunto="D" altura="5">
      <texto largura="100" altura="5">Linha [D.I]</texto>
      <filha altura="5" visivel="D.I % 2 == 0"><texto x="10" largura="100" altura="5">Filha da linha [D.I]</texto></filha>
      <rodape altura="5"><texto largura="100" altura="5">Fim</texto></rodape>
    </dados>
  </bandas>
</relatorio>)").arg(kSerie);
    prepara("filha.fr3", xml, {{"qtd", 4}});
    // The child band shows after rows 2 and 4 and takes no line after 1 and 3. The footer waits
    // for the child of the last row.
    EXPECT_EQ(linhas(paginas()[0]), QStringList({"Linha 1", "Linha 2", "Filha da linha 2", "Linha 3", "Linha 4",
                                                 "Filha da linha 4", "Fim"}));
}

TEST_F(RelatorioLayout, ValoresEDatasEmPortuguesDoBrasilQualquerQueSejaOLocale) {
    // A default-constructed QLocale takes the current default, which is kept here to be put back.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The title prints the formats from the single row of F. The band over S has height 0: its
    // rows print nothing but still feed the total, which shows in the footer.
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="F"><sql>
    select cast(1234.56 as numeric(15,2)) as V, cast(-0.5 as numeric(15,2)) as N, cast(0 as numeric(15,2)) as Z,
           date '2024-03-05' as D, cast(96.77 as numeric(15,4)) as Q from rdb$database
  </sql></consulta>
  <consulta nome="S"><sql>
    select cast(0.10 as numeric(15,2)) as V from rdb$database union all
    select cast(0.20 as numeric(15,2)) from rdb$database union all
    select cast(1234.56 as numeric(15,2)) from rdb$database
  </sql></consulta></conjuntos>
  <bandas>
    <titulo altura="60">
      <texto y="0" largura="190" altura="5">a [F.V#R$ #,0.00]</texto>
      <texto y="5" largura="190" altura="5">b [F.V#,0.00] [F.V] [F.N#,0.00] [F.Z#,0.00]</texto>
      <texto y="10" largura="190" altura="5">c [F.D#dd/mm/yyyy] [F.D] [F.D#mmmm/yyyy] [mesExtenso(F.D)]</texto>
      <texto y="15" largura="190" altura="5">d [F.Q#,0.0000] [F.V * 2#,0.00] [F.D#dddd]</texto>
      <texto y="20" largura="60" altura="5" alinhamento="direita" formato="#,0.00">[F.V]</texto>
    </titulo>
    <dados conjunto="S" altura="0">
      <total nome="Soma" expressao="S.V"/>
      <rodape altura="5"><texto largura="190" altura="5">e [Soma#,0.00]</texto></rodape>
    </dados>
  </bandas>
</relatorio>)");
    prepara("formatos.fr3", xml);
    // Put back as soon as the report is prepared and before the ASSERT below, which would leave
    // the function and let the US locale reach the tests that follow.
    QLocale::setDefault(antes);
    const QStringList l = linhas(paginas()[0]);
    ASSERT_GE(l.size(), 6);
    EXPECT_EQ(l[0], "a R$ 1.234,56");
    // Without a format the number has the decimal comma but no thousands dot (1234,56); the dot
    // comes from "#,0.00". A negative value keeps its sign and its leading zero.
    EXPECT_EQ(l[1], "b 1.234,56 1234,56 -0,50 0,00");
    // mmmm writes the month in lower case, while mesExtenso starts it with a capital.
    EXPECT_EQ(l[2], "c 05/03/2024 05/03/2024 março/2024 Março");
    // The column has four decimals, so 96.77 prints as 96,7700. The format also applies to the
    // result of an expression: 1234.56 x 2 = 2469.12.
    EXPECT_EQ(l[3], "d 96,7700 2.469,12 terça-feira");
    // Here the format comes from the object's `formato` attribute and not from inside the
    // brackets.
    EXPECT_EQ(l[4], "1.234,56");
    // 0.10 + 0.20 + 1234.56, exact.
    EXPECT_EQ(l[5], "e 1.234,86");
}

// The detail takes :ID from the master's current row; no variable is passed. For ID = 1 it yields
// k = 1 and 2 (11 and 12), for ID = 2 k = 1 to 3 (21, 22 and 23). Sub starts again with each
// master row, while Geral keeps adding up to the summary.
TEST_F(RelatorioLayout, MestreEDetalheComParametrosDoMestreTotaisEIndice) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos>
    <consulta nome="M"><sql>select 1 as ID from rdb$database union all select 2 from rdb$database</sql></consulta>
    <consulta nome="E" mestre="M"><sql>
      with recursive n(k) as (select 1 from rdb$database union all select k + 1 from n where k &lt; 5)
      select k as K, cast(cast(:ID as integer) * 10 + k as numeric(15,2)) as V from n
       where k &lt;= cast(:ID as integer) + 1
    </sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="M" altura="6" indice="'Mestre ' + M.ID">
      <texto largura="100" altura="6">Mestre [M.ID]</texto>
      <dados conjunto="E" altura="5" indice="'Item ' + E.K">
        <total nome="Sub" expressao="E.V"/>
        <total nome="Geral" expressao="E.V" zera="relatorio"/>
        <texto x="10" largura="100" altura="5">Item [E.K] valor [E.V#,0.00]</texto>
        <rodape altura="5"><texto x="10" largura="100" altura="5">Subtotal [Sub#,0.00]</texto></rodape>
      </dados>
    </dados>
    <sumario altura="5"><texto largura="100" altura="5">Total geral [Geral#,0.00]</texto></sumario>
  </bandas>
</relatorio>)");
    prepara("mestre.fr3", xml);
    // 11 + 12 = 23 and 21 + 22 + 23 = 66, and 23 + 66 = 89. The summary lies outside the detail
    // band, yet reads the total declared in it.
    EXPECT_EQ(linhas(paginas()[0]),
              QStringList({"Mestre 1", "Item 1 valor 11,00", "Item 2 valor 12,00", "Subtotal 23,00", "Mestre 2",
                           "Item 1 valor 21,00", "Item 2 valor 22,00", "Item 3 valor 23,00", "Subtotal 66,00",
                           "Total geral 89,00"}));
    // The index is a tree that follows the nesting of the bands: one entry per master row, with
    // the entries of its detail rows as children. It is read from the prepared pages, not from the
    // PDF.
    const auto& indice = folha_->Paginas().indice;
    ASSERT_EQ(indice.size(), 2u);
    EXPECT_EQ(indice[0].texto, "Mestre 1");
    ASSERT_EQ(indice[0].filhos.size(), 2u);
    EXPECT_EQ(indice[1].filhos.size(), 3u);
    EXPECT_EQ(indice[1].filhos[2].texto, "Item 3");
}

// A detail with `chave` is one query for the whole run: each master row
// (a key repeated, a key without rows) sees its own rows in the query's
// order; a key the detail lacks stops the run with the query named.
TEST_F(RelatorioLayout, DetalheComChaveELidoUmaVezEPartidoPelaChaveDoMestre) {
    // %1 is left open here: the test fills in the key's name later, once with a column the detail
    // has and once with one it lacks. The detail's last row takes its ID from :extra, so the query
    // has a variable of its own besides the key.
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos>
    <consulta nome="M"><sql>select 2 as ID from rdb$database union all select 1 from rdb$database
      union all select 2 from rdb$database union all select 3 from rdb$database</sql></consulta>
    <consulta nome="E" mestre="M" chave="%1"><sql>
      select 1 as ID, 'a' as T from rdb$database union all select 2, 'b' from rdb$database
      union all select 2, 'c' from rdb$database union all select 1, 'd' from rdb$database
      union all select cast(:extra as integer), 'e' from rdb$database
    </sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="M" altura="6">
      <texto largura="100" altura="6">Mestre [M.ID]</texto>
      <dados conjunto="E" altura="5">
        <total nome="Qtd" funcao="conta"/>
        <texto x="10" largura="100" altura="5">Item [E.T]</texto>
        <rodape altura="5"><texto x="10" largura="100" altura="5">Itens [Qtd]</texto></rodape>
      </dados>
    </dados>
  </bandas>
</relatorio>)");
    // The statements of a run of the master alone, then with the detail:
    // the detail's query once, not once per master row.
    int antes = folha_->ConsultasExecutadas();
    // Cuts the inner band out of the model. The lazy match stops at the first closing dados tag,
    // the detail's own, and the dot has to match line breaks because the band spans several lines.
    // The query E stays declared, but no band uses it.
    prepara("so_mestre.fr3", xml.arg("ID").replace(QRegularExpression(QStringLiteral("<dados conjunto=\"E\".*?</dados>"),
                                                                     QRegularExpression::DotMatchesEverythingOption),
                                                  QString()));
    const int soMestre = folha_->ConsultasExecutadas() - antes;
    antes = folha_->ConsultasExecutadas();
    prepara("chave.fr3", xml.arg("ID"), {{"extra", 2}});
    // The master has four rows, so a detail query per row would give soMestre + 4.
    EXPECT_EQ(folha_->ConsultasExecutadas() - antes, soMestre + 1);
    // With extra = 2, key 2 owns rows b, c and e although d, of key 1, lies between them. The
    // second master row with ID 2 gets the same three rows and a fresh count. Key 3 has no rows,
    // so not even the detail's footer prints.
    EXPECT_EQ(linhas(paginas()[0]),
              QStringList({"Mestre 2", "Item b", "Item c", "Item e", "Itens 3", "Mestre 1", "Item a", "Item d",
                           "Itens 2", "Mestre 2", "Item b", "Item c", "Item e", "Itens 3", "Mestre 3"}));

    gravaModelo("chave_errada.fr3", xml.arg("CODIGO"));
    ASSERT_TRUE(folha_->AbreRelatorio("chave_errada.fr3"));
    // The variable is still given, so the missing key column is the one thing wrong with this run.
    folha_->Variavel("extra", 2);
    // Only the preparation is inside the try, so an error while opening the model can't pass for
    // the expected one. ADD_FAILURE is reached only if nothing was thrown.
    try {
        folha_->PrepareReport();
        ADD_FAILURE() << "preparou sem a coluna da chave";
    } catch (const rel::ErroRelatorio& e) {
        EXPECT_TRUE(e.mensagem().contains("a consulta E não tem a coluna CODIGO")) << e.what();
    }
}

// A streamed run hands each page as it is finished and drops its items;
// when a text asks for the page count after pages went out (here the
// summary), the output starts over and gets every page again with the
// count. The PDF is the one of the run kept in memory.
TEST(RelatorioSaida, PaginasSaemUmaAUmaELargadasERecomecamQuandoOTotalDePaginasAparece) {
    // This test has no fixture, and Qt needs its application object before fonts can be used.
    garanteAplicacaoWidgets();
    // The dataset is declared as `host`, so the rows come from the fontes.host callback below and
    // no database is needed. Nothing before the summary uses TotalPaginas, which lets pages go out
    // before the count is asked for.
    const auto modelo = rel::CarregaModelo(QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <pagina formato="A4" margemSuperior="10" margemInferior="10"/>
  <conjuntos><host nome="D"/></conjuntos>
  <bandas>
    <rodapePagina altura="6"><texto largura="100" altura="6">Folha [Pagina]</texto></rodapePagina>
    <dados conjunto="D" altura="10"><texto largura="100" altura="6">Registro [D.I]</texto></dados>
    <sumario altura="6"><texto largura="100" altura="6">Total de [TotalPaginas] folhas</texto></sumario>
  </bandas>
</relatorio>)"));
    auto dados = std::make_shared<rel::Conjunto>();
    dados->nome = "D";
    dados->defineCampos({"I"});
    for (int i = 1; i <= 100; ++i) dados->adiciona({i});
    rel::FontesDados fontes;
    // Hands out the same dataset each time it is asked, so the run in memory and both passes of
    // the streamed run see the same 100 rows.
    fontes.host = [&](const QString&) -> rel::ConjuntoPtr { return dados; };

    // In memory, as the preview has it: 271 mm of body, 27 rows a page.
    rel::Avaliador avMemoria;
    rel::DocumentoPreparado memoria;
    rel::MotorLayout(*modelo, avMemoria, fontes).executa(memoria);
    // 100 rows at 27 a page are 27 + 27 + 27 + 19; the last page has room left for the summary.
    ASSERT_EQ(memoria.paginas.size(), 4u);
    const QString arquivoMemoria = QDir::temp().filePath("zorv_saida_memoria.pdf");
    rel::ExportaPdf(memoria, arquivoMemoria);

    const QString arquivo = QDir::temp().filePath("zorv_saida_continua.pdf");
    rel::EscritorPdf pdf(arquivo);
    std::vector<int> entregues;
    int recomecos = 0;
    rel::SaidaPaginas saida;
    // Called with the document and the index of the page just finished. The page has to be used
    // during the call: by the time a later one arrives its items are gone, which the loop checks
    // for the pages before i.
    saida.pagina = [&](const rel::DocumentoPreparado& d, int i) {
        for (int k = 0; k < i; ++k) EXPECT_TRUE(d.paginas[static_cast<size_t>(k)].itens.empty()) << k;
        EXPECT_FALSE(d.paginas[static_cast<size_t>(i)].itens.empty());
        entregues.push_back(i);
        pdf.pagina(d, i);
    };
    // Drops what was received so far, in the list and in the PDF alike. What remains at the end is
    // then one full pass, and the writer has no page twice.
    saida.recomeca = [&] {
        ++recomecos;
        entregues.clear();
        pdf.recomeca();
    };
    rel::Avaliador av;
    rel::DocumentoPreparado doc;
    rel::MotorLayout motor(*modelo, av, fontes);
    // The output is set before executa, with both callbacks already filled in.
    motor.defineSaida(saida);
    motor.executa(doc);
    // The file is closed here, after the last page and before it is read back.
    pdf.conclui();
    EXPECT_EQ(recomecos, 1);
    // Only the second pass is left in the list, since the restart cleared the first: each page
    // once and in order.
    EXPECT_EQ(entregues, std::vector<int>({0, 1, 2, 3}));
    // The page entries stay in the document although their items were dropped, so the page count
    // is still right after the run.
    ASSERT_EQ(doc.paginas.size(), 4u);
    for (const auto& p : doc.paginas) EXPECT_TRUE(p.itens.empty());
    const QStringList texto = paginasPdf(arquivo);
    EXPECT_EQ(texto, paginasPdf(arquivoMemoria));
    ASSERT_EQ(texto.size(), 4);
    EXPECT_TRUE(texto[3].contains("Total de 4 folhas"));
    QFile::remove(arquivo);
    QFile::remove(arquivoMemoria);
}

// The host's PDF straight from the run: the same text as the preview's
// pages; a run the progress stops leaves no file and no pages.
TEST_F(RelatorioLayout, PdfDiretoDoHostEIgualAoDaPreviaECanceladoNaoDeixaArquivo) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="D"><sql>%1 select i as I from n</sql></consulta></conjuntos>
  <bandas>
    <rodapePagina altura="6"><texto largura="100" altura="6">Folha [Pagina] de [TotalPaginas]</texto></rodapePagina>
    <dados conjunto="D" altura="10"><texto largura="100" altura="6">Registro [D.I]</texto></dados>
  </bandas>
</relatorio>)").arg(kSerie);
    prepara("direto.fr3", xml, {{"qtd", 80}});
    // Read before GeraPdf, which leaves the host without prepared pages, as checked below.
    const QStringList previa = paginas();
    ASSERT_EQ(previa.size(), 3);

    const QString arquivo = pasta() + "/direto.pdf";
    std::vector<int> progresso;
    // Two kinds of call arrive here: row reports, with feitos below the 80 rows, and calls with
    // feitos at total, where total must be 1. Only the first kind is counted. Returning true lets
    // the run go on.
    ASSERT_TRUE(folha_->GeraPdf(arquivo, [&](int feitos, int total) {
        if (feitos < total) progresso.push_back(feitos);
        EXPECT_EQ(total, feitos < total ? 80 : 1);
        return true;
    }));
    EXPECT_EQ(paginasPdf(arquivo), previa);
    EXPECT_TRUE(folha_->Paginas().vazio());
    // Every row reported, on each of the two passes (the page count).
    EXPECT_EQ(progresso.size(), 160u);

    // The callback refuses once 40 rows are reported, half way through the 80. The path is the one
    // just written, so the check below also shows that the earlier PDF is not left in place of the
    // cancelled one.
    EXPECT_THROW(folha_->GeraPdf(arquivo, [](int feitos, int) { return feitos < 40; }), rel::RelatorioCancelado);
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(folha_->Paginas().vazio());
}

// Checks that variables reach the query as bound values with their own type. The parameter :inicio
// is fed by an expression, the variable Inicio, while :nome and :titulo are matched by name.
TEST_F(RelatorioLayout, VariaveisChegamComoValoresTipadosNuncaNoTextoDaConsulta) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos>
    <consulta nome="C"><sql>select count(*) as N from FO_FUNCIONARIOS where FUNNOM = :nome</sql></consulta>
    <consulta nome="T"><sql>select cast(:titulo as varchar(60)) as T, cast(:inicio as date) as D from rdb$database</sql>
      <parametro nome="inicio" expressao="Inicio"/></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="20">
      <texto largura="190" altura="5">Encontrados [C.N]</texto>
      <texto y="5" largura="190" altura="5">[T.T] desde [T.D]</texto>
      <texto y="10" largura="190" altura="5">[Titulo]</texto>
    </titulo>
  </bandas>
</relatorio>)");
    // The apostrophe must come through unchanged both ways: as a query parameter read back in
    // [T.T] and as a variable printed directly in [Titulo].
    const QString titulo = QStringLiteral("Relação D'Ávila");
    // The quotes in nome are part of the value: it is compared as one whole name, which no
    // employee has, so the count is 0. Inicio travels as a QDate and prints as day/month/year.
    prepara("tipos.fr3", xml,
            {{"nome", QStringLiteral("x' or '1'='1")}, {"titulo", titulo}, {"Inicio", QDate(2024, 2, 29)},
             {"Titulo", titulo}});
    EXPECT_EQ(linhas(paginas()[0]),
              QStringList({"Encontrados 0", "Relação D'Ávila desde 29/02/2024", "Relação D'Ávila"}));
}

// Looks at the prepared items instead of the PDF text, because fonts, heights and baselines are
// what is being checked. Rows 1 and 3 are hidden and leave no item, so the two items are rows 2
// and 4.
TEST_F(RelatorioLayout, VisibilidadeDestaqueEEstiramento) {
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="D"><sql>%1 select i as I, cast('palavra ' || i as varchar(20)) as P from n</sql></consulta></conjuntos>
  <bandas>
    <dados conjunto="D" altura="5" visivel="D.I % 2 == 0">
      <texto largura="25" altura="5" estica="true" destaque="D.I == 4" destaqueNegrito="true">Linha [D.I] [D.P] [D.P] [D.P] [D.P]</texto>
    </dados>
  </bandas>
</relatorio>)").arg(kSerie);
    prepara("visivel.fr3", xml, {{"qtd", 4}});
    const auto& doc = folha_->Paginas();
    ASSERT_EQ(doc.paginas.size(), 1u);
    const auto& itens = doc.paginas[0].itens;
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_TRUE(itens[0].texto.startsWith("Linha 2 "));
    EXPECT_TRUE(itens[1].texto.startsWith("Linha 4 "));
    // An item refers to its font, and the document resolves it. Only the row where the `destaque`
    // condition holds, D.I = 4, is bold.
    EXPECT_FALSE(doc.fonte(itens[0].fonte).bold());
    EXPECT_TRUE(doc.fonte(itens[1].fonte).bold());
    // 25 mm wide: the text wraps into several lines and the band grows, so
    // the next row starts below the last line of the first.
    EXPECT_GT(itens[0].linhas.size(), 2u);
    // The declared 5 mm act as a minimum once `estica` is on; the height is compared in the
    // engine's own units.
    EXPECT_GT(itens[0].altura, rel::mmParaUnidades(5));
    // One unit is allowed for rounding between the end of one row and the start of the next.
    EXPECT_GE(itens[1].y, itens[0].y + itens[0].altura - 1);
    EXPECT_GT(itens[0].linhas.back().base, itens[0].linhas.front().base);
}

// Builds a JPEG in memory, stores it in the blob column and follows it through the query to the
// prepared item and then into the PDF.
TEST_F(RelatorioLayout, FotoJpegDeCampoBlob) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QByteArray jpeg;
    QBuffer b(&jpeg);
    // The buffer writes straight into jpeg, and it has to be open for writing before save() can
    // use it.
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&b, "JPEG"));
    // Replaces the logo row of this company if there is one, so the test doesn't depend on what
    // the table held before.
    exec("update or insert into EMPRESAS_LOGO (ID_EMPRESA, LOGO) values (?, ?) matching (ID_EMPRESA)", {idEmpresa_, jpeg});
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <conjuntos><consulta nome="Logo"><sql>select LOGO from EMPRESAS_LOGO where ID_EMPRESA = :emp</sql></consulta></conjuntos>
  <bandas>
    <titulo altura="30">
      <imagem largura="40" altura="40" campo="Logo.LOGO"/>
      <texto x="50" largura="100" altura="6">Empresa com logotipo</texto>
    </titulo>
  </bandas>
</relatorio>)");
    prepara("logo.fr3", xml, {{"emp", idEmpresa_}});
    const auto& itens = folha_->Paginas().paginas.at(0).itens;
    // One item per object, in the order of the model: the image, then the text.
    ASSERT_EQ(itens.size(), 2u);
    ASSERT_TRUE(itens[0].imagem);
    // Proportional: 2:1 in a 40 x 40 mm box gives 40 x 20 mm, centred.
    EXPECT_NEAR(itens[0].largura, rel::mmParaUnidades(40), 1);
    EXPECT_NEAR(itens[0].altura, rel::mmParaUnidades(20), 1);
    // Asks an outside program, so the check doesn't rest on the engine's own view of the file.
    const QString lista = executaPrograma("pdfimages", {"-list", pdf()});
    EXPECT_EQ(lista.split('\n', Qt::SkipEmptyParts).size(), 3) << lista.toStdString();  // two header lines + one image
}

}  // namespace

// A streamed run without progress reads the master query through a cursor:
// while its pages go out, the dataset holds the current row and the one
// before it, never the rows already printed. Groups and their footers, the
// band's footer, the summary (the last row), a detail with the master's
// parameter and the page count (a second pass, the query run again) give
// the text of the run that holds every row; the host's PDF too.
TEST_F(RelatorioLayout, MestreLidoPorCursorGuardaSoAsUltimasLinhasEDaOMesmoTexto) {
    // G splits the 100 rows into three groups of 30 and one of 10. The group's footer, the band's
    // footer and the summary all print D.I after the last row has been read, so a cursor that let
    // go of its row too early would show up in the text.
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <pagina formato="A4" margemSuperior="10" margemInferior="10"/>
  <conjuntos>
    <consulta nome="D"><sql>%1 select i as I, (i - 1) / 30 as G from n</sql></consulta>
    <consulta nome="E" mestre="D"><sql>select cast(:I as integer) * 10 as V from rdb$database</sql></consulta>
  </conjuntos>
  <bandas>
    <rodapePagina altura="6"><texto largura="100" altura="6">Folha [Pagina] de [TotalPaginas]</texto></rodapePagina>
    <dados conjunto="D" altura="5">
      <total nome="Qtd" funcao="conta" zera="grupo"/>
      <cabecalhoGrupo condicao="D.G" altura="6">
        <texto largura="190" altura="6">Grupo [D.G]</texto>
        <rodape altura="5"><texto largura="190" altura="5">Fim do grupo [D.G] na linha [D.I] com [Qtd]</texto></rodape>
      </cabecalhoGrupo>
      <texto largura="100" altura="5">Linha [D.I]</texto>
      <dados conjunto="E" altura="5"><texto x="10" largura="100" altura="5">Valor [E.V]</texto></dados>
      <rodape altura="5"><texto largura="100" altura="5">Fim na linha [D.I]</texto></rodape>
    </dados>
    <sumario altura="6"><texto largura="100" altura="6">Ultima linha [D.I]</texto></sumario>
  </bandas>
</relatorio>)").arg(kSerie);
    // The reference run: prepared pages, with their text kept to compare both streamed PDFs
    // against.
    prepara("cursor.fr3", xml, {{"qtd", 100}});
    // In numbers: a full group is 6 + 300 + 5 = 311 mm, three of them 933; the last is 6 + 100 + 5
    // = 111, and 5 + 6 more close the report at 1055. Divided by 271 that is just under 4 pages.
    const QStringList previa = paginas();
    // Body 297 - 20 - 6 = 271 mm; groups of 6 + 30 x (5 + 5) + 5 mm, the
    // last of 10 rows, the band's footer and the summary: 1055 mm, 4 pages.
    ASSERT_EQ(previa.size(), 4);
    EXPECT_TRUE(previa[3].contains("Fim do grupo 3 na linha 100 com 10"));
    EXPECT_TRUE(previa[3].contains("Fim na linha 100"));
    EXPECT_TRUE(previa[3].contains("Ultima linha 100"));
    EXPECT_TRUE(previa[3].contains("Folha 4 de 4"));

    // The engine straight, as the host streams it, with a cursor it counts.
    const auto modelo = rel::CarregaModelo(xml.toUtf8());
    QSqlDatabase db = dm_->conexao();
    // Opens a query for either source. Forward-only is set before prepare, so the driver need not
    // keep rows already read, and high precision keeps numerics from passing through a double.
    // Values are bound by position. The checks are EXPECT because ASSERT can't be used in a
    // function that returns a value.
    auto abre = [&](const QString& sql, const QVariantList& valores) {
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        q->setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(q->prepare(sql));
        for (int i = 0; i < valores.size(); ++i) q->bindValue(i, valores[i]);
        EXPECT_TRUE(q->exec());
        return q;
    };
    rel::FontesDados fontes;
    // Reads the whole result at once; the detail E comes this way, as the cursor below accepts
    // only D.
    fontes.consulta = [&](const QString& nome, const QString& sql, const QVariantList& valores) -> rel::ConjuntoPtr {
        auto q = abre(sql, valores);
        return rel::LeConsulta(*q, nome);
    };
    // Plain pointers, only to look at the datasets while the engine runs; the cursors own them.
    // The last one belongs to the pass in progress, and after the run just the number of entries
    // is used.
    std::vector<rel::Conjunto*> cursores;
    fontes.cursor = [&](const QString& nome, const QString& sql, const QVariantList& valores) {
        EXPECT_EQ(nome, "D");
        // The cursor takes over the query, which has to stay open while rows are still being
        // fetched.
        auto c = std::make_unique<rel::CursorConjunto>(abre(sql, valores), nome);
        cursores.push_back(c->conjunto().get());
        return c;
    };
    const QString arquivo = pasta() + "/cursor_motor.pdf";
    rel::EscritorPdf pdf(arquivo);
    size_t maisLinhas = 0;
    rel::SaidaPaginas saida;
    saida.pagina = [&](const rel::DocumentoPreparado& d, int i) {
        // Samples the dataset each time a page goes out and keeps the largest size seen. Were
        // printed rows kept, this would grow towards 100.
        maisLinhas = std::max(maisLinhas, cursores.back()->linhas.size());
        pdf.pagina(d, i);
    };
    saida.recomeca = [&] { pdf.recomeca(); };
    rel::Avaliador av;
    // The engine is run without a host here, so the test itself supplies the value for :qtd.
    av.defineVariavel("qtd", 100);
    rel::DocumentoPreparado doc;
    // One transaction spans the whole run, so both passes of the master query and the detail
    // queries read inside it.
    db.transaction();
    {
        // The inner block ends the engine before the commit, so a query it still holds is not open
        // when the transaction ends.
        rel::MotorLayout motor(*modelo, av, fontes);
        motor.defineSaida(saida);
        motor.executa(doc);
    }
    db.commit();
    pdf.conclui();
    EXPECT_EQ(cursores.size(), 2u);  // once a pass: the page count made a second
    EXPECT_LE(maisLinhas, 2u);
    EXPECT_EQ(paginasPdf(arquivo), previa);

    const QString host = pasta() + "/cursor_host.pdf";
    // The host still has the model and the qtd given by prepara. No progress callback is passed,
    // which is the condition for reading through a cursor.
    ASSERT_TRUE(folha_->GeraPdf(host));
    EXPECT_EQ(paginasPdf(host), previa);
}
