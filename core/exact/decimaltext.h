// The exact numbers of a solution as a reader sees them: a rational whose
// denominator has no prime factor but 2 and 5 is a decimal, written with all
// its digits; any other is a fraction p/q.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/exact/rational.h"

namespace kvadrik::exact {

// The digits of a terminating decimal: value = sign · digits · 10^-scale,
// digits without trailing zeros when scale > 0.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    long scale = 0;
};

// Nothing when the value does not terminate.
std::optional<DecimalDigits> decimalDigits(const Rational& value);

// A terminating decimal with separator: plain ("-3,75", "0,001") when that
// takes at most 40 characters, else "d,ddd…E-x" with every digit; an integer
// always in full. Nothing when the value does not terminate.
std::optional<std::string> decimalText(const Rational& value, std::string_view separator);

// The reduced fraction "p" or "p/q", "-" as the sign.
std::string fractionText(const Rational& value);

} // namespace kvadrik::exact
