// The limit of the exact determinant. FLINT's integer determinant works
// modulo many word-sized primes, about one per 60 bits of the bound on the
// result, each costing an elimination of order n; from order 60 on, when no
// entry is longer than n bits, it first finds a large divisor of the
// determinant by p-adic lifting and needs few primes. The estimate below
// follows that choice, with coefficients measured on the development machine
// (make bench, and the limit cases of the README), rounded up, so that the
// largest accepted input ends in about 10 seconds and a few hundred MB.
#include "core/exact/exactlimit.h"

#include <cmath>

namespace kvadrik::exact {
namespace {

constexpr double kLog2Of10 = 3.321928094887362;

// Seconds, on the development machine, that FLINT may be expected to take.
double estimatedSeconds(const ExactSize& size)
{
    const double n = size.order;
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double bits = size.determinantBits;
    if (n <= 5) {
        // A few products and quotients of long integers, however long the
        // entries: order 5 with a result of 1.7e7 bits took 3.9 s, order 4
        // 1.0 s, order 2 0.04 s.
        return 2.5e-7 * bits;
    }
    if (n >= 60 && size.entryBits <= n) {
        // The divisor first: an elimination modulo a prime and the lifting,
        // whose steps grow with the bits of the result and, each, with the
        // longest entry.
        return 4e-9 * n3 + 4.5e-10 * n2 * bits + 6.5e-9 * n2 * size.entryBits;
    }
    // One elimination per prime, and the entries reduced modulo every prime.
    return 4e-11 * bits * n3 + 4e-13 * n2 * bits * size.entryBits;
}

constexpr double kMaxSeconds = 10;

std::string digitsText(double bits)
{
    const double digits = std::ceil(bits / kLog2Of10);
    return digits < 1e15 ? std::to_string(static_cast<long long>(digits)) : "1E15";
}

double resultBits(const ExactSize& size)
{
    return size.determinantBits + std::fabs(double(size.powerOfTen)) * kLog2Of10;
}

std::string tooLong(const ExactSize& size)
{
    return "числа слишком длинные для точного результата: у определителя порядка "
        + std::to_string(size.order) + " может быть до " + digitsText(resultBits(size)) + " цифр";
}

} // namespace

std::optional<std::string> ExactSizeProblem(const ExactSize& size)
{
    if (resultBits(size) <= kMaxExactResultBits && estimatedSeconds(size) <= kMaxSeconds)
        return std::nullopt;
    return tooLong(size);
}

std::optional<std::string> ExactLengthProblem(const ExactSize& size)
{
    if (resultBits(size) <= kMaxExactResultBits)
        return std::nullopt;
    return tooLong(size);
}

} // namespace kvadrik::exact
