// The step recorder and the products that every method writes its work with.
#include "core/exact/solution/solutionrecord.h"

#include <algorithm>

namespace kvadrik::exact {

void checkStop(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw SolveCancelled{};
}

// The gcd starts at 0 because gcd(0, x) is |x|: entries 4, -6, 0 give 2, with no sign. A result of
// 0 also covers `from` past the end, so a caller must test for it before dividing.
Integer integerContent(const std::vector<Rational>& row, int from)
{
    Integer g = 0;
    for (std::size_t j = std::size_t(from); j < row.size(); ++j) {
        if (row[j].get_den() != 1)
            return 0;
        mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), row[j].get_num_mpz_t());
    }
    return g;
}

// Copies a and factor as they stand, so an operation must update both before it calls this. Row
// numbers arrive counted from 1; other is 0 when no second row takes part.
void StepRecorder::record(StepOp op, int row, int other, Rational value)
{
    Step step;
    step.op = op;
    step.row = row;
    step.other = other;
    step.value = std::move(value);
    if (!dry)
        step.matrix = a;
    step.factor = factor;
    s.steps.push_back(std::move(step));
    // The step is already stored when this throws, so a, factor and s.steps still agree.
    checkStop(stop);
}

void StepRecorder::swap(int i, int k) // NOLINT(bugprone-exception-escape): see the declaration
{
    std::swap(a[i], a[k]);
    factor = -factor;
    record(StepOp::Swap, k + 1, i + 1, 0);
}

// g must be nonzero and divide each entry, and the entries must be integers: mpz_divexact gives a
// right result for exact division only, and the denominators are left alone. Row (4, -6) with g =
// 2 becomes (2, -3), factor doubles, and the step keeps the row's multiplier, 1/2.
void StepRecorder::takeOut(int i, int from, const Integer& g)
{
    for (std::size_t j = std::size_t(from); j < a[i].size(); ++j)
        mpz_divexact(a[i][j].get_num_mpz_t(), a[i][j].get_num_mpz_t(), g.get_mpz_t());
    factor *= g;
    record(StepOp::Scale, i + 1, 0, Rational(1) / Rational(g));
}

// This leaves the determinant unchanged, so factor stays. c is read again for each column and must
// not refer to an entry of row i, which the loop changes.
void StepRecorder::add(int i, int k, const Rational& c, int from, int pivotColumn)
{
    for (std::size_t j = std::size_t(from); j < a[i].size(); ++j)
        if (a[k][j] != 0)
            a[i][j] += c * a[k][j];
    record(StepOp::Add, i + 1, k + 1, c);
    s.steps.back().pivotColumn = pivotColumn;
}

// Scaling row i multiplies the determinant by `by`, so factor is divided by it and `by` must not
// be 0. Entries of row i left of `from` are not scaled and must be zero. With by = 2 and c = -3,
// row (3, 5) and row k (2, 1) give (0, 7).
void StepRecorder::combine(int i, int k, const Integer& by, const Rational& c, int from)
{
    for (std::size_t j = std::size_t(from); j < a[i].size(); ++j) {
        a[i][j] *= by;
        if (a[k][j] != 0)
            a[i][j] += c * a[k][j];
    }
    factor /= by;
    record(StepOp::Combine, i + 1, k + 1, c);
    s.steps.back().by = by;
}

void StepRecorder::clearDenominators(int i, bool decimals)
{
    Integer d = 1;
    for (const Rational& x : a[i])
        mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), x.get_den_mpz_t());
    if (d == 1)
        return;
    // Decimals are multiplied by a power of ten, as by hand; a common factor
    // left is taken out after.
    Integer rest = d;
    // mpz_remove returns how many times the prime went in, so rest ends as 1 only if d has no
    // other primes. For 1/4 and 1/5, d is 20, twos 2 and fives 1, so decimals use 10^2 and become
    // 25 and 20.
    const unsigned long twos = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), Integer(2).get_mpz_t());
    const unsigned long fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), Integer(5).get_mpz_t());
    if (decimals && rest == 1)
        mpz_ui_pow_ui(d.get_mpz_t(), 10, std::max(twos, fives));
    for (Rational& x : a[i])
        x *= d;
    factor /= d;
    record(StepOp::Scale, i + 1, 0, Rational(d));
}

bool isDecimalMatrix(const RationalMatrix& m)
{
    bool anyFraction = false;
    for (const auto& row : m)
        for (const Rational& x : row) {
            if (x.get_den() == 1)
                continue;
            anyFraction = true;
            Integer d = x.get_den();
            mpz_remove(d.get_mpz_t(), d.get_mpz_t(), Integer(2).get_mpz_t());
            mpz_remove(d.get_mpz_t(), d.get_mpz_t(), Integer(5).get_mpz_t());
            if (d != 1)
                return false;
        }
    return anyFraction;
}

// Sets the result without recording a step; the factor no longer matters, since the determinant of
// a is 0.
bool StepRecorder::stopIfDependent()
{
    auto lines = dependentLines(a);
    if (!lines)
        return false;
    s.linesStop = std::move(lines);
    s.determinant = 0;
    return true;
}

// Reads only the diagonal, so a must be triangular by now: factor -2 with diagonal 1, 3, 4 gives
// -24.
void StepRecorder::finish()
{
    s.determinant = factor;
    for (std::size_t i = 0; i < a.size(); ++i)
        s.determinant *= a[i][i];
}

namespace {

// Line l of m (a row, or a column when `columns`), entry t.
const Rational& lineEntry(const RationalMatrix& m, bool columns, std::size_t l, std::size_t t)
{
    return columns ? m[t][l] : m[l][t];
}

// Whether line l is a multiple of line i (not zero), and which.
std::optional<Rational> multipleOf(const RationalMatrix& m, bool columns, std::size_t l, std::size_t i)
{
    const std::size_t n = m.size();
    std::optional<Rational> times;
    for (std::size_t t = 0; t < n; ++t) {
        const Rational& x = lineEntry(m, columns, l, t);
        const Rational& y = lineEntry(m, columns, i, t);
        // A zero in line i stays zero under any multiplier, so line l must have zero there too.
        if (y == 0) {
            if (x != 0)
                return std::nullopt;
            continue;
        }
        // The first nonzero entry of line i fixes the ratio and later entries must agree: (2, 0,
        // 4) against (1, 0, 2) gives 2.
        if (!times)
            times = x / y;
        else if (x != *times * y)
            return std::nullopt;
    }
    return times;
}

} // namespace

std::optional<LinesStop> dependentLines(const RationalMatrix& m)
{
    const std::size_t n = m.size();
    if (n < 2)
        return std::nullopt;
    // Zero lines of both directions are sought first, so the comparison below meets only nonzero
    // lines and its multiplier is never 0.
    for (const bool columns : {false, true})
        for (std::size_t l = 0; l < n; ++l) {
            bool zero = true;
            for (std::size_t t = 0; t < n && zero; ++t)
                zero = lineEntry(m, columns, l, t) == 0;
            if (zero)
                return LinesStop{columns, int(l + 1), 0, Rational(0)};
        }
    for (const bool columns : {false, true})
        for (std::size_t l = 1; l < n; ++l)
            for (std::size_t i = 0; i < l; ++i)
                if (auto times = multipleOf(m, columns, l, i))
                    return LinesStop{columns, int(l + 1), int(i + 1), std::move(*times)};
    // Only pairs of lines are compared, so an empty result does not prove a nonzero determinant:
    // rows (1, 2, 3), (4, 5, 6), (7, 8, 9) pass.
    return std::nullopt;
}

Product productOf(const RationalMatrix& m, std::vector<std::pair<int, int>> cells, int sign)
{
    Product p;
    p.sign = sign;
    p.value = sign;
    for (const auto& [r, c] : cells)
        p.value *= m[r - 1][c - 1];
    // Moved only after the loop above has read the cells.
    p.cells = std::move(cells);
    return p;
}

Rational sumOf(const std::vector<Product>& products)
{
    Rational sum = 0;
    for (const Product& p : products)
        sum += p.value;
    return sum;
}

} // namespace kvadrik::exact
