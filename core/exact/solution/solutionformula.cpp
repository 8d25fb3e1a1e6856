// Orders 1 and 2 by their formula: the one entry, or the product of the main
// diagonal minus that of the other one.
#include "core/exact/solution/solutionmethods.h"
#include "core/exact/solution/solutionrecord.h"

namespace kvadrik::exact {

Solution SolveByFormula(const RationalMatrix& m, const Method& asked)
{
    Solution s;
    s.matrix = m;
    s.method = asked;
    s.formula = true;
    if (m.size() == 1) {
        s.products.push_back(productOf(m, {{1, 1}}, 1));
    } else {
        s.products.push_back(productOf(m, {{1, 1}, {2, 2}}, 1));
        s.products.push_back(productOf(m, {{1, 2}, {2, 1}}, -1));
    }
    s.determinant = sumOf(s.products);
    return s;
}

} // namespace kvadrik::exact
