// The determinant engine: the known results and traps of cofactor expansion,
// the orders it takes and the errors it raises, and entries that are not
// finite. Agreement with the plain recursion, thread counts, the caller's x87
// state and memory that runs out have suites of their own
// (determinant_*_test.cpp).
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/determinant.h"
#include "core/errors.h"
#include "tests/core/engineoutcome.h"
#include "tests/core/reference_det.h"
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
using testing::k27;

struct KnownCase {
    const char* what;
    TMatrix M; // M[j] is column j of the sheet, top to bottom
    Outcome expected;
};

void PrintTo(const KnownCase& c, std::ostream* os)
{
    *os << c.what;
}

class KnownResults : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownResults, EngineGivesTheExactDoubleOrOverflow)
{
    const KnownCase& c = GetParam();
    EXPECT_EQ(describe(engine(c.M)), describe(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Det, KnownResults,
    ::testing::Values(
        KnownCase{"TwoByTwo", {{3, 8}, {4, 6}}, value(-14)},
        KnownCase{"ThreeByThree", {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}, value(-3)},
        KnownCase{"OddTermHasNegativeSign", {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, value(-1)},
        KnownCase{"FourByFour", {{2, 0, 1, 3}, {1, 1, 0, 2}, {0, 4, 1, 1}, {3, 2, 0, 1}}, value(-28)},
        KnownCase{"ZeroTopRow", {{0, 1, 2}, {0, 3, 4}, {0, 5, 7}}, value(0)},
        // The products are exact in 64 bits; rounded to double they would cancel.
        KnownCase{"ProductsKeepSixtyFourBits", {{k27 + 1, k27}, {k27 + 2, k27 + 1}}, value(1)},
        // Terms 2^54, 1, -2^54: the running sum 2^54 + 1 is stored as 2^54.
        KnownCase{"RunningSumIsStoredAsDoubleAfterEveryTerm", {{k27, 0, 1}, {1, k27, 0}, {k27, 1, 1}}, value(0)},
        // Terms 2^54, -2^54, 1: added last to first they would give 0.
        KnownCase{"TermsAreAddedInColumnOrder", {{k27, 1, 0}, {k27, 1, 1}, {1, 0, k27}}, value(1)},
        KnownCase{"ProductsBeyondDoubleCancelInExtended", {{1E200, 1E200}, {1E200, 1E200}}, value(0)},
        KnownCase{"LargestProductThatFits", {{1.34E154, 0}, {0, 1.34E154}}, value(1.7956E308)},
        KnownCase{"TwoByTwoResultOverflows", {{1.35E154, 0}, {0, 1.35E154}}, kOverflow},
        // The minor of the zero entry M[0][0] is about 1E400.
        KnownCase{"MinorOfAZeroEntryOverflows", {{0, 0, 0}, {0, 1E200, 0}, {0, 0, 1E200}}, kOverflow},
        // Terms 1E308, 1E308, -1E308: the sum after the second term overflows.
        KnownCase{
            "RunningSumOverflowsThoughTheDeterminantFits", {{1E308, 1, 0}, {-1E308, 1, 1}, {-1E308, 0, 1}}, kOverflow},
        KnownCase{"UnderflowGivesZero", {{1E-200, 0}, {0, 1E-200}}, value(0)},
        KnownCase{"SubnormalResult", {{1E-160, 0}, {0, 1E-160}}, value(1E-320)},
        // -1 × +0 − (+0 × 0) is −0 − +0.
        KnownCase{"NegativeZeroIsAResult", {{-1, 0}, {0, 0}}, value(-0.0)},
        KnownCase{"OrderOneIsTheEntry", {{-2.5}}, value(-2.5)}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(Det, IdentityOfEveryOrderUpToEighteenGivesOne)
{
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(engine(identity(n)), value(1)) << "order " << n;
}

TEST(Det, OverflowInATwoByTwoMinorFarBelowTheTopStopsOrderEighteen)
{
    // Top row all zeros, so the determinant is 0; the minor of columns 5 and
    // 9 on the bottom two rows is about 1E400.
    TMatrix M = identity(18);
    M[0][0] = 0;
    M[5][16] = 1E200;
    M[9][17] = 1E200;
    EXPECT_EQ(engine(M), kOverflow);
}

TEST(Det, ReadsOnlyTheSquareOfItsOrder)
{
    TMatrix M(5, std::vector<Real>(5, 1E300));
    M[0] = {1, 2, 3, 1E300, 1E300};
    M[1] = {4, 5, 6, 1E300, 1E300};
    M[2] = {7, 8, 10, 1E300, 1E300};
    EXPECT_EQ(outcomeOf([&] { return Det(M, 3); }), value(-3));
}

TEST(Det, CalculationAfterAnOverflowGivesItsNormalResult)
{
    EXPECT_THROW(Det({{1.35E154, 0}, {0, 1.35E154}}, 2), EOverflow);
    EXPECT_EQ(engine({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}), value(-3));
}

TEST(Det, OverflowIsAMathErrorWithItsMessage)
{
    try {
        Det({{1.35E154, 0}, {0, 1.35E154}}, 2);
        FAIL() << "no overflow";
    } catch (const EMathError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
}

TEST(Det, OrderAboveTheLargestComputedIsARangeError)
{
    EXPECT_THROW(Det(identity(kMaxComputedOrder + 1), kMaxComputedOrder + 1), ERangeError);
    EXPECT_THROW(Det({}, 255), ERangeError);
}

// An order is an int, not a byte: 256 no longer wraps to an empty matrix,
// and 0 or below is refused as well, without M being read.
TEST(Det, EveryOrderOutsideOneToTwentyFiveIsARangeErrorThatNamesTheOrder)
{
    const TMatrix M = identity(3);
    for (const int n : {0, -1, 26, 256, 257, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        try {
            Det(M, n);
            ADD_FAILURE() << "order " << n << " was computed";
        } catch (const ERangeError& error) {
            EXPECT_NE(std::string(error.what()).find("order " + std::to_string(n) + ","), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(engine(identity(kMaxComputedOrder)), value(1));
}

// Entries that are not finite never come from the calculate command; the
// engine still ends as the recursion does: the overflow where an infinity is
// stored, or a NaN where none is.
TEST(Det, EntriesThatAreNotFiniteEndAsInTheRecursion)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<TMatrix> matrices = {
        {{inf, 0}, {0, 1}},
        {{1, 2, 3}, {4, inf, 6}, {7, 8, 10}},
        {{0, 0, 0}, {0, 1, 0}, {0, 0, inf}},
        {{1, 2, 3}, {4, nan, 6}, {7, 8, 10}},
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, nan}, {0, 0, -inf, 1}},
    };
    for (const TMatrix& M : matrices) {
        const auto n = static_cast<std::uint8_t>(M.size());
        const Outcome expected = outcomeOf([&] { return testing::referenceDet(M, n); });
        EXPECT_EQ(describe(engine(M)), describe(expected)) << "order " << int(n);
    }
}

} // namespace
} // namespace kvadrik
