// The step-by-step solver: each method builds the Solution data that the
// wordings read. Every step stores the matrix after it and the factor that
// keeps det(original) = factor × det(matrix), so a reader can replay it.
#include "core/exact/solution.h"

#include <algorithm>
#include <stdexcept>

#include "core/exact/exactdeterminant.h"
#include "core/exact/solutionbudget.h"

namespace kvadrik::exact {
namespace {

int size(const RationalMatrix& m)
{
    return int(m.size());
}

// The gcd of the row's entries from column `from` on when they are all
// integers; 0 when one is a fraction or all are zero.
Integer integerContent(const std::vector<Rational>& row, int from)
{
    // gcd(0, x) is |x|, so 0 is a neutral start and zero entries change nothing: 6, 0, −9 give 3.
    Integer g = 0;
    for (std::size_t j = std::size_t(from); j < row.size(); ++j) {
        if (row[j].get_den() != 1)
            return 0;
        mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), row[j].get_num_mpz_t());
    }
    return g;
}

// The matrix without one row and one column, both counted from 0, unlike the cells of product,
// which count from 1.
RationalMatrix strike(const RationalMatrix& m, int row, int col)
{
    RationalMatrix minor;
    minor.reserve(m.size() - 1);
    for (int i = 0; i < size(m); ++i) {
        if (i == row)
            continue;
        std::vector<Rational> line;
        line.reserve(m.size() - 1);
        for (int j = 0; j < size(m); ++j)
            if (j != col)
                line.push_back(m[i][j]);
        minor.push_back(std::move(line));
    }
    return minor;
}

// The sign goes into the value, so callers just add the products up: sign −1 with cells (1,2),
// (2,1) gives −a12·a21. The cells are read before they are moved into the result.
Product product(const RationalMatrix& m, std::vector<std::pair<int, int>> cells, int sign)
{
    Product p;
    p.sign = sign;
    p.value = sign;
    for (const auto& [r, c] : cells)
        p.value *= m[r - 1][c - 1];
    p.cells = std::move(cells);
    return p;
}

// What auto does: orders 1 to 3 their rule, then elimination, unless a line
// is at least half zeros: then the expansion along the line with most zeros
// (on a tie the first row, then the first column).
Method automaticMethod(const RationalMatrix& m)
{
    const int n = size(m);
    if (n <= 2)
        return {MethodKind::Gauss, 0};
    if (n == 3)
        return {MethodKind::Triangle, 0};
    // Below any real count, so the first row becomes the candidate even when it has no zeros.
    int bestZeros = -1;
    Method best;
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < n; ++line) {
            int zeros = 0;
            for (int t = 0; t < n; ++t)
                zeros += (pass == 0 ? m[line][t] : m[t][line]) == 0;
            // Strictly greater: on a tie the earlier line stays, and rows are scanned before
            // columns.
            if (zeros > bestZeros) {
                bestZeros = zeros;
                best = {pass == 0 ? MethodKind::Row : MethodKind::Col, line + 1};
            }
        }
    }
    // Doubling avoids a rounded n / 2: at order 4 two zeros are enough (4 < 4 is false), at order
    // 5 two are not (4 < 5) and three are needed.
    return 2 * bestZeros < n ? Method{MethodKind::Gauss, 0} : best;
}

// automaticMethod, unless the expansion it chooses would not fit the
// solution's memory while elimination may: then Gauss, with why.
Method automaticFitting(const RationalMatrix& m, std::string* reason)
{
    const Method chosen = automaticMethod(m);
    if (chosen.kind != MethodKind::Row && chosen.kind != MethodKind::Col)
        return chosen;
    if (estimateSolutionBytes(m, chosen) <= kSolutionByteLimit) {
        if (reason)
            *reason = chosen.kind == MethodKind::Row ? "в ней больше всего нулей" : "в нём больше всего нулей";
        return chosen;
    }
    if (reason)
        *reason = std::string("Разложение по ") + (chosen.kind == MethodKind::Row ? "строке " : "столбцу ")
            + std::to_string(chosen.index) + ", где больше всего нулей, заняло бы слишком много памяти, "
            + "поэтому определитель приводится к треугольному виду.";
    return {MethodKind::Gauss, 0};
}

class Solver {
public:
    explicit Solver(std::stop_token stop) : stop_(std::move(stop)) {}

    Solution solve(const RationalMatrix& m, const Method& method)
    {
        const int n = size(m);
        // Must come before the switch: the rules read cells up to (3,3), and automaticMethod
        // answers Gauss for these orders.
        if (n <= 2)
            return formula(m, method.kind == MethodKind::Auto ? Method{MethodKind::Gauss, 0} : method);
        switch (method.kind) {
        case MethodKind::Auto:
            return automatic(m);
        case MethodKind::Gauss:
            return gauss(m);
        case MethodKind::Bareiss:
            return bareiss(m);
        case MethodKind::Row:
        case MethodKind::Col:
            return expand(m, method);
        case MethodKind::Sarrus:
        case MethodKind::Triangle:
            return rule(m, method.kind);
        }
        throw std::invalid_argument("unknown method");
    }

private:
    // The exception drops the partly built solution. SolveCancelled does not derive from
    // std::exception, so a handler for that type does not catch it.
    void checkStop() const
    {
        if (stop_.stop_requested())
            throw SolveCancelled{};
    }

    // Order 1 is its single entry; order 2 is a11·a22 − a12·a21, so the rows 1 2 and 3 4 give 4 +
    // (−6) = −2.
    Solution formula(const RationalMatrix& m, const Method& asked)
    {
        Solution s;
        s.matrix = m;
        s.method = asked;
        s.formula = true;
        if (size(m) == 1) {
            s.products.push_back(product(m, {{1, 1}}, 1));
        } else {
            s.products.push_back(product(m, {{1, 1}, {2, 2}}, 1));
            s.products.push_back(product(m, {{1, 2}, {2, 1}}, -1));
        }
        s.determinant = 0;
        for (const Product& p : s.products)
            s.determinant += p.value;
        return s;
    }

    // Needs order 3 exactly. Both kinds list the same six products; only their order and the order
    // of cells within them differ, so the determinant is the same.
    Solution rule(const RationalMatrix& m, MethodKind kind)
    {
        Solution s;
        s.matrix = m;
        s.method = {kind, 0};
        if (kind == MethodKind::Sarrus) {
            // The diagonals of the matrix with its first two columns written
            // again on the right: down to the right, then down to the left.
            s.products = {
                product(m, {{1, 1}, {2, 2}, {3, 3}}, 1),  product(m, {{1, 2}, {2, 3}, {3, 1}}, 1),
                product(m, {{1, 3}, {2, 1}, {3, 2}}, 1),  product(m, {{1, 3}, {2, 2}, {3, 1}}, -1),
                product(m, {{1, 1}, {2, 3}, {3, 2}}, -1), product(m, {{1, 2}, {2, 1}, {3, 3}}, -1),
            };
        } else {
            // A diagonal, then the two triangles whose base is parallel to it.
            s.products = {
                product(m, {{1, 1}, {2, 2}, {3, 3}}, 1),  product(m, {{1, 2}, {2, 3}, {3, 1}}, 1),
                product(m, {{2, 1}, {3, 2}, {1, 3}}, 1),  product(m, {{1, 3}, {2, 2}, {3, 1}}, -1),
                product(m, {{1, 2}, {2, 1}, {3, 3}}, -1), product(m, {{2, 3}, {3, 2}, {1, 1}}, -1),
            };
        }
        s.determinant = 0;
        for (const Product& p : s.products)
            s.determinant += p.value;
        return s;
    }

    // The working state of one elimination. The rule det(original) = factor × det(a) must hold
    // whenever record is called, so change both a and factor first. It refers to the caller's
    // Solution and to the solver and must not outlive them.
    struct Elimination {
        Solution& s;
        RationalMatrix a;
        Rational factor = 1;
        const Solver& solver;

        // Row numbers are passed from 1. The whole matrix is copied into each step, which is why
        // the memory bound is checked before solving.
        void record(StepOp op, int row, int other, Rational value)
        {
            Step step;
            step.op = op;
            step.row = row;
            step.other = other;
            step.value = std::move(value);
            step.matrix = a;
            step.factor = factor;
            s.steps.push_back(std::move(step));
            solver.checkStop();
        }
        void swap(int i, int k)
        {
            std::swap(a[i], a[k]);
            factor = -factor;
            record(StepOp::Swap, k + 1, i + 1, 0);
        }
        // Takes g out of row i (from column `from` on; the rest is zero).
        void takeOut(int i, int from, const Integer& g)
        {
            // mpz_divexact is right only when g divides every numerator, which integerContent over
            // the same columns ensures. The denominators are 1, so editing numerators in place
            // keeps the rationals canonical.
            for (std::size_t j = std::size_t(from); j < a[i].size(); ++j)
                mpz_divexact(a[i][j].get_num_mpz_t(), a[i][j].get_num_mpz_t(), g.get_mpz_t());
            // Dividing a row by g divides det(a) by g, so the factor makes up for it: 6 9 with g =
            // 3 becomes 2 3, the factor triples and the recorded value is 1/3.
            factor *= g;
            record(StepOp::Scale, i + 1, 0, Rational(1) / Rational(g));
        }
        // The product of the diagonal is the determinant only once everything below it is zero, so
        // this comes after the last column.
        void finish()
        {
            s.determinant = factor;
            for (std::size_t i = 0; i < a.size(); ++i)
                s.determinant *= a[i][i];
        }
    };

    // The pivot row of column k: the first entry ±1 at or below the
    // diagonal, else the first nonzero one; -1 when all are zero.
    static int pivotRow(const RationalMatrix& a, int k)
    {
        int first = -1;
        for (int i = k; i < size(a); ++i) {
            const Rational& x = a[i][k];
            if (x == 0)
                continue;
            // Dividing by ±1 brings in no new fractions, so such a row wins over an earlier
            // nonzero one: in the column 3, 0, −1 the third row is taken.
            if (abs(x) == 1)
                return i;
            if (first < 0)
                first = i;
        }
        return first;
    }

    // Works column by column: take out common factors, choose a pivot, swap it up, then clear the
    // entries below it. Entries may become fractions, and a row holding one keeps its common
    // factor.
    Solution gauss(const RationalMatrix& m)
    {
        Solution s;
        s.matrix = m;
        s.method = {MethodKind::Gauss, 0};
        Elimination e{s, m, 1, *this};
        RationalMatrix& a = e.a;
        const int n = size(m);
        for (int k = 0; k < n; ++k) {
            // Rows of integers with a common factor give it up before the
            // column is cleared, so the numbers written stay small. Not in
            // the last column: the matrix is triangular by then.
            if (k + 1 < n)
                for (int i = k; i < n; ++i)
                    if (const Integer g = integerContent(a[i], k); g > 1)
                        e.takeOut(i, k, g);
            const int p = pivotRow(a, k);
            // The first k + 1 columns now have nonzero entries in the first k rows only, so they
            // are dependent and the determinant is 0. The steps so far stay in the solution.
            if (p < 0) {
                s.zeroColumn = k + 1;
                s.determinant = 0;
                return s;
            }
            if (p != k)
                e.swap(p, k);
            for (int i = k + 1; i < n; ++i) {
                if (a[i][k] == 0)
                    continue;
                // Taken before the entry is overwritten. With rows 2 3 and 3 5, c = −3/2 and the
                // second row becomes 0 1/2; the diagonal gives 2 · 1/2 = 1, as 10 − 9 does.
                const Rational c = -a[i][k] / a[k][k];
                a[i][k] = 0;
                for (int j = k + 1; j < n; ++j)
                    if (a[k][j] != 0)
                        a[i][j] += c * a[k][j];
                // Adding a multiple of another row leaves the determinant as it is, so factor
                // stays.
                e.record(StepOp::Add, i + 1, k + 1, c);
            }
        }
        e.finish();
        return s;
    }

    // First makes every row integer and takes out its common factor, then eliminates without
    // fractions. All numerator arithmetic below depends on the denominators being 1 from that
    // point on.
    Solution bareiss(const RationalMatrix& m)
    {
        Solution s;
        s.matrix = m;
        s.method = {MethodKind::Bareiss, 0};
        Elimination e{s, m, 1, *this};
        RationalMatrix& a = e.a;
        const int n = size(m);
        for (int i = 0; i < n; ++i) {
            Integer d = 1;
            for (const Rational& x : a[i])
                mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), x.get_den_mpz_t());
            if (d == 1)
                continue;
            for (Rational& x : a[i])
                x *= d;
            // The row grew d times, so the factor shrinks: 1/2 1/3 has d = 6 and becomes 3 2, with
            // factor divided by 6.
            e.factor /= d;
            e.record(StepOp::Scale, i + 1, 0, Rational(d));
        }
        for (int i = 0; i < n; ++i)
            if (const Integer g = integerContent(a[i], 0); g > 1)
                e.takeOut(i, 0, g);

        // Each step k replaces the entries below and right of the pivot by
        // (p·a_ij − a_ik·a_kj) / (the previous pivot), a division that is
        // always exact; the rows below are thereby multiplied by p / previous.
        Integer previous = 1;
        Integer t;
        for (int k = 0; k < n; ++k) {
            // Any nonzero pivot will do here, as the later division is exact whatever its size;
            // there is no preference for ±1.
            if (a[k][k] == 0) {
                int p = -1;
                for (int i = k + 1; i < n && p < 0; ++i)
                    if (a[i][k] != 0)
                        p = i;
                if (p < 0) {
                    s.zeroColumn = k + 1;
                    s.determinant = 0;
                    return s;
                }
                e.swap(p, k);
            }
            // The last column has nothing below it to clear, but the zero test above must still
            // run for it: a zero there ends with zeroColumn = n.
            if (k + 1 == n)
                break;
            const Integer pivot = a[k][k].get_num();
            for (int i = k + 1; i < n; ++i) {
                for (int j = k + 1; j < n; ++j) {
                    mpz_class& x = a[i][j].get_num();
                    x *= pivot;
                    // Column k of this row is read for every j, so it is set to zero only after
                    // the inner loop.
                    t = a[i][k].get_num() * a[k][j].get_num();
                    x -= t;
                    // Rows 2 1 1, 1 3 1, 1 1 4: the first step leaves 5 1 and 1 7, the second
                    // gives (5·7 − 1·1) / 2 = 17, the determinant. Dividing before the subtraction
                    // would not be exact.
                    mpz_divexact(x.get_mpz_t(), x.get_mpz_t(), previous.get_mpz_t());
                }
                a[i][k] = 0;
            }
            Rational ratio(previous, pivot);
            // The two-argument constructor does not reduce the fraction or move a minus sign out
            // of the denominator; GMP's rational arithmetic expects both.
            ratio.canonicalize();
            Rational power = 1;
            // One ratio for each of the n − k − 1 rows below. In the order 3 example the factors
            // are (1/2)² and 2/5, together 1/10, and finish gives 1/10 · 2 · 5 · 17 = 17.
            for (int r = 0; r < n - k - 1; ++r)
                power *= ratio;
            e.factor *= power;
            // Only after ratio has used the old value; the next step divides by this pivot.
            previous = pivot;
            e.record(StepOp::Bareiss, k + 1, 0, Rational(pivot));
        }
        e.finish();
        return s;
    }

    // A minor is not expanded further, so an expansion is one level deep.
    Solution minor(const RationalMatrix& m)
    {
        const int n = size(m);
        if (n <= 2)
            return formula(m, {MethodKind::Gauss, 0});
        if (n == 3)
            return rule(m, MethodKind::Sarrus);
        return gauss(m);
    }

    Solution expand(const RationalMatrix& m, const Method& method)
    {
        Solution s;
        s.matrix = m;
        s.method = method;
        const int n = size(m);
        const int line = method.index - 1;
        s.determinant = 0;
        for (int t = 0; t < n; ++t) {
            const int i = method.kind == MethodKind::Row ? line : t;
            const int j = method.kind == MethodKind::Row ? t : line;
            // A zero entry adds nothing, so its minor is not solved. A line of zeros leaves no
            // terms and the determinant 0.
            if (m[i][j] == 0)
                continue;
            Term term;
            term.row = i + 1;
            term.col = j + 1;
            term.entry = m[i][j];
            // Counting both indexes from 0 instead of 1 shifts the sum by 2, so the parity, and
            // the sign, are the same.
            term.sign = (i + j) % 2 == 0 ? 1 : -1;
            term.minor = strike(m, i, j);
            term.solution = std::make_shared<Solution>(minor(term.minor));
            term.value = term.solution->determinant;
            // Must precede the move of term into the list.
            s.determinant += term.sign * term.entry * term.value;
            s.terms.push_back(std::move(term));
            checkStop();
        }
        return s;
    }

    Solution automatic(const RationalMatrix& m)
    {
        std::string reason;
        const Method chosen = automaticFitting(m, &reason);
        Solution s = chosen.kind == MethodKind::Row || chosen.kind == MethodKind::Col ? expand(m, chosen)
                                                                                      : solve(m, chosen);
        s.reason = std::move(reason);
        return s;
    }

    std::stop_token stop_;
};

} // namespace

Solution Solve(const RationalMatrix& m, const Method& method, std::stop_token stop)
{
    const int n = size(m);
    if (n < 1)
        throw std::invalid_argument("Solve: an empty matrix");
    for (const auto& row : m)
        if (int(row.size()) != n)
            throw std::invalid_argument("Solve: the matrix is not square");
    if (n > kMaxSolvedOrder)
        throw ExactLimitError("пошаговое решение строится для порядка не больше "
                              + std::to_string(kMaxSolvedOrder) + ", а порядок матрицы "
                              + std::to_string(n));
    if (const auto problem = methodProblem(method, n))
        throw std::invalid_argument(*problem);
    checkSolutionBudget(m, method.kind == MethodKind::Auto ? automaticFitting(m, nullptr) : method);
    return Solver(std::move(stop)).solve(m, method);
}

} // namespace kvadrik::exact
