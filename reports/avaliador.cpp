#include "avaliador.h"

#include "formatos.h"
#include "rotinas.h"

#include <QObject>
#include <QRegularExpression>
#include <QSet>

namespace zorv::rel {

namespace {

enum class Especial { Nenhum, Pagina, TotalPaginas, Linha, Copia, Data, Hora };

Especial especial(const QString& nome) {
    const QString n = nome.toLower();
    if (n == QLatin1String("pagina")) return Especial::Pagina;
    if (n == QLatin1String("totalpaginas")) return Especial::TotalPaginas;
    if (n == QLatin1String("linha")) return Especial::Linha;
    if (n == QLatin1String("copia")) return Especial::Copia;
    if (n == QLatin1String("data")) return Especial::Data;
    if (n == QLatin1String("hora")) return Especial::Hora;
    return Especial::Nenhum;
}

// Helpers the templates call from JavaScript.
class Funcoes : public QObject {
    Q_OBJECT
public:
    explicit Funcoes(Avaliador* a) : a_(a) {}
    Q_INVOKABLE QString formata(const QVariant& v, const QString& formato) { return FormataValor(normaliza(v), formato); }
    Q_INVOKABLE QString mesExtenso(const QVariant& v) {
        const QVariant n = normaliza(v);
        if (n.typeId() == QMetaType::QDate) return NomeMes(n.toDate());
        if (n.typeId() == QMetaType::QDateTime) return NomeMes(n.toDateTime().date());
        bool ok = false;
        const int m = n.toInt(&ok);
        return ok ? NomeMes(m) : QString();
    }

private:
    static QVariant normaliza(const QVariant& v) {
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime().toLocalTime();
            if (dt.time() == QTime(12, 0)) return dt.date();
            return dt;
        }
        return v;
    }
    Avaliador* a_;
};

}  // namespace

struct Avaliador::Compilada {
    QString texto;
    // Native: a name or Conjunto.CAMPO.
    bool nativa = false;
    QString nome, campo;
    Especial esp = Especial::Nenhum;
    int slotCache = -1, campoCache = -1;
    // JavaScript
    QJSValue funcao;
    QStringList conjuntos;   // dataset names it mentions
    QStringList nomes;       // identifiers it mentions (variables, totals, specials)
    bool leTotalPaginas = false;
};

Avaliador::Avaliador() : js_(std::make_unique<QJSEngine>()) {
    js_->installExtensions(QJSEngine::ConsoleExtension);
    QJSValue f = js_->newQObject(new Funcoes(this));
    QJSValue g = js_->globalObject();
    g.setProperty(QStringLiteral("__z"), f);
    js_->evaluate(QStringLiteral(
        "function formata(v, f) { return __z.formata(v, f); }\n"
        "function mesExtenso(v) { return __z.mesExtenso(v); }\n"
        "function vazio(v) { return v === null || v === undefined || v === ''; }\n"));
    agora = QDateTime::currentDateTime();
}

Avaliador::~Avaliador() = default;

void Avaliador::limpaVariaveis() {
    variaveis_.clear();
    nomesVariaveis_.clear();
    ++versaoVariaveis_;
}

void Avaliador::defineVariavel(const QString& nome, const QVariant& valor) {
    const QString k = nome.toLower();
    variaveis_.insert(k, valor);
    if (!nomesVariaveis_.contains(k)) nomesVariaveis_.insert(k, nome);
    ++versaoVariaveis_;
}

bool Avaliador::temVariavel(const QString& nome) const { return variaveis_.contains(nome.toLower()); }

QVariant Avaliador::variavel(const QString& nome) const { return variaveis_.value(nome.toLower()); }

void Avaliador::defineTotal(const QString& nome, const QVariant& valor) { totais_.insert(nome.toLower(), valor); }

void Avaliador::limpaTotais() { totais_.clear(); }

int Avaliador::slot(const QString& nome) {
    const QString k = nome.toLower();
    auto it = nomesSlots_.constFind(k);
    if (it != nomesSlots_.constEnd()) return *it;
    Slot s;
    s.nome = nome;
    slots_.push_back(s);
    const int i = static_cast<int>(slots_.size()) - 1;
    nomesSlots_.insert(k, i);
    return i;
}

int Avaliador::slotExistente(const QString& nome) const { return nomesSlots_.value(nome.toLower(), -1); }

void Avaliador::posiciona(int s, const Conjunto* c, int l) {
    Slot& sl = slots_[static_cast<size_t>(s)];
    if (sl.conjunto == c && sl.linha == l) return;
    sl.conjunto = c;
    sl.linha = l;
    ++sl.versao;
}

void Avaliador::limpaConjuntos() {
    for (auto& s : slots_) {
        s.conjunto = nullptr;
        s.linha = -1;
        ++s.versao;
    }
}

int Avaliador::compila(const QString& expressao) {
    const QString texto = expressao.trimmed();
    auto it = cache_.constFind(texto);
    if (it != cache_.constEnd()) return *it;

    auto c = std::make_unique<Compilada>();
    c->texto = texto;
    static const QRegularExpression reNativa(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?:\\.\"?([A-Za-z_$][A-Za-z0-9_$]*)\"?)?$"));
    const auto m = reNativa.match(texto);
    if (m.hasMatch()) {
        c->nativa = true;
        c->nome = m.captured(1);
        c->campo = m.captured(2);
        if (c->campo.isEmpty()) c->esp = especial(c->nome);
    } else {
        if (texto.isEmpty()) throw ErroExpressao(QStringLiteral("expressão vazia"));
        QJSValue f = js_->evaluate(QStringLiteral("(function() { return (") + texto + QStringLiteral("\n); })"));
        if (f.isError() || !f.isCallable())
            throw ErroExpressao(QStringLiteral("expressão inválida \"%1\": %2").arg(texto, f.toString()));
        c->funcao = f;
        // Identifiers outside string literals.
        QString semTextos = texto;
        static const QRegularExpression reTextos(QStringLiteral("'(?:[^'\\\\]|\\\\.)*'|\"(?:[^\"\\\\]|\\\\.)*\""));
        semTextos.replace(reTextos, QStringLiteral("''"));
        static const QRegularExpression reMembro(QStringLiteral("(?<![\\w$.])([A-Za-z_][A-Za-z0-9_]*)\\s*\\."));
        static const QRegularExpression reNome(QStringLiteral("(?<![\\w$.])([A-Za-z_][A-Za-z0-9_]*)"));
        QSet<QString> vistos;
        for (auto i = reMembro.globalMatch(semTextos); i.hasNext();) {
            const QString n = i.next().captured(1);
            if (!vistos.contains(n)) c->conjuntos << n;
            vistos.insert(n);
        }
        QSet<QString> nomes;
        for (auto i = reNome.globalMatch(semTextos); i.hasNext();) {
            const QString n = i.next().captured(1);
            if (nomes.contains(n)) continue;
            nomes.insert(n);
            c->nomes << n;
            if (especial(n) == Especial::TotalPaginas) c->leTotalPaginas = true;
        }
    }
    compiladas_.push_back(std::move(c));
    const int id = static_cast<int>(compiladas_.size()) - 1;
    cache_.insert(texto, id);
    return id;
}

QVariant Avaliador::nativo(const Compilada& c) {
    if (!c.campo.isEmpty()) {
        int s = c.slotCache;
        if (s < 0) {
            s = slotExistente(c.nome);
            if (s < 0 && aoFaltarConjunto && aoFaltarConjunto(c.nome)) s = slotExistente(c.nome);
            if (s < 0) throw ErroExpressao(QStringLiteral("conjunto de dados desconhecido: %1").arg(c.nome));
            const_cast<Compilada&>(c).slotCache = s;
        }
        if (!slots_[static_cast<size_t>(s)].conjunto && aoFaltarConjunto) aoFaltarConjunto(c.nome);
        const Slot& sl = slots_[static_cast<size_t>(s)];
        if (!sl.conjunto) return {};
        int k = c.campoCache;
        if (k < 0 || k >= sl.conjunto->campos.size() ||
            sl.conjunto->campos[k].compare(c.campo, Qt::CaseInsensitive) != 0) {
            k = sl.conjunto->indice(c.campo);
            if (k < 0) throw ErroExpressao(QStringLiteral("campo desconhecido: %1.%2").arg(c.nome, c.campo));
            const_cast<Compilada&>(c).campoCache = k;
        }
        return sl.conjunto->valor(sl.linha, k);
    }
    const QString k = c.nome.toLower();
    auto v = variaveis_.constFind(k);
    if (v != variaveis_.constEnd()) return *v;
    auto t = totais_.constFind(k);
    if (t != totais_.constEnd()) return *t;
    switch (c.esp) {
    case Especial::Pagina: return pagina;
    case Especial::TotalPaginas: return totalPaginas;
    case Especial::Linha: return linha;
    case Especial::Copia: return copia;
    case Especial::Data: return agora.date();
    case Especial::Hora: return agora.time();
    case Especial::Nenhum: break;
    }
    if (c.nome == QLatin1String("true") || c.nome == QLatin1String("false")) return c.nome == QLatin1String("true");
    if (c.nome == QLatin1String("null")) return {};
    throw ErroExpressao(QStringLiteral("nome desconhecido: %1").arg(c.nome));
}

QJSValue Avaliador::paraJs(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QJSValue(QJSValue::NullValue);
    if (ehDecimal(v)) return QJSValue(QString::fromStdString(decimalDe(v).valor.texto(4)).toDouble());
    switch (v.typeId()) {
    case QMetaType::Bool: return QJSValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return QJSValue(v.toDouble());
    case QMetaType::QDate: return js_->toScriptValue(QDateTime(v.toDate(), QTime(12, 0)));
    case QMetaType::QByteArray: return QJSValue(QJSValue::NullValue);
    default: return js_->toScriptValue(v);
    }
}

QVariant Avaliador::deJs(const QJSValue& v) const {
    if (v.isNull() || v.isUndefined()) return {};
    if (v.isBool()) return v.toBool();
    if (v.isNumber()) {
        const double d = v.toNumber();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<qlonglong>(d);
        return d;
    }
    if (v.isString()) return v.toString();
    if (v.isDate()) {
        const QDateTime dt = v.toDateTime().toLocalTime();
        if (dt.time() == QTime(12, 0)) return dt.date();
        return dt;
    }
    return v.toVariant();
}

void Avaliador::sincroniza(const Compilada& c) {
    QJSValue g = js_->globalObject();
    if (versaoVariaveisJs_ != versaoVariaveis_) {
        for (auto it = variaveis_.constBegin(); it != variaveis_.constEnd(); ++it)
            g.setProperty(nomesVariaveis_.value(it.key()), paraJs(*it));
        versaoVariaveisJs_ = versaoVariaveis_;
    }
    for (const QString& n : c.conjuntos) {
        int s = slotExistente(n);
        if ((s < 0 || !slots_[static_cast<size_t>(s)].conjunto) && !variaveis_.contains(n.toLower()) && aoFaltarConjunto &&
            aoFaltarConjunto(n))
            s = slotExistente(n);
        if (s < 0) continue;  // a JavaScript object (Math...) or a variable
        Slot& sl = slots_[static_cast<size_t>(s)];
        if (sl.versaoJs == sl.versao) continue;
        QJSValue o = js_->newObject();
        if (sl.conjunto) {
            const auto& campos = sl.conjunto->campos;
            for (int i = 0; i < campos.size(); ++i) o.setProperty(campos[i], paraJs(sl.conjunto->valor(sl.linha, i)));
        }
        g.setProperty(sl.nome, o);
        sl.versaoJs = sl.versao;
    }
    for (const QString& n : c.nomes) {
        const QString k = n.toLower();
        if (variaveis_.contains(k)) continue;
        auto t = totais_.constFind(k);
        if (t != totais_.constEnd()) {
            g.setProperty(n, paraJs(*t));
            continue;
        }
        switch (especial(n)) {
        case Especial::Pagina: g.setProperty(n, pagina); break;
        case Especial::TotalPaginas: g.setProperty(n, totalPaginas); break;
        case Especial::Linha: g.setProperty(n, linha); break;
        case Especial::Copia: g.setProperty(n, copia); break;
        case Especial::Data: g.setProperty(n, paraJs(agora.date())); break;
        case Especial::Hora: g.setProperty(n, js_->toScriptValue(agora)); break;
        case Especial::Nenhum: break;
        }
    }
}

QVariant Avaliador::executa(int id) {
    const Compilada& c = *compiladas_[static_cast<size_t>(id)];
    if (c.nativa) {
        if (c.esp == Especial::TotalPaginas && !variaveis_.contains(c.nome.toLower())) usouTotalPaginas = true;
        return nativo(c);
    }
    sincroniza(c);
    if (c.leTotalPaginas) usouTotalPaginas = true;
    QJSValue r = const_cast<QJSValue&>(c.funcao).call();
    if (r.isError()) throw ErroExpressao(QStringLiteral("erro em \"%1\": %2").arg(c.texto, r.toString()));
    return deJs(r);
}

QVariant Avaliador::avalia(const QString& expressao) { return executa(compila(expressao)); }

bool Avaliador::avaliaCondicao(const QString& expressao) {
    if (expressao.trimmed().isEmpty()) return true;
    const QVariant v = avalia(expressao);
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) return !v.toString().isEmpty();
    if (auto m = valorNumerico(v)) return !m->zero();
    return true;
}

Avaliador::TextoCompilado Avaliador::compilaTexto(const QString& texto) {
    TextoCompilado t;
    QString literal;
    const int n = texto.size();
    for (int i = 0; i < n;) {
        const QChar c = texto[i];
        if (c == QLatin1Char('[') && i + 1 < n && texto[i + 1] == QLatin1Char('[')) {
            literal += QLatin1Char('[');
            i += 2;
            continue;
        }
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // An expression up to the matching ']' (brackets inside strings and
        // nested brackets allowed).
        int prof = 1, j = i + 1;
        QChar aspa;
        for (; j < n; ++j) {
            const QChar d = texto[j];
            if (!aspa.isNull()) {
                if (d == QLatin1Char('\\')) ++j;
                else if (d == aspa) aspa = QChar();
            } else if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                aspa = d;
            } else if (d == QLatin1Char('[')) {
                ++prof;
            } else if (d == QLatin1Char(']') && --prof == 0) {
                break;
            }
        }
        if (j >= n) throw ErroExpressao(QStringLiteral("falta ']' em \"%1\"").arg(texto));
        QString corpo = texto.mid(i + 1, j - i - 1);
        Segmento s;
        s.literal = false;
        // The format follows the first '#' outside quotes.
        aspa = QChar();
        for (int k = 0; k < corpo.size(); ++k) {
            const QChar d = corpo[k];
            if (!aspa.isNull()) {
                if (d == aspa) aspa = QChar();
            } else if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                aspa = d;
            } else if (d == QLatin1Char('#')) {
                s.formato = corpo.mid(k + 1);
                corpo = corpo.left(k);
                break;
            }
        }
        s.texto = corpo.trimmed();
        s.totalPaginas = especial(s.texto) == Especial::TotalPaginas;
        s.expressao = compila(s.texto);
        if (!literal.isEmpty()) {
            Segmento l;
            l.texto = literal;
            t.segmentos.push_back(l);
            literal.clear();
        }
        t.segmentos.push_back(s);
        i = j + 1;
    }
    if (!literal.isEmpty()) {
        Segmento l;
        l.texto = literal;
        t.segmentos.push_back(l);
    }
    t.unicaExpressao = t.segmentos.size() == 1 && !t.segmentos[0].literal;
    return t;
}

QString Avaliador::expande(const TextoCompilado& t, const QString& formatoPadrao, bool ocultaZeros, QVariant* valor,
                           bool* temTotalPaginas) {
    QString r;
    for (const Segmento& s : t.segmentos) {
        if (s.literal) {
            r += s.texto;
            continue;
        }
        if (s.totalPaginas && !variaveis_.contains(s.texto.toLower())) {
            r += QChar(kMarcaTotalPaginas);
            if (temTotalPaginas) *temTotalPaginas = true;
            continue;
        }
        const QVariant v = executa(s.expressao);
        if (valor && t.unicaExpressao) *valor = v;
        if (ocultaZeros && ehNumerico(v)) {
            const auto m = valorNumerico(v);
            if (m && m->zero()) continue;
        }
        r += FormataValor(v, s.formato.isEmpty() ? formatoPadrao : s.formato);
    }
    return r;
}

}  // namespace zorv::rel

#include "avaliador.moc"
