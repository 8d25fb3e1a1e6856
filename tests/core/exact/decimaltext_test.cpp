// The one writer of exact numbers: the digits of a terminating rational, the
// plain and scientific forms of a digit string (trailing zeros held in the
// scale too), and the fraction for any other value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exact/decimaltext.h"

namespace kvadrik::exact {
namespace {

// p/q in lowest terms, as every value of the program is kept.
Rational reduced(long p, long q)
{
    Rational r(p, q);
    r.canonicalize();
    return r;
}

Integer fivePower(unsigned long exponent)
{
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 5, exponent);
    return power;
}

struct DigitsCase {
    Rational value;
    bool terminates;
    DecimalDigits digits;
};

TEST(DecimalText, ATerminatingValueGivesEveryDigitAndItsScale)
{
    const std::vector<DigitsCase> cases = {
        {Rational(0), true, {false, "0", 0}},
        {Rational(1200), true, {false, "1200", 0}},
        {Rational(-15, 4), true, {true, "375", 2}},
        {Rational(1, 1024), true, {false, "9765625", 10}},
        {Rational(3, 3125), true, {false, "96", 5}},
        {Rational(1, 3), false, {}},
        {reduced(-7, 40 * 3), false, {}},
        // A long power of five, found by its length, and ones that only
        // look like it: one five too few or too many beside another factor.
        // 7 / (4 · 5^3000) = 7 · 2^2998 / 10^3000.
        {Rational(Integer(7), fivePower(3000) * 4), true, {false, Integer(Integer(7) << 2998).get_str(), 3000}},
        {Rational(Integer(1), fivePower(3000) * 3), false, {}},
        {Rational(Integer(1), fivePower(3000) * 7), false, {}},
    };
    for (const DigitsCase& c : cases) {
        SCOPED_TRACE(c.value.get_str());
        const auto digits = decimalDigits(c.value);
        ASSERT_EQ(bool(digits), c.terminates);
        if (!digits)
            continue;
        EXPECT_EQ(digits->negative, c.digits.negative);
        EXPECT_EQ(digits->digits, c.digits.digits);
        EXPECT_EQ(digits->scale, c.digits.scale);
    }
}

struct FormCase {
    DecimalDigits form;
    std::string plain;
    std::string scientific;
};

TEST(DecimalText, DigitsAreWrittenPlainlyOrScientificallyWithTheSeparatorGiven)
{
    const std::vector<FormCase> cases = {
        {{false, "1", 0}, "1", "1E0"},
        {{true, "375", 2}, "-3,75", "-3,75E0"},
        {{false, "12", 5}, "0,00012", "1,2E-4"},
        {{false, "12", 2}, "0,12", "1,2E-1"},
        // A negative scale: zeros beyond the digits, as a rounding leaves them.
        {{false, "1", -15}, "1000000000000000", "1E15"},
        {{true, "123", -2}, "-12300", "-1,23E4"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(plainDecimalText(c.form, ","), c.plain);
        EXPECT_EQ(scientificDecimalText(c.form, ","), c.scientific);
    }
}

TEST(DecimalText, FortyCharactersStayPlainAndTheSeparatorCountsAsOne)
{
    // 0,ddd… with 38 digits is 40 characters; with 39 it is 41.
    const Rational forty(Integer(1), Integer("1" + std::string(38, '0')));
    const Rational fortyOne(Integer(1), Integer("1" + std::string(39, '0')));
    EXPECT_EQ(*decimalText(forty, ","), "0," + std::string(37, '0') + "1");
    EXPECT_EQ(*decimalText(fortyOne, ","), "1E-39");
    // A separator of two bytes is still one character.
    EXPECT_EQ(*decimalText(forty, "\u066B"), "0\u066B" + std::string(37, '0') + "1");
    // An integer is written in full, however long.
    const Rational big(Integer("1" + std::string(60, '0')));
    EXPECT_EQ(*decimalText(big, ","), "1" + std::string(60, '0'));
    EXPECT_FALSE(decimalText(Rational(2, 3), ","));
}

TEST(DecimalText, AValueThatDoesNotTerminateIsWrittenAsAReducedFraction)
{
    EXPECT_EQ(exactNumberText(reduced(-2, 6), ","), "-1/3");
    EXPECT_EQ(exactNumberText(reduced(-6, 4), ","), "-1,5");
    EXPECT_EQ(fractionText(reduced(-6, 4)), "-3/2");
    EXPECT_EQ(fractionText(Rational(2)), "2");
}

} // namespace
} // namespace kvadrik::exact
