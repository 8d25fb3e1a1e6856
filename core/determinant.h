// The determinant engine: cofactor expansion along the top row of the sheet,
// with the rounding of every step fixed, so each matrix has one exact result.
#pragma once

#include <cstdint>

#include "matrix.h"

namespace kvadrik {

// The largest order the engine computes (about a second); order 18, the
// largest the order box offers, takes milliseconds.
inline constexpr int kMaxComputedOrder = 25;

// The determinant of the order-n matrix in M (outer entries 0 … n-1, values
// 0 … n-1 of each; M is only read). Order 0 gives +0.0 and order 1 the single
// entry. Raises EOverflow when a value stored as double overflows: a 2 × 2
// minor or a running sum, in any minor, even one multiplied by zero. An order
// above kMaxComputedOrder raises ERangeError.
Real Det(const TMatrix& M, std::uint8_t n);

// The number of threads Det may use at the orders where threads pay; 1 keeps
// the whole calculation on the calling thread. The result is the same bits
// for every count. Starts at availableCores(); a count below 1 raises
// ERangeError. Set it before a calculation, not during one.
void setEngineThreads(int count);
int engineThreads();

// The cores this process may run on (its affinity mask where the system has
// one, else the hardware's count), at least 1.
int availableCores();

} // namespace kvadrik
