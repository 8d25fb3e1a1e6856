// What the tool tells about an input it cannot compute: the reader's
// refusals, rows of the wrong length and the cells the check emptied, each by
// its line and column, so the user can find them in the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sheettext.h"
#include "core/sheetwindow.h"

namespace kvadrik::cli {

// At most this many rows or cells are named; one more line counts the rest.
inline constexpr std::size_t kMaxNamed = 5;

// The reader's refusal, such as "строка 3: текст не в кодировке UTF-8 …".
std::string readerProblemText(SheetTextProblem problem, std::size_t line);

// One line per row of the square input whose length is not the order:
// "строка 2: 3 ячейки, а строк 2". Empty cells after the last filled one do
// not count, so a row may have n cells or more when the extra ones are empty.
// Expects text.rows to hold every row.
std::vector<std::string> wrongLengthRows(const SheetText& text);

// For rows of one cell each that hold commas, read without an explicit
// delimiter: how to read a comma-separated file. Nothing otherwise.
std::optional<std::string> commaDelimiterHint(const SheetText& text, std::string_view decimalSeparator);

// For a square input of rows of the wrong length, read with the semicolon
// that the rules chose as the delimiter, where a row came out as one cell:
// the line whose semicolon chose it, which may well be another line than
// those named. Nothing otherwise.
std::optional<std::string> semicolonDelimiterHint(const SheetText& text);

// One line per cell of the square that the check emptied, in reading order:
// "строка 2, столбец 3: «abc» — не число", or "… — пусто" for an empty cell.
std::vector<std::string> emptiedCells(const SheetText& text, const SheetWindow& checked);

// "1 ячейка", "3 ячейки", "5 ячеек".
std::string cellCountText(std::size_t count);

} // namespace kvadrik::cli
