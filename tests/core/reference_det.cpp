// The cofactor expansion as the plain recursion it is defined by: every
// minor a new matrix, every term added in order, every store as double
// checked. Far too slow beyond order 10; the tests and the benchmark use it
// only to check the engine against it and to show what the engine saves.
#include "reference_det.h"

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

} // namespace kvadrik::testing
