// A number text read exactly: the decimal it denotes, as an integer and a power
// of ten, never through a double. Accepts exactly the texts that the number
// check accepts (numbertext.h), with the decimal separator in force.
#pragma once

#include <optional>
#include <string_view>

#include "core/exact/rational.h"

namespace kvadrik::exact {

// value = mantissa × 10^exponent; mantissa carries the sign ("-0" is 0).
struct Decimal {
    Integer mantissa;
    long exponent = 0;
};

// The exact value of a number text under the decimal separator given, or
// nothing for a text that the number check does not accept as a number.
std::optional<Decimal> ParseExactNumber(std::string_view text, std::string_view separator);

// The same under the process-wide separator: for the thread that owns it.
std::optional<Decimal> ParseExactNumber(std::string_view text);

Rational toRational(const Decimal& value);

} // namespace kvadrik::exact
