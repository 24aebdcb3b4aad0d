/*
 * Writes a prepared document, meaning pages of positioned items, as PDF, XLSX, CSV, RTF or plain
 * text; Exporta picks the writer. PDF redraws each page through EscritorPdf, while XLSX and CSV
 * share the cell grid that MontaGrade derives from item positions. RTF places each item in a
 * page-anchored frame or drawing object, and plain text maps positions onto a character grid. PDF
 * and XLSX delete the target before writing, whereas the other three go through QSaveFile and
 * replace it only on commit. Write failures surface as ErroExportacao.
 */
#include "exportacao.h"

#include "formato_exibicao.h"
#include "formatos.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace zorv::rel {

// Gives the extension without a dot, and an empty string for a value outside the enumeration.
QString ExtensaoExportacao(FormatoExportacao f) {
    switch (f) {
    case FormatoExportacao::Pdf: return QStringLiteral("pdf");
    case FormatoExportacao::Xlsx: return QStringLiteral("xlsx");
    case FormatoExportacao::Csv: return QStringLiteral("csv");
    case FormatoExportacao::Rtf: return QStringLiteral("rtf");
    case FormatoExportacao::Texto: return QStringLiteral("txt");
    }
    return {};
}

void Exporta(const DocumentoPreparado& d, FormatoExportacao f, const QString& arquivo) {
    switch (f) {
    case FormatoExportacao::Pdf: ExportaPdf(d, arquivo); break;
    case FormatoExportacao::Xlsx: ExportaXlsx(d, arquivo); break;
    case FormatoExportacao::Csv: ExportaCsv(d, arquivo); break;
    case FormatoExportacao::Rtf: ExportaRtf(d, arquivo); break;
    case FormatoExportacao::Texto: ExportaTexto(d, arquivo); break;
    }
}

namespace {

// The size is always given in portrait form and the orientation turns it: a 297 x 210 mm page
// becomes 210 x 297 with Landscape. Passing the wide size together with Landscape would turn it
// twice. ExactMatch keeps a size close to a standard one from being replaced by it.
QPageLayout layoutDe(const PaginaPreparada& p) {
    const double w = p.largura / kUnidadesPorMm, h = p.altura / kUnidadesPorMm;
    const QPageSize tamanho(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(tamanho, w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Strips the private-use character U+E000, which item texts may carry and which must not reach the
// output. rtfTexto skips the same character on its own.
QString semMarcas(QString s) { return s.remove(QChar(u'\uE000')); }

}  // namespace

// State of one PDF being written. A non-null w means a file is open and not yet concluded, which
// the destructor relies on. The painter is declared after the writer so that it is destroyed
// first, as a painter must not outlive its device.
struct EscritorPdf::Impl {
    QString arquivo, titulo;
    std::unique_ptr<QPdfWriter> w;
    QPainter p;
    float largura = 0, altura = 0;  // of the last page written

    [[noreturn]] void falha() const {
        throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    }
    void fecha() {
        if (p.isActive()) p.end();
        w.reset();
    }
};

// Only removes the old file. The writer is created with the first page, because its layout needs
// that page's size.
EscritorPdf::EscritorPdf(const QString& arquivo, const QString& titulo) : d_(std::make_unique<Impl>()) {
    d_->arquivo = arquivo;
    d_->titulo = titulo;
    QFile::remove(arquivo);
}

// A writer still present here means conclui did not run, for instance because an exception passed
// through, so the partial file is removed. A concluded file is left alone because conclui has
// already released the writer.
EscritorPdf::~EscritorPdf() {
    if (d_->w) {
        d_->fecha();
        QFile::remove(d_->arquivo);
    }
}

// Appends page i of d, which must be a valid index. Successive calls may pass different documents,
// and their pages follow one another in the same file.
void EscritorPdf::pagina(const DocumentoPreparado& d, int i) {
    const PaginaPreparada& pg = d.paginas[static_cast<size_t>(i)];
    if (!d_->w) {
        d_->w = std::make_unique<QPdfWriter>(d_->arquivo);
        // Makes one document unit equal one device pixel, so DesenhaPagina can draw at scale 1.0.
        // At 100 units per mm that is 2540 dots per inch.
        d_->w->setResolution(static_cast<int>(std::lround(25.4 * kUnidadesPorMm)));
        d_->w->setTitle(d_->titulo.isEmpty() ? d.titulo : d_->titulo);
        d_->w->setCreator(QStringLiteral("Folha Corvanta"));
        d_->w->setPageLayout(layoutDe(pg));
        if (!d_->p.begin(d_->w.get())) {
            // Dropped before throwing, so that the destructor does not treat this as a file in
            // progress.
            d_->w.reset();
            d_->falha();
        }
    } else {
        // The new layout must be set before newPage, since it takes effect on the page that
        // newPage starts. Pages of equal size skip it.
        if (pg.largura != d_->largura || pg.altura != d_->altura) d_->w->setPageLayout(layoutDe(pg));
        d_->w->newPage();
    }
    d_->largura = pg.largura;
    d_->altura = pg.altura;
    DesenhaPagina(d_->p, d, i, 1.0);
    ++paginas_;
}

// Discards what was written and returns to the state before the first page. Path and title stay,
// so the next call to pagina starts the same file afresh.
void EscritorPdf::recomeca() {
    d_->fecha();
    QFile::remove(d_->arquivo);
    paginas_ = 0;
}

// Needed to keep the file: ending the painter completes the PDF, and its result says whether that
// worked. The writer is released before a failed file is removed, so that the file is no longer
// open.
void EscritorPdf::conclui() {
    if (!d_->w) throw ErroExportacao(QStringLiteral("O relatório não tem páginas."));
    const bool ok = d_->p.end();
    d_->w.reset();
    if (!ok) {
        QFile::remove(d_->arquivo);
        d_->falha();
    }
}

void ExportaPdf(const DocumentoPreparado& d, const QString& arquivo, int de, int ate) {
    if (d.paginas.empty()) throw ErroExportacao(QStringLiteral("O relatório não tem páginas."));
    const int ultimo = static_cast<int>(d.paginas.size()) - 1;
    // The range is zero-based and includes both ends. A negative or too large ate means the last
    // page, and de is then held within 0 and ate. With five pages, 3 to 9 exports pages 3 and 4,
    // and 7 to 2 exports only page 2.
    if (ate < 0 || ate > ultimo) ate = ultimo;
    de = std::clamp(de, 0, ate);
    EscritorPdf w(arquivo, d.titulo);
    for (int i = de; i <= ate; ++i) w.pagina(d, i);
    w.conclui();
}

// ---------------------------------------------------------------------------
// Grid of the spreadsheet exports

Grade MontaGrade(const DocumentoPreparado& d) {
    Grade g;
    const int nPag = static_cast<int>(d.paginas.size());
    // The pointers refer into d and are passed on to the cells, so the document must outlive the
    // returned grid.
    std::vector<std::pair<int, const Item*>> itens;  // page, item
    for (int p = 0; p < nPag; ++p) {
        for (const Item& it : d.paginas[static_cast<size_t>(p)].itens) {
            // Only non-blank texts become cells. Page headers count on the first page alone and
            // footers on the last, so that they do not recur between the data rows.
            if (it.tipo != TipoItem::Texto || it.texto.trimmed().isEmpty()) continue;
            if (it.origem == OrigemItem::CabecalhoPagina && p != 0) continue;
            if (it.origem == OrigemItem::RodapePagina && p != nPag - 1) continue;
            itens.emplace_back(p, &it);
        }
    }
    // Columns: left edges, merged within 1.5 mm.
    std::vector<float> xs;
    // Each edge is compared with the last column kept, not with its neighbour, so a run of small
    // steps cannot merge without limit: 1000, 1100 and 1200 give columns at 1000 and 1200.
    for (const auto& [p, it] : itens) xs.push_back(it->x);
    std::sort(xs.begin(), xs.end());
    std::vector<float> colunas;
    for (float x : xs)
        if (colunas.empty() || x - colunas.back() > 150) colunas.push_back(x);
    // Finds the last column whose edge is at most x + 150. With columns at 1000 and 3000, x = 1100
    // searches for 1250 and yields column 0.
    auto coluna = [&](float x) {
        auto it = std::upper_bound(colunas.begin(), colunas.end(), x + 150);
        return std::max(0, static_cast<int>(it - colunas.begin()) - 1);
    };
    // Rows: per page, tops merged within 1 mm.
    int base = 0;
    // Keyed by row and then column, so the cells come out in reading order. ExportaCsv depends on
    // this to receive each row in one piece.
    std::map<std::pair<int, int>, CelulaGrade> celulas;
    for (int p = 0; p < nPag; ++p) {
        std::vector<float> ys;
        for (const auto& [pg, it] : itens)
            if (pg == p) ys.push_back(it->y);
        // A page without any kept text takes up no rows.
        if (ys.empty()) continue;
        std::sort(ys.begin(), ys.end());
        std::vector<float> linhas;
        for (float y : ys)
            if (linhas.empty() || y - linhas.back() > 100) linhas.push_back(y);
        // The same lookup as for columns, with a tolerance of 100. base holds the number of rows
        // of the earlier pages, which stacks the pages beneath one another.
        for (const auto& [pg, it] : itens) {
            if (pg != p) continue;
            auto l = std::upper_bound(linhas.begin(), linhas.end(), it->y + 100);
            const int linha = base + std::max(0, static_cast<int>(l - linhas.begin()) - 1);
            const int col = coluna(it->x);
            CelulaGrade& c = celulas[{linha, col}];
            c.linha = linha;
            c.coluna = col;
            // Line breaks and runs of spaces become single spaces, so a wrapped text fills one
            // cell on one line.
            const QString t = semMarcas(it->texto).simplified();
            // A cell keeps its item only while it holds a single text; ExportaXlsx uses that link
            // to reach the numeric value and format.
            if (c.texto.isEmpty()) {
                c.texto = t;
                c.item = it;
            } else {
                c.texto += QLatin1Char(' ') + t;
                c.item = nullptr;  // several texts: no longer one number
            }
        }
        base += static_cast<int>(linhas.size());
    }
    g.linhas = base;
    for (auto& [k, c] : celulas) g.celulas.push_back(std::move(c));
    // A column reaches to the next left edge, and the last one gets a fixed 3000 units. Edges at
    // 1000 and 3500 give 25 mm and 30 mm at 100 units per mm.
    for (size_t i = 0; i < colunas.size(); ++i) {
        const double fim = i + 1 < colunas.size() ? colunas[i + 1] : colunas[i] + 3000;
        g.largurasColunas.push_back((fim - colunas[i]) / kUnidadesPorMm);
    }
    return g;
}

namespace {

// The display format as a spreadsheet number format; "General" without one.
std::string formatoExcel(const QString& f) {
    const std::string codigo = FormatoExibicao(f).codigoPlanilha();
    return codigo.empty() ? std::string("General") : codigo;
}

}  // namespace

void ExportaXlsx(const DocumentoPreparado& d, const QString& arquivo) {
    const Grade g = MontaGrade(d);
    QFile::remove(arquivo);
    const QByteArray caminho = QFile::encodeName(arquivo);
    lxw_workbook* wb = workbook_new(caminho.constData());
    if (!wb) throw ErroExportacao(QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(arquivo));
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Relatorio");
    // One format object per distinct code, shared by all cells that use it. The workbook owns the
    // objects, so the map only points to them.
    std::map<std::string, lxw_format*> formatos;
    auto formato = [&](const QString& f) {
        const std::string k = formatoExcel(f);
        auto it = formatos.find(k);
        if (it != formatos.end()) return it->second;
        lxw_format* fmt = workbook_add_format(wb);
        format_set_num_format(fmt, k.c_str());
        formatos[k] = fmt;
        return fmt;
    };
    // Widths go from millimetres to the character units that the library expects: 25 mm becomes
    // about 13.2. The clamp keeps narrow gaps at 2 characters and wide ones at 80.
    for (size_t c = 0; c < g.largurasColunas.size(); ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::clamp(g.largurasColunas[c] / 1.9, 2.0, 80.0), nullptr);
    for (const CelulaGrade& c : g.celulas) {
        const auto linha = static_cast<lxw_row_t>(c.linha);
        const auto col = static_cast<lxw_col_t>(c.coluna);
        // A cell made of one numeric item is stored as a real number with that item's display
        // format, so it can be used in formulas. Everything else, joined texts included, is
        // written as a string.
        if (c.item && c.item->numero) {
            const double v = QString::fromStdString(c.item->numero->texto(4)).toDouble();
            worksheet_write_number(ws, linha, col, v, formato(c.item->formato));
        } else {
            worksheet_write_string(ws, linha, col, c.texto.toUtf8().constData(), nullptr);
        }
    }
    // The file is written here, so problems with the path or the disk show up only now. The call
    // also frees the workbook and its formats, whatever the result, and wb must not be used
    // afterwards.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        throw ErroExportacao(QStringLiteral("Erro ao gravar a planilha \"%1\": %2").arg(arquivo, QString::fromUtf8(lxw_strerror(e))));
}

void ExportaCsv(const DocumentoPreparado& d, const QString& arquivo) {
    const Grade g = MontaGrade(d);
    int colunas = static_cast<int>(g.largurasColunas.size());
    QString saida;
    int linhaAtual = -1;
    std::vector<QString> linha;
    // Appends the collected row to the output. Before the first cell there is no row yet, hence
    // the early return.
    auto escreve = [&] {
        if (linhaAtual < 0) return;
        QStringList campos;
        for (const QString& s : linha) {
            QString t = s;
            // Inner quotes are doubled before the outer pair is added, otherwise the outer ones
            // would be doubled too. The text a;"b" becomes "a;""b""".
            if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n'))) {
                t.replace(QLatin1Char('"'), QLatin1String("\"\""));
                t = QLatin1Char('"') + t + QLatin1Char('"');
            }
            campos << t;
        }
        while (!campos.isEmpty() && campos.back().isEmpty()) campos.removeLast();
        // Empty fields at the end have been dropped, so rows can differ in length. Empty fields in
        // the middle stay and keep later values in their column.
        saida += campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    for (const CelulaGrade& c : g.celulas) {
        // A change of row number flushes the previous row; this works because the grid lists its
        // cells sorted by row.
        if (c.linha != linhaAtual) {
            escreve();
            linhaAtual = c.linha;
            linha.assign(static_cast<size_t>(colunas), QString());
        }
        linha[static_cast<size_t>(c.coluna)] = c.texto;
    }
    // The last row has no following cell to trigger its output.
    escreve();
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding, so accented
    // letters are read properly.
    f.write("\xEF\xBB\xBF");
    f.write(saida.toUtf8());
    // commit also fails if an earlier write did, which is why the writes above are not checked one
    // by one. On failure an existing target file stays as it was.
    if (!f.commit()) throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

// ---------------------------------------------------------------------------
// RTF

namespace {

// Document units to twips, 1440 to the inch. At 100 units per mm a 21000-unit page width gives
// 11906.
int twips(double unidades) { return static_cast<int>(std::lround(unidades / kUnidadesPorMm * 1440.0 / 25.4)); }

QByteArray rtfTexto(const QString& s) {
    QByteArray r;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u == u'\uE000') continue;
        // Backslash and braces are RTF syntax and need an escape. Line feeds become \line, and the
        // remaining control characters are dropped.
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            r += '\\';
            r += static_cast<char>(u);
        } else if (c == QLatin1Char('\n')) {
            r += "\\line ";
        } else if (u < 0x80) {
            if (u >= 0x20) r += static_cast<char>(u);
        } else {
            r += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
    return r;
}

// Reduces a font to one of three common families by a case-sensitive look at its name. ExportaRtf
// later chooses the font class from these same names, so the two must change together.
QString familiaRtf(const QFont& f) {
    const QString fam = f.family();
    if (fam.contains(QLatin1String("Serif"))) return QStringLiteral("Times New Roman");
    if (fam.contains(QLatin1String("Mono"))) return QStringLiteral("Courier New");
    return QStringLiteral("Arial");
}

}  // namespace

void ExportaRtf(const DocumentoPreparado& d, const QString& arquivo) {
    if (d.paginas.empty()) throw ErroExportacao(QStringLiteral("O relatório não tem páginas."));
    QStringList familias;
    // Maps a document font index to its place in the RTF font table. Fonts of the same family
    // share an entry, since size and style are written with each item.
    std::vector<int> fonteRtf(static_cast<size_t>(d.quantidadeFontes()));
    for (int i = 0; i < d.quantidadeFontes(); ++i) {
        const QString fam = familiaRtf(d.fonte(i));
        int k = static_cast<int>(familias.indexOf(fam));
        if (k < 0) {
            familias << fam;
            k = static_cast<int>(familias.size()) - 1;
        }
        fonteRtf[static_cast<size_t>(i)] = k;
    }
    QList<QRgb> cores{0xff000000};
    // Returns the table number of a colour, adding it when new. Alpha is forced to opaque so that
    // it does not create duplicates. The result is one more than the list index because entry 0 of
    // the RTF table is left empty: black, the first in the list, is number 1.
    auto cor = [&](QRgb c) {
        int k = static_cast<int>(cores.indexOf(c | 0xff000000));
        if (k < 0) {
            cores << (c | 0xff000000);
            k = static_cast<int>(cores.size()) - 1;
        }
        return k + 1;
    };
    // The body is built before the header because cor fills the colour list along the way, and the
    // colour table has to contain every number used.
    QByteArray corpo;
    const PaginaPreparada& p0 = d.paginas.front();
    for (size_t p = 0; p < d.paginas.size(); ++p) {
        const PaginaPreparada& pg = d.paginas[p];
        if (p > 0) corpo += "\\page\n";
        for (const Item& it : pg.itens) {
            // Frames get at least 1 twip, because a height of zero would mean automatic height in
            // RTF.
            const int x = twips(it.x), y = twips(it.y), w = std::max(1, twips(it.largura)), h = std::max(1, twips(it.altura));
            switch (it.tipo) {
            case TipoItem::Texto: {
                const QFont& f = d.fonte(it.fonte);
                // Position is measured from the page, not from the surrounding text. The minus
                // sign after \absh makes the height exact, so a long text does not enlarge its
                // frame.
                corpo += "{\\pard\\pvpg\\phpg\\posx" + QByteArray::number(x) + "\\posy" + QByteArray::number(y) + "\\absw" +
                         QByteArray::number(w) + "\\absh-" + QByteArray::number(h);
                // bordas is a bit mask: 1 left, 2 top, 4 right, 8 bottom. A value of 10 draws top
                // and bottom, and 15 uses the shorter \box.
                if (it.bordas == 15) corpo += "\\box\\brdrs\\brdrw10";
                else {
                    if (it.bordas & 1) corpo += "\\brdrl\\brdrs\\brdrw10";
                    if (it.bordas & 2) corpo += "\\brdrt\\brdrs\\brdrw10";
                    if (it.bordas & 4) corpo += "\\brdrr\\brdrs\\brdrw10";
                    if (it.bordas & 8) corpo += "\\brdrb\\brdrs\\brdrw10";
                }
                corpo += it.alinhamento == 1 ? "\\qc" : it.alinhamento == 2 ? "\\qr" : it.alinhamento == 3 ? "\\qj" : "\\ql";
                // \fs counts half-points, and the font's pixel size is in document units: 500
                // units at 100 per mm are 5 mm, about 14.2 points, written as 28.
                corpo += "\\plain\\f" + QByteArray::number(fonteRtf[static_cast<size_t>(it.fonte)]) + "\\fs" +
                         QByteArray::number(std::max(2, static_cast<int>(std::lround(f.pixelSize() / kUnidadesPorMm / 25.4 * 72 * 2))));
                if (f.bold()) corpo += "\\b";
                if (f.italic()) corpo += "\\i";
                if (f.underline()) corpo += "\\ul";
                corpo += "\\cf" + QByteArray::number(cor(it.cor));
                if (it.temFundo) corpo += "\\cbpat" + QByteArray::number(cor(it.fundo));
                // The space ends the last control word; without it a text starting with digits
                // would be read as part of the colour number.
                corpo += ' ' + rtfTexto(it.texto) + "\\par}\n";
                break;
            }
            case TipoItem::Linha:
            case TipoItem::Retangulo: {
                // Drawing objects take red, green and blue directly instead of a table number, so
                // the number is turned back into a list index to fetch the colour.
                const int c = cor(it.cor) - 1;
                const QRgb rgb = cores[c];
                corpo += "{\\*\\do\\dobxpage\\dobypage\\dodhgt8192";
                // The line runs from the object's own corner to its width and height; \dpx and
                // \dpy below place that corner on the page.
                if (it.tipo == TipoItem::Linha) {
                    corpo += "\\dpline\\dpptx0\\dppty0\\dpptx" + QByteArray::number(twips(it.largura)) + "\\dppty" +
                             QByteArray::number(twips(it.altura));
                } else {
                    corpo += "\\dprect";
                    if (it.temFundo) {
                        const QRgb f = it.fundo;
                        corpo += "\\dpfillfgcr" + QByteArray::number(qRed(f)) + "\\dpfillfgcg" + QByteArray::number(qGreen(f)) +
                                 "\\dpfillfgcb" + QByteArray::number(qBlue(f)) + "\\dpfillpat1";
                    } else {
                        corpo += "\\dpfillpat0";
                    }
                }
                corpo += "\\dpx" + QByteArray::number(x) + "\\dpy" + QByteArray::number(y) + "\\dpxsize" +
                         QByteArray::number(twips(it.largura)) + "\\dpysize" + QByteArray::number(twips(it.altura)) +
                         "\\dplinew" + QByteArray::number(std::max(1, twips(it.espessura))) + "\\dplinecor" +
                         QByteArray::number(qRed(rgb)) + "\\dplinecog" + QByteArray::number(qGreen(rgb)) + "\\dplinecob" +
                         QByteArray::number(qBlue(rgb)) + "}\n";
                break;
            }
            case TipoItem::Imagem: {
                // An item without usable image data is left out and leaves no empty frame behind.
                if (!it.imagem || it.imagem->isNull()) break;
                QByteArray png;
                QBuffer b(&png);
                b.open(QIODevice::WriteOnly);
                it.imagem->save(&b, "PNG");
                // The picture is embedded as PNG in hexadecimal. \picw and \pich give its size in
                // pixels, while the goal values in twips scale it to the item's rectangle.
                corpo += "{\\pard\\pvpg\\phpg\\posx" + QByteArray::number(x) + "\\posy" + QByteArray::number(y) + "\\absw" +
                         QByteArray::number(w) + "\\absh-" + QByteArray::number(h) + "{\\pict\\pngblip\\picw" +
                         QByteArray::number(it.imagem->width()) + "\\pich" + QByteArray::number(it.imagem->height()) +
                         "\\picwgoal" + QByteArray::number(w) + "\\pichgoal" + QByteArray::number(h) + "\n" + png.toHex() +
                         "}\\par}\n";
                break;
            }
            }
        }
    }
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < familias.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + (familias[i].startsWith(QLatin1String("Times")) ? "\\froman " : familias[i].startsWith(QLatin1String("Courier")) ? "\\fmodern " : "\\fswiss ") +
               familias[i].toLatin1() + ";}";
    // \deff0 refers to font 0, so the table needs an entry even when the document has no fonts.
    if (familias.isEmpty()) rtf += "{\\f0\\fswiss Arial;}";
    // The semicolon straight after \colortbl is the empty entry 0 that the numbering in cor allows
    // for.
    rtf += "}\n{\\colortbl;";
    for (QRgb c : cores)
        rtf += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
               QByteArray::number(qBlue(c)) + ';';
    // The paper size and orientation of the first page apply to the whole file. Margins are zero,
    // as each item carries its own page position.
    rtf += "}\n\\paperw" + QByteArray::number(twips(p0.largura)) + "\\paperh" + QByteArray::number(twips(p0.altura)) +
           (p0.largura > p0.altura ? "\\landscape" : "") + "\\margl0\\margr0\\margt0\\margb0\n";
    rtf += corpo + "}\n";
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size() || !f.commit())
        throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

// ---------------------------------------------------------------------------
// Plain text: 10 characters per inch, 6 lines per inch.

void ExportaTexto(const DocumentoPreparado& d, const QString& arquivo) {
    const double larguraChar = 2.54 * kUnidadesPorMm, alturaLinha = 25.4 / 6 * kUnidadesPorMm;
    QString saida;
    for (size_t p = 0; p < d.paginas.size(); ++p) {
        const PaginaPreparada& pg = d.paginas[p];
        // One spare row and column beyond the rounded-up size. At 100 units per mm a page of 21000
        // x 29700 gets 84 columns and 72 rows.
        const int nLinhas = static_cast<int>(std::ceil(pg.altura / alturaLinha)) + 1;
        const int nCols = static_cast<int>(std::ceil(pg.largura / larguraChar)) + 1;
        std::vector<QString> grade(static_cast<size_t>(nLinhas), QString(nCols, QLatin1Char(' ')));
        for (const Item& it : pg.itens) {
            if (it.tipo != TipoItem::Texto) continue;
            // Uses the line breaks already stored with the item, so the text wraps here as it does
            // in the prepared document.
            for (const LinhaTexto& l : it.linhas) {
                const QString s = semMarcas(it.texto.mid(l.inicio, l.tamanho));
                if (s.isEmpty()) continue;
                // The baseline decides the row: 1000 units over a line height of about 423 is
                // 2.36, so row 2. Lines outside the page are held on its first or last row.
                const int linha = std::clamp(static_cast<int>(l.base / alturaLinha), 0, nLinhas - 1);
                int col = static_cast<int>(std::lround(l.x / larguraChar));
                // Right-aligned text is counted back from its right edge, so that figures line up
                // despite the fixed character width: an edge at column 20 and 6 characters start
                // at column 14. Centred text is placed around its middle in the same way.
                if (it.alinhamento == 2) col = static_cast<int>(std::lround((l.x + l.largura) / larguraChar)) - static_cast<int>(s.size());
                else if (it.alinhamento == 1)
                    col = static_cast<int>(std::lround((l.x + l.largura / 2) / larguraChar)) - static_cast<int>(s.size()) / 2;
                col = std::max(0, col);
                QString& g = grade[static_cast<size_t>(linha)];
                // Text longer than the page is wide extends its row instead of being cut. Where
                // two texts meet, the later item overwrites the earlier one.
                if (col + s.size() > g.size()) g.resize(col + s.size(), QLatin1Char(' '));
                g.replace(col, s.size(), s);
            }
        }
        while (!grade.empty() && grade.back().trimmed().isEmpty()) grade.pop_back();
        // Blank rows at the foot of a page have been removed, so the form feed is what moves to
        // the next page.
        if (p > 0) saida += QLatin1Char('\f');
        for (QString& g : grade) {
            int fim = static_cast<int>(g.size());
            while (fim > 0 && g[fim - 1] == QLatin1Char(' ')) --fim;
            saida += g.left(fim) + QStringLiteral("\r\n");
        }
    }
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
    f.write(saida.toUtf8());
    if (!f.commit()) throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

}  // namespace zorv::rel
