// The number of low columns, and the places of the layers in their buffer.
#include "core/blocklayout.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace kvadrik::engine {
namespace {

// On one thread a layer's blocks lie one after another. On several they are
// spread over as many stretches of 2 MB as there are threads (up to 64), or
// more where the blocks fill more, one block to each in turn. New memory is
// mapped in by the system page by page as a thread first writes it, and the
// pages of one 2 MB stretch share one lock there: when the workers fill
// neighbouring blocks, each of a few dozen kilobytes, they all write into the
// same stretch at once and queue for its lock (at order 25 a third of all the
// threads' time, at order 22 a fifth). Spread, workers that take blocks at
// the same time write into different stretches. The unused rest of a stretch
// is address space only: no page of it is ever touched.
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
};

Layout layoutFor(const BlockPlan& plan, int threads, Spread spread)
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

} // namespace

int lowColumnsFor(int n, int threads)
{
    const int wanted = threads == 1 ? kMostLowColumns : n >= 23 ? 13 : 10;
    return std::min(n, wanted);
}

Layers::Layers(const BlockPlan& plan, int threads, Spread spread)
{
    Layout layout = layoutFor(plan, threads, spread);
    // The spread layout is mostly address space that is never touched; where
    // that is limited (ulimit -v, a system that counts every page asked
    // for), the plain layout, slower only to fill, may still fit.
    try {
        buffer_.emplace(layout.size, layout.touched);
    } catch (const std::bad_alloc&) {
        if (!layout.spread)
            throw;
        layout = layoutFor(plan, threads, Spread::Never);
        buffer_.emplace(layout.size, layout.touched);
    }
    Real* values = buffer_->values();
    if (layout.spread) {
        // Spread layers from the buffer's first 2 MB boundary on.
        const std::uintptr_t bytes = kStretch * sizeof(Real);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the address rounded up to a stretch boundary
        values = reinterpret_cast<Real*>((reinterpret_cast<std::uintptr_t>(values) + bytes - 1) / bytes * bytes);
    }
    places_ = layout.places;
    for (std::size_t h = 0; h < places_.size(); ++h)
        places_[h].base = values + (h % 2 == 0 ? 0 : layout.oddStart);
}

} // namespace kvadrik::engine
