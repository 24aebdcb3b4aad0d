// Values handed to the XML writer and returned by the XML reader.
//
// A field value is text, a whole number, an exact decimal (Moeda or decimal
// text), a date-time or a flag. Binary floating point is refused at compile
// time: every decimal that reaches the XML comes from an exact value.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "moeda.h"

namespace zorv::esocial {

// Calendar date and time of day. The default value is the zero date
// (30/12/1899 00:00:00), which the writer treats as "no date".
struct DataHora {
    int ano = 1899, mes = 12, dia = 30;
    int hora = 0, minuto = 0, segundo = 0;

    static DataHora data(int ano, int mes, int dia) { return {ano, mes, dia, 0, 0, 0}; }
    static DataHora dataHora(int ano, int mes, int dia, int hora, int minuto, int segundo) {
        return {ano, mes, dia, hora, minuto, segundo};
    }
    static DataHora horario(int hora, int minuto, int segundo) { return {1899, 12, 30, hora, minuto, segundo}; }

    bool dataZero() const { return ano == 1899 && mes == 12 && dia == 30; }
    bool horaZero() const { return hora == 0 && minuto == 0 && segundo == 0; }
    // Whether the date exists in the calendar and the time is within a day.
    bool valida() const;

    auto operator<=>(const DataHora&) const = default;
};

// Exact decimal given as text ("1234.56", "-0.125", "1234,56").
struct Decimal {
    std::string texto;
    bool operator==(const Decimal&) const = default;
};

// An exact decimal number split into sign and digit strings.
struct NumeroDecimal {
    bool negativo = false;
    std::string inteiro = "0";  // no leading zeros, at least one digit
    std::string fracao;         // any number of digits

    bool zero() const;
    // Rounded half away from zero to `casas` places (fraction then has
    // exactly `casas` digits).
    NumeroDecimal arredondado(int casas) const;
    // "-1234.50": the integer part, `separador` and the fraction; no sign
    // when the value is zero.
    std::string texto(char separador = '.') const;
    // Shortest exact text: trailing fraction zeros and a bare separator removed.
    std::string textoCurto() const;
};

// Reads "[+-]digits[(.|,)digits]" with surrounding blanks; nothing for any
// other text. Digits may be missing on one side of the separator (".5", "3.").
std::optional<NumeroDecimal> LerNumeroDecimal(std::string_view texto);
NumeroDecimal NumeroDecimalDe(const zorv::Moeda& m);
NumeroDecimal NumeroDecimalDe(int64_t n);

class Valor {
public:
    using Conteudo = std::variant<std::monostate, std::string, int64_t, zorv::Moeda, Decimal, DataHora, bool>;

    Valor() = default;
    Valor(std::string s) : v_(std::move(s)) {}
    Valor(std::string_view s) : v_(std::string(s)) {}
    Valor(const char* s) : v_(std::string(s ? s : "")) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Valor(T n) : v_(static_cast<int64_t>(n)) {}
    Valor(bool b) : v_(b) {}
    Valor(zorv::Moeda m) : v_(m) {}
    Valor(Decimal d) : v_(std::move(d)) {}
    Valor(DataHora d) : v_(d) {}
    // Binary floating point never becomes a field value.
    Valor(double) = delete;
    Valor(float) = delete;
    Valor(long double) = delete;

    const Conteudo& conteudo() const { return v_; }
    bool nulo() const { return std::holds_alternative<std::monostate>(v_); }

    // The value as text: text as it is, numbers in decimal with "." and no
    // superfluous zeros, dates as yyyy-mm-dd (with Thh:nn:ss when the time is
    // not midnight), flags as "True"/"False", nothing as "".
    std::string texto() const;
    // The value as an exact decimal: numbers as they are, text when it reads
    // as a decimal, a flag as 1 or 0, nothing as 0; otherwise nothing.
    std::optional<NumeroDecimal> numero() const;
    // Whole number (decimals rounded half away from zero); 0 when the value
    // is not a number or does not fit.
    int64_t inteiro() const;
    // The number at four places, rounded by `regra`; zero when not a number.
    zorv::Moeda moeda(zorv::Arredondamento regra = zorv::Arredondamento::MeioAcima) const;
    // Date-time; text is read as yyyy-mm-dd[Thh:nn:ss], yyyy-mm-dd hh:nn:ss,
    // dd/mm/yyyy[ hh:nn[:ss]] or hh:nn:ss; empty text and nothing give the
    // zero date. Anything else throws std::invalid_argument.
    DataHora dataHora() const;

    bool operator==(const Valor&) const = default;

private:
    Conteudo v_;
};

}  // namespace zorv::esocial
