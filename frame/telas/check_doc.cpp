#include "check_doc.h"

#include <array>
#include <vector>

namespace zorv {

namespace {

bool soDigitos(const QString& n) {
    for (QChar c : n)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

int digito(const QString& n, int i) { return n[i].unicode() - '0'; }

// 0 when the weighted sum modulo 11 is 0 or 1, otherwise 11 minus it.
int modulo11(const QString& n, const std::vector<int>& pesos) {
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i) soma += digito(n, int(i)) * pesos[i];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// One digit repeated all along (000.000.000-00, 11.111.111/1111-11...) passes
// every check-digit rule but is never a real number.
bool digitoRepetido(const QString& n) { return n.count(n.front()) == n.size(); }

bool confere(const QString& n, int tamanho) {
    return n.size() == tamanho && soDigitos(n) && !digitoRepetido(n);
}

}  // namespace

QString DocumentoLimpo(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char(' ')) r += c;
    return r;
}

bool CPFValido(const QString& n) {
    if (!confere(n, 11)) return false;
    return modulo11(n, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(n, 9) &&
           modulo11(n, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(n, 10);
}

bool CNPJValido(const QString& n) {
    if (!confere(n, 14)) return false;
    return modulo11(n, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(n, 12) &&
           modulo11(n, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(n, 13);
}

bool CEIValido(const QString& n) {
    if (!confere(n, 12)) return false;
    static const std::array<int, 11> pesos{7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    int soma = 0;
    for (int i = 0; i < 11; ++i) soma += digito(n, i) * pesos[size_t(i)];
    const int r = (soma % 10 + (soma / 10) % 10) % 10;
    return (r == 0 ? 0 : 10 - r) == digito(n, 11);
}

bool PISValido(const QString& n) {
    if (!confere(n, 11)) return false;
    return modulo11(n, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(n, 10);
}

bool DocumentoValido(TCheckDocMode modo, const QString& numero) {
    switch (modo) {
    case moCPF: return CPFValido(numero);
    case moCGC: return CNPJValido(numero);
    case moCEI: return CEIValido(numero);
    case moPIS: return PISValido(numero);
    case moAutoDetect: return DetectaDocumento(numero).has_value();
    }
    return false;
}

std::optional<TCheckDocMode> DetectaDocumento(const QString& numero) {
    for (TCheckDocMode m : {moCPF, moCGC, moCEI, moPIS})
        if (DocumentoValido(m, numero)) return m;
    return std::nullopt;
}

QString MascaraDocumento(TCheckDocMode modo, TCheckDocOptions opcoes, QChar branco) {
    if (!opcoes.testFlag(opUseMask)) return QString();
    QString m;
    switch (modo) {
    case moCPF: m = QStringLiteral("999\\.999\\.999\\-99;"); break;
    case moCGC: m = QStringLiteral("99\\.999\\.999\\/9999\\-99;"); break;
    case moCEI: m = QStringLiteral("99\\.999\\.99999\\/99;"); break;
    case moPIS: m = QStringLiteral("9999999999\\-9;"); break;
    case moAutoDetect: return QString();
    }
    return m + (opcoes.testFlag(opMaskSave) ? QStringLiteral("1;") : QStringLiteral("0;")) + branco;
}

QString FormataDocumento(TCheckDocMode modo, const QString& n) {
    switch (modo) {
    case moCPF:
        if (n.size() == 11) return n.left(3) + '.' + n.mid(3, 3) + '.' + n.mid(6, 3) + '-' + n.mid(9, 2);
        break;
    case moCGC:
        if (n.size() == 14)
            return n.left(2) + '.' + n.mid(2, 3) + '.' + n.mid(5, 3) + '/' + n.mid(8, 4) + '-' + n.mid(12, 2);
        break;
    case moCEI:
        if (n.size() == 12) return n.left(2) + '.' + n.mid(2, 8) + '.' + n.mid(10, 1) + '-' + n.mid(11, 1);
        break;
    case moPIS:
        if (n.size() == 11) return n.left(10) + '-' + n.mid(10, 1);
        break;
    case moAutoDetect:
        break;
    }
    return n;
}

VerificacaoDocumento VerificaDocumento(const QString& texto, TCheckDocMode modo, TCheckDocOptions opcoes,
                                       const MensagensDocumento& mensagens) {
    VerificacaoDocumento r;
    r.texto = texto;
    const QString n = DocumentoLimpo(texto);
    r.branco = n.isEmpty();
    bool valido = false;
    if (modo == moAutoDetect) {
        r.tipo = DetectaDocumento(n);
        valido = r.tipo.has_value();
    } else {
        valido = DocumentoValido(modo, n);
    }
    if (valido || (r.branco && opcoes.testFlag(opAllowBlankValue))) {
        r.passa = true;
        if (valido && modo == moAutoDetect) r.texto = FormataDocumento(*r.tipo, n);
        return r;
    }
    switch (modo) {
    case moCPF: r.mensagem = mensagens.cpf; break;
    case moCGC: r.mensagem = mensagens.cgc; break;
    case moCEI: r.mensagem = mensagens.cei; break;
    case moPIS: r.mensagem = mensagens.pis; break;
    case moAutoDetect: r.mensagem = n.size() > 11 ? mensagens.cgc : mensagens.cpf; break;
    }
    return r;
}

}  // namespace zorv
