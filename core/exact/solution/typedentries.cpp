// Following an elimination's entries that still stand as typed.
#include "core/exact/solution/typedentries.h"

#include <utility>

namespace kvadrik::exact {

TypedEntries::TypedEntries(const RationalMatrix& first) : same_(first.size(), std::vector<bool>(first.size(), true))
{
    for (int i = 0; i < int(first.size()); ++i)
        origin_.push_back(i);
}

void TypedEntries::follow(const Step& step, const RationalMatrix& before)
{
    if (step.op == StepOp::Swap) {
        const auto i = std::size_t(step.row - 1), k = std::size_t(step.other - 1);
        std::swap(origin_[i], origin_[k]);
        std::swap(same_[i], same_[k]);
        return;
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto& was = before[i];
        const auto& now = step.matrix[i];
        bool changed = false;
        for (std::size_t j = 0; j < was.size(); ++j)
            if (was[j] != now[j]) {
                changed = true;
                same_[i][j] = false;
            }
        // A multiplied row is a new row, its zeros included.
        if (changed && step.op != StepOp::Add)
            same_[i].assign(same_[i].size(), false);
    }
}

} // namespace kvadrik::exact
