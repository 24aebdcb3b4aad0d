#include "documentos.h"

namespace zorv::esocial {
namespace {

// Check digit over the first `n` digits with the weights given.
int digito(std::string_view d, const int* pesos, size_t n) {
    int soma = 0;
    for (size_t i = 0; i < n; ++i) soma += (d[i] - '0') * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool soDigitos(std::string_view s, size_t tamanho) {
    if (s.size() != tamanho) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return s.find_first_not_of(s[0]) != std::string_view::npos;
}

}  // namespace

std::string SoDigitos(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c >= '0' && c <= '9') r.push_back(c);
    return r;
}

bool CNPJValido(std::string_view d) {
    if (!soDigitos(d, 14)) return false;
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digito(d, p1, 12) == d[12] - '0' && digito(d, p2, 13) == d[13] - '0';
}

bool CPFValido(std::string_view d) {
    if (!soDigitos(d, 11)) return false;
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return digito(d, p1, 9) == d[9] - '0' && digito(d, p2, 10) == d[10] - '0';
}

std::string ValidarCNPJ(std::string_view cnpj) {
    std::string limpo;
    for (char c : cnpj)
        if (c != '.' && c != '-' && c != '/' && c != ' ') limpo.push_back(c);
    return CNPJValido(limpo) ? std::string() : std::string("CNPJ inválido");
}

}  // namespace zorv::esocial
