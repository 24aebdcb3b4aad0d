#include "formato_exibicao.h"

#include <QStringList>

#include <algorithm>

namespace zorv {

namespace {

bool ehAspa(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

bool ehMarcador(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Splits on ';' outside quotes.
std::vector<QString> divideSecoes(const QString& f) {
    std::vector<QString> r;
    QString atual;
    QChar aspa;
    for (QChar c : f) {
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();
            atual += c;
        } else if (ehAspa(c)) {
            aspa = c;
            atual += c;
        } else if (c == QLatin1Char(';')) {
            r.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    r.push_back(atual);
    return r;
}

// The number is the first run of placeholders; what comes before it is the
// prefix, everything after it (placeholders included) the suffix. A quote
// ends the run.
SecaoFormato leSecao(const QString& texto) {
    SecaoFormato s;
    s.vazia = texto.isEmpty();
    bool ponto = false, dentro = false, depois = false;
    QChar aspa;
    for (QChar c : texto) {
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();
            else (dentro || depois ? s.sufixo : s.prefixo) += c;
            continue;
        }
        if (ehAspa(c)) {
            aspa = c;
            if (dentro) {
                dentro = false;
                depois = true;
            }
            continue;
        }
        if (ehMarcador(c) && !depois) {
            dentro = true;
            s.digitos = true;
            if (c == QLatin1Char('.')) ponto = true;
            else if (c == QLatin1Char(',')) s.milhar = true;
            else if (c == QLatin1Char('0')) ++(ponto ? s.decimais : s.inteiros);
            else if (ponto) ++s.opcionais;
            continue;
        }
        if (dentro) {
            dentro = false;
            depois = true;
        }
        (depois ? s.sufixo : s.prefixo) += c;
    }
    return s;
}

int casasDe(const SecaoFormato& s) { return std::min(s.decimais + s.opcionais, Moeda::kCasas); }

QString agrupaMilhares(const QString& inteiro) {
    QString r;
    const int n = inteiro.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += QLatin1Char('.');
        r += inteiro[i];
    }
    return r;
}

// The absolute value through one section; `zerado` tells whether it showed
// as zero after rounding.
QString aplica(const SecaoFormato& s, Moeda absoluto, bool& zerado) {
    const int casas = casasDe(s);
    const Moeda v = absoluto.arredondado(casas, Arredondamento::MeioAcima);
    zerado = v.zero();
    const QString t = QString::fromStdString(v.texto(casas));
    QString inteiro = t.section(QLatin1Char('.'), 0, 0);
    QString fracao = casas > 0 ? t.section(QLatin1Char('.'), 1, 1) : QString();
    while (fracao.size() > std::min(s.decimais, casas) && fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
    if (inteiro == QLatin1String("0") && s.inteiros == 0) inteiro.clear();
    while (inteiro.size() < s.inteiros) inteiro.prepend(QLatin1Char('0'));
    if (s.milhar) inteiro = agrupaMilhares(inteiro);
    QString r = s.prefixo + inteiro;
    if (!fracao.isEmpty()) r += QLatin1Char(',') + fracao;
    return r + s.sufixo;
}

// Literal text of a spreadsheet format: quoted, with each double quote
// escaped outside the quotes.
std::string literalPlanilha(const QString& t) {
    if (t.isEmpty()) return {};
    std::string r;
    const QStringList partes = t.split(QLatin1Char('"'));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0) r += "\\\"";
        if (!partes[i].isEmpty()) r += '"' + partes[i].toStdString() + '"';
    }
    return r;
}

std::string codigoSecao(const SecaoFormato& s) {
    if (!s.digitos) return literalPlanilha(s.prefixo + s.sufixo);
    std::string inteiro;
    if (s.milhar) {
        std::string d = std::string(static_cast<size_t>(std::max(0, 4 - s.inteiros)), '#') +
                        std::string(static_cast<size_t>(s.inteiros), '0');
        d.insert(d.size() - 3, 1, ',');
        inteiro = d;
    } else {
        inteiro = s.inteiros == 0 ? std::string("#") : std::string(static_cast<size_t>(s.inteiros), '0');
    }
    const int casas = casasDe(s);
    const int fixas = std::min(s.decimais, casas);
    std::string fracao;
    if (casas > 0)
        fracao = "." + std::string(static_cast<size_t>(fixas), '0') + std::string(static_cast<size_t>(casas - fixas), '#');
    return literalPlanilha(s.prefixo) + inteiro + fracao + literalPlanilha(s.sufixo);
}

}  // namespace

FormatoExibicao::FormatoExibicao(const QString& formato) : formato_(formato) {
    QChar aspa;
    for (QChar c : formato) {
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();
        } else if (ehAspa(c)) {
            aspa = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            numerico_ = true;
            break;
        }
    }
    if (formato.isEmpty()) return;
    for (const QString& s : divideSecoes(formato)) secoes_.push_back(leSecao(s));
}

int FormatoExibicao::casas() const { return secoes_.empty() ? Moeda::kCasas : casasDe(secoes_.front()); }

QString FormatoExibicao::formata(Moeda valor) const {
    if (secoes_.empty()) {
        QString t = QString::fromStdString(valor.texto(Moeda::kCasas));
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const bool negativo = valor.negativo();
    const Moeda absoluto = negativo ? -valor : valor;
    bool zerado = false;
    if (valor.zero() && secoes_.size() >= 3 && !secoes_[2].vazia) return aplica(secoes_[2], absoluto, zerado);
    if (negativo && secoes_.size() >= 2 && !secoes_[1].vazia) return aplica(secoes_[1], absoluto, zerado);
    const QString r = aplica(secoes_[0], absoluto, zerado);
    return negativo && !zerado ? QLatin1Char('-') + r : r;
}

std::string FormatoExibicao::codigoPlanilha() const {
    if (secoes_.empty()) return {};
    const std::string positivo = codigoSecao(secoes_[0]);
    const bool temNegativo = secoes_.size() >= 2 && !secoes_[1].vazia;
    const bool temZero = secoes_.size() >= 3 && !secoes_[2].vazia;
    if (!temNegativo && !temZero) return positivo;
    // A spreadsheet shows negatives through their own section without a
    // sign, so a missing one is the first section with a '-'.
    std::string r = positivo + ";" + (temNegativo ? codigoSecao(secoes_[1]) : "-" + positivo);
    if (temZero) r += ";" + codigoSecao(secoes_[2]);
    return r;
}

QString FormataExibicao(Moeda valor, const QString& formato) { return FormatoExibicao(formato).formata(valor); }

std::optional<Moeda> ValorDigitado(const QString& texto, int casas) {
    if (texto.trimmed().isEmpty()) return Moeda{};
    return Moeda::deTextoBr(texto.toStdString(), casas);
}

}  // namespace zorv
