// The pieces of the walk's formulas: parts joined, a term with its sign,
// values summed as written, "Δ = ", and the running factor before a
// determinant.
#pragma once

#include <vector>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

Math joined(const std::vector<Math>& parts, const Math& glue);

// A term of a sum: its sign (none for the first positive term), then body.
Math signedTerm(bool first, const Rational& value, const Math& body);

// The terms' values summed as written: "−4 + 5 + 6", a subtraction of a
// negative written as an addition; a zero keeps the sign of its term
// (signs, when given: "− 0").
Math valuesSum(const std::vector<Rational>& values, Notation notation, const std::vector<int>& signs = {});

// "symbol = ".
Math equals(const Atom& symbol);

// The running factor before a determinant: nothing, "−", "1/10 · ".
Math factorBefore(const Rational& factor);

} // namespace kvadrik::exact
