// The one walk over a solution that every written form is made by: the same
// paragraphs, displays and steps in the same order, handed to the form's
// writer (solutiondocument.h), which only sets them.
#pragma once

#include "core/exact/solution/solutiondocument.h"
#include "core/exact/solution/stepplaces.h"

namespace kvadrik::exact {

void WalkSolution(const Solution& solution, SolutionWriter& writer);

} // namespace kvadrik::exact
