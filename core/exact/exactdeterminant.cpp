// The exact determinant: the square read exactly, scaled to integers line by
// line, and handed to FLINT's integer determinant; before that, an estimate of
// how long the numbers get, so that no input starts a computation that would
// run for minutes or exhaust memory (GMP aborts the process when an
// allocation fails, so the estimate is the only protection).
#include "core/exact/exactdeterminant.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include "core/exact/exactlimit.h"

namespace kvadrik::exact {
namespace {

using Square = std::vector<std::vector<Decimal>>;

constexpr double kLog2Of10 = 3.321928094887362;

// Where the integer matrix takes its powers of ten from: each row (or each
// column) is multiplied by 10^(−the least exponent of its nonzero entries).
enum class Lines { Rows, Columns };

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
            const double bits = double(mpz_sizeinbase(d.mantissa.get_mpz_t(), 2))
                + double(d.exponent - least[line]) * kLog2Of10;
            widest = std::max(widest, bits);
            size.matrixBits += bits;
            size.entryBits = std::max(size.entryBits, bits);
        }
        size.determinantBits += widest + 0.5 * std::log2(double(nonzero));
        size.powerOfTen += least[line];
    }
    return size;
}

// The line's entries as integers: mantissa × 10^(exponent − least).
void fillScaled(fmpz_mat_t matrix, const Square& square, Lines lines, const std::vector<long>& least)
{
    const std::size_t n = square.size();
    Integer scaled;
    Integer power;
    for (std::size_t line = 0; line < n; ++line) {
        for (std::size_t k = 0; k < n; ++k) {
            const Decimal& d = entry(square, lines, line, k);
            const std::size_t r = lines == Lines::Rows ? line : k;
            const std::size_t c = lines == Lines::Rows ? k : line;
            fmpz* cell = fmpz_mat_entry(matrix, slong(r), slong(c));
            if (d.mantissa == 0) {
                fmpz_zero(cell);
                continue;
            }
            const long shift = d.exponent - least[line];
            if (shift == 0) {
                fmpz_set_mpz(cell, d.mantissa.get_mpz_t());
                continue;
            }
            mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(shift));
            scaled = d.mantissa * power;
            fmpz_set_mpz(cell, scaled.get_mpz_t());
        }
    }
}

Rational timesPowerOfTen(const Integer& value, long long exponent)
{
    Integer power;
    const unsigned long magnitude = static_cast<unsigned long>(exponent < 0 ? -exponent : exponent);
    mpz_ui_pow_ui(power.get_mpz_t(), 10, magnitude);
    Rational result(value);
    if (exponent >= 0)
        result *= power;
    else
        result /= power;
    result.canonicalize();
    return result;
}

// A triangular square (all zeros below or above the diagonal) has the
// product of its diagonal as its determinant: no elimination needed.
std::optional<Rational> triangularDet(const Square& square)
{
    const std::size_t n = square.size();
    bool upper = true;
    bool lower = true;
    for (std::size_t r = 0; r < n && (upper || lower); ++r)
        for (std::size_t c = 0; c < n; ++c)
            if (square[r][c].mantissa != 0) {
                if (c < r)
                    upper = false;
                else if (c > r)
                    lower = false;
            }
    if (!upper && !lower)
        return std::nullopt;
    Integer product = 1;
    long long exponent = 0;
    for (std::size_t i = 0; i < n; ++i) {
        product *= square[i][i].mantissa;
        exponent += square[i][i].exponent;
    }
    if (product == 0)
        return Rational(0);
    return timesPowerOfTen(product, exponent);
}

struct ScaledMatrix {
    fmpz_mat_t m;
    explicit ScaledMatrix(std::size_t n) { fmpz_mat_init(m, slong(n), slong(n)); }
    ~ScaledMatrix() { fmpz_mat_clear(m); }
    ScaledMatrix(const ScaledMatrix&) = delete;
    ScaledMatrix& operator=(const ScaledMatrix&) = delete;
};

struct FlintInteger {
    fmpz_t v;
    FlintInteger() { fmpz_init(v); }
    ~FlintInteger() { fmpz_clear(v); }
    FlintInteger(const FlintInteger&) = delete;
    FlintInteger& operator=(const FlintInteger&) = delete;
};

} // namespace

std::optional<std::vector<std::vector<Decimal>>> ReadExactSquare(const SheetWindow& sheet, int n)
{
    if (n < 0)
        return std::nullopt;
    Square square(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row) {
        square[row].reserve(static_cast<std::size_t>(n));
        for (int col = 0; col < n; ++col) {
            std::optional<Decimal> value = ParseExactNumber(sheet.cellText(col, row));
            if (!value)
                return std::nullopt;
            square[row].push_back(std::move(*value));
        }
    }
    return square;
}

RationalMatrix toRationalMatrix(const std::vector<std::vector<Decimal>>& square)
{
    RationalMatrix matrix(square.size());
    for (std::size_t r = 0; r < square.size(); ++r) {
        matrix[r].reserve(square[r].size());
        for (const Decimal& d : square[r])
            matrix[r].push_back(toRational(d));
    }
    return matrix;
}

std::optional<ExactSize> EstimateExactSize(const std::vector<std::vector<Decimal>>& square)
{
    const auto byRows = leastExponents(square, Lines::Rows);
    if (!byRows)
        return std::nullopt;
    const auto byColumns = leastExponents(square, Lines::Columns);
    if (!byColumns)
        return std::nullopt;
    const ExactSize rows = estimateSize(square, Lines::Rows, *byRows);
    const ExactSize columns = estimateSize(square, Lines::Columns, *byColumns);
    return columns.determinantBits < rows.determinantBits ? columns : rows;
}

Rational ExactDet(const std::vector<std::vector<Decimal>>& square)
{
    const std::size_t n = square.size();
    if (n == 0)
        return Rational(1);
    for (const auto& row : square)
        if (row.size() != n)
            throw std::invalid_argument("ExactDet: the square is not square");

    const auto byRows = leastExponents(square, Lines::Rows);
    const auto byColumns = leastExponents(square, Lines::Columns);
    if (!byRows || !byColumns)
        return Rational(0); // a line of zeros
    const ExactSize rowSize = estimateSize(square, Lines::Rows, *byRows);
    const ExactSize columnSize = estimateSize(square, Lines::Columns, *byColumns);
    const bool useColumns = columnSize.determinantBits < rowSize.determinantBits;
    const ExactSize& size = useColumns ? columnSize : rowSize;
    if (const auto problem = ExactSizeProblem(size))
        throw ExactLimitError(*problem);
    if (const auto triangular = triangularDet(square))
        return *triangular;

    const Lines lines = useColumns ? Lines::Columns : Lines::Rows;
    ScaledMatrix matrix(n);
    fillScaled(matrix.m, square, lines, useColumns ? *byColumns : *byRows);
    FlintInteger det;
    fmpz_mat_det(det.v, matrix.m);
    Integer value;
    fmpz_get_mpz(value.get_mpz_t(), det.v);
    if (value == 0)
        return Rational(0);
    return timesPowerOfTen(value, size.powerOfTen);
}

} // namespace kvadrik::exact
