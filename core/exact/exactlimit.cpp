// The limit of the exact determinant. Below order 25 FLINT's own
// determinant runs (expansion up to order 4, fraction-free elimination
// after); from order 25 on the multimodular one, whose work is counted in
// eliminations modulo a prime, one per kModularPrimeBits bits of twice the
// bound, shared by the workers, and, where it applies, one solve for the
// divisor (multimodulardet.h). The coefficients were measured on the
// development machine (make bench, and the limit cases of the README) and
// rounded up, with a share for the threads getting in each other's way.
#include "core/exact/exactlimit.h"

#include <algorithm>
#include <cmath>

#include "core/exact/dixondivisor.h"
#include "core/exact/multimodulardet.h"
#include "core/exact/slicedmatrix.h"

namespace kvadrik::exact {
namespace {

constexpr double kLog2Of10 = 3.321928094887362;

// How much slower each of several workers runs than one alone: they share
// the memory's bandwidth and the caches, more the more of them there are
// (fourteen at once ran each elimination about three quarters as slow
// again, beside the other programs of a busy machine).
double crowding(long workers)
{
    return std::min(1.8, 1 + 0.06 * double(std::max(0L, workers - 1)));
}

// FLINT's determinant, below order 25.
double smallOrderSeconds(const ExactSize& size)
{
    const double n = size.order;
    const double bits = size.determinantBits;
    if (n <= 5) {
        // A few products and quotients of long integers, however long the
        // entries: order 5 with a result of 1.7e7 bits took 3.9 s, order 4
        // 1.0 s, order 2 0.04 s.
        return 2.5e-7 * bits;
    }
    // Fraction-free elimination: n³ products whose numbers grow to the
    // determinant's length.
    return 4e-11 * bits * n * n * n + 4e-13 * n * n * bits * size.entryBits;
}

double slices(const ExactSize& size)
{
    return double(SliceCount(size.entryBits));
}

// One prime: the matrix reduced modulo it, from its slices or, when they
// are many, from its integers' limbs; then eliminated.
double primeSeconds(const ExactSize& size)
{
    const double n = size.order;
    const double entry =
        slices(size) <= kMaxReducedSlices ? 2e-9 + 4e-9 * slices(size) : 4e-8 + 2e-9 * (size.entryBits / 64);
    return 2.3e-10 * n * n * n + n * n * entry + 2e-5;
}

double primesSeconds(const ExactSize& size, long primes, int workers)
{
    if (primes <= 0)
        return 0;
    const long rounds = (primes + workers - 1) / workers;
    // As many rounds need no more workers at once than this.
    const long busy = (primes + rounds - 1) / rounds;
    return double(rounds) * primeSeconds(size) * crowding(busy);
}

// The bound and the slices, before any prime.
double preparingSeconds(const ExactSize& size)
{
    const double n = size.order;
    return n * n * (5e-8 + 2e-9 * slices(size));
}

double firstRoundSeconds(const ExactSize& size, int workers)
{
    return preparingSeconds(size)
        + primesSeconds(size, std::min<long>(workers, PrimesForBound(size.determinantBits)), workers);
}

// The solve for the divisor: the inverse modulo p from an LU, then the
// lifting, two products of the matrix with a vector a step, the steps'
// digits joined and the fractions read back.
double divisorSeconds(const ExactSize& size, int workers)
{
    const double n = size.order;
    const double steps = double(DixonSteps(long(n), size.determinantBits));
    workers = DixonWorkers(long(n), SliceCount(size.entryBits), workers);
    const double inverse = primeSeconds(size) + 1e-9 * n * n * n / workers * crowding(workers);
    // A step: the digit from the inverse, then the matrix's slices times it,
    // and the workers' waits for each other between the two.
    const double step = n * n * (2e-9 + 4e-9 * slices(size)) / workers * crowding(workers) + (workers > 1 ? 1.5e-4 : 0);
    // The digits joined, and the fractions read back.
    const double readBack = n * steps * 5e-7;
    return inverse + steps * step + readBack;
}

bool divisorPath(const ExactSize& size, int workers)
{
    return UsesDivisor(size.order, long(std::ceil(size.entryBits))) && PrimesForBound(size.determinantBits) > workers;
}

// The numerator's and the denominator's bits together: what the rational
// arithmetic on the value, and its reduction, work on.
double resultBits(const ExactSize& size)
{
    return size.determinantBits + std::fabs(double(size.powerOfTen)) * kLog2Of10;
}

std::string digitsText(double digits)
{
    return digits < 1e15 ? std::to_string(static_cast<long long>(std::ceil(digits))) : "1E15";
}

std::string tooLong(const ExactSize& size)
{
    return "числа слишком длинные для точного результата: у определителя порядка " + std::to_string(size.order)
        + " может быть до " + digitsText(ExactResultDigits(size)) + " цифр";
}

} // namespace

double ExactResultDigits(const ExactSize& size)
{
    const double integerDigits = std::ceil(size.determinantBits / kLog2Of10);
    if (size.powerOfTen >= 0)
        return integerDigits + double(size.powerOfTen);
    return std::max(integerDigits, double(-size.powerOfTen));
}

double ExactWorstSeconds(const ExactSize& size, int workers)
{
    workers = std::max(1, workers);
    if (size.order < kFirstModularOrder)
        return smallOrderSeconds(size);
    const long primes = PrimesForBound(size.determinantBits);
    if (!divisorPath(size, workers))
        return preparingSeconds(size) + primesSeconds(size, primes, workers);
    // A determinant of ±1 takes the solve and then every prime.
    return firstRoundSeconds(size, workers) + divisorSeconds(size, workers)
        + primesSeconds(size, primes - workers, workers);
}

std::optional<std::string> ExactSizeProblem(const ExactSize& size, int workers)
{
    workers = std::max(1, workers);
    if (resultBits(size) > kMaxExactResultBits)
        return tooLong(size);
    double seconds = ExactWorstSeconds(size, workers);
    if (size.order >= kFirstModularOrder && divisorPath(size, workers))
        seconds = firstRoundSeconds(size, workers) + divisorSeconds(size, workers);
    if (seconds <= kMaxExactSeconds)
        return std::nullopt;
    return tooLong(size);
}

double ExactRestSeconds(const ExactSize& size, int workers, const ModularProgress& progress)
{
    workers = std::max(1, workers);
    return firstRoundSeconds(size, workers) + (progress.divisorSolved ? divisorSeconds(size, workers) : 0)
        + primesSeconds(size, progress.primesLeft, workers);
}

std::optional<std::string> ExactRestProblem(const ExactSize& size, int workers, const ModularProgress& progress)
{
    if (ExactRestSeconds(size, workers, progress) <= kMaxExactSeconds)
        return std::nullopt;
    return tooLong(size);
}

std::optional<std::string> ExactLengthProblem(const ExactSize& size)
{
    if (resultBits(size) <= kMaxExactResultBits)
        return std::nullopt;
    return tooLong(size);
}

double ExactPeakBytes(const ExactSize& size, int workers)
{
    const double n = size.order;
    const double n2 = n * n;
    // Each number of GMP: its header and the allocator's share besides the
    // limbs.
    const double entryBytes = size.entryBits > 62 ? 48 + size.entryBits / 8 : 0;
    // FLINT's matrix and its slices.
    const bool sliced = size.order >= kFirstModularOrder
        && (slices(size) <= kMaxReducedSlices || UsesDivisor(size.order, long(std::ceil(size.entryBits))));
    const double matrix = n2 * (8 + entryBytes) + (sliced ? 8 * n2 * slices(size) : 0);
    const double slack = size.order < kFirstModularOrder ? 1e6 : 4e6;
    if (size.order < kFirstModularOrder) {
        // Fraction-free elimination keeps every entry, each growing to the
        // length of a minor, and a copy.
        return slack + matrix + 2 * n2 * (size.determinantBits / 8 + 48);
    }
    // Each worker reduces the matrix modulo its prime and eliminates it in
    // place (with the products' scratch); one keeps its LU for the solve.
    const double eliminations = double(std::max(1, workers)) * (16 * n2 + 65536) + 8 * n2;
    double solve = 0;
    if (UsesDivisor(size.order, long(std::ceil(size.entryBits)))) {
        // The LU, the inverse and the blocks it is solved in, the digits of
        // every step, the residual and the joined solution.
        const double steps = double(DixonSteps(long(n), size.determinantBits));
        solve = 40 * n2 + 24 * n * steps + n * (entryBytes + 64);
    }
    // The remainders' tree and the determinant.
    const double primes = double(PrimesForBound(size.determinantBits));
    const double join = 16 * primes * (std::log2(primes + 1) + 4) + 6 * size.determinantBits / 8;
    return slack + matrix + std::max({eliminations, solve, join});
}

int ExactWorkersWithin(const ExactSize& size, int threads, const MemoryRoom& room)
{
    // A thread's stack (8 MB by default) and its guard page, mapped whole.
    constexpr double kStackBytes = 8.5e6;
    // A tenth to spare: the allocator's own share, and what the estimate
    // leaves out.
    const auto fits = [&](int workers) {
        const double peak = 1.1 * ExactPeakBytes(size, workers);
        return peak <= room.memory && peak + (workers - 1) * kStackBytes <= room.addressSpace;
    };
    int workers = std::max(1, threads);
    while (workers > 0 && !fits(workers))
        --workers;
    return workers;
}

} // namespace kvadrik::exact
