// Expansion along a row or a column: one term (−1)^(i+j) · a_ij · M_ij for
// each nonzero entry of the line, each minor solved on its own: by its
// formula at orders 1 and 2, by the rule of Sarrus at 3, by Gauss above
// (and by Gauss, which stops at once, where its lines show that it is 0).
#include "core/exact/solution/solutionmethods.h"
#include "core/exact/solution/solutionrecord.h"

namespace kvadrik::exact {
namespace {

RationalMatrix strike(const RationalMatrix& m, int row, int col)
{
    const int n = int(m.size());
    RationalMatrix minor;
    minor.reserve(m.size() - 1);
    for (int i = 0; i < n; ++i) {
        if (i == row)
            continue;
        std::vector<Rational> line;
        line.reserve(m.size() - 1);
        for (int j = 0; j < n; ++j)
            if (j != col)
                line.push_back(m[i][j]);
        minor.push_back(std::move(line));
    }
    return minor;
}

Solution solveMinor(const RationalMatrix& m, const std::stop_token& stop)
{
    const std::size_t n = m.size();
    if (n <= 2)
        return SolveByFormula(m, {MethodKind::Gauss, 0});
    // A minor with a zero line or two proportional ones is 0 at a glance:
    // no six products for it.
    if (n == 3 && !dependentLines(m))
        return SolveByRule(m, MethodKind::Sarrus);
    return SolveByGauss(m, stop);
}

} // namespace

Solution SolveByExpansion(const RationalMatrix& m, const Method& line, const std::stop_token& stop)
{
    Solution s;
    s.matrix = m;
    s.method = line;
    const int n = int(m.size());
    const int index = line.index - 1;
    const bool byRow = line.kind == MethodKind::Row;
    s.determinant = 0;
    for (int t = 0; t < n; ++t) {
        const int i = byRow ? index : t;
        const int j = byRow ? t : index;
        if (m[i][j] == 0)
            continue;
        Term term;
        term.row = i + 1;
        term.col = j + 1;
        term.entry = m[i][j];
        term.sign = (i + j) % 2 == 0 ? 1 : -1;
        term.minor = strike(m, i, j);
        term.solution = std::make_shared<Solution>(solveMinor(term.minor, stop));
        term.value = term.solution->determinant;
        s.determinant += term.sign * term.entry * term.value;
        s.terms.push_back(std::move(term));
        checkStop(stop);
    }
    return s;
}

} // namespace kvadrik::exact
