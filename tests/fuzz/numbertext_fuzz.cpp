// Fuzz target for the number text operations. The first byte picks the
// decimal separator, the rest is a cell text; its first eight bytes, when
// there are eight, are also read as the bit pattern of a double to format.
// A finding is a crash, undefined behaviour, or one of the checks below.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "core/decimalseparator.h"
#include "core/errors.h"
#include "core/numbertext.h"

namespace {

using kvadrik::Extended;

// Separators under which a result text must read back as its value. Any
// other byte is tried as a separator too (a digit, "E", a broken UTF-8 lead
// byte...), where only the agreement of the operations is checked.
constexpr const char* kUsualSeparators[] = {",", ".", "\u066B", "\u2396", "'"};
constexpr std::size_t kUsualCount = sizeof kUsualSeparators / sizeof kUsualSeparators[0];

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "numbertext_fuzz: %s for text of %zu bytes\n", what, text.size());
    std::abort();
}

// The 80 bits of the value; the padding of a long double is not compared.
bool sameBits(Extended a, Extended b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// The check and the strict conversion accept the same texts with the same
// value, and an accepted value is finite.
bool checkParse(std::string_view text, Extended& value)
{
    value = 0;
    const bool accepted = kvadrik::ParseNumberText(text, value);
    try {
        const Extended strict = kvadrik::NumberFromText(text);
        if (!accepted)
            fail("NumberFromText accepts what ParseNumberText refuses", text);
        if (!sameBits(strict, value))
            fail("NumberFromText and ParseNumberText give different values", text);
    } catch (const kvadrik::EConvertError& error) {
        if (accepted)
            fail("NumberFromText refuses what ParseNumberText accepts", text);
        // what() ends at the first NUL byte of the text, as any C string.
        const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
        if (std::strcmp(expected.c_str(), error.what()) != 0)
            fail("wrong EConvertError message", text);
    }
    if (accepted && !std::isfinite(value))
        fail("accepted value is not finite", text);
    return accepted;
}

void checkNormalization(std::string_view text, const std::string& separator)
{
    const std::string normalized = kvadrik::DotsToCommas(text);
    std::size_t at = 0;
    for (const char c : text) {
        if (c == '.') {
            if (normalized.compare(at, separator.size(), separator) != 0)
                fail("a point did not become the separator", text);
            at += separator.size();
        } else {
            if (at >= normalized.size() || normalized[at] != c)
                fail("normalization changed another character", text);
            ++at;
        }
    }
    if (at != normalized.size())
        fail("normalization changed the length", text);
}

void checkFormat(double value, const std::string& separator, bool usualSeparator)
{
    const std::string text = kvadrik::NumberToText(value);
    if (std::isnan(value)) {
        if (text != "NAN")
            fail("NaN not shown as NAN", text);
        return;
    }
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-INF" : "INF"))
            fail("infinity not shown as INF", text);
        return;
    }
    if (text.size() > 21 + separator.size())
        fail("result text longer than 22 characters", text);
    if (!usualSeparator)
        return;
    Extended back;
    if (!checkParse(text, back))
        fail("result text does not parse back", text);
    const Extended magnitude = std::fabs(static_cast<Extended>(value));
    if (std::fabs(back - static_cast<Extended>(value)) > 1e-14L * magnitude)
        fail("result text parses back to another value", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool usualSeparator = data[0] < kUsualCount;
    if (usualSeparator)
        kvadrik::setDecimalSeparator(kUsualSeparators[data[0]]);
    else
        kvadrik::setDecimalSeparator(std::string(1, static_cast<char>(data[0])));
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): kept while the target sets others
    const std::string separator = kvadrik::decimalSeparator();

    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    checkNormalization(text, separator);

    Extended value;
    if (checkParse(text, value) && std::fabs(value) <= static_cast<Extended>(std::numeric_limits<double>::max()))
        checkFormat(static_cast<double>(value), separator, usualSeparator);
    checkParse(kvadrik::DotsToCommas(text), value);

    if (text.size() >= sizeof(double)) {
        double pattern;
        std::memcpy(&pattern, text.data(), sizeof pattern);
        checkFormat(pattern, separator, usualSeparator);
    }
    return 0;
}
