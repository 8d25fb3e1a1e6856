// The cofactor expansion written as the plain recursion it is defined by, and
// as the same recursion remembering each minor, kept only to check the engine
// against them bit for bit.
#pragma once

#include <cstdint>

#include "core/matrix.h"

namespace kvadrik::testing {

// The determinant by literal recursion along the top row, with the engine's
// roundings and overflow checks; order 1 gives the single entry, order 0 +0.0.
Real referenceDet(const TMatrix& M, std::uint8_t n);

// The same recursion with each minor evaluated once and remembered by the
// columns it keeps (its rows are always the bottom ones): the same terms in
// the same order, each store as double checked, so the same bits and the
// same overflows, fast enough for orders up to about 20. Orders 0 … 25.
Real rememberingDet(const TMatrix& M, int n);

} // namespace kvadrik::testing
