// The three power-of-ten tables and the scaling that walks them. Each entry is
// a long double literal, which the compiler rounds correctly to the nearest
// 80-bit value; building the entries by multiplying at run time would not be.
#include "core/powersoften.h"

#include <cmath>

namespace kvadrik {
namespace {

// 10^0 … 10^31; up to 10^27 the entries are exact.
constexpr Extended kUnits[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};

// 10^(32 j) for j = 1 … 15, at index j − 1.
constexpr Extended kThirtyTwos[15] = {
    1e32L, 1e64L, 1e96L, 1e128L, 1e160L, 1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};

// 10^(512 m) for m = 1 … 9, at index m − 1.
constexpr Extended kFiveHundredTwelves[9] = {
    1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

constexpr long long kLargestTabled = 512LL * 10 - 1; // 5119

} // namespace

Extended scaleByPowerOfTen(Extended x, long long k)
{
    if (k == 0)
        return x;
    if (k <= -(kLargestTabled + 1))
        return std::copysign(0.0L, x);

    // Beyond the tables (never reached by the parse or the format) the
    // largest entry is applied as often as needed; a zero or an infinity
    // stays what it is, so that loop ends after a few steps at most.
    long long excess = 0;
    unsigned long long m = k < 0 ? static_cast<unsigned long long>(-k) : static_cast<unsigned long long>(k);
    if (m > static_cast<unsigned long long>(kLargestTabled)) {
        excess = static_cast<long long>((m - kLargestTabled + 4607) / 4608);
        m -= static_cast<unsigned long long>(excess) * 4608;
    }
    const unsigned a = static_cast<unsigned>(m % 32);
    const unsigned b = static_cast<unsigned>((m / 32) % 16);
    const unsigned c = static_cast<unsigned>(m / 512);

    // One rounding per step, in this order: the last bit of a parsed value
    // and the digits of a result depend on it.
    if (k > 0) {
        x *= kUnits[a];
        if (b != 0)
            x *= kThirtyTwos[b - 1];
        if (c != 0)
            x *= kFiveHundredTwelves[c - 1];
        for (; excess > 0 && x != 0 && !std::isinf(x); --excess)
            x *= kFiveHundredTwelves[8];
    } else {
        x /= kUnits[a];
        if (b != 0)
            x /= kThirtyTwos[b - 1];
        if (c != 0)
            x /= kFiveHundredTwelves[c - 1];
    }
    return x;
}

} // namespace kvadrik
