// The solution's methods, one file each, as Solve (solution.cpp) chooses
// among them: the formula of orders 1 and 2, the rules of order 3, Gauss,
// Bareiss and the expansion along a line. Each takes a square matrix that
// Solve has already checked, and stops (SolveCancelled) between steps when
// asked.
#pragma once

#include <stop_token>

#include "core/exact/solution/solution.h"

namespace kvadrik::exact {

// Orders 1 and 2 (solutionformula.cpp): asked is recorded as the method.
Solution SolveByFormula(const RationalMatrix& m, const Method& asked);

// Order 3 by the rule of Sarrus or of triangles (solutionrules.cpp).
Solution SolveByRule(const RationalMatrix& m, MethodKind rule);

// Elimination with fractions (solutiongauss.cpp).
Solution SolveByGauss(const RationalMatrix& m, const std::stop_token& stop);

// Fraction-free elimination (solutionbareiss.cpp).
Solution SolveByBareiss(const RationalMatrix& m, const std::stop_token& stop);

// Expansion along the row or column of line (solutionexpansion.cpp); each
// minor solved by its own order's way.
Solution SolveByExpansion(const RationalMatrix& m, const Method& line, const std::stop_token& stop);

} // namespace kvadrik::exact
