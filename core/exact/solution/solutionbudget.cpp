// The solution's memory bound, computed from bit lengths only: cheap enough
// to run before every solution.
#include "core/exact/solution/solutionbudget.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/exact/exactdeterminant.h"
#include "core/exact/exactlimit.h"

namespace kvadrik::exact {
namespace {

// What one stored rational costs besides its digits: the two mpz headers
// and the allocator's share of their limb blocks.
constexpr double kEntryOverhead = 64;
// And once written: the digits (log10 2 a bit), the sign, the slash and the
// spaces or the delimiters around it.
constexpr double kDigitsPerBit = 0.30103;
constexpr double kEntryTextOverhead = 4;

double bits(const Integer& x)
{
    return x == 0 ? 0 : double(mpz_sizeinbase(x.get_mpz_t(), 2));
}

// Bounds of the bits of the numbers an elimination makes. An entry after k
// eliminations is a ratio of minors of order k + 1 and k; with the matrix
// scaled to integers, the bits of both are at most the sum of the k + 1
// longest rows (Hadamard's inequality), plus `extra` for the scaling.
struct Bounds {
    std::vector<double> rows; // per row, log2 of its length; longest first
    double extra = 0;
    // The rows' denominators together: what a product of pivots, one from
    // each row, carries besides the rows' lengths.
    double denominators = 0;
};

// Each row scaled by its own common denominator D. An entry after k
// eliminations is det(B₊)/(det(B) · D) for the scaled rows B, B₊ of the
// minors and D the denominator of the entry's own row: the bounds of the
// scaled rows, and once the largest denominator.
Bounds rowScaled(const RationalMatrix& m)
{
    const double lengthBits = std::log2(double(m.size())) / 2 + 1;
    Bounds b;
    for (const auto& row : m) {
        Integer d = 1;
        for (const Rational& x : row)
            mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), x.get_den_mpz_t());
        double largest = 0;
        for (const Rational& x : row)
            if (x != 0)
                largest = std::max(largest, bits(x.get_num()) + bits(d) - bits(x.get_den()) + 1);
        b.rows.push_back(largest + lengthBits);
        b.extra = std::max(b.extra, bits(d));
        b.denominators += bits(d);
    }
    std::sort(b.rows.begin(), b.rows.end(), std::greater<>());
    return b;
}

// The whole matrix as c · B, c = gcd of the numerators / lcm of the
// denominators, B integer: every number of the elimination is c times one of
// B's, so a power of ten common to all entries (1E-300 throughout) costs its
// digits once, not once a row.
Bounds matrixScaled(const RationalMatrix& m)
{
    const double lengthBits = std::log2(double(m.size())) / 2 + 1;
    Integer l = 1, g = 0;
    for (const auto& row : m)
        for (const Rational& x : row) {
            mpz_lcm(l.get_mpz_t(), l.get_mpz_t(), x.get_den_mpz_t());
            mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), x.get_num_mpz_t());
        }
    Bounds b;
    b.extra = bits(g) + bits(l);
    for (const auto& row : m) {
        double largest = 0;
        for (const Rational& x : row)
            if (x != 0)
                largest = std::max(largest, bits(x.get_num()) - bits(g) + 1 + bits(l) - bits(x.get_den()) + 1);
        b.rows.push_back(largest + lengthBits);
    }
    std::sort(b.rows.begin(), b.rows.end(), std::greater<>());
    return b;
}

// The sum of the k longest rows, k at most the number of rows.
double longest(const Bounds& b, int k)
{
    double sum = 0;
    for (int i = 0; i < k && i < int(b.rows.size()); ++i)
        sum += b.rows[std::size_t(i)];
    return sum;
}

// What the numbers of a solution cost: the bytes they take, held and
// written once, and the seconds their arithmetic and their writing take.
struct Cost {
    double bytes = 0;
    double seconds = 0;
};

Cost operator+(Cost a, Cost b)
{
    return {a.bytes + b.bytes, a.seconds + b.seconds};
}
Cost operator*(double k, Cost c)
{
    return {k * c.bytes, k * c.seconds};
}
Cost operator*(Cost c, double k)
{
    return k * c;
}
Cost& operator+=(Cost& a, Cost b)
{
    return a = a + b;
}
Cost least(Cost a, Cost b)
{
    return {std::min(a.bytes, b.bytes), std::min(a.seconds, b.seconds)};
}

// An entry held in memory, and its text in one written form. Writing a
// number takes longer a digit the longer it is (GMP's conversion: 2.6 ns a
// digit at a hundred digits, 70 ns at a million), and making it (products,
// reductions) about as long again. The bounds of the entries are loose, the
// more so for an elimination, so the seconds are set against those of the
// tightest cases measured: the expansion of numbers of a million digits,
// which took about 1.5 times the estimate; an elimination of the same took
// a third of its estimate, fraction-free elimination of 300-digit integers a
// quarter.
Cost entryBytes(double bitCount)
{
    const double digits = bitCount * kDigitsPerBit;
    const double perDigit = 2.5e-9 * std::pow(std::max(1.0, digits / 100), 0.37);
    return {bitCount / 8 + kEntryOverhead + digits + kEntryTextOverhead, 0.55 * digits * perDigit + 1.4e-8};
}

Cost entryBytes(const Bounds& b, int k)
{
    return entryBytes(2 * longest(b, k) + b.extra);
}

// Elimination of order n: at stage k at most n − k rows give up a factor,
// one swap and n − k − 1 additions, each step holding n² entries.
Cost gaussBytes(const Bounds& b, int n)
{
    Cost total = double(n) * n * entryBytes(b, 1);
    for (int k = 0; k < n; ++k)
        total += 2.0 * (n - k) * n * n * entryBytes(b, k + 1)
            + 2.0 * entryBytes(longest(b, k + 1) + b.denominators); // the factor
    return total;
}

// Fraction-free elimination: 2n scalings of the rows, then per stage a swap
// and a step. Its integers are minors of the rows scaled each by its own
// denominator, so only that bound holds.
Cost bareissBytes(const Bounds& rows, int n)
{
    Cost total = 3.0 * n * n * n * entryBytes(rows, 1);
    for (int k = 0; k < n; ++k)
        total += 2.0 * n * n * entryBytes(rows, k + 1);
    return total;
}

Cost smallBytes(const Bounds& b, int n)
{
    return 8.0 * n * n * entryBytes(b, n);
}

// Orders 1 and 2 by their formula, order 3 by a rule: no number but the
// entries, the n! products of n of them and their sum. Each entry is written
// in the matrix and as a factor of its products, each product and the sum a
// few times. Measured with every entry of a million digits or more, the
// solution and its JSON (its longest form) took 0.35 to 0.5 times the
// estimate at orders 2 and 3.
Cost productsBytes(const RationalMatrix& m, double sumBits)
{
    const int n = int(m.size());
    double longestEntry = 0; // numerator and denominator together
    for (const auto& row : m)
        for (const Rational& x : row)
            longestEntry = std::max(longestEntry, bits(x.get_num()) + bits(x.get_den()));
    const double products = n == 1 ? 1 : n == 2 ? 2 : 6;
    const double product = n * longestEntry + 2;
    const double sum = std::min(sumBits, products * product) + 8;
    return 6.0 * n * n * entryBytes(longestEntry + 1) + 3 * products * entryBytes(product) + 4 * entryBytes(sum);
}

// A bound of the bits of the determinant, numerator and denominator: with
// the rows scaled each by its own denominator, the sum of their bounds; with
// the whole matrix as c · B, n times c's bits and the sum of B's rows.
double determinantBits(const RationalMatrix& m)
{
    const int n = int(m.size());
    const Bounds whole = matrixScaled(m);
    const Bounds rows = rowScaled(m);
    return std::min(longest(rows, n) + rows.denominators, n * whole.extra + longest(whole, n));
}

Cost estimateSolution(const RationalMatrix& m, const Method& method)
{
    const int n = int(m.size());
    // The formula whatever the method below order 3, and the rules.
    if (n <= 2 || (n == 3 && (method.kind == MethodKind::Sarrus || method.kind == MethodKind::Triangle)))
        return productsBytes(m, determinantBits(m));
    const Bounds byRows = rowScaled(m);
    const auto estimate = [&](const Bounds& b) {
        if (n <= 3)
            return smallBytes(b, n) * (n + 1);
        if (method.kind != MethodKind::Row && method.kind != MethodKind::Col)
            return gaussBytes(b, n);
        int terms = 0;
        for (int t = 0; t < n; ++t) {
            const std::size_t line = std::size_t(method.index - 1);
            terms += (method.kind == MethodKind::Row ? m[line][std::size_t(t)] : m[std::size_t(t)][line]) != 0;
        }
        // The minors' rows are parts of the matrix's rows, and the scaling
        // of the whole matrix scales them too, so the same bounds hold.
        const Cost each = n - 1 <= 3 ? smallBytes(b, n - 1) : gaussBytes(b, n - 1);
        return terms * (each + 2.0 * (n - 1) * (n - 1) * entryBytes(b, 1));
    };
    if (method.kind == MethodKind::Bareiss)
        return n > 3 ? bareissBytes(byRows, n) : estimate(byRows);
    // Both bounds hold for the numbers of fractions; the smaller one is the
    // estimate.
    return least(estimate(byRows), estimate(matrixScaled(m)));
}

} // namespace

double estimateSolutionBytes(const RationalMatrix& m, const Method& method)
{
    return estimateSolution(m, method).bytes;
}

double estimateSolutionSeconds(const RationalMatrix& m, const Method& method)
{
    return estimateSolution(m, method).seconds;
}

SolutionOverrun solutionOverrun(const RationalMatrix& m, const Method& method)
{
    // Few numbers, but each of millions of digits (an order 1 or 2 of
    // "0,000…01"): every reading and writing of one costs a fraction of a
    // second, so their length is limited as the exact value's is.
    const Cost cost = estimateSolution(m, method);
    if (cost.bytes > kSolutionByteLimit || determinantBits(m) > kMaxExactResultBits)
        return SolutionOverrun::Bytes;
    if (cost.seconds > kSolutionSecondsLimit)
        return SolutionOverrun::Seconds;
    return SolutionOverrun::None;
}

void checkSolutionBudget(const RationalMatrix& m, const Method& method)
{
    const SolutionOverrun overrun = solutionOverrun(m, method);
    if (overrun == SolutionOverrun::Bytes)
        throw ExactLimitError("числа решения слишком длинные: пошаговое решение этой матрицы заняло бы "
                              "слишком много памяти; возьмите другой метод или числа с меньшим "
                              "количеством цифр");
    if (overrun == SolutionOverrun::Seconds)
        throw ExactLimitError("числа решения слишком длинные: пошаговое решение этой матрицы заняло бы "
                              "слишком много времени; возьмите другой метод или числа с меньшим "
                              "количеством цифр");
}

} // namespace kvadrik::exact
