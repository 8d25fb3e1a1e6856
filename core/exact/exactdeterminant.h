// The exact determinant of the square of cells, and how it is told beside the
// window's 80-bit result.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/exact/exactnumber.h"
#include "core/exact/rational.h"
#include "core/matrix.h"
#include "core/sheetwindow.h"

namespace kvadrik::exact {

// Raised instead of starting a computation whose numbers would be too long
// (the estimate made up front is over the limit). what() is the Russian
// message that names the reason, ready for a box or the tool's stderr.
class ExactLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The order-n square of the sheet read exactly (the cells as they stand, after
// the check), rows top to bottom; nothing when a cell is no number text.
std::optional<std::vector<std::vector<Decimal>>> ReadExactSquare(const SheetWindow& sheet, int n);

RationalMatrix toRationalMatrix(const std::vector<std::vector<Decimal>>& square);

// The exact determinant. Raises ExactLimitError before any work when the
// result's estimated size is past the limit.
Rational ExactDet(const std::vector<std::vector<Decimal>>& square);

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

ExactReport DescribeExact(const Rational& exact, std::optional<Real> approx);

// The exact value with "." and every digit, for --plain and the JSON.
std::string PlainExactText(const Rational& exact);

} // namespace kvadrik::exact
