// Fuzz target for the matrix text reader, with the options the programs
// read with (the tool with any delimiter, the window's paste and the
// window's files): any input is read without a crash or undefined
// behaviour, and what it gives is compared with a plain
// character-by-character reading of the same rules: every kept cell equals
// the text between its separators (or, where that is a number as a
// spreadsheet groups its digits, that number), each row has its line number
// and cell counts, the row count is the number of lines that hold a row, and
// the line whose semicolon chose the delimiter is the first such line. Each
// cell then goes through the same normalization and check as in the window.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

bool isNumber(const std::string& cell)
{
    kvadrik::Extended value;
    return kvadrik::ParseNumberText(kvadrik::DotsToCommas(cell), value);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr std::string_view kMinus = "\xE2\x88\x92";
constexpr std::string_view kSpaces[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

// The cell with every minus sign U+2212 made "-" and every grouping space
// dropped; whether each of those spaces stood between a digit and a group of
// three digits.
std::string withoutGrouping(std::string_view cell, bool& groupsOfThree)
{
    std::string out;
    groupsOfThree = true;
    std::size_t i = 0;
    while (i < cell.size()) {
        if (cell.substr(i).starts_with(kMinus)) {
            out += '-';
            i += kMinus.size();
            continue;
        }
        bool space = false;
        for (std::string_view s : kSpaces) {
            if (cell.substr(i).starts_with(s)) {
                const std::string_view after = cell.substr(i + s.size());
                const bool group = !out.empty() && isDigit(out.back()) && after.size() >= 3 && isDigit(after[0])
                    && isDigit(after[1]) && isDigit(after[2]) && (after.size() == 3 || !isDigit(after[3]));
                groupsOfThree = groupsOfThree && group;
                i += s.size();
                space = true;
                break;
            }
        }
        if (!space)
            out += cell[i++];
    }
    return out;
}

// A kept cell against the text between its separators.
void checkCell(const std::string& kept, const std::string& raw)
{
    bool groupsOfThree = false;
    const std::string plain = withoutGrouping(raw, groupsOfThree);
    if (kept == raw) {
        if (plain != raw && groupsOfThree && isNumber(plain) && !isNumber(raw))
            fail("a number grouped as a spreadsheet groups it was kept grouped");
        return;
    }
    if (kept != plain || !isNumber(kept))
        fail("a cell is not the text between its separators, nor the number it groups");
}

bool isComment(const std::string& line, const kvadrik::SheetTextOptions& options)
{
    if (!options.comments || options.delimiter == '#')
        return false;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] != '#')
        return false;
    const char next = first + 1 < line.size() ? line[first + 1] : ' ';
    return next == ' ' || next == '\t' || next == '#' || next == '!';
}

// The rules read one character at a time, for text that is valid UTF-8.
std::vector<ReferenceRow> referenceRows(std::string_view text, const kvadrik::SheetTextOptions& options,
                                        std::size_t& semicolonLine)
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
    // A final line end starts no line.
    if (lines.back().empty())
        lines.pop_back();
    const auto holdsRow = [&](const std::string& line) {
        bool blank = true, emptyRow = true;
        const char rowDelimiter = options.delimiter != 0 ? options.delimiter : ';';
        for (char c : line) {
            blank = blank && c == ' ';
            emptyRow = emptyRow && (c == ' ' || c == '\t' || c == rowDelimiter);
        }
        return !(blank && !options.blankLinesAreRows) && !isComment(line, options)
            && !(options.skipEmptyRows && emptyRow);
    };
    semicolonLine = 0;
    for (std::size_t i = 0; i < lines.size() && options.delimiter == 0 && semicolonLine == 0; ++i)
        if (holdsRow(lines[i]) && lines[i].find(';') != std::string::npos)
            semicolonLine = i + 1;
    const bool semicolons = semicolonLine != 0;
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

    // The first byte also picks the options, so one corpus covers them all:
    // the tool's (comments and empty rows skipped, any delimiter -d takes),
    // the window's paste (blank lines are rows) and the window's files (as
    // the tool without -d); a small corner or the whole square kept.
    kvadrik::SheetTextOptions options;
    const unsigned char pick = size > 0 ? data[0] : 0;
    constexpr char kDelimiters[] = {0, 0, 0, ' ', ';', ',', '\t', '#'};
    switch (pick % 3) {
    case 0:
        options.comments = true;
        options.skipEmptyRows = true;
        options.delimiter = kDelimiters[(pick / 3) % 8];
        break;
    case 1:
        options.blankLinesAreRows = true;
        break;
    default:
        options.comments = true;
        options.skipEmptyRows = true;
        break;
    }
    if ((pick & 0x80) == 0) {
        options.maxRows = 4;
        options.maxCells = 4;
    }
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
        if (sheet.problem == kvadrik::SheetTextProblem::Utf32 && !text.starts_with(std::string_view("\xFF\xFE\0\0", 4))
            && !text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
            fail("refused as UTF-32 without its mark");
        return 0;
    }

    const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    if (!utf16) {
        std::size_t semicolonLine = 0;
        const std::vector<ReferenceRow> expected = referenceRows(text, options, semicolonLine);
        if (sheet.semicolonLine != semicolonLine)
            fail("not the first line with a semicolon named as the one that chose it");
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
            if (row.cells.size() != kept)
                fail("not the first cells of a row kept");
            for (std::size_t c = 0; c < kept; ++c)
                checkCell(row.cells[c], cells[c]);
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
            isNumber(cell);
        }
    }
    return 0;
}
