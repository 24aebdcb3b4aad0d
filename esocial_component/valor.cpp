#include "valor.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

#include "texto.h"

namespace zorv::esocial {
namespace {

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

std::string_view aparar(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

std::string semZerosAEsquerda(std::string d) {
    size_t p = d.find_first_not_of('0');
    if (p == std::string::npos) return "0";
    return d.substr(p);
}

// Adds one unit to the last digit of a digit string.
void incrementar(std::string& digitos) {
    for (size_t i = digitos.size(); i-- > 0;) {
        if (digitos[i] == '9') {
            digitos[i] = '0';
        } else {
            ++digitos[i];
            return;
        }
    }
    digitos.insert(digitos.begin(), '1');
}

bool anoBissexto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

int diasDoMes(int a, int m) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && anoBissexto(a)) return 29;
    return dias[m - 1];
}

// Reads exactly `n` digits at `pos`; -1 when any is missing or not a digit.
int lerDigitos(std::string_view s, size_t pos, size_t n) {
    if (pos + n > s.size()) return -1;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (!ehDigito(s[i])) return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

[[noreturn]] void dataInvalida(std::string_view texto) {
    throw std::invalid_argument("'" + std::string(texto) + "' não é uma data e hora válida");
}

DataHora lerDataHoraTexto(std::string_view original) {
    std::string_view s = aparar(original);
    if (s.empty()) return DataHora{};
    DataHora d;
    size_t resto = 0;
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
        d.ano = lerDigitos(s, 0, 4);
        d.mes = lerDigitos(s, 5, 2);
        d.dia = lerDigitos(s, 8, 2);
        resto = 10;
    } else if (s.size() >= 10 && s[2] == '/' && s[5] == '/') {
        d.dia = lerDigitos(s, 0, 2);
        d.mes = lerDigitos(s, 3, 2);
        d.ano = lerDigitos(s, 6, 4);
        resto = 10;
    } else if (s.size() == 8 && s[2] == ':' && s[5] == ':') {
        d.hora = lerDigitos(s, 0, 2);
        d.minuto = lerDigitos(s, 3, 2);
        d.segundo = lerDigitos(s, 6, 2);
        if (d.hora < 0 || d.minuto < 0 || d.segundo < 0 || !d.valida()) dataInvalida(original);
        return d;
    } else {
        dataInvalida(original);
    }
    if (d.ano < 0 || d.mes < 0 || d.dia < 0) dataInvalida(original);
    if (resto < s.size()) {
        if (s[resto] != 'T' && s[resto] != ' ') dataInvalida(original);
        std::string_view h = s.substr(resto + 1);
        if (h.size() != 5 && h.size() != 8) dataInvalida(original);
        d.hora = lerDigitos(h, 0, 2);
        d.minuto = lerDigitos(h, 3, 2);
        d.segundo = h.size() == 8 ? lerDigitos(h, 6, 2) : 0;
        if (h[2] != ':' || (h.size() == 8 && h[5] != ':')) dataInvalida(original);
        if (d.hora < 0 || d.minuto < 0 || d.segundo < 0) dataInvalida(original);
    }
    if (!d.valida()) dataInvalida(original);
    return d;
}

}  // namespace

bool DataHora::valida() const {
    if (ano < 1 || ano > 9999 || mes < 1 || mes > 12) return false;
    if (dia < 1 || dia > diasDoMes(ano, mes)) return false;
    return hora >= 0 && hora <= 23 && minuto >= 0 && minuto <= 59 && segundo >= 0 && segundo <= 59;
}

bool NumeroDecimal::zero() const {
    return inteiro.find_first_not_of('0') == std::string::npos &&
           fracao.find_first_not_of('0') == std::string::npos;
}

NumeroDecimal NumeroDecimal::arredondado(int casas) const {
    NumeroDecimal r = *this;
    if (casas < 0) casas = 0;
    const size_t n = static_cast<size_t>(casas);
    if (r.fracao.size() <= n) {
        r.fracao.append(n - r.fracao.size(), '0');
        return r;
    }
    const bool sobe = r.fracao[n] >= '5';
    r.fracao.resize(n);
    if (sobe) {
        std::string tudo = r.inteiro + r.fracao;
        incrementar(tudo);
        r.inteiro = semZerosAEsquerda(tudo.substr(0, tudo.size() - n));
        r.fracao = tudo.substr(tudo.size() - n);
    }
    return r;
}

std::string NumeroDecimal::texto(char separador) const {
    std::string s = (negativo && !zero()) ? "-" : "";
    s += semZerosAEsquerda(inteiro);
    if (!fracao.empty()) {
        s += separador;
        s += fracao;
    }
    return s;
}

std::string NumeroDecimal::textoCurto() const {
    NumeroDecimal c = *this;
    while (!c.fracao.empty() && c.fracao.back() == '0') c.fracao.pop_back();
    return c.texto('.');
}

std::optional<NumeroDecimal> LerNumeroDecimal(std::string_view texto) {
    std::string_view s = aparar(texto);
    NumeroDecimal n;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        n.negativo = s.front() == '-';
        s.remove_prefix(1);
    }
    std::string inteiro, fracao;
    bool separador = false;
    for (char c : s) {
        if (ehDigito(c)) {
            (separador ? fracao : inteiro).push_back(c);
        } else if ((c == '.' || c == ',') && !separador) {
            separador = true;
        } else {
            return std::nullopt;
        }
    }
    if (inteiro.empty() && fracao.empty()) return std::nullopt;
    n.inteiro = semZerosAEsquerda(inteiro);
    n.fracao = fracao;
    if (n.zero()) n.negativo = false;
    return n;
}

NumeroDecimal NumeroDecimalDe(const zorv::Moeda& m) {
    return *LerNumeroDecimal(m.texto(zorv::Moeda::kCasas));
}

NumeroDecimal NumeroDecimalDe(int64_t v) {
    NumeroDecimal n;
    n.negativo = v < 0;
    uint64_t a = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    n.inteiro = std::to_string(a);
    return n;
}

std::string Valor::texto() const {
    struct Visitante {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(const zorv::Moeda& m) const { return NumeroDecimalDe(m).textoCurto(); }
        std::string operator()(const Decimal& d) const { return std::string(aparar(d.texto)); }
        std::string operator()(const DataHora& d) const {
            std::string s = std::to_string(d.ano) + "-" + texto::DoisDigitos(d.mes) + "-" + texto::DoisDigitos(d.dia);
            if (!d.horaZero())
                s += "T" + texto::DoisDigitos(d.hora) + ":" + texto::DoisDigitos(d.minuto) + ":" + texto::DoisDigitos(d.segundo);
            return s;
        }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    };
    return std::visit(Visitante{}, v_);
}

std::optional<NumeroDecimal> Valor::numero() const {
    struct Visitante {
        std::optional<NumeroDecimal> operator()(std::monostate) const { return NumeroDecimal{}; }
        std::optional<NumeroDecimal> operator()(const std::string& s) const { return LerNumeroDecimal(s); }
        std::optional<NumeroDecimal> operator()(int64_t n) const { return NumeroDecimalDe(n); }
        std::optional<NumeroDecimal> operator()(const zorv::Moeda& m) const { return NumeroDecimalDe(m); }
        std::optional<NumeroDecimal> operator()(const Decimal& d) const { return LerNumeroDecimal(d.texto); }
        std::optional<NumeroDecimal> operator()(const DataHora&) const { return std::nullopt; }
        std::optional<NumeroDecimal> operator()(bool b) const { return NumeroDecimalDe(int64_t(b ? 1 : 0)); }
    };
    return std::visit(Visitante{}, v_);
}

int64_t Valor::inteiro() const {
    if (auto p = std::get_if<int64_t>(&v_)) return *p;
    auto n = numero();
    if (!n) return 0;
    NumeroDecimal r = n->arredondado(0);
    if (r.inteiro.size() > 18) return 0;
    int64_t v = std::stoll(r.inteiro);
    return r.negativo ? -v : v;
}

zorv::Moeda Valor::moeda(zorv::Arredondamento regra) const {
    if (auto p = std::get_if<zorv::Moeda>(&v_)) return *p;
    auto n = numero();
    if (!n) return zorv::Moeda{};
    return zorv::Moeda::deTexto(n->texto('.'), zorv::Moeda::kCasas, regra).value_or(zorv::Moeda{});
}

DataHora Valor::dataHora() const {
    if (auto p = std::get_if<DataHora>(&v_)) return *p;
    if (nulo()) return DataHora{};
    if (auto p = std::get_if<std::string>(&v_)) return lerDataHoraTexto(*p);
    dataInvalida(texto());
}

}  // namespace zorv::esocial
