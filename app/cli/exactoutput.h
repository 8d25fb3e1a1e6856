// The tool's --exact: the exact determinant of the square it read, with the
// 15-digit rounding and how far the 80-bit result lies from it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/limits.h"
#include "core/sheettext.h"

namespace kvadrik::cli {

using kvadrik::kMaxExactOrder;

// Computes the exact value of the square text (already found square, of
// order at most kMaxExactOrder) and writes its lines to out: with plain only
// the value with "." and every digit; otherwise "Точное значение: …", the
// rounding to 15 digits when the value has more, and the difference line.
// Returns the exit code; what goes wrong (an incomplete sheet, numbers too
// long, an arithmetic error of the 80-bit calculation other than an
// overflow) is written to standard error, through tell for the lines that
// carry the program's name.
int runExact(const SheetText& text, bool plain, std::string& out, const std::function<void(std::string_view)>& tell);

} // namespace kvadrik::cli
