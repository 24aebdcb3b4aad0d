#include "documento.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <mutex>

namespace zorv::rel {

void CarregaFontes() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        const QDir d(QStringLiteral(":/zorv/fontes"));
        for (const QString& f : d.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(d.filePath(f));
    });
}

namespace {
QString familiaLiberation(const QString& familia) {
    const QString f = familia.trimmed().toLower();
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")) || f.contains(QLatin1String("consolas")) ||
        f.contains(QLatin1String("lucida console")))
        return QStringLiteral("Liberation Mono");
    if (f.contains(QLatin1String("times")) || (f.contains(QLatin1String("serif")) && !f.contains(QLatin1String("sans"))) ||
        f.contains(QLatin1String("georgia")) || f.contains(QLatin1String("garamond")) || f.contains(QLatin1String("book antiqua")))
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}
}  // namespace

QFont FonteRelatorio(const QString& familia, double pontos, bool negrito, bool italico, bool sublinhado) {
    CarregaFontes();
    QFont f(familiaLiberation(familia));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pontos * 25.4 / 72.0 * kUnidadesPorMm))));
    f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferQuality | QFont::PreferNoShaping));
    return f;
}

int DocumentoPreparado::fonte(const QFont& f) {
    const QString k = f.key();
    for (size_t i = 0; i < chaves_.size(); ++i)
        if (chaves_[i] == k) return static_cast<int>(i);
    fontes_.push_back(f);
    chaves_.push_back(k);
    return static_cast<int>(fontes_.size()) - 1;
}

void DocumentoPreparado::limpa() {
    paginas.clear();
    indice.clear();
    titulo.clear();
}

namespace {

struct Metricas {
    QFontMetricsF fm;
    double espaco;
};

// One QFontMetricsF per font (the layout measures a lot). A document has a
// handful of fonts, found by comparison: a copy of the document's own font
// shares its data and compares at once, where building the font's key text
// for every text laid out cost more than the look-up saved.
const Metricas& metricas(const QFont& f) {
    static thread_local std::vector<std::pair<QFont, std::unique_ptr<Metricas>>> cache;
    for (const auto& [fonte, m] : cache)
        if (fonte == f) return *m;
    auto m = std::make_unique<Metricas>(Metricas{QFontMetricsF(f), 0});
    m->espaco = m->fm.horizontalAdvance(QLatin1Char(' '));
    cache.emplace_back(f, std::move(m));
    return *cache.back().second;
}

// The longest prefix of `t` that fits `largura`.
int cabe(const QFontMetricsF& fm, const QString& t, int inicio, int tamanho, double largura) {
    int lo = 0, hi = tamanho;
    while (lo < hi) {
        const int meio = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(t.mid(inicio, meio)) <= largura) lo = meio;
        else hi = meio - 1;
    }
    return lo;
}

}  // namespace

double DistribuiTexto(Item& it, const QFont& fonte, bool quebra, int vertical, double recuoVertical) {
    const Metricas& m = metricas(fonte);
    const QFontMetricsF& fm = m.fm;
    const double util = std::max(0.0, static_cast<double>(it.largura) - 2.0 * it.recuo);
    it.linhas.clear();
    const QString& t = it.texto;

    int inicio = 0;
    while (inicio <= t.size()) {
        int fim = t.indexOf(QLatin1Char('\n'), inicio);
        if (fim < 0) fim = t.size();
        int tam = fim - inicio;
        if (tam > 0 && t[inicio + tam - 1] == QLatin1Char('\r')) --tam;
        const double larguraTotal = tam > 0 ? fm.horizontalAdvance(t.mid(inicio, tam)) : 0.0;
        if (larguraTotal <= util || tam == 0) {
            it.linhas.push_back({inicio, tam, 0, 0, static_cast<float>(larguraTotal), false});
        } else if (!quebra) {
            const int n = cabe(fm, t, inicio, tam, util);
            it.linhas.push_back({inicio, n, 0, 0, static_cast<float>(fm.horizontalAdvance(t.mid(inicio, n))), false});
        } else {
            const QString par = t.mid(inicio, tam);
            QTextLayout layout(par, fonte);
            QTextOption opcao;
            opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opcao);
            layout.setCacheEnabled(false);
            layout.beginLayout();
            const size_t primeira = it.linhas.size();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(util);
                int s = l.textStart(), n = l.textLength();
                while (n > 0 && par[s + n - 1].isSpace()) --n;
                it.linhas.push_back({inicio + s, n, 0, 0, static_cast<float>(fm.horizontalAdvance(par.mid(s, n))), true});
            }
            layout.endLayout();
            if (it.linhas.size() > primeira) it.linhas.back().justifica = false;
        }
        inicio = fim + 1;
    }
    if (it.alinhamento != 3)
        for (auto& l : it.linhas) l.justifica = false;

    const int n = static_cast<int>(it.linhas.size());
    const double passo = fm.lineSpacing();
    const double alturaTexto = fm.ascent() + fm.descent() + (n - 1) * passo;
    const double necessaria = alturaTexto + 2.0 * recuoVertical;

    // Lines that do not fit a box that does not stretch are dropped.
    int cabem = n;
    if (necessaria > it.altura + 0.5 && n > 1) {
        cabem = std::max(1, static_cast<int>((it.altura - 2.0 * recuoVertical - fm.ascent() - fm.descent()) / passo) + 1);
        cabem = std::min(cabem, n);
        it.linhas.resize(static_cast<size_t>(cabem));
    }
    const double alturaVisivel = fm.ascent() + fm.descent() + (cabem - 1) * passo;
    double topo = it.y + recuoVertical;
    if (vertical == 1) topo = it.y + (it.altura - alturaVisivel) / 2.0;
    else if (vertical == 2) topo = it.y + it.altura - recuoVertical - alturaVisivel;
    for (int i = 0; i < cabem; ++i) {
        LinhaTexto& l = it.linhas[static_cast<size_t>(i)];
        l.base = static_cast<float>(topo + fm.ascent() + i * passo);
        double x = it.x + it.recuo;
        if (it.alinhamento == 1) x += (util - l.largura) / 2.0;
        else if (it.alinhamento == 2) x = it.x + it.largura - it.recuo - l.largura;
        l.x = static_cast<float>(x);
    }
    return necessaria;
}

namespace {

void desenhaTexto(QPainter& p, const DocumentoPreparado& d, const Item& it) {
    if (it.temFundo) p.fillRect(it.caixa(), QColor::fromRgba(it.fundo));
    if (!it.linhas.empty()) {
        const QFont& f = d.fonte(it.fonte);
        if (p.font() != f) p.setFont(f);
        const QColor cor = QColor::fromRgba(it.cor);
        if (p.pen().color() != cor || p.pen().style() != Qt::SolidLine) p.setPen(QPen(cor));
        for (const LinhaTexto& l : it.linhas) {
            const QString s = it.texto.mid(l.inicio, l.tamanho);
            if (!l.justifica) {
                p.drawText(QPointF(l.x, l.base), s);
                continue;
            }
            const QStringList palavras = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (palavras.size() < 2) {
                p.drawText(QPointF(l.x, l.base), s);
                continue;
            }
            const Metricas& m = metricas(f);
            double soma = 0;
            for (const QString& w : palavras) soma += m.fm.horizontalAdvance(w);
            const double util = it.largura - 2.0 * it.recuo;
            const double vao = (util - soma) / (palavras.size() - 1);
            double x = l.x;
            for (const QString& w : palavras) {
                p.drawText(QPointF(x, l.base), w);
                x += m.fm.horizontalAdvance(w) + vao;
            }
        }
    }
    if (it.bordas) {
        QPen pen(QColor::fromRgba(it.corBorda));
        pen.setWidthF(it.espessura);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        const QRectF r = it.caixa();
        if (it.bordas == 15) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        } else {
            if (it.bordas & 1) p.drawLine(r.topLeft(), r.bottomLeft());
            if (it.bordas & 2) p.drawLine(r.topLeft(), r.topRight());
            if (it.bordas & 4) p.drawLine(r.topRight(), r.bottomRight());
            if (it.bordas & 8) p.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
}

}  // namespace

void DesenhaPagina(QPainter& p, const DocumentoPreparado& d, int pagina, double escala, const std::vector<int>& realces) {
    if (pagina < 0 || pagina >= static_cast<int>(d.paginas.size())) return;
    const PaginaPreparada& pg = d.paginas[static_cast<size_t>(pagina)];
    p.save();
    p.scale(escala, escala);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setBrush(Qt::NoBrush);
    for (int r : realces) {
        if (r < 0 || r >= static_cast<int>(pg.itens.size())) continue;
        p.fillRect(pg.itens[static_cast<size_t>(r)].caixa().adjusted(-30, -30, 30, 30), QColor(255, 230, 0, 140));
    }
    for (const Item& it : pg.itens) {
        switch (it.tipo) {
        case TipoItem::Texto:
            desenhaTexto(p, d, it);
            break;
        case TipoItem::Linha: {
            QPen pen(QColor::fromRgba(it.cor));
            pen.setWidthF(it.espessura);
            pen.setStyle(it.tracado);
            p.setPen(pen);
            p.drawLine(QPointF(it.x, it.y), QPointF(it.x + it.largura, it.y + it.altura));
            break;
        }
        case TipoItem::Retangulo: {
            if (it.temFundo) p.fillRect(it.caixa(), QColor::fromRgba(it.fundo));
            if (it.espessura > 0) {
                QPen pen(QColor::fromRgba(it.cor));
                pen.setWidthF(it.espessura);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(it.caixa());
            }
            break;
        }
        case TipoItem::Imagem:
            if (it.imagem && !it.imagem->isNull()) p.drawImage(it.caixa(), *it.imagem);
            break;
        }
    }
    p.restore();
}

}  // namespace zorv::rel
