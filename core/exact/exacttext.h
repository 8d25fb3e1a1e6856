// The texts of an exact value: every digit with the decimal separator in
// force, its rounding to 15 digits, and how far the window's 80-bit result
// lies from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/exact/rational.h"
#include "core/matrix.h"

namespace kvadrik::exact {

// The lines that tell the exact value. approx is the 80-bit result, or nothing
// when that calculation overflowed.
struct ExactReport {
    // Every significant digit, the separator in force: "-3,75",
    // "1,2345…E-60" past 40 characters (an integer is always written in full).
    std::string exact;
    // The exact value rounded to 15 significant digits in the result's form,
    // when the exact value has more than 15; else nothing.
    std::optional<std::string> rounded;
    // How far the 80-bit result is from the exact value, as a Russian line:
    // that it is exact, the absolute and relative difference, or that the
    // 80-bit calculation overflowed.
    std::string difference;
    // The same, as data for other wordings: whether the result is exact,
    // differs (by gap, written as the difference's three digits), or
    // overflowed; and whether the exact value is 0.
    enum class Agreement { Exact, Differs, Overflowed } agreement = Agreement::Exact;
    std::string gap;
    bool exactZero = false;
};
// The words of the report. A line reads "Точное значение: -3,75",
// "Округлённо до 15 цифр: 0,333333333333333", and then one of
// "80-битный результат точен",
// "80-битный результат отличается на 1,2E-15 (относительно 3,4E-16)" (three
// significant digits; no relative part when the exact value is 0),
// "80-битный расчёт переполнился".
inline constexpr std::string_view kExactPrefix = "Точное значение: ";
inline constexpr std::string_view kRoundedPrefix = "Округлённо до 15 цифр: ";
inline constexpr std::string_view kExactResultText = "80-битный результат точен";
inline constexpr std::string_view kDifferencePrefix = "80-битный результат отличается на ";
inline constexpr std::string_view kOverflowedText = "80-битный расчёт переполнился";

ExactReport DescribeExact(const Rational& exact, std::optional<Real> approx, std::string_view separator);

// The same under the process-wide separator: for the thread that owns it.
ExactReport DescribeExact(const Rational& exact, std::optional<Real> approx);

// The exact value with "." and every digit, for --plain and the JSON.
std::string PlainExactText(const Rational& exact);

} // namespace kvadrik::exact
