// The minors of one block, each the recursion's sum of its terms.
#include "core/blockkernel.h"

#include <array>
#include <cstddef>

#include "core/extended.h"

namespace kvadrik::engine {
namespace {

template <bool checked> inline Real store(Extended value)
{
    if constexpr (checked)
        return storeAsDouble(value);
    else
        return roundToDouble(value);
}

// The 2 × 2 minor of columns left < right on the rows top and top + 1:
// (upper left × lower right) − (lower left × upper right), both products and
// the difference extended, the difference stored as double.
template <bool checked> Real det2(const TMatrix& M, int left, int right, int top)
{
    const Extended p = Extended(M[left][top]) * M[right][top + 1];
    const Extended q = Extended(M[left][top + 1]) * M[right][top];
    return store<checked>(p - q);
}

// One term, entry × minor, added to a minor's running sum. The result is
// fixed by the order of the terms and the rounding of every step, nothing
// else: the product and the sum extended, the sum stored as double after
// each term, the first term added onto +0.0 (which turns a −0 term into +0
// and rounds like any other sum), the terms of a minor in the recursion's
// order. A pass below adds one term to every sum of one size of a block at
// once, so each sum still gets its terms one by one, in order; nothing here
// may be reordered, fused or kept extended from one term to the next.
template <bool checked> inline Real addTerm(Real sum, Real entry, Real minor)
{
    const Extended term = Extended(entry) * minor;
    return store<checked>(term + sum);
}

// The recursion's expansion of the minor of H ∪ S on its bottom rows, where
// S = {l_0 < … < l_{k−1}} is a low subset and H = {c_0 < … < c_{h−1}} the
// block's high set: the sum, from the first term on, of term i = 0 … k − 1
// (column l_i, sign (−1)^i, the minor of H ∪ (S without l_i)) and then term
// k + j for j = 0 … h − 1 (column c_j, sign (−1)^(k+j), the minor of
// (H without c_j) ∪ S).
template <bool checked>
void computeBlockWith(const TMatrix& M, const BlockPlan& plan, int h, Rank rank, const LayerPlace& previous,
                      const LayerPlace& layer)
{
    const LowTables& tables = lowTables();

    // The columns of H, and the blocks of H without each of them.
    std::array<int, kMaxComputedOrder> column{};
    std::array<const Real*, kMaxComputedOrder> without{};
    setOfRank(rank, h, plan.high, column.data());
    forEachRankWithout(column.data(), h, [&](int j, Rank withoutRank) { without[j] = previous.block(withoutRank); });
    for (int t = 0; t < h; ++t)
        column[t] += plan.low;

    Real* block = layer.block(rank);
    for (int k = 0; k <= plan.low; ++k) {
        // The minors of the sets H ∪ S with k low columns, on the bottom m
        // rows, one per low subset S in rank order.
        const int m = h + k;
        if (m < 2)
            continue; // no minor: these places of the block stay unused
        const int top = plan.n - m;
        const std::size_t count = C(plan.low, k);
        Real* result = block + plan.slice[k];

        if (m == 2) {
            if (k == 2) {
                const LowTables::Term* first = tables.terms(2, 0);
                const LowTables::Term* second = tables.terms(2, 1);
                for (std::size_t b = 0; b < count; ++b)
                    result[b] = det2<checked>(M, first[b].column, second[b].column, top);
            } else if (k == 1) {
                for (std::size_t b = 0; b < count; ++b)
                    result[b] = det2<checked>(M, static_cast<int>(b), column[0], top);
            } else {
                result[0] = det2<checked>(M, column[0], column[1], top);
            }
            continue;
        }

        // The low columns' terms: their minors are the sets of one low
        // column fewer in this block, found through the low tables.
        // signedEntry is s × M[c][top], exact since s is ±1; by parity of i,
        // then column.
        std::array<std::array<Real, kMostLowColumns>, 2> signedEntry;
        for (int c = 0; c < plan.low; ++c) {
            signedEntry[0][c] = M[c][top];
            signedEntry[1][c] = -M[c][top];
        }
        const Real* smaller = block + plan.slice[k > 0 ? k - 1 : 0];
        for (int i = 0; i < k; ++i) {
            const LowTables::Term* term = tables.terms(k, i);
            const Real* entry = signedEntry[i % 2].data();
            if (i == 0) {
                for (std::size_t b = 0; b < count; ++b)
                    result[b] = addTerm<checked>(+0.0, entry[term[b].column], smaller[term[b].without]);
            } else {
                for (std::size_t b = 0; b < count; ++b)
                    result[b] = addTerm<checked>(result[b], entry[term[b].column], smaller[term[b].without]);
            }
        }
        // The high columns' terms: their minors lie at the same places in
        // the blocks of H without each column, so each pass is a plain
        // stream.
        for (int j = 0; j < h; ++j) {
            const Real value = M[column[j]][top];
            const Real entry = (k + j) % 2 == 0 ? value : -value;
            const Real* minor = without[j] + plan.slice[k];
            if (k == 0 && j == 0) {
                result[0] = addTerm<checked>(+0.0, entry, minor[0]);
            } else {
                for (std::size_t b = 0; b < count; ++b)
                    result[b] = addTerm<checked>(result[b], entry, minor[b]);
            }
        }
    }
}

} // namespace

void computeBlock(const TMatrix& M, const BlockPlan& plan, int h, Rank rank, const LayerPlace& previous,
                  const LayerPlace& layer, Stores stores)
{
    if (stores == Stores::Checked)
        computeBlockWith<true>(M, plan, h, rank, previous, layer);
    else
        computeBlockWith<false>(M, plan, h, rank, previous, layer);
}

} // namespace kvadrik::engine
