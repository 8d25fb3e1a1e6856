// The rules of order 3: Sarrus (the diagonals of the matrix with its first
// two columns written again) and triangles (a diagonal and the two triangles
// whose base is parallel to it). The same six products in another order and
// another drawing.
#include "core/exact/solution/solutionmethods.h"
#include "core/exact/solution/solutionrecord.h"

namespace kvadrik::exact {

Solution SolveByRule(const RationalMatrix& m, MethodKind rule)
{
    Solution s;
    s.matrix = m;
    s.method = {rule, 0};
    if (rule == MethodKind::Sarrus) {
        // Down to the right, then down to the left.
        s.products = {
            productOf(m, {{1, 1}, {2, 2}, {3, 3}}, 1),  productOf(m, {{1, 2}, {2, 3}, {3, 1}}, 1),
            productOf(m, {{1, 3}, {2, 1}, {3, 2}}, 1),  productOf(m, {{1, 3}, {2, 2}, {3, 1}}, -1),
            productOf(m, {{1, 1}, {2, 3}, {3, 2}}, -1), productOf(m, {{1, 2}, {2, 1}, {3, 3}}, -1),
        };
    } else {
        s.products = {
            productOf(m, {{1, 1}, {2, 2}, {3, 3}}, 1),  productOf(m, {{1, 2}, {2, 3}, {3, 1}}, 1),
            productOf(m, {{2, 1}, {3, 2}, {1, 3}}, 1),  productOf(m, {{1, 3}, {2, 2}, {3, 1}}, -1),
            productOf(m, {{1, 2}, {2, 1}, {3, 3}}, -1), productOf(m, {{2, 3}, {3, 2}, {1, 1}}, -1),
        };
    }
    s.determinant = sumOf(s.products);
    return s;
}

} // namespace kvadrik::exact
