// Reading a matrix from text for the command-line tool: one row of the grid
// per line, cells separated by tabs, or by runs of blanks on a line that has
// no tab.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kvadrik::cli {

struct SheetText {
    // rows[r][c] is the text of cell (column c, row r), exactly as written
    // between its separators; a short row simply has fewer cells.
    std::vector<std::vector<std::string>> rows;
};

// The most the reader takes from one input; a larger input is refused
// rather than held in memory.
inline constexpr std::size_t kMaxInputBytes = 16 * 1024 * 1024;

// Splits text into rows: blank lines (empty or spaces only) are skipped, a
// trailing carriage return is dropped, so the order is the number of rows.
SheetText parseSheetText(std::string_view text);

// Reads all of input, at most kMaxInputBytes; false when there was more.
bool readAll(std::istream& input, std::string& text);

} // namespace kvadrik::cli
