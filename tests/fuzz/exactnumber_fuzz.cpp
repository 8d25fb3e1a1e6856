// Fuzz target for the exact reading of number texts and the texts of exact
// values. The first byte picks the decimal separator, the rest is a cell
// text. A finding is a crash, undefined behaviour, or one of the checks
// below: the exact reading accepts exactly what the 80-bit check accepts,
// and an accepted value reads back from its own exact and plain texts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/decimalseparator.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exactnumber.h"
#include "core/exact/exacttext.h"
#include "core/numbertext.h"

namespace {

constexpr const char* kUsualSeparators[] = {",", ".", "\u066B", "\u2396", "'"};
constexpr std::size_t kUsualCount = sizeof kUsualSeparators / sizeof kUsualSeparators[0];

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "exactnumber_fuzz: %s for text of %zu bytes\n", what, text.size());
    std::abort();
}

// The value of text read under separator, or nothing.
std::optional<kvadrik::exact::Rational> readBack(const std::string& text, const std::string& separator)
{
    kvadrik::setDecimalSeparator(separator);
    const auto decimal = kvadrik::exact::ParseExactNumber(text);
    if (!decimal)
        return std::nullopt;
    return kvadrik::exact::toRational(*decimal);
}

// A value below 10^-4999 is written with an exponent that the cell grammar
// does not read (it stops at 500 and leaves a digit over).
bool beyondTheGrammar(const std::string& text)
{
    const std::size_t e = text.find('E');
    return e != std::string::npos && text.size() - e > 5 && text.compare(e, 2, "E-") == 0
        && std::stol(text.substr(e + 2)) >= 5000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool usualSeparator = data[0] < kUsualCount;
    const std::string separator =
        usualSeparator ? std::string(kUsualSeparators[data[0]]) : std::string(1, static_cast<char>(data[0]));
    kvadrik::setDecimalSeparator(separator);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    kvadrik::Extended approx = 0;
    const bool checked = kvadrik::ParseNumberText(text, approx);
    const auto decimal = kvadrik::exact::ParseExactNumber(text);
    if (bool(decimal) != checked)
        fail("the exact reading and the check disagree", text);
    if (!decimal)
        return 0;

    const kvadrik::exact::Rational value = kvadrik::exact::toRational(*decimal);
    std::optional<kvadrik::Real> stored;
    if (std::fabs(approx) <= static_cast<kvadrik::Extended>(std::numeric_limits<double>::max()))
        stored = static_cast<kvadrik::Real>(approx);
    // The separator is back in force after readBack; describe under it.
    kvadrik::setDecimalSeparator(separator);
    const kvadrik::exact::ExactReport report = kvadrik::exact::DescribeExact(value, stored);
    if (report.difference.empty())
        fail("no difference line", text);
    if (usualSeparator) {
        const auto again = readBack(report.exact, separator);
        if (again ? *again != value : !beyondTheGrammar(report.exact))
            fail("the exact text does not read back as the value", text);
    }
    const std::string plainText = kvadrik::exact::PlainExactText(value);
    const auto plain = readBack(plainText, ".");
    if (plain ? *plain != value : !beyondTheGrammar(plainText))
        fail("the plain text does not read back as the value", text);
    return 0;
}
