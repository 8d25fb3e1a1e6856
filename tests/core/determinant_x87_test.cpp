// The determinant engine called from a thread whose x87 unit is in another
// state: the calculation's own bits, and the caller's control word and fault
// flags as they were. x86 only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/extended.h"
#include "tests/core/engineoutcome.h"
#include "tests/core/stressmatrices.h"

namespace kvadrik {
namespace {

using testing::Outcome;
using testing::describe;
using testing::engine;
using testing::kOverflow;
using testing::EngineThreads;
using testing::k27;
using testing::Matrices;
using testing::twoByTwoOverflowUnderZeros;

#if defined(__i386__) || defined(__x86_64__)
// The calling thread's x87 unit, as a caller might have set it up.
unsigned short controlWord()
{
    unsigned short word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

void loadControlWord(unsigned short word)
{
    __asm__ volatile("fclex\n\tfldcw %0" : : "m"(word) : "memory");
}

// The six fault flags of the status word.
unsigned short faultFlags()
{
    unsigned short status = 0;
    __asm__ volatile("fnstsw %0" : "=m"(status) : : "memory");
    return status & 0x3F;
}

struct CallerState {
    const char* what;
    unsigned short controlWord;
};

void PrintTo(const CallerState& c, std::ostream* os)
{
    *os << c.what;
}

class FromACallerInAnotherState : public ::testing::TestWithParam<CallerState> {};

// A caller thread whose x87 unit works in another precision, rounds another
// way or traps faults gets the bits of the calculation's own state, on one
// thread and on several (where the caller does a share of the work), and
// finds its control word as it was and no fault flag raised.
TEST_P(FromACallerInAnotherState, GetsTheSameBitsAndItsStateBack)
{
    Matrices matrices(53);
    const std::vector<TMatrix> cases = {
        {{k27 + 1, k27}, {k27 + 2, k27 + 1}}, // 1 only with 64-bit products
        {{k27, 1, 0}, {k27, 1, 1}, {1, 0, k27}},
        matrices.nearTwoToThe27(12),
        matrices.nearTwoToThe27(18),
        matrices.mixedExponents(19),
        twoByTwoOverflowUnderZeros(17),
    };
    for (const int threads : {1, 4}) {
        EngineThreads scope(threads);
        std::vector<Outcome> expected;
        for (const TMatrix& M : cases)
            expected.push_back(engine(M));

        const unsigned short word = GetParam().controlWord;
        std::vector<Outcome> seen;
        std::vector<unsigned short> wordAfter;
        std::vector<unsigned short> flagsAfter;
        std::thread caller([&] {
            loadControlWord(word);
            for (const TMatrix& M : cases) {
                seen.push_back(engine(M));
                wordAfter.push_back(controlWord());
                flagsAfter.push_back(faultFlags());
            }
            initFloatingPoint();
        });
        caller.join();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(describe(seen[i]), describe(expected[i])) << threads << " threads, matrix " << i;
            EXPECT_EQ(wordAfter[i], word) << threads << " threads, matrix " << i;
            EXPECT_EQ(flagsAfter[i], 0) << threads << " threads, matrix " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Det, FromACallerInAnotherState,
                         ::testing::Values(CallerState{"DoublePrecision", 0x027F},
                                           CallerState{"SinglePrecision", 0x007F},
                                           CallerState{"RoundingTowardZero", 0x0F7F}, CallerState{"RoundingUp", 0x0B7F},
                                           // Overflow, division by zero and invalid operation trap.
                                           CallerState{"FaultsUnmaskedInDoublePrecision", 0x0272}),
                         [](const auto& test) { return std::string(test.param.what); });

// Fault flags the caller had raised before the call are still raised after
// it; the calculation's own (inexact results, an overflow) are not.
TEST(Det, LeavesTheCallersFaultFlagsAsTheyWere)
{
    Matrices matrices(5);
    const TMatrix M = matrices.mixedExponents(17);
    volatile long double third = 1.0L;
    third = third / 3.0L; // raises the inexact flag
    const unsigned short before = faultFlags();
    ASSERT_NE(before, 0);
    engine(M);
    EXPECT_EQ(faultFlags(), before);
    EXPECT_EQ(engine(twoByTwoOverflowUnderZeros(17)), kOverflow);
    EXPECT_EQ(faultFlags(), before);
    initFloatingPoint();
}
#endif

} // namespace
} // namespace kvadrik
