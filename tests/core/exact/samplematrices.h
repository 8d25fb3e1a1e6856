// Rational matrices for the solution's tests and its worst-case figures: one
// written out cell by cell, and seeded random decimals of a given length.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "core/exact/rational.h"

namespace kvadrik::exact::testing {

// 10^exponent exactly.
inline Rational tenTo(long exponent)
{
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? Rational(Integer(1), power) : Rational(power);
}

// Rows of cell texts such as "3/2" or "-1", each reduced.
inline RationalMatrix matrixOf(std::initializer_list<std::initializer_list<const char*>> rows)
{
    RationalMatrix m;
    for (const auto& row : rows) {
        std::vector<Rational> line;
        for (const char* text : row) {
            Rational x(text);
            x.canonicalize();
            line.push_back(x);
        }
        m.push_back(line);
    }
    return m;
}

// n × n entries of `digits` significant digits, fractionDigits of them after
// the point (a negative count: zeros before the point), signs and digits
// from a fixed seed.
inline RationalMatrix decimalMatrix(int n, int digits, int fractionDigits, unsigned seed)
{
    std::mt19937_64 random(seed);
    Integer tenPower;
    mpz_ui_pow_ui(tenPower.get_mpz_t(), 10, unsigned(std::abs(fractionDigits)));
    RationalMatrix m(std::size_t(n), std::vector<Rational>(std::size_t(n), Rational(0)));
    for (auto& row : m)
        for (Rational& x : row) {
            std::string text = random() % 2 ? "-" : "";
            text += char('1' + random() % 9);
            for (int d = 1; d < digits; ++d)
                text += char('0' + random() % 10);
            x = fractionDigits >= 0 ? Rational(Integer(text), tenPower) : Rational(Integer(text) * tenPower);
            x.canonicalize();
        }
    return m;
}

} // namespace kvadrik::exact::testing
