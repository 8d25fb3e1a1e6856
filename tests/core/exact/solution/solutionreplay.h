// Checks a solution against the matrix on its own terms: every step does what
// it says and keeps det(original) = factor × det(matrix), every product takes
// the right cells with the right sign, every expansion term is the right
// minor. The determinants it compares with come from a plain elimination of
// its own, not from the solver.
#pragma once

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/exact/solution/solution.h"

namespace kvadrik::exact::testing {

// Fraction elimination pivoting on the last nonzero entry of each column,
// unlike the solver, which takes the first.
Rational referenceDet(RationalMatrix a);

// Adds a GoogleTest failure for each fault found; `where` names the case.
void expectReplays(const RationalMatrix& m, const Solution& s, const std::string& where);

// Seeded random matrices of order n in one of the kinds below.
enum class EntryKind { SmallIntegers, Fractions, Decimals, ManyZeros, RepeatedRows, Ones };
RationalMatrix randomMatrix(std::mt19937& random, int n, EntryKind kind);

// One method of each kind that fits order n: auto, Gauss, Bareiss, the first
// row, the last column, and at order 3 the rules of Sarrus and of triangles.
std::vector<Method> methodsOfEachKind(int n);

} // namespace kvadrik::exact::testing
