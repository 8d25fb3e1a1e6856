// How long the numbers of an exact determinant get, estimated from the digit
// counts and exponents of the entries before anything is computed, and the
// limit past which the computation is refused rather than started.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/exact/exactnumber.h"

namespace kvadrik::exact {

// The integer matrix that the determinant is computed on: the square with
// each row (or each column, whichever gives the smaller bound) multiplied by
// the power of ten that makes its entries integers.
struct ExactSize {
    int order = 0;
    // Hadamard's bound on the bits of the integer determinant.
    double determinantBits = 0;
    // The bits of all the integer entries together, and of the longest one.
    double matrixBits = 0;
    double entryBits = 0;
    // The determinant is the integer one times 10^powerOfTen.
    long long powerOfTen = 0;
};

// The most bits the exact value may take, power of ten included: about five
// million digits, as many as the largest power of ten that a square of order
// 1000 can hold (10^4932 on every diagonal cell). The step-by-step solution
// keeps its determinant to the same length.
inline constexpr double kMaxExactResultBits = 1.7e7;

// The estimate for a square (rows of equal length), or nothing when a row or
// a column is all zeros, so that the determinant is 0 without any work.
std::optional<ExactSize> EstimateExactSize(const std::vector<std::vector<Decimal>>& square);

// The Russian message of ExactLimitError when size is past the limit, or
// nothing when the computation may start.
std::optional<std::string> ExactSizeProblem(const ExactSize& size);

// The same for a value that needs no elimination (the product of a
// triangular square's diagonal, whose bits determinantBits then counts):
// only the length of the value is limited.
std::optional<std::string> ExactLengthProblem(const ExactSize& size);

} // namespace kvadrik::exact
