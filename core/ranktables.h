// The numbering of column sets that lets the engine find a minor by
// arithmetic instead of by search: the rank of a set, the set of a rank, the
// ranks of a set without each of its columns, and the small tables of a
// block's low subsets that every block shares. Plain combinatorics, kept
// apart so that the kernel reads as the sums it computes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/limits.h"

namespace kvadrik {

// The most low columns a block can have (2^13 sums in a block): the low
// tables are built for this many. A pass touches only two sizes of them, at
// most 1,716 + 1,716 sums, which fit a first-level cache.
inline constexpr int kMostLowColumns = 13;

namespace engine {

// A set of m columns c_0 < c_1 < … < c_{m−1} has the rank
// C(c_0, 1) + C(c_1, 2) + … + C(c_{m−1}, m): the number of m-sets before it
// in colexicographic order (the combinatorial number system). The m-sets have
// the ranks 0 … C(n, m) − 1. Colexicographic order lists the sets of the
// columns below c before any set that holds c, so the ranks of the sets of
// 0 … k − 1 are the same whatever the number of columns.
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

inline constexpr Binomials C;

// For the set c_0 < … < c_{k−1} (column[0 … k − 1]), calls
// visit(i, rank) with the rank, among the sets of k − 1 columns, of the set
// without c_i, for i = 0 … k − 1 in order.
template <typename Visit> void forEachRankWithout(const int* column, int k, Visit visit)
{
    Rank before = 0; // the columns below c_i, at their places
    Rank after = 0;  // the columns above c_i, each one place lower
    for (int j = 1; j < k; ++j)
        after += C(column[j], j);
    for (int i = 0; i < k; ++i) {
        visit(i, before + after);
        before += C(column[i], i + 1);
        if (i + 1 < k)
            after -= C(column[i + 1], i + 1);
    }
}

// The set of m columns, each below `columns`, that has the rank `rank`:
// c_0 < … < c_{m−1} into column[0 … m − 1].
inline void setOfRank(Rank rank, int m, int columns, int* column)
{
    int x = columns;
    for (int t = m - 1; t >= 0; --t) {
        do
            --x;
        while (C(x, t + 1) > rank);
        rank -= C(x, t + 1);
        column[t] = x;
    }
}

// For the low subsets of size k, in rank order, and each of their columns
// l_0 < … < l_{k−1}: the column l_i and the rank (among the subsets of size
// k − 1) of the subset without it. Built once for kMostLowColumns and used
// for every smaller count of low columns, whose subsets are the first of
// each size.
class LowTables {
public:
    struct Term {
        std::uint16_t without;
        std::uint16_t column;
    };

    LowTables();

    // The terms of column l_i of the subsets of size k, by rank.
    const Term* terms(int k, int i) const { return &terms_[start_[k] + i * C(kMostLowColumns, k)]; }

private:
    std::array<std::size_t, kMostLowColumns + 1> start_{};
    std::vector<Term> terms_;
};

// The one set of tables, built on first use.
const LowTables& lowTables();

} // namespace engine
} // namespace kvadrik
