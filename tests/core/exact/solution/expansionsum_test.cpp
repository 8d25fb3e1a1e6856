// The sums of an expansion: an entry ±1 is no factor of its term ("M12",
// "−M12", never "1 · M12"), the signs folded into the terms, and the sum
// of the products written only where it says something new.
#include <gtest/gtest.h>

#include <string>

#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutiontext.h"
#include "tests/core/exact/samplematrices.h"

namespace kvadrik::exact {
namespace {

using testing::matrixOf;

TEST(ExpansionSum, AnEntryOneIsNoFactor)
{
    const struct {
        const char* name;
        RationalMatrix m;
        const char* terms;     // the line after the cofactors' names
        const char* collected; // the line after "Соберём слагаемые:"
    } cases[] = {
        {"entries 1 and −1 beside a 2", matrixOf({{"1", "-1", "2"}, {"0", "1", "-3"}, {"2", "0", "1"}}),
         "= M11 + M12 + 2 · M13\n", "Δ = 1 + 6 + 2 · (-2) = 1 + 6 - 4 = 3\n"},
        {"only entries ±1: the sum of the values is the products' sum",
         matrixOf({{"1", "1", "0"}, {"2", "3", "1"}, {"1", "0", "4"}}), "= M11 - M12\n", "Δ = 12 - 7 = 5\n"},
        {"one term −M12 of a negative minor", matrixOf({{"0", "1", "0"}, {"1", "3", "1"}, {"2", "0", "1"}}), "= -M12\n",
         "Δ = -(-1) = 1\n"},
        {"one term M11", matrixOf({{"1", "0", "0"}, {"0", "2", "1"}, {"0", "3", "4"}}), "= M11\n", "Δ = 5\n"},
        {"a first term −M11", matrixOf({{"-1", "2", "0"}, {"1", "3", "1"}, {"2", "0", "1"}}), "= -M11 - 2 · M12\n",
         "Δ = -3 - 2 · (-1) = -3 + 2 = -1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = SolutionText(Solve(c.m, {MethodKind::Row, 1}));
        EXPECT_NE(text.find(std::string("a13 · A13 ") + c.terms), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("Соберём слагаемые:\n") + c.collected), std::string::npos) << text;
        EXPECT_EQ(text.find("1 · M"), std::string::npos) << text;
    }
}

} // namespace
} // namespace kvadrik::exact
