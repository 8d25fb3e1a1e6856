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
    // The number of rows in the text, also those not kept in rows.
    std::size_t rowCount = 0;
};

// The most the reader takes from one input; a larger input is refused
// rather than held in memory.
inline constexpr std::size_t kMaxInputBytes = 16 * 1024 * 1024;

// Splits text into rows: a leading UTF-8 byte-order mark is dropped, blank
// lines (empty or spaces only) are skipped, a trailing carriage return is
// dropped, so the order is the number of rows.
// Only the first maxOrder rows, and the first maxOrder cells of each, are
// kept: nothing beyond lies in a square the tool computes, and a pasted line
// of millions of cells, or millions of lines, must not be held cell by cell.
SheetText parseSheetText(std::string_view text, std::size_t maxOrder);

enum class ReadResult { Whole, TooLarge, Failed };

// Reads all of input into text, at most kMaxInputBytes: TooLarge when there
// was more, Failed when the stream broke (a directory given as the file).
ReadResult readAll(std::istream& input, std::string& text);

} // namespace kvadrik::cli
