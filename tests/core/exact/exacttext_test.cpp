// The texts of an exact value: every digit, the 40-character rule, the
// scientific form, the correctly rounded 15 digits and the difference line.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/decimalseparator.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exacttext.h"
#include "tests/core/commaseparator.h"

namespace kvadrik::exact {
namespace {

using ExactText = kvadrik::testing::CommaSeparator;

// The value of a text written with "." and an optional exponent, read as the
// cells are read.
Rational value(const std::string& text)
{
    const std::string separator = decimalSeparator();
    setDecimalSeparator(".");
    const auto decimal = ParseExactNumber(text);
    setDecimalSeparator(separator);
    EXPECT_TRUE(decimal) << text;
    return decimal ? toRational(*decimal) : Rational(0);
}

struct TextCase {
    std::string value;   // as a cell text with "."
    std::string exact;   // under the separator ","
    std::string rounded; // empty: no rounding line
};

TEST_F(ExactText, ValuesAreWrittenWithEveryDigitAndRoundedTo15WhereLonger)
{
    const std::vector<TextCase> cases = {
        {"0", "0", ""},
        {"-0", "0", ""},
        {"-3.75", "-3,75", ""},
        {"1200", "1200", ""},
        {"0.00012", "0,00012", ""},
        {"1E-20", "0,00000000000000000001", ""},
        // An integer is written in full, however long.
        {"1E60", "1" + std::string(60, '0'), ""},
        {"-123456789012345678901234567890123456789012345", "-123456789012345678901234567890123456789012345",
         "-1,23456789012346E44"},
        // 40 characters plainly, 41 in the scientific form with every digit.
        {"0.12345678901234567890123456789012345678", "0,12345678901234567890123456789012345678", "0,123456789012346"},
        // The sign is one of the forty.
        {"-0.12345678901234567890123456789012345678", "-1,2345678901234567890123456789012345678E-1",
         "-0,123456789012346"},
        {"-0.1234567890123456789012345678901234567", "-0,1234567890123456789012345678901234567", "-0,123456789012346"},
        {"0.123456789012345678901234567890123456789", "1,23456789012345678901234567890123456789E-1",
         "0,123456789012346"},
        {"1E-39", "1E-39", ""},
        {"1E-38", "0,00000000000000000000000000000000000001", ""},
        {"-2.5E-4999", "-2,5E-4999", ""},
        {"1234567890123456789012345678901234567890.5", "1,2345678901234567890123456789012345678905E39",
         "1,23456789012346E39"},
        // The 15-digit form is correctly rounded: carries, ties away from
        // zero, and a 16th digit of 4 followed by more digits.
        {"9.99999999999999950", "9,9999999999999995", "10"},
        {"-9.99999999999999950", "-9,9999999999999995", "-10"},
        {"0.1000000000000005", "0,1000000000000005", "0,100000000000001"},
        {"0.10000000000000049999", "0,10000000000000049999", "0,1"},
        {"999999999999999.5", "999999999999999,5", "1E15"},
        {"0.000099999999999999999", "0,000099999999999999999", "0,0001"},
        {"0.0000123456789012345678", "0,0000123456789012345678", "1,23456789012346E-5"},
        {"1234567890123456", "1234567890123456", "1,23456789012346E15"},
        {"1234567890123450", "1234567890123450", ""},
        {"123456789012345", "123456789012345", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE("value " + c.value);
        const ExactReport report = DescribeExact(value(c.value), std::nullopt);
        EXPECT_EQ(report.exact, c.exact);
        if (c.rounded.empty())
            EXPECT_FALSE(report.rounded);
        else
            EXPECT_EQ(report.rounded.value_or("(none)"), c.rounded);
    }
}

TEST_F(ExactText, ThePlainTextAlwaysHasThePoint)
{
    EXPECT_EQ(PlainExactText(value("-3.75")), "-3.75");
    EXPECT_EQ(PlainExactText(value("1E30")), "1" + std::string(30, '0'));
    EXPECT_EQ(PlainExactText(value("1.5E-60")), "1.5E-60");
    EXPECT_EQ(DescribeExact(value("-3.75"), std::nullopt).exact, "-3,75");
}

TEST(ExactTextUnderOtherSeparators, TheSeparatorInForceIsWritten)
{
    setDecimalSeparator("\u066B");
    EXPECT_EQ(DescribeExact(value("-3.75"), std::nullopt).exact, "-3\u066B75");
    // The two-byte separator counts as one character of the forty.
    EXPECT_EQ(DescribeExact(value("0.12345678901234567890123456789012345678"), std::nullopt).exact,
              "0\u066B12345678901234567890123456789012345678");
    setDecimalSeparator(".");
    EXPECT_EQ(DescribeExact(value("-3.75"), std::nullopt).exact, "-3.75");
}

TEST_F(ExactText, FractionsWithOtherDenominatorsAreToldExactlyAndRounded)
{
    EXPECT_EQ(DescribeExact(Rational(-1, 3), std::nullopt).exact, "-1/3");
    EXPECT_EQ(DescribeExact(Rational(-1, 3), std::nullopt).rounded, "-0,333333333333333");
    EXPECT_EQ(DescribeExact(Rational(2, 3), std::nullopt).rounded, "0,666666666666667");
}

struct DifferenceCase {
    std::string exact;
    std::optional<Real> approx;
    std::string line;
};

TEST_F(ExactText, TheDifferenceLineTellsHowFarThe80BitResultIs)
{
    const std::vector<DifferenceCase> cases = {
        {"-3.75", -3.75, "80-битный результат точен"},
        {"0", 0.0, "80-битный результат точен"},
        {"0", -0.0, "80-битный результат точен"},
        {"2", 2.0000000000000004, "80-битный результат отличается на 4,44E-16 (относительно 2,22E-16)"},
        {"0.1", 0.1, "80-битный результат отличается на 5,55E-18 (относительно 5,55E-17)"},
        {"0", 1e-300, "80-битный результат отличается на 1E-300"},
        {"1E-400", 0.0, "80-битный результат отличается на 1E-400 (относительно 1)"},
        {"1000", 1001, "80-битный результат отличается на 1 (относительно 0,001)"},
        {"3", 2.5, "80-битный результат отличается на 0,5 (относительно 0,167)"},
        {"1E20", 1.5e20, "80-битный результат отличается на 5E19 (относительно 0,5)"},
        {"7", std::nullopt, "80-битный расчёт переполнился"},
        {"1E400", std::numeric_limits<Real>::infinity(), "80-битный расчёт переполнился"},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE("exact " + c.exact);
        EXPECT_EQ(DescribeExact(value(c.exact), c.approx).difference, c.line);
    }
}

// A value below 10^-4999 is written with an exponent that the cell grammar
// does not read (it stops at 500 and leaves a digit over).
bool beyondTheGrammar(const std::string& text)
{
    const std::size_t e = text.find("E-");
    return e != std::string::npos && std::stol(text.substr(e + 2)) >= 5000;
}

TEST_F(ExactText, ValuesBelowTheGrammarsLeastExponentAreStillWritten)
{
    EXPECT_EQ(DescribeExact(value("0.5E-4999"), std::nullopt).exact, "5E-5000");
    EXPECT_EQ(PlainExactText(value("-0.00000000012E-4999")), "-1.2E-5009");
    EXPECT_TRUE(beyondTheGrammar("5E-5000"));
    EXPECT_FALSE(ParseExactNumber("5E-5000"));
}

// Random cell texts: the exact text of each value, read back under the same
// separator, is that value again, and so is the plain text under "."; a text
// that does not read back is one beyond the grammar's exponents.
TEST(ExactTextRoundTrip, EveryValueReadsBackFromItsOwnTexts)
{
    const std::vector<std::string> pieces = {
        "0",         "1",   "5",   "9",    "00",   "12",    "99999",
        "123456789", "E",   "E-",  "E+",   "E499", "E4932", "E-4950",
        "E-3",       "E27", "E40", "E-41", "-",    ",",     "000000000000000000000",
    };
    std::mt19937 random(40);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 8);
    int checked = 0;
    for (const std::string separator : {",", "\u066B"}) {
        for (int round = 0; round < 20000; ++round) {
            setDecimalSeparator(",");
            std::string text;
            for (int k = length(random); k > 0; --k)
                text += pieces[piece(random)];
            const auto decimal = ParseExactNumber(text);
            if (!decimal)
                continue;
            ++checked;
            const Rational v = toRational(*decimal);
            setDecimalSeparator(separator);
            const std::string exact = DescribeExact(v, std::nullopt).exact;
            const auto again = ParseExactNumber(exact);
            if (again)
                EXPECT_EQ(toRational(*again), v) << text << " -> " << exact;
            else
                EXPECT_TRUE(beyondTheGrammar(exact)) << text << " -> " << exact;
            setDecimalSeparator(".");
            const std::string plain = PlainExactText(v);
            const auto plainAgain = ParseExactNumber(plain);
            if (plainAgain)
                EXPECT_EQ(toRational(*plainAgain), v) << text << " -> " << plain;
            else
                EXPECT_TRUE(beyondTheGrammar(plain)) << text << " -> " << plain;
        }
    }
    setDecimalSeparator(".");
    EXPECT_GT(checked, 1000);
}

} // namespace
} // namespace kvadrik::exact
