// The cofactor expansion as the plain recursion it is defined by: every
// minor a new matrix, every term added in order, every store as double
// checked. Far too slow beyond order 10; the tests and the benchmark use it
// only to check the engine against it and to show what the engine saves.
// Beside it the recursion that remembers its minors, for the larger orders.
#include "tests/core/reference_det.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "core/extended.h"

namespace kvadrik::testing {
namespace {

// The minor for entry i of the top row: column i and the top row dropped.
// Built as the recursion builds it: every column copied without its first
// value, then column i removed.
TMatrix minorFor(const TMatrix& M, int n, int i)
{
    TMatrix minor(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        minor[j].assign(M[j].begin() + 1, M[j].begin() + n);
    minor.erase(minor.begin() + i);
    return minor;
}

} // namespace

Real referenceDet(const TMatrix& M, std::uint8_t n)
{
    Real result = +0.0;
    if (n == 2) {
        const Extended p = Extended(M[0][0]) * M[1][1];
        const Extended q = Extended(M[0][1]) * M[1][0];
        result = storeAsDouble(p - q);
        return result;
    }
    if (n == 0)
        return result;
    if (n == 1)
        return M[0][0];
    for (int i = 0; i < n; ++i) {
        const TMatrix minor = minorFor(M, n, i);
        const Real d = referenceDet(minor, static_cast<std::uint8_t>(n - 1));
        const Extended s = (i % 2 == 0) ? 1.0L : -1.0L;
        const Extended t = (s * M[i][0]) * d;
        const Extended u = t + result;
        result = storeAsDouble(u);
    }
    return result;
}

Real rememberingDet(const TMatrix& M, int n)
{
    if (n == 0)
        return +0.0;
    if (n == 1)
        return M[0][0];
    // minor[s] is the minor of the column set s (bit c for column c) on the
    // bottom rows. A set without one of its columns is a smaller number, so
    // going through the sets in increasing order finds every minor a term
    // needs already there. The recursion reaches every set of two or more
    // columns, so each is evaluated here too, and an overflow in any of them
    // is an overflow of the whole.
    const std::uint32_t all = (std::uint32_t{1} << n) - 1;
    std::vector<Real> minor(std::size_t{all} + 1);
    for (std::uint32_t columns = 3; columns <= all; ++columns) {
        const int m = std::popcount(columns);
        if (m < 2)
            continue;
        const int top = n - m;
        Real result = +0.0;
        if (m == 2) {
            const int left = std::countr_zero(columns);
            const int right = 31 - std::countl_zero(columns);
            const Extended p = Extended(M[left][top]) * M[right][top + 1];
            const Extended q = Extended(M[left][top + 1]) * M[right][top];
            result = storeAsDouble(p - q);
        } else {
            int i = 0;
            for (std::uint32_t rest = columns; rest != 0; rest &= rest - 1, ++i) {
                const int column = std::countr_zero(rest);
                const Real d = minor[columns & ~(std::uint32_t{1} << column)];
                const Extended s = i % 2 == 0 ? 1.0L : -1.0L;
                const Extended t = (s * M[column][top]) * d;
                result = storeAsDouble(t + result);
            }
        }
        minor[columns] = result;
    }
    return minor[all];
}

} // namespace kvadrik::testing
