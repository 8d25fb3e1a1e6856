// Gauss: elimination with fractions down to a triangle. Rows of integers
// give up their common factor first, and the pivot is an entry ±1 where the
// column has one, so that the numbers written stay small.
#include "core/exact/solution/solutionmethods.h"
#include "core/exact/solution/solutionrecord.h"

namespace kvadrik::exact {
namespace {

// The pivot row of column k: the first entry ±1 at or below the diagonal,
// else the first nonzero one; -1 when all are zero.
int pivotRow(const RationalMatrix& a, int k)
{
    int first = -1;
    for (int i = k; i < int(a.size()); ++i) {
        const Rational& x = a[i][k];
        if (x == 0)
            continue;
        if (abs(x) == 1)
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

} // namespace

Solution SolveByGauss(const RationalMatrix& m, const std::stop_token& stop)
{
    Solution s;
    s.matrix = m;
    s.method = {MethodKind::Gauss, 0};
    StepRecorder e{s, m, 1, stop};
    RationalMatrix& a = e.a;
    const int n = int(m.size());
    for (int k = 0; k < n; ++k) {
        // Not in the last column: the matrix is triangular by then.
        if (k + 1 < n)
            for (int i = k; i < n; ++i)
                if (const Integer g = integerContent(a[i], k); g > 1)
                    e.takeOut(i, k, g);
        const int p = pivotRow(a, k);
        if (p < 0) {
            s.zeroColumn = k + 1;
            s.determinant = 0;
            return s;
        }
        if (p != k)
            e.swap(p, k);
        for (int i = k + 1; i < n; ++i) {
            if (a[i][k] == 0)
                continue;
            const Rational c = -a[i][k] / a[k][k];
            a[i][k] = 0;
            for (int j = k + 1; j < n; ++j)
                if (a[k][j] != 0)
                    a[i][j] += c * a[k][j];
            e.record(StepOp::Add, i + 1, k + 1, c);
        }
    }
    e.finish();
    return s;
}

} // namespace kvadrik::exact
