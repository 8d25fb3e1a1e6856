// Reading the grammar of a number text by hand: no locale takes part.
#include "core/numberscan.h"

namespace kvadrik {
namespace {

// Reading stops after the exponent digit that brings its magnitude to this
// or more, so the magnitude never exceeds 4999.
constexpr int kExponentStop = 500;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<NumberParts> ScanNumberText(std::string_view text, std::string_view separator)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    NumberParts parts;

    // Only the space is a blank: a tab or a no-break space is not.
    while (i < size && text[i] == ' ')
        ++i;

    if (i < size && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }

    const std::size_t integerStart = i;
    while (i < size && isDigit(text[i]))
        ++i;
    parts.integerDigits = text.substr(integerStart, i - integerStart);
    bool mantissaSeen = i > integerStart;
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        mantissaSeen = true;
        const std::size_t fractionStart = i;
        while (i < size && isDigit(text[i]))
            ++i;
        parts.fractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    if (!mantissaSeen)
        return std::nullopt;

    // Leading zeros of the exponent are read without limit; a digit after
    // the one that reached the stop is left over and fails the text below.
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        while (i < size && isDigit(text[i]) && parts.exponent < kExponentStop) {
            parts.exponent = parts.exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative)
            parts.exponent = -parts.exponent;
    }

    while (i < size && text[i] == ' ')
        ++i;
    if (i != size)
        return std::nullopt;
    return parts;
}

} // namespace kvadrik
