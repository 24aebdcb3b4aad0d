#include "codigo_rescisao.h"

#include <QRegularExpression>

namespace zorv {

std::optional<QString> CodigoRescisaoDigitado(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) return QString();
    static const QRegularExpression forma(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (t.size() > kTamanhoCodigoRescisao || !forma.match(t).hasMatch()) return std::nullopt;
    static const QRegularExpression zeros(QStringLiteral("^[0.]+$"));
    if (zeros.match(t).hasMatch()) return QString();
    return t;
}

QString CodigoRescisaoDeNumero(Moeda numero) {
    QString t = QString::fromStdString(numero.texto(Moeda::kCasas));
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return numero.zero() ? QString() : t;
}

}  // namespace zorv
