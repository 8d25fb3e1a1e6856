// Reading number texts exactly: the value each text denotes as a fraction,
// never through a double, and exactly the texts the 80-bit check accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/decimalseparator.h"
#include "core/exact/exactnumber.h"
#include "core/numbertext.h"
#include "tests/core/commaseparator.h"

namespace kvadrik::exact {
namespace {

using ExactNumber = kvadrik::testing::CommaSeparator;

// "p" or "p/q", reduced.
std::string fraction(const Decimal& value)
{
    // GMP leaves out a denominator of 1, so a whole value is compared as a plain integer text such
    // as "12".
    return toRational(value).get_str();
}

struct ExactCase {
    std::string text;
    std::string value; // the reduced fraction
};

TEST_F(ExactNumber, TextsDenoteTheirDecimalValuesExactly)
{
    // A lone separator, signed or not, reads as zero, and an exponent letter without digits counts
    // as exponent 0, so "1E" is 1. Tracing "1,5E-3": 15 with one place after the comma and
    // exponent -3 is 15/10000, reduced to 3/2000.
    const std::vector<ExactCase> cases = {
        {"0,1", "1/10"},
        {"1,5E-3", "3/2000"},
        {"-0", "0"},
        {"-,", "0"},
        {",", "0"},
        {"0,000", "0"},
        {",E3", "0"},
        {"5", "5"},
        {"  -5  ", "-5"},
        {"+5", "5"},
        {"5,", "5"},
        {",5", "1/2"},
        {"1,000", "1"},
        {"00012", "12"},
        {"1E3", "1000"},
        {"1e+3", "1000"},
        {"2,5E-3", "1/400"},
        {"1E", "1"},
        {"1e-", "1"},
        {"-0,75", "-3/4"},
        {"1E0000000000000000002", "100"},
        {"0,1E1", "1"},
        {"120E-1", "12"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"0,333333333333333333333", "333333333333333333333/1000000000000000000000"},
        {"1E22", "10000000000000000000000"},
        {"-1E-25", "-1/10000000000000000000000000"},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE("text [" + c.text + "]");
        const auto value = ParseExactNumber(c.text);
        // Ends the test at the first refused text, because the next line dereferences the
        // optional.
        ASSERT_TRUE(value);
        EXPECT_EQ(fraction(*value), c.value);
    }
}

// Values the 80-bit reading loses: underflow to zero, or beyond the double
// range; the exact reading keeps the power of ten.
TEST_F(ExactNumber, ExtremeExponentsKeepTheirExactPowerOfTen)
{
    struct PowerCase {
        std::string text;
        std::string mantissa;
        long exponent;
    };
    // The mantissa carries no trailing zeros; they move into the exponent. "1000E-3" is 1 with -3
    // + 3 = 0, "1,2300" is 123 with -2, and "0,00001E-4990" is 1 with -4990 - 5 = -4995.
    const std::vector<PowerCase> cases = {
        {"1E-4999", "1", -4999},
        {"-25E-4999", "-25", -4999},
        {"1E4932", "1", 4932},
        {"1E500", "1", 500},
        {"1E-400", "1", -400},
        {"0,00001E-4990", "1", -4995},
        {"1000E-3", "1", 0},
        {"1,2300", "123", -2},
        {"1" + std::string(4000, '0'), "1", 4000},
        {"0," + std::string(100000, '0') + "7", "7", -100001},
        {std::string(50000, '0') + "3", "3", 0},
    };
    for (const PowerCase& c : cases) {
        // Some texts run to 100 000 characters, so the trace gives the length and only the first
        // twenty.
        SCOPED_TRACE("text of " + std::to_string(c.text.size()) + " characters: " + c.text.substr(0, 20));
        const auto value = ParseExactNumber(c.text);
        ASSERT_TRUE(value);
        // Both parts are compared, not the value they make: 10 with exponent 1 and 1 with exponent
        // 2 are the same number, but only the second is the expected form.
        EXPECT_EQ(value->mantissa.get_str(), c.mantissa);
        EXPECT_EQ(value->exponent, c.exponent);
    }
}

TEST_F(ExactNumber, ZeroIsReadAsMantissaZeroAndExponentZero)
{
    // The list holds character pointers, so each pass builds its own string.
    for (const std::string text : {"0", "-0", "0E-4999", "-,", "0000,0000E300"}) {
        SCOPED_TRACE("text [" + text + "]");
        const auto value = ParseExactNumber(text);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->mantissa, 0);
        EXPECT_EQ(value->exponent, 0);
    }
}

TEST_F(ExactNumber, TextsThatTheCheckRefusesAreRefused)
{
    // The range is that of the 80-bit type, whose largest value is about 1.19E4932: 1E4932 is
    // read, 2E4932 is refused. A bare "E3" has no number before the exponent, whereas ",E3" is a
    // zero.
    const std::vector<std::string> refused = {"",
                                              "   ",
                                              "+",
                                              "-",
                                              "++1",
                                              "+-1",
                                              "- 5",
                                              "1.5",
                                              "1,2,3",
                                              "1 000",
                                              "E3",
                                              "1E 3",
                                              "1 E3",
                                              "1E2,5",
                                              "0x10",
                                              "12a",
                                              "INF",
                                              "NAN",
                                              "\t1",
                                              "1\t",
                                              "2E4932",
                                              "1E4933",
                                              "1E4999",
                                              "1E5000",
                                              "1E-5000",
                                              "1E999999999999",
                                              "1" + std::string(5000, '0'),
                                              "\u00A01"};
    for (const std::string& text : refused) {
        SCOPED_TRACE("text [" + text.substr(0, 30) + "]");
        EXPECT_FALSE(ParseExactNumber(text));
    }
}

TEST(ExactNumberUnderThePoint, OnlyTheSeparatorInForceIsADecimalPoint)
{
    // This test runs without the comma fixture, so it sets each separator itself and leaves the
    // point in force at its end.
    setDecimalSeparator(".");
    EXPECT_EQ(fraction(*ParseExactNumber("1.25")), "5/4");
    EXPECT_FALSE(ParseExactNumber("1,25"));
    setDecimalSeparator("\u066B"); // the Arabic decimal separator, two bytes
    EXPECT_EQ(fraction(*ParseExactNumber("1\u066B25")), "5/4");
    EXPECT_FALSE(ParseExactNumber("1.25"));
    EXPECT_FALSE(ParseExactNumber("1,25"));
    setDecimalSeparator(".");
}

// The exact value of an 80-bit number: its significand times a power of two.
Rational exactly(Extended v)
{
    int e = 0;
    // Here |v| = m · 2^e with m in [0.5, 1). Scaling m by 2^64 gives an integer that holds all 64
    // significant bits, so the cast drops nothing. For 1.25, m is 0.625 and e is 1; the
    // significand 0.625 · 2^64 divided by 2^63 is 1.25 again.
    const Extended m = std::frexp(std::fabs(v), &e);
    const auto significand = static_cast<unsigned long long>(std::ldexp(m, 64));
    // Goes through text because GMP's C++ class has no constructor from unsigned long long.
    Rational r(Integer(std::to_string(significand)));
    // GMP's shift counts are unsigned, so a negative e - 64 becomes a division by the opposite
    // power.
    if (e - 64 >= 0)
        mpq_mul_2exp(r.get_mpq_t(), r.get_mpq_t(), mp_bitcnt_t(e - 64));
    else
        mpq_div_2exp(r.get_mpq_t(), r.get_mpq_t(), mp_bitcnt_t(64 - e));
    return v < 0 ? Rational(-r) : r;
}

// Random texts from the pieces a number text is made of (and a few it is
// not): the exact reading accepts exactly what the 80-bit check accepts, and
// where the check's value is the nearest 80-bit one (few digits, a small
// power of ten), the two values lie within half a unit of the last place.
TEST(ExactNumberAgainstTheCheck, AcceptsExactlyTheTextsTheCheckAccepts)
{
    const std::vector<std::string> pieces = {
        " ",     "+",    "-",    "0",     "1",      "7",   "9",   "00", "12", "99999",    "E",  "e",        "E-", "E+",
        "E0000", "E499", "E500", "E4932", "E-4950", "E-3", "E27", ",",  ".",  "\xD9\xAB", "\t", "\xC2\xA0", "x",  "INF",
    };
    // "5" and "E" clash with a digit and the exponent letter; both readers must settle the clash
    // alike.
    const std::vector<std::string> separators = {",", ".", "\xD9\xAB", "5", "E"};
    // A fixed seed, so that a failing text comes up again on the next run.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 7);
    int accepted = 0;
    for (const std::string& separator : separators) {
        setDecimalSeparator(separator);
        for (int round = 0; round < 20000; ++round) {
            std::string text;
            for (int k = length(random); k > 0; --k)
                text += pieces[piece(random)];
            Extended approx = 0;
            const bool checked = ParseNumberText(text, approx);
            const auto exact = ParseExactNumber(text);
            ASSERT_EQ(bool(exact), checked) << "separator [" << separator << "] text [" << text << "]";
            if (!checked)
                continue;
            ++accepted;
            const Rational value = toRational(*exact);
            // Zero is checked apart, since the relative error below divides by the value.
            if (sgn(value) == 0) {
                EXPECT_EQ(approx, 0) << text;
                continue;
            }
            // Up to 19 digits fit in 64 bits, and so does 5^27, which makes 10^27 exact in the
            // 80-bit type; one multiplication or division then rounds once. GMP may count one
            // digit too many, which merely skips a text.
            if (mpz_sizeinbase(exact->mantissa.get_mpz_t(), 10) > 19 || std::labs(exact->exponent) > 27)
                continue;
            // For a value in [2^(e-1), 2^e) half a unit of the last place is 2^(e-65), at most
            // 2^-64 of the value. The error is computed in rationals, so measuring it adds no
            // rounding.
            const Rational error = abs(exactly(approx) - value) / abs(value);
            EXPECT_LE(error, Rational(1, Integer(1) << 64)) << "separator [" << separator << "] text [" << text << "]";
        }
    }
    setDecimalSeparator(".");
    // Without this, two readers that refused all 100 000 texts would pass as agreeing.
    EXPECT_GT(accepted, 1000); // the pieces do make numbers
}

} // namespace
} // namespace kvadrik::exact
