// The one walk over a solution that every written form is made by: the same
// paragraphs, displays and steps in the same order, handed to the form's
// writer (solutiondocument.h), which only sets them.
#pragma once

#include <vector>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

void WalkSolution(const Solution& solution, SolutionWriter& writer);

// Where each step of an elimination stands among its groups, as the walk
// hands them to the writer.
std::vector<StepPlace> StepPlaces(const Solution& solution);

} // namespace kvadrik::exact
