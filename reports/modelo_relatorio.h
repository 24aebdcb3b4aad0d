// The report template in memory: what the XML of SI_RELATORIOS.STREAM holds
// once checked against relatorio.xsd. Measures are millimetres; expressions
// are kept as written (the layout engine compiles them).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zorv::rel {

// A template that could not be read: not XML, not valid against the schema,
// or referring to something it does not define. `linha` is the line of the
// XML where the fault lies (0 when unknown).
class ErroModelo : public std::runtime_error {
public:
    ErroModelo(int linha, const QString& mensagem);
    int linha() const { return linha_; }
    const QString& mensagem() const { return mensagem_; }

private:
    int linha_;
    QString mensagem_;
};

enum class TipoValor { Texto, Inteiro, Decimal, Data, Logico };
enum class Alinhamento { Esquerda, Centro, Direita, Justificado };
enum class Vertical { Topo, Meio, Base };

// Font and colours; each field unset means "inherit" (style, then page).
struct Fonte {
    std::optional<QString> familia;
    std::optional<double> tamanho;
    std::optional<bool> negrito, italico, sublinhado;
    std::optional<QColor> cor, fundo;
    // Fills what is unset here from `base`.
    void herda(const Fonte& base);
};

struct Variavel {
    QString nome;
    TipoValor tipo = TipoValor::Texto;
    QString categoria;
    QVariant valor;  // typed default
};

struct Parametro {
    QString nome;
    std::optional<TipoValor> tipo;
    QString expressao;    // empty: campoMestre, else the variable of the same name
    QString campoMestre;  // empty: the master field of the same name
};

struct Consulta {
    QString nome;
    QString mestre;  // master dataset (detail queries), empty at the top
    // A detail read once for the whole run: its rows are parted by this
    // column, and each master row sees those whose value equals its field
    // of the same name (empty: one query per master row).
    QString chave;
    QString sql;
    std::vector<Parametro> parametros;
    int linhaXml = 0;
};

enum class TipoObjeto { Texto, Linha, Retangulo, Imagem };

struct Objeto {
    TipoObjeto tipo = TipoObjeto::Texto;
    double x = 0, y = 0, largura = 0, altura = 0;
    QString visivel;  // expression; empty: always
    // texto
    QString texto;
    Fonte fonte;
    QString estilo;
    std::optional<Alinhamento> alinhamento;
    std::optional<Vertical> vertical;
    bool quebra = true;
    bool estica = false;
    unsigned bordas = 0;  // bit 0 left, 1 top, 2 right, 3 bottom
    double espessuraBorda = 0.2;
    QColor corBorda = Qt::black;
    QString formato;
    bool ocultaZeros = false;
    std::optional<double> recuo;
    QString destaque;
    std::optional<bool> destaqueNegrito;
    std::optional<QColor> destaqueCor, destaqueFundo;
    // linha / retangulo
    double espessura = 0.2;
    QColor cor = Qt::black;
    std::optional<QColor> preenchimento;
    Qt::PenStyle tracado = Qt::SolidLine;
    // imagem
    QString campo;
    bool proporcional = true;
};

enum class TipoBanda {
    Titulo, CabecalhoPagina, RodapePagina, Sumario,
    Dados, Cabecalho, CabecalhoGrupo, RodapeGrupo, Filha, Preenchimento, Rodape,
    TabelaCruzada,
};

enum class FuncaoTotal { Soma, Conta, Media, Minimo, Maximo };
enum class ZeraTotal { Banda, Grupo, Pagina, Relatorio };

struct Total {
    QString nome;
    FuncaoTotal funcao = FuncaoTotal::Soma;
    QString expressao;
    ZeraTotal zera = ZeraTotal::Banda;
};

struct TabelaCruzada {
    QString conjunto, linha, coluna, valor;
    double x = 0, larguraCabecalho = 50, larguraColuna = 22, alturaLinha = 5;
    QString formato = QStringLiteral("#,0.00"), formatoLinha, formatoColuna, tituloCanto;
    bool totalLinhas = false, totalColunas = false;
    bool ordenaLinhas = true, ordenaColunas = true;
    Fonte fonte;
    QString estilo;
};

struct Banda {
    TipoBanda tipo = TipoBanda::Titulo;
    double altura = 0;
    QString visivel;
    bool estica = false;
    bool novaPagina = false;
    QString indice;  // outline caption expression
    bool reimprime = false;
    std::vector<Objeto> objetos;
    int linhaXml = 0;
    // The body width (mm) the band was drawn for, when it may be laid out on
    // another: the parent's title, page header and footer. Objects that reach
    // its right edge follow the page's (stretched from the left margin,
    // otherwise moved). 0: laid out as drawn.
    double larguraProjeto = 0;

    // Dados
    QString conjunto;
    int colunas = 1;
    std::optional<double> larguraColuna;
    double espacoColuna = 0;
    int copias = 1;
    std::vector<Total> totais;
    std::unique_ptr<Banda> cabecalho;                 // Cabecalho
    std::vector<std::unique_ptr<Banda>> grupos;       // CabecalhoGrupo, outer first
    std::vector<std::unique_ptr<Banda>> filhos;       // Filha, Dados (detail), TabelaCruzada, in order
    std::unique_ptr<Banda> preenchimento;             // Preenchimento
    int preencheAte = 0;
    std::unique_ptr<Banda> rodape;                    // Rodape (of a data band or of a group)

    // CabecalhoGrupo
    QString condicao;

    // TabelaCruzada
    std::unique_ptr<TabelaCruzada> cruzada;
};

struct Estilo {
    QString nome;
    Fonte fonte;
};

struct Pagina {
    double largura = 210, altura = 297;
    double margemEsquerda = 10, margemDireita = 10, margemSuperior = 10, margemInferior = 10;
    QString fonte = QStringLiteral("Arial");
    double tamanhoFonte = 9;
};

struct ModeloRelatorio {
    QString descricao;
    QString pai;  // parent named in the header (any name: the parent is always the MODELO row)
    bool tituloAntesCabecalho = true;
    bool temPagina = false;
    Pagina pagina;
    std::vector<Variavel> variaveis;
    std::vector<Estilo> estilos;
    std::vector<Consulta> consultas;
    QStringList conjuntosHost;
    std::unique_ptr<Banda> titulo, cabecalhoPagina, rodapePagina, sumario;
    std::vector<std::unique_ptr<Banda>> corpo;  // Dados and TabelaCruzada bands, in order

    const Consulta* consulta(const QString& nome) const;
    const Estilo* estilo(const QString& nome) const;
    const Variavel* variavel(const QString& nome) const;
    // Takes from `pai` the title, page header and footer, and the variables
    // and styles this template does not define.
    void herdaDe(const ModeloRelatorio& pai);
};

// Reads a template from its XML (UTF-8). Throws ErroModelo with the line of
// the first fault: malformed XML, a schema violation, a style, dataset or
// master that is not defined.
std::unique_ptr<ModeloRelatorio> CarregaModelo(const QByteArray& xml);

// The schema text (relatorio.xsd), for the future template editor.
QByteArray EsquemaModelo();

}  // namespace zorv::rel
