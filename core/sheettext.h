// Reading a matrix written as text (a file, standard input, a pasted block)
// into rows and cells. The one place that knows the text rules, shared by the
// command-line tool and the window:
// - rows end at LF, CRLF or a lone CR; a final line break makes no row, and a
//   blank line (empty or spaces only) is no row, unless the options say so;
// - cells are split at tabs on a line that has one; on a line without a tab,
//   at semicolons when a line that holds a row has any; otherwise at runs of
//   blanks; an explicit delimiter replaces these rules;
// - a cell that is a number as a spreadsheet formats it, with its digits
//   grouped by a no-break, narrow no-break or thin space and a minus sign
//   U+2212, is kept as the plain number ("1 234,5" with U+00A0: "1234,5");
//   every other cell is kept exactly as it stands;
// - UTF-8 (a leading byte-order mark dropped) or UTF-16 with its byte-order
//   mark; a NUL byte or invalid UTF-8 is refused with its line, and UTF-32 by
//   its mark.
// Only the corner that a square of the largest order can use is kept, while
// the true number of rows and the widest row are still counted, so a pasted
// block of megabytes costs a few passes over its text (the encoding check,
// the search for a semicolon, the split) and no more memory than the text
// itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/limits.h"

namespace kvadrik {

struct SheetTextOptions {
    // 0: the rules above. ' ': runs of blanks on every line. Any other
    // character: every occurrence of it ends a cell, tabs included.
    char delimiter = 0;
    // A comment line is no row, and its semicolons decide no delimiter: its
    // first character after any blanks and tabs is '#', followed by a blank,
    // a tab, another '#', '!' or the end of the line ("# order 3", "#!",
    // "##"). Any other line that begins with '#' is a row: a spreadsheet
    // writes its error values so ("#N/A", "#DIV/0!"), and they are cells
    // that are no numbers, never a comment. With '#' as the delimiter there
    // are no comments. Off by default: a pasted block keeps every line.
    bool comments = false;
    // A line of nothing but blanks, tabs and delimiters (the given one, or a
    // semicolon when the rules decide), which a spreadsheet writes for an
    // empty row ("\t", ";;"), is no row either, like an empty line. Off by
    // default: an empty row inside a pasted block keeps the rows below it in
    // their places.
    bool skipEmptyRows = false;
    // A blank line (empty or spaces only) before the end is an empty row
    // instead of no row: a column copied from a spreadsheet with an empty
    // cell in it keeps the cells below that one in their places. A final
    // line break still makes no row.
    bool blankLinesAreRows = false;
    // How many rows, and how many cells of each row, are kept.
    std::size_t maxRows = std::size_t(kMaxComputedOrder);
    std::size_t maxCells = std::size_t(kMaxComputedOrder);
};

struct SheetRow {
    // The line of the input that holds the row, counted from 1 over all
    // lines, blank ones included.
    std::size_t line = 0;
    // How many cells the line has, all of them; and how many up to and
    // including its last non-empty cell (a spreadsheet pads short rows of a
    // block with empty cells: "1;2;;").
    std::size_t cellCount = 0;
    std::size_t filledCount = 0;
    // The first maxCells cells, each exactly the text between its
    // separators (for runs of blanks: the text between two runs).
    std::vector<std::string> cells;
};

enum class SheetTextProblem {
    None,
    TooLarge,     // more than kMaxInputBytes
    NotText,      // a NUL byte: binary data, or UTF-16 without its mark
    InvalidUtf8,  // a byte sequence that is no UTF-8
    InvalidUtf16, // after a UTF-16 mark: an odd length or a lone surrogate
    Utf32,        // a UTF-32 mark (either byte order): an encoding not read
};

struct SheetText {
    // The first maxRows rows, in order.
    std::vector<SheetRow> rows;
    // All rows of the input, also those not kept.
    std::size_t rowCount = 0;
    // The largest cellCount and filledCount over all rows, kept or not.
    std::size_t widestRow = 0;
    std::size_t widestFilledRow = 0;
    // The line whose semicolon made the semicolon the delimiter of every
    // line without a tab, when the rules decided so; 0 when they did not
    // (an explicit delimiter, or no semicolon in a row).
    std::size_t semicolonLine = 0;
    // When problem is not None, nothing was read (rows empty, counts 0) and
    // problemLine is the line where the problem lies (0 for TooLarge and
    // Utf32).
    SheetTextProblem problem = SheetTextProblem::None;
    std::size_t problemLine = 0;
};

// Splits text into rows and cells by the rules above.
SheetText parseSheetText(std::string_view text, const SheetTextOptions& options = {});

} // namespace kvadrik
