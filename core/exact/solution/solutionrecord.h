// How the methods write down what they do: an elimination's steps, each with
// the matrix after it and the running factor, and the products of a rule.
// Every method records through these, so that every solution keeps
// det(original) = factor × det(matrix) at each step and can be replayed.
#pragma once

#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

#include "core/exact/solution/solution.h"

namespace kvadrik::exact {

// Raises SolveCancelled when stop asks for it; the methods call it between
// steps, never inside one.
void checkStop(const std::stop_token& stop);

// The gcd of the row's entries from column `from` on when they are all
// integers; 0 when one is a fraction or all are zero.
Integer integerContent(const std::vector<Rational>& row, int from);

// An elimination under way: the matrix a as it stands and the factor with
// det(original) = factor × det(a). Each operation records a step with the
// matrix after it and checks for a stop.
struct StepRecorder {
    Solution& s;
    RationalMatrix a;
    Rational factor = 1;
    const std::stop_token& stop;
    // A trial run, to see where an elimination leads: the steps are kept
    // without their matrices.
    bool dry = false;

    void record(StepOp op, int row, int other, Rational value);
    // Rows i and k change places (from 0).
    void swap(int i, int k); // NOLINT(bugprone-exception-escape): a step, not a std::swap; it records and may throw
    // Takes g out of row i (from column `from` on; the rest is zero).
    void takeOut(int i, int from, const Integer& g);
    // Row i += c × row k, from column `from` on (the rest of row k is zero);
    // pivotColumn as Step has it.
    void add(int i, int k, const Rational& c, int from, int pivotColumn = 0);
    // Row i = by × row i + c × row k, from column `from` on.
    void combine(int i, int k, const Integer& by, const Rational& c, int from);
    // Row i times the least positive integer that clears its denominators
    // (among decimals, the least power of ten); nothing when it has none.
    void clearDenominators(int i, bool decimals);
    // Stops the elimination when lines of a are plainly dependent: true
    // then, with the determinant 0.
    bool stopIfDependent();
    // The determinant of the triangular a, with the factor.
    void finish();
};

// Whether m is written in decimals: it has an entry that is no integer, and
// every entry is a decimal that ends.
bool isDecimalMatrix(const RationalMatrix& m);

// The first zero line of m, else the first line that is a multiple of an
// earlier one: rows before columns, by the later line, then the earlier one.
std::optional<LinesStop> dependentLines(const RationalMatrix& m);

// One product of a rule: sign × the entries at cells (row, column, from 1).
Product productOf(const RationalMatrix& m, std::vector<std::pair<int, int>> cells, int sign);

// The sum of the products' signed values.
Rational sumOf(const std::vector<Product>& products);

} // namespace kvadrik::exact
