// A determinant's solution step by step, on exact rationals: elimination
// (Gauss, Bareiss), expansion along a row or a column, the rules of Sarrus and
// of triangles, and the formula of orders 1 and 2. Only the data and Solve,
// which chooses the method (each in its own file, solutionmethods.h); the
// written forms walk this data (solutionwalk.h).
#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/exact/method.h"
#include "core/exact/rational.h"

namespace kvadrik::exact {

enum class StepOp {
    Swap,    // rows row and other change places
    Add,     // row += value × other
    Scale,   // row ×= value (value ≠ 0): clearing denominators, or taking a
             // common factor out (value = 1/factor)
    Bareiss, // one fraction-free elimination step with pivot row (from 1);
             // value is the pivot
    Combine, // row = by × row + value × other (by an integer > 1), so that
             // the entry below the pivot goes without a fraction; the
             // determinant is multiplied by `by`
};

struct Step {
    StepOp op = StepOp::Swap;
    int row = 0;   // from 1
    int other = 0; // Swap, Add, Combine: the second row, from 1
    Rational value;
    Rational by = 1; // Combine: the row's own multiplier
    // Add: the column (from 1) whose pivot this addition makes ±1 (on an
    // integer matrix, so that no fraction appears); 0 for an addition that
    // clears an entry below the pivot.
    int pivotColumn = 0;
    RationalMatrix matrix; // the matrix after the step
    Rational factor;       // det(original) = factor × det(matrix)
};

// An elimination that stopped because the determinant is plainly 0: a line
// (row or column) of the matrix as it stands is zero, or a multiple of an
// earlier line.
struct LinesStop {
    bool columns = false; // the lines are columns
    int line = 0;         // from 1
    int other = 0;        // from 1, before line; 0: line is zero
    Rational times;       // line = times × other (1: they are equal)
};

// One product of a rule (Sarrus, triangles, orders 1 and 2): the cells it
// takes (row, column, from 1), its sign and its signed value.
struct Product {
    std::vector<std::pair<int, int>> cells;
    int sign = 1;
    Rational value; // sign × the product of the entries
};

struct Solution;

// One term of an expansion: (−1)^(row+col) · entry · M(row, col).
struct Term {
    int row = 0, col = 0; // from 1
    Rational entry;
    int sign = 1;
    RationalMatrix minor;
    Rational value;                     // the minor's determinant
    std::shared_ptr<Solution> solution; // how the minor was solved
};

struct Solution {
    RationalMatrix matrix;
    // The method actually used: never Auto. Orders 1 and 2 use their formula
    // under every method; kind then tells what was asked (Gauss when auto
    // was), formula says so. The minors of an expansion: Sarrus at order 3,
    // Gauss at 4 and above, Gauss with formula at 1 and 2; a minor whose
    // lines show at once that it is 0, Gauss stopped before any step.
    Method method;
    bool formula = false;
    // Why auto chose an expansion along this line, as the solution's words
    // give it (ChoiceReason, solutionwords.h), or, when that expansion would
    // not have fit and auto eliminated instead, the sentence that says so
    // (FallbackReason); empty for every other solution.
    std::string reason;

    std::vector<Step> steps;            // Gauss, Bareiss
    std::optional<int> zeroColumn;      // elimination stopped: this column (from 1)
                                        // is zero on and below the diagonal
    std::optional<LinesStop> linesStop; // elimination stopped: lines of the
                                        // matrix as it stands are dependent
    std::vector<Product> products;      // Sarrus, Triangle, formula
    std::vector<Term> terms;            // Row, Col: the nonzero terms only

    Rational determinant;
};

// Raised by Solve when its stop token asks it to stop.
struct SolveCancelled {};

// Solves m (square, order 1–25) by method. Raises ExactLimitError (from
// exactdeterminant.h) before starting when the numbers would be too long,
// SolveCancelled when stop is requested (checked between steps), and
// std::invalid_argument when methodProblem refuses the method.
Solution Solve(const RationalMatrix& m, const Method& method, std::stop_token stop = {});

} // namespace kvadrik::exact
