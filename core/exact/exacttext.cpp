// The texts of an exact value: every significant digit with the decimal
// separator in force, the rounding to 15 digits in the result's form, and how
// far the 80-bit result lies from the exact value. All digits are written by
// hand from GMP integers: no locale and no C library conversion takes part.
#include <cmath>
#include <string>

#include "core/decimalseparator.h"
#include "core/exact/exactdeterminant.h"

namespace kvadrik::exact {
namespace {

// A value written as sign, significant digits and a power of ten:
// ±d1d2…dm × 10^power, d1 and dm not 0 (no digits for zero).
struct DigitForm {
    bool negative = false;
    std::string digits;
    long long power = 0;
};

// The exponent of the first digit: the value is about d1,d2…dm × 10^leading.
long long leading(const DigitForm& form)
{
    return form.power + static_cast<long long>(form.digits.size()) - 1;
}

void dropTrailingZeros(DigitForm& form)
{
    const std::size_t last = form.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        form.digits.clear();
        form.power = 0;
        return;
    }
    form.power += static_cast<long long>(form.digits.size() - 1 - last);
    form.digits.resize(last + 1);
}

Integer powerOfTen(unsigned long exponent)
{
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

// Every digit of a value whose denominator has no prime factor but 2 and 5;
// nothing for any other value (its decimal expansion does not end).
std::optional<DigitForm> terminatingDigits(const Rational& value)
{
    DigitForm form;
    form.negative = sgn(value) < 0;
    if (sgn(value) == 0)
        return form;
    Integer rest = value.get_den();
    const auto twos = static_cast<unsigned long>(mpz_scan1(rest.get_mpz_t(), 0));
    mpz_tdiv_q_2exp(rest.get_mpz_t(), rest.get_mpz_t(), twos);
    Integer five(5);
    const auto fives = static_cast<unsigned long>(mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t()));
    if (rest != 1)
        return std::nullopt;
    // value = numerator / (2^twos × 5^fives) = numerator × 2^(k−twos) × 5^(k−fives) / 10^k
    const unsigned long k = std::max(twos, fives);
    Integer scaled = abs(value.get_num());
    mpz_mul_2exp(scaled.get_mpz_t(), scaled.get_mpz_t(), k - twos);
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 5, k - fives);
    scaled *= power;
    form.digits = scaled.get_str();
    form.power = -static_cast<long long>(k);
    dropTrailingZeros(form);
    return form;
}

// 10^exponent as a rational, for any sign of the exponent.
Rational tenTo(long long exponent)
{
    const Integer power = powerOfTen(static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? Rational(Integer(1), power) : Rational(power);
}

// |value| to `count` significant digits, rounded to nearest with a tie away
// from zero (as a hand rounds, and as the result's 16th digit does), then
// without trailing zeros. value must not be 0.
DigitForm roundedDigits(const Rational& value, int count)
{
    DigitForm form;
    form.negative = sgn(value) < 0;
    const Rational magnitude = abs(value);
    // A first guess at the decimal exponent from the digit counts, then
    // corrected so that 10^x ≤ magnitude < 10^(x+1).
    long long x = static_cast<long long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), 10))
        - static_cast<long long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), 10));
    while (magnitude < tenTo(x))
        --x;
    while (magnitude >= tenTo(x + 1))
        ++x;
    const Rational scaled = magnitude * tenTo(count - 1 - x);
    Integer whole;
    mpz_fdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    if (Rational(scaled - whole) >= Rational(1, 2))
        ++whole;
    long long power = x - (count - 1);
    if (whole == powerOfTen(static_cast<unsigned long>(count))) {
        whole /= 10;
        ++power;
    }
    form.digits = whole.get_str();
    form.power = power;
    dropTrailingZeros(form);
    return form;
}

std::string exponentText(long long exponent)
{
    // As the result's form writes it: "E15", "E-5".
    return "E" + std::to_string(exponent);
}

// d1,d2…dm E x: the scientific form with every digit of the form.
std::string scientificText(const DigitForm& form, std::string_view separator)
{
    std::string text = form.negative ? "-" : "";
    text += form.digits[0];
    if (form.digits.size() > 1) {
        text += separator;
        text.append(form.digits, 1);
    }
    return text + exponentText(leading(form));
}

// The digits in plain notation: "1200", "-3,75", "0,00012".
std::string fixedText(const DigitForm& form, std::string_view separator)
{
    std::string text = form.negative ? "-" : "";
    const long long size = static_cast<long long>(form.digits.size());
    if (form.power >= 0) {
        text += form.digits;
        text.append(static_cast<std::size_t>(form.power), '0');
    } else if (-form.power < size) {
        text.append(form.digits, 0, static_cast<std::size_t>(size + form.power));
        text += separator;
        text.append(form.digits, static_cast<std::size_t>(size + form.power));
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-form.power - size), '0');
        text += form.digits;
    }
    return text;
}

// The characters of the plain notation, the separator counted as one,
// worked out without writing it.
long long fixedLength(const DigitForm& form)
{
    const long long size = static_cast<long long>(form.digits.size());
    long long length = form.negative ? 1 : 0;
    if (form.power >= 0)
        return length + size + form.power;
    if (-form.power < size)
        return length + size + 1;
    return length + 2 + (-form.power - size) + size;
}

// The result's notation: plain for a first digit from 10^-4 to 10^14,
// scientific otherwise.
std::string resultFormText(const DigitForm& form, std::string_view separator)
{
    if (form.digits.empty())
        return "0";
    const long long x = leading(form);
    if (x >= -4 && x <= 14)
        return fixedText(form, separator);
    return scientificText(form, separator);
}

// A short reading of a positive difference: three significant digits.
std::string shortText(const Rational& value, std::string_view separator)
{
    return resultFormText(roundedDigits(value, 3), separator);
}

// Beyond this length a value that is not an integer is written in the
// scientific form, still with every digit.
constexpr long long kMaxPlainLength = 40;

std::string exactText(const Rational& exact, std::string_view separator)
{
    const std::optional<DigitForm> form = terminatingDigits(exact);
    if (!form) {
        // No cell text leads here (their values are decimals); a fraction
        // with another denominator is still told exactly.
        return exact.get_str();
    }
    if (form->digits.empty())
        return "0";
    if (form->power >= 0 || fixedLength(*form) <= kMaxPlainLength)
        return fixedText(*form, separator);
    return scientificText(*form, separator);
}

std::size_t significantDigits(const Rational& exact)
{
    const std::optional<DigitForm> form = terminatingDigits(exact);
    return form ? form->digits.size() : std::string::npos;
}

} // namespace

ExactReport DescribeExact(const Rational& exact, std::optional<Real> approx)
{
    const std::string& separator = decimalSeparator();
    ExactReport report;
    report.exact = exactText(exact, separator);
    if (significantDigits(exact) > 15)
        report.rounded = resultFormText(roundedDigits(exact, 15), separator);

    if (!approx || !std::isfinite(*approx)) {
        report.difference = std::string(kOverflowedText);
        return report;
    }
    // A double is a binary fraction, so it converts exactly.
    const Rational difference = abs(Rational(*approx) - exact);
    if (sgn(difference) == 0) {
        report.difference = std::string(kExactResultText);
        return report;
    }
    report.difference = std::string(kDifferencePrefix) + shortText(difference, separator);
    if (sgn(exact) != 0)
        report.difference += " (относительно " + shortText(difference / abs(exact), separator) + ")";
    return report;
}

std::string PlainExactText(const Rational& exact)
{
    return exactText(exact, ".");
}

} // namespace kvadrik::exact
