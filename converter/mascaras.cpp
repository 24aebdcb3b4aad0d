#include "mascaras.h"

#include "rotinas.h"

#include <QVariant>

namespace zorv::mudalor {

QString texto(const QSqlRecord& r, const char* coluna) {
    return SemCaracteresControle(r.value(QLatin1String(coluna)).toString()).trimmed();
}

QString SomenteNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

QString ZerosEsquerda(const QString& texto, int tamanho) {
    return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

QString AplicaMascara(const QString& texto, const QString& mascara) {
    const QString digitos = SomenteNumeros(texto);
    QString r;
    int i = 0;
    for (QChar m : mascara) {
        if (m == QLatin1Char('9') || m == QLatin1Char('0'))
            r += i < digitos.size() ? digitos.at(i++) : QLatin1Char(' ');
        else
            r += m;
    }
    return r;
}

Inscricao InscricaoDe(const QString& cpf, const QString& cnpj, const QString& cei) {
    if (!SomenteNumeros(cpf).isEmpty()) return {3, AplicaMascara(cpf, kMascaraCpf)};
    if (!SomenteNumeros(cnpj).isEmpty()) return {1, AplicaMascara(cnpj, kMascaraCnpj)};
    if (!SomenteNumeros(cei).isEmpty()) return {2, AplicaMascara(cei, kMascaraCei)};
    return {};
}

QString TipoLogradouro(const QString& logradouro) {
    return logradouro.trimmed().left(2).compare(QLatin1String("AV"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("AV")
               : QStringLiteral("R");
}

std::optional<int> InteiroDe(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<Moeda> NumeroDe(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-')))
            return std::nullopt;
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1) return std::nullopt;
    const auto m = Moeda::deTexto(t.toStdString(), 2);
    if (!m) return std::nullopt;
    return m->arredondado(2, Arredondamento::MeioAcima);
}

}  // namespace zorv::mudalor
