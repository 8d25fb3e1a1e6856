// Reading a number text exactly. The 80-bit check decides which texts are
// numbers, so both readings accept the same texts; the digits of the same
// scan (numberscan.h) then make an integer and a power of ten here, with no
// rounding anywhere.
#include "core/exact/exactnumber.h"

#include <string>

#include "core/decimalseparator.h"
#include "core/extended.h"
#include "core/numberscan.h"
#include "core/numbertext.h"

namespace kvadrik::exact {

std::optional<Decimal> ParseExactNumber(std::string_view text, std::string_view separator)
{
    Extended unused = 0;
    if (!ParseNumberText(text, separator, unused))
        return std::nullopt;

    // The parts of a text that passed the check.
    const NumberParts parts = *ScanNumberText(text, separator);

    // The significant digits of the integer and the fraction part as one
    // run, leading zeros left out. The check refuses a mantissa past the
    // 80-bit range, so the run holds at most about 4933 digits; the zeros
    // before it may be as many as the text is long, and are only counted.
    std::string digits;
    for (const std::string_view part : {parts.integerDigits, parts.fractionDigits})
        for (const char c : part)
            if (!digits.empty() || c != '0')
                digits += c;
    const long fractionDigits = long(parts.fractionDigits.size());
    long exponent = parts.exponent;

    Decimal value;
    if (digits.empty())
        return value; // zero, "-0" and "-," included
    // Trailing zeros go into the exponent, so the mantissa is as short as the
    // value allows.
    std::size_t last = digits.find_last_not_of('0');
    exponent += long(digits.size() - 1 - last);
    digits.resize(last + 1);
    value.mantissa.set_str(digits, 10);
    if (parts.negative)
        value.mantissa = -value.mantissa;
    value.exponent = exponent - fractionDigits;
    return value;
}

std::optional<Decimal> ParseExactNumber(std::string_view text)
{
    // Read once, so that the check and the scan see the same separator.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy, which stays as it is when the separator is set again
    const std::string separator = decimalSeparator();
    return ParseExactNumber(text, separator);
}

Rational toRational(const Decimal& value)
{
    Rational result(value.mantissa);
    Integer power;
    const unsigned long magnitude = value.exponent < 0 ? 0UL - static_cast<unsigned long>(value.exponent)
                                                       : static_cast<unsigned long>(value.exponent);
    mpz_ui_pow_ui(power.get_mpz_t(), 10, magnitude);
    if (value.exponent >= 0)
        result *= power;
    else
        result /= power;
    return result;
}

} // namespace kvadrik::exact
