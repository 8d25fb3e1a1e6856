// Reading the order box's text as an integer, by hand: the locale must not
// change which texts are numbers, and no conversion may be asked to hold more
// digits than a 32-bit value has.
#include "ui/controls/integertext.h"

#include <cstdint>

namespace kvadrik::ui {
namespace {

int decimalDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? int(u - u'0') : -1;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return int(u - u'0');
    if (u >= u'a' && u <= u'f')
        return int(u - u'a') + 10;
    if (u >= u'A' && u <= u'F')
        return int(u - u'A') + 10;
    return -1;
}

} // namespace

std::optional<int> readInteger(QStringView text)
{
    const qsizetype end = text.size();
    qsizetype i = 0;
    while (i < end && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < end && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < end && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i == end)
        return std::nullopt; // empty, a sign alone, a prefix alone

    if (hex) {
        std::uint32_t bits = 0;
        int significant = 0;
        for (; i < end; ++i) {
            const int digit = hexDigit(text[i]);
            if (digit < 0)
                return std::nullopt;
            if ((significant > 0 || digit != 0) && ++significant > 8)
                return std::nullopt;
            bits = bits * 16u + std::uint32_t(digit);
        }
        // The sign applies to the 32-bit pattern, wrapping as the pattern
        // does: "-$FFFFFFFF" is 1 and "-$80000000" stays the lowest value.
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (; i < end; ++i) {
        const int digit = decimalDigit(text[i]);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * 10u + std::uint64_t(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    return static_cast<int>(value);
}

} // namespace kvadrik::ui
