// The split of a number text into sign, integer and fraction digits and
// exponent, and the texts that do not follow the grammar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numberscan.h"

namespace kvadrik {
namespace {

struct ScanCase {
    std::string text;
    std::string separator;
    bool follows;
    bool negative = false;
    std::string integerDigits = {};
    std::string fractionDigits = {};
    int exponent = 0;
};

TEST(NumberScan, ATextSplitsIntoItsSignDigitsAndExponent)
{
    const std::vector<ScanCase> cases = {
        {"  -003,750E+2  ", ",", true, true, "003", "750", 2},
        {"+12", ",", true, false, "12", "", 0},
        {",5", ",", true, false, "", "5", 0},
        {"-,", ",", true, true, "", "", 0},
        {"7E", ",", true, false, "7", "", 0},
        {"7e-", ",", true, false, "7", "", 0},
        {"1e-0000000499", ",", true, false, "1", "", -499},
        // The exponent's magnitude stops at the digit that brings it past 499.
        {"1E4999", ",", true, false, "1", "", 4999},
        {"1E500", ",", true, false, "1", "", 500},
        {"1E50000", ",", false},
        // A separator of two bytes, and none at all.
        {"3\u066B25", "\u066B", true, false, "3", "25", 0},
        {"3,25", "", false},
        {"3.25", ",", false},
        {"", ",", false},
        {"   ", ",", false},
        {"-", ",", false},
        {"E5", ",", false},
        {"1 2", ",", false},
        {"\t1", ",", false},
        {"1,2,3", ",", false},
        {"--1", ",", false},
        {"1E+-2", ",", false},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        const auto parts = ScanNumberText(c.text, c.separator);
        ASSERT_EQ(bool(parts), c.follows);
        if (!parts)
            continue;
        EXPECT_EQ(parts->negative, c.negative);
        EXPECT_EQ(parts->integerDigits, c.integerDigits);
        EXPECT_EQ(parts->fractionDigits, c.fractionDigits);
        EXPECT_EQ(parts->exponent, c.exponent);
    }
}

} // namespace
} // namespace kvadrik
