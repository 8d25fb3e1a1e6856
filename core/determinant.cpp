// The determinant engine: cofactor expansion along the top row of the sheet,
// computed minor by minor from the bottom rows up instead of by recursion.
//
// Expanding a matrix of order n calls the expansion on n minors of order
// n − 1, each of those on n − 1 minors of order n − 2, and so on: about
// 4.6e15 calls at order 18. But a minor is fixed by the columns it keeps; its
// rows are always the bottom ones, as many as it has columns. So each set of
// columns is evaluated once here, smallest sets first, and each larger set
// looks up the minors its terms need. Only two layers of sets are held: those
// of m − 1 columns while those of m columns are computed.
#include "determinant.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "errors.h"
#include "extended.h"

namespace kvadrik {
namespace {

// A set of m columns c_0 < c_1 < … < c_{m−1} has the rank
// C(c_0, 1) + C(c_1, 2) + … + C(c_{m−1}, m): the number of m-sets before it
// in colexicographic order (the combinatorial number system). The m-sets have
// the ranks 0 … C(n, m) − 1, so a layer of minors is a plain array.
using Rank = std::uint32_t;

struct Binomials {
    std::array<std::array<Rank, kMaxComputedOrder + 2>, kMaxComputedOrder + 1> value{};

    constexpr Binomials()
    {
        for (int x = 0; x <= kMaxComputedOrder; ++x) {
            value[x][0] = 1;
            for (int y = 1; y <= kMaxComputedOrder + 1; ++y)
                value[x][y] = x == 0 ? 0 : value[x - 1][y - 1] + value[x - 1][y];
        }
    }

    constexpr Rank operator()(int x, int y) const { return value[x][y]; }
};

constexpr Binomials C;

// The m-sets of the columns 0 … n − 1, stepped through in rank order.
class ColumnSet {
public:
    ColumnSet(int m, int n) : m_(m)
    {
        for (int k = 0; k < m; ++k)
            column_[k] = k;
        column_[m] = n;
    }

    int operator[](int k) const { return column_[k]; }

    // To the next set; false after the last one.
    bool advance()
    {
        int k = 0;
        while (k < m_ && column_[k] + 1 == column_[k + 1])
            ++k;
        if (k == m_)
            return false;
        ++column_[k];
        for (int j = 0; j < k; ++j)
            column_[j] = j;
        return true;
    }

    // The rank among the (m − 1)-sets of this set without c_i, into
    // rank[i · stride] for i = 0 … m − 1: the columns before c_i keep their
    // places, those after it move down one.
    void minorRanks(Rank* rank, std::size_t stride) const
    {
        Rank before = 0;
        Rank after = 0;
        for (int k = 1; k < m_; ++k)
            after += C(column_[k], k);
        for (int i = 0; i < m_; ++i) {
            rank[i * stride] = before + after;
            before += C(column_[i], i + 1);
            if (i + 1 < m_)
                after -= C(column_[i + 1], i + 1);
        }
    }

private:
    int m_;
    std::array<int, kMaxComputedOrder + 1> column_{};
};

// The sets of a minor's q lowest columns: every q-set L of the columns
// 0 … n − 1 in rank order, with, for each i < q, its column l_i and the rank of
// L without l_i. Stored by i, then by the rank of L.
struct LowColumns {
    int q = 0;
    std::size_t count = 0;
    std::vector<std::uint8_t> column;
    std::vector<Rank> minorRank;

    void build(int size, int n)
    {
        q = size;
        count = C(n, q);
        column.assign(q * count, 0);
        minorRank.assign(q * count, 0);
        ColumnSet set(q, n);
        std::size_t rank = 0;
        do {
            for (int i = 0; i < q; ++i)
                column[i * count + rank] = static_cast<std::uint8_t>(set[i]);
            set.minorRanks(&minorRank[rank], count);
            ++rank;
        } while (set.advance());
    }
};

// How many of a minor's columns count as low (see expandLayer): five makes
// the blocks long enough for their sums to overlap, while the table of low
// sets (C(24, 5) of them at the largest order) stays small.
constexpr int kLowColumns = 5;

// The 2 × 2 minor of columns left < right on the rows top and top + 1:
// (upper left × lower right) − (lower left × upper right), both products and
// the difference extended, the difference stored as double.
Real det2(const TMatrix& M, int left, int right, int top)
{
    const Extended p = Extended(M[left][top]) * M[right][top + 1];
    const Extended q = Extended(M[left][top + 1]) * M[right][top];
    return storeAsDouble(p - q);
}

// One term of a minor's expansion: t = (s × M[c_i][top]) × d and u = t + result,
// both extended, then the running sum stored as double. signedEntry is
// s × M[c_i][top], exact since s is ±1.
inline void addTerm(Real& result, Real signedEntry, Real d)
{
    const Extended t = Extended(signedEntry) * d;
    const Extended u = t + result;
    result = storeAsDouble(u);
}

// Every minor of m columns, on the bottom m rows, from the minors of m − 1
// columns in lower, into upper by rank.
//
// Each minor is the recursion's sum: result = +0.0, then for i = 0 … m − 1 in
// order, the term of column c_i with sign (−1)^i and d the minor without c_i,
// the running sum stored as double after every term. Here the minors go in
// blocks that share all but their q lowest columns (H = c_q … c_{m−1} fixed,
// L = c_0 … c_{q−1} running through all q-sets below c_q). The sums of a block
// advance together, term i for every minor of the block, then term i + 1: each
// sum still gets its own terms in order, and the sums are independent of each
// other, so the floating-point unit overlaps them. Within a block,
//   the rank of a minor is        R(H) + rank(L),
//   without a column c_i of H:    K_i(H) + rank(L), contiguous over the block,
//   without a column l_i of L:    T(H) + rank(L without l_i), from the table.
void expandLayer(const TMatrix& M, int n, int m, const LowColumns& low, const Real* lower, Real* upper)
{
    const int top = n - m;
    const int q = low.q;
    std::array<std::array<Real, kMaxComputedOrder>, 2> signedEntry; // by parity of i, then column
    for (int c = 0; c < n; ++c) {
        signedEntry[0][c] = M[c][top];
        signedEntry[1][c] = -M[c][top];
    }

    ColumnSet high(m - q, n - q); // H, as a set of the columns q … n − 1
    std::array<int, kMaxComputedOrder> column{};
    std::array<Rank, kMaxComputedOrder> rankWithout{}; // K_i(H)
    do {
        Rank rankOfH = 0;    // R(H): the columns of H at their places
        Rank shiftedH = 0;   // T(H): the columns of H one place down
        for (int k = q; k < m; ++k) {
            column[k] = high[k - q] + q;
            rankOfH += C(column[k], k + 1);
            shiftedH += C(column[k], k);
        }
        Rank before = 0;
        Rank after = shiftedH;
        for (int i = q; i < m; ++i) {
            after -= C(column[i], i);
            rankWithout[i] = before + after;
            before += C(column[i], i + 1);
        }

        const std::size_t blockSize = C(column[q], q);
        Real* result = upper + rankOfH;
        std::fill(result, result + blockSize, +0.0);
        // Terms 0 … q − 1, the columns of L.
        for (int i = 0; i < q; ++i) {
            const std::uint8_t* l = &low.column[i * low.count];
            const Rank* rank = &low.minorRank[i * low.count];
            const Real* minor = lower + shiftedH;
            for (std::size_t b = 0; b < blockSize; ++b)
                addTerm(result[b], signedEntry[i % 2][l[b]], minor[rank[b]]);
        }
        // Terms q … m − 1, the columns of H.
        for (int i = q; i < m; ++i) {
            const Real entry = signedEntry[i % 2][column[i]];
            const Real* minor = lower + rankWithout[i];
            for (std::size_t b = 0; b < blockSize; ++b)
                addTerm(result[b], entry, minor[b]);
        }
    } while (high.advance());
}

std::atomic<int> threadCount{0}; // 0: not set, availableCores()

} // namespace

void setEngineThreads(int count)
{
    if (count < 1)
        throw ERangeError();
    threadCount = count;
}

int engineThreads()
{
    const int count = threadCount;
    return count > 0 ? count : availableCores();
}

int availableCores()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? int(cores) : 1;
}

Real Det(const TMatrix& M, std::uint8_t n)
{
    if (n > kMaxComputedOrder)
        throw ERangeError();
    if (n == 0)
        return +0.0;
    if (n == 1)
        return M[0][0];

    // The recursion evaluates every minor of two or more columns at least
    // once, each time to the same double by the same arithmetic. Evaluating
    // each exactly once, term by term in the same order with the same
    // roundings, gives the same determinant bit for bit, and overflows at a
    // store exactly when the recursion would: also in the minor of a zero
    // entry, which is evaluated like every other. Only the moment of the
    // overflow differs, and nobody sees it.
    const std::size_t widest = C(n, n / 2);
    std::vector<Real> lower(widest);
    std::vector<Real> upper(widest);

    Rank rank = 0;
    for (int right = 1; right < n; ++right)
        for (int left = 0; left < right; ++left)
            lower[rank++] = det2(M, left, right, n - 2);

    LowColumns low;
    for (int m = 3; m <= n; ++m) {
        const int q = std::min(kLowColumns, m - 1);
        if (q != low.q)
            low.build(q, n - 1);
        expandLayer(M, n, m, low, lower.data(), upper.data());
        lower.swap(upper);
    }
    return lower[0];
}

} // namespace kvadrik
