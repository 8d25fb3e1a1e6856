// The tool's two machine-readable forms of a value.
#include "app/cli/numberoutput.h"

#include <charconv>
#include <string_view>

#include "core/decimalseparator.h"
#include "core/numbertext.h"

namespace kvadrik::cli {

std::string plainNumberText(Real value)
{
    // The one format of the result, under the separator "." for this call
    // only. The separator is process-wide; the tool calls this after the
    // calculation, from its main thread, when no other thread reads it.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy, which stays as it is when the separator is set again
    const std::string separator = decimalSeparator();
    setDecimalSeparator(".");
    std::string text = NumberToText(value);
    setDecimalSeparator(separator);
    return text;
}

std::string hexNumberText(Real value)
{
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::hex);
    std::string_view text(digits, std::size_t(result.ptr - digits));
    std::string out;
    if (!text.empty() && text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    out += "0x";
    out += text;
    return out;
}

} // namespace kvadrik::cli
