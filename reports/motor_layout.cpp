#include "motor_layout.h"

#include "formatos.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace zorv::rel {

SqlPosicional ConverteParametros(const QString& sql) {
    SqlPosicional r;
    const int n = sql.size();
    r.sql.reserve(n);
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            r.sql += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            r.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            r.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$'))) ++j;
            r.nomes << sql.mid(i + 1, j - i - 1);
            r.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        r.sql += c;
        ++i;
    }
    return r;
}

namespace {

struct EstadoTotal {
    const Total* def = nullptr;
    Moeda soma;
    qint64 conta = 0;
    QVariant minimo, maximo;
    void zera() {
        soma = Moeda();
        conta = 0;
        minimo = maximo = QVariant();
    }
    QVariant valor() const {
        switch (def->funcao) {
        case FuncaoTotal::Soma: return comoDecimal(soma, 2);
        case FuncaoTotal::Conta: return conta;
        case FuncaoTotal::Media:
            return conta ? comoDecimal(soma.dividido(Moeda::deInteiro(conta), Arredondamento::MeioAcima), 4)
                         : comoDecimal(Moeda(), 2);
        case FuncaoTotal::Minimo: return minimo;
        case FuncaoTotal::Maximo: return maximo;
        }
        return {};
    }
};

struct Montada {
    std::vector<Item> itens;  // y relative to the band's top
    double altura = 0;
};

struct FonteResolvida {
    int indice = 0;
    QColor cor = Qt::black;
    std::optional<QColor> fundo;
};

struct Indice {
    QString texto;
    int pagina;
    float y;
    int nivel;
};

}  // namespace

struct MotorLayout::Impl {
    const ModeloRelatorio& m;
    Avaliador& av;
    FontesDados fontes;
    DocumentoPreparado* doc = nullptr;

    // page geometry (units)
    double largura = 0, altura = 0, margemE = 0, margemD = 0, margemS = 0, margemI = 0;
    double alturaRodape = 0;

    // flow
    int primeiraPagina = 0;  // index in doc of this report's first page
    int pagina = -1;         // index in doc of the current page
    size_t itensPorPagina = 0;  // the most items a page of the run has held
    double y = 0;
    double yCorpo = 0;       // y where the body of the current page starts
    bool montandoPagina = false;
    std::vector<std::function<void()>> reimpressoes;

    // data
    std::unordered_map<QString, ConjuntoPtr> conjuntos;  // top-level, by lower-case name
    std::map<QString, EstadoTotal> totais;               // by lower-case name
    QSet<QString> ausentes;                              // names no dataset answers to
    // Details read once (a query with `chave`): their rows by key value.
    struct DetalheAgrupado {
        QHash<QString, ConjuntoPtr> porChave;
        ConjuntoPtr vazio;
    };
    std::unordered_map<const Consulta*, DetalheAgrupado> agrupados;
    // Top-level queries read row by row (see FontesDados::cursor), and
    // their open cursors by lower-case name.
    std::set<const Consulta*> porCursor;
    std::unordered_map<QString, std::shared_ptr<CursorConjunto>> cursores;

    // caches
    std::unordered_map<const Objeto*, Avaliador::TextoCompilado> textos;
    std::unordered_map<const Objeto*, FonteResolvida> fontesObj;
    std::unordered_map<const Objeto*, FonteResolvida> fontesDestaque;
    QHash<QByteArray, std::shared_ptr<const QImage>> imagens;

    std::vector<Indice> indices;

    SaidaPaginas saida;
    ProgressoRelatorio progresso;
    bool entregues = false;  // pages already handed to the output in this run
    bool faltaTotal = false;  // a page finished before the page count was known needed it

    Impl(const ModeloRelatorio& mod, Avaliador& a, FontesDados f) : m(mod), av(a), fontes(std::move(f)) {}

    [[noreturn]] void falha(int linha, const QString& msg) const {
        throw ErroRelatorio(linha > 0 ? QStringLiteral("Modelo de relatório, linha %1: %2").arg(linha).arg(msg) : msg);
    }

    // ---- datasets ---------------------------------------------------------

    QVariant valorParametro(const QVariant& v, const std::optional<TipoValor>& tipo) {
        if (!v.isValid() || v.isNull()) return QVariant();
        if (ehDecimal(v)) {
            const Decimal d = decimalDe(v);
            return QString::fromStdString(d.valor.texto(4));
        }
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
        if (v.typeId() == QMetaType::Double) {
            const double x = v.toDouble();
            if (x == std::floor(x) && std::fabs(x) < 9e15) return static_cast<qlonglong>(x);
        }
        if (!tipo) return v;
        switch (*tipo) {
        case TipoValor::Inteiro: return v.toLongLong();
        case TipoValor::Texto: return FormataValor(v);
        case TipoValor::Data:
            if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
            if (v.typeId() == QMetaType::QString) return QDate::fromString(v.toString(), Qt::ISODate);
            return v;
        default: return v;
        }
    }

    ConjuntoPtr executaConsulta(const Consulta& q, const Conjunto* mestre, int linhaMestre) {
        const SqlPosicional sp = ConverteParametros(q.sql);
        const QVariantList valores = valoresConsulta(q, sp, mestre, linhaMestre);
        try {
            return fontes.consulta(q.nome, sp.sql, valores);
        } catch (const std::exception& e) {
            falha(q.linhaXml, QStringLiteral("erro na consulta %1: %2").arg(q.nome, QString::fromUtf8(e.what())));
        }
    }

    std::shared_ptr<CursorConjunto> abreCursor(const Consulta& q) {
        const SqlPosicional sp = ConverteParametros(q.sql);
        const QVariantList valores = valoresConsulta(q, sp, nullptr, -1);
        try {
            std::shared_ptr<CursorConjunto> c = fontes.cursor(q.nome, sp.sql, valores);
            c->le(0);
            return c;
        } catch (const std::exception& e) {
            falha(q.linhaXml, QStringLiteral("erro na consulta %1: %2").arg(q.nome, QString::fromUtf8(e.what())));
        }
    }

    QVariantList valoresConsulta(const Consulta& q, const SqlPosicional& sp, const Conjunto* mestre, int linhaMestre) {
        QVariantList valores;
        for (const QString& nome : sp.nomes) {
            const Parametro* par = nullptr;
            for (const auto& p : q.parametros)
                if (p.nome.compare(nome, Qt::CaseInsensitive) == 0) par = &p;
            QVariant v;
            try {
                if (par && !par->expressao.isEmpty()) {
                    v = av.avalia(par->expressao);
                } else {
                    const QString campo = par && !par->campoMestre.isEmpty() ? par->campoMestre : nome;
                    if (mestre && mestre->indice(campo) >= 0) v = mestre->valor(linhaMestre, campo);
                    else if (par && !par->campoMestre.isEmpty())
                        falha(q.linhaXml, QStringLiteral("campo mestre desconhecido: %1").arg(campo));
                    else v = av.variavel(nome);
                }
            } catch (const ErroExpressao& e) {
                falha(q.linhaXml, e.mensagem());
            }
            valores << valorParametro(v, par ? par->tipo : std::nullopt);
        }
        return valores;
    }

    // A top-level dataset (template query without master, or the host's).
    ConjuntoPtr conjuntoTopo(const QString& nome, int linha) {
        const QString k = nome.toLower();
        auto it = conjuntos.find(k);
        if (it != conjuntos.end()) return it->second;
        if (linha < 0 && ausentes.contains(k)) return nullptr;
        ConjuntoPtr c;
        if (const Consulta* q = m.consulta(nome)) {
            if (!q->mestre.isEmpty()) return nullptr;
            if (porCursor.count(q)) {
                auto cur = abreCursor(*q);
                cursores[k] = cur;
                c = cur->conjunto();
            } else {
                c = executaConsulta(*q, nullptr, -1);
            }
        } else if (fontes.host) {
            c = fontes.host(nome);
        }
        if (!c) {
            if (linha >= 0) falha(linha, QStringLiteral("conjunto de dados desconhecido: %1").arg(nome));
            ausentes.insert(k);
            return nullptr;
        }
        conjuntos[k] = c;
        const int s = av.slot(nome);
        av.posiciona(s, c.get(), c->tamanho() > 0 ? 0 : -1);
        return c;
    }

    static QString textoChave(const QVariant& v) {
        if (!v.isValid() || v.isNull()) return QString();
        if (ehDecimal(v)) return QString::fromStdString(decimalDe(v).valor.texto(4));
        return v.toString();
    }

    // A detail with `chave`: the query runs once, its rows parted by the key
    // (each part keeps the query's order).
    const DetalheAgrupado& detalheAgrupado(const Consulta& q) {
        auto it = agrupados.find(&q);
        if (it != agrupados.end()) return it->second;
        ConjuntoPtr todos = executaConsulta(q, nullptr, -1);
        const int k = todos->indice(q.chave);
        if (k < 0) falha(q.linhaXml, QStringLiteral("a consulta %1 não tem a coluna %2").arg(q.nome, q.chave));
        DetalheAgrupado g;
        // The parts are copies of an empty set (the names and their index
        // shared); the rows move into them when no one else holds the query's.
        auto prototipo = std::make_shared<Conjunto>();
        prototipo->nome = todos->nome;
        prototipo->defineCampos(todos->campos);
        g.vazio = prototipo;
        auto proprio = todos.use_count() == 1 ? std::const_pointer_cast<Conjunto>(todos) : nullptr;
        QHash<QString, std::shared_ptr<Conjunto>> partes;
        for (int i = 0; i < todos->tamanho(); ++i) {
            const QString chave = textoChave(todos->valor(i, k));
            auto& parte = partes[chave];
            if (!parte) parte = std::make_shared<Conjunto>(*prototipo);
            auto& linha = todos->linhas[static_cast<size_t>(i)];
            parte->adiciona(proprio ? std::move(proprio->linhas[static_cast<size_t>(i)]) : linha);
        }
        todos.reset();
        proprio.reset();
        for (auto p = partes.begin(); p != partes.end(); ++p) g.porChave.insert(p.key(), p.value());
        return agrupados.emplace(&q, std::move(g)).first->second;
    }

    // The rows of a data band: its own query under the current master row
    // (or its part of a detail read once), or a top-level dataset.
    ConjuntoPtr conjuntoDaBanda(const QString& nome, int linha) {
        const Consulta* q = m.consulta(nome);
        if (q && !q->mestre.isEmpty()) {
            const int s = av.slotExistente(q->mestre);
            const Conjunto* mestre = s >= 0 ? av.conjunto(s) : nullptr;
            if (!q->chave.isEmpty()) {
                const DetalheAgrupado& g = detalheAgrupado(*q);
                if (!mestre || mestre->indice(q->chave) < 0)
                    falha(q->linhaXml, QStringLiteral("o mestre %1 não tem o campo %2").arg(q->mestre, q->chave));
                return g.porChave.value(textoChave(mestre->valor(av.linhaAtual(s), q->chave)), g.vazio);
            }
            return executaConsulta(*q, mestre, s >= 0 ? av.linhaAtual(s) : -1);
        }
        return conjuntoTopo(nome, linha);
    }

    // ---- fonts --------------------------------------------------------------

    FonteResolvida resolveFonte(Fonte f, const QString& estilo, bool destaque, const Objeto* o) {
        if (!estilo.isEmpty())
            if (const Estilo* e = m.estilo(estilo)) f.herda(e->fonte);
        if (destaque && o) {
            if (o->destaqueNegrito) f.negrito = *o->destaqueNegrito;
            if (o->destaqueCor) f.cor = *o->destaqueCor;
            if (o->destaqueFundo) f.fundo = *o->destaqueFundo;
        }
        FonteResolvida r;
        r.indice = doc->fonte(FonteRelatorio(f.familia.value_or(m.pagina.fonte), f.tamanho.value_or(m.pagina.tamanhoFonte),
                                             f.negrito.value_or(false), f.italico.value_or(false),
                                             f.sublinhado.value_or(false)));
        r.cor = f.cor.value_or(QColor(Qt::black));
        r.fundo = f.fundo;
        return r;
    }

    const FonteResolvida& fonteDe(const Objeto& o, bool destaque) {
        auto& cache = destaque ? fontesDestaque : fontesObj;
        auto it = cache.find(&o);
        if (it != cache.end()) return it->second;
        return cache.emplace(&o, resolveFonte(o.fonte, o.estilo, destaque, &o)).first->second;
    }

    // ---- building bands --------------------------------------------------------

    bool condicao(const QString& expr, int linha) {
        if (expr.isEmpty()) return true;
        try {
            return av.avaliaCondicao(expr);
        } catch (const ErroExpressao& e) {
            falha(linha, e.mensagem());
        }
    }

    std::shared_ptr<const QImage> imagemDe(const QVariant& v) {
        if (v.typeId() != QMetaType::QByteArray) return nullptr;
        const QByteArray dados = v.toByteArray();
        if (dados.isEmpty()) return nullptr;
        const QByteArray chave = QCryptographicHash::hash(dados, QCryptographicHash::Sha1);
        auto it = imagens.constFind(chave);
        if (it != imagens.constEnd()) return *it;
        auto img = std::make_shared<QImage>();
        if (!img->loadFromData(dados)) img.reset();
        imagens.insert(chave, img);
        return img;
    }

    // `projeto`: the body width the object's band was drawn for (0: as
    // drawn); an object that reaches its right edge follows the page's.
    void montaObjeto(const Objeto& o, double xOff, Montada& mb, OrigemItem origem, int linhaBanda, double projeto = 0) {
        if (!condicao(o.visivel, linhaBanda)) return;
        Item it;
        it.origem = origem;
        it.x = static_cast<float>(margemE + mmParaUnidades(xOff + o.x));
        it.y = static_cast<float>(mmParaUnidades(o.y));
        it.largura = static_cast<float>(mmParaUnidades(o.largura));
        if (projeto > 0 && std::abs(o.x + o.largura - projeto) < 0.5) {
            const double folga = (largura - margemE - margemD) - mmParaUnidades(projeto);
            if (o.x < 0.5) it.largura = static_cast<float>(std::max(0.0, it.largura + folga));
            else it.x = static_cast<float>(it.x + folga);
        }
        it.altura = static_cast<float>(mmParaUnidades(o.altura));
        switch (o.tipo) {
        case TipoObjeto::Texto: {
            auto tc = textos.find(&o);
            if (tc == textos.end()) {
                try {
                    tc = textos.emplace(&o, av.compilaTexto(o.texto)).first;
                } catch (const ErroExpressao& e) {
                    falha(linhaBanda, e.mensagem());
                }
            }
            QVariant valor;
            bool deferido = false;
            try {
                it.texto = av.expande(tc->second, o.formato, o.ocultaZeros, &valor, &deferido);
            } catch (const ErroExpressao& e) {
                falha(linhaBanda, e.mensagem());
            }
            const bool destaque = !o.destaque.isEmpty() && condicao(o.destaque, linhaBanda);
            const FonteResolvida& f = fonteDe(o, destaque);
            it.fonte = static_cast<qint16>(f.indice);
            it.cor = f.cor.rgba();
            if (f.fundo) {
                it.temFundo = true;
                it.fundo = f.fundo->rgba();
            }
            it.bordas = static_cast<quint8>(o.bordas);
            it.espessura = static_cast<float>(mmParaUnidades(o.espessuraBorda));
            it.corBorda = o.corBorda.rgba();
            it.alinhamento = static_cast<quint8>(o.alinhamento.value_or(Alinhamento::Esquerda));
            it.recuo = static_cast<float>(mmParaUnidades(o.recuo.value_or(0.5)));
            it.deferido = deferido;
            if (tc->second.unicaExpressao && ehNumerico(valor)) {
                it.numero = valorNumerico(valor);
                it.formato = o.formato;
                for (const auto& s : tc->second.segmentos)
                    if (!s.formato.isEmpty()) it.formato = s.formato;
            }
            const int vert = static_cast<int>(o.vertical.value_or(Vertical::Topo));
            it.vertical = static_cast<quint8>(vert);
            it.quebra = o.quebra;
            const double recuoV = mmParaUnidades(0.25);
            const double necessaria = DistribuiTexto(it, doc->fonte(it.fonte), o.quebra, vert, recuoV);
            if (o.estica && necessaria > it.altura) {
                it.altura = static_cast<float>(necessaria);
                DistribuiTexto(it, doc->fonte(it.fonte), o.quebra, vert, recuoV);
            }
            break;
        }
        case TipoObjeto::Linha:
            it.tipo = TipoItem::Linha;
            it.cor = o.cor.rgba();
            it.espessura = static_cast<float>(mmParaUnidades(o.espessura));
            it.tracado = o.tracado;
            break;
        case TipoObjeto::Retangulo:
            it.tipo = TipoItem::Retangulo;
            it.cor = o.cor.rgba();
            it.espessura = static_cast<float>(mmParaUnidades(o.espessura));
            if (o.preenchimento) {
                it.temFundo = true;
                it.fundo = o.preenchimento->rgba();
            }
            break;
        case TipoObjeto::Imagem: {
            it.tipo = TipoItem::Imagem;
            QVariant v;
            try {
                v = av.avalia(o.campo);
            } catch (const ErroExpressao& e) {
                falha(linhaBanda, e.mensagem());
            }
            it.imagem = imagemDe(v);
            if (!it.imagem) return;
            if (o.proporcional && it.imagem->width() > 0 && it.imagem->height() > 0) {
                const double ri = double(it.imagem->width()) / it.imagem->height();
                const double rc = double(it.largura) / std::max(1.0f, it.altura);
                if (ri > rc) {
                    const float h = static_cast<float>(it.largura / ri);
                    it.y += (it.altura - h) / 2;
                    it.altura = h;
                } else {
                    const float w = static_cast<float>(it.altura * ri);
                    it.x += (it.largura - w) / 2;
                    it.largura = w;
                }
            }
            break;
        }
        }
        mb.itens.push_back(std::move(it));
    }

    Montada monta(const Banda& b, double xOff, OrigemItem origem) {
        Montada mb;
        mb.altura = mmParaUnidades(b.altura);
        for (const Objeto& o : b.objetos) montaObjeto(o, xOff, mb, origem, b.linhaXml, b.larguraProjeto);
        for (const Item& it : mb.itens) {
            const double fundo = it.tipo == TipoItem::Linha ? it.y + std::max(0.0f, it.altura) : it.y + it.altura;
            if (fundo > mb.altura) mb.altura = fundo;
        }
        return mb;
    }

    void coloca(Montada& mb, double yTopo) {
        PaginaPreparada& pg = doc->paginas[static_cast<size_t>(pagina)];
        const float dy = static_cast<float>(yTopo);
        for (Item& it : mb.itens) {
            it.y += dy;
            for (auto& l : it.linhas) l.base += dy;
            pg.itens.push_back(std::move(it));
        }
        mb.itens.clear();
    }

    // ---- pages ---------------------------------------------------------------

    double limite() const { return altura - margemI - alturaRodape; }
    bool algoNoCorpo() const { return y > yCorpo + 0.5; }

    void indice(const QString& expr, int nivel, int linha) {
        if (expr.isEmpty()) return;
        QVariant v;
        try {
            v = av.avalia(expr);
        } catch (const ErroExpressao& e) {
            falha(linha, e.mensagem());
        }
        indices.push_back({FormataValor(v), pagina, static_cast<float>(y), nivel});
    }

    // Prints a band at the current position, breaking the page first when it
    // does not fit (unless nothing but headers is on the page).
    void imprime(const Banda& b, double xOff = 0, OrigemItem origem = OrigemItem::Corpo, bool quebraAntes = false) {
        if (!condicao(b.visivel, b.linhaXml)) return;
        if (!montandoPagina && quebraAntes && algoNoCorpo()) quebra();
        Montada mb = monta(b, xOff, origem);
        if (!montandoPagina && y + mb.altura > limite() + 0.5 && algoNoCorpo()) {
            quebra();
            mb = monta(b, xOff, origem);
        }
        coloca(mb, y);
        y += mb.altura;
    }

    void imprimeRodapePagina() {
        if (!m.rodapePagina) return;
        if (!condicao(m.rodapePagina->visivel, m.rodapePagina->linhaXml)) return;
        Montada mb = monta(*m.rodapePagina, 0, OrigemItem::RodapePagina);
        coloca(mb, altura - margemI - mb.altura);
    }

    void novaPagina() {
        PaginaPreparada pg;
        pg.largura = static_cast<float>(largura);
        pg.altura = static_cast<float>(altura);
        // Room for as many items as the fullest page so far, instead of
        // growing (and moving every item) eight times a page.
        pg.itens.reserve(itensPorPagina);
        doc->paginas.push_back(std::move(pg));
        pagina = static_cast<int>(doc->paginas.size()) - 1;
        av.pagina = pagina - primeiraPagina + 1;
        y = margemS;
        for (auto& [nome, t] : totais)
            if (t.def->zera == ZeraTotal::Pagina) {
                t.zera();
                av.defineTotal(t.def->nome, t.valor());
            }
        montandoPagina = true;
        const bool primeira = pagina == primeiraPagina;
        if (primeira && m.titulo && m.tituloAntesCabecalho) imprime(*m.titulo);
        if (m.cabecalhoPagina) imprime(*m.cabecalhoPagina, 0, OrigemItem::CabecalhoPagina);
        if (primeira && m.titulo && !m.tituloAntesCabecalho) imprime(*m.titulo);
        for (auto& r : reimpressoes) r();
        montandoPagina = false;
        yCorpo = y;
    }

    void quebra() {
        imprimeRodapePagina();
        concluiPagina();
        novaPagina();
    }

    // The current page is finished: a streamed run hands it to the output
    // and drops its items. Once a text has asked for the page count while
    // it is unknown (an expression, or the mark of a text), pages are only
    // dropped: the run will be laid out again knowing it.
    void concluiPagina() {
        if (pagina < 0) return;
        PaginaPreparada& pg = doc->paginas[static_cast<size_t>(pagina)];
        itensPorPagina = std::max(itensPorPagina, pg.itens.size());
        if (!saida.pagina) return;
        const bool conhecido = av.totalPaginas > 0;
        if (!conhecido && (av.usouTotalPaginas ||
                           std::any_of(pg.itens.begin(), pg.itens.end(), [](const Item& it) { return it.deferido; })))
            faltaTotal = true;
        if (conhecido || !faltaTotal) {
            if (conhecido) marcaTotalPaginas(pg);
            saida.pagina(*doc, pagina);
            entregues = true;
        }
        std::vector<Item>().swap(pg.itens);
    }

    void marcaTotalPaginas(PaginaPreparada& pg) {
        const QString totalTexto = QString::number(av.totalPaginas);
        for (Item& it : pg.itens) {
            if (!it.deferido) continue;
            it.texto.replace(QChar(kMarcaTotalPaginas), totalTexto);
            it.deferido = false;
            DistribuiTexto(it, doc->fonte(it.fonte), it.quebra, it.vertical, mmParaUnidades(0.25));
        }
    }

    // ---- totals --------------------------------------------------------------

    void iniciaTotais(const Banda& b, ZeraTotal escopo) {
        for (const Total& t : b.totais) {
            EstadoTotal& e = totais[t.nome.toLower()];
            const bool novo = e.def != &t;
            e.def = &t;
            if (novo || t.zera == escopo) {
                e.zera();
                av.defineTotal(t.nome, e.valor());
            }
        }
    }

    void acumula(const Banda& b) {
        for (const Total& t : b.totais) {
            EstadoTotal& e = totais[t.nome.toLower()];
            QVariant v;
            if (!t.expressao.isEmpty()) {
                try {
                    v = av.avalia(t.expressao);
                } catch (const ErroExpressao& x) {
                    falha(b.linhaXml, x.mensagem());
                }
            }
            if (t.funcao == FuncaoTotal::Conta) {
                if (t.expressao.isEmpty() || !(v.isNull() || !v.isValid())) ++e.conta;
            } else if (auto n = valorNumerico(v)) {
                e.soma += *n;
                ++e.conta;
                if (!e.minimo.isValid() || comparaValores(v, e.minimo) < 0) e.minimo = v;
                if (!e.maximo.isValid() || comparaValores(v, e.maximo) > 0) e.maximo = v;
            } else if (v.isValid() && !v.isNull()) {
                if (!e.minimo.isValid() || comparaValores(v, e.minimo) < 0) e.minimo = v;
                if (!e.maximo.isValid() || comparaValores(v, e.maximo) > 0) e.maximo = v;
            }
            av.defineTotal(t.nome, e.valor());
        }
    }

    // ---- data bands ----------------------------------------------------------

    void processaFilho(const Banda& f, int nivel) {
        switch (f.tipo) {
        case TipoBanda::Filha: imprime(f, 0, OrigemItem::Corpo, f.novaPagina); break;
        case TipoBanda::Dados: processaDados(f, nivel); break;
        case TipoBanda::TabelaCruzada: processaCruzada(f); break;
        default: break;
        }
    }

    bool ehDetalhe(const QString& conjunto) const {
        const Consulta* q = m.consulta(conjunto);
        return q && !q->mestre.isEmpty();
    }

    // One row band: breaks the page when asked or when it does not fit, then
    // counts the row in the totals (on the page where it lands) and places it.
    void imprimeLinha(const Banda& b, bool quebraAntes, bool acumular, int nivel) {
        if (!condicao(b.visivel, b.linhaXml)) return;
        if (quebraAntes && algoNoCorpo()) quebra();
        const bool comTotais = acumular && !b.totais.empty();
        Montada mb = monta(b, 0, OrigemItem::Corpo);
        if (y + mb.altura > limite() + 0.5 && algoNoCorpo()) {
            quebra();
            if (!comTotais) mb = monta(b, 0, OrigemItem::Corpo);
        }
        if (comTotais) {
            acumula(b);
            mb = monta(b, 0, OrigemItem::Corpo);
        }
        indice(b.indice, nivel, b.linhaXml);
        coloca(mb, y);
        y += mb.altura;
    }

    void processaDados(const Banda& b, int nivel) {
        // The band's visibility is a condition on each row (imprimeLinha).
        ConjuntoPtr c = conjuntoDaBanda(b.conjunto, b.linhaXml);
        if (!c) falha(b.linhaXml, QStringLiteral("conjunto de dados desconhecido: %1").arg(b.conjunto));
        const bool detalhe = ehDetalhe(b.conjunto);
        const int s = av.slot(b.conjunto);
        const int linhaAnterior = av.linha;
        iniciaTotais(b, ZeraTotal::Banda);
        // A dataset read through a cursor: row i is read when the loop
        // reaches it, and only the row before it (the groups' footers, the
        // band's footer and the summary read it) is kept.
        CursorConjunto* cursor = nullptr;
        if (!detalhe) {
            auto cu = cursores.find(b.conjunto.toLower());
            if (cu != cursores.end() && cu->second->conjunto() == c) cursor = cu->second.get();
        }
        auto existe = [&](int i) {
            if (!cursor) return i < c->tamanho();
            if (!cursor->le(i)) return false;
            cursor->conjunto()->descartaAntes(i - 1);
            return true;
        };
        int n = cursor ? -1 : c->tamanho();
        const size_t baseReimpressao = reimpressoes.size();
        const int nGrupos = static_cast<int>(b.grupos.size());

        if (existe(0) && b.cabecalho) {
            av.posiciona(s, c.get(), 0);
            av.linha = 1;
            imprime(*b.cabecalho, 0, OrigemItem::Corpo, b.cabecalho->novaPagina);
            if (b.cabecalho->reimprime) {
                const Banda* cab = b.cabecalho.get();
                reimpressoes.push_back([this, cab] { imprime(*cab); });
            }
        }

        std::vector<QVariant> valores(static_cast<size_t>(nGrupos));
        std::vector<size_t> posReimpressaoGrupo(static_cast<size_t>(nGrupos), reimpressoes.size());
        auto fechaGrupos = [&](int desde, int linhaAnt) {
            av.posiciona(s, c.get(), linhaAnt);
            av.linha = linhaAnt + 1;
            for (int g = nGrupos - 1; g >= desde; --g) {
                const Banda& gb = *b.grupos[static_cast<size_t>(g)];
                if (gb.rodape) imprime(*gb.rodape, 0, OrigemItem::Corpo, gb.rodape->novaPagina);
                if (reimpressoes.size() > posReimpressaoGrupo[static_cast<size_t>(g)])
                    reimpressoes.resize(posReimpressaoGrupo[static_cast<size_t>(g)]);
            }
        };

        const bool grade = b.colunas > 1;
        const double larguraCol = b.larguraColuna.value_or(0) + b.espacoColuna;
        int coluna = 0;
        double yLinha = 0, alturaLinha = 0;

        int i = 0;
        for (; existe(i); ++i) {
            if (nivel == 0 && progresso && !progresso(i, n)) throw RelatorioCancelado();
            av.posiciona(s, c.get(), i);
            av.linha = i + 1;
            int mudou = nGrupos;
            for (int g = 0; g < nGrupos; ++g) {
                QVariant v;
                try {
                    v = av.avalia(b.grupos[static_cast<size_t>(g)]->condicao);
                } catch (const ErroExpressao& e) {
                    falha(b.grupos[static_cast<size_t>(g)]->linhaXml, e.mensagem());
                }
                if (mudou == nGrupos && (i == 0 || !valoresIguais(v, valores[static_cast<size_t>(g)]))) mudou = g;
                valores[static_cast<size_t>(g)] = v;
            }
            if (i > 0 && mudou < nGrupos) {
                if (grade && coluna > 0) {
                    y = yLinha + alturaLinha;
                    coluna = 0;
                }
                fechaGrupos(mudou, i - 1);
                av.posiciona(s, c.get(), i);
                av.linha = i + 1;
            }
            if (mudou < nGrupos) {
                for (const Total& t : b.totais)
                    if (t.zera == ZeraTotal::Grupo) {
                        EstadoTotal& e = totais[t.nome.toLower()];
                        e.zera();
                        av.defineTotal(t.nome, e.valor());
                    }
                for (int g = mudou; g < nGrupos; ++g) {
                    const Banda& gb = *b.grupos[static_cast<size_t>(g)];
                    imprime(gb, 0, OrigemItem::Corpo, gb.novaPagina && i > 0);
                    indice(gb.indice, nivel + g, gb.linhaXml);
                    posReimpressaoGrupo[static_cast<size_t>(g)] = reimpressoes.size();
                    if (gb.reimprime) {
                        const Banda* gp = &gb;
                        reimpressoes.push_back([this, gp] { imprime(*gp); });
                    }
                }
            }

            if (grade) {
                // Label grid: across the columns, then down.
                if (!condicao(b.visivel, b.linhaXml)) continue;
                acumula(b);
                Montada mb = monta(b, coluna * larguraCol, OrigemItem::Corpo);
                if (coluna == 0) {
                    if (y + mb.altura > limite() + 0.5 && algoNoCorpo()) {
                        quebra();
                        mb = monta(b, 0, OrigemItem::Corpo);
                    }
                    yLinha = y;
                    alturaLinha = 0;
                    indice(b.indice, nivel + nGrupos, b.linhaXml);
                }
                alturaLinha = std::max(alturaLinha, mb.altura);
                coloca(mb, yLinha);
                if (++coluna >= b.colunas) {
                    coluna = 0;
                    y = yLinha + alturaLinha;
                }
                continue;
            }

            for (int k = 1; k <= b.copias; ++k) {
                av.copia = k;
                imprimeLinha(b, b.novaPagina && i > 0 && k == 1, k == 1, nivel + nGrupos);
            }
            av.copia = 1;
            for (const auto& f : b.filhos) {
                av.posiciona(s, c.get(), i);
                av.linha = i + 1;
                processaFilho(*f, nivel + nGrupos + 1);
            }
        }
        n = i;
        if (grade && coluna > 0) y = yLinha + alturaLinha;

        if (n > 0) fechaGrupos(0, n - 1);
        if (b.preenchimento && b.preencheAte > n) {
            av.posiciona(s, nullptr, -1);
            for (int k = n; k < b.preencheAte; ++k) {
                av.linha = k + 1;
                imprime(*b.preenchimento, 0, OrigemItem::Corpo, false);
            }
        }
        if (n > 0 && b.rodape) {
            av.posiciona(s, c.get(), n - 1);
            av.linha = n;
            imprime(*b.rodape, 0, OrigemItem::Corpo, b.rodape->novaPagina);
        }
        reimpressoes.resize(baseReimpressao);
        av.linha = linhaAnterior;
        // A detail's rows live only while its band runs; a top-level dataset
        // stays on its last row (the summary may read it).
        if (detalhe) av.posiciona(s, nullptr, -1);
        else av.posiciona(s, c.get(), n > 0 ? n - 1 : -1);
    }

    // ---- cross table ----------------------------------------------------------

    void processaCruzada(const Banda& b) {
        if (!condicao(b.visivel, b.linhaXml)) return;
        const TabelaCruzada& t = *b.cruzada;
        ConjuntoPtr c = conjuntoDaBanda(t.conjunto, b.linhaXml);
        if (!c) falha(b.linhaXml, QStringLiteral("conjunto de dados desconhecido: %1").arg(t.conjunto));
        const int s = av.slot(t.conjunto);
        const Conjunto* antC = av.conjunto(s);
        const int antL = av.linhaAtual(s);

        std::vector<QVariant> linhas, colunas;
        std::map<std::pair<int, int>, Moeda> celulas;
        auto posicao = [](std::vector<QVariant>& lista, const QVariant& v) {
            for (size_t i = 0; i < lista.size(); ++i)
                if (valoresIguais(lista[i], v)) return static_cast<int>(i);
            lista.push_back(v);
            return static_cast<int>(lista.size()) - 1;
        };
        try {
            for (int i = 0; i < c->tamanho(); ++i) {
                av.posiciona(s, c.get(), i);
                const int l = posicao(linhas, av.avalia(t.linha));
                const int k = posicao(colunas, av.avalia(t.coluna));
                const auto v = valorNumerico(av.avalia(t.valor));
                Moeda& cel = celulas[{l, k}];
                if (v) cel += *v;
            }
        } catch (const ErroExpressao& e) {
            falha(b.linhaXml, e.mensagem());
        }
        if (ehDetalhe(t.conjunto)) av.posiciona(s, nullptr, -1);
        else av.posiciona(s, antC, antL);
        if (linhas.empty()) return;

        auto ordem = [](const std::vector<QVariant>& lista, bool ordena) {
            std::vector<int> o(lista.size());
            for (size_t i = 0; i < o.size(); ++i) o[i] = static_cast<int>(i);
            if (ordena)
                std::stable_sort(o.begin(), o.end(),
                                 [&](int a, int z) { return comparaValores(lista[static_cast<size_t>(a)], lista[static_cast<size_t>(z)]) < 0; });
            return o;
        };
        const std::vector<int> ol = ordem(linhas, t.ordenaLinhas);
        const std::vector<int> oc = ordem(colunas, t.ordenaColunas);

        Fonte f = t.fonte;
        const FonteResolvida fr = resolveFonte(f, t.estilo, false, nullptr);
        Fonte fn = f;
        fn.negrito = true;
        const FonteResolvida frn = resolveFonte(fn, t.estilo, false, nullptr);

        const double util = largura - margemE - margemD - mmParaUnidades(t.x);
        const double wCab = mmParaUnidades(t.larguraCabecalho), wCol = mmParaUnidades(t.larguraColuna);
        const double h = mmParaUnidades(t.alturaLinha);
        const int porBloco = std::max(1, static_cast<int>((util - wCab) / wCol));
        // The total column goes with the last block (it takes a slot there).
        const int nCols = static_cast<int>(oc.size()) + (t.totalLinhas ? 1 : 0);
        const int blocos = (nCols + porBloco - 1) / porBloco;

        auto celula = [&](Montada& mb, double x, double w, const QString& texto, const FonteResolvida& fo, int alin,
                          std::optional<Moeda> num) {
            Item it;
            it.x = static_cast<float>(margemE + mmParaUnidades(t.x) + x);
            it.y = 0;
            it.largura = static_cast<float>(w);
            it.altura = static_cast<float>(h);
            it.texto = texto;
            it.fonte = static_cast<qint16>(fo.indice);
            it.cor = fo.cor.rgba();
            if (fo.fundo) {
                it.temFundo = true;
                it.fundo = fo.fundo->rgba();
            }
            it.bordas = 15;
            it.espessura = static_cast<float>(mmParaUnidades(0.1));
            it.alinhamento = static_cast<quint8>(alin);
            it.recuo = static_cast<float>(mmParaUnidades(0.5));
            it.numero = num;
            it.formato = t.formato;
            DistribuiTexto(it, doc->fonte(it.fonte), false, 1, 0);
            mb.itens.push_back(std::move(it));
        };
        auto totalLinha = [&](int l) {
            Moeda soma;
            for (int k = 0; k < static_cast<int>(colunas.size()); ++k) {
                auto it = celulas.find({l, k});
                if (it != celulas.end()) soma += it->second;
            }
            return soma;
        };

        if (b.novaPagina && algoNoCorpo()) quebra();
        for (int bloco = 0; bloco < blocos; ++bloco) {
            const int de = bloco * porBloco, ate = std::min(nCols, de + porBloco);
            auto cabecalho = [&, de, ate] {
                Montada mb;
                mb.altura = h;
                celula(mb, 0, wCab, t.tituloCanto, frn, 0, std::nullopt);
                for (int k = de; k < ate; ++k) {
                    const QString titulo = k < static_cast<int>(oc.size())
                                               ? FormataValor(colunas[static_cast<size_t>(oc[static_cast<size_t>(k)])], t.formatoColuna)
                                               : QStringLiteral("Total");
                    celula(mb, wCab + (k - de) * wCol, wCol, titulo, frn, 1, std::nullopt);
                }
                coloca(mb, y);
                y += h;
            };
            if (bloco > 0 && algoNoCorpo()) quebra();  // the next columns go to a page of their own
            if (y + 2 * h > limite() + 0.5 && algoNoCorpo()) quebra();
            cabecalho();
            reimpressoes.push_back(cabecalho);
            auto linhaTabela = [&](const QString& titulo, const std::function<Moeda(int)>& valorColuna,
                                   const FonteResolvida& fo) {
                if (y + h > limite() + 0.5) quebra();
                Montada mb;
                mb.altura = h;
                celula(mb, 0, wCab, titulo, fo, 0, std::nullopt);
                for (int k = de; k < ate; ++k) {
                    const Moeda v = valorColuna(k);
                    celula(mb, wCab + (k - de) * wCol, wCol, FormataNumero(v, t.formato), fo, 2, v);
                }
                coloca(mb, y);
                y += h;
            };
            for (int li : ol) {
                linhaTabela(FormataValor(linhas[static_cast<size_t>(li)], t.formatoLinha),
                            [&](int k) {
                                if (k >= static_cast<int>(oc.size())) return totalLinha(li);
                                auto it = celulas.find({li, oc[static_cast<size_t>(k)]});
                                return it == celulas.end() ? Moeda() : it->second;
                            },
                            fr);
            }
            if (t.totalColunas) {
                linhaTabela(QStringLiteral("Total"),
                            [&](int k) {
                                Moeda soma;
                                for (int li = 0; li < static_cast<int>(linhas.size()); ++li) {
                                    if (k >= static_cast<int>(oc.size())) {
                                        soma += totalLinha(li);
                                    } else {
                                        auto it = celulas.find({li, oc[static_cast<size_t>(k)]});
                                        if (it != celulas.end()) soma += it->second;
                                    }
                                }
                                return soma;
                            },
                            frn);
            }
            reimpressoes.pop_back();
        }
    }

    // ---- the run -----------------------------------------------------------------

    // The top-level queries read row by row: in a streamed run without
    // progress (which needs the row count), those walked by one top-level
    // data band only, with no cross table over them.
    void escolheCursores() {
        porCursor.clear();
        if (!fontes.cursor || !saida.pagina || progresso) return;
        std::unordered_map<QString, int> usos;
        std::set<QString> topo;
        std::function<void(const Banda&, bool)> visita = [&](const Banda& b, bool noTopo) {
            if (b.tipo == TipoBanda::Dados) {
                ++usos[b.conjunto.toLower()];
                if (noTopo) topo.insert(b.conjunto.toLower());
            }
            if (b.cruzada) usos[b.cruzada->conjunto.toLower()] += 2;
            for (const auto& g : b.grupos) visita(*g, false);
            for (const auto& f : b.filhos) visita(*f, false);
        };
        for (const auto& b : m.corpo) visita(*b, true);
        for (const auto& q : m.consultas) {
            const QString k = q.nome.toLower();
            if (q.mestre.isEmpty() && topo.count(k) && usos[k] == 1 && !m.conjuntosHost.contains(q.nome, Qt::CaseInsensitive))
                porCursor.insert(&q);
        }
    }

    void executa(DocumentoPreparado& d) {
        doc = &d;
        const Pagina& p = m.pagina;
        largura = mmParaUnidades(p.largura);
        altura = mmParaUnidades(p.altura);
        margemE = mmParaUnidades(p.margemEsquerda);
        margemD = mmParaUnidades(p.margemDireita);
        margemS = mmParaUnidades(p.margemSuperior);
        margemI = mmParaUnidades(p.margemInferior);
        alturaRodape = m.rodapePagina ? mmParaUnidades(m.rodapePagina->altura) : 0;

        // Datasets the template asks of the host, and expressions that name one.
        for (const QString& h : m.conjuntosHost) conjuntoTopo(h, 0);
        for (const auto& q : m.consultas)
            if (q.mestre.isEmpty()) av.slot(q.nome);
        av.aoFaltarConjunto = [this](const QString& nome) { return conjuntoTopo(nome, -1) != nullptr; };

        escolheCursores();

        const int base = static_cast<int>(d.paginas.size());
        const size_t baseIndice = d.indice.size();
        auto passada = [&] {
            d.paginas.resize(static_cast<size_t>(base));
            indices.clear();
            reimpressoes.clear();
            totais.clear();
            av.limpaTotais();
            primeiraPagina = base;
            // Top-level queries are read once, before the first page, and
            // every pass starts them on their first row (a query read
            // through a cursor runs again).
            for (const auto& [nome, cur] : cursores) conjuntos.erase(nome);
            cursores.clear();
            for (const auto& q : m.consultas)
                if (q.mestre.isEmpty()) conjuntoTopo(q.nome, q.linhaXml);
            for (const auto& [nome, c] : conjuntos) av.posiciona(av.slot(c->nome), c.get(), c->tamanho() > 0 ? 0 : -1);
            novaPagina();
            for (const auto& b : m.corpo) {
                if (b->tipo == TipoBanda::Dados) processaDados(*b, 0);
                else processaCruzada(*b);
            }
            if (m.sumario) imprime(*m.sumario, 0, OrigemItem::Corpo, m.sumario->novaPagina);
            imprimeRodapePagina();
            concluiPagina();
            if (progresso && !progresso(1, 1)) throw RelatorioCancelado();
        };
        av.usouTotalPaginas = false;
        av.totalPaginas = 0;
        entregues = false;
        faltaTotal = false;
        passada();
        const int total = static_cast<int>(d.paginas.size()) - base;
        if (av.usouTotalPaginas || faltaTotal) {
            // An expression used the page count: lay out again knowing it
            // (a streamed run starts its output over).
            if (entregues && saida.recomeca) saida.recomeca();
            av.totalPaginas = total;
            passada();
        }
        av.totalPaginas = static_cast<int>(d.paginas.size()) - base;
        av.aoFaltarConjunto = nullptr;
        cursores.clear();  // their statements close before the run's transaction ends

        // The page count where texts hold its mark.
        for (size_t i = static_cast<size_t>(base); i < d.paginas.size(); ++i) marcaTotalPaginas(d.paginas[i]);

        // Outline: flat entries with levels into a tree.
        d.indice.resize(baseIndice);
        std::vector<std::vector<EntradaIndice>*> pilha{&d.indice};
        std::vector<int> niveis{-1};
        for (const Indice& e : indices) {
            while (niveis.size() > 1 && niveis.back() >= e.nivel) {
                niveis.pop_back();
                pilha.pop_back();
            }
            pilha.back()->push_back({e.texto, e.pagina, e.y, {}});
            niveis.push_back(e.nivel);
            pilha.push_back(&pilha.back()->back().filhos);
        }
    }
};

MotorLayout::MotorLayout(const ModeloRelatorio& modelo, Avaliador& avaliador, FontesDados fontes)
    : d(std::make_unique<Impl>(modelo, avaliador, std::move(fontes))) {}

MotorLayout::~MotorLayout() = default;

void MotorLayout::executa(DocumentoPreparado& doc) { d->executa(doc); }

void MotorLayout::defineSaida(SaidaPaginas saida) { d->saida = std::move(saida); }

void MotorLayout::defineProgresso(ProgressoRelatorio progresso) { d->progresso = std::move(progresso); }

}  // namespace zorv::rel
