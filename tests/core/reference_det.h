// The cofactor expansion written as the plain recursion it is defined by,
// kept only to check the engine against it bit for bit.
#pragma once

#include <cstdint>

#include "core/matrix.h"

namespace kvadrik::testing {

// The determinant by literal recursion along the top row, with the engine's
// roundings and overflow checks; order 1 gives the single entry, order 0 +0.0.
Real referenceDet(const TMatrix& M, std::uint8_t n);

} // namespace kvadrik::testing
