// The groups of an elimination's steps: the additions that clear one column
// below the same pivot, the common factors taken out one after another, the
// rows cleared of their denominators one after another. A group's
// sentences stand together above one matrix.
#pragma once

#include <vector>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

// Where each step of an elimination stands among its groups, as the walk
// hands them to the writer.
std::vector<StepPlace> StepPlaces(const Solution& solution);

} // namespace kvadrik::exact
