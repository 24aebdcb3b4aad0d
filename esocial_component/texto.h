// Small text helpers shared by the writer, the reader and the code tables.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace zorv::esocial::texto {

// Without leading and trailing blanks and control characters.
inline std::string_view Aparar(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

inline char MaiusculaAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Equal ignoring the case of ASCII letters.
inline bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (MaiusculaAscii(a[i]) != MaiusculaAscii(b[i])) return false;
    return true;
}

// Number of characters of a UTF-8 text (continuation bytes not counted).
inline size_t Caracteres(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Something besides blanks.
inline bool Preenchido(std::string_view s) { return !Aparar(s).empty(); }

// A number of at least two digits, zero on the left ("07").
inline std::string DoisDigitos(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

inline bool SoDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace zorv::esocial::texto
