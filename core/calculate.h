// The calculate command: check the sheet, then read it into a matrix, compute
// the determinant and show it in the result line.
#pragma once

#include <optional>
#include <string_view>

#include "core/matrix.h"
#include "core/sheetwindow.h"

namespace kvadrik {

inline constexpr std::string_view kResultPrefix = "Результат: ";
inline constexpr std::string_view kIncompleteSheetText = "Заполнены не все ячейки!";
inline constexpr std::string_view kIncompleteSheetCaption = "Ошибка!";

// Runs the check; if a cell was emptied, shows the incomplete-sheet box and
// returns nothing. Otherwise shows "Результат: " and the value, and returns
// the determinant. Errors (EOverflow, ERangeError for a negative order or one
// above kMaxComputedOrder) are not caught: the result line then keeps its text.
std::optional<Real> Calculate(SheetWindow& sheet);

} // namespace kvadrik
