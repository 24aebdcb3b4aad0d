// The prepared report: pages of positioned texts, lines, rectangles and
// pictures, ready for the preview, the printer and the exports. Coordinates
// are layout units of a hundredth of a millimetre from the paper's top-left
// corner; fonts have pixel sizes in the same unit, so the text measured by
// the layout is exactly what every device draws.
#pragma once

#include "moeda.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace zorv::rel {

inline constexpr double kUnidadesPorMm = 100.0;
inline double mmParaUnidades(double mm) { return mm * kUnidadesPorMm; }

// The Liberation fonts shipped with the program stand for the Windows
// families the templates name (Arial, Times New Roman, Courier New...).
// Sizes in points; needs a QGuiApplication.
QFont FonteRelatorio(const QString& familia, double pontos, bool negrito, bool italico, bool sublinhado);
// Registers the embedded fonts (once).
void CarregaFontes();

struct LinhaTexto {
    int inicio = 0, tamanho = 0;  // range of Item::texto
    float x = 0, base = 0;        // start and baseline
    float largura = 0;            // natural width
    bool justifica = false;       // spread to the line width
};

enum class TipoItem : quint8 { Texto, Linha, Retangulo, Imagem };

// Where an item came from, for the exports that drop repeated bands.
enum class OrigemItem : quint8 { Corpo, CabecalhoPagina, RodapePagina };

struct Item {
    TipoItem tipo = TipoItem::Texto;
    OrigemItem origem = OrigemItem::Corpo;
    quint8 bordas = 0;     // bit 0 left, 1 top, 2 right, 3 bottom
    quint8 alinhamento = 0;  // 0 left, 1 centre, 2 right, 3 justified
    bool deferido = false;   // holds the total-page mark
    bool temFundo = false;
    bool quebra = true;       // texts: word wrap
    quint8 vertical = 0;      // texts: 0 top, 1 middle, 2 bottom
    qint16 fonte = 0;
    Qt::PenStyle tracado = Qt::SolidLine;
    QRgb cor = 0xff000000, fundo = 0xffffffff, corBorda = 0xff000000;
    float x = 0, y = 0, largura = 0, altura = 0;  // line: from (x,y) by (largura,altura)
    float espessura = 0;  // border or line width
    float recuo = 0;      // horizontal padding of texts
    QString texto;
    std::vector<LinhaTexto> linhas;
    std::shared_ptr<const QImage> imagem;
    std::optional<Moeda> numero;  // the value of a text made of one numeric field
    QString formato;              // its display format

    QRectF caixa() const { return QRectF(x, y, largura, altura); }
};

struct PaginaPreparada {
    float largura = 21000, altura = 29700;
    std::vector<Item> itens;
};

struct EntradaIndice {
    QString texto;
    int pagina = 0;  // 0-based, in the whole prepared set
    float y = 0;
    std::vector<EntradaIndice> filhos;
};

class DocumentoPreparado {
public:
    std::vector<PaginaPreparada> paginas;
    std::vector<EntradaIndice> indice;
    QString titulo;

    int fonte(const QFont& f);
    const QFont& fonte(int i) const { return fontes_[static_cast<size_t>(i)]; }
    int quantidadeFontes() const { return static_cast<int>(fontes_.size()); }
    void limpa();
    bool vazio() const { return paginas.empty(); }

private:
    std::vector<QFont> fontes_;
    std::vector<QString> chaves_;
};

// Lays out `texto` in the item's box: lines broken at word boundaries when
// `quebra`, cut at the box's width otherwise; alignment and vertical
// position applied. Fills item.linhas; returns the height the text needs
// (padding included).
double DistribuiTexto(Item& item, const QFont& fonte, bool quebra, int vertical, double recuoVertical);

// Draws page `pagina`; `escala` is device pixels per layout unit. Items
// whose index is in `realces` get a highlight (the preview's find).
void DesenhaPagina(QPainter& p, const DocumentoPreparado& d, int pagina, double escala,
                   const std::vector<int>& realces = {});

}  // namespace zorv::rel
