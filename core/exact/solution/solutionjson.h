// A solution as JSON for programs, in the shape kvadrik-cli(1) describes:
// rationals as strings "p" or "p/q", indices from 1, the minors' solutions
// nested in their terms.
#pragma once

#include <string>
#include <string_view>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

// Reads only the data of the walk: the same with any context.
std::string SolutionJson(const Solution& solution, const WritingContext& context);
std::string SolutionJson(const Solution& solution);

// text as a JSON string (RFC 8259): in quotes, with the quote, the backslash
// and every control character U+0000 to U+001F escaped ("\n", "\u001b"),
// all else as it is. text must be UTF-8, which it is then passed through as.
std::string JsonString(std::string_view text);

} // namespace kvadrik::exact
