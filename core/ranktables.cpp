// Building the low tables: every low subset of each size, in rank order.
#include "core/ranktables.h"

namespace kvadrik::engine {

LowTables::LowTables()
{
    for (int k = 1; k <= kMostLowColumns; ++k) {
        start_[k] = terms_.size();
        const std::size_t count = C(kMostLowColumns, k);
        terms_.resize(terms_.size() + k * count);
        Term* term = &terms_[start_[k]];
        std::array<int, kMostLowColumns + 1> column{};
        for (int i = 0; i < k; ++i)
            column[i] = i;
        column[k] = kMostLowColumns;
        for (std::size_t rank = 0; rank < count; ++rank) {
            forEachRankWithout(column.data(), k, [&](int i, Rank without) {
                term[i * count + rank] = {static_cast<std::uint16_t>(without), static_cast<std::uint16_t>(column[i])};
            });
            // To the next set in rank order.
            int j = 0;
            while (j < k && column[j] + 1 == column[j + 1])
                ++j;
            if (j == k)
                break;
            ++column[j];
            for (int i = 0; i < j; ++i)
                column[i] = i;
        }
    }
}

const LowTables& lowTables()
{
    static const LowTables tables;
    return tables;
}

} // namespace kvadrik::engine
