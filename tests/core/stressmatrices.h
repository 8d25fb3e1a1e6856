// The matrices that stress the engine: seeded random matrices whose entries
// make every rounding and every overflow check matter, and matrices whose
// only nonzero rows are the bottom ones, with an overflow placed in them.
// Shared by the determinant suites, so that each draws the same matrices.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/matrix.h"

namespace kvadrik::testing {

inline constexpr double k27 = 134217728.0; // 2^27

// Random matrices whose entries make the roundings and the overflow checks
// matter. Entries come from the raw bits of a seeded generator, so every run
// sees the same matrices.
class Matrices {
public:
    explicit Matrices(std::uint64_t seed) : bits_(seed) {}

    // Integers near 2^27, some replaced by small ones: products need 55 bits
    // and the terms cancel down to the last bits.
    TMatrix nearTwoToThe27(int n)
    {
        return filled(n, [&](int) { return below(4) == 0 ? below(3) - 1.0 : sign() * (k27 + below(9) - 4); });
    }

    // Full significands with exponents from 2^-40 to 2^40.
    TMatrix mixedExponents(int n)
    {
        return filled(n, [&](int) { return sign() * std::ldexp(significand(), below(81) - 40); });
    }

    // Values near the top of the double range (about 2^1024): either the
    // minors of some size on the bottom rows or the whole determinant, so that
    // some matrices overflow at some store and others just fit.
    TMatrix nearOverflow(int n)
    {
        if (below(2) == 0)
            return scaledMinors(n, 1012 + below(16));
        // n! products of n entries of root mean square 1.53 · 2^e sum to
        // about sqrt(n!) · (1.53 · 2^e)^n.
        const double sqrtFactorial = std::lgamma(n + 1.0) / std::log(2.0) / 2;
        const double scale = std::exp2((1018 + below(12) - sqrtFactorial) / n) / 1.53;
        return filled(n, [&](int) { return sign() * significand() * scale; });
    }

    // Minors of some size near the smallest subnormal (2^-1074), so that 2 × 2
    // results and running sums are stored with fewer bits or as zero.
    TMatrix nearSubnormal(int n) { return scaledMinors(n, -1090 + below(40)); }

    // Mostly +0 and −0, the rest ±1: many minors and terms are zeros whose
    // sign depends on every rounding rule for zeros (a first term of −0 onto
    // the sum's +0.0 gives +0).
    TMatrix signedZeros(int n)
    {
        return filled(n, [&](int) { return sign() * (below(4) == 0 ? 1.0 : 0.0); });
    }

private:
    int below(int k) { return static_cast<int>(bits_() % static_cast<std::uint64_t>(k)); }
    double sign() { return below(2) == 0 ? 1.0 : -1.0; }
    // A random 53-bit significand in [1, 2).
    double significand() { return 1.0 + static_cast<double>(bits_() >> 11) * 0x1p-53; }

    template <typename Entry> TMatrix filled(int n, Entry entry)
    {
        TMatrix M(n, std::vector<Real>(n));
        for (auto& column : M)
            for (int row = 0; row < n; ++row)
                column[row] = entry(row);
        return M;
    }

    // The bottom rows of a random count have entries near 2^(exponent/count),
    // so that their minors are near 2^exponent; the rows above are near 1.
    TMatrix scaledMinors(int n, int exponent)
    {
        const int scaled = 2 + below(n - 1);
        return filled(n, [&](int row) {
            const int e = row >= n - scaled ? exponent / scaled : 0;
            return sign() * std::ldexp(significand(), e + below(3) - 1);
        });
    }

    std::mt19937_64 bits_;
};

// Every entry above the bottom rows is 0, and one minor of the bottom rows
// overflows: each later term that reaches it is 0 × ∞, a NaN, never an
// infinity, and without the overflow the determinant would be 0. The bottom
// rows hold small integers except where the overflow is placed.
inline TMatrix zerosAbove(int n, int rows)
{
    TMatrix M(n, std::vector<Real>(n, 0.0));
    for (int j = 0; j < n; ++j)
        for (int k = n - rows; k < n; ++k)
            M[j][k] = 1.0 + (j * 7 + k * 3) % 5;
    return M;
}

// The 2 × 2 minor of columns 5 and 9 is about 1E400.
inline TMatrix twoByTwoOverflowUnderZeros(int n)
{
    TMatrix M = zerosAbove(n, 2);
    M[5][n - 2] = 1E200;
    M[5][n - 1] = 0;
    M[9][n - 2] = 0;
    M[9][n - 1] = 1E200;
    return M;
}

// The 3 × 3 minor of columns 0, 1, 2 has the terms 1E308, 1E308, −1E308: its
// running sum overflows after the second, though the minor would fit.
inline TMatrix runningSumOverflowUnderZeros(int n)
{
    TMatrix M = zerosAbove(n, 3);
    const TMatrix corner = {{1E308, 1, 0}, {-1E308, 1, 1}, {-1E308, 0, 1}};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            M[j][n - 3 + k] = corner[j][k];
    return M;
}

} // namespace kvadrik::testing
