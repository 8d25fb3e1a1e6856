// Which entries of an elimination's matrices still stand as in its first
// matrix: a row that only changed places, or an entry that an addition left
// as it was, is written as it was typed in every later matrix too ("2,50"
// stays "2,50", not 2,5). Rows are followed through the swaps; an entry
// whose value an addition changed, and every entry of a row that was
// multiplied (a common factor, a cleared denominator, a combination, a step
// of Bareiss), no longer stands as typed.
#pragma once

#include <vector>

#include "core/exact/solution/solution.h"

namespace kvadrik::exact {

class TypedEntries {
public:
    // The elimination of the matrix `first` (square).
    explicit TypedEntries(const RationalMatrix& first);

    // After `step`, which made step.matrix of `before`.
    void follow(const Step& step, const RationalMatrix& before);

    // The row of the first matrix that row r (from 0) is now.
    int origin(int r) const { return origin_[std::size_t(r)]; }
    // Whether entry (r, c), from 0, still stands as in the first matrix.
    bool asTyped(int r, int c) const { return same_[std::size_t(r)][std::size_t(c)]; }
    const std::vector<std::vector<bool>>& mask() const { return same_; }

private:
    std::vector<int> origin_;
    std::vector<std::vector<bool>> same_;
};

} // namespace kvadrik::exact
