// Multipliers and factors with many zeros: a power of ten as 10^k from
// 10^4, an integer followed by six zeros or more as m · 10^k, in a
// denominator in parentheses ("1/(5 · 10^11)"); shorter ones in full.
#include <gtest/gtest.h>

#include <string>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {
namespace {

std::string written(const Math& math)
{
    std::string out;
    for (const Atom& a : math) {
        switch (a.kind) {
        case Atom::Kind::Number:
            out += FormOf(a.value, a.notation, ".").text;
            break;
        case Atom::Kind::Times:
            out += " · ";
            break;
        case Atom::Kind::Minus:
            out += "-";
            break;
        case Atom::Kind::Power:
            out += "^" + a.text;
            break;
        default:
            out += a.text;
        }
    }
    return out;
}

TEST(NumberMath, ZerosAsPowersOfTen)
{
    const struct {
        const char* value;
        Notation notation;
        const char* expected;
    } cases[] = {
        {"10000", Notation::Fraction, "10^4"},
        {"1000", Notation::Fraction, "1000"},
        {"120000", Notation::Fraction, "120000"},
        {"3000000", Notation::Fraction, "3 · 10^6"},
        {"-1/100000000000000", Notation::Fraction, "-1/10^14"},
        {"1/500000000000", Notation::Fraction, "1/(5 · 10^11)"},
        {"-1/1500000000000", Notation::Fraction, "-1/(15 · 10^11)"},
        {"7/100000", Notation::Fraction, "7/10^5"},
        {"7/100000", Notation::Exact, "0.00007"},
        {"3/20000000", Notation::Exact, "0.00000015"},
        {"1/20000", Notation::Fraction, "1/20000"},
        {"2/3", Notation::Fraction, "2/3"},
    };
    for (const auto& c : cases) {
        Rational value(c.value);
        value.canonicalize();
        EXPECT_EQ(written(numberMath(value, c.notation)), c.expected) << c.value;
    }
}

} // namespace
} // namespace kvadrik::exact
