// Decimal and fraction texts of exact rationals.
#include "core/exact/decimaltext.h"

namespace kvadrik::exact {
namespace {

constexpr std::size_t kPlainLength = 40;

} // namespace

std::optional<DecimalDigits> decimalDigits(const Rational& value)
{
    Integer den = value.get_den();
    const long twos = long(mpz_remove(den.get_mpz_t(), den.get_mpz_t(), Integer(2).get_mpz_t()));
    const long fives = long(mpz_remove(den.get_mpz_t(), den.get_mpz_t(), Integer(5).get_mpz_t()));
    if (den != 1)
        return std::nullopt;
    // value = num / (2^twos · 5^fives) = num · 2^(s − twos) · 5^(s − fives) / 10^s
    const long scale = std::max(twos, fives);
    Integer n = abs(value.get_num());
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 2, (unsigned long)(scale - twos));
    n *= power;
    mpz_ui_pow_ui(power.get_mpz_t(), 5, (unsigned long)(scale - fives));
    n *= power;
    DecimalDigits result;
    result.negative = value < 0;
    result.digits = n.get_str();
    result.scale = scale;
    return result;
}

std::optional<std::string> decimalText(const Rational& value, std::string_view separator)
{
    const auto parts = decimalDigits(value);
    if (!parts)
        return std::nullopt;
    const std::string& d = parts->digits;
    const long length = long(d.size());
    const long scale = parts->scale;
    std::string text = parts->negative ? "-" : "";
    if (scale == 0)
        return text + d;
    std::string plain = text;
    if (length > scale)
        plain += d.substr(0, std::size_t(length - scale)) + std::string(separator)
            + d.substr(std::size_t(length - scale));
    else
        plain += "0" + std::string(separator) + std::string(std::size_t(scale - length), '0') + d;
    // Characters, not bytes: the separator may take several.
    if (plain.size() - (separator.empty() ? 0 : separator.size() - 1) <= kPlainLength)
        return plain;
    text += d.substr(0, 1);
    if (length > 1)
        text += std::string(separator) + d.substr(1);
    return text + "E" + std::to_string(length - 1 - scale);
}

std::string fractionText(const Rational& value)
{
    return value.get_str();
}

} // namespace kvadrik::exact
