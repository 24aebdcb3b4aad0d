#include "conjunto.h"

#include "banco.h"
#include "formatos.h"
#include "leitura_sql.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>

namespace zorv::rel {

int Conjunto::indice(const QString& campo) const { return indices_.value(campo.toUpper(), -1); }

QVariant Conjunto::valor(int linha, int campo) const {
    if (linha < primeira_ || linha >= tamanho() || campo < 0) return {};
    const auto& l = linhas[static_cast<size_t>(linha - primeira_)];
    return campo < static_cast<int>(l.size()) ? l[static_cast<size_t>(campo)] : QVariant();
}

QVariant Conjunto::valor(int linha, const QString& campo) const { return valor(linha, indice(campo)); }

void Conjunto::defineCampos(const QStringList& nomes) {
    campos = nomes;
    indices_.clear();
    for (int i = 0; i < nomes.size(); ++i)
        if (!indices_.contains(nomes[i].toUpper())) indices_.insert(nomes[i].toUpper(), i);
}

void Conjunto::adiciona(std::vector<QVariant> linha) { linhas.push_back(std::move(linha)); }

void Conjunto::descartaAntes(int linha) {
    const int n = std::min(linha - primeira_, static_cast<int>(linhas.size()));
    if (n <= 0) return;
    linhas.erase(linhas.begin(), linhas.begin() + n);
    primeira_ += n;
}

namespace {

// Rows that ended on an error (the engine refused what a row's reading
// asked of it) are no end of the rows.
void confereLeitura(const QSqlQuery& q) {
    const QSqlError e = q.lastError();
    if (e.isValid())
        throw ErroBanco(e.databaseText().isEmpty() ? e.text() : e.databaseText(), sqlcodeDe(e));
}

// How the columns of a query become values of a dataset.
struct LeituraColunas {
    int n = 0;
    std::vector<int> casas;
    std::vector<bool> fixo;

    // Names the dataset's columns after the query's.
    LeituraColunas(const QSqlQuery& q, Conjunto& c) {
        const QSqlRecord r = q.record();
        n = r.count();
        QStringList nomes;
        casas.assign(static_cast<size_t>(n), -1);
        fixo.assign(static_cast<size_t>(n), false);
        for (int i = 0; i < n; ++i) {
            const QSqlField f = r.field(i);
            nomes << f.name();
            // CHAR columns come padded with blanks (to four bytes a character
            // over a UTF8 connection): the blanks are not data.
            fixo[static_cast<size_t>(i)] = (f.typeID() & ~1) == 452;
            // NUMERIC and DECIMAL come as text (HighPrecision) formed through a
            // double; the scale is the field's precision.
            if (f.metaType().id() == QMetaType::Double && f.precision() >= 1 && f.precision() <= Moeda::kCasas)
                casas[static_cast<size_t>(i)] = f.precision();
        }
        c.defineCampos(nomes);
    }

    // Appends the query's current row to the dataset.
    void linha(const QSqlQuery& q, Conjunto& c) const {
        std::vector<QVariant> linha(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            if (fixo[static_cast<size_t>(i)] && v.typeId() == QMetaType::QString) {
                QString t = v.toString();
                int fim = static_cast<int>(t.size());
                while (fim > 0 && t[fim - 1] == QLatin1Char(' ')) --fim;
                t.truncate(fim);
                v = t;
            }
            const int k = casas[static_cast<size_t>(i)];
            if (k >= 0 && !v.isNull()) {
                const QString t = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString();
                if (auto m = Moeda::deTexto(t.toStdString(), k, Arredondamento::MeioAcima)) v = comoDecimal(*m, k);
            }
            // A value equal to the one above it (the same establishment, the
            // two copies of a slip, a logo on every row) shares its memory.
            if (!c.linhas.empty()) {
                const QVariant& acima = c.linhas.back()[static_cast<size_t>(i)];
                if (acima.typeId() == v.typeId() && !acima.isNull() &&
                    (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) && acima == v)
                    v = acima;
            }
            linha[static_cast<size_t>(i)] = std::move(v);
        }
        c.adiciona(std::move(linha));
    }
};

}  // namespace

std::shared_ptr<Conjunto> LeConsulta(QSqlQuery& q, const QString& nome) {
    auto c = std::make_shared<Conjunto>();
    c->nome = nome;
    const LeituraColunas leitura(q, *c);
    // A procedure's output row (or a change's returning row) is read once:
    // the driver would hand it again forever.
    LeitorLinhas leitor(q);
    while (leitor.proxima()) leitura.linha(q, *c);
    confereLeitura(q);
    return c;
}

struct CursorConjunto::Leitura {
    LeituraColunas colunas;
    LeitorLinhas leitor;
    Leitura(QSqlQuery& q, Conjunto& c) : colunas(q, c), leitor(q) {}
};

CursorConjunto::CursorConjunto(std::unique_ptr<QSqlQuery> q, const QString& nome)
    : q_(std::move(q)), c_(std::make_shared<Conjunto>()) {
    c_->nome = nome;
    l_ = std::make_unique<Leitura>(*q_, *c_);
}

CursorConjunto::~CursorConjunto() = default;

bool CursorConjunto::le(int linha) {
    while (!fim_ && c_->tamanho() <= linha) {
        if (l_->leitor.proxima()) {
            l_->colunas.linha(*q_, *c_);
        } else {
            fim_ = true;
            confereLeitura(*q_);
            // The query's cursor closes as soon as its rows end.
            q_->finish();
        }
    }
    return linha < c_->tamanho();
}

}  // namespace zorv::rel
