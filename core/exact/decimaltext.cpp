// Decimal and fraction texts of exact rationals, written by hand from GMP
// integers: no locale and no C library conversion takes part.
#include "core/exact/decimaltext.h"

#include <algorithm>

namespace kvadrik::exact {
namespace {

// Beyond this length a value that is not an integer is written in the
// scientific form, still with every digit.
constexpr long kPlainLength = 40;

// The characters of the plain notation, the separator counted as one,
// worked out without writing it.
long plainLength(const DecimalDigits& form)
{
    const long size = long(form.digits.size());
    const long sign = form.negative ? 1 : 0;
    if (form.scale <= 0)
        return sign + size - form.scale;
    if (form.scale < size)
        return sign + size + 1;
    return sign + 2 + (form.scale - size) + size;
}

// b when odd is 5^b, else nothing. The exponent comes from the length in
// base 5 (exact or one too big) and is checked by one power: for a
// denominator of millions of digits that is more than ten times quicker than
// dividing the fives out one block at a time (mpz_remove).
std::optional<unsigned long> powerOfFive(const Integer& odd)
{
    if (odd == 1)
        return 0UL;
    if (!mpz_divisible_ui_p(odd.get_mpz_t(), 5))
        return std::nullopt;
    const std::size_t length = mpz_sizeinbase(odd.get_mpz_t(), 5);
    unsigned long exponent = length >= 2 ? static_cast<unsigned long>(length - 2) : 0UL;
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 5, exponent);
    if (power == odd)
        return exponent;
    power *= 5;
    if (power == odd)
        return exponent + 1;
    return std::nullopt;
}

} // namespace

std::optional<DecimalDigits> decimalDigits(const Rational& value)
{
    Integer den = value.get_den();
    const auto twos = static_cast<unsigned long>(mpz_scan1(den.get_mpz_t(), 0));
    mpz_tdiv_q_2exp(den.get_mpz_t(), den.get_mpz_t(), twos);
    const auto fives = powerOfFive(den);
    if (!fives)
        return std::nullopt;
    // value = num / (2^twos · 5^fives) = num · 2^(s − twos) · 5^(s − fives) / 10^s
    const unsigned long scale = std::max(twos, *fives);
    Integer n = abs(value.get_num());
    mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), scale - twos);
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 5, scale - *fives);
    n *= power;
    DecimalDigits result;
    result.negative = value < 0;
    result.digits = n.get_str();
    result.scale = long(scale);
    return result;
}

std::string plainDecimalText(const DecimalDigits& form, std::string_view separator)
{
    std::string text = form.negative ? "-" : "";
    const long size = long(form.digits.size());
    if (form.scale <= 0) {
        text += form.digits;
        text.append(std::size_t(-form.scale), '0');
    } else if (form.scale < size) {
        text.append(form.digits, 0, std::size_t(size - form.scale));
        text += separator;
        text.append(form.digits, std::size_t(size - form.scale));
    } else {
        text += '0';
        text += separator;
        text.append(std::size_t(form.scale - size), '0');
        text += form.digits;
    }
    return text;
}

long leadingExponent(const DecimalDigits& form)
{
    return long(form.digits.size()) - 1 - form.scale;
}

std::string scientificDecimalText(const DecimalDigits& form, std::string_view separator)
{
    std::string text = form.negative ? "-" : "";
    text += form.digits.substr(0, 1);
    if (form.digits.size() > 1) {
        text += separator;
        text.append(form.digits, 1);
    }
    return text + "E" + std::to_string(leadingExponent(form));
}

std::optional<std::string> decimalText(const Rational& value, std::string_view separator)
{
    const auto form = decimalDigits(value);
    if (!form)
        return std::nullopt;
    if (form->scale <= 0 || plainLength(*form) <= kPlainLength)
        return plainDecimalText(*form, separator);
    return scientificDecimalText(*form, separator);
}

std::string fractionText(const Rational& value)
{
    return value.get_str();
}

std::string exactNumberText(const Rational& value, std::string_view separator)
{
    if (auto text = decimalText(value, separator))
        return *text;
    return fractionText(value);
}

} // namespace kvadrik::exact
