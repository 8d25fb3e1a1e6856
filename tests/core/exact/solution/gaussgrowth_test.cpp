// Gauss on matrices whose pivots are not ±1: integers while they stay
// short, ordinary fractions once keeping integers would write longer
// numbers, said once; typed decimals never written as fractions.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionformat.h"
#include "tests/core/exact/samplematrices.h"
#include "tests/core/exact/solution/solutionreplay.h"

namespace kvadrik::exact {
namespace {

std::size_t writtenLength(const Rational& x)
{
    std::size_t length = mpz_sizeinbase(x.get_num_mpz_t(), 10);
    if (x.get_den() != 1)
        length += 1 + mpz_sizeinbase(x.get_den_mpz_t(), 10);
    return length;
}

// The longest number the steps write: an entry or the factor before the
// determinant.
std::size_t longestNumber(const Solution& s)
{
    std::size_t longest = 0;
    for (const Step& step : s.steps) {
        longest = std::max(longest, writtenLength(step.factor));
        for (const auto& row : step.matrix)
            for (const Rational& x : row)
                longest = std::max(longest, writtenLength(x));
    }
    return longest;
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

RationalMatrix integers(std::initializer_list<std::initializer_list<int>> rows)
{
    RationalMatrix m;
    for (const auto& row : rows) {
        m.emplace_back();
        for (const int x : row)
            m.back().emplace_back(x);
    }
    return m;
}

const std::string kFractionsFromHere = "Дальше удобнее обыкновенные дроби.";

// The note on fractions opens the lines of the first step that has them:
// no multiplier before it is a fraction.
void expectFractionsToldFirst(const std::string& text, const std::string& where)
{
    const std::size_t note = text.find("\n" + kFractionsFromHere + " ");
    ASSERT_NE(note, std::string::npos) << where;
    EXPECT_FALSE(std::regex_search(text.substr(0, note), std::regex("умноженную на -?[0-9]+/"))) << where;
}

TEST(GaussGrowth, SmallIntegersTurnToFractionsBeforeTheNumbersGrow)
{
    // Kept in integers to the end, this one wrote the factor
    // 1/34192268769306074220 before its last matrix.
    const RationalMatrix m = integers({{7, 5, 7, 0, 9, 4, -4, 0},
                                       {0, 5, 1, -1, -3, -4, -1, 2},
                                       {-6, -1, 1, -2, -6, -7, -1, 8},
                                       {-1, 8, -6, -5, -3, 7, -9, -2},
                                       {5, 7, 7, -3, 3, -1, 1, 0},
                                       {-2, 8, 4, 3, 7, -3, 1, 1},
                                       {-2, -5, -6, -2, 5, 2, 3, 4},
                                       {9, 3, 6, -7, 0, -1, 0, -5}});
    const Solution s = Solve(m, {MethodKind::Gauss, 0});
    testing::expectReplays(m, s, "8 × 8");
    EXPECT_LE(longestNumber(s), 16u);
    const std::string text = SolutionText(s);
    EXPECT_EQ(occurrences(text, kFractionsFromHere), 1u);
    expectFractionsToldFirst(text, "8 × 8");
    // The integer steps come first: a pivot made ±1, a row multiplied.
    const auto combine =
        std::find_if(s.steps.begin(), s.steps.end(), [](const Step& step) { return step.op == StepOp::Combine; });
    EXPECT_NE(combine, s.steps.end());
}

TEST(GaussGrowth, FifteenDigitDecimalsStayNearTheLengthOfTheirMinors)
{
    // Kept in integers, order 4 wrote numbers of 174 digits and order 8 of
    // 654; a fraction of two minors of order n has about 30·n digits.
    for (int n = 4; n <= 8; ++n) {
        const RationalMatrix m = testing::decimalMatrix(n, 15, 14, unsigned(n));
        const Solution s = Solve(m, {MethodKind::Gauss, 0});
        const std::string where = "order " + std::to_string(n);
        testing::expectReplays(m, s, where);
        EXPECT_LE(longestNumber(s), std::size_t(32 * n + 8)) << where;
        const std::string text = SolutionText(s);
        EXPECT_EQ(occurrences(text, kFractionsFromHere), 1u) << where;
        expectFractionsToldFirst(text, where);
        // A typed decimal is never written as a fraction.
        for (const auto& row : m)
            for (const Rational& x : row)
                EXPECT_EQ(text.find(Rational(abs(x)).get_str()), std::string::npos) << where << ": " << x;
    }
}

TEST(GaussGrowth, IntegersThatStayShortStayIntegers)
{
    // Every pivot divides its column: no fraction, and nothing said.
    const RationalMatrix m = integers({{2, 4, 6}, {4, 11, 13}, {6, 15, 29}});
    const Solution s = Solve(m, {MethodKind::Gauss, 0});
    testing::expectReplays(m, s, "3 × 3");
    for (const Step& step : s.steps)
        for (const auto& row : step.matrix)
            for (const Rational& x : row)
                EXPECT_EQ(x.get_den(), 1);
    EXPECT_EQ(SolutionText(s).find(kFractionsFromHere), std::string::npos);
}

} // namespace
} // namespace kvadrik::exact
