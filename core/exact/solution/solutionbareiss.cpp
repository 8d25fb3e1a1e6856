// Bareiss: fraction-free elimination. The rows are first scaled to integers
// and relieved of their common factors; each step then replaces the entries
// below and right of the pivot by (p·a_ij − a_ik·a_kj) / (the previous
// pivot), a division that is always exact, and multiplies the rows below by
// p / previous, which the factor takes back. It stops as soon as a line is
// zero or a multiple of another; a step that would change nothing (no entry
// below the pivot, the pivot equal to the previous one) is left out.
#include "core/exact/solution/solutionmethods.h"
#include "core/exact/solution/solutionrecord.h"

namespace kvadrik::exact {

Solution SolveByBareiss(const RationalMatrix& m, const std::stop_token& stop)
{
    Solution s;
    s.matrix = m;
    s.method = {MethodKind::Bareiss, 0};
    StepRecorder e{s, m, 1, stop};
    RationalMatrix& a = e.a;
    const int n = int(m.size());
    if (e.stopIfDependent())
        return s;
    const bool decimals = isDecimalMatrix(m);
    for (int i = 0; i < n; ++i)
        e.clearDenominators(i, decimals);
    for (int i = 0; i < n; ++i)
        if (const Integer g = integerContent(a[i], 0); g > 1)
            e.takeOut(i, 0, g);

    Integer previous = 1;
    Integer t;
    for (int k = 0; k < n; ++k) {
        if (k > 0 && e.stopIfDependent())
            return s;
        if (a[k][k] == 0) {
            int p = -1;
            for (int i = k + 1; i < n && p < 0; ++i)
                if (a[i][k] != 0)
                    p = i;
            if (p < 0) {
                s.zeroColumn = k + 1;
                s.determinant = 0;
                return s;
            }
            e.swap(p, k);
        }
        if (k + 1 == n)
            break;
        const Integer pivot = a[k][k].get_num();
        bool cleared = true;
        for (int i = k + 1; i < n && cleared; ++i)
            cleared = a[i][k] == 0;
        if (cleared && pivot == previous)
            continue;
        for (int i = k + 1; i < n; ++i) {
            for (int j = k + 1; j < n; ++j) {
                mpz_class& x = a[i][j].get_num();
                x *= pivot;
                t = a[i][k].get_num() * a[k][j].get_num();
                x -= t;
                mpz_divexact(x.get_mpz_t(), x.get_mpz_t(), previous.get_mpz_t());
            }
            a[i][k] = 0;
        }
        Rational ratio(previous, pivot);
        ratio.canonicalize();
        Rational power = 1;
        for (int r = 0; r < n - k - 1; ++r)
            power *= ratio;
        e.factor *= power;
        previous = pivot;
        e.record(StepOp::Bareiss, k + 1, 0, Rational(pivot));
    }
    e.finish();
    return s;
}

} // namespace kvadrik::exact
