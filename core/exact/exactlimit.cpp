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
    if (n >= 60 && size.entryBits <= n) {
        // The divisor first: an elimination modulo a prime and the lifting,
        // whose steps grow with the bits of the result.
        return 4e-9 * n3 + 4.5e-10 * n2 * bits;
    }
    // One elimination per prime, and the entries reduced modulo every prime.
    return 4e-11 * bits * n3 + 2e-13 * n2 * bits * size.entryBits;
}

constexpr double kMaxSeconds = 10;
// The exact value itself, power of ten included, as a number in memory and
// as a text: about three million digits.
constexpr double kMaxResultBits = 1e7;

std::string digitsText(double bits)
{
    const double digits = std::ceil(bits / kLog2Of10);
    return digits < 1e15 ? std::to_string(static_cast<long long>(digits)) : "1E15";
}

} // namespace

std::optional<std::string> ExactSizeProblem(const ExactSize& size)
{
    const double resultBits = size.determinantBits + std::fabs(double(size.powerOfTen)) * kLog2Of10;
    if (resultBits <= kMaxResultBits && estimatedSeconds(size) <= kMaxSeconds)
        return std::nullopt;
    return "числа слишком длинные для точного результата: у определителя порядка "
        + std::to_string(size.order) + " может быть до " + digitsText(resultBits) + " цифр";
}

} // namespace kvadrik::exact
