// The cofactor expansion written as the plain recursion it is defined by,
// kept only to check the engine against it bit for bit.
#pragma once

#include <cstdint>

#include "core/matrix.h"

namespace kvadrik::testing {

Real referenceDet(const TMatrix& M, std::uint8_t n);

} // namespace kvadrik::testing
