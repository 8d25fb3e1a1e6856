// How long the numbers of an exact determinant get, estimated from the digit
// counts and exponents of the entries before anything is computed: the
// integer matrix the square becomes once each row (or each column) is
// scaled by a power of ten, and the bound on its determinant.
#pragma once

#include <optional>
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

// Where the integer matrix takes its powers of ten from.
enum class Lines { Rows, Columns };

struct Scaling {
    Lines lines = Lines::Rows;
    // Each line is multiplied by 10^(−least[line]), the least exponent of its
    // nonzero entries.
    std::vector<long> least;
    ExactSize size;
};

// The scaling with the smaller bound for a square (rows of equal length), or
// nothing when a row or a column is all zeros, so that the determinant is 0
// without any work.
std::optional<Scaling> ChooseScaling(const std::vector<std::vector<Decimal>>& square);

// The estimate of that scaling alone.
std::optional<ExactSize> EstimateExactSize(const std::vector<std::vector<Decimal>>& square);

} // namespace kvadrik::exact
