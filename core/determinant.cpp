// The determinant engine: cofactor expansion along the top row of the sheet,
// computed minor by minor from the bottom rows up instead of by recursion.
//
// Expanding a matrix of order n calls the expansion on n minors of order
// n − 1, each of those on n − 1 minors of order n − 2, and so on: about
// 4.6e15 calls at order 18. But a minor is fixed by the columns it keeps; its
// rows are always the bottom ones, as many as it has columns. So each set of
// columns is evaluated once here, each from the smaller sets its terms need,
// and every minor is the recursion's sum: the same terms in the same order,
// the running sum stored as double after each one. That order is all that
// decides the result, so the way the sets are grouped, and how many threads
// share them, changes the speed and never a bit of the result.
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
#include "determinant.h"
#include "blocklayout.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/atomicwait.h"
#include "errors.h"
#include "extended.h"
#include "layerbuffer.h"
#include "workerpool.h"

namespace kvadrik {
namespace {

// A set of m columns c_0 < c_1 < … < c_{m−1} has the rank
// C(c_0, 1) + C(c_1, 2) + … + C(c_{m−1}, m): the number of m-sets before it
// in colexicographic order (the combinatorial number system). The m-sets have
// the ranks 0 … C(n, m) − 1. Colexicographic order lists the sets of the
// columns below c before any set that holds c, so the ranks of the sets of
// 0 … k − 1 are the same whatever the number of columns.
using Rank = std::uint32_t;

struct Binomials {
    std::array<std::array<Rank, kMaxComputedOrder + 2>, kMaxComputedOrder + 1> value{};

    constexpr Binomials()
    {
        for (int x = 0; x <= kMaxComputedOrder; ++x) {
            value[x][0] = 1;
            for (int y = 1; y <= kMaxComputedOrder + 1; ++y)
                value[x][y] = x == 0 ? 0 : value[x - 1][y - 1] + value[x - 1][y];
        }
    }

    constexpr Rank operator()(int x, int y) const { return value[x][y]; }
};

constexpr Binomials C;

// The most low columns a block has: 2^13 sums. A pass touches only two sizes
// of them, at most 1,716 + 1,716 sums, which fit a first-level cache.
constexpr int kMaxLowColumns = kMostLowColumns;

// For the low subsets of size k, in rank order, and each of their columns
// l_0 < … < l_{k−1}: the column l_i and the rank (among the subsets of size
// k − 1) of the subset without it. Built once for the largest L and used for
// every smaller one, whose subsets are the first of each size.
class LowTables {
public:
    struct Term {
        std::uint16_t without;
        std::uint16_t column;
    };

    LowTables()
    {
        for (int k = 1; k <= kMaxLowColumns; ++k) {
            start_[k] = terms_.size();
            const std::size_t count = C(kMaxLowColumns, k);
            terms_.resize(terms_.size() + k * count);
            Term* term = &terms_[start_[k]];
            std::array<int, kMaxLowColumns + 1> column{};
            for (int i = 0; i < k; ++i)
                column[i] = i;
            column[k] = kMaxLowColumns;
            for (std::size_t rank = 0; rank < count; ++rank) {
                Rank before = 0;
                Rank after = 0;
                for (int j = 1; j < k; ++j)
                    after += C(column[j], j);
                for (int i = 0; i < k; ++i) {
                    term[i * count + rank] = {static_cast<std::uint16_t>(before + after),
                                              static_cast<std::uint16_t>(column[i])};
                    before += C(column[i], i + 1);
                    if (i + 1 < k)
                        after -= C(column[i + 1], i + 1);
                }
                // To the next set in rank order.
                int j = 0;
                while (j < k && column[j] + 1 == column[j + 1])
                    ++j;
                if (j == k)
                    break;
                ++column[j];
                for (int i = 0; i < j; ++i)
                    column[i] = i;
            }
        }
    }

    // The terms of column l_i of the subsets of size k, by rank.
    const Term* terms(int k, int i) const { return &terms_[start_[k] + i * C(kMaxLowColumns, k)]; }

private:
    std::array<std::size_t, kMaxLowColumns + 1> start_{};
    std::vector<Term> terms_;
};

const LowTables& lowTables()
{
    static const LowTables tables;
    return tables;
}

// Where an overflow shows. Checked stores raise EOverflow at once, as the
// recursion does; unchecked ones let the infinity through. Why one test at
// the end then suffices: with every x87 fault masked an overflowing store
// gives an infinity. Every later term that uses that minor is an infinity or,
// where its entry is 0, a NaN; a sum that has met an infinity or a NaN never
// becomes finite again (adding ±∞ or NaN to a finite value, or ∞ to −∞,
// gives ±∞ or NaN, and so does each later store); and every minor is used,
// through a chain of larger minors, by the full determinant. No other step
// can give an infinity or a NaN while the entries are finite: products and
// sums of doubles stay far inside the extended range. So with finite entries
// the determinant is finite exactly when no store overflowed. Entries that
// are not finite (which the calculate command never passes) take the checked
// stores, so that they raise EOverflow exactly where the recursion would.
template <bool checked>
inline Real store(Extended value)
{
    if constexpr (checked)
        return storeAsDouble(value);
    else
        return roundToDouble(value);
}

// The 2 × 2 minor of columns left < right on the rows top and top + 1:
// (upper left × lower right) − (lower left × upper right), both products and
// the difference extended, the difference stored as double.
template <bool checked>
Real det2(const TMatrix& M, int left, int right, int top)
{
    const Extended p = Extended(M[left][top]) * M[right][top + 1];
    const Extended q = Extended(M[left][top + 1]) * M[right][top];
    return store<checked>(p - q);
}

// One calculation: the matrix, its order and how its columns are split.
struct Plan {
    const TMatrix& M;
    int n;
    int low;  // L, the low columns 0 … L − 1
    int high; // K = n − L
    std::size_t blockSize; // 2^L
    std::array<std::size_t, kMaxLowColumns + 2> slice{}; // where each size starts in a block

    Plan(const TMatrix& matrix, int order, int lowColumns)
        : M(matrix), n(order), low(lowColumns), high(order - lowColumns), blockSize(std::size_t{1} << lowColumns)
    {
        for (int k = 0; k <= low; ++k)
            slice[k + 1] = slice[k] + C(low, k);
    }

    std::size_t blocksIn(int h) const { return C(high, h); }
};

// Where the blocks of one layer lie: block r at base + (r mod stretches) ×
// stride + (r / stretches) × blockSize, so neighbouring blocks lie in
// different stretches when there are several (see layoutFor).
struct LayerPlace {
    Real* base = nullptr;
    std::size_t stretches = 1;
    std::size_t stride = 0; // doubles from one stretch to the next
    std::size_t blockSize = 0;

    Real* block(std::size_t rank) const
    {
        if (stretches == 1) // the plain layout: no division per block
            return base + rank * blockSize;
        return base + rank % stretches * stride + rank / stretches * blockSize;
    }
};

// The block of the high set of rank `rank` among those of h columns, into
// layer; the blocks of h − 1 high columns are in previous.
//
// The minor of H ∪ S, S = {l_0 < … < l_{k−1}} a low subset, H = {c_0 < … <
// c_{h−1}}: the sum, from the first term on, of term i = 0 … k − 1 (column
// l_i, sign (−1)^i, the minor of H ∪ (S without l_i)) and then term k + j for
// j = 0 … h − 1 (column c_j, sign (−1)^(k+j), the minor of (H without c_j) ∪
// S). A pass adds one term to every set of one size of the block, so each sum
// still gets its terms one by one, in order.
template <bool checked>
void computeBlock(const Plan& plan, int h, Rank rank, const LayerPlace& previous, const LayerPlace& layer)
{
    const TMatrix& M = plan.M;
    const LowTables& tables = lowTables();

    // The columns of H from its rank, and the ranks of H without each.
    std::array<int, kMaxComputedOrder> column{};
    std::array<const Real*, kMaxComputedOrder> without{};
    {
        Rank rest = rank;
        int x = plan.high;
        for (int t = h - 1; t >= 0; --t) {
            do
                --x;
            while (C(x, t + 1) > rest);
            rest -= C(x, t + 1);
            column[t] = x;
        }
        Rank before = 0;
        Rank after = 0;
        for (int t = 1; t < h; ++t)
            after += C(column[t], t);
        for (int j = 0; j < h; ++j) {
            without[j] = previous.block(before + after);
            before += C(column[j], j + 1);
            if (j + 1 < h)
                after -= C(column[j + 1], j + 1);
        }
        for (int t = 0; t < h; ++t)
            column[t] += plan.low;
    }

    Real* block = layer.block(rank);
    for (int k = 0; k <= plan.low; ++k) {
        const int m = h + k;
        if (m < 2)
            continue; // no minor: these places of the block stay unused
        const int top = plan.n - m;
        const std::size_t count = C(plan.low, k);
        Real* result = block + plan.slice[k];

        if (m == 2) {
            if (k == 2) {
                const LowTables::Term* first = tables.terms(2, 0);
                const LowTables::Term* second = tables.terms(2, 1);
                for (std::size_t b = 0; b < count; ++b)
                    result[b] = det2<checked>(M, first[b].column, second[b].column, top);
            } else if (k == 1) {
                for (std::size_t b = 0; b < count; ++b)
                    result[b] = det2<checked>(M, static_cast<int>(b), column[0], top);
            } else {
                result[0] = det2<checked>(M, column[0], column[1], top);
            }
            continue;
        }

        // The low columns' terms. signedEntry is s × M[c][top], exact since s
        // is ±1; by parity of i, then column.
        std::array<std::array<Real, kMaxLowColumns>, 2> signedEntry;
        for (int c = 0; c < plan.low; ++c) {
            signedEntry[0][c] = M[c][top];
            signedEntry[1][c] = -M[c][top];
        }
        const Real* smaller = block + plan.slice[k > 0 ? k - 1 : 0]; // the sets of one low column fewer
        for (int i = 0; i < k; ++i) {
            const LowTables::Term* term = tables.terms(k, i);
            const Real* entry = signedEntry[i % 2].data();
            if (i == 0) {
                // The first term onto the sum's +0.0: t + (+0.0) turns a −0
                // term into +0 and rounds like any other sum.
                for (std::size_t b = 0; b < count; ++b)
                    result[b] = store<checked>(Extended(entry[term[b].column]) * smaller[term[b].without] + 0.0L);
            } else {
                for (std::size_t b = 0; b < count; ++b) {
                    const Extended t = Extended(entry[term[b].column]) * smaller[term[b].without];
                    result[b] = store<checked>(t + result[b]);
                }
            }
        }
        // The high columns' terms: the same places in the blocks of H
        // without each column.
        for (int j = 0; j < h; ++j) {
            const Real value = M[column[j]][top];
            const Real entry = (k + j) % 2 == 0 ? value : -value;
            const Real* minor = without[j] + plan.slice[k];
            if (k == 0 && j == 0) {
                result[0] = store<checked>(Extended(entry) * minor[0] + 0.0L);
            } else {
                for (std::size_t b = 0; b < count; ++b) {
                    const Extended t = Extended(entry) * minor[b];
                    result[b] = store<checked>(t + result[b]);
                }
            }
        }
    }
}

// Threads pay only from this order on. Below it the whole calculation (a
// millisecond on one core at order 17) is over before a new process's
// threads have started, so they only cost: run once per process, order 16
// took a tenth longer with them than on one thread (bench/cli_oneshot.sh).
constexpr int kThreadsFromOrder = 18;

// The low columns for a calculation: on one thread as many as suit the cache
// (13, 2^13 sums a block, a pass over at most 1,716 of them); on many threads
// 10 up to order 22, so that the layers have blocks enough for every thread,
// and 13 again above, where the layers are wide anyway and fewer high
// columns mean fewer blocks to stream from memory. Measured, not derived.
int lowColumnsFor(int n, int threads)
{
    const int wanted = threads == 1 ? kMaxLowColumns : n >= 23 ? 13 : 10;
    return std::min(n, wanted);
}

// The layers' places in the buffer: even layers from its start, odd ones
// after the largest even one, so that layer h − 1 and layer h never overlap.
//
// On one thread a layer's blocks lie one after another. On several they are
// spread over as many stretches of 2 MB as there are threads (up to 64), or
// more where the blocks fill more, one block to each in turn. New memory is
// mapped in by the system page by page as a thread first writes it, and the
// pages of one 2 MB stretch share one lock there: when the workers fill neighbouring blocks, each of a few dozen
// kilobytes, they all write into the same stretch at once and queue for its
// lock (at order 25 a third of all the threads' time, at order 22 a fifth).
// Spread, workers that take blocks at the same time write into different
// stretches. The unused rest of a stretch is address space only: no page of
// it is ever touched.
constexpr std::size_t kStretch = (std::size_t{2} << 20) / sizeof(Real);

// Layers spread only from this size of their plain layout on: below it a
// calculation is over before many threads have met.
constexpr std::size_t kSpreadFrom = (std::size_t{4} << 20) / sizeof(Real);

// Spread over at most this many stretches beyond those the blocks fill, on
// however many threads: 256 MB of address space at most for the two layers.
constexpr std::size_t kMostStretches = 64;

struct Layout {
    std::array<LayerPlace, kMaxComputedOrder + 1> places{};
    std::size_t oddStart = 0; // doubles from the start to the odd layers
    std::size_t size = 0;     // doubles to allocate, with room to align
    std::size_t touched = 0;  // of those, the ones written at most
    bool spread = false;

    // Puts the layers into a buffer of `size` doubles at values: spread ones
    // from its first 2 MB boundary on.
    void placeIn(Real* values)
    {
        if (spread) {
            const std::uintptr_t bytes = kStretch * sizeof(Real);
            values = reinterpret_cast<Real*>((reinterpret_cast<std::uintptr_t>(values) + bytes - 1) / bytes * bytes);
        }
        for (std::size_t h = 0; h < places.size(); ++h)
            places[h].base = values + (h % 2 == 0 ? 0 : oddStart);
    }
};

// Spread as Det spreads the layers, or as asked for (DetWithLayout).
enum class Spread { WhereItPays, Always, Never };

Layout layoutFor(const Plan& plan, int threads, Spread spread)
{
    Layout layout;
    std::size_t plain = 0;
    for (int h = 0; h <= plan.high; ++h)
        plain = std::max(plain, (plan.blocksIn(h) + (h > 0 ? plan.blocksIn(h - 1) : 0)) * plan.blockSize);
    layout.touched = plain;
    layout.spread = spread == Spread::WhereItPays ? threads > 1 && plain >= kSpreadFrom : spread == Spread::Always;
    const std::size_t perStretch = std::max<std::size_t>(1, kStretch / plan.blockSize);
    std::array<std::size_t, 2> extent{};
    for (int h = 0; h <= plan.high; ++h) {
        const std::size_t blocks = plan.blocksIn(h);
        LayerPlace& place = layout.places[h];
        place.blockSize = plan.blockSize;
        std::size_t used = blocks * plan.blockSize;
        if (layout.spread) {
            const std::size_t wanted = std::min<std::size_t>({blocks, std::size_t(threads), kMostStretches});
            place.stretches = std::max(wanted, (blocks + perStretch - 1) / perStretch);
            place.stride = kStretch;
            used = (place.stretches - 1) * kStretch + (blocks + place.stretches - 1) / place.stretches * plan.blockSize;
            used = (used + kStretch - 1) / kStretch * kStretch;
        }
        extent[h % 2] = std::max(extent[h % 2], used);
    }
    layout.oddStart = extent[0];
    layout.size = extent[0] + extent[1] + (layout.spread ? kStretch : 0);
    return layout;
}

// How long a worker that has found its layer's blocks all taken spins before
// it sleeps until they are done: a pause is a few dozen cycles.
constexpr int kSpinsBeforeSleep = 2000;

// A layer's count of done blocks once a worker has failed.
constexpr Rank kFailedLayer = ~Rank{0};

// Waits until `done` has reached `blocks` (or kFailedLayer): first spinning
// for a few microseconds, since the last blocks of a layer end within a
// block's time of each other, then asleep.
void waitUntilDone(const std::atomic<Rank>& done, Rank blocks)
{
    for (int spin = 0; spin < kSpinsBeforeSleep; ++spin) {
        if (done.load(std::memory_order_acquire) >= blocks)
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    for (Rank seen = done.load(std::memory_order_acquire); seen < blocks; seen = done.load(std::memory_order_acquire))
        sleepWhileEqual(done, seen);
}

template <bool checked>
Real expand(const TMatrix& M, int n, int lowColumns, WorkerPool::Lease& lease, Spread spread = Spread::WhereItPays)
{
    const Plan plan(M, n, lowColumns);
    Layout layout = layoutFor(plan, lease.threads(), spread);
    // Every allocation of the calculation happens here, before a worker
    // starts: memory that runs out stops it with nothing begun. The spread
    // layout is mostly address space that is never touched; where that is
    // limited (ulimit -v, a system that counts every page asked for), the
    // plain layout, slower only to fill, may still fit.
    std::optional<LayerBuffer> allocated;
    try {
        allocated.emplace(layout.size, layout.touched);
    } catch (const std::bad_alloc&) {
        if (!layout.spread)
            throw;
        layout = layoutFor(plan, lease.threads(), Spread::Never);
        allocated.emplace(layout.size, layout.touched);
    }
    const LayerBuffer& buffer = *allocated;
    lowTables();
    layout.placeIn(buffer.values());
    const auto layer = [&](int h) -> const LayerPlace& { return layout.places[h]; };
    const LayerPlace none;

    if (lease.threads() == 1) {
        for (int h = 0; h <= plan.high; ++h)
            for (Rank rank = 0; rank < plan.blocksIn(h); ++rank)
                computeBlock<checked>(plan, h, rank, h > 0 ? layer(h - 1) : none, layer(h));
    } else {
        // Each worker takes the next block of the layer until none is left,
        // then waits until every block of the layer is done: the next layer
        // reads this one, and writes where the one before it was, only once
        // it no longer changes. Waiting for the work rather than for the
        // workers, a thread that wakes late (or is descheduled between two
        // blocks) delays nobody: it finds the layers before done and joins
        // the current one; the caller starts on the first layers at once.
        // A stopped run (a worker failed) is left at once.
        std::array<std::atomic<Rank>, kMaxComputedOrder + 1> next{};
        std::array<std::atomic<Rank>, kMaxComputedOrder + 1> done{};
        Real determinant = 0;
        lease.share([&](int) {
            try {
                for (int h = 0; h <= plan.high; ++h) {
                    if (h > 0)
                        waitUntilDone(done[h - 1], static_cast<Rank>(plan.blocksIn(h - 1)));
                    if (lease.stopped())
                        return;
                    const Rank blocks = static_cast<Rank>(plan.blocksIn(h));
                    for (Rank rank = next[h]++; rank < blocks; rank = next[h]++) {
                        computeBlock<checked>(plan, h, rank, h > 0 ? layer(h - 1) : none, layer(h));
                        if (h == plan.high)
                            determinant = layer(h).block(0)[plan.slice[plan.low]]; // the one block of the last layer
                        if (done[h].fetch_add(1, std::memory_order_acq_rel) + 1 == blocks)
                            wakeAllSleeping(done[h]);
                    }
                }
            } catch (...) {
                // Nobody waits for a layer that will not be finished.
                for (auto& count : done) {
                    count.store(kFailedLayer, std::memory_order_release);
                    wakeAllSleeping(count);
                }
                throw;
            }
        });
        return determinant;
    }
    return layer(plan.high).block(0)[plan.slice[plan.low]];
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

// The unchecked stores' one test, see store.
Real finiteResult(Real result)
{
    if (!std::isfinite(result))
        throw EOverflow();
    return result;
}

} // namespace

Real Det(const TMatrix& M, int n)
{
    checkOrder(n);
    if (n == 1)
        return M[0][0];

    const FloatingPointScope floatingPoint;
    if (!allFinite(M, n)) {
        // The checked stores raise their error where they are: one thread.
        WorkerPool::Lease alone = leaseEngineThreads(1);
        return expand<true>(M, n, lowColumnsFor(n, 1), alone);
    }
    // A second calculation at the same time gets a lease of one thread and
    // computes on its own.
    WorkerPool::Lease lease = leaseEngineThreads(n >= kThreadsFromOrder ? kMaxEngineThreads : 1);
    return finiteResult(expand<false>(M, n, lowColumnsFor(n, lease.threads()), lease));
}

Real DetWithLayout(const TMatrix& M, int n, BlockLayout layout)
{
    checkOrder(n);
    if (layout.lowColumns < 0 || layout.lowColumns > kMaxLowColumns || layout.threads < 1)
        throw ERangeError();
    if (n == 1)
        return M[0][0];

    const FloatingPointScope floatingPoint;
    const int low = std::min(layout.lowColumns, n);
    const Spread spread = layout.spread ? Spread::Always : Spread::Never;
    if (!allFinite(M, n)) {
        WorkerPool::Lease alone = leaseEngineThreads(1);
        return expand<true>(M, n, low, alone, spread);
    }
    WorkerPool::Lease lease = leaseEngineThreads(layout.threads);
    return finiteResult(expand<false>(M, n, low, lease, spread));
}

} // namespace kvadrik
