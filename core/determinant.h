// The determinant engine: cofactor expansion along the top row of the sheet,
// with the rounding of every step fixed, so each matrix has one exact result.
#pragma once

#include <cstdint>

#include "matrix.h"

namespace kvadrik {

// The largest order the engine computes (about a third of a second on one
// core, 120 MB); order 18, the largest the order box offers, takes two
// milliseconds on one core.
inline constexpr int kMaxComputedOrder = 25;

// The determinant of the order-n matrix in M (outer entries 0 … n-1, values
// 0 … n-1 of each; M is only read). Order 0 gives +0.0 and order 1 the single
// entry. Raises EOverflow when a value stored as double overflows: a 2 × 2
// minor or a running sum, in any minor, even one multiplied by zero. An order
// above kMaxComputedOrder raises ERangeError. From order 16 on the work is
// shared by engineThreads() threads; the result is the same bits for every
// count. Safe to call from several threads at once (a calculation that finds
// the threads busy computes on its caller's thread alone).
Real Det(const TMatrix& M, std::uint8_t n);

// The number of threads Det may use at the orders where threads pay; 1 keeps
// the whole calculation on the calling thread. The result is the same bits
// for every count. Starts at availableCores(); a count below 1 raises
// ERangeError and keeps the count; a count above 256 is used as 256. The
// threads are started on first need and kept, asleep, for later
// calculations. Set it before a calculation, not during one.
void setEngineThreads(int count);
int engineThreads();

// The cores this process may run on (its affinity mask where the system has
// one, else the hardware's count), at least 1.
int availableCores();

} // namespace kvadrik
