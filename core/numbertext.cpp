// Placeholder: the number text operations are being written.
#include "numbertext.h"

#include "errors.h"

namespace kvadrik {
std::string DotsToCommas(std::string_view text) { return std::string(text); }
bool ParseNumberText(std::string_view, Extended&) { return false; }
Extended NumberFromText(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}
std::string NumberToText(Real) { return "0"; }
} // namespace kvadrik
