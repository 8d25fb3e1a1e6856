// The determinant engine when memory runs out: the calculation ends with
// std::bad_alloc, spread layers fall back to the plain layout, and another
// calculation at the same time goes on.
#include <gtest/gtest.h>

#include <new>
#include <thread>
#include <vector>

#include "core/blocklayout.h"
#include "core/determinant.h"
#include "core/extended.h"
#include "core/layerbuffer.h"
#include "tests/core/engineoutcome.h"
#include "tests/core/stressmatrices.h"

namespace kvadrik {
namespace {

using testing::Outcome;
using testing::outcomeOf;
using testing::describe;
using testing::engine;
using testing::value;
using testing::EngineThreads;
using testing::Matrices;

// Memory that runs out ends the calculation with std::bad_alloc and nothing
// else: the engine's threads are free again, and the next calculation, on as
// many threads, gives its result.
TEST(Det, OutOfMemoryEndsTheCalculationAndTheNextOneWorks)
{
    Matrices matrices(71);
    const std::vector<TMatrix> cases = {matrices.nearTwoToThe27(3), matrices.mixedExponents(12),
                                        matrices.nearTwoToThe27(18), matrices.mixedExponents(20)};
    for (const int threads : {1, 2, 7}) {
        EngineThreads scope(threads);
        for (const TMatrix& M : cases) {
            const Outcome expected = engine(M);
            failNextLayerBuffers(1);
            EXPECT_THROW(Det(M, static_cast<int>(M.size())), std::bad_alloc)
                << threads << " threads, order " << M.size();
            failNextLayerBuffers(0);
            EXPECT_EQ(describe(engine(M)), describe(expected)) << threads << " threads, order " << M.size();
        }
    }
}

// Layers spread over stretches of memory take more address space than they
// write; when that much is refused, the calculation takes the plain layout
// and gives the same bits. Only when that too is refused does it end with
// std::bad_alloc, as a plain layout refused does at once.
TEST(Det, SpreadLayersRefusedFallBackToThePlainLayout)
{
    Matrices matrices(73);
    const TMatrix M = matrices.mixedExponents(12);
    const Outcome expected = engine(M);
    EngineThreads scope(2);
    const auto spread = [&] { return outcomeOf([&] { return DetWithLayout(M, 12, {3, 2, true}); }); };
    failNextLayerBuffers(1);
    EXPECT_EQ(describe(spread()), describe(expected));
    failNextLayerBuffers(2);
    EXPECT_THROW(DetWithLayout(M, 12, {3, 2, true}), std::bad_alloc);
    failNextLayerBuffers(1);
    EXPECT_THROW(DetWithLayout(M, 12, {3, 2, false}), std::bad_alloc);
    failNextLayerBuffers(0);
    EXPECT_EQ(describe(spread()), describe(expected));
}

// The same while another calculation holds the threads: the one that fails
// does not take them from it, and both callers go on.
TEST(Det, OutOfMemoryInOneCalculationLeavesAnotherAtTheSameTime)
{
    Matrices matrices(72);
    const TMatrix M = matrices.mixedExponents(20);
    const Outcome expected = engine(M);
    EngineThreads scope(4);
    std::vector<Outcome> seen(4);
    int failures = 0;
    {
        std::vector<std::jthread> callers;
        failNextLayerBuffers(2);
        for (std::size_t i = 0; i < seen.size(); ++i)
            callers.emplace_back([&, i] {
                initFloatingPoint();
                try {
                    seen[i] = engine(M);
                } catch (const std::bad_alloc&) {
                    seen[i] = value(-1); // marks a caller refused memory
                }
            });
    }
    failNextLayerBuffers(0);
    for (const Outcome& outcome : seen) {
        if (outcome == value(-1))
            ++failures;
        else
            EXPECT_EQ(describe(outcome), describe(expected));
    }
    EXPECT_EQ(failures, 2);
}

} // namespace
} // namespace kvadrik
