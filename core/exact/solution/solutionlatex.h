// A solution as a LaTeX fragment for a document with amsmath and Russian
// babel: sentences as text with inline formulas, determinants and formulas
// displayed.
#pragma once

#include <string>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

std::string SolutionLatex(const Solution& solution, const WritingContext& context);

// With the process-wide separator: for the thread that owns it.
std::string SolutionLatex(const Solution& solution);

} // namespace kvadrik::exact
