// Fuzz target for the matrix text reader: any input is read without a crash
// or undefined behaviour, and what it gives is compared with a plain
// character-by-character reading of the same rules: every kept cell equals
// the text between its separators, each row has its line number and cell
// counts, and the row count is the number of lines that hold a row. Each
// cell then goes through the same normalization and check as in the window.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimalseparator.h"
#include "core/numbertext.h"
#include "core/sheettext.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "sheetreader_fuzz: %s\n", what);
    std::abort();
}

struct ReferenceRow {
    std::size_t line;
    std::vector<std::string> cells;
};

std::vector<std::string> splitAll(const std::string& line, char delimiter)
{
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == delimiter)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

std::vector<std::string> splitBlanks(const std::string& line)
{
    std::vector<std::string> cells;
    bool inCell = false;
    for (char c : line) {
        if (c == ' ') {
            inCell = false;
        } else {
            if (!inCell)
                cells.emplace_back();
            inCell = true;
            cells.back() += c;
        }
    }
    return cells;
}

// The rules read one character at a time, for text that is valid UTF-8.
std::vector<ReferenceRow> referenceRows(std::string_view text, const kvadrik::SheetTextOptions& options)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    const auto holdsRow = [&](const std::string& line) {
        bool blank = true, emptyRow = true, comment = false;
        bool leading = true;
        const char rowDelimiter = options.delimiter != 0 ? options.delimiter : ';';
        for (char c : line) {
            blank = blank && c == ' ';
            emptyRow = emptyRow && (c == ' ' || c == '\t' || c == rowDelimiter);
            if (leading && c != ' ' && c != '\t') {
                comment = c == '#';
                leading = false;
            }
        }
        return !blank && !(options.comments && comment) && !(options.skipEmptyRows && emptyRow);
    };
    bool semicolons = false;
    for (const std::string& line : lines)
        semicolons = semicolons || (holdsRow(line) && line.find(';') != std::string::npos);
    std::vector<ReferenceRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!holdsRow(line))
            continue;
        char delimiter = options.delimiter;
        if (delimiter == 0)
            delimiter = line.find('\t') != std::string::npos ? '\t' : semicolons ? ';' : ' ';
        rows.push_back({i + 1, delimiter == ' ' ? splitBlanks(line) : splitAll(line, delimiter)});
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::istringstream input{std::string(text)};
    std::string read;
    if (kvadrik::readAll(input, read) != kvadrik::ReadResult::Whole || read != text)
        fail("readAll did not return the whole input");

    // The first byte also picks the options, so one corpus covers them all.
    kvadrik::SheetTextOptions options;
    const unsigned char pick = size > 0 ? data[0] : 0;
    constexpr char kDelimiters[] = {0, 0, 0, 0, ' ', ';', ',', '\t'};
    options.delimiter = kDelimiters[pick % 8];
    options.comments = (pick & 8) != 0;
    options.skipEmptyRows = (pick & 16) != 0;
    options.maxRows = 4;
    options.maxCells = 4;
    kvadrik::setDecimalSeparator(size % 2 == 0 ? "," : ".");

    const kvadrik::SheetText sheet = kvadrik::parseSheetText(text, options);
    if (sheet.problem != kvadrik::SheetTextProblem::None) {
        if (!sheet.rows.empty() || sheet.rowCount != 0)
            fail("a refused input still gave rows");
        if (sheet.problem == kvadrik::SheetTextProblem::NotText && text.find('\0') == std::string_view::npos)
            fail("refused as not text without a NUL byte");
        if (sheet.problem == kvadrik::SheetTextProblem::InvalidUtf16 && !text.starts_with("\xFF\xFE")
            && !text.starts_with("\xFE\xFF"))
            fail("refused as UTF-16 without its mark");
        return 0;
    }

    const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    if (!utf16) {
        const std::vector<ReferenceRow> expected = referenceRows(text, options);
        if (sheet.rowCount != expected.size())
            fail("the row count is not the number of lines that hold a row");
        if (sheet.rows.size() != std::min(expected.size(), options.maxRows))
            fail("not the first rows kept");
        std::size_t widest = 0, widestFilled = 0;
        for (std::size_t r = 0; r < expected.size(); ++r) {
            const std::vector<std::string>& cells = expected[r].cells;
            std::size_t filled = 0;
            for (std::size_t c = 0; c < cells.size(); ++c)
                if (!cells[c].empty())
                    filled = c + 1;
            widest = std::max(widest, cells.size());
            widestFilled = std::max(widestFilled, filled);
            if (r >= sheet.rows.size())
                continue;
            const kvadrik::SheetRow& row = sheet.rows[r];
            if (row.line != expected[r].line)
                fail("a row has the wrong line number");
            if (row.cellCount != cells.size() || row.filledCount != filled)
                fail("a row has the wrong cell counts");
            const std::size_t kept = std::min(cells.size(), options.maxCells);
            if (!std::equal(row.cells.begin(), row.cells.end(), cells.begin(), cells.begin() + kept)
                || row.cells.size() != kept)
                fail("a cell is not the text between its separators");
        }
        if (sheet.widestRow != widest || sheet.widestFilledRow != widestFilled)
            fail("the widest row is wrong");
    }

    for (const kvadrik::SheetRow& row : sheet.rows) {
        if (row.cells.size() > options.maxCells || row.filledCount > row.cellCount)
            fail("more cells kept or filled than the row has");
        for (const std::string& cell : row.cells) {
            if (cell.find_first_of("\r\n") != std::string::npos)
                fail("a cell holds a line break");
            kvadrik::Extended value;
            kvadrik::ParseNumberText(kvadrik::DotsToCommas(cell), value);
        }
    }
    return 0;
}
