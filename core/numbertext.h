// Number text: which cell texts are numbers, the 80-bit value each denotes,
// the normalization of a typed decimal point, and the text of a result.
// All four read the decimal separator (decimalseparator.h) once as they start.
#pragma once

#include <string>
#include <string_view>

#include "core/extended.h"

namespace kvadrik {

// Every "." of text becomes the decimal separator; nothing else changes. Under
// the separator "," this is the classic dots-to-commas normalization, under
// "." it leaves the text as it is.
std::string DotsToCommas(std::string_view text);

// True when text is a number text whose value fits the 80-bit format; value
// then holds it. False otherwise, with value unspecified. Never throws.
bool ParseNumberText(std::string_view text, Extended& value);
// The same under the separator given: for a reader off the thread that owns
// the process-wide one.
bool ParseNumberText(std::string_view text, std::string_view separator, Extended& value);

// The value of a number text; raises EConvertError with
// "'<text>' is not a valid floating point value" where ParseNumberText fails.
Extended NumberFromText(std::string_view text);

// The general format with 15 significant digits: "0", "-2,5", "1E15",
// "4,94065645841247E-324" (shown under the separator ",").
std::string NumberToText(Real value);

} // namespace kvadrik
