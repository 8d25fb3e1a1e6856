// The solution's memory bound, computed from bit lengths only: cheap enough
// to run before every solution.
#include "core/exact/solutionbudget.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/exact/exactdeterminant.h"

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

// Per row, bounds of log2 of its Euclidean length once scaled to integers
// by its common denominator D, plus log2 D; longest first. The sum of the k
// first bounds the numerator and the denominator of every ratio of minors of
// order k (Hadamard's inequality on the scaled rows).
std::vector<double> rowBits(const RationalMatrix& m)
{
    const double lengthBits = std::log2(double(m.size())) / 2 + 1;
    std::vector<double> result;
    for (const auto& row : m) {
        Integer d = 1;
        for (const Rational& x : row)
            mpz_lcm(d.get_mpz_t(), d.get_mpz_t(), x.get_den_mpz_t());
        double largest = 0;
        for (const Rational& x : row)
            if (x != 0)
                largest = std::max(largest, bits(x.get_num()) + bits(d) - bits(x.get_den()) + 1);
        result.push_back(largest + lengthBits + bits(d));
    }
    std::sort(result.begin(), result.end(), std::greater<>());
    return result;
}

// The sum of the k longest rows, k at most the number of rows.
double longest(const std::vector<double>& rows, int k)
{
    double sum = 0;
    for (int i = 0; i < k && i < int(rows.size()); ++i)
        sum += rows[std::size_t(i)];
    return sum;
}

// An entry held in memory, and its text in one written form.
double entryBytes(double bitCount)
{
    return bitCount / 8 + kEntryOverhead + bitCount * kDigitsPerBit + kEntryTextOverhead;
}

// Elimination of order n: at stage k at most n − k rows give up a factor,
// one swap and n − k − 1 additions, each step holding n² entries of at most
// 2·H(k + 1) bits.
double gaussBytes(const std::vector<double>& rows, int n)
{
    double total = double(n) * n * entryBytes(2 * longest(rows, 1));
    for (int k = 0; k < n; ++k)
        total += 2.0 * (n - k) * n * n * entryBytes(2 * longest(rows, k + 1));
    return total;
}

// Fraction-free elimination: 2n scalings of the rows, then per stage a swap
// and a step, the integers of stage k bounded by H(k + 1).
double bareissBytes(const std::vector<double>& rows, int n)
{
    double total = 3.0 * n * n * n * entryBytes(2 * longest(rows, 1));
    for (int k = 0; k < n; ++k)
        total += 2.0 * n * n * entryBytes(2 * longest(rows, k + 1));
    return total;
}

double smallBytes(const std::vector<double>& rows, int n)
{
    return 8.0 * n * n * entryBytes(2 * longest(rows, n));
}

} // namespace

double estimateSolutionBytes(const RationalMatrix& m, const Method& method)
{
    const int n = int(m.size());
    const std::vector<double> rows = rowBits(m);
    if (n <= 3)
        return smallBytes(rows, n) * (n + 1);
    switch (method.kind) {
    case MethodKind::Bareiss:
        return bareissBytes(rows, n);
    case MethodKind::Row:
    case MethodKind::Col: {
        int terms = 0;
        for (int t = 0; t < n; ++t) {
            const Rational& x = method.kind == MethodKind::Row ? m[std::size_t(method.index - 1)][std::size_t(t)]
                                                               : m[std::size_t(t)][std::size_t(method.index - 1)];
            terms += x != 0;
        }
        // The minors' rows are parts of the matrix's rows, so the same
        // bounds hold for them.
        const double each = n - 1 <= 3 ? smallBytes(rows, n - 1) : gaussBytes(rows, n - 1);
        return terms * (each + 2.0 * (n - 1) * (n - 1) * entryBytes(2 * longest(rows, 1)));
    }
    default:
        return gaussBytes(rows, n);
    }
}

void checkSolutionBudget(const RationalMatrix& m, const Method& method)
{
    if (estimateSolutionBytes(m, method) > kSolutionByteLimit)
        throw ExactLimitError("числа решения слишком длинные: пошаговое решение этой матрицы заняло бы "
                              "слишком много памяти; возьмите другой метод или числа с меньшим "
                              "количеством цифр");
}

} // namespace kvadrik::exact
