// The number text operations: the normalization of a typed decimal point,
// the check and value of a cell text, and the text of a result. Digits are
// read and written here by hand: no locale, and no C library conversion that
// could consult one, takes part.
#include "core/numbertext.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/decimalseparator.h"
#include "core/errors.h"
#include "core/numberscan.h"
#include "core/powersoften.h"

namespace kvadrik {
namespace {

int digitValue(char c)
{
    return c - '0';
}

// N after the digits: ten times the previous N (rounded) plus the digit
// (rounded). False once N is infinite: the text has failed, whatever
// follows.
bool appendDigits(Extended& n, std::string_view digits)
{
    for (const char c : digits) {
        n *= 10;
        n += digitValue(c);
        if (std::isinf(n))
            return false;
    }
    return true;
}

// The parse proper. The value is built in the order the user's digits come,
// with one rounding per step, so it is not always the nearest 80-bit value
// to the decimal number (unlike strtold); a step that overflows makes the
// text not a number. Faults are masked, so an overflow shows as an infinity.
bool parseNumber(std::string_view text, std::string_view separator, Extended& value)
{
    const std::optional<NumberParts> parts = ScanNumberText(text, separator);
    if (!parts)
        return false;
    // N: every digit of the integer and the fraction part.
    Extended n = 0;
    if (!appendDigits(n, parts->integerDigits) || !appendDigits(n, parts->fractionDigits))
        return false;
    const long long fractionDigits = static_cast<long long>(parts->fractionDigits.size());
    Extended scaled = scaleByPowerOfTen(n, parts->exponent - fractionDigits);
    if (std::isinf(scaled))
        return false;
    // Negated after scaling: "-0" and "-," are a negative zero.
    value = parts->negative ? -scaled : scaled;
    return true;
}

// The decimal form of a nonzero finite value: the value is about
// 0.d1…dm × 10^exponent, with 1 ≤ m ≤ 15 and no trailing zero digit.
struct DecimalForm {
    bool negative = false;
    int exponent = 0;
    char digits[15] = {};
    int count = 0;
};

int floorDiv(long long numerator, long long denominator)
{
    long long quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return static_cast<int>(quotient);
}

// |v| × 10^(18 − exponent), rounded to an integer; one tenth of it (rounded,
// and rounded to an integer again) when it reaches 10^18.
Extended scaledInteger(Extended magnitude, int& exponent)
{
    Extended x = std::nearbyint(scaleByPowerOfTen(magnitude, 18 - exponent));
    if (x >= 1e18L) {
        x = std::nearbyint(x / 10);
        ++exponent;
    }
    return x;
}

DecimalForm decimalForm(Real v)
{
    DecimalForm form;
    form.negative = std::signbit(v);
    const Extended magnitude = std::fabs(static_cast<Extended>(v));

    // A first guess at the decimal exponent from the binary one. The factor
    // lies just below log10 2, and the division must round towards minus
    // infinity for small values too (C++'s "/" would truncate towards zero).
    const int binaryExponent = std::ilogb(magnitude);
    form.exponent = floorDiv(static_cast<long long>(binaryExponent) * 19728, 65536) + 1;

    Extended x = scaledInteger(magnitude, form.exponent);
    if (x < 1e17L) {
        --form.exponent;
        x = scaledInteger(magnitude, form.exponent);
    }

    // 18 digits now. Only the sixteenth decides the rounding to 15: the
    // seventeenth and eighteenth play no part, so a 5 there rounds up even
    // when nothing but zeros follow in the exact value.
    const auto eighteen = static_cast<std::uint64_t>(x);
    std::uint64_t fifteen = eighteen / 1000;
    if ((eighteen / 100) % 10 >= 5) {
        ++fifteen;
        if (fifteen == 1'000'000'000'000'000ULL) {
            fifteen = 100'000'000'000'000ULL;
            ++form.exponent;
        }
    }
    for (int position = 14; position >= 0; --position) {
        form.digits[position] = static_cast<char>('0' + fifteen % 10);
        fifteen /= 10;
    }
    form.count = 15;
    while (form.digits[form.count - 1] == '0')
        --form.count;
    return form;
}

void appendDigits(std::string& text, const char* digits, int count)
{
    text.append(digits, static_cast<std::size_t>(count));
}

// The text of a nonzero finite value; the notation follows the exponent of
// the rounded form, so 999999999999999.9 becomes "1E15".
std::string formText(const DecimalForm& form, std::string_view separator)
{
    std::string text;
    if (form.negative)
        text += '-';
    const int scientificExponent = form.exponent - 1;
    if (scientificExponent >= -4 && scientificExponent <= 14) {
        if (scientificExponent >= 0) {
            const int integerDigits = scientificExponent + 1;
            if (form.count <= integerDigits) {
                appendDigits(text, form.digits, form.count);
                text.append(static_cast<std::size_t>(integerDigits - form.count), '0');
            } else {
                appendDigits(text, form.digits, integerDigits);
                text += separator;
                appendDigits(text, form.digits + integerDigits, form.count - integerDigits);
            }
        } else {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-scientificExponent - 1), '0');
            appendDigits(text, form.digits, form.count);
        }
        return text;
    }
    text += form.digits[0];
    if (form.count > 1) {
        text += separator;
        appendDigits(text, form.digits + 1, form.count - 1);
    }
    text += 'E';
    if (scientificExponent < 0)
        text += '-';
    int magnitude = scientificExponent < 0 ? -scientificExponent : scientificExponent;
    char exponentDigits[8];
    int length = 0;
    do {
        exponentDigits[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (length > 0)
        text += exponentDigits[--length];
    return text;
}

} // namespace

// Turns each "." into the current decimal separator (despite the name).
std::string DotsToCommas(std::string_view text)
{
    const std::string_view separator = decimalSeparator();
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c == '.')
            result += separator;
        else
            result += c;
    }
    return result;
}

bool ParseNumberText(std::string_view text, Extended& value)
{
    return parseNumber(text, decimalSeparator(), value);
}

bool ParseNumberText(std::string_view text, std::string_view separator, Extended& value)
{
    return parseNumber(text, separator, value);
}

Extended NumberFromText(std::string_view text)
{
    Extended value = 0;
    if (!parseNumber(text, decimalSeparator(), value))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

std::string NumberToText(Real value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // A negative zero is a result like any other and shows as "0".
    if (value == 0)
        return "0";
    return formText(decimalForm(value), decimalSeparator());
}

} // namespace kvadrik
