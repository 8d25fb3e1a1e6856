// Splitting a matrix text into rows and cells: encoding, lines, cells.
#include "core/sheettext.h"

#include <algorithm>
#include <optional>

#include "core/numbertext.h"
#include "core/utf8.h"

namespace kvadrik {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// The little-endian UTF-32 mark begins with the UTF-16 one, so it is looked
// for first.
constexpr std::string_view kUtf32LeMark{"\xFF\xFE\0\0", 4};
constexpr std::string_view kUtf32BeMark{"\0\0\xFE\xFF", 4};

// Counts line ends the way the splitter below does: LF, CR, and CRLF as one.
class LineCounter {
public:
    void take(char32_t c)
    {
        if (c == '\n') {
            if (!afterCr_)
                ++line_;
            afterCr_ = false;
        } else {
            afterCr_ = c == '\r';
            if (afterCr_)
                ++line_;
        }
    }
    std::size_t line() const { return line_; }

private:
    std::size_t line_ = 1;
    bool afterCr_ = false;
};

std::size_t lineOf(std::string_view text, std::size_t offset)
{
    LineCounter counter;
    for (std::size_t i = 0; i < offset; ++i)
        counter.take(static_cast<unsigned char>(text[i]));
    return counter.line();
}

// UTF-16 after its mark into UTF-8. On failure, the line of the fault.
std::optional<std::size_t> decodeUtf16(std::string_view bytes, bool bigEndian, std::string& out)
{
    out.clear();
    out.reserve(bytes.size() + bytes.size() / 2);
    LineCounter counter;
    const auto unitAt = [&](std::size_t i) -> char16_t {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return char16_t(hi << 8 | lo);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        if (c >= 0xDC00 && c <= 0xDFFF)
            return counter.line();
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 3 >= bytes.size())
                return counter.line();
            const char16_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return counter.line();
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        counter.take(c);
        appendUtf8(out, c);
    }
    if (i != bytes.size())
        return counter.line();
    return std::nullopt;
}

// The offset of the first NUL byte or the first byte that starts no valid
// UTF-8 sequence (overlong forms, surrogates and values above U+10FFFF are
// invalid), with which of the two it is; nullopt when the text is clean.
std::optional<std::pair<std::size_t, SheetTextProblem>> findNonText(std::string_view text)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0)
            return std::pair{i, SheetTextProblem::NotText};
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = decodeUtf8(text.substr(i)).length;
        if (length == 0)
            return std::pair{i, SheetTextProblem::InvalidUtf8};
        i += length;
    }
    return std::nullopt;
}

bool isBlankLine(std::string_view line)
{
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// "#" then a blank, a tab, "#", "!" or nothing: "#N/A" and "#DIV/0!" are a
// spreadsheet's cells, not comments.
bool isCommentLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '#')
        return false;
    if (first + 1 == line.size())
        return true;
    const char next = line[first + 1];
    return next == ' ' || next == '\t' || next == '#' || next == '!';
}

// A line of blanks, tabs and delimiters alone: what a spreadsheet writes for
// an empty row. With the delimiter left to the rules, a semicolon counts as
// one whether the input turns out to use it or not, so that deciding this
// does not wait for the delimiter, which is decided on the other lines.
bool isEmptyRow(std::string_view line, const SheetTextOptions& options)
{
    const char blanks[] = {' ', '\t', options.delimiter != 0 ? options.delimiter : ';'};
    return line.find_first_not_of(std::string_view(blanks, sizeof blanks)) == std::string_view::npos;
}

// Whether a line holds no row, by the options.
bool isSkipped(std::string_view line, const SheetTextOptions& options)
{
    // With '#' as the delimiter a line that begins with it begins with an
    // empty cell: comments would take rows away.
    const bool comments = options.comments && options.delimiter != '#';
    return (!options.blankLinesAreRows && isBlankLine(line)) || (comments && isCommentLine(line))
        || (options.skipEmptyRows && isEmptyRow(line, options));
}

// Calls visit(line) for each line of text, without its line end (LF, CR or
// CRLF), first to last; a final line end starts no line. Stops early when
// visit returns false.
template <typename Visit> void forEachLine(std::string_view text, Visit visit)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
        if (!visit(line))
            return;
    }
}

// The first line that holds a row and a semicolon, which makes the
// semicolon the delimiter of lines without a tab when none is given (runs of
// blanks otherwise); 0 when there is none. A comment that mentions "a;b"
// decides nothing.
std::size_t semicolonLineOf(std::string_view text, const SheetTextOptions& options)
{
    std::size_t lineNumber = 0, found = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        if (line.find(';') != std::string_view::npos && !isSkipped(line, options))
            found = lineNumber;
        return found == 0;
    });
    return found;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters a spreadsheet writes into a formatted number beyond ASCII,
// in UTF-8: the minus sign, and the spaces that group digits.
constexpr std::string_view kMinusSign = "\xE2\x88\x92"; // U+2212
constexpr std::string_view kGroupSpaces[] = {
    "\xC2\xA0",     // U+00A0 no-break space
    "\xE2\x80\xAF", // U+202F narrow no-break space
    "\xE2\x80\x89", // U+2009 thin space
};

// The length of the group space at the start of text, or 0.
std::size_t groupSpaceAt(std::string_view text)
{
    for (std::string_view space : kGroupSpaces)
        if (text.starts_with(space))
            return space.size();
    return 0;
}

// A cell as a spreadsheet formats a number, "−1 234 567,5" with U+2212 and
// no-break spaces, as the number text it stands for ("-1234567,5"); nothing
// when the cell holds none of those characters or is no number without them
// either. A group space counts only between a digit and a group of exactly
// three digits, so "12 34" and a no-break space beside a word stay as they
// are.
std::optional<std::string> spreadsheetNumber(std::string_view cell)
{
    if (cell.find_first_of("\xC2\xE2") == std::string_view::npos)
        return std::nullopt;
    std::string plain;
    plain.reserve(cell.size());
    bool changed = false;
    for (std::size_t i = 0; i < cell.size();) {
        const std::string_view rest = cell.substr(i);
        if (rest.starts_with(kMinusSign)) {
            plain += '-';
            i += kMinusSign.size();
            changed = true;
            continue;
        }
        if (const std::size_t space = groupSpaceAt(rest)) {
            const std::string_view group = rest.substr(space, 4);
            const bool betweenDigits = !plain.empty() && isDigit(plain.back()) && group.size() >= 3 && isDigit(group[0])
                && isDigit(group[1]) && isDigit(group[2]) && (group.size() == 3 || !isDigit(group[3]));
            if (betweenDigits) {
                i += space;
                changed = true;
                continue;
            }
        }
        plain += cell[i];
        ++i;
    }
    Extended value;
    if (!changed || !ParseNumberText(DotsToCommas(plain), value))
        return std::nullopt;
    return plain;
}

// Keeps a cell: as the plain number where a spreadsheet's number formatting
// is all that keeps it from being one, else exactly as it stands.
void keepCell(std::string_view cell, SheetRow& row)
{
    if (std::optional<std::string> plain = spreadsheetNumber(cell))
        row.cells.push_back(std::move(*plain));
    else
        row.cells.emplace_back(cell);
}

// Every occurrence of delimiter ends a cell; empty cells count.
void splitAt(std::string_view line, char delimiter, std::size_t maxCells, SheetRow& row)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(delimiter, start);
        const std::string_view cell = line.substr(start, end - start);
        ++row.cellCount;
        if (!cell.empty())
            row.filledCount = row.cellCount;
        if (row.cells.size() < maxCells)
            keepCell(cell, row);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

// Cells are the texts between runs of blanks; there are no empty cells.
void splitAtBlanks(std::string_view line, std::size_t maxCells, SheetRow& row)
{
    std::size_t pos = 0;
    for (;;) {
        const std::size_t start = line.find_first_not_of(' ', pos);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = line.find(' ', start);
        ++row.cellCount;
        if (row.cells.size() < maxCells)
            keepCell(line.substr(start, end - start), row);
        if (end == std::string_view::npos)
            break;
        pos = end;
    }
    row.filledCount = row.cellCount;
}

SheetText refused(SheetTextProblem problem, std::size_t line)
{
    SheetText sheet;
    sheet.problem = problem;
    sheet.problemLine = line;
    return sheet;
}

} // namespace

SheetText parseSheetText(std::string_view text, const SheetTextOptions& options)
{
    if (text.size() > kMaxInputBytes)
        return refused(SheetTextProblem::TooLarge, 0);

    std::string decoded;
    if (text.starts_with(kUtf32LeMark) || text.starts_with(kUtf32BeMark))
        return refused(SheetTextProblem::Utf32, 0);
    if (text.starts_with(kUtf16LeMark) || text.starts_with(kUtf16BeMark)) {
        const bool bigEndian = text.starts_with(kUtf16BeMark);
        if (const auto line = decodeUtf16(text.substr(2), bigEndian, decoded))
            return refused(SheetTextProblem::InvalidUtf16, *line);
        text = decoded;
    } else if (text.starts_with(kUtf8Mark)) {
        // Editors on Windows often begin a UTF-8 file with the mark; it
        // belongs to no cell.
        text.remove_prefix(kUtf8Mark.size());
    }
    if (const auto fault = findNonText(text))
        return refused(fault->second, lineOf(text, fault->first));

    SheetText sheet;
    char lineDelimiter = options.delimiter;
    if (lineDelimiter == 0) {
        sheet.semicolonLine = semicolonLineOf(text, options);
        lineDelimiter = sheet.semicolonLine != 0 ? ';' : ' ';
    }

    std::size_t lineNumber = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        if (isSkipped(line, options))
            return true;
        SheetRow row;
        row.line = lineNumber;
        const bool keep = sheet.rows.size() < options.maxRows;
        const std::size_t maxCells = keep ? options.maxCells : 0;
        char delimiter = lineDelimiter;
        if (options.delimiter == 0 && line.find('\t') != std::string_view::npos)
            delimiter = '\t';
        if (delimiter == ' ')
            splitAtBlanks(line, maxCells, row);
        else
            splitAt(line, delimiter, maxCells, row);
        ++sheet.rowCount;
        sheet.widestRow = std::max(sheet.widestRow, row.cellCount);
        sheet.widestFilledRow = std::max(sheet.widestFilledRow, row.filledCount);
        if (keep)
            sheet.rows.push_back(std::move(row));
        return true;
    });
    return sheet;
}

} // namespace kvadrik
