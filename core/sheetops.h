// Operations on the square of cells in use: the check that normalizes every
// cell and empties those that are not numbers, the clearing, and the filter
// that decides what the cell editor shows.
#pragma once

#include <string>

#include "core/sheetwindow.h"

namespace kvadrik {

// Rewrites every cell of the n × n square, column by column, with its
// normalized text, or with the empty text when that is no number. True when
// every cell held a number. Cells outside the square are not touched.
bool CheckCells(SheetWindow& sheet);

// Empties every cell of the square, in the same order; nothing else changes.
void ClearCells(SheetWindow& sheet);

// What the cell editor shows for a cell holding value: the normalized text
// when it is a number, the empty text otherwise. The sheet is not written.
void FilterEditText(std::string& value);

} // namespace kvadrik
