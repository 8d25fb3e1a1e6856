// The determinant engine: cofactor expansion along the top row of the sheet,
// with the rounding of every step fixed, so each matrix has one exact result.
#pragma once

#include "core/limits.h"
#include "core/matrix.h"
#include "core/workerpool.h"

namespace kvadrik {

// The determinant of the order-n matrix in M (outer entries 0 … n-1, values
// 0 … n-1 of each; M is only read); order 1 gives the single entry. Raises
// EOverflow when a value stored as double overflows: a 2 × 2 minor or a
// running sum, in any minor, even one multiplied by zero. An order outside
// 1 … kMaxComputedOrder raises ERangeError. Memory that runs out raises
// std::bad_alloc, with every thread of the calculation stopped. From order 18
// on the work is shared by up to engineThreads() threads (workerpool.h); the
// result is the same bits for every count. Computes in its own x87 state on
// the calling thread and gives the caller's back, so the result does not
// depend on the caller's precision or fault masks. Safe to call from several
// threads at once (a calculation that finds the threads busy computes on its
// caller's thread alone).
Real Det(const TMatrix& M, int n);

// Defined in core/blocklayout.h, which a caller of DetWithLayout includes.
struct BlockLayout;

// Det(M, n) computed with the given layout: the same bits as Det for every
// layout. For the tests and fuzz targets, which must reach every layout at
// orders small enough to check. An order outside 1 … kMaxComputedOrder, or a
// layout outside the ranges of BlockLayout, raises ERangeError. The threads
// are leased as Det leases them, so at most engineThreads() of them do the
// work, and fewer where the pool cannot give them or is busy with another
// calculation.
Real DetWithLayout(const TMatrix& M, int n, BlockLayout layout);

} // namespace kvadrik
