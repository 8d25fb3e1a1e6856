// How an exact number is written: a rational whose denominator has no prime
// factor but 2 and 5 is a decimal with all its digits (plainly up to 40
// characters, else in the scientific form), any other is a fraction p/q. The
// exact result, the solution's formats and the solution window all write
// their numbers through these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/exact/rational.h"

namespace kvadrik::exact {

// The digits of a decimal: value = sign · digits · 10^-scale. A negative
// scale stands for trailing zeros not written among the digits.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    long scale = 0;
};

// Every digit of a terminating value: an integer in full ("1200", scale 0),
// any other without trailing zeros. Nothing when the value does not
// terminate.
std::optional<DecimalDigits> decimalDigits(const Rational& value);

// The digits in plain notation: "1200", "-3,75", "0,00012".
std::string plainDecimalText(const DecimalDigits& form, std::string_view separator);

// The scientific form with every digit: "-2,5E-4999", "1E15".
std::string scientificDecimalText(const DecimalDigits& form, std::string_view separator);

// The exponent of the first digit: the value is about d1,d2…dm · 10^leading.
long leadingExponent(const DecimalDigits& form);

// A terminating decimal with separator: plain ("-3,75", "0,001") when that
// takes at most 40 characters (the separator counted as one), else
// "d,ddd…E-x" with every digit; an integer always in full. Nothing when the
// value does not terminate.
std::optional<std::string> decimalText(const Rational& value, std::string_view separator);

// The reduced fraction "p" or "p/q", "-" as the sign.
std::string fractionText(const Rational& value);

// The decimal when the value terminates, else the fraction.
std::string exactNumberText(const Rational& value, std::string_view separator);

} // namespace kvadrik::exact
