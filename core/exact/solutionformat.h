// A solution written out: Russian text for terminals and e-mail, a LaTeX
// fragment for amsmath, and JSON for programs.
#pragma once

#include <string>

#include "core/exact/solution.h"

namespace kvadrik::exact {

// Matrices between bars with aligned columns, one step a paragraph, the
// decimal separator in force, "-" as the minus sign.
std::string SolutionText(const Solution& solution);

// A fragment for a document with amsmath and Russian babel.
std::string SolutionLatex(const Solution& solution);

// The shape described in kvadrik-cli(1): rationals as strings "p" or "p/q".
std::string SolutionJson(const Solution& solution);

} // namespace kvadrik::exact
