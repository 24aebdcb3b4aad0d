#include "moeda.h"

#include <stdexcept>

namespace zorv {
namespace {

using i128 = __int128;

constexpr int64_t kPot10[] = {1, 10, 100, 1000, 10000};

// Divides keeping the sign symmetric, then applies the rule to the remainder.
i128 divideArredondando(i128 num, i128 den, Arredondamento regra) {
    if (den < 0) { num = -num; den = -den; }
    const bool neg = num < 0;
    i128 a = neg ? -num : num;
    i128 q = a / den;
    const i128 r = a % den;
    switch (regra) {
    case Arredondamento::MeioAcima: if (r * 2 >= den) ++q; break;
    case Arredondamento::Truncar: break;
    case Arredondamento::Acima: if (r != 0) ++q; break;
    }
    return neg ? -q : q;
}

int64_t paraInt64(i128 x) {
    if (x > INT64_MAX || x < INT64_MIN) throw std::overflow_error("Valor fora do limite.");
    return static_cast<int64_t>(x);
}

void validaCasas(int casas) {
    if (casas < 0 || casas > Moeda::kCasas) throw std::invalid_argument("casas decimais fora de 0..4");
}

}  // namespace

std::optional<Moeda> Moeda::deTexto(std::string_view t, int casas, Arredondamento regra) {
    validaCasas(casas);
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (t.empty()) return std::nullopt;
    bool neg = false;
    if (t.front() == '-' || t.front() == '+') { neg = t.front() == '-'; t.remove_prefix(1); }
    // Mantissa digits and the position of the decimal mark.
    std::string digitos;
    int casasMantissa = 0;
    bool marca = false, algum = false;
    size_t i = 0;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            algum = true;
            if (digitos.empty() && c == '0' && !marca) continue;  // leading zeros
            digitos.push_back(c);
            if (marca) ++casasMantissa;
        } else if ((c == '.' || c == ',') && !marca) {
            marca = true;
        } else {
            break;
        }
    }
    if (!algum) return std::nullopt;
    int expoente = 0;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') return std::nullopt;
        ++i;
        bool eneg = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) { eneg = t[i] == '-'; ++i; }
        if (i >= t.size()) return std::nullopt;
        for (; i < t.size(); ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            expoente = expoente * 10 + (t[i] - '0');
            if (expoente > 400) return std::nullopt;
        }
        if (eneg) expoente = -expoente;
    }
    // value = digitos * 10^(expoente - casasMantissa); scale to `casas` places.
    int desloc = expoente - casasMantissa + casas;
    if (desloc >= 0) {
        if (digitos.size() + desloc > 36) return std::nullopt;
        digitos.append(static_cast<size_t>(desloc), '0');
        desloc = 0;
    }
    // Keep the digits to drop apart, decide the rounding on them.
    std::string resto;
    if (desloc < 0) {
        size_t corte = static_cast<size_t>(-desloc);
        if (corte >= digitos.size()) {
            resto = std::string(corte - digitos.size(), '0') + digitos;
            digitos.clear();
        } else {
            resto = digitos.substr(digitos.size() - corte);
            digitos.resize(digitos.size() - corte);
        }
    }
    if (digitos.size() > 30) return std::nullopt;
    i128 q = 0;
    for (char c : digitos) q = q * 10 + (c - '0');
    bool temResto = resto.find_first_not_of('0') != std::string::npos;
    switch (regra) {
    case Arredondamento::MeioAcima: if (!resto.empty() && resto[0] >= '5') ++q; break;
    case Arredondamento::Truncar: break;
    case Arredondamento::Acima: if (temResto) ++q; break;
    }
    q *= kPot10[kCasas - casas];
    if (neg) q = -q;
    if (q > INT64_MAX || q < INT64_MIN) return std::nullopt;
    return deBruto(static_cast<int64_t>(q));
}

std::optional<Moeda> Moeda::deTextoBr(std::string_view t, int casas) {
    validaCasas(casas);
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    std::string sinal;
    if (!t.empty() && t.front() == '-') {
        sinal = "-";
        t.remove_prefix(1);
    }
    const auto digitos = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // the decimals: after the comma, or after a lone dot when there is no
    // comma and the dot does not close a group of thousands
    std::string_view inteiro = t, decimais;
    bool marca = false;
    if (const size_t virgula = t.find(','); virgula != std::string_view::npos) {
        inteiro = t.substr(0, virgula);
        decimais = t.substr(virgula + 1);
        marca = true;
    } else if (const size_t ponto = t.find('.');
               ponto != std::string_view::npos && ponto == t.rfind('.') && t.size() - ponto - 1 != 3) {
        inteiro = t.substr(0, ponto);
        decimais = t.substr(ponto + 1);
        marca = true;
    }
    if (marca && (!digitos(decimais) || decimais.size() > size_t(casas))) return std::nullopt;
    // the whole part: plain digits, or groups of three after the first
    std::string semPontos;
    size_t inicio = 0;
    for (size_t i = 0;; ++i) {
        const size_t ponto = inteiro.find('.', inicio);
        const std::string_view grupo = inteiro.substr(inicio, ponto == std::string_view::npos ? inteiro.npos : ponto - inicio);
        if (!digitos(grupo)) return std::nullopt;
        if (i > 0 && grupo.size() != 3) return std::nullopt;
        if (i == 0 && ponto != std::string_view::npos && grupo.size() > 3) return std::nullopt;
        semPontos += grupo;
        if (ponto == std::string_view::npos) break;
        inicio = ponto + 1;
    }
    std::string texto = sinal + semPontos;
    if (!decimais.empty()) texto += "." + std::string(decimais);
    return deTexto(texto, casas, Arredondamento::Truncar);
}

int64_t Moeda::centavos(Arredondamento regra) const {
    return paraInt64(divideArredondando(v_, 100, regra));
}

Moeda Moeda::arredondado(int casas, Arredondamento regra) const {
    validaCasas(casas);
    const int64_t f = kPot10[kCasas - casas];
    return deBruto(paraInt64(divideArredondando(v_, f, regra) * f));
}

std::string Moeda::texto(int casas) const {
    validaCasas(casas);
    const int64_t f = kPot10[kCasas - casas];
    if (v_ % f != 0) throw std::logic_error("valor com mais casas do que o texto pedido");
    const bool neg = v_ < 0;
    uint64_t a = neg ? uint64_t(0) - uint64_t(v_) : uint64_t(v_);
    uint64_t inteiro = a / kUnidade;
    uint64_t frac = (a % kUnidade) / uint64_t(f);
    std::string s = neg ? "-" : "";
    s += std::to_string(inteiro);
    if (casas > 0) {
        std::string fs = std::to_string(frac);
        s += '.';
        s += std::string(size_t(casas) - fs.size(), '0') + fs;
    }
    return s;
}

std::string Moeda::textoBr(int casas) const {
    std::string s = arredondado(casas, Arredondamento::MeioAcima).texto(casas);
    std::string sinal;
    if (!s.empty() && s[0] == '-') { sinal = "-"; s.erase(0, 1); }
    std::string inteiro = s, frac;
    if (auto p = s.find('.'); p != std::string::npos) { inteiro = s.substr(0, p); frac = s.substr(p + 1); }
    std::string comPontos;
    int n = 0;
    for (auto it = inteiro.rbegin(); it != inteiro.rend(); ++it) {
        if (n > 0 && n % 3 == 0) comPontos.insert(comPontos.begin(), '.');
        comPontos.insert(comPontos.begin(), *it);
        ++n;
    }
    return sinal + comPontos + (frac.empty() ? "" : "," + frac);
}

Moeda Moeda::operator+(Moeda o) const { return deBruto(paraInt64(i128(v_) + o.v_)); }
Moeda Moeda::operator-(Moeda o) const { return deBruto(paraInt64(i128(v_) - o.v_)); }
Moeda Moeda::operator*(int64_t n) const { return deBruto(paraInt64(i128(v_) * n)); }

Moeda Moeda::vezes(Moeda o, Arredondamento regra) const {
    return deBruto(paraInt64(divideArredondando(i128(v_) * o.v_, kUnidade, regra)));
}

Moeda Moeda::dividido(Moeda o, Arredondamento regra) const {
    if (o.v_ == 0) throw std::domain_error("Divisão por zero.");
    return deBruto(paraInt64(divideArredondando(i128(v_) * kUnidade, o.v_, regra)));
}

Moeda Moeda::percentual(Moeda taxa, Arredondamento regra) const {
    return deBruto(paraInt64(divideArredondando(i128(v_) * taxa.v_, i128(kUnidade) * 100, regra)));
}

}  // namespace zorv
