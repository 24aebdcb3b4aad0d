#include "telefone.h"

#include <QRegularExpression>

namespace zorv {

bool TeclaFoneAceita(QChar tecla) {
    if (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9')) return true;
    return tecla == QChar(0x08) || tecla == QLatin1Char('\r') || tecla == QLatin1Char('\n');
}

bool FoneCelular(const QString& t) {
    if (t.size() != 8 && t.size() != 9) return false;
    if (t[0] != QLatin1Char('(') || t[3] != QLatin1Char(')') || t[4] != QLatin1Char('9')) return false;
    bool ok = false;
    const int ddd = t.mid(1, 2).toInt(&ok);
    return ok && ((ddd >= 10 && ddd <= 30) || (ddd >= 90 && ddd <= 99));
}

void PreparaDigitoFone(QString& t, int& cursor) {
    const bool celular = FoneCelular(t);
    if (t.size() == 1 && !t.startsWith(QLatin1Char('('))) {
        t.prepend(QLatin1Char('('));
        ++cursor;
    }
    if (t.size() == 3) t += QLatin1Char(')');
    if (t.size() == 8 && !celular) t = t.left(4) + QLatin1Char(' ') + t.mid(4, 4) + QLatin1Char('-');
    else if (t.size() == 9 && celular) t += QLatin1Char('-');
    // The ninth digit of a number typed as a landline: every area code has
    // nine-digit mobiles, "(54) 9999-8877" + 6 reads "(54) 99998-8776".
    static const QRegularExpression fixo(QStringLiteral("^\\(\\d\\d\\) \\d{4}-\\d{4}$"));
    if (t.size() == 14 && cursor >= 14 && fixo.match(t).hasMatch()) {
        t = t.left(9) + t.at(10) + QLatin1Char('-') + t.mid(11);
        cursor = int(t.size());
    }
    if (t.size() == 2 || t.size() == 4 || t.size() == 9 || t.size() == 10) cursor = int(t.size());
    if (cursor > t.size()) cursor = int(t.size());
}

QString DigitaFone(const QString& teclas, const QString& inicio) {
    QString t = inicio;
    int cursor = int(t.size());
    for (QChar c : teclas) {
        if (!TeclaFoneAceita(c)) continue;
        if (c == QChar(0x08)) {
            if (cursor > 0) t.remove(--cursor, 1);
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        PreparaDigitoFone(t, cursor);
        t.insert(cursor++, c);
    }
    return t;
}

QString TextoTelefone(const QString& guardado) {
    // Digits with at most the marks of a phone between them.
    static const QRegularExpression fone(QStringLiteral("^[0-9() .-]+$"));
    if (!fone.match(guardado).hasMatch()) return guardado;
    QString t;
    for (QChar c : guardado)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) t += c;
    // A toll-free or long-distance prefix ("0800", "0xx") is no area code.
    if (t.size() < 8 || t.size() > 11 || t.startsWith(QLatin1Char('0'))) return guardado;
    const auto numero = [](const QString& n) { return n.left(n.size() - 4) + QLatin1Char('-') + n.right(4); };
    if (t.size() < 10) return numero(t);
    return QLatin1Char('(') + t.left(2) + QStringLiteral(") ") + numero(t.mid(2));
}

}  // namespace zorv
