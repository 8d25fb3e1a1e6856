// The determinant engine: cofactor expansion along the top row of the sheet,
// computed minor by minor from the bottom rows up instead of by recursion.
//
// Expanding a matrix of order n calls the expansion on n minors of order
// n − 1, each of those on n − 1 minors of order n − 2, and so on: about
// 4.6e15 calls at order 18. But a minor is fixed by the columns it keeps; its
// rows are always the bottom ones, as many as it has columns. So each set of
// columns is evaluated once here, each from the smaller sets its terms need,
// and every minor is the recursion's sum, term for term and rounding for
// rounding (core/blockkernel.cpp). Nothing else decides the result, so the
// way the sets are grouped, and how many threads share them, changes the
// speed and never a bit of the result.
//
// The grouping. The columns split into the low ones 0 … L − 1 and the high
// ones L … n − 1. A block is every set that shares one set H of high columns:
// all 2^L subsets of the low columns, each joined with H. Within a block the
// sets go by their number of low columns, and a minor's terms come in two
// kinds: a low column's term needs a smaller set of the same block (found
// through small tables shared by all blocks), a high column's term needs the
// same low subset in the block of H without that column, at the same place in
// that block, so its pass is a plain stream. Blocks with h high columns
// need only blocks with h − 1: two layers of blocks are held, and the blocks
// of one layer are independent of each other, which is what the threads
// share. A pass covers all sets of one size in a block at once: its sums are
// independent, so the floating-point unit overlaps them, and they stay in the
// first-level cache.
//
// The parts, each in its own file: the numbering of column sets and the low
// tables (ranktables), the blocks and their places in memory (blocklayout),
// the kernel that computes one block (blockkernel), and the order in which
// the threads take the blocks (threadschedule). Here: the two entries and
// what they share, the checks, the x87 state, the choice between checked
// and unchecked stores, and the final test.
#include "core/determinant.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/blockkernel.h"
#include "core/blocklayout.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/ranktables.h"
#include "core/threadschedule.h"
#include "core/workerpool.h"

namespace kvadrik {
namespace {

// The layers of the plan from the first to the last, whose one block holds
// the full set of columns: the determinant.
Real expand(const TMatrix& M, const engine::BlockPlan& plan, WorkerPool::Lease& lease, engine::Spread spread,
            engine::Stores stores)
{
    const engine::Layers layers(plan, lease.threads(), spread);
    engine::lowTables(); // built by the first calculation, before a worker starts
    const engine::LayerPlace none;
    engine::computeLayers(lease, plan, [&](int h, engine::Rank rank) {
        engine::computeBlock(M, plan, h, rank, h > 0 ? layers[h - 1] : none, layers[h], stores);
    });
    return layers[plan.high].block(0)[plan.slice[plan.low]];
}

bool allFinite(const TMatrix& M, int n)
{
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k)
            if (!std::isfinite(M[j][k]))
                return false;
    return true;
}

void checkOrder(int n)
{
    if (n < 1 || n > kMaxComputedOrder)
        throw ERangeError("Range check error: order " + std::to_string(n) + ", where the engine computes orders 1 to "
                          + std::to_string(kMaxComputedOrder));
}

// How an entry lays out its calculation: the threads it asks for, its low
// columns (none: chosen for the threads it gets) and the spread of its
// layers.
struct Request {
    int threads;
    std::optional<int> lowColumns;
    engine::Spread spread;

    int lowColumnsOn(int n, int leased) const { return lowColumns ? *lowColumns : engine::lowColumnsFor(n, leased); }
};

// What both entries do once the order (and the layout) is checked.
Real computeDeterminant(const TMatrix& M, int n, const Request& request)
{
    if (n == 1)
        return M[0][0];

    const FloatingPointScope floatingPoint;
    if (!allFinite(M, n)) {
        // The checked stores raise their error where they are: one thread.
        WorkerPool::Lease alone = leaseEngineThreads(1);
        return expand(M, {n, request.lowColumnsOn(n, 1)}, alone, request.spread, engine::Stores::Checked);
    }
    // A second calculation at the same time gets a lease of one thread and
    // computes on its own.
    WorkerPool::Lease lease = leaseEngineThreads(request.threads);
    const Real determinant =
        expand(M, {n, request.lowColumnsOn(n, lease.threads())}, lease, request.spread, engine::Stores::Unchecked);
    // The unchecked stores' one test (see engine::Stores).
    if (!std::isfinite(determinant))
        throw EOverflow();
    return determinant;
}

} // namespace

Real Det(const TMatrix& M, int n)
{
    checkOrder(n);
    return computeDeterminant(
        M, n, {n >= engine::kThreadsFromOrder ? kMaxEngineThreads : 1, std::nullopt, engine::Spread::WhereItPays});
}

Real DetWithLayout(const TMatrix& M, int n, BlockLayout layout)
{
    checkOrder(n);
    if (layout.lowColumns < 0 || layout.lowColumns > kMostLowColumns || layout.threads < 1)
        throw ERangeError();
    return computeDeterminant(M, n,
                              {layout.threads, std::min(layout.lowColumns, n),
                               layout.spread ? engine::Spread::Always : engine::Spread::Never});
}

} // namespace kvadrik
