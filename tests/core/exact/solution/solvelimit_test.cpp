// The step-by-step solver's limits and its cancellation: the largest order,
// numbers too long (in memory or in the time of writing them) refused before
// any work, the large solutions that stay within the limit, and a stop asked
// for between steps or from another thread.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

#include "core/exact/exactdeterminant.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionbudget.h"
#include "core/exact/solution/solutionformat.h"
#include "tests/core/exact/samplematrices.h"
#include "tests/core/exact/solution/solutionreplay.h"

namespace kvadrik::exact {
namespace {

using testing::EntryKind;
using testing::decimalMatrix;
using testing::tenTo;

TEST(SolveLimit, TheLargestOrderIsTwentyFive)
{
    const RationalMatrix m(26, std::vector<Rational>(26, Rational(1)));
    try {
        Solve(m, {MethodKind::Gauss, 0});
        FAIL() << "order 26 was solved";
    } catch (const ExactLimitError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "пошаговое решение строится для порядка не больше 25, а порядок матрицы 26");
    }
}

TEST(SolveLimit, NumbersTooLongAreRefusedBeforeAnyWork)
{
    // The elimination's numbers would run to thousands of digits in every one
    // of a few hundred matrices; an expansion of order 25 holds 25 of them.
    const struct {
        const char* name;
        RationalMatrix m;
        Method method;
    } cases[] = {
        {"300-digit entries, gauss", decimalMatrix(25, 300, 0, 1), {MethodKind::Gauss, 0}},
        {"2000-digit entries, bareiss", decimalMatrix(25, 2000, 0, 2), {MethodKind::Bareiss, 0}},
        {"15-digit decimals, along a row", decimalMatrix(25, 15, 14, 3), {MethodKind::Row, 1}},
        {"300-digit entries, auto", decimalMatrix(25, 300, 0, 4), {MethodKind::Auto, 0}},
        // Few numbers, each of millions of digits ("0,000…01" with 16 MiB of
        // zeros, or 8 MiB on a diagonal): every writing of one is slow.
        {"order 1 of 1E-16000001", {{tenTo(-16000001)}}, {MethodKind::Auto, 0}},
        {"order 2 of 1E-8000001 on the diagonal",
         {{tenTo(-8000001), Rational(0)}, {Rational(0), tenTo(-8000001)}},
         {MethodKind::Gauss, 0}},
        {"order 3 of 1E-2000000 throughout",
         RationalMatrix(3, std::vector<Rational>(3, tenTo(-2000000))),
         {MethodKind::Sarrus, 0}},
    };
    for (const auto& c : cases) {
        try {
            Solve(c.m, c.method);
            ADD_FAILURE() << c.name << ": solved";
        } catch (const ExactLimitError& error) {
            EXPECT_NE(std::string(error.what()).find("слишком длинные"), std::string::npos) << c.name;
        }
    }
}

TEST(SolveLimit, AValueOfAMillionDigitsIsStillSolved)
{
    const Solution s = Solve({{tenTo(-1000000)}}, {MethodKind::Auto, 0});
    EXPECT_EQ(s.determinant, tenTo(-1000000));
    EXPECT_NE(SolutionText(s).find("1E-1000000"), std::string::npos);
}

TEST(SolveLimit, TheLargeSolutionsTheWindowShowsAreWithinTheLimit)
{
    const struct {
        const char* name;
        RationalMatrix m;
        Method method;
    } cases[] = {
        {"18 × 18 of 15-digit decimals, gauss", decimalMatrix(18, 15, 14, 5), {MethodKind::Gauss, 0}},
        {"18 × 18 of 15-digit decimals, bareiss", decimalMatrix(18, 15, 14, 6), {MethodKind::Bareiss, 0}},
        {"18 × 18 of 15-digit decimals, along a row", decimalMatrix(18, 15, 14, 7), {MethodKind::Row, 1}},
        {"25 × 25 of 15-digit decimals, gauss", decimalMatrix(25, 15, 14, 8), {MethodKind::Gauss, 0}},
        {"25 × 25 of 15-digit decimals, bareiss", decimalMatrix(25, 15, 14, 9), {MethodKind::Bareiss, 0}},
        {"25 × 25 of two-digit integers, along a column", decimalMatrix(25, 2, 0, 10), {MethodKind::Col, 25}},
        // A power of ten that all entries share costs its digits once.
        {"18 × 18 of 15-digit decimals times 1E-300, along a row",
         decimalMatrix(18, 15, 314, 11),
         {MethodKind::Row, 1}},
        {"18 × 18 of 15-digit decimals times 1E300, gauss", decimalMatrix(18, 15, -286, 12), {MethodKind::Gauss, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_LE(estimateSolutionBytes(c.m, c.method), kSolutionByteLimit) << c.name;
        EXPECT_LE(estimateSolutionSeconds(c.m, c.method), kSolutionSecondsLimit) << c.name;
    }
}

// Rows far apart in size: each row's denominator is counted once in an
// entry, not once for every row above it, so the elimination (about 45 MB
// written) is not refused.
TEST(SolveLimit, RowsOfDifferentScalesAreBoundedByTheirOwnDenominators)
{
    RationalMatrix m = decimalMatrix(18, 15, 14, 13);
    Rational scale = 1;
    for (auto& row : m) {
        for (Rational& x : row)
            x *= scale;
        scale *= tenTo(-60);
    }
    EXPECT_LE(estimateSolutionBytes(m, {MethodKind::Gauss, 0}), kSolutionByteLimit / 4);
    EXPECT_NO_THROW(Solve(m, {MethodKind::Gauss, 0}));
}

// The formula and the rules make no number longer than their products and
// their sum: entries of a million digits and more are within the limit there,
// as the longest accepted ones take a few seconds written as JSON.
TEST(SolveLimit, OrdersTwoAndThreeOfMillionDigitEntriesAreSolvedByTheirRules)
{
    const auto spread = [](std::size_t n, long digits) {
        RationalMatrix m(n, std::vector<Rational>(n));
        for (std::size_t r = 0; r < n; ++r)
            for (std::size_t c = 0; c < n; ++c)
                m[r][c] = Rational(long((r * 3 + c * 5) % 9 + 1)) * tenTo(-digits);
        return m;
    };
    const struct {
        const char* name;
        RationalMatrix m;
        Method method;
    } cases[] = {
        {"order 2 of 1E-1500000", spread(2, 1500000), {MethodKind::Auto, 0}},
        {"order 3 of 1E-500000, Sarrus", spread(3, 500000), {MethodKind::Sarrus, 0}},
        {"order 3 of 1E-500000, triangles", spread(3, 500000), {MethodKind::Triangle, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_LE(estimateSolutionSeconds(c.m, c.method), kSolutionSecondsLimit / 2) << c.name;
        const Solution s = Solve(c.m, c.method);
        EXPECT_EQ(s.products.size(), c.m.size() == 2 ? 2u : 6u) << c.name;
    }
}

// Few numbers, but each of a million digits: their memory fits, the time of
// writing them does not, and the refusal says which.
TEST(SolveLimit, NumbersOfAMillionDigitsAreLimitedByTheirTime)
{
    RationalMatrix m(4, std::vector<Rational>(4));
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            m[r][c] = Rational(long((r * 3 + c * 5) % 9 + 1)) * tenTo(-1000000);
    const Method row{MethodKind::Row, 1};
    EXPECT_LE(estimateSolutionBytes(m, row), kSolutionByteLimit);
    EXPECT_GT(estimateSolutionSeconds(m, row), kSolutionSecondsLimit);
    try {
        Solve(m, row);
        ADD_FAILURE() << "solved";
    } catch (const ExactLimitError& error) {
        EXPECT_NE(std::string(error.what()).find("слишком много времени"), std::string::npos) << error.what();
    }
}

TEST(SolveCancel, AStopRequestedEndsTheSolutionBetweenSteps)
{
    std::mt19937 random(11);
    const RationalMatrix m = testing::randomMatrix(random, 8, EntryKind::SmallIntegers);
    std::stop_source source;
    source.request_stop();
    for (const Method method : {Method{MethodKind::Gauss, 0}, Method{MethodKind::Bareiss, 0},
                                Method{MethodKind::Row, 2}, Method{MethodKind::Auto, 0}})
        EXPECT_THROW(Solve(m, method, source.get_token()), SolveCancelled) << methodName(method);
    // A token that is never asked to stop changes nothing.
    std::stop_source idle;
    testing::expectReplays(m, Solve(m, {MethodKind::Gauss, 0}, idle.get_token()), "an idle token");
}

TEST(SolveCancel, AStopRequestedFromAnotherThreadEndsALongSolution)
{
    // An expansion of order 22 solves 22 minors of order 21 by elimination:
    // far longer than the wait before the stop.
    const RationalMatrix m = decimalMatrix(22, 6, 0, 13);
    std::stop_source source;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        source.request_stop();
    });
    EXPECT_THROW(Solve(m, {MethodKind::Row, 1}, source.get_token()), SolveCancelled);
}

} // namespace
} // namespace kvadrik::exact
