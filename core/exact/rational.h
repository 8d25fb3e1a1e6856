// The exact numbers of the solution side of the core: rationals of GMP's C++
// interface, and a matrix of them as the grid shows it.
#pragma once

#include <vector>

#include <gmpxx.h>

namespace kvadrik::exact {

using Rational = mpq_class;
using Integer = mpz_class;

// m[r][c] is the cell in row r, column c, both from 0, rows top to bottom as in
// the grid. Note that TMatrix is the other way round (outer entry = column).
using RationalMatrix = std::vector<std::vector<Rational>>;

} // namespace kvadrik::exact
