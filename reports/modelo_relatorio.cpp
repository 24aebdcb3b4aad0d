/*
 * Turns the XML text of a report template into a ModeloRelatorio and lets one template take over
 * what it lacks from a parent. CarregaModelo parses the text with libxml2, validates the tree
 * against a schema kept in the program's resources, then hands the root to a Leitor, which builds
 * the model and checks the references between its parts. Failures along that path are thrown as
 * ErroModelo, with the XML line when one is known. The schema is parsed once and shared, so
 * validation runs under its mutex. CarregaModelo only records the parent's name; merging is a
 * separate call to herdaDe on a loaded model.
 */
#include "modelo_relatorio.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <mutex>

namespace zorv::rel {

// A line of 0 means that no line is known: what() then carries the bare message, otherwise it
// reads like "linha 12: ...", while mensagem_ keeps the text without the prefix. The message is
// the last argument filled in, so a "%1" inside it is not taken for a placeholder.
ErroModelo::ErroModelo(int linha, const QString& mensagem)
    : std::runtime_error((linha > 0 ? QStringLiteral("linha %1: %2").arg(linha).arg(mensagem) : mensagem).toStdString()),
      linha_(linha),
      mensagem_(mensagem) {}

// Fills in only what is still unset, so the more specific font must be the one inheriting and the
// order of successive calls decides who wins. With tamanho 12 of its own, and 9 plus negrito in
// `b`, the result is 12 and bold. A negrito set explicitly to false counts as set and stays false.
void Fonte::herda(const Fonte& b) {
    if (!familia) familia = b.familia;
    if (!tamanho) tamanho = b.tamanho;
    if (!negrito) negrito = b.negrito;
    if (!italico) italico = b.italico;
    if (!sublinhado) sublinhado = b.sublinhado;
    if (!cor) cor = b.cor;
    if (!fundo) fundo = b.fundo;
}

// Dataset names match without regard to case. The pointer leads into the vector, so it must not be
// kept across anything that adds to `consultas`, herdaDe included.
const Consulta* ModeloRelatorio::consulta(const QString& nome) const {
    for (const auto& c : consultas)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Unlike datasets and variables, styles match by exact case: "Titulo" and "titulo" are two styles.
const Estilo* ModeloRelatorio::estilo(const QString& nome) const {
    for (const auto& e : estilos)
        if (e.nome == nome) return &e;
    return nullptr;
}

const Variavel* ModeloRelatorio::variavel(const QString& nome) const {
    for (const auto& v : variaveis)
        if (v.nome.compare(nome, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

namespace {

// Declared ahead because copiaLista and copiaBanda call each other to walk the nested bands.
std::unique_ptr<Banda> copiaBanda(const Banda& b);

void copiaLista(const std::vector<std::unique_ptr<Banda>>& de, std::vector<std::unique_ptr<Banda>>& para) {
    for (const auto& f : de) para.push_back(copiaBanda(*f));
}

// Deep copy, written field by field because the sub-bands are held by unique_ptr and cannot be
// copied implicitly. A field added to Banda must be added here too, or inherited bands silently
// lose it. The copy shares no sub-band with its source, and its linhaXml still refers to the XML
// that the source was read from.
std::unique_ptr<Banda> copiaBanda(const Banda& b) {
    auto n = std::make_unique<Banda>();
    n->tipo = b.tipo;
    n->altura = b.altura;
    n->visivel = b.visivel;
    n->estica = b.estica;
    n->novaPagina = b.novaPagina;
    n->indice = b.indice;
    n->reimprime = b.reimprime;
    n->objetos = b.objetos;
    n->linhaXml = b.linhaXml;
    n->larguraProjeto = b.larguraProjeto;
    n->conjunto = b.conjunto;
    n->colunas = b.colunas;
    n->larguraColuna = b.larguraColuna;
    n->espacoColuna = b.espacoColuna;
    n->copias = b.copias;
    n->totais = b.totais;
    if (b.cabecalho) n->cabecalho = copiaBanda(*b.cabecalho);
    copiaLista(b.grupos, n->grupos);
    copiaLista(b.filhos, n->filhos);
    if (b.preenchimento) n->preenchimento = copiaBanda(*b.preenchimento);
    n->preencheAte = b.preencheAte;
    if (b.rodape) n->rodape = copiaBanda(*b.rodape);
    n->condicao = b.condicao;
    if (b.cruzada) n->cruzada = std::make_unique<TabelaCruzada>(*b.cruzada);
    return n;
}

}  // namespace

// What this template already has wins over the parent `p`; the parent only fills gaps. The title
// order is settled before the bands are taken over, because its test asks which bands are still
// missing. The body bands and the summary are not inherited.
void ModeloRelatorio::herdaDe(const ModeloRelatorio& p) {
    // The page is taken whole or not at all: a template with its own page element gets no single
    // margin or font from the parent. Setting temPagina lets the page pass on to a template that
    // later inherits from this one.
    if (!temPagina && p.temPagina) {
        pagina = p.pagina;
        temPagina = true;
    }
    // The parent's order of title and page header goes with its bands.
    if ((!titulo && p.titulo) || (!cabecalhoPagina && p.cabecalhoPagina)) tituloAntesCabecalho = p.tituloAntesCabecalho;
    // The parent's bands were drawn for its page: on a wider or narrower one
    // their full-width rules and right-hand texts follow the page's edge.
    const double larguraPai = p.pagina.largura - p.pagina.margemEsquerda - p.pagina.margemDireita;
    // Records the width the band was drawn for, unless it has one already: a band the parent had
    // itself inherited keeps the width of its first owner. For a parent page 210 wide with margins
    // of 10 and 10, a band of its own gets 190.
    auto herda = [&](const std::unique_ptr<Banda>& b) {
        auto n = copiaBanda(*b);
        if (n->larguraProjeto <= 0) n->larguraProjeto = larguraPai;
        return n;
    };
    if (!titulo && p.titulo) titulo = herda(p.titulo);
    if (!cabecalhoPagina && p.cabecalhoPagina) cabecalhoPagina = herda(p.cabecalhoPagina);
    if (!rodapePagina && p.rodapePagina) rodapePagina = herda(p.rodapePagina);
    // From here on items are merged by name: one of the same name in this template hides the
    // parent's, and the rest are appended after its own.
    for (const auto& v : p.variaveis)
        if (!variavel(v.nome)) variaveis.push_back(v);
    for (const auto& e : p.estilos)
        if (!estilo(e.nome)) estilos.push_back(e);
    // The parent's bands may read the parent's datasets.
    for (const auto& c : p.consultas)
        if (!consulta(c.nome)) consultas.push_back(c);
    for (const auto& h : p.conjuntosHost)
        if (!conjuntosHost.contains(h, Qt::CaseInsensitive)) conjuntosHost << h;
}

// ---------------------------------------------------------------------------
// Schema

QByteArray EsquemaModelo() {
    // An empty array stands for a schema that could not be opened; Esquema then keeps a null
    // schema and CarregaModelo refuses to load.
    QFile f(QStringLiteral(":/zorv/relatorios/relatorio.xsd"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

namespace {

// Receives the first libxml2 error. An empty `mensagem` doubles as the sign that none has been
// recorded yet.
struct Erros {
    int linha = 0;
    QString mensagem;
};

// One mistake in the XML can set off several reports, so later ones are dropped and the user sees
// the first. The text is trimmed because libxml2 ends its messages with a line break.
void coletaErro(void* dados, const xmlError* e) {
    auto* erros = static_cast<Erros*>(dados);
    if (!e || !erros->mensagem.isEmpty()) return;  // keep the first
    erros->linha = e->line;
    erros->mensagem = QString::fromUtf8(e->message ? e->message : "erro").trimmed();
}

// Gives coletaErro the signature under which it is registered with the schema parser and the
// validator.
void coletaErroSchema(void* dados, xmlErrorPtr e) { coletaErro(dados, e); }

// Holds the parsed schema for the whole run of the program, so that it is not parsed again for
// each template. The local static in instancia() is built on first use, and C++ guarantees that
// this happens once even when several threads arrive together.
class Esquema {
public:
    static Esquema& instancia() {
        static Esquema e;
        return e;
    }
    xmlSchemaPtr schema() const { return schema_; }
    // To be held while validating against schema(); CarregaModelo takes it around the validation
    // only.
    std::mutex trava;

private:
    // Does not throw: at each failure schema_ stays null, and the caller has to test schema()
    // before using it. As the instance is built once, a failure here lasts until the program ends.
    Esquema() {
        xmlInitParser();
        const QByteArray xsd = EsquemaModelo();
        if (xsd.isEmpty()) return;
        xmlSchemaParserCtxtPtr pc = xmlSchemaNewMemParserCtxt(xsd.constData(), xsd.size());
        if (!pc) return;
        Erros erros;
        xmlSchemaSetParserStructuredErrors(pc, coletaErroSchema, &erros);
        schema_ = xmlSchemaParse(pc);
        xmlSchemaFreeParserCtxt(pc);
    }
    xmlSchemaPtr schema_ = nullptr;
};

// ---------------------------------------------------------------------------
// Reading the tree

QString nomeNo(const xmlNode* n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

bool temAtributo(const xmlNode* n, const char* nome) {
    return xmlHasProp(n, reinterpret_cast<const xmlChar*>(nome)) != nullptr;
}

// `padrao` applies only when the attribute is absent; one present but empty gives an empty string.
// Validation is not asked to write schema defaults into the tree, so the defaults passed by the
// callers are the ones that count. xmlGetProp returns an allocated copy, hence the xmlFree.
QString atributo(const xmlNode* n, const char* nome, const QString& padrao = QString()) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    if (!v) return padrao;
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Keeps "absent" apart from "present but empty", which atributo() without a default cannot do.
std::optional<QString> atributoOpt(const xmlNode* n, const char* nome) {
    if (!temAtributo(n, nome)) return std::nullopt;
    return atributo(n, nome);
}

double numero(const xmlNode* n, const char* nome, double padrao) {
    if (!temAtributo(n, nome)) return padrao;
    return atributo(n, nome).trimmed().toDouble();
}

// The Opt readers leave a missing attribute unset instead of choosing a default, which is what
// lets Fonte::herda fill it from another font later.
std::optional<double> numeroOpt(const xmlNode* n, const char* nome) {
    if (!temAtributo(n, nome)) return std::nullopt;
    return atributo(n, nome).trimmed().toDouble();
}

// "true" and "1" are the two spellings of true in an XML Schema boolean; whatever else arrives
// counts as false.
bool logico(const QString& s) {
    const QString t = s.trimmed();
    return t == QLatin1String("true") || t == QLatin1String("1");
}

bool logico(const xmlNode* n, const char* nome, bool padrao) {
    if (!temAtributo(n, nome)) return padrao;
    return logico(atributo(n, nome));
}

std::optional<bool> logicoOpt(const xmlNode* n, const char* nome) {
    if (!temAtributo(n, nome)) return std::nullopt;
    return logico(atributo(n, nome));
}

std::optional<QColor> corOpt(const xmlNode* n, const char* nome) {
    if (!temAtributo(n, nome)) return std::nullopt;
    return QColor(atributo(n, nome).trimmed());
}

int inteiro(const xmlNode* n, const char* nome, int padrao) {
    if (!temAtributo(n, nome)) return padrao;
    return atributo(n, nome).trimmed().toInt();
}

QString textoNo(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    if (!c) return {};
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return s;
}

// An unknown or empty name falls back to Texto.
TipoValor tipoValor(const QString& s) {
    if (s == QLatin1String("inteiro")) return TipoValor::Inteiro;
    if (s == QLatin1String("decimal")) return TipoValor::Decimal;
    if (s == QLatin1String("data")) return TipoValor::Data;
    if (s == QLatin1String("logico")) return TipoValor::Logico;
    return TipoValor::Texto;
}

// Converts a variable's initial value to its declared type. A missing or blank value gives the
// type's neutral value (0, 0.0, false, empty text), while one that cannot be converted throws with
// its XML line. Numbers are read in the C locale, so "1.5" is accepted as a decimal and "1,5" is
// refused.
QVariant valorTipado(TipoValor t, const std::optional<QString>& texto, int linha) {
    switch (t) {
    case TipoValor::Texto:
        return texto.value_or(QString());
    case TipoValor::Inteiro: {
        if (!texto || texto->trimmed().isEmpty()) return QVariant::fromValue<qlonglong>(0);
        bool ok = false;
        const qlonglong v = texto->trimmed().toLongLong(&ok);
        if (!ok) throw ErroModelo(linha, QStringLiteral("valor inteiro inválido: \"%1\"").arg(*texto));
        return v;
    }
    case TipoValor::Decimal: {
        if (!texto || texto->trimmed().isEmpty()) return 0.0;
        bool ok = false;
        const double v = texto->trimmed().toDouble(&ok);
        if (!ok) throw ErroModelo(linha, QStringLiteral("valor decimal inválido: \"%1\"").arg(*texto));
        return v;
    }
    case TipoValor::Data: {
        // A null date that still carries the QDate type, so the variable remains recognisable as a
        // date while it has no value.
        if (!texto || texto->trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
        const QDate d = QDate::fromString(texto->trimmed(), Qt::ISODate);
        if (!d.isValid()) throw ErroModelo(linha, QStringLiteral("data inválida (use aaaa-mm-dd): \"%1\"").arg(*texto));
        return d;
    }
    case TipoValor::Logico:
        return texto ? logico(*texto) : false;
    }
    return {};
}

// Builds the model from a validated tree. While reading, it notes each use of a style or dataset
// with its line, and confere() resolves them at the end. These notes are not cleared between
// calls, so each document needs a Leitor of its own.
class Leitor {
public:
    std::unique_ptr<ModeloRelatorio> le(const xmlNode* raiz) {
        m_ = std::make_unique<ModeloRelatorio>();
        m_->descricao = atributo(raiz, "descricao");
        m_->pai = atributo(raiz, "pai");
        m_->tituloAntesCabecalho = logico(raiz, "tituloAntesCabecalho", true);
        for (const xmlNode* n = raiz->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            const QString nome = nomeNo(n);
            if (nome == QLatin1String("pagina")) lePagina(n);
            else if (nome == QLatin1String("variaveis")) leVariaveis(n);
            else if (nome == QLatin1String("estilos")) leEstilos(n);
            else if (nome == QLatin1String("conjuntos")) leConjuntos(n);
            else if (nome == QLatin1String("bandas")) leBandas(n);
        }
        // Must come after the whole tree is read: a band may name a dataset or a style whatever
        // the order of the sections in the file.
        confere();
        // The explicit move is required: m_ is a member, so a plain return would try to copy the
        // unique_ptr.
        return std::move(m_);
    }

private:
    void lePagina(const xmlNode* n) {
        Pagina& p = m_->pagina;
        m_->temPagina = true;
        const QString formato = atributo(n, "formato", QStringLiteral("A4"));
        double l = 210, a = 297;
        if (formato == QLatin1String("A3")) { l = 297; a = 420; }
        else if (formato == QLatin1String("A5")) { l = 148; a = 210; }
        else if (formato == QLatin1String("Carta")) { l = 215.9; a = 279.4; }
        else if (formato == QLatin1String("Oficio")) { l = 215.9; a = 355.6; }
        else if (formato == QLatin1String("Personalizado")) {
            if (!temAtributo(n, "largura") || !temAtributo(n, "altura"))
                throw ErroModelo(n->line, QStringLiteral("página personalizada sem largura e altura"));
        }
        // The named format only supplies defaults, and explicit measures override it one by one:
        // A4 with largura 200 gives 200 x 297. For "Personalizado" both were required above, so
        // the A4 starting values never show through.
        l = numero(n, "largura", l);
        a = numero(n, "altura", a);
        // Swaps only a page that is still upright: A4 becomes 297 x 210, but a size already given
        // as 297 x 210 is left alone instead of being turned back.
        if (atributo(n, "orientacao") == QLatin1String("paisagem") && l < a) std::swap(l, a);
        p.largura = l;
        p.altura = a;
        p.margemEsquerda = numero(n, "margemEsquerda", 10);
        p.margemDireita = numero(n, "margemDireita", 10);
        p.margemSuperior = numero(n, "margemSuperior", 10);
        p.margemInferior = numero(n, "margemInferior", 10);
        p.fonte = atributo(n, "fonte", QStringLiteral("Arial"));
        p.tamanhoFonte = numero(n, "tamanhoFonte", 9);
        // Equality is refused as well: on a page 210 wide, margins of 105 and 105 leave a width of
        // exactly 0. Later width calculations, such as the one in herdaDe, can thus count on a
        // positive printable area.
        if (p.margemEsquerda + p.margemDireita >= p.largura || p.margemSuperior + p.margemInferior >= p.altura)
            throw ErroModelo(n->line, QStringLiteral("as margens não deixam área para imprimir"));
    }

    void leVariaveis(const xmlNode* n) {
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            Variavel v;
            v.nome = atributo(c, "nome");
            v.tipo = tipoValor(atributo(c, "tipo", QStringLiteral("texto")));
            v.categoria = atributo(c, "categoria");
            v.valor = valorTipado(v.tipo, atributoOpt(c, "valor"), c->line);
            m_->variaveis.push_back(v);
        }
    }

    // Attributes not written stay unset rather than false or 0. Shared by styles, text objects and
    // cross tables, which all take the same font attributes.
    static Fonte leFonte(const xmlNode* n) {
        Fonte f;
        if (auto s = atributoOpt(n, "fonte")) f.familia = *s;
        f.tamanho = numeroOpt(n, "tamanho");
        f.negrito = logicoOpt(n, "negrito");
        f.italico = logicoOpt(n, "italico");
        f.sublinhado = logicoOpt(n, "sublinhado");
        f.cor = corOpt(n, "cor");
        f.fundo = corOpt(n, "fundo");
        return f;
    }

    void leEstilos(const xmlNode* n) {
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            Estilo e;
            e.nome = atributo(c, "nome");
            e.fonte = leFonte(c);
            // Looks only at this template's own styles. Repeating a name of the parent's is
            // allowed and is how a template overrides that style, since herdaDe skips names
            // already present.
            if (m_->estilo(e.nome)) throw ErroModelo(c->line, QStringLiteral("estilo repetido: %1").arg(e.nome));
            m_->estilos.push_back(e);
        }
    }

    void leConjuntos(const xmlNode* n) {
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            const QString nome = atributo(c, "nome");
            // Queries and host datasets share one set of names, compared without case: a band
            // refers to its dataset by name alone and could not tell two of them apart.
            if (m_->consulta(nome) || m_->conjuntosHost.contains(nome, Qt::CaseInsensitive))
                throw ErroModelo(c->line, QStringLiteral("conjunto de dados repetido: %1").arg(nome));
            if (nomeNo(c) == QLatin1String("host")) {
                m_->conjuntosHost << nome;
                continue;
            }
            Consulta q;
            q.nome = nome;
            q.mestre = atributo(c, "mestre");
            q.chave = atributo(c, "chave");
            // A key belongs to the link with a master, so it is refused when no master is named.
            // Whether the master exists is left to confere(), because it may be declared further
            // down.
            if (!q.chave.isEmpty() && q.mestre.isEmpty())
                throw ErroModelo(c->line, QStringLiteral("a consulta %1 tem chave e não tem mestre").arg(nome));
            q.linhaXml = c->line;
            for (const xmlNode* p = c->children; p; p = p->next) {
                if (p->type != XML_ELEMENT_NODE) continue;
                if (nomeNo(p) == QLatin1String("sql")) {
                    q.sql = textoNo(p).trimmed();
                } else {
                    Parametro par;
                    par.nome = atributo(p, "nome");
                    if (temAtributo(p, "tipo")) par.tipo = tipoValor(atributo(p, "tipo"));
                    par.expressao = atributo(p, "expressao");
                    par.campoMestre = atributo(p, "campoMestre");
                    // A parameter has one source at most: an expression or a field of the master
                    // row. With neither it is accepted as it is.
                    if (!par.expressao.isEmpty() && !par.campoMestre.isEmpty())
                        throw ErroModelo(p->line, QStringLiteral("o parâmetro %1 tem expressão e campo mestre").arg(par.nome));
                    q.parametros.push_back(par);
                }
            }
            if (q.sql.isEmpty()) throw ErroModelo(c->line, QStringLiteral("consulta %1 sem SQL").arg(nome));
            m_->consultas.push_back(std::move(q));
        }
    }

    // Reads the position for all kinds of object, then the attributes of the kind given by the
    // element's name. Callers filter with ehObjeto first, so a new kind has to be added in both
    // places.
    Objeto leObjeto(const xmlNode* n) {
        Objeto o;
        const QString nome = nomeNo(n);
        o.x = numero(n, "x", 0);
        o.y = numero(n, "y", 0);
        o.largura = numero(n, "largura", 0);
        o.altura = numero(n, "altura", 0);
        o.visivel = atributo(n, "visivel");
        if (nome == QLatin1String("texto")) {
            o.tipo = TipoObjeto::Texto;
            o.texto = textoNo(n);
            o.fonte = leFonte(n);
            o.estilo = atributo(n, "estilo");
            // Only noted here with its line; confere() checks that the style exists.
            if (!o.estilo.isEmpty()) estilosUsados_.push_back({o.estilo, n->line});
            const QString al = atributo(n, "alinhamento");
            if (al == QLatin1String("esquerda")) o.alinhamento = Alinhamento::Esquerda;
            else if (al == QLatin1String("centro")) o.alinhamento = Alinhamento::Centro;
            else if (al == QLatin1String("direita")) o.alinhamento = Alinhamento::Direita;
            else if (al == QLatin1String("justificado")) o.alinhamento = Alinhamento::Justificado;
            const QString ve = atributo(n, "vertical");
            if (ve == QLatin1String("topo")) o.vertical = Vertical::Topo;
            else if (ve == QLatin1String("meio")) o.vertical = Vertical::Meio;
            else if (ve == QLatin1String("base")) o.vertical = Vertical::Base;
            o.quebra = logico(n, "quebra", true);
            o.estica = logico(n, "estica", false);
            // The sides are a list separated by spaces and combined as bits: left 1, top 2, right
            // 4, bottom 8. "esquerda base" gives 1 | 8 = 9, and "todas" gives 15, the same as
            // naming all four. Repeating a side changes nothing.
            const QStringList lados = atributo(n, "borda").split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& l : lados) {
                if (l == QLatin1String("esquerda")) o.bordas |= 1;
                else if (l == QLatin1String("topo")) o.bordas |= 2;
                else if (l == QLatin1String("direita")) o.bordas |= 4;
                else if (l == QLatin1String("base")) o.bordas |= 8;
                else if (l == QLatin1String("todas")) o.bordas |= 15;
            }
            o.espessuraBorda = numero(n, "espessuraBorda", 0.2);
            if (auto c = corOpt(n, "corBorda")) o.corBorda = *c;
            o.formato = atributo(n, "formato");
            o.ocultaZeros = logico(n, "ocultaZeros", false);
            o.recuo = numeroOpt(n, "recuo");
            o.destaque = atributo(n, "destaque");
            o.destaqueNegrito = logicoOpt(n, "destaqueNegrito");
            o.destaqueCor = corOpt(n, "destaqueCor");
            o.destaqueFundo = corOpt(n, "destaqueFundo");
        } else if (nome == QLatin1String("linha")) {
            o.tipo = TipoObjeto::Linha;
            o.espessura = numero(n, "espessura", 0.2);
            if (auto c = corOpt(n, "cor")) o.cor = *c;
            const QString t = atributo(n, "tracado");
            o.tracado = t == QLatin1String("tracejado") ? Qt::DashLine
                        : t == QLatin1String("pontilhado") ? Qt::DotLine
                                                           : Qt::SolidLine;
        } else if (nome == QLatin1String("retangulo")) {
            o.tipo = TipoObjeto::Retangulo;
            o.espessura = numero(n, "espessura", 0.2);
            if (auto c = corOpt(n, "cor")) o.cor = *c;
            o.preenchimento = corOpt(n, "fundo");
        } else if (nome == QLatin1String("imagem")) {
            o.tipo = TipoObjeto::Imagem;
            o.campo = atributo(n, "campo");
            o.proporcional = logico(n, "proporcional", true);
        }
        return o;
    }

    static bool ehObjeto(const QString& nome) {
        return nome == QLatin1String("texto") || nome == QLatin1String("linha") || nome == QLatin1String("retangulo") ||
               nome == QLatin1String("imagem");
    }

    void leAtributosBanda(const xmlNode* n, Banda& b) {
        b.altura = numero(n, "altura", 0);
        b.visivel = atributo(n, "visivel");
        b.estica = logico(n, "estica", false);
        b.novaPagina = logico(n, "novaPagina", false);
        b.indice = atributo(n, "indice");
        b.reimprime = logico(n, "reimprime", false);
        b.linhaXml = n->line;
    }

    // Reads a band that holds objects but no dataset. A footer is accepted only inside a group
    // header, and since it is read as RodapeGrupo the recursion stops after that one level.
    std::unique_ptr<Banda> bandaSimples(const xmlNode* n, TipoBanda tipo) {
        auto b = std::make_unique<Banda>();
        b->tipo = tipo;
        leAtributosBanda(n, *b);
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            const QString nome = nomeNo(c);
            if (ehObjeto(nome)) b->objetos.push_back(leObjeto(c));
            else if (nome == QLatin1String("rodape") && tipo == TipoBanda::CabecalhoGrupo)
                b->rodape = bandaSimples(c, TipoBanda::RodapeGrupo);
        }
        return b;
    }

    // The table's settings live in TabelaCruzada, wrapped in a Banda so that it can stand among
    // the other bands in document order. `mestre` is the data band directly around it, null at the
    // top level.
    std::unique_ptr<Banda> cruzada(const xmlNode* n, const Banda* mestre = nullptr) {
        auto b = std::make_unique<Banda>();
        b->tipo = TipoBanda::TabelaCruzada;
        b->visivel = atributo(n, "visivel");
        b->novaPagina = logico(n, "novaPagina", false);
        b->linhaXml = n->line;
        auto t = std::make_unique<TabelaCruzada>();
        t->conjunto = atributo(n, "conjunto");
        t->linha = atributo(n, "linha");
        t->coluna = atributo(n, "coluna");
        t->valor = atributo(n, "valor");
        t->x = numero(n, "x", 0);
        t->larguraCabecalho = numero(n, "larguraCabecalho", 50);
        t->larguraColuna = numero(n, "larguraColuna", 22);
        t->alturaLinha = numero(n, "alturaLinha", 5);
        t->formato = atributo(n, "formato", QStringLiteral("#,0.00"));
        t->formatoLinha = atributo(n, "formatoLinha");
        t->formatoColuna = atributo(n, "formatoColuna");
        t->tituloCanto = atributo(n, "tituloCanto");
        t->totalLinhas = logico(n, "totalLinhas", false);
        t->totalColunas = logico(n, "totalColunas", false);
        t->ordenaLinhas = logico(n, "ordenaLinhas", true);
        t->ordenaColunas = logico(n, "ordenaColunas", true);
        t->fonte = leFonte(n);
        t->estilo = atributo(n, "estilo");
        if (!t->estilo.isEmpty()) estilosUsados_.push_back({t->estilo, n->line});
        // Column width and row height must be positive, whether written or defaulted; the other
        // measures are not checked here.
        if (t->larguraColuna <= 0 || t->alturaLinha <= 0)
            throw ErroModelo(n->line, QStringLiteral("tabela cruzada sem largura de coluna ou altura de linha"));
        // Repeated on the band so that code reading Banda::conjunto finds the dataset without
        // looking into the table.
        b->conjunto = t->conjunto;
        conjuntosUsados_.push_back({t->conjunto, n->line, mestre});
        b->cruzada = std::move(t);
        return b;
    }

    // Reads a data band and, by recursion, the detail bands inside it. `mestre` is the enclosing
    // data band, null for one in the body. Detail bands, child bands and cross tables all go into
    // `filhos`, which keeps their order in the file.
    std::unique_ptr<Banda> dados(const xmlNode* n, const Banda* mestre) {
        auto b = std::make_unique<Banda>();
        b->tipo = TipoBanda::Dados;
        leAtributosBanda(n, *b);
        b->conjunto = atributo(n, "conjunto");
        b->colunas = inteiro(n, "colunas", 1);
        if (temAtributo(n, "larguraColuna")) b->larguraColuna = numero(n, "larguraColuna", 0);
        b->espacoColuna = numero(n, "espacoColuna", 0);
        b->copias = inteiro(n, "copias", 1);
        // Checked only in confere(), which reads the master's dataset through the pointer. Moving
        // the unique_ptr into its parent's list does not move the Banda itself, so the pointer
        // stays good.
        conjuntosUsados_.push_back({b->conjunto, n->line, mestre});
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            const QString nome = nomeNo(c);
            if (ehObjeto(nome)) {
                b->objetos.push_back(leObjeto(c));
            } else if (nome == QLatin1String("total")) {
                Total t;
                t.nome = atributo(c, "nome");
                const QString f = atributo(c, "funcao", QStringLiteral("soma"));
                t.funcao = f == QLatin1String("conta")    ? FuncaoTotal::Conta
                           : f == QLatin1String("media")  ? FuncaoTotal::Media
                           : f == QLatin1String("minimo") ? FuncaoTotal::Minimo
                           : f == QLatin1String("maximo") ? FuncaoTotal::Maximo
                                                          : FuncaoTotal::Soma;
                t.expressao = atributo(c, "expressao");
                // Counting needs no expression, as it can go by rows alone; the other functions
                // have nothing to work on without one.
                if (t.expressao.isEmpty() && t.funcao != FuncaoTotal::Conta)
                    throw ErroModelo(c->line, QStringLiteral("o total %1 não tem expressão").arg(t.nome));
                const QString z = atributo(c, "zera", QStringLiteral("banda"));
                t.zera = z == QLatin1String("grupo")       ? ZeraTotal::Grupo
                         : z == QLatin1String("pagina")    ? ZeraTotal::Pagina
                         : z == QLatin1String("relatorio") ? ZeraTotal::Relatorio
                                                           : ZeraTotal::Banda;
                // Asks the XML node rather than b->grupos, because the group header may come after
                // the total in the file and would not have been read yet.
                if (t.zera == ZeraTotal::Grupo && !temFilho(n, "cabecalhoGrupo"))
                    throw ErroModelo(c->line, QStringLiteral("o total %1 zera por grupo numa banda sem grupo").arg(t.nome));
                b->totais.push_back(t);
            } else if (nome == QLatin1String("cabecalho")) {
                b->cabecalho = bandaSimples(c, TipoBanda::Cabecalho);
            } else if (nome == QLatin1String("cabecalhoGrupo")) {
                auto g = bandaSimples(c, TipoBanda::CabecalhoGrupo);
                g->condicao = atributo(c, "condicao");
                b->grupos.push_back(std::move(g));
            } else if (nome == QLatin1String("filha")) {
                b->filhos.push_back(bandaSimples(c, TipoBanda::Filha));
            } else if (nome == QLatin1String("dados")) {
                // `colunas` comes from the band's attributes, read before this loop, so the test
                // holds wherever the nested band stands. Child bands are still allowed in a band
                // set in columns.
                if (b->colunas > 1)
                    throw ErroModelo(c->line, QStringLiteral("uma banda em colunas não pode ter detalhes"));
                b->filhos.push_back(dados(c, b.get()));
            } else if (nome == QLatin1String("tabelaCruzada")) {
                // A cross table inside a band may read a detail of its dataset.
                b->filhos.push_back(cruzada(c, b.get()));
            } else if (nome == QLatin1String("preenchimento")) {
                b->preenchimento = bandaSimples(c, TipoBanda::Preenchimento);
                b->preencheAte = inteiro(c, "ate", 0);
            } else if (nome == QLatin1String("rodape")) {
                b->rodape = bandaSimples(c, TipoBanda::Rodape);
            }
        }
        // The column width has no default and is not worked out from the page: a band with colunas
        // 3 must state it, one with a single column need not.
        if (b->colunas > 1 && !b->larguraColuna)
            throw ErroModelo(n->line, QStringLiteral("banda em %1 colunas sem larguraColuna").arg(b->colunas));
        return b;
    }

    static bool temFilho(const xmlNode* n, const char* nome) {
        for (const xmlNode* c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) return true;
        return false;
    }

    void leBandas(const xmlNode* n) {
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            const QString nome = nomeNo(c);
            // For bands that may occur once: a destination already filled means a second element
            // of the same name, reported at the line of the second. Data bands and cross tables
            // may repeat, and go to `corpo` in file order.
            auto unica = [&](std::unique_ptr<Banda>& destino, TipoBanda tipo) {
                if (destino) throw ErroModelo(c->line, QStringLiteral("banda %1 repetida").arg(nome));
                destino = bandaSimples(c, tipo);
            };
            if (nome == QLatin1String("titulo")) unica(m_->titulo, TipoBanda::Titulo);
            else if (nome == QLatin1String("cabecalhoPagina")) unica(m_->cabecalhoPagina, TipoBanda::CabecalhoPagina);
            else if (nome == QLatin1String("rodapePagina")) unica(m_->rodapePagina, TipoBanda::RodapePagina);
            else if (nome == QLatin1String("sumario")) unica(m_->sumario, TipoBanda::Sumario);
            else if (nome == QLatin1String("dados")) m_->corpo.push_back(dados(c, nullptr));
            else if (nome == QLatin1String("tabelaCruzada")) m_->corpo.push_back(cruzada(c));
        }
    }

    // References that the schema cannot check.
    void confere() {
        // Only styles defined in this same template count, since the parent's have not been merged
        // at this point.
        for (const auto& [estilo, linha] : estilosUsados_)
            if (!m_->estilo(estilo)) throw ErroModelo(linha, QStringLiteral("estilo não definido: %1").arg(estilo));
        for (const auto& q : m_->consultas) {
            if (q.mestre.isEmpty()) continue;
            // A master must be another query of this template: naming itself or a host dataset is
            // refused.
            if (q.mestre.compare(q.nome, Qt::CaseInsensitive) == 0 || !m_->consulta(q.mestre))
                throw ErroModelo(q.linhaXml, QStringLiteral("a consulta %1 tem um mestre inválido: %2").arg(q.nome, q.mestre));
        }
        for (const auto& u : conjuntosUsados_) {
            const Consulta* q = m_->consulta(u.nome);
            if (!q) continue;  // a dataset of the host (or of the parent template)
            if (!q->mestre.isEmpty()) {
                // A detail must sit directly inside a band of its master. If "itens" has "pedidos"
                // as master, a band on "itens" passes inside one on "pedidos", but fails in the
                // body (no enclosing band) or when a band on a third dataset stands between them.
                if (!u.mestre || u.mestre->conjunto.compare(q->mestre, Qt::CaseInsensitive) != 0)
                    throw ErroModelo(u.linha, QStringLiteral("o conjunto %1 é detalhe de %2 e precisa estar dentro da banda dele")
                                                  .arg(q->nome, q->mestre));
            }
        }
    }

    // One use of a dataset by a band. `mestre` does not own the band; it points into the model
    // held by m_, so it is valid only until le() hands the model over.
    struct Uso {
        QString nome;
        int linha;
        const Banda* mestre;
    };
    std::unique_ptr<ModeloRelatorio> m_;
    std::vector<std::pair<QString, int>> estilosUsados_;
    std::vector<Uso> conjuntosUsados_;
};

}  // namespace

// Throws ErroModelo on every failure it detects, and otherwise returns a model that the caller
// owns. The parent named in the template is neither loaded nor merged here.
std::unique_ptr<ModeloRelatorio> CarregaModelo(const QByteArray& xml) {
    Esquema& esquema = Esquema::instancia();
    if (!esquema.schema()) throw ErroModelo(0, QStringLiteral("o esquema dos modelos de relatório não pôde ser lido"));

    Erros erros;
    xmlParserCtxtPtr ctx = xmlNewParserCtxt();
    if (!ctx) throw ErroModelo(0, QStringLiteral("sem memória para ler o modelo"));
    // NONET keeps the parser from fetching anything over the network, and the other two flags stop
    // libxml2 from printing its messages, as the error is picked up from the context below.
    xmlDocPtr doc = xmlCtxtReadMemory(ctx, xml.constData(), xml.size(), "modelo.xml", "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Has to happen before the context is freed, since the error belongs to it. The document does
    // not, and outlives the context.
    if (!doc) coletaErro(&erros, xmlCtxtGetLastError(ctx));
    xmlFreeParserCtxt(ctx);
    if (!doc) {
        if (erros.mensagem.isEmpty()) erros.mensagem = QStringLiteral("o modelo não é um XML válido");
        throw ErroModelo(erros.linha, erros.mensagem);
    }

    // Frees the document on the normal return and on each throw below, including those from
    // Leitor. The model can outlive it because its texts are copied into QString while reading.
    struct Libera {
        xmlDocPtr d;
        ~Libera() { xmlFreeDoc(d); }
    } libera{doc};

    {
        // The inner block ends the lock with the validation, so building the model does not hold
        // up other threads.
        std::lock_guard<std::mutex> g(esquema.trava);
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(esquema.schema());
        if (!vc) throw ErroModelo(0, QStringLiteral("sem memória para validar o modelo"));
        xmlSchemaSetValidStructuredErrors(vc, coletaErroSchema, &erros);
        const int r = xmlSchemaValidateDoc(vc, doc);
        xmlSchemaFreeValidCtxt(vc);
        // Positive means that the document breaks the schema, negative an internal failure of the
        // validator; both stop the load. The fallback text serves when no message was collected.
        if (r != 0) {
            if (erros.mensagem.isEmpty()) erros.mensagem = QStringLiteral("o modelo não segue o esquema");
            throw ErroModelo(erros.linha, erros.mensagem);
        }
    }

    // Runs only on a tree that passed the schema, which is why Leitor skips unknown elements
    // silently and checks mainly the rules that tie several attributes or elements together.
    Leitor leitor;
    return leitor.le(xmlDocGetRootElement(doc));
}

}  // namespace zorv::rel
