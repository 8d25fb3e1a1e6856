// The determinant engine against the plain recursion: bit for bit and in
// every overflow, on matrices built to stress every rounding and every
// overflow check, in every block layout, on one thread and on several.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "core/blocklayout.h"
#include "core/determinant.h"
#include "tests/core/engineoutcome.h"
#include "tests/core/reference_det.h"
#include "tests/core/stressmatrices.h"

namespace kvadrik {
namespace {

using testing::Outcome;
using testing::outcomeOf;
using testing::describe;
using testing::engine;
using testing::EngineThreads;
using testing::Matrices;

struct StressCase {
    const char* what;
    TMatrix (Matrices::*next)(int n);
    std::uint64_t seed;
};

void PrintTo(const StressCase& c, std::ostream* os)
{
    *os << c.what;
}

class AgreesWithRecursion : public ::testing::TestWithParam<StressCase> {};

TEST_P(AgreesWithRecursion, BitForBitAndInEveryOverflow)
{
    const StressCase& c = GetParam();
    Matrices matrices(c.seed);
    int overflows = 0;
    int results = 0;
    for (int n = 2; n <= 9; ++n) {
        const int count = n <= 6 ? 60 : n == 7 ? 20 : n == 8 ? 6 : 2;
        for (int i = 0; i < count; ++i) {
            const TMatrix M = (matrices.*c.next)(n);
            const Outcome expected = outcomeOf([&] { return testing::referenceDet(M, static_cast<std::uint8_t>(n)); });
            ASSERT_EQ(describe(engine(M)), describe(expected)) << "order " << n << ", matrix " << i;
            (expected ? results : overflows) += 1;
        }
    }
    if (c.next == &Matrices::nearOverflow) {
        // The cases are only worth something if both outcomes occur.
        EXPECT_GT(overflows, 20);
        EXPECT_GT(results, 20);
    }
}

TEST_P(AgreesWithRecursion, UpToOrderFourteenWhenTheRecursionRemembersItsMinors)
{
    const StressCase& c = GetParam();
    Matrices matrices(c.seed + 1);
    for (int n = 10; n <= 14; ++n) {
        for (int i = 0; i < 4; ++i) {
            const TMatrix M = (matrices.*c.next)(n);
            const Outcome expected = outcomeOf([&] { return testing::rememberingDet(M, static_cast<int>(M.size())); });
            ASSERT_EQ(describe(engine(M)), describe(expected)) << "order " << n << ", matrix " << i;
        }
    }
}

// Order 16 is the largest at which the remembering recursion is quick under
// the sanitizers. Both ways of grouping the minors (one thread's, 13 low
// columns; many threads', 10) are checked against it, the second on three
// threads, as the engine shares orders from 18 on.
TEST_P(AgreesWithRecursion, AtOrderSixteenOnOneThreadAndOnSeveral)
{
    const StressCase& c = GetParam();
    Matrices matrices(c.seed + 2);
    const TMatrix M = (matrices.*c.next)(16);
    const Outcome expected = outcomeOf([&] { return testing::rememberingDet(M, static_cast<int>(M.size())); });
    for (const int threads : {1, 3}) {
        EngineThreads scope(threads);
        EXPECT_EQ(describe(engine(M)), describe(expected)) << threads << " threads";
    }
    EngineThreads scope(3);
    EXPECT_EQ(describe(outcomeOf([&] {
                  return DetWithLayout(M, 16, {10, 3});
              })),
              describe(expected))
        << "the many threads' layout on 3 threads";
}

// Few low columns make many layers of many blocks, so the high columns'
// passes, the layer boundaries and the threads' share of a layer all show at
// orders the recursion checks quickly; with the layers spread over stretches
// of memory too.
TEST_P(AgreesWithRecursion, InEveryBlockLayoutOnOneThreadAndOnSeveral)
{
    const StressCase& c = GetParam();
    EngineThreads scope(4); // so that every layout gets the threads it asks for
    Matrices matrices(c.seed + 3);
    for (const int n : {9, 12}) {
        const TMatrix M = (matrices.*c.next)(n);
        const Outcome expected = outcomeOf([&] { return testing::rememberingDet(M, n); });
        for (const int low : {0, 1, 2, 3, 5, kMostLowColumns})
            for (const int threads : {1, 2, 4})
                for (const bool spread : {false, true}) {
                    const Outcome seen = outcomeOf([&] { return DetWithLayout(M, n, {low, threads, spread}); });
                    ASSERT_EQ(describe(seen), describe(expected))
                        << "order " << n << ", " << low << " low columns, " << threads << " threads"
                        << (spread ? ", spread" : "");
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Det, AgreesWithRecursion,
                         ::testing::Values(StressCase{"IntegersNearTwoToThe27", &Matrices::nearTwoToThe27, 27},
                                           StressCase{"MixedExponents", &Matrices::mixedExponents, 40},
                                           StressCase{"ValuesNear1E154", &Matrices::nearOverflow, 154},
                                           StressCase{"ValuesNearTheSubnormalRange", &Matrices::nearSubnormal, 1074},
                                           StressCase{"SignedZeros", &Matrices::signedZeros, 0}),
                         [](const auto& test) { return std::string(test.param.what); });

} // namespace
} // namespace kvadrik
