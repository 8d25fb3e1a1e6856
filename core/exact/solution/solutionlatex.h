// A solution in LaTeX for a document with amsmath and Russian babel:
// sentences as text with inline formulas, determinants and formulas
// displayed, nothing wider than the line of an article on A4. The fragment
// goes into a document of the user's; the complete document compiles as it
// is with pdflatex.
#pragma once

#include <string>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

std::string SolutionLatex(const Solution& solution, const WritingContext& context);
// With the process-wide separator: for the thread that owns it.
std::string SolutionLatex(const Solution& solution);

// The fragment in a complete document: the preamble, a title, the solution.
std::string SolutionLatexDocument(const Solution& solution, const WritingContext& context);
std::string SolutionLatexDocument(const Solution& solution);

// The preamble that the fragment needs (the class and the packages).
std::string LatexPreamble();

} // namespace kvadrik::exact
