// Solve: the checks every solution starts with, and the choice among the
// methods (one file each, solutionmethods.h). Auto takes the rule of its
// order up to 3, then elimination, unless a line is at least half zeros and
// the expansion along it fits the solution's limits.
#include "core/exact/solution/solution.h"

#include <stdexcept>

#include "core/exact/exactdeterminant.h"
#include "core/exact/solution/solutionbudget.h"
#include "core/exact/solution/solutionmethods.h"
#include "core/exact/solution/solutionrecord.h"
#include "core/exact/solution/solutionwords.h"

namespace kvadrik::exact {
namespace {

// What auto does: orders 1 to 3 their rule, then elimination, unless a line
// is at least half zeros: then the expansion along the line with most zeros
// (on a tie the first row, then the first column). A matrix whose lines show
// at once that it is 0 goes to elimination, which says so and stops.
Method automaticMethod(const RationalMatrix& m)
{
    const int n = int(m.size());
    if (n <= 2 || dependentLines(m))
        return {MethodKind::Gauss, 0};
    if (n == 3)
        return {MethodKind::Triangle, 0};
    int bestZeros = -1;
    Method best;
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < n; ++line) {
            int zeros = 0;
            for (int t = 0; t < n; ++t)
                zeros += (pass == 0 ? m[line][t] : m[t][line]) == 0;
            if (zeros > bestZeros) {
                bestZeros = zeros;
                best = {pass == 0 ? MethodKind::Row : MethodKind::Col, line + 1};
            }
        }
    }
    return 2 * bestZeros < n ? Method{MethodKind::Gauss, 0} : best;
}

// automaticMethod, unless the expansion it chooses would not fit the
// solution's limits: then Gauss, and reason (when given) says why; for an
// expansion that fits, reason says why that line.
Method automaticFitting(const RationalMatrix& m, std::string* reason)
{
    const Method chosen = automaticMethod(m);
    if (chosen.kind != MethodKind::Row && chosen.kind != MethodKind::Col)
        return chosen;
    const SolutionOverrun overrun = solutionOverrun(m, chosen);
    if (overrun == SolutionOverrun::None) {
        if (reason)
            *reason = ChoiceReason(chosen.kind);
        return chosen;
    }
    if (reason)
        *reason = FallbackReason(chosen, overrun == SolutionOverrun::Bytes);
    return {MethodKind::Gauss, 0};
}

Solution solveBy(const RationalMatrix& m, const Method& method, const std::stop_token& stop)
{
    if (m.size() <= 2)
        return SolveByFormula(m, method.kind == MethodKind::Auto ? Method{MethodKind::Gauss, 0} : method);
    switch (method.kind) {
    case MethodKind::Auto: {
        std::string reason;
        const Method chosen = automaticFitting(m, &reason);
        Solution s = chosen.kind == MethodKind::Row || chosen.kind == MethodKind::Col
            ? SolveByExpansion(m, chosen, stop)
            : solveBy(m, chosen, stop);
        s.reason = std::move(reason);
        return s;
    }
    case MethodKind::Gauss:
        return SolveByGauss(m, stop);
    case MethodKind::Bareiss:
        return SolveByBareiss(m, stop);
    case MethodKind::Row:
    case MethodKind::Col:
        return SolveByExpansion(m, method, stop);
    case MethodKind::Sarrus:
    case MethodKind::Triangle:
        return SolveByRule(m, method.kind);
    }
    throw std::invalid_argument("unknown method");
}

} // namespace

Solution Solve(const RationalMatrix& m, const Method& method, std::stop_token stop)
{
    const int n = int(m.size());
    if (n < 1)
        throw std::invalid_argument("Solve: an empty matrix");
    for (const auto& row : m)
        if (int(row.size()) != n)
            throw std::invalid_argument("Solve: the matrix is not square");
    if (n > kMaxSolvedOrder)
        throw ExactLimitError("пошаговое решение строится для порядка не больше " + std::to_string(kMaxSolvedOrder)
                              + ", а порядок матрицы " + std::to_string(n));
    if (const auto problem = methodProblem(method, n))
        throw std::invalid_argument(*problem);
    checkSolutionBudget(m, method.kind == MethodKind::Auto ? automaticFitting(m, nullptr) : method);
    return solveBy(m, method, stop);
}

} // namespace kvadrik::exact
