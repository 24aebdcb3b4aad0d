/*
 * Turns report values into text and puts them in order. FormataValor takes a value of whatever
 * type: it sends dates to FormataDataHora, sends what reads as a number to FormataNumero when the
 * format is numeric, and otherwise uses a default display. Numbers pass through valorNumerico
 * first, so formatting and comparing work on the same exact Moeda. comparaValores falls back on
 * the default display when two values share no kind. The only state kept between calls is the
 * locale and a per-thread table of formats already read.
 */
#include "formatos.h"

#include "formato_exibicao.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace zorv::rel {

const QLocale& localeBr() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QVariant comoDecimal(Moeda valor, int casas) { return QVariant::fromValue(Decimal{valor, casas}); }

bool ehDecimal(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>(); }

// A variant of another type gives a default Decimal here, not an error, so test it with ehDecimal
// first.
Decimal decimalDe(const QVariant& v) { return v.value<Decimal>(); }

// Printing six places first hides the binary error of the double: 1.00005 becomes the text
// 1.000050 and then rounds to 1.0001. Infinities, NaN and amounts beyond 9e14 give nothing.
std::optional<Moeda> moedaDeDouble(double d) {
    if (!std::isfinite(d) || std::fabs(d) > 9e14) return std::nullopt;
    return Moeda::deTexto(QString::number(d, 'f', 6).toStdString(), Moeda::kCasas, Arredondamento::MeioAcima);
}

std::optional<Moeda> valorNumerico(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    if (ehDecimal(v)) return decimalDe(v).valor;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Moeda::deInteiro(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return moedaDeDouble(v.toDouble());
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return std::nullopt;
        return Moeda::deTexto(s.toStdString(), Moeda::kCasas, Arredondamento::MeioAcima);
    }
    default:
        return std::nullopt;
    }
}

// Goes by the type alone, so the text "12" is not a number here although valorNumerico would read
// it; comparaValores therefore compares two texts as texts.
bool ehNumerico(const QVariant& v) {
    if (ehDecimal(v)) return true;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

namespace {
// A report formats every value of a column with the same few formats: each
// is read once per thread, not once a value.
const FormatoExibicao& formatoLido(const QString& formato) {
    static thread_local QHash<QString, FormatoExibicao> lidos;
    auto it = lidos.constFind(formato);
    if (it != lidos.constEnd()) return *it;
    // Emptying the table at 256 entries bounds its memory. This and later inserts can invalidate
    // references handed out before, so use the result at once and do not keep it.
    if (lidos.size() >= 256) lidos.clear();
    return *lidos.insert(formato, FormatoExibicao(formato));
}
}  // namespace

bool ehFormatoNumerico(const QString& formato) { return formatoLido(formato).numerico(); }

QString FormataNumero(Moeda valor, const QString& formato) {
    if (formato.isEmpty()) return FormataValor(comoDecimal(valor, 4));
    return formatoLido(formato).formata(valor);
}

QString FormataDataHora(const QDateTime& valor, const QString& formato) {
    if (!valor.isValid()) return {};
    const QDate d = valor.date();
    const QTime t = valor.time();
    const QLocale& br = localeBr();
    QString r;
    // Tells minutes from months for m and mm: in "dd/mm hh:mm" the first mm is the month and the
    // second the minutes. A colon, a blank or a quoted literal keeps the flag, so "hh'h'mm" still
    // gives minutes; other literals clear it.
    bool ultimoHora = false;
    const int n = formato.size();
    for (int i = 0; i < n;) {
        const QChar c = formato[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote left open takes the rest of the format as literal text.
            const int fim = formato.indexOf(c, i + 1);
            r += formato.mid(i + 1, (fim < 0 ? n : fim) - i - 1);
            i = fim < 0 ? n : fim + 1;
            continue;
        }
        const QChar l = c.toLower();
        int k = i;
        while (k < n && formato[k].toLower() == l) ++k;
        const int q = k - i;
        if (l == QLatin1Char('d')) {
            // The length of the run picks the form: for the 5th, d gives 5 and dd gives 05; ddd
            // and dddd give the weekday, five or more the whole date.
            if (q == 1) r += QString::number(d.day());
            else if (q == 2) r += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (q == 3) r += br.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (q == 4) r += br.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else r += d.toString(QStringLiteral("dd/MM/yyyy"));
            ultimoHora = false;
        } else if (l == QLatin1Char('m')) {
            if (ultimoHora && q <= 2) {
                r += q == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            } else if (q == 1) {
                r += QString::number(d.month());
            } else if (q == 2) {
                r += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            } else if (q == 3) {
                r += br.monthName(d.month(), QLocale::ShortFormat).remove(QLatin1Char('.'));
            } else {
                r += br.monthName(d.month(), QLocale::LongFormat);
            }
            ultimoHora = false;
        } else if (l == QLatin1Char('y')) {
            r += q <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')) : QString::number(d.year());
            ultimoHora = false;
        } else if (l == QLatin1Char('h')) {
            r += q == 1 ? QString::number(t.hour()) : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
            ultimoHora = true;
        } else if (l == QLatin1Char('n')) {
            r += q == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            ultimoHora = false;
        } else if (l == QLatin1Char('s')) {
            r += q == 1 ? QString::number(t.second()) : QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
            ultimoHora = false;
        } else if (l == QLatin1Char('z')) {
            r += q >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            ultimoHora = false;
        } else {
            r += formato.mid(i, q);
            if (c != QLatin1Char(':') && c != QLatin1Char(' ')) ultimoHora = false;
        }
        i = k;
    }
    return r;
}

namespace {
QString textoPadraoDecimal(const Decimal& d) {
    // Keeps the scale between 0 and kCasas, whatever int the Decimal carries.
    const int casas = std::clamp(d.casas, 0, Moeda::kCasas);
    return QString::fromStdString(d.valor.arredondado(casas, Arredondamento::MeioAcima).texto(casas))
        .replace(QLatin1Char('.'), QLatin1Char(','));
}
}  // namespace

QString FormataValor(const QVariant& v, const QString& formato) {
    if (!v.isValid() || v.isNull()) return {};
    const int tipo = v.typeId();
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime || tipo == QMetaType::QTime) {
        // A date or a time alone is shown as it stands: taken as UTC it asks
        // nothing of the time zone (as local time it read the zone's file for
        // every value, and a midnight that a daylight-saving change skipped
        // would come out as one o'clock).
        QDateTime dt;
        // A lone time needs some day to become a date-time; 30/12/1899 is day zero of Delphi
        // dates, and a format with date letters would show it.
        if (tipo == QMetaType::QDate) dt = QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
        else if (tipo == QMetaType::QTime) dt = QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC);
        else dt = v.toDateTime();
        if (!formato.isEmpty() && !ehFormatoNumerico(formato)) return FormataDataHora(dt, formato);
        if (tipo == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (tipo == QMetaType::QTime) return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (tipo == QMetaType::Bool) return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    if (tipo == QMetaType::QByteArray) return {};
    if (!formato.isEmpty() && ehFormatoNumerico(formato)) {
        // A text that is no number falls through to the default display instead of failing.
        if (auto m = valorNumerico(v)) return FormataNumero(*m, formato);
    }
    if (ehDecimal(v)) return textoPadraoDecimal(decimalDe(v));
    if (tipo == QMetaType::Double || tipo == QMetaType::Float) {
        const double d = v.toDouble();
        // The limit keeps the cast inside qint64. Other doubles print with 15 significant digits,
        // which hides binary noise: 0.1 + 0.2 comes out as 0,3.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return v.toString();
}

int comparaValores(const QVariant& a, const QVariant& b) {
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    // Nulls come first and equal each other.
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    if (ehNumerico(a) && ehNumerico(b)) {
        const auto x = valorNumerico(a), y = valorNumerico(b);
        // Doubles are compared at four places, so 1.00001 equals 1.00002. One that valorNumerico
        // refuses, such as NaN, drops to the text comparison below.
        if (x && y) return *x < *y ? -1 : (*y < *x ? 1 : 0);
    }
    const int ta = a.typeId(), tb = b.typeId();
    if ((ta == QMetaType::QDate || ta == QMetaType::QDateTime) && (tb == QMetaType::QDate || tb == QMetaType::QDateTime)) {
        // A date alone counts as its local midnight, which puts it before 08:00 local time of the
        // same day.
        const QDateTime x = ta == QMetaType::QDate ? QDateTime(a.toDate(), QTime(0, 0)) : a.toDateTime();
        const QDateTime y = tb == QMetaType::QDate ? QDateTime(b.toDate(), QTime(0, 0)) : b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Whatever is left is compared as displayed, by character code and not by language rules: the
    // integer 10 comes before the text "9".
    return QString::compare(FormataValor(a), FormataValor(b), Qt::CaseSensitive) < 0
               ? -1
               : (FormataValor(a) == FormataValor(b) ? 0 : 1);
}

bool valoresIguais(const QVariant& a, const QVariant& b) { return comparaValores(a, b) == 0; }

}  // namespace zorv::rel
