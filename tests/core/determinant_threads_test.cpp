// The determinant engine on many threads: the same bits for every thread
// count, calculations on several callers' threads at once, the range of the
// thread count and of a layout, and the cores a process may use.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>

#include <bit>
#endif

#include "core/blocklayout.h"
#include "core/determinant.h"
#include "core/errors.h"
#include "core/extended.h"
#include "tests/core/engineoutcome.h"
#include "tests/core/stressmatrices.h"

namespace kvadrik {
namespace {

using testing::Outcome;
using testing::outcomeOf;
using testing::describe;
using testing::engine;
using testing::value;
using testing::kOverflow;
using testing::identity;
using testing::EngineThreads;
using testing::Matrices;
using testing::twoByTwoOverflowUnderZeros;
using testing::runningSumOverflowUnderZeros;

// Matrices at the orders where threads are used. The result must not depend
// on how many threads share the work: each minor is still one sum, added by
// one thread in the fixed order of its terms.
struct ThreadCase {
    const char* what;
    TMatrix M;
    std::optional<Outcome> known = std::nullopt; // the outcome, where one is known beforehand
};

void PrintTo(const ThreadCase& c, std::ostream* os)
{
    *os << c.what;
}

class SameBitsForEveryThreadCount : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(SameBitsForEveryThreadCount, AsOnOneThread)
{
    const TMatrix& M = GetParam().M;
    const Outcome single = [&] {
        EngineThreads scope(1);
        return engine(M);
    }();
    if (GetParam().known) {
        EXPECT_EQ(describe(single), describe(*GetParam().known)) << "1 thread";
    }
    for (const int threads : {2, 7}) {
        EngineThreads scope(threads);
        EXPECT_EQ(describe(engine(M)), describe(single)) << threads << " threads";
    }
}

const std::vector<ThreadCase> threadCases()
{
    Matrices matrices(2025);
    return {
        {"IntegersNearTwoToThe27AtOrder18", matrices.nearTwoToThe27(18)},
        {"MixedExponentsAtOrder19", matrices.mixedExponents(19)},
        {"ValuesNearOverflowAtOrder20", matrices.nearOverflow(20)},
        {"ValuesNearTheSubnormalRangeAtOrder21", matrices.nearSubnormal(21)},
        {"MixedExponentsAtOrder22", matrices.mixedExponents(22)},
        {"TwoByTwoOverflowUnderZerosAtOrder20", twoByTwoOverflowUnderZeros(20), kOverflow},
        {"RunningSumOverflowUnderZerosAtOrder19", runningSumOverflowUnderZeros(19), kOverflow},
        {"AllZerosAtOrder18", TMatrix(18, std::vector<Real>(18, 0.0)), value(+0.0)},
    };
}

TEST(Det, CalculationsOnTwoThreadsAtOnceGiveTheirOwnResults)
{
    Matrices matrices(18);
    const std::vector<TMatrix> M = {matrices.mixedExponents(18), matrices.nearTwoToThe27(17)};
    std::vector<Outcome> expected;
    for (const TMatrix& m : M)
        expected.push_back(engine(m));
    EngineThreads scope(4);
    std::vector<Outcome> seen(2 * M.size());
    {
        std::vector<std::jthread> callers;
        for (std::size_t i = 0; i < seen.size(); ++i)
            callers.emplace_back([&, i] {
                initFloatingPoint();
                seen[i] = engine(M[i % M.size()]);
            });
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(describe(seen[i]), describe(expected[i % M.size()])) << "caller " << i;
}

TEST(Det, LayoutOrOrderOutsideItsRangeIsARangeError)
{
    const TMatrix M = identity(4);
    const struct {
        int n;
        BlockLayout layout;
    } cases[] = {
        {4, {-1, 1}}, {4, {kMostLowColumns + 1, 1}},   {4, {2, 0}}, {4, {2, -3}},
        {-1, {2, 1}}, {kMaxComputedOrder + 1, {2, 1}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(DetWithLayout(M, c.n, c.layout), ERangeError)
            << "order " << c.n << ", " << c.layout.lowColumns << " low columns, " << c.layout.threads << " threads";
    // More low columns than the order has, or more threads than a layer has
    // blocks, is no error.
    EXPECT_EQ(outcomeOf([&] { return DetWithLayout(M, 4, {kMostLowColumns, 64}); }), value(1));
}

TEST(Det, ThreadCountBelowOneIsARangeErrorAndLeavesTheCount)
{
    EngineThreads scope(3);
    for (const int count : {0, -1, std::numeric_limits<int>::min()}) {
        EXPECT_THROW(setEngineThreads(count), ERangeError) << count;
        EXPECT_EQ(engineThreads(), 3);
    }
}

// The tool's --threads takes exactly this range, so nothing it accepts can
// fail here.
TEST(Det, ThreadCountAboveTheMostIsARangeErrorAndTheMostIsTaken)
{
    EngineThreads scope(3);
    for (const int count : {kMaxEngineThreads + 1, 1024, std::numeric_limits<int>::max()}) {
        EXPECT_THROW(setEngineThreads(count), ERangeError) << count;
        EXPECT_EQ(engineThreads(), 3);
    }
    setEngineThreads(kMaxEngineThreads);
    EXPECT_EQ(engineThreads(), kMaxEngineThreads);
}

// Order 24 is the first whose layers are too large to keep: its buffer is
// held after the calculation and taken by the next one.
TEST(Det, OrderTwentyFourGivesTheSameBitsOnOneThreadAndOnSeveral)
{
    Matrices matrices(24);
    const TMatrix M = matrices.mixedExponents(24);
    const Outcome single = [&] {
        EngineThreads scope(1);
        return engine(M);
    }();
    EngineThreads scope(4);
    EXPECT_EQ(describe(engine(M)), describe(single));
}

#if defined(__linux__)
// A process started with `taskset -c 2` may use one core, whatever the
// machine has; the thread count it starts with follows that.
TEST(Det, AvailableCoresFollowTheAffinityMask)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int cores = availableCores();
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(availableCores(), CPU_COUNT(&before));
}
#elif defined(_WIN32)
// A process started with `start /affinity 4` may use one core, whatever the
// machine has; the thread count it starts with follows that.
TEST(Det, AvailableCoresFollowTheAffinityMask)
{
    DWORD_PTR before = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &before, &system));
    const DWORD_PTR one = before & (~before + 1); // the lowest core it has
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), one));
    const int cores = availableCores();
    SetProcessAffinityMask(GetCurrentProcess(), before);
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(availableCores(), std::popcount(static_cast<unsigned long long>(before)));
}
#endif

INSTANTIATE_TEST_SUITE_P(Det, SameBitsForEveryThreadCount, ::testing::ValuesIn(threadCases()),
                         [](const auto& test) { return std::string(test.param.what); });

} // namespace
} // namespace kvadrik
