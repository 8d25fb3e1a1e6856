// The determinant engine: the known results and traps of cofactor expansion,
// bit-for-bit agreement with the plain recursion on matrices built to stress
// every rounding and every overflow check, and the same bits for every
// number of threads.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "core/blocklayout.h"
#include "core/determinant.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/layerbuffer.h"
#include "tests/core/reference_det.h"

namespace kvadrik {
namespace {

constexpr double k27 = 134217728.0; // 2^27

// What a calculation gives: the double's bits, or nothing for an overflow.
using Outcome = std::optional<std::uint64_t>;

template <typename Compute>
Outcome outcomeOf(Compute compute)
{
    try {
        return std::bit_cast<std::uint64_t>(compute());
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

// "%a" shows every bit, the sign of a zero included.
std::string describe(const Outcome& outcome)
{
    if (!outcome)
        return "overflow";
    char text[64];
    std::snprintf(text, sizeof text, "%a", std::bit_cast<double>(*outcome));
    return text;
}

Outcome engine(const TMatrix& M)
{
    return outcomeOf([&] { return Det(M, static_cast<std::uint8_t>(M.size())); });
}
Outcome value(double v) { return std::bit_cast<std::uint64_t>(v); }
const Outcome kOverflow = std::nullopt;

TMatrix identity(int n)
{
    TMatrix M(n, std::vector<Real>(n, 0.0));
    for (int j = 0; j < n; ++j)
        M[j][j] = 1.0;
    return M;
}

struct KnownCase {
    const char* what;
    TMatrix M; // M[j] is column j of the sheet, top to bottom
    Outcome expected;
};

void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.what; }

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
        KnownCase{"RunningSumIsStoredAsDoubleAfterEveryTerm",
                  {{k27, 0, 1}, {1, k27, 0}, {k27, 1, 1}}, value(0)},
        // Terms 2^54, -2^54, 1: added last to first they would give 0.
        KnownCase{"TermsAreAddedInColumnOrder", {{k27, 1, 0}, {k27, 1, 1}, {1, 0, k27}}, value(1)},
        KnownCase{"ProductsBeyondDoubleCancelInExtended", {{1E200, 1E200}, {1E200, 1E200}}, value(0)},
        KnownCase{"LargestProductThatFits", {{1.34E154, 0}, {0, 1.34E154}}, value(1.7956E308)},
        KnownCase{"TwoByTwoResultOverflows", {{1.35E154, 0}, {0, 1.35E154}}, kOverflow},
        // The minor of the zero entry M[0][0] is about 1E400.
        KnownCase{"MinorOfAZeroEntryOverflows", {{0, 0, 0}, {0, 1E200, 0}, {0, 0, 1E200}}, kOverflow},
        // Terms 1E308, 1E308, -1E308: the sum after the second term overflows.
        KnownCase{"RunningSumOverflowsThoughTheDeterminantFits",
                  {{1E308, 1, 0}, {-1E308, 1, 1}, {-1E308, 0, 1}}, kOverflow},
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

// Random matrices whose entries make the roundings and the overflow checks
// matter. Entries come from the raw bits of a seeded generator, so every run
// sees the same matrices.
class Matrices {
public:
    explicit Matrices(std::uint64_t seed) : bits_(seed) {}

    // Integers near 2^27, some replaced by small ones: products need 55 bits
    // and the terms cancel down to the last bits.
    TMatrix nearTwoToThe27(int n)
    {
        return filled(n, [&](int) { return below(4) == 0 ? below(3) - 1.0 : sign() * (k27 + below(9) - 4); });
    }

    // Full significands with exponents from 2^-40 to 2^40.
    TMatrix mixedExponents(int n)
    {
        return filled(n, [&](int) { return sign() * std::ldexp(significand(), below(81) - 40); });
    }

    // Values near the top of the double range (about 2^1024): either the
    // minors of some size on the bottom rows or the whole determinant, so that
    // some matrices overflow at some store and others just fit.
    TMatrix nearOverflow(int n)
    {
        if (below(2) == 0)
            return scaledMinors(n, 1012 + below(16));
        // n! products of n entries of root mean square 1.53 · 2^e sum to
        // about sqrt(n!) · (1.53 · 2^e)^n.
        const double sqrtFactorial = std::lgamma(n + 1.0) / std::log(2.0) / 2;
        const double scale = std::exp2((1018 + below(12) - sqrtFactorial) / n) / 1.53;
        return filled(n, [&](int) { return sign() * significand() * scale; });
    }

    // Minors of some size near the smallest subnormal (2^-1074), so that 2 × 2
    // results and running sums are stored with fewer bits or as zero.
    TMatrix nearSubnormal(int n) { return scaledMinors(n, -1090 + below(40)); }

    // Mostly +0 and −0, the rest ±1: many minors and terms are zeros whose
    // sign depends on every rounding rule for zeros (a first term of −0 onto
    // the sum's +0.0 gives +0).
    TMatrix signedZeros(int n)
    {
        return filled(n, [&](int) { return sign() * (below(4) == 0 ? 1.0 : 0.0); });
    }

private:
    int below(int k) { return static_cast<int>(bits_() % static_cast<std::uint64_t>(k)); }
    double sign() { return below(2) == 0 ? 1.0 : -1.0; }
    // A random 53-bit significand in [1, 2).
    double significand() { return 1.0 + static_cast<double>(bits_() >> 11) * 0x1p-53; }

    template <typename Entry>
    TMatrix filled(int n, Entry entry)
    {
        TMatrix M(n, std::vector<Real>(n));
        for (auto& column : M)
            for (int row = 0; row < n; ++row)
                column[row] = entry(row);
        return M;
    }

    // The bottom rows of a random count have entries near 2^(exponent/count),
    // so that their minors are near 2^exponent; the rows above are near 1.
    TMatrix scaledMinors(int n, int exponent)
    {
        const int scaled = 2 + below(n - 1);
        return filled(n, [&](int row) {
            const int e = row >= n - scaled ? exponent / scaled : 0;
            return sign() * std::ldexp(significand(), e + below(3) - 1);
        });
    }

    std::mt19937_64 bits_;
};

struct StressCase {
    const char* what;
    TMatrix (Matrices::*next)(int n);
    std::uint64_t seed;
};

void PrintTo(const StressCase& c, std::ostream* os) { *os << c.what; }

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

// Sets the engine's thread count for one scope and puts the old one back.
class EngineThreads {
public:
    explicit EngineThreads(int count) : before_(engineThreads()) { setEngineThreads(count); }
    ~EngineThreads() { setEngineThreads(before_); }
    EngineThreads(const EngineThreads&) = delete;
    EngineThreads& operator=(const EngineThreads&) = delete;

private:
    int before_;
};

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
    EXPECT_EQ(describe(outcomeOf([&] { return DetWithLayout(M, 16, {10, 3}); })), describe(expected))
        << "the many threads' layout on 3 threads";
}

// Few low columns make many layers of many blocks, so the high columns'
// passes, the layer boundaries and the threads' share of a layer all show at
// orders the recursion checks quickly; with the layers spread over stretches
// of memory too.
TEST_P(AgreesWithRecursion, InEveryBlockLayoutOnOneThreadAndOnSeveral)
{
    const StressCase& c = GetParam();
    Matrices matrices(c.seed + 3);
    for (const int n : {9, 12}) {
        const TMatrix M = (matrices.*c.next)(n);
        const Outcome expected = outcomeOf([&] { return testing::rememberingDet(M, n); });
        for (const int low : {0, 1, 2, 3, 5, kMostLowColumns})
            for (const int threads : {1, 2, 4})
                for (const bool spread : {false, true}) {
                    const Outcome seen = outcomeOf([&] { return DetWithLayout(M, n, {low, threads, spread}); });
                    ASSERT_EQ(describe(seen), describe(expected)) << "order " << n << ", " << low << " low columns, "
                                                                  << threads << " threads" << (spread ? ", spread" : "");
                }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Det, AgreesWithRecursion,
    ::testing::Values(StressCase{"IntegersNearTwoToThe27", &Matrices::nearTwoToThe27, 27},
                      StressCase{"MixedExponents", &Matrices::mixedExponents, 40},
                      StressCase{"ValuesNear1E154", &Matrices::nearOverflow, 154},
                      StressCase{"ValuesNearTheSubnormalRange", &Matrices::nearSubnormal, 1074},
                      StressCase{"SignedZeros", &Matrices::signedZeros, 0}),
    [](const auto& test) { return std::string(test.param.what); });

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

// Matrices at the orders where threads are used. The result must not depend
// on how many threads share the work: each minor is still one sum, added by
// one thread in the fixed order of its terms.
struct ThreadCase {
    const char* what;
    TMatrix M;
    std::optional<Outcome> known = std::nullopt; // the outcome, where one is known beforehand
};

void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.what; }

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

// Every entry above the bottom rows is 0, and one minor of the bottom rows
// overflows: each later term that reaches it is 0 × ∞, a NaN, never an
// infinity, and without the overflow the determinant would be 0. The bottom
// rows hold small integers except where the overflow is placed.
TMatrix zerosAbove(int n, int rows)
{
    TMatrix M(n, std::vector<Real>(n, 0.0));
    for (int j = 0; j < n; ++j)
        for (int k = n - rows; k < n; ++k)
            M[j][k] = 1.0 + (j * 7 + k * 3) % 5;
    return M;
}

// The 2 × 2 minor of columns 5 and 9 is about 1E400.
TMatrix twoByTwoOverflowUnderZeros(int n)
{
    TMatrix M = zerosAbove(n, 2);
    M[5][n - 2] = 1E200;
    M[5][n - 1] = 0;
    M[9][n - 2] = 0;
    M[9][n - 1] = 1E200;
    return M;
}

// The 3 × 3 minor of columns 0, 1, 2 has the terms 1E308, 1E308, −1E308: its
// running sum overflows after the second, though the minor would fit.
TMatrix runningSumOverflowUnderZeros(int n)
{
    TMatrix M = zerosAbove(n, 3);
    const TMatrix corner = {{1E308, 1, 0}, {-1E308, 1, 1}, {-1E308, 0, 1}};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            M[j][n - 3 + k] = corner[j][k];
    return M;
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
        {4, {-1, 1}}, {4, {kMostLowColumns + 1, 1}}, {4, {2, 0}}, {4, {2, -3}},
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

// The layers of a small calculation stay for the next one; those of a large
// one (order 24 needs 60 MB, order 25 120 MB) go back to the system.
TEST(Det, OnlyASmallLayerBufferIsKeptAfterItsCalculation)
{
    const std::size_t small = 1 << 20;
    const std::size_t large = kKeptLayerBufferBytes + sizeof(Real);
    { LayerBuffer buffer(large / sizeof(Real), large / sizeof(Real)); }
    EXPECT_EQ(keptLayerBufferBytes(), 0u);
    { LayerBuffer buffer(small / sizeof(Real), small / sizeof(Real)); }
    EXPECT_EQ(keptLayerBufferBytes(), small);
    { LayerBuffer buffer(kKeptLayerBufferBytes / sizeof(Real), kKeptLayerBufferBytes / sizeof(Real)); }
    EXPECT_EQ(keptLayerBufferBytes(), kKeptLayerBufferBytes);
}

// A buffer too large to keep is held for a moment after its calculation: a
// calculation that follows at once gets the same memory, values and all;
// one that needs more gets new memory, the smaller held one given back
// first; and whatever is held goes back to the system by itself soon after.
TEST(Det, ALargeLayerBufferIsHeldForAMomentThenGivenBack)
{
    const std::size_t size = (kKeptLayerBufferBytes + (std::size_t{5} << 20)) / sizeof(Real) + 3;
    const Real* memory = nullptr;
    {
        LayerBuffer buffer(size, size);
        ASSERT_TRUE(buffer.returned());
        EXPECT_FALSE(LayerBuffer(1024, 1024).returned());
        memory = buffer.values();
        buffer.values()[size - 1] = 0.5;
    }
    EXPECT_EQ(heldLayerBufferBytes(), size * sizeof(Real));
    EXPECT_LE(keptLayerBufferBytes(), kKeptLayerBufferBytes);
    {
        LayerBuffer again(size - 1000, size - 1000);
        EXPECT_EQ(again.values(), memory);
        EXPECT_EQ(again.values()[size - 1], 0.5);
        EXPECT_EQ(heldLayerBufferBytes(), 0u);
    }
    {
        LayerBuffer larger(size + 1000, size + 1000);
        EXPECT_EQ(heldLayerBufferBytes(), 0u);
        for (std::size_t i = 0; i < size + 1000; i += 511)
            larger.values()[i] = 1.5;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (heldLayerBufferBytes() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(heldLayerBufferBytes(), 0u);
}

// A large buffer asked for right after another was given back has memory of
// another kind (huge pages, aligned to them): the same holds for it, for one
// that does not end on a huge page and for one that ends on one.
TEST(Det, ALargeLayerBufferAskedForRightAfterAnotherStaysUsableWhole)
{
    const std::size_t sizes[] = {
        (kKeptLayerBufferBytes + (std::size_t{5} << 20)) / sizeof(Real) + 3,
        (kKeptLayerBufferBytes + (std::size_t{4} << 20)) / sizeof(Real),
    };
    for (const std::size_t size : sizes) {
        { LayerBuffer first(size, size); }
        releaseHeldLayerBuffer(); // given back now
        LayerBuffer buffer(size, size);
        ASSERT_TRUE(buffer.returned());
        Real* values = buffer.values();
        for (std::size_t i = 0; i < size; i += 511)
            values[i] = 1.5;
        values[size - 1] = 0.5;
        for (std::size_t i = 0; i < size; i += 511)
            ASSERT_EQ(values[i], 1.5) << size << " " << i;
        EXPECT_EQ(values[size - 1], 0.5) << size;
    }
    releaseHeldLayerBuffer();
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
#endif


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

void PrintTo(const CallerState& c, std::ostream* os) { *os << c.what; }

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

INSTANTIATE_TEST_SUITE_P(
    Det, FromACallerInAnotherState,
    ::testing::Values(CallerState{"DoublePrecision", 0x027F}, CallerState{"SinglePrecision", 0x007F},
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

INSTANTIATE_TEST_SUITE_P(Det, SameBitsForEveryThreadCount, ::testing::ValuesIn(threadCases()),
                         [](const auto& test) { return std::string(test.param.what); });

} // namespace
} // namespace kvadrik
