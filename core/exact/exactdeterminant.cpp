// The exact determinant: the square read exactly, scaled to integers line by
// line, and handed to FLINT's integer determinant below order 25 and to the
// multimodular one on the engine's threads from there on; before that, an
// estimate of how long the numbers get, how long the work takes on the
// threads it has and how much memory it needs, so that no input starts a
// computation that would run for minutes or run out of memory midway.
#include "core/exact/exactdeterminant.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include "core/exact/bignumbermemory.h"
#include "core/exact/exactlimit.h"
#include "core/exact/multimodulardet.h"
#include "core/memorylimit.h"
#include "core/workerpool.h"

namespace kvadrik::exact {
namespace {

using Square = std::vector<std::vector<Decimal>>;

// Reading the room takes a tenth of a millisecond (files of /proc and the
// cgroup), as long as a small determinant: below this peak it is not read,
// and a process that short of memory hears of it from the allocator.
constexpr double kUnreadRoomBytes = 16e6;

const Decimal& entry(const Square& square, Lines lines, std::size_t line, std::size_t k)
{
    return lines == Lines::Rows ? square[line][k] : square[k][line];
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
// product of its diagonal as its determinant: no elimination needed, so only
// the length of that product is limited.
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
    ExactSize size;
    size.order = int(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (square[i][i].mantissa == 0)
            return Rational(0);
        size.determinantBits += double(mpz_sizeinbase(square[i][i].mantissa.get_mpz_t(), 2));
        size.powerOfTen += square[i][i].exponent;
    }
    if (const auto problem = ExactLengthProblem(size))
        throw ExactLimitError(*problem);
    Integer product = 1;
    for (std::size_t i = 0; i < n; ++i)
        product *= square[i][i].mantissa;
    return timesPowerOfTen(product, size.powerOfTen);
}

struct ScaledMatrix {
    fmpz_mat_t m;
    explicit ScaledMatrix(std::size_t n) { fmpz_mat_init(m, slong(n), slong(n)); }
    ~ScaledMatrix()
    {
        const QuietAllocations quiet;
        fmpz_mat_clear(m);
    }
    ScaledMatrix(const ScaledMatrix&) = delete;
    ScaledMatrix& operator=(const ScaledMatrix&) = delete;
};

struct FlintInteger {
    fmpz_t v;
    FlintInteger() { fmpz_init(v); }
    ~FlintInteger()
    {
        const QuietAllocations quiet;
        fmpz_clear(v);
    }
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

Rational ExactDet(const std::vector<std::vector<Decimal>>& square)
{
    const std::size_t n = square.size();
    if (n == 0)
        return Rational(1);
    for (const auto& row : square)
        if (row.size() != n)
            throw std::invalid_argument("ExactDet: the square is not square");

    const auto scaling = ChooseScaling(square);
    if (!scaling)
        return Rational(0); // a line of zeros
    if (const auto triangular = triangularDet(square))
        return *triangular;
    const ExactSize& size = scaling->size;
    if (const auto problem = ExactLengthProblem(size))
        throw ExactLimitError(*problem);

    FlintInteger det;
    // A thread for each 2 ms of work at most: waking one costs tens of
    // microseconds, and a determinant of a millisecond needs none.
    const double alone = ExactWorstSeconds(size, 1);
    const int wanted = int(std::clamp(alone / 2e-3, 1.0, double(std::min(int(n), engineThreads()))));
    // Below order 60 FLINT's own determinant works modulo primes as this one
    // does, only on one thread.
    if (int(n) < kFirstModularOrder || (wanted == 1 && int(n) < 60)) {
        if (const auto problem = ExactSizeProblem(size, 1))
            throw ExactLimitError(*problem);
        if (ExactPeakBytes(size, 1) > kUnreadRoomBytes && ExactPeakBytes(size, 1) > AvailableMemoryBytes())
            throw std::bad_alloc();
        ScaledMatrix matrix(n);
        fillScaled(matrix.m, square, scaling->lines, scaling->least);
        fmpz_mat_det(det.v, matrix.m);
    } else {
        ShareArenasUnderAddressLimit();
        if (const auto problem = ExactSizeProblem(size, wanted))
            throw ExactLimitError(*problem);
        // The workers that fit in memory, before their threads are started.
        const int fitting = ExactPeakBytes(size, wanted) <= kUnreadRoomBytes
            ? wanted
            : ExactWorkersWithin(size, wanted, AvailableMemory());
        if (fitting == 0)
            throw std::bad_alloc();
        WorkerPool::Lease lease = leaseEngineThreads(fitting);
        const int workers = lease.threads();
        if (const auto problem = ExactSizeProblem(size, workers))
            throw ExactLimitError(*problem);
        ScaledMatrix matrix(n);
        fillScaled(matrix.m, square, scaling->lines, scaling->least);
        MultimodularDet(det.v, matrix.m, lease, workers, [&](const ModularProgress& progress) {
            if (const auto problem = ExactRestProblem(size, workers, progress))
                throw ExactLimitError(*problem);
        });
    }
    Integer value;
    fmpz_get_mpz(value.get_mpz_t(), det.v);
    if (value == 0)
        return Rational(0);
    return timesPowerOfTen(value, size.powerOfTen);
}

} // namespace kvadrik::exact
