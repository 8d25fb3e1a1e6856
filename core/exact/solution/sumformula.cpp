// The pieces of the walk's formulas: sums with their signs, the factor
// before a determinant.
#include "core/exact/solution/sumformula.h"

namespace kvadrik::exact {

Math joined(const std::vector<Math>& parts, const Math& glue)
{
    Math out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out << glue;
        out << parts[i];
    }
    return out;
}

// A term of a sum: its sign (none for the first positive term), then body.
Math signedTerm(bool first, const Rational& value, const Math& body)
{
    Math out;
    if (first) {
        if (value < 0)
            out << minusAtom();
    } else if (value < 0) {
        out << textAtom(" ") << minusAtom() << textAtom(" ");
    } else {
        out << textAtom(" + ");
    }
    return out << body;
}

// The terms' values summed as written: "−4 + 5 + 6", a subtraction of a
// negative written as an addition; a zero keeps the sign of its term
// (signs, when given: "− 0").
Math valuesSum(const std::vector<Rational>& values, Notation notation, const std::vector<int>& signs)
{
    Math out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const Rational sign = values[k] == 0 && k < signs.size() ? Rational(signs[k]) : values[k];
        out << signedTerm(k == 0, sign, {numberAtom(abs(values[k]), notation)});
    }
    return out;
}

Math equals(const Atom& symbol)
{
    Math out;
    return out << symbol << textAtom(" = ");
}

// The running factor before a determinant: nothing, "−", "1/10 · ".
Math factorBefore(const Rational& factor)
{
    Math out;
    if (factor == -1)
        out << minusAtom();
    else if (factor != 1)
        out << numberMath(factor, Notation::Fraction) << timesAtom();
    return out;
}

} // namespace kvadrik::exact
