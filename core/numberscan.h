// The grammar of a number text, split into its parts: the one reading of it
// that both the 80-bit value (numbertext.h) and the exact one
// (exact/exactnumber.h) are built from, so that both accept the same texts.
#pragma once

#include <optional>
#include <string_view>

namespace kvadrik {

// A number text as the grammar reads it: blanks (spaces only), an optional
// sign, digits with at most one decimal separator among them (at least a
// digit or the separator), an optional exponent ("E" or "e", an optional
// sign, digits; "E" alone stands for 0), blanks. The views point into the
// text scanned.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    // Its magnitude stops growing at the digit that brings it to 500 or
    // more: the text has no digit after that one, so it is at most 4999.
    int exponent = 0;
};

// The parts of text under the decimal separator given (none when it is
// empty), or nothing when text does not follow the grammar. Whether the
// value fits the 80-bit range is not decided here.
std::optional<NumberParts> ScanNumberText(std::string_view text, std::string_view separator);

} // namespace kvadrik
