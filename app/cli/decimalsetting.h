// Where the tool's decimal separator comes from, in the words of its help
// and of its hint for a comma-separated file: the locale's environment
// variables on Linux, the regional settings on Windows
// (decimalsetting_linux.cpp, decimalsetting_windows.cpp).
#pragma once

#include <string_view>

namespace kvadrik::cli {

// The help's item on the decimal separator, up to its grouped numbers: two
// lines, each with its line end.
std::string_view decimalSettingHelp();

// The hint for a file whose cells commas separate, read where the comma is
// the decimal separator: how to have it read.
std::string_view commaCellsUnderDecimalCommaHint();

} // namespace kvadrik::cli
