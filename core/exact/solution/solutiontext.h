// A solution as Russian text for terminals, e-mail and the clipboard:
// matrices between bars with aligned columns, one step a paragraph, "-" as
// the minus sign.
#pragma once

#include <string>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

std::string SolutionText(const Solution& solution, const WritingContext& context);

// With the process-wide separator: for the thread that owns it.
std::string SolutionText(const Solution& solution);

} // namespace kvadrik::exact
