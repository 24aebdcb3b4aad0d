// Exact amounts for the payroll: a scaled integer with four decimal places.
//
// Money columns (MOEDA) hold two places, calculation quantities (MOEDA_CALC)
// four; one type carries both. Every operation that drops digits names its
// rounding rule at the call. Binary floating point never touches an amount.
#pragma once

// Qt 6.4's moc cannot parse <compare>/<concepts>: screens whose headers
// include this file only need the name.
#ifdef Q_MOC_RUN
namespace zorv { class Moeda; }
#else

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorv {

enum class Arredondamento {
    MeioAcima,  // half away from zero (0.005 -> 0.01, -0.005 -> -0.01)
    Truncar,    // toward zero (INSS withheld, FGTS deposits)
    Acima,      // away from zero
};

class Moeda {
public:
    static constexpr int kCasas = 4;
    static constexpr int64_t kUnidade = 10000;

    constexpr Moeda() = default;

    // From the raw count of ten-thousandths.
    static constexpr Moeda deBruto(int64_t bruto) { Moeda m; m.v_ = bruto; return m; }
    static constexpr Moeda deInteiro(int64_t inteiro) { return deBruto(inteiro * kUnidade); }
    static constexpr Moeda deCentavos(int64_t centavos) { return deBruto(centavos * 100); }

    // Parses "1234.56", "-0.0001", "1234,56", "1.2345e+03", "96.77000000000001".
    // Digits beyond `casas` places (0..4) are dropped by `regra`. Returns
    // nothing for text that is not a number or does not fit.
    static std::optional<Moeda> deTexto(std::string_view texto, int casas,
                                        Arredondamento regra = Arredondamento::MeioAcima);
    // An amount as a clerk types it, the reverse of textoBr: "1.500,50",
    // "1500,50" and "1500.50" are all 1500.50. Dots group thousands only in
    // whole groups of three ("1.500" is 1500, "1.50" is 1.50); without a
    // comma a lone dot is the decimal mark. At most `casas` decimals (0..4)
    // and an optional leading '-'; spaces around are ignored. Returns
    // nothing for any other text, an empty one included.
    static std::optional<Moeda> deTextoBr(std::string_view texto, int casas);

    constexpr int64_t bruto() const { return v_; }
    // Whole cents after rounding to two places by `regra`.
    int64_t centavos(Arredondamento regra) const;

    // The value rounded to `casas` places (0..4).
    Moeda arredondado(int casas, Arredondamento regra) const;

    // "1234.56" with exactly `casas` places; the value must already hold at
    // most `casas` places (round first), otherwise std::logic_error.
    std::string texto(int casas) const;
    // Brazilian display: "1.234,56" (thousands dot, decimal comma).
    std::string textoBr(int casas) const;

    bool zero() const { return v_ == 0; }
    bool negativo() const { return v_ < 0; }

    constexpr Moeda operator-() const { return deBruto(-v_); }
    Moeda operator+(Moeda o) const;
    Moeda operator-(Moeda o) const;
    Moeda& operator+=(Moeda o) { *this = *this + o; return *this; }
    Moeda& operator-=(Moeda o) { *this = *this - o; return *this; }
    Moeda operator*(int64_t n) const;

    // Product and quotient kept at four places, rounded by `regra`.
    Moeda vezes(Moeda o, Arredondamento regra) const;
    Moeda dividido(Moeda o, Arredondamento regra) const;  // std::domain_error on 0
    // value * percentual / 100, at four places.
    Moeda percentual(Moeda taxa, Arredondamento regra) const;

    constexpr auto operator<=>(const Moeda&) const = default;

private:
    int64_t v_ = 0;
};

}  // namespace zorv

#endif  // Q_MOC_RUN
