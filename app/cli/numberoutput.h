// The determinant as the tool writes it for programs: the 15-digit result
// text with "." whatever the locale, and the exact C99 %a form.
#pragma once

#include <string>

#include "core/matrix.h"

namespace kvadrik::cli {

// The result text of the window ("1.5E-20", "-14"), with "." as the
// decimal point under every separator.
std::string plainNumberText(Real value);

// The value as C99's %a writes it ("-0x1.cp+3"), without printf's locale.
std::string hexNumberText(Real value);

} // namespace kvadrik::cli
