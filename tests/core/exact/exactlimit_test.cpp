// The decisions of the exact determinant's limit, on the sizes the estimate
// gives for typical squares: what is accepted and refused for a count of
// workers, that the worst case covers every way the computation can go, that
// memory decides the workers, and the digits a refusal states.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/exact/exactlimit.h"
#include "core/exact/exactsize.h"
#include "core/exact/multimodulardet.h"

namespace kvadrik::exact {
namespace {

// The estimate of an order-n square whose every entry has `digits` digits
// (a 9 followed by 8s) and the exponent given.
ExactSize sizeOf(int n, int digits, long exponent = 0)
{
    Decimal entry;
    entry.mantissa = Integer("9" + std::string(std::size_t(digits - 1), '8'));
    entry.exponent = exponent;
    const std::vector<std::vector<Decimal>> square(std::size_t(n), std::vector<Decimal>(std::size_t(n), entry));
    return *EstimateExactSize(square);
}

struct Decision {
    const char* name;
    ExactSize size;
    int workers;
    bool upFront;    // accepted before any work
    bool singular;   // accepted once the first round shows a singular matrix
    bool unimodular; // accepted once the solve gives the divisor 1
};

TEST(ExactLimit, EachWayIsAcceptedOrRefusedForTheWorkersItHas)
{
    const Decision cases[] = {
        // Order 1000 of −99..99: the solve and a few primes fit on one
        // thread, the whole bound does not; on fifteen it does.
        {"order 1000, two digits, one worker", sizeOf(1000, 2), 1, true, false, false},
        {"order 1000, two digits, fifteen workers", sizeOf(1000, 2), 15, true, true, true},
        // Order 600 of 26 digits, two rows equal: the whole bound on every
        // core, too long on one.
        {"order 600, 26 digits, one worker", sizeOf(600, 26), 1, true, false, false},
        {"order 600, 26 digits, fifteen workers", sizeOf(600, 26), 15, true, true, true},
        // 400 digits at order 1000: past the limit with any number of threads.
        {"order 1000, 400 digits", sizeOf(1000, 400), 256, false, false, false},
        // Below order 25 FLINT's own determinant, on the calling thread.
        {"order 25, fifteen digits", sizeOf(25, 15, -14), 1, true, true, true},
        {"order 24, forty thousand digits", sizeOf(24, 40000), 15, false, false, false},
    };
    for (const Decision& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!ExactSizeProblem(c.size, c.workers), c.upFront);
        if (c.size.order < kFirstModularOrder)
            continue;
        const long all = PrimesForBound(c.size.determinantBits);
        const bool divisor = UsesDivisor(c.size.order, long(c.size.entryBits));
        EXPECT_EQ(!ExactRestProblem(c.size, c.workers, {all - c.workers, false}), c.singular);
        EXPECT_EQ(!ExactRestProblem(c.size, c.workers, {all - c.workers, divisor}), c.unimodular);
    }
}

TEST(ExactLimit, TheWorstCaseCoversEveryWayTheComputationCanGo)
{
    for (const ExactSize& size : {sizeOf(30, 3), sizeOf(100, 20), sizeOf(300, 60), sizeOf(700, 2), sizeOf(1000, 2),
                                  sizeOf(1000, 6), sizeOf(200, 100)})
        for (const int workers : {1, 2, 7, 15, 64}) {
            SCOPED_TRACE("order " + std::to_string(size.order) + ", " + std::to_string(workers) + " workers");
            const long all = PrimesForBound(size.determinantBits);
            const bool worstFits = ExactWorstSeconds(size, workers) <= kMaxExactSeconds;
            // Every way the first round can find costs at most the worst case.
            const bool divisor = UsesDivisor(size.order, long(size.entryBits)) && all > workers;
            const long afterFirstRound = all - std::min<long>(all, workers);
            for (const long left : {0L, afterFirstRound / 2, afterFirstRound})
                EXPECT_LE(ExactRestSeconds(size, workers, {left, divisor}), ExactWorstSeconds(size, workers) * 1.0001);
            // Accepted whole, the worst case leaves no refusal for later.
            if (worstFits) {
                EXPECT_FALSE(ExactSizeProblem(size, workers));
                for (const long left : {0L, all / 2, all - 1, all})
                    for (const bool solved : {false, true})
                        EXPECT_FALSE(ExactRestProblem(size, workers,
                                                      {left, solved && UsesDivisor(size.order, long(size.entryBits))}));
            }
            // What is refused up front is refused on every way.
            if (ExactSizeProblem(size, workers)) {
                EXPECT_FALSE(worstFits);
            }
            // More workers never make the worst case notably longer (they
            // crowd each other a little more).
            EXPECT_LE(ExactWorstSeconds(size, workers + 1), ExactWorstSeconds(size, workers) * 1.05);
        }
}

TEST(ExactLimit, TheWorkersAreAsManyAsTheMemoryHolds)
{
    const ExactSize size = sizeOf(1000, 2);
    const double one = ExactPeakBytes(size, 1);
    const double infinite = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ExactWorkersWithin(size, 15, {infinite, infinite}), 15);
    // Less than one worker needs: refused before any work.
    EXPECT_EQ(ExactWorkersWithin(size, 15, {infinite, one}), 0);
    EXPECT_EQ(ExactWorkersWithin(size, 15, {one, infinite}), 0);
    // More room, never fewer workers; some room, some of them.
    int before = 0;
    for (double room = one; room < 4 * one; room *= 1.1) {
        const int workers = ExactWorkersWithin(size, 15, {infinite, room});
        EXPECT_GE(workers, before);
        EXPECT_LE(1.1 * ExactPeakBytes(size, std::max(1, workers)), std::max(room, 1.1 * one));
        before = workers;
    }
    EXPECT_GT(before, 1);
    EXPECT_LT(before, 15);
    // Each thread's stack counts in the address space, not in the memory.
    EXPECT_LT(ExactWorkersWithin(size, 15, {2 * one, infinite}), ExactWorkersWithin(size, 15, {infinite, 2 * one}));
    EXPECT_LT(ExactPeakBytes(size, 1), ExactPeakBytes(size, 15));
}

TEST(ExactLimit, TheDigitsStatedAreThoseOfTheValueAsWritten)
{
    // 10^−2000001 beside 2 and 3 on a square of order 2: each row scaled to
    // integers of two million digits; the value 10^−4000002 − 6 has about
    // four million digits after the point, not eight million.
    Decimal tiny;
    tiny.mantissa = 1;
    tiny.exponent = -2000001;
    Decimal two, three;
    two.mantissa = 2;
    three.mantissa = 3;
    const ExactSize small = *EstimateExactSize({{tiny, two}, {three, tiny}});
    EXPECT_GE(ExactResultDigits(small), 4000002);
    EXPECT_LE(ExactResultDigits(small), 4000005);
    // Integers: their digits and the zeros of a positive power of ten.
    const ExactSize whole = sizeOf(2, 1000, 7);
    EXPECT_GE(ExactResultDigits(whole), 2000 + 14);
    EXPECT_LE(ExactResultDigits(whole), 2001 + 14 + 1);
    const auto problem = ExactLengthProblem(sizeOf(2, 4000000));
    // Past the limit, told with the digits it would have.
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("может быть до 8000"), std::string::npos) << *problem;
}

} // namespace
} // namespace kvadrik::exact
