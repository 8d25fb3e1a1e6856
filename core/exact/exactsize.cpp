// The size estimate, from bit lengths only: cheap enough to run before every
// exact determinant, and the same scaling that the determinant then uses.
#include "core/exact/exactsize.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvadrik::exact {
namespace {

using Square = std::vector<std::vector<Decimal>>;

constexpr double kLog2Of10 = 3.321928094887362;

const Decimal& entry(const Square& square, Lines lines, std::size_t line, std::size_t k)
{
    return lines == Lines::Rows ? square[line][k] : square[k][line];
}

// The least exponent of each line's nonzero entries; nothing when a line is
// all zeros (the determinant is then 0).
std::optional<std::vector<long>> leastExponents(const Square& square, Lines lines)
{
    const std::size_t n = square.size();
    std::vector<long> least(n, std::numeric_limits<long>::max());
    for (std::size_t line = 0; line < n; ++line) {
        for (std::size_t k = 0; k < n; ++k) {
            const Decimal& d = entry(square, lines, line, k);
            if (d.mantissa != 0)
                least[line] = std::min(least[line], d.exponent);
        }
        if (least[line] == std::numeric_limits<long>::max())
            return std::nullopt;
    }
    return least;
}

// The size of the integer matrix scaled along lines, from the digit counts
// and exponents alone, without building a number.
ExactSize estimateSize(const Square& square, Lines lines, const std::vector<long>& least)
{
    const std::size_t n = square.size();
    ExactSize size;
    size.order = int(n);
    for (std::size_t line = 0; line < n; ++line) {
        // Hadamard's bound: |det| is at most the product of the lines'
        // Euclidean lengths, and a length is at most √(nonzero entries) × the
        // largest entry.
        double widest = 0;
        std::size_t nonzero = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const Decimal& d = entry(square, lines, line, k);
            if (d.mantissa == 0)
                continue;
            ++nonzero;
            const double bits =
                double(mpz_sizeinbase(d.mantissa.get_mpz_t(), 2)) + double(d.exponent - least[line]) * kLog2Of10;
            widest = std::max(widest, bits);
            size.matrixBits += bits;
            size.entryBits = std::max(size.entryBits, bits);
        }
        size.determinantBits += widest + 0.5 * std::log2(double(nonzero));
        size.powerOfTen += least[line];
    }
    return size;
}

} // namespace

std::optional<Scaling> ChooseScaling(const std::vector<std::vector<Decimal>>& square)
{
    auto byRows = leastExponents(square, Lines::Rows);
    if (!byRows)
        return std::nullopt;
    auto byColumns = leastExponents(square, Lines::Columns);
    if (!byColumns)
        return std::nullopt;
    const ExactSize rows = estimateSize(square, Lines::Rows, *byRows);
    const ExactSize columns = estimateSize(square, Lines::Columns, *byColumns);
    if (columns.determinantBits < rows.determinantBits)
        return Scaling{Lines::Columns, std::move(*byColumns), columns};
    return Scaling{Lines::Rows, std::move(*byRows), rows};
}

std::optional<ExactSize> EstimateExactSize(const std::vector<std::vector<Decimal>>& square)
{
    const auto scaling = ChooseScaling(square);
    if (!scaling)
        return std::nullopt;
    return scaling->size;
}

} // namespace kvadrik::exact
