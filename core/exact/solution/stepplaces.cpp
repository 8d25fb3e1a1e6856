// Where each step of an elimination stands among the groups of steps that
// share one matrix in the written forms.
#include "core/exact/solution/stepplaces.h"

namespace kvadrik::exact {

std::vector<StepPlace> StepPlaces(const Solution& s)
{
    // Consecutive additions (or combinations) that clear entries below one
    // pivot make a group, and so do consecutive common factors taken out,
    // and consecutive rows cleared of their denominators.
    const auto kindOf = [&](std::size_t k) {
        const Step& step = s.steps[k];
        switch (step.op) {
        case StepOp::Add:
        case StepOp::Combine:
            return step.pivotColumn > 0 ? 0 : 1;
        case StepOp::Scale:
            return step.value.get_num() == 1 && step.value > 0 ? 2 : 3;
        default:
            return 0;
        }
    };
    const auto together = [&](std::size_t k) {
        const int kind = kindOf(k);
        if (kind == 0 || kind != kindOf(k - 1))
            return false;
        return kind != 1 || s.steps[k].other == s.steps[k - 1].other;
    };
    std::vector<StepPlace> places(s.steps.size());
    std::size_t group = 0;
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        if (k > 0 && !together(k))
            ++group;
        places[k].index = k;
        places[k].group = group;
        places[k].opensGroup = k == 0 || !together(k);
        places[k].closesGroup = k + 1 == s.steps.size() || !together(k + 1);
    }
    for (StepPlace& place : places)
        place.groups = group + 1;
    return places;
}

} // namespace kvadrik::exact
