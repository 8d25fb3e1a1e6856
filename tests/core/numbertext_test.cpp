// The number text operations: which typed texts pass the check and with
// which 80-bit value, the result texts, and the traps where the classic
// conversions of the C library would give something else.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/decimalseparator.h"
#include "core/errors.h"
#include "core/numbertext.h"
#include "core/powersoften.h"
#include "tests/core/commaseparator.h"

namespace kvadrik {
namespace {

using NumberText = testing::CommaSeparator;

// Equal as 80-bit values, the sign of a zero included.
::testing::AssertionResult sameValue(Extended actual, Extended expected)
{
    if (actual == expected && std::signbit(actual) == std::signbit(expected))
        return ::testing::AssertionSuccess();
    char text[160];
    std::snprintf(text, sizeof text, "value %La, expected %La", actual, expected);
    return ::testing::AssertionFailure() << text;
}

struct CellCase {
    std::string typed;
    std::string normalized;
    bool passes;
    Extended value;
};

constexpr bool kFails = false;
constexpr bool kPasses = true;

// The typed text goes through the normalization, the check and the strict
// conversion as the sheet's check and the calculate command use them.
void expectCells(const std::vector<CellCase>& cases)
{
    for (const CellCase& cell : cases) {
        SCOPED_TRACE("typed [" + cell.typed + "]");
        const std::string normalized = DotsToCommas(cell.typed);
        EXPECT_EQ(normalized, cell.normalized);
        Extended value = 12345;
        ASSERT_EQ(ParseNumberText(normalized, value), cell.passes);
        if (cell.passes) {
            EXPECT_TRUE(sameValue(value, cell.value));
            EXPECT_TRUE(sameValue(NumberFromText(normalized), cell.value));
        } else {
            EXPECT_THROW(NumberFromText(normalized), EConvertError);
        }
    }
}

TEST_F(NumberText, CellTextsUnderTheCommaSeparatorPassWithTheirValues)
{
    expectCells({
        {"5", "5", kPasses, 5},
        {" 5", " 5", kPasses, 5},
        {"5 ", "5 ", kPasses, 5},
        {"  -5  ", "  -5  ", kPasses, -5},
        {"+5", "+5", kPasses, 5},
        {"- 5", "- 5", kFails, 0},
        {"1.5", "1,5", kPasses, 1.5L},
        {"1,5", "1,5", kPasses, 1.5L},
        {".5", ",5", kPasses, 0.5L},
        {"5.", "5,", kPasses, 5},
        {".", ",", kPasses, 0},
        {"-.", "-,", kPasses, -0.0L},
        {"1.2.3", "1,2,3", kFails, 0},
        {"1,000", "1,000", kPasses, 1},
        {"1 000", "1 000", kFails, 0},
        {"1E3", "1E3", kPasses, 1000},
        {"1e3", "1e3", kPasses, 1000},
        {"1E+3", "1E+3", kPasses, 1000},
        {"2.5E-3", "2,5E-3", kPasses, 2.5e-3L},
        {"1E", "1E", kPasses, 1},
        {"1e+", "1e+", kPasses, 1},
        {"1e-", "1e-", kPasses, 1},
        {"E3", "E3", kFails, 0},
        {".E3", ",E3", kPasses, 0},
        {"1E 3", "1E 3", kFails, 0},
        {"1 E3", "1 E3", kFails, 0},
        {"1E2.5", "1E2,5", kFails, 0},
        {"", "", kFails, 0},
        {"   ", "   ", kFails, 0},
        {"+", "+", kFails, 0},
        {"-", "-", kFails, 0},
        {"++1", "++1", kFails, 0},
        {"+-1", "+-1", kFails, 0},
        {"0x10", "0x10", kFails, 0},
        {"12a", "12a", kFails, 0},
        {"INF", "INF", kFails, 0},
        {"NAN", "NAN", kFails, 0},
        {"\t1", "\t1", kFails, 0},
        {"1\t", "1\t", kFails, 0},
        {"00012", "00012", kPasses, 12},
        {"1E0000000000000000002", "1E0000000000000000002", kPasses, 100},
        {"123456789012345678901234567890", "123456789012345678901234567890", kPasses, 0xc.77487fb61b9f076p+93L},
        {"1E500", "1E500", kPasses, 1e500L},
        {"1E0500", "1E0500", kPasses, 1e500L},
        {"1E4932", "1E4932", kPasses, 1e4932L},
        {"-1E4932", "-1E4932", kPasses, -1e4932L},
        {"2E4932", "2E4932", kFails, 0},
        {"1E4933", "1E4933", kFails, 0},
        {"1E4999", "1E4999", kFails, 0},
        {"1E5000", "1E5000", kFails, 0},
        {"1E-400", "1E-400", kPasses, 1e-400L},
        {"1E-4999", "1E-4999", kPasses, 0},
        {"1E-5000", "1E-5000", kFails, 0},
    });
}

// With "." as the separator a typed point stays a point, so fractions can be
// typed; a comma is then no decimal point at all.
TEST_F(NumberText, CellTextsUnderThePointSeparatorKeepTheirPoint)
{
    setDecimalSeparator(".");
    expectCells({
        {"1.5", "1.5", kPasses, 1.5L},
        {"1,5", "1,5", kFails, 0},
        {".", ".", kPasses, 0},
        {"-.5", "-.5", kPasses, -0.5L},
        {"15", "15", kPasses, 15},
        {"-7", "-7", kPasses, -7},
        {"1E3", "1E3", kPasses, 1000},
        {"1e-3", "1e-3", kPasses, 1e-3L},
        {"2.5E-3", "2.5E-3", kPasses, 2.5e-3L},
        {"1.2.3", "1.2.3", kFails, 0},
    });
}

TEST_F(NumberText, AMultiByteSeparatorIsTypedAsAPointAndMatchedWhole)
{
    setDecimalSeparator("\u066B"); // Arabic decimal separator, two bytes
    expectCells({
        {"1.5", "1\u066B5", kPasses, 1.5L},
        {"1\u066B5", "1\u066B5", kPasses, 1.5L},
        {"1,5", "1,5", kFails, 0},
        {"\u066B", "\u066B", kPasses, 0},
        {"1\xD9", "1\xD9", kFails, 0},
        {"1\xD9"
         "5",
         "1\xD9"
         "5",
         kFails, 0},
        {"-.E-1",
         "-\u066B"
         "E-1",
         kPasses, -0.0L},
    });
    EXPECT_EQ(NumberToText(-2.5),
              "-2\u066B"
              "5");
    EXPECT_EQ(NumberToText(1e-300 * 1.5),
              "1\u066B"
              "5E-300");

    setDecimalSeparator("\u2396"); // three bytes
    EXPECT_EQ(DotsToCommas("-3.25"),
              "-3\u2396"
              "25");
    EXPECT_EQ(NumberFromText("-3\u2396"
                             "25"),
              -3.25L);
    EXPECT_EQ(NumberToText(1.0 / 3),
              "0\u2396"
              "333333333333333");
}

TEST_F(NumberText, TheStrictConversionNamesTheTextItRefuses)
{
    const std::string texts[] = {"1E5000", "", "  ", "12a", "\u0434\u0432\u0430"};
    for (const std::string& text : texts) {
        try {
            NumberFromText(text);
            ADD_FAILURE() << "no error for [" << text << "]";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid floating point value");
        }
    }
}

struct ResultCase {
    double value;
    const char* text; // written with "," for the separator
};

const ResultCase kResultCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1, "1"},
    {-2.5, "-2,5"},
    {100, "100"},
    {12345.678, "12345,678"},
    {1.0 / 3, "0,333333333333333"},
    {2.0 / 3, "0,666666666666667"},
    {0.1 + 0.2, "0,3"},
    {1.0 / 7, "0,142857142857143"},
    {22.0 / 7, "3,14285714285714"},
    {0.0001, "0,0001"},
    {0x1.a36e2eb1c432cp-14, "0,0001"}, // the largest double below 0.0001
    {0.00012345, "0,00012345"},
    {0.00001, "1E-5"},
    {-0.00001, "-1E-5"},
    {1e-20, "1E-20"},
    {1e14, "100000000000000"},
    {999999999999999.0, "999999999999999"},
    {99999999999999.98, "100000000000000"},
    {100000000000000.5, "100000000000001"},
    {222222222222222.5, "222222222222223"},
    {999999999999999.9, "1E15"},
    {1e15, "1E15"},
    {1000000000000001.0, "1E15"},
    {1234567890123456.0, "1,23456789012346E15"},
    {1e16, "1E16"},
    {123456789012345678.0, "1,23456789012346E17"},
    {1.5e300, "1,5E300"},
    {-1.5e-300, "-1,5E-300"},
    {-1e100 / 3, "-3,33333333333333E99"},
    {9.95e-265, "9,95E-265"},
    {DBL_MAX, "1,79769313486232E308"},
    {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
    {-std::numeric_limits<double>::denorm_min(), "-4,94065645841247E-324"},
};

class ResultText : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { setDecimalSeparator(GetParam()); }
    void TearDown() override { setDecimalSeparator("."); }
};

TEST_P(ResultText, ShowsFifteenDigitsWithTheSeparatorInForce)
{
    const std::string separator = GetParam();
    for (const ResultCase& result : kResultCases) {
        std::string expected;
        for (const char c : std::string(result.text))
            expected += c == ',' ? separator : std::string(1, c);
        char shown[40];
        std::snprintf(shown, sizeof shown, "%a", result.value);
        EXPECT_EQ(NumberToText(result.value), expected) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(CommaAndPoint, ResultText, ::testing::Values(",", "."),
                         [](const auto& test) { return std::string(test.param[0] == ',' ? "Comma" : "Point"); });

// The decimal exponent is first guessed from the binary one with a division
// that must round down for negative exponents too; truncating it towards zero
// leaves a leading zero digit for these values ("0,995E-264").
TEST_F(NumberText, TheExponentGuessOfTinyResultsRoundsTowardsMinusInfinity)
{
    EXPECT_EQ(NumberToText(9.95e-265), "9,95E-265");
    EXPECT_EQ(NumberToText(-9.95e-265), "-9,95E-265");
    EXPECT_EQ(NumberToText(9.99e-206), "9,99E-206");
}

// Not printf's "%.15g": the value is first scaled to an 18-digit integer by
// rounded steps, and the sixteenth of those digits alone decides.
TEST_F(NumberText, TheResultRoundsOnTheSixteenthOfEighteenDigitsUnlikePrintf)
{
    // Exactly 1.673124578617044999617…: "%.15g" gives 1.67312457861704.
    EXPECT_EQ(NumberToText(0x1.ac51e4734b42ep+0), "1,67312457861705");
    // Exactly 1.869157272809994996…: the carry runs through the nines.
    EXPECT_EQ(NumberToText(0x1.de81174dccaaap+0), "1,86915727281");
    // Exact ties round away from zero, not to even.
    EXPECT_EQ(NumberToText(100000000000000.5), "100000000000001");
    EXPECT_EQ(NumberToText(-222222222222222.5), "-222222222222223");
    // The notation follows the rounded form.
    EXPECT_EQ(NumberToText(999999999999999.9), "1E15");
    EXPECT_EQ(NumberToText(0x1.a36e2eb1c432cp-14), "0,0001");
    EXPECT_EQ(NumberToText(0x1.4f8b588e368f0p-17), "1E-5");
}

TEST_F(NumberText, ANegativeZeroIsParsedKeepingItsSignAndShownAsZero)
{
    EXPECT_TRUE(sameValue(NumberFromText("-0"), -0.0L));
    EXPECT_TRUE(sameValue(NumberFromText("-0,0E7"), -0.0L));
    EXPECT_TRUE(sameValue(NumberFromText("-1E-4999"), -0.0L));
    EXPECT_EQ(NumberToText(-0.0), "0");
    EXPECT_EQ(NumberToText(static_cast<double>(NumberFromText("-,"))), "0");
}

// Not strtold: only the space is a blank, no words or hexadecimal, and every
// digit goes into one integer with a rounding at each step.
TEST_F(NumberText, TheCheckAcceptsLessThanStrtold)
{
    const char* refused[] = {
        "\n1", "1\n",    "\v1",   "\f1",  "\r1",  "1\r",  "\u00A01", "1\xC2\xA0", "inf",    "-INF", "Infinity",
        "nan", "NaN(1)", "0x1p3", "0X10", "0x,8", "1e3e", "1E+-3",   "1,5,",      "\u0661", // Arabic-Indic one
    };
    Extended value;
    for (const char* text : refused)
        EXPECT_FALSE(ParseNumberText(text, value)) << "[" << text << "]";
}

TEST_F(NumberText, EveryDigitCountsSoALongNumberIsNotTheNearestValue)
{
    // The nearest 80-bit value is one unit of the last place higher.
    const Extended parsed = NumberFromText("123456789012345678901234567890");
    EXPECT_TRUE(sameValue(parsed, 0xc.77487fb61b9f076p+93L));
    EXPECT_NE(parsed, 123456789012345678901234567890.0L);

    // Zeros after the separator still go into the integer: with 4900 of them
    // the roundings of N and of the scaling leave a value just off 1, and
    // with 5000 N overflows, so the text is not a number.
    Extended value;
    EXPECT_TRUE(ParseNumberText("1," + std::string(4900, '0'), value));
    EXPECT_TRUE(sameValue(value, 0x8.000000000000002p-3L));
    EXPECT_FALSE(ParseNumberText("1," + std::string(5000, '0'), value));
    // Leading zeros leave the integer at zero, however many there are.
    EXPECT_TRUE(ParseNumberText(std::string(100000, '0') + "7", value));
    EXPECT_TRUE(sameValue(value, 7));
}

TEST_F(NumberText, TheExponentStopsAtItsFirstDigitReachingFiveHundred)
{
    Extended value;
    EXPECT_TRUE(ParseNumberText("1E0000499", value));
    EXPECT_TRUE(sameValue(value, 1e499L));
    EXPECT_TRUE(ParseNumberText("5E-4950", value));
    EXPECT_GT(value, 0);
    EXPECT_FALSE(ParseNumberText("1E49999", value)); // 4999 read, a 9 left
    EXPECT_FALSE(ParseNumberText("0E99999", value)); // a zero is no exception
    EXPECT_TRUE(ParseNumberText("0E4999", value));
    EXPECT_TRUE(sameValue(value, 0));
}

// Pasted texts: each answer comes from one pass or less.
TEST_F(NumberText, HugeTextsAreAnsweredAndJudgedByTheSameRules)
{
    Extended value;
    EXPECT_FALSE(ParseNumberText(std::string(1 << 20, '7'), value));
    EXPECT_TRUE(ParseNumberText(std::string(1 << 20, '0'), value));
    EXPECT_FALSE(ParseNumberText("1" + std::string(9999, '3'), value));
    EXPECT_TRUE(ParseNumberText("1E" + std::string(100000, '0') + "1", value));
    EXPECT_TRUE(sameValue(value, 10));
    EXPECT_FALSE(ParseNumberText("1E" + std::string(100000, '9'), value));
    EXPECT_TRUE(ParseNumberText("," + std::string(1 << 20, '0') + "1", value));
    EXPECT_TRUE(sameValue(value, 0));
    EXPECT_EQ(DotsToCommas(std::string(1 << 20, '.')), std::string(1 << 20, ','));
}

TEST_F(NumberText, ScalingUsesTheTablesUpToTheirEndAndGivesZeroBeyond)
{
    EXPECT_TRUE(sameValue(scaleByPowerOfTen(3, 0), 3));
    EXPECT_TRUE(sameValue(scaleByPowerOfTen(1, 27), 1e27L));
    EXPECT_TRUE(sameValue(scaleByPowerOfTen(1, -27), 1e-27L));
    EXPECT_TRUE(sameValue(scaleByPowerOfTen(1, 4932), 1e4932L));
    EXPECT_GT(scaleByPowerOfTen(1e4932L, -5119), 0);
    EXPECT_TRUE(sameValue(scaleByPowerOfTen(1e4932L, -5120), 0));
    EXPECT_TRUE(sameValue(scaleByPowerOfTen(-1e4932L, -100000), -0.0L));
    EXPECT_TRUE(std::isinf(scaleByPowerOfTen(1, 4933)));
    EXPECT_TRUE(std::isinf(scaleByPowerOfTen(1, std::numeric_limits<long long>::max())));
    EXPECT_TRUE(sameValue(scaleByPowerOfTen(0, std::numeric_limits<long long>::max()), 0));
}

// Every finite double has a text of at most 22 characters that the check
// takes back to within the fifteenth digit.
TEST_F(NumberText, ResultTextsAreShortAndParseBackAcrossTheDoubleRange)
{
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        for (const double mantissa : {1.0, 1.1, 1.2345678901234567, 1.5, 1.9999999999999998}) {
            for (const double sign : {1.0, -1.0}) {
                const double value = sign * std::ldexp(mantissa, exponent);
                if (value == 0)
                    continue;
                const std::string text = NumberToText(value);
                ASSERT_LE(text.size(), 22u) << text;
                Extended back;
                ASSERT_TRUE(ParseNumberText(text, back)) << text;
                EXPECT_LE(std::fabs(back - value), 1e-14L * std::fabs(value)) << text;
            }
        }
    }
}

TEST_F(NumberText, InfinitiesAndNanHaveTheirWords)
{
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberToText(infinity), "INF");
    EXPECT_EQ(NumberToText(-infinity), "-INF");
    EXPECT_EQ(NumberToText(std::nan("")), "NAN");
    EXPECT_EQ(NumberToText(-std::nan("")), "NAN");
}

} // namespace
} // namespace kvadrik
