// The engine with its grouping of minors chosen by the caller: how many low
// columns a block has, how many threads share the layers and where the blocks
// lie. For the tests
// and fuzz targets, which must reach every layout at orders small enough to
// check; the programs call Det, which chooses the layout itself.
#pragma once

#include "matrix.h"

namespace kvadrik {

// The most low columns a block can have (2^13 sums in a block).
inline constexpr int kMostLowColumns = 13;

struct BlockLayout {
    int lowColumns = kMostLowColumns; // 0 … kMostLowColumns; more than the order is used as the order
    int threads = 1;                  // 1 or more; used at every order, not only where Det uses them
    bool spread = false;              // the layers spread over 2 MB stretches, as Det lays out large ones on threads
};

// Det(M, n) computed with the given layout: the same bits as Det for every
// layout. An order outside 1 … kMaxComputedOrder, or a layout outside the
// ranges above, raises ERangeError. The threads are leased as Det leases
// them, so at most engineThreads() of them do the work, and fewer where the
// pool cannot give them or is busy with another calculation.
Real DetWithLayout(const TMatrix& M, int n, BlockLayout layout);

} // namespace kvadrik
