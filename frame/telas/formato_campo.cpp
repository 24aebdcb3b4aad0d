/*
 * Converts between column values and the text of the screens, in both directions, and matches
 * `like` patterns in memory. TipoDoCampo reduces a column's Qt type to a TipoCampo, and that kind
 * selects the branch in TextoExibicao (value to text) and ValorDeTexto (text to value). Amounts
 * pass through Moeda on both ways, with the number of places kept between 0 and Moeda::kCasas. The
 * functions keep no state, so they can be called in any order.
 */
#include "formato_campo.h"

#include "formato_exibicao.h"

#include "rotinas.h"
#include "telefone.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace zorv {

TipoCampo TipoDoCampo(const QSqlField& f) {
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TipoCampo::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return TipoCampo::Decimal;
    case QMetaType::QDate:
        return TipoCampo::Data;
    case QMetaType::QDateTime:
        return TipoCampo::DataHora;
    case QMetaType::QTime:
        return TipoCampo::Hora;
    case QMetaType::QString:
        return TipoCampo::Texto;
    default:
        return TipoCampo::Outro;
    }
}

int CasasDoCampo(const QSqlField& f) {
    if (TipoDoCampo(f) != TipoCampo::Decimal) return 0;
    const int p = f.precision();
    // A DOUBLE PRECISION column has no scale: keep every place an amount has.
    if (f.metaType().id() == QMetaType::Double && p <= 0) return Moeda::kCasas;
    // A scale that is negative or above what Moeda holds becomes Moeda::kCasas; a scale of 2 stays
    // 2.
    return p < 0 || p > Moeda::kCasas ? Moeda::kCasas : p;
}

// The lowest bit is masked off, so type codes 452 and 453 both count as CHAR.
bool CampoChar(const QSqlField& f) { return (f.typeID() & ~1) == 452; }

int LarguraDoCampo(const QSqlField& f) {
    switch (TipoDoCampo(f)) {
    case TipoCampo::Texto: {
        // The driver gives the size in bytes of the UTF8 connection.
        const int n = (f.length() + 3) / 4;
        // The division rounds up: 40 bytes give 10 characters, 41 give 11. An undetermined length
        // of -1 gives 0, which is raised to 1.
        return n < 1 ? 1 : n;
    }
    // The widths fit the longest value with its sign: 6 for "-32768", 11 for "-2147483648", 20 for
    // a 64-bit number.
    case TipoCampo::Inteiro: return f.length() <= 2 ? 6 : (f.length() <= 4 ? 11 : 20);
    case TipoCampo::Decimal: return 10;
    case TipoCampo::Data: return 10;
    case TipoCampo::DataHora: return 18;
    case TipoCampo::Hora: return 10;
    case TipoCampo::Outro: return 10;
    }
    return 10;
}

QLocale LocaleBr() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

std::optional<Moeda> MoedaDeValor(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return std::nullopt;
    QString t;
    // Floating-point values are written in fixed notation first, because their default text may
    // carry an exponent.
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        t = QString::number(valor.toDouble(), 'f', Moeda::kCasas);
    else
        t = valor.toString().trimmed();
    if (t.isEmpty()) return std::nullopt;
    return Moeda::deTexto(t.toStdString(), Moeda::kCasas, Arredondamento::MeioAcima);
}

QString TextoExibicao(TipoCampo tipo, const QVariant& valor, const QString& formato, int casas) {
    if (valor.isNull() || !valor.isValid()) return QString();
    const QString f = formato.trimmed().toLower();
    switch (tipo) {
    case TipoCampo::Decimal:
    case TipoCampo::Inteiro: {
        // A whole number without a format skips the amount path and so gets no thousands dots:
        // 1234 shows as "1234", not "1.234".
        if (tipo == TipoCampo::Inteiro && f.isEmpty()) return QString::number(valor.toLongLong());
        auto m = MoedaDeValor(valor);
        // A value that does not read as an amount is shown as it came instead of being hidden.
        if (!m) return valor.toString();
        // A number format shows as the reports show it ("#,0.00", "0",
        // "#.##": 50.00 is "50"); without one, an amount shows its column's
        // places with the thousands dotted ("20.000,00").
        QString codigo = formato.trimmed();
        // With no usable number format one is built from `casas`: 2 gives "#,0.00", 0 gives "#,0",
        // and a count out of range uses Moeda::kCasas.
        if (!FormatoExibicao(codigo).numerico()) {
            const int c = casas < 0 || casas > Moeda::kCasas ? Moeda::kCasas : casas;
            codigo = c > 0 ? QStringLiteral("#,0.") + QString(c, QLatin1Char('0')) : QStringLiteral("#,0");
        }
        const QString t = FormatoExibicao(codigo).formata(*m);
        // A format may leave no characters at all; "0" keeps such an amount distinct from a null,
        // which shows as empty.
        return t.isEmpty() ? QStringLiteral("0") : t;
    }
    case TipoCampo::Data:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TipoCampo::DataHora:
        if (f == QLatin1String("dd/mm/yyyy")) return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case TipoCampo::Hora:
        if (f == QLatin1String("hh:mm")) return valor.toTime().toString(QStringLiteral("HH:mm"));
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case TipoCampo::Texto:
        if (f == FormatoTelefone()) return TextoTelefone(valor.toString());
        return valor.toString();
    case TipoCampo::Outro:
        return valor.toString();
    }
    return valor.toString();
}

std::optional<QVariant> ValorDeTexto(TipoCampo tipo, const QString& texto, int casas) {
    const QString t = texto.trimmed();
    // A filled optional holding a null variant means "cleared"; std::nullopt means "refused".
    // Callers must test the optional before they look at the value.
    if (t.isEmpty()) return QVariant();
    switch (tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Outro:
        // The text goes back as typed, outer blanks included; the trimmed copy only decides
        // whether it is blank.
        return QVariant(texto);
    case TipoCampo::Inteiro: {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (ok) return QVariant(v);
        // A whole amount shown as money ("20.000,00", "20.000") reads back
        // whole through the parser of amounts, which takes dots as thousands
        // only in whole groups of three; one with cents ("20000.50") does
        // not fit the column.
        const auto m = ValorDigitado(t, 2);
        // "20.000,00" reads as 20000.00, equals its truncated self and gives 20000; "20000,50"
        // truncates to 20000.00, differs and is refused.
        if (!m || m->arredondado(0, Arredondamento::Truncar) != *m) return std::nullopt;
        return QVariant(qlonglong(m->bruto() / Moeda::kUnidade));
    }
    case TipoCampo::Decimal: {
        // Every typed amount goes through the one parser of amounts.
        const int c = casas < 0 || casas > Moeda::kCasas ? Moeda::kCasas : casas;
        const auto m = ValorDigitado(t, c);
        if (!m) return std::nullopt;
        // Returned as text, not as a double, so that no binary rounding enters the amount.
        return QVariant(QString::fromStdString(m->texto(c)));
    }
    case TipoCampo::Data: {
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) return std::nullopt;
        return QVariant(d);
    }
    case TipoCampo::DataHora: {
        QDateTime d = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // A date typed alone stands for midnight of that day. If the date fails too, the QDateTime
        // built from it is invalid and the next check refuses the text.
        if (!d.isValid()) d = QDateTime(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
        if (!d.isValid()) return std::nullopt;
        return QVariant(d);
    }
    case TipoCampo::Hora: {
        QTime h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        // Seconds may be left out: "08:30" reads as 08:30:00.
        if (!h.isValid()) h = QTime::fromString(t, QStringLiteral("HH:mm"));
        if (!h.isValid()) return std::nullopt;
        return QVariant(h);
    }
    }
    return std::nullopt;
}

namespace {
// Matches the pattern from j against the text from i, recursing only at "%". For "abc" and "%b_"
// the loop tries k = 0, where "a" is not "b", then k = 1, where "b" matches and "_" takes "c";
// both strings end together, so it is a match.
bool combina(const QString& t, int i, const QString& p, int j) {
    while (j < p.size()) {
        const QChar c = p[j];
        if (c == QLatin1Char('%')) {
            while (j < p.size() && p[j] == QLatin1Char('%')) ++j;
            // A "%" at the end takes whatever is left, even nothing.
            if (j == p.size()) return true;
            for (int k = i; k <= t.size(); ++k)
                if (combina(t, k, p, j)) return true;
            return false;
        }
        if (i >= t.size()) return false;
        if (c != QLatin1Char('_') && c != t[i]) return false;
        ++i;
        ++j;
    }
    // With the pattern used up, the text must be too: "a" does not match "ab".
    return i == t.size();
}
}  // namespace

bool CombinaLike(const QString& texto, const QString& padrao) { return combina(texto, 0, padrao, 0); }

QString Maiusculas(const QString& texto) { return AcentosMaiusculos(texto).toUpper(); }

}  // namespace zorv
