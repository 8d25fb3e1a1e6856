// The texts of an exact value: every significant digit with the decimal
// separator in force (as decimaltext.h writes every exact number), the
// rounding to 15 digits in the result's form, and how far the 80-bit result
// lies from the exact value. All digits are written by hand from GMP
// integers: no locale and no C library conversion takes part.
#include <cmath>
#include <string>

#include "core/decimalseparator.h"
#include "core/exact/decimaltext.h"
#include "core/exact/exacttext.h"

namespace kvadrik::exact {
namespace {

void dropTrailingZeros(DecimalDigits& form)
{
    const std::size_t last = form.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        form.digits.clear();
        form.scale = 0;
        return;
    }
    form.scale -= static_cast<long>(form.digits.size() - 1 - last);
    form.digits.resize(last + 1);
}

Integer powerOfTen(unsigned long exponent)
{
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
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
DecimalDigits roundedDigits(const Rational& value, int count)
{
    DecimalDigits form;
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
    form.scale = static_cast<long>(-power);
    dropTrailingZeros(form);
    return form;
}

// The result's notation: plain for a first digit from 10^-4 to 10^14,
// scientific otherwise.
std::string resultFormText(const DecimalDigits& form, std::string_view separator)
{
    if (form.digits.empty())
        return "0";
    const long x = leadingExponent(form);
    if (x >= -4 && x <= 14)
        return plainDecimalText(form, separator);
    return scientificDecimalText(form, separator);
}

// A short reading of a positive difference: three significant digits.
std::string shortText(const Rational& value, std::string_view separator)
{
    return resultFormText(roundedDigits(value, 3), separator);
}

// The digits of the value without trailing zeros; npos when its expansion
// does not end.
std::size_t significantDigits(const Rational& exact)
{
    std::optional<DecimalDigits> form = decimalDigits(exact);
    if (!form)
        return std::string::npos;
    dropTrailingZeros(*form);
    return form->digits.size();
}

} // namespace

ExactReport DescribeExact(const Rational& exact, std::optional<Real> approx, std::string_view separator)
{
    ExactReport report;
    report.exact = exactNumberText(exact, separator);
    if (significantDigits(exact) > 15)
        report.rounded = resultFormText(roundedDigits(exact, 15), separator);
    report.exactZero = sgn(exact) == 0;

    if (!approx || !std::isfinite(*approx)) {
        report.difference = std::string(kOverflowedText);
        report.agreement = ExactReport::Agreement::Overflowed;
        return report;
    }
    // A double is a binary fraction, so it converts exactly.
    const Rational difference = abs(Rational(*approx) - exact);
    if (sgn(difference) == 0) {
        report.difference = std::string(kExactResultText);
        return report;
    }
    report.agreement = ExactReport::Agreement::Differs;
    report.gap = shortText(difference, separator);
    report.difference = std::string(kDifferencePrefix) + report.gap;
    if (sgn(exact) != 0)
        report.difference += " (относительно " + shortText(difference / abs(exact), separator) + ")";
    return report;
}

ExactReport DescribeExact(const Rational& exact, std::optional<Real> approx)
{
    return DescribeExact(exact, approx, decimalSeparator());
}

std::string PlainExactText(const Rational& exact)
{
    return exactNumberText(exact, ".");
}

} // namespace kvadrik::exact
