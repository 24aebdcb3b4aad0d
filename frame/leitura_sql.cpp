#include "leitura_sql.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantList>

namespace zorv {

namespace {

bool inicioDePalavra(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool restoDePalavra(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool digitoHex(QChar c) {
    return digito(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Where the number that starts at `i` ends, as the engine reads it: 0x and
// hex digits, or digits, a point and digits, and an exponent with digits.
// The letters after it start a word ("1e0with" is 1e0 and WITH).
qsizetype fimDoNumero(const QString& s, qsizetype i) {
    const qsizetype n = s.size();
    if (s[i] == QLatin1Char('0') && i + 2 < n && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X')) &&
        digitoHex(s[i + 2])) {
        i += 2;
        while (i < n && digitoHex(s[i])) ++i;
        return i;
    }
    while (i < n && digito(s[i])) ++i;
    if (i < n && s[i] == QLatin1Char('.'))
        for (++i; i < n && digito(s[i]);) ++i;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
        if (k < n && digito(s[k]))
            for (i = k; i < n && digito(s[i]);) ++i;
    }
    return i;
}

// Closing delimiter of a Q'...' string opened with `c`.
QChar fechamentoQ(QChar c) {
    switch (c.unicode()) {
    case '(': return QLatin1Char(')');
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    default: return c;
    }
}

}  // namespace

namespace {

// The words of the statement, and into `aspas` (when given) its quoted
// names.
QStringList palavras(const QString& sql, QStringList* aspas) {
    QStringList r;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The engine ends a line comment at LF or at a bare CR alike.
            while (i < n && sql[i] != QLatin1Char('\n') && sql[i] != QLatin1Char('\r')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 2 < n && sql[i + 1] == QLatin1Char('\'')) {
            // q'{...}': the text ends at the closing delimiter and an apostrophe.
            const QChar fecha = fechamentoQ(sql[i + 2]);
            qsizetype j = i + 3;
            while (j + 1 < n && !(sql[j] == fecha && sql[j + 1] == QLatin1Char('\''))) ++j;
            i = j + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled delimiter inside is the delimiter itself.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (aspas && c == QLatin1Char('"'))
                *aspas << sql.mid(i + 1, j - i - 1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            i = j + 1;
        } else if (digito(c) || (c == QLatin1Char('.') && i + 1 < n && digito(sql[i + 1]))) {
            i = fimDoNumero(sql, i);
        } else if (inicioDePalavra(c)) {
            qsizetype j = i + 1;
            while (j < n && restoDePalavra(sql[j])) ++j;
            if (i == 0 || sql[i - 1] != QLatin1Char(':')) r << sql.mid(i, j - i).toUpper();
            i = j;
        } else {
            ++i;
        }
    }
    return r;
}

}  // namespace

QStringList PalavrasInstrucao(const QString& sql) { return palavras(sql, nullptr); }

QStringList NomesEntreAspas(const QString& sql) {
    QStringList r;
    palavras(sql, &r);
    return r;
}

namespace {

// The one row of a statement, held apart from the driver.
class ResultadoDeUmaLinha : public QSqlResult {
public:
    ResultadoDeUmaLinha(const QSqlDriver* driver, const QSqlRecord& registro, const QVariantList& valores, bool temLinha)
        : QSqlResult(driver), registro_(registro), valores_(valores), temLinha_(temLinha) {
        registro_.clearValues();
    }

    void ativa(const QString& sql, bool select, int afetadas) {
        setQuery(sql);
        setSelect(select);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        afetadas_ = afetadas;
    }

protected:
    QVariant data(int i) override { return i >= 0 && i < valores_.size() ? valores_[i] : QVariant(); }
    bool isNull(int i) override { return data(i).isNull(); }
    // Not a statement any more: it cannot run again.
    bool reset(const QString&) override { return false; }
    bool prepare(const QString&) override { return false; }
    bool exec() override { return false; }
    bool fetch(int i) override {
        if (i != 0 || !temLinha_) return false;
        setAt(0);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(0); }
    int size() override { return temLinha_ ? 1 : 0; }
    int numRowsAffected() override { return afetadas_; }
    QSqlRecord record() const override { return registro_; }

private:
    QSqlRecord registro_;
    QVariantList valores_;
    bool temLinha_;
    int afetadas_ = -1;
};

}  // namespace

TipoInstrucao ClassificaInstrucao(const QString& sql) {
    const QStringList p = PalavrasInstrucao(sql);
    if (p.isEmpty()) return TipoInstrucao::Consulta;
    if (p[0] == QLatin1String("EXECUTE"))
        return p.size() > 1 && p[1] == QLatin1String("PROCEDURE") ? TipoInstrucao::Procedimento : TipoInstrucao::Consulta;
    static const QStringList alteracoes = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                           QStringLiteral("MERGE")};
    if (alteracoes.contains(p[0]) && p.contains(QLatin1String("RETURNING"))) return TipoInstrucao::AlteracaoComRetorno;
    return TipoInstrucao::Consulta;
}

bool InstrucaoDeUmaLinha(const QString& sql) { return ClassificaInstrucao(sql) != TipoInstrucao::Consulta; }

LeitorLinhas::LeitorLinhas(QSqlQuery& q) : LeitorLinhas(q, q.lastQuery()) {}

LeitorLinhas::LeitorLinhas(QSqlQuery& q, const QString& sql) : q_(q), tipo_(ClassificaInstrucao(sql)) {}

bool LeitorLinhas::proxima() {
    if (tipo_ != TipoInstrucao::Consulta) {
        if (lidas_ > 0) return false;
        // The driver hands a row of nulls for a change that matched nothing.
        if (tipo_ == TipoInstrucao::AlteracaoComRetorno && q_.numRowsAffected() == 0) return false;
    }
    // A statement without columns (an executed procedure with no outputs)
    // has no row set: the driver must not be asked for a row.
    // Whether it has columns is asked once: the QIBASE driver describes them
    // with a catalogue query for every scaled column each time it is asked.
    if (!q_.isActive()) return false;
    if (colunas_ < 0) colunas_ = q_.record().count();
    if (colunas_ == 0 || !q_.next()) return false;
    ++lidas_;
    return true;
}

int PercorreLinhas(QSqlQuery& q, const std::function<void()>& linha) {
    LeitorLinhas l(q);
    while (l.proxima()) linha();
    return l.lidas();
}

QSqlQuery ConsultaDeUmaLinha(QSqlQuery& q) {
    const bool select = q.isActive() && q.isSelect();
    QSqlRecord registro = q.record();
    QVariantList valores;
    bool temLinha = false;
    if (select) {
        LeitorLinhas l(q);
        if (l.proxima()) {
            temLinha = true;
            for (int i = 0; i < registro.count(); ++i) valores << q.value(i);
        }
    }
    const QString sql = q.lastQuery();
    const int afetadas = q.isActive() ? q.numRowsAffected() : -1;
    const QSqlDriver* driver = q.driver();
    const bool avancaSo = q.isForwardOnly();
    const QSql::NumericalPrecisionPolicy precisao = q.numericalPrecisionPolicy();
    q.finish();
    if (driver) {
        q = QSqlQuery(driver->createResult());
        q.setForwardOnly(avancaSo);
        q.setNumericalPrecisionPolicy(precisao);
    }
    auto* r = new ResultadoDeUmaLinha(driver, registro, valores, temLinha);
    r->ativa(sql, select, afetadas);
    return QSqlQuery(r);
}

bool EhConsultaDeUmaLinha(const QSqlQuery& q) { return dynamic_cast<const ResultadoDeUmaLinha*>(q.result()) != nullptr; }

}  // namespace zorv
