// How the engine groups the minors into blocks and where the blocks lie in
// memory: the split of the columns into low and high ones, the places of the
// layers in their buffer (one after another, or spread over stretches of
// 2 MB on several threads), and the layout a caller may choose instead of
// the engine's own. Apart from the kernel, which only reads and writes the
// places it is given, and from the thread schedule, which only hands out
// blocks.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/layerbuffer.h"
#include "core/limits.h"
#include "core/matrix.h"
#include "core/ranktables.h"

namespace kvadrik {

// A grouping of minors chosen by the caller: how many low columns a block
// has, how many threads share the layers and where the blocks lie. For the
// tests and fuzz targets, which must reach every layout at orders small
// enough to check (DetWithLayout, determinant.h); the programs call Det,
// which chooses the layout itself.
struct BlockLayout {
    int lowColumns = kMostLowColumns; // 0 … kMostLowColumns; more than the order is used as the order
    int threads = 1;                  // 1 or more; used at every order, not only where Det uses them
    bool spread = false;              // the layers spread over 2 MB stretches, as Det lays out large ones on threads
};

namespace engine {

// The low columns for a calculation: on one thread as many as suit the cache
// (13, 2^13 sums a block, a pass over at most 1,716 of them); on many threads
// 10 up to order 22, so that the layers have blocks enough for every thread,
// and 13 again above, where the layers are wide anyway and fewer high
// columns mean fewer blocks to stream from memory. Measured, not derived.
int lowColumnsFor(int n, int threads);

// The blocks of one calculation. The columns split into the low ones
// 0 … L − 1 and the high ones L … n − 1; a block is every set that shares
// one set H of high columns, all 2^L subsets of the low columns each joined
// with H, and within a block the sets go by their number of low columns.
// Layer h holds the blocks of the C(K, h) sets H of h high columns.
struct BlockPlan {
    int n;
    int low;                                              // L, the low columns 0 … L − 1
    int high;                                             // K = n − L
    std::size_t blockSize;                                // 2^L
    std::array<std::size_t, kMostLowColumns + 2> slice{}; // where each size starts in a block

    BlockPlan(int order, int lowColumns)
        : n(order), low(lowColumns), high(order - lowColumns), blockSize(std::size_t{1} << lowColumns)
    {
        for (int k = 0; k <= low; ++k)
            slice[k + 1] = slice[k] + C(low, k);
    }

    std::size_t blocksIn(int h) const { return C(high, h); }
};

// Where the blocks of one layer lie: block r at base + (r mod stretches) ×
// stride + (r / stretches) × blockSize, so neighbouring blocks lie in
// different stretches when there are several (see blocklayout.cpp).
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

// Spread as Det spreads the layers, or as asked for (DetWithLayout).
enum class Spread { WhereItPays, Always, Never };

// The layers of one calculation in their buffer, allocated when it is made,
// before a worker starts: memory that runs out stops the calculation with
// nothing begun (std::bad_alloc). Layer h − 1 and layer h never overlap:
// even layers lie from the start of the buffer, odd ones after the largest
// even one.
class Layers {
public:
    Layers(const BlockPlan& plan, int threads, Spread spread);
    Layers(const Layers&) = delete;
    Layers& operator=(const Layers&) = delete;

    const LayerPlace& operator[](int h) const { return places_[h]; }

private:
    std::array<LayerPlace, kMaxComputedOrder + 1> places_{};
    std::optional<LayerBuffer> buffer_;
};

} // namespace engine
} // namespace kvadrik
