// The replay of a solution, step by step, against its own claims.
#include "tests/core/exact/solution/solutionreplay.h"

#include <algorithm>
#include <set>

namespace kvadrik::exact::testing {
namespace {

// Counts inversions, flipping the sign at each: {0, 2, 1} has one, so -1; {2, 1, 0} has three, so
// -1 again; the identity has none and gives 1.
int permutationSign(std::vector<int> p)
{
    int sign = 1;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j)
            if (p[i] > p[j])
                sign = -sign;
    return sign;
}

// Looks below the diagonal only; a zero on the diagonal passes, and the determinant then comes out
// as 0.
bool upperTriangular(const RationalMatrix& a)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (a[i][j] != 0)
                return false;
    return true;
}

// Starts at row k because the rows above it already serve as pivots and cannot be swapped in.
bool hasUnitAtOrBelow(const RationalMatrix& a, std::size_t k)
{
    for (std::size_t i = k; i < a.size(); ++i)
        if (abs(a[i][k]) == 1)
            return true;
    return false;
}

// Relies on reduced fractions: 4/2 left unreduced would have the denominator 2 and count as a
// fraction.
bool integers(const RationalMatrix& a)
{
    for (const auto& row : a)
        for (const Rational& x : row)
            if (x.get_den() != 1)
                return false;
    return true;
}

// Line l of a (a row, or a column) as a vector.
std::vector<Rational> lineOf(const RationalMatrix& a, bool columns, std::size_t l)
{
    std::vector<Rational> line;
    for (std::size_t t = 0; t < a.size(); ++t)
        line.push_back(columns ? a[t][l] : a[l][t]);
    return line;
}

// The stop claims lines of the last matrix dependent: check that they are.
void expectLinesStop(const RationalMatrix& last, const LinesStop& stop, const std::string& where)
{
    const std::size_t n = last.size();
    // Lines are numbered from 1. A failed ASSERT leaves this function alone, before the number is
    // used as an index; the caller goes on.
    ASSERT_TRUE(stop.line >= 1 && stop.line <= int(n)) << where;
    const std::vector<Rational> line = lineOf(last, stop.columns, std::size_t(stop.line - 1));
    // other = 0 is the form for a line that is zero by itself, and times must then be 0 as well.
    if (stop.other == 0) {
        EXPECT_EQ(stop.times, 0) << where;
        for (const Rational& x : line)
            EXPECT_EQ(x, 0) << where << ": the zero line";
        return;
    }
    ASSERT_TRUE(stop.other >= 1 && stop.other < stop.line) << where;
    EXPECT_NE(stop.times, 0) << where;
    const std::vector<Rational> other = lineOf(last, stop.columns, std::size_t(stop.other - 1));
    for (std::size_t t = 0; t < n; ++t)
        EXPECT_EQ(line[t], stop.times * other[t])
            << where << ": line " << stop.line << " = times × line " << stop.other;
}

// Recomputes each step from the matrix before it and compares the result with the matrix the step
// shows, then checks that factor × determinant has not moved. After the last step, the solution
// must end in one of three ways: dependent lines, a zero column or a triangular matrix.
void expectElimination(const RationalMatrix& m, const Solution& s, const Rational& det, const std::string& where)
{
    const std::size_t n = m.size();
    const bool bareiss = s.method.kind == MethodKind::Bareiss;
    // On a matrix of integers, Gauss writes no fraction until it turns to
    // ordinary fractions, by an addition; from then on it multiplies no row
    // to keep integers.
    const bool integerGauss = !bareiss && integers(m);
    // Set by the first matrix that holds a fraction and not cleared again, even if later matrices
    // are whole.
    bool inFractions = false;
    RationalMatrix before = m;
    // The first Bareiss step has no pivot before it and divides by 1.
    Rational previousPivot = 1;
    for (std::size_t index = 0; index < s.steps.size(); ++index) {
        const Step& step = s.steps[index];
        const std::string at = where + ", step " + std::to_string(index + 1);
        ASSERT_GE(step.row, 1) << at;
        ASSERT_LE(step.row, int(n)) << at;
        RationalMatrix expected = before;
        const std::size_t r = std::size_t(step.row - 1);
        switch (step.op) {
        case StepOp::Swap: {
            ASSERT_GE(step.other, 1) << at;
            ASSERT_LE(step.other, int(n)) << at;
            ASSERT_NE(step.row, step.other) << at;
            std::swap(expected[r], expected[std::size_t(step.other - 1)]);
            // The row it brings up has a pivot, ±1 where the column has one.
            const std::size_t k = std::size_t(std::min(step.row, step.other) - 1);
            const std::size_t up = std::size_t(std::max(step.row, step.other) - 1);
            EXPECT_NE(before[up][k], 0) << at;
            if (!bareiss && hasUnitAtOrBelow(before, k)) {
                EXPECT_EQ(abs(before[up][k]), 1) << at;
            }
            // Bareiss may swap only when forced by a zero pivot; Gauss may also swap to get ±1.
            if (bareiss) {
                EXPECT_EQ(before[k][k], 0) << at;
            }
            break;
        }
        // Two kinds of addition share this op: a positive pivotColumn marks one that prepares a
        // pivot, otherwise it clears an entry below the pivot.
        case StepOp::Add: {
            ASSERT_FALSE(bareiss) << at;
            ASSERT_NE(step.row, step.other) << at;
            const std::size_t k = std::size_t(step.other - 1);
            for (std::size_t j = 0; j < n; ++j)
                expected[r][j] += step.value * before[k][j];
            if (step.pivotColumn > 0) {
                // Making a pivot ±1: among the rows not yet pivots, with an
                // integer multiplier, and ±1 after one or two of them.
                const std::size_t c = std::size_t(step.pivotColumn - 1);
                EXPECT_GE(r, c) << at;
                EXPECT_GE(k, c) << at;
                EXPECT_EQ(step.value.get_den(), 1) << at;
                // Consecutive steps with the same pivotColumn form one run, and only its last step
                // has to reach ±1. For 5 above 2, one step is enough: 5 - 2 × 2 = 1.
                const bool last = index + 1 == s.steps.size() || s.steps[index + 1].pivotColumn != step.pivotColumn;
                if (last) {
                    EXPECT_EQ(abs(expected[r][c]), 1) << at << ": the pivot made ±1";
                }
                // A step that is not the last of its run must be the first. In a run of three the
                // middle one is neither, so it fails here.
                EXPECT_TRUE(last || index == 0 || s.steps[index - 1].pivotColumn != step.pivotColumn)
                    << at << ": two additions at most";
                break;
            }
            // When clearing, the other row is the pivot row: row k, with its pivot in column k,
            // above the row being changed.
            ASSERT_LT(k, r) << at;
            EXPECT_NE(before[k][k], 0) << at;
            EXPECT_EQ(expected[r][k], 0) << at << ": the addition clears the entry below the pivot";
            break;
        }
        // The row is multiplied first so that no fraction appears. With 3 under a pivot of 2, by =
        // 2 and value = -3 give 2 × 3 - 3 × 2 = 0, where a plain addition would need 3/2.
        case StepOp::Combine: {
            ASSERT_FALSE(bareiss) << at;
            const std::size_t k = std::size_t(step.other - 1);
            ASSERT_LT(k, r) << at;
            EXPECT_EQ(step.by.get_den(), 1) << at;
            // With by = 1 this would be a plain addition, which has its own op.
            EXPECT_GT(step.by, 1) << at;
            for (std::size_t j = 0; j < n; ++j)
                expected[r][j] = step.by * before[r][j] + step.value * before[k][j];
            EXPECT_EQ(expected[r][k], 0) << at << ": the combination clears the entry below the pivot";
            // Only where a plain addition would have written a fraction.
            EXPECT_NE(Rational(before[r][k] / before[k][k]).get_den(), 1) << at;
            break;
        }
        // A zero factor would wipe out the determinant. A row multiplied by 6 makes it 6 times
        // larger, so step.factor must shrink to a sixth for the check after the switch to hold.
        case StepOp::Scale:
            EXPECT_NE(step.value, 0) << at;
            for (std::size_t j = 0; j < n; ++j)
                expected[r][j] *= step.value;
            break;
        // One step clears the whole column under pivot r, so it changes all rows below r at once,
        // unlike the other ops.
        case StepOp::Bareiss: {
            ASSERT_TRUE(bareiss) << at;
            const Rational pivot = before[r][r];
            EXPECT_EQ(step.value, pivot) << at;
            // With the pivot equal to the previous one and zeros below it, the formula gives back
            // each entry unchanged; such a step must not be written.
            bool changes = pivot != previousPivot;
            for (std::size_t i = r + 1; i < n; ++i) {
                changes = changes || before[i][r] != 0;
                for (std::size_t j = r + 1; j < n; ++j) {
                    // Reads from `before`, since `expected` is being overwritten. For {{2, 1}, {3,
                    // 4}} the first step gives (2 × 4 - 3 × 1) / 1 = 5, already the determinant.
                    expected[i][j] = (pivot * before[i][j] - before[i][r] * before[r][j]) / previousPivot;
                    EXPECT_EQ(expected[i][j].get_den(), 1) << at << ": the division is exact";
                }
                expected[i][r] = 0;
            }
            EXPECT_TRUE(changes) << at << ": a step that changes nothing is left out";
            // A step left out has a pivot equal to the previous one, so this value stays right
            // across the gap.
            previousPivot = pivot;
            break;
        }
        }
        EXPECT_EQ(step.matrix, expected) << at << ": the matrix after the step";
        // Catches a wrong factor even when the matrix is right, such as a swap that did not change
        // the sign.
        EXPECT_EQ(step.factor * referenceDet(step.matrix), det) << at << ": factor × det(matrix)";
        // Past the scalings that clear the denominators, Bareiss holds
        // integers; Gauss on integers until it turns to ordinary fractions.
        if (bareiss && step.op != StepOp::Scale) {
            EXPECT_TRUE(integers(step.matrix)) << at << ": integers";
        }
        // Tested before the other branch, so these limits bind the steps after the turn and not
        // the turning step itself.
        if (integerGauss && inFractions) {
            EXPECT_NE(step.op, StepOp::Combine) << at << ": in fractions";
            if (step.op == StepOp::Scale) {
                // Taking 3 out of a row multiplies it by 1/3, whose numerator is 1; a multiplier
                // such as 2 or 2/3 fails.
                EXPECT_EQ(step.value.get_num(), 1) << at << ": in fractions, only a factor taken out";
            }
        } else if (integerGauss && !integers(step.matrix)) {
            EXPECT_EQ(step.op, StepOp::Add) << at << ": the turn to fractions";
            inFractions = true;
        }
        before = step.matrix;
    }
    // Without steps, the factor is 1 and `before` is still m itself.
    const Rational factor = s.steps.empty() ? Rational(1) : s.steps.back().factor;
    // The solution may give one reason for stopping early, not both.
    EXPECT_FALSE(s.zeroColumn && s.linesStop) << where;
    if (s.linesStop) {
        expectLinesStop(before, *s.linesStop, where);
        EXPECT_EQ(s.determinant, 0) << where;
        return;
    }
    if (s.zeroColumn) {
        const std::size_t k = std::size_t(*s.zeroColumn - 1);
        // Column k needs zeros only from row k down; what stands above may be anything.
        for (std::size_t i = k; i < n; ++i)
            EXPECT_EQ(before[i][k], 0) << where << ": the zero column";
        // With the columns before k cleared, the block from row k on has a zero first column, so
        // the determinant is 0. Counting from 0 with n = 4 and k = 2, row 3 is checked in columns
        // 0 and 1 only.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < std::min(i, k); ++j)
                EXPECT_EQ(before[i][j], 0) << where << ": the columns before the zero one are cleared";
        EXPECT_EQ(s.determinant, 0) << where;
        return;
    }
    EXPECT_TRUE(upperTriangular(before)) << where << ": the last matrix is triangular";
    // The factor makes up for the swaps and scalings on the way, so the diagonal alone need not
    // give the determinant.
    Rational product = factor;
    for (std::size_t i = 0; i < n; ++i)
        product *= before[i][i];
    EXPECT_EQ(product, det) << where << ": factor × the diagonal";
}

void expectProducts(const RationalMatrix& m, const Solution& s, const std::string& where)
{
    const std::size_t n = m.size();
    // The number of permutations of n for orders 1 to 3. Together with the checks that each
    // product is valid and unlike the others, it shows that none is missing.
    const std::size_t count = n == 1 ? 1 : n == 2 ? 2 : 6;
    ASSERT_EQ(s.products.size(), count) << where;
    std::set<std::vector<int>> seen;
    Rational sum = 0;
    for (const Product& p : s.products) {
        ASSERT_EQ(p.cells.size(), n) << where;
        // -1 marks a row with no cell yet, which is how a second cell in the same row is noticed.
        // The cells may come in any order.
        std::vector<int> columnOfRow(n, -1);
        Rational value = p.sign;
        for (const auto& [r, c] : p.cells) {
            ASSERT_TRUE(r >= 1 && r <= int(n) && c >= 1 && c <= int(n)) << where;
            EXPECT_EQ(columnOfRow[std::size_t(r - 1)], -1) << where << ": one cell a row";
            columnOfRow[std::size_t(r - 1)] = c - 1;
            value *= m[std::size_t(r - 1)][std::size_t(c - 1)];
        }
        // Sorted, the columns must read 0, 1, ..., n - 1; a repeated or absent column breaks this.
        std::vector<int> sorted = columnOfRow;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t c = 0; c < n; ++c)
            EXPECT_EQ(sorted[c], int(c)) << where << ": one cell a column";
        // The cells (1,2), (2,3), (3,1) make the columns {1, 2, 0}, which have two inversions, so
        // the sign is 1.
        EXPECT_EQ(p.sign, permutationSign(columnOfRow)) << where << ": the sign of the permutation";
        EXPECT_EQ(p.value, value) << where;
        EXPECT_TRUE(seen.insert(columnOfRow).second) << where << ": each product once";
        sum += p.value;
    }
    EXPECT_EQ(s.determinant, sum) << where;
}

void expectExpansion(const RationalMatrix& m, const Solution& s, const std::string& where)
{
    const std::size_t n = m.size();
    const bool byRow = s.method.kind == MethodKind::Row;
    ASSERT_TRUE(s.method.index >= 1 && s.method.index <= int(n)) << where;
    // Moves on only at a nonzero entry, so the terms must stand in the order of the line, with the
    // zeros skipped.
    std::size_t next = 0;
    Rational sum = 0;
    for (std::size_t t = 0; t < n; ++t) {
        const std::size_t i = byRow ? std::size_t(s.method.index - 1) : t;
        const std::size_t j = byRow ? t : std::size_t(s.method.index - 1);
        if (m[i][j] == 0)
            continue;
        // Must stop here: a missing term would make the next line read past the end.
        ASSERT_LT(next, s.terms.size()) << where << ": a term for every nonzero entry";
        const Term& term = s.terms[next++];
        const std::string at = where + ", term " + std::to_string(i + 1) + "," + std::to_string(j + 1);
        EXPECT_EQ(term.row, int(i + 1)) << at;
        EXPECT_EQ(term.col, int(j + 1)) << at;
        EXPECT_EQ(term.entry, m[i][j]) << at;
        // Counting from 0 instead of 1 changes the sum of the indices by 2 and leaves its parity,
        // so the sign is the same.
        EXPECT_EQ(term.sign, (i + j) % 2 == 0 ? 1 : -1) << at;
        RationalMatrix minor;
        for (std::size_t r = 0; r < n; ++r) {
            if (r == i)
                continue;
            std::vector<Rational> row;
            for (std::size_t c = 0; c < n; ++c)
                if (c != j)
                    row.push_back(m[r][c]);
            minor.push_back(row);
        }
        EXPECT_EQ(term.minor, minor) << at;
        EXPECT_EQ(term.value, referenceDet(minor)) << at;
        // Must be fatal, as the solution of the minor is dereferenced below.
        ASSERT_TRUE(term.solution) << at;
        // Each minor by the rule its order asks for; one of order 3 whose
        // lines show that it is 0 by elimination that stops at once.
        const Solution& sub = *term.solution;
        // For order 3, Sarrus needs no further check here; another method must be Gauss with no
        // steps and a pair of dependent lines or a zero line found in the minor itself.
        if (n - 1 <= 2)
            EXPECT_TRUE(sub.formula) << at;
        else if (n - 1 == 3 && sub.method.kind != MethodKind::Sarrus) {
            EXPECT_EQ(sub.method.kind, MethodKind::Gauss) << at;
            EXPECT_TRUE(sub.steps.empty() && sub.linesStop) << at << ": stopped at once";
        } else if (n - 1 > 3) {
            EXPECT_EQ(sub.method.kind, MethodKind::Gauss) << at;
        }
        // The minor's own solution is replayed in full, and `at` grows with each level to show
        // where a failure lies. The order drops by one each time, so the recursion ends.
        expectReplays(minor, sub, at);
        sum += term.sign * term.entry * term.value;
    }
    // Terms left over after the walk along the line are caught here.
    EXPECT_EQ(next, s.terms.size()) << where << ": no term for a zero entry";
    EXPECT_EQ(s.determinant, sum) << where;
}

} // namespace

// A separate plain elimination in fractions, so that it shares no code with the solution it
// judges. It works on its own copy; a matrix of order 0 gives 1.
Rational referenceDet(RationalMatrix a)
{
    const std::size_t n = a.size();
    Rational det = 1;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = n;
        // Takes the lowest nonzero entry of the column. The test comes before the decrement, so
        // the unsigned index runs from n - 1 to k without wrapping, and p stays n when the column
        // has no pivot.
        for (std::size_t i = n; i-- > k;)
            if (a[i][k] != 0) {
                p = i;
                break;
            }
        if (p == n)
            return 0;
        if (p != k) {
            std::swap(a[p], a[k]);
            // A swap turns the sign: {{0, 1}, {2, 3}} becomes {{2, 3}, {0, 1}} with -1, and -1 × 2
            // × 1 = -2.
            det = -det;
        }
        det *= a[k][k];
        for (std::size_t i = k + 1; i < n; ++i) {
            // Kept in a variable because the loop overwrites a[i][k] on its first pass.
            const Rational c = a[i][k] / a[k][k];
            for (std::size_t j = k; j < n; ++j)
                a[i][j] -= c * a[k][j];
        }
    }
    return det;
}

// Checks what holds for any method, then picks the replay by how the solution was reached;
// expectExpansion calls back here for each minor.
void expectReplays(const RationalMatrix& m, const Solution& s, const std::string& where)
{
    EXPECT_EQ(s.matrix, m) << where;
    // The solution must name the method it settled on, even when Auto was asked for.
    EXPECT_NE(s.method.kind, MethodKind::Auto) << where;
    const Rational det = referenceDet(m);
    EXPECT_EQ(s.determinant, det) << where << ": the determinant";
    // The formula flag comes first: orders 1 and 2 are written as products whatever method was
    // asked for, so a Row solution of order 2 is checked here and not as an expansion.
    if (s.formula || s.method.kind == MethodKind::Sarrus || s.method.kind == MethodKind::Triangle) {
        EXPECT_TRUE(s.formula == (m.size() <= 2)) << where;
        expectProducts(m, s, where);
    } else if (s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col) {
        expectExpansion(m, s, where);
    } else {
        expectElimination(m, s, det, where);
    }
}

// Row takes the first line and Col the last, so both ends of the index range are used. Sarrus and
// Triangle are added for order 3 alone.
std::vector<Method> methodsOfEachKind(int n)
{
    std::vector<Method> methods = {{MethodKind::Auto, 0},
                                   {MethodKind::Gauss, 0},
                                   {MethodKind::Bareiss, 0},
                                   {MethodKind::Row, 1},
                                   {MethodKind::Col, n}};
    if (n == 3) {
        methods.push_back({MethodKind::Sarrus, 0});
        methods.push_back({MethodKind::Triangle, 0});
    }
    return methods;
}

RationalMatrix randomMatrix(std::mt19937& random, int n, EntryKind kind)
{
    std::uniform_int_distribution<int> small(-9, 9);
    // Starts at 1, so no fraction gets a zero denominator.
    std::uniform_int_distribution<int> denominator(1, 12);
    std::uniform_int_distribution<int> coin(0, 2);
    std::uniform_int_distribution<long> wide(-999999, 999999);
    RationalMatrix m(std::size_t(n), std::vector<Rational>(std::size_t(n), Rational(0)));
    for (auto& row : m)
        for (Rational& x : row) {
            switch (kind) {
            case EntryKind::SmallIntegers:
                x = small(random);
                break;
            case EntryKind::Fractions:
                x = Rational(small(random), denominator(random));
                break;
            case EntryKind::Decimals:
                // Up to three decimals: a draw of -1500 becomes -3/2.
                x = Rational(Integer(wide(random)), Integer(1000));
                break;
            case EntryKind::ManyZeros:
                // Two draws in three give 0 outright, and the third may still draw a 0.
                x = coin(random) == 0 ? Rational(small(random)) : Rational(0);
                break;
            case EntryKind::RepeatedRows:
                x = Rational(small(random), coin(random) + 1);
                break;
            case EntryKind::Ones:
                // The remainder keeps the sign of the draw, so -7 gives -1, 4 gives 0 and 9 gives
                // 1.
                x = small(random) % 2;
                break;
            }
            // A rational built from two numbers is not reduced by itself; GMP expects 6/4 to be
            // 3/2 before it compares or calculates, and the checks on denominators depend on it
            // too.
            x.canonicalize();
        }
    if (kind == EntryKind::RepeatedRows && n >= 2) {
        // Two equal rows make the determinant 0. If both draws hit the same row, the next one is
        // taken, wrapping round: with n = 5, row 4 is copied to row 0. This needs at least two
        // rows.
        std::uniform_int_distribution<int> row(0, n - 1);
        const int from = row(random);
        int to = row(random);
        if (to == from)
            to = (from + 1) % n;
        m[std::size_t(to)] = m[std::size_t(from)];
    }
    return m;
}

} // namespace kvadrik::exact::testing
