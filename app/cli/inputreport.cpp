// Messages about an input that is not a computable matrix.
#include "app/cli/inputreport.h"

#include <algorithm>

#include "app/cli/decimalsetting.h"
#include "core/terminaltext.h"

namespace kvadrik::cli {
namespace {

constexpr std::size_t kMaxQuotedChars = 24;

// Picks the noun form from the last two digits, then the last one: 1 takes one, 2 to 4 take few,
// the rest many. 11 to 14 are tested first because they take many whatever their last digit, so 21
// gives one and 22 few, but 12 and 111 give many.
std::string russianPlural(std::size_t count, const char* one, const char* few, const char* many)
{
    const std::size_t lastTwo = count % 100, last = count % 10;
    const char* word = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = one;
        else if (last >= 2 && last <= 4)
            word = few;
    }
    return std::to_string(count) + " " + word;
}

std::string lineText(std::size_t line)
{
    return "строка " + std::to_string(line);
}

// A cell as it can be shown on a terminal, between quotes: what would act on
// the terminal or hide in it written out, and a long text cut after a few
// characters.
std::string quoted(const std::string& cell)
{
    return "«" + kvadrik::terminalText(cell, kMaxQuotedChars) + "»";
}

// total is the number of everything found, not of the lines already in the list, so callers must
// go on counting after they stop naming. Up to kMaxNamed nothing is added.
void addRest(std::vector<std::string>& lines, std::size_t total, const char* one, const char* few, const char* many)
{
    if (total > kMaxNamed)
        lines.push_back("и еще " + russianPlural(total - kMaxNamed, one, few, many));
}

} // namespace

std::string cellCountText(std::size_t count)
{
    return russianPlural(count, "ячейка", "ячейки", "ячеек");
}

// The problems of the input as a whole, its size and UTF-32, are told without a line number; None
// gives an empty string.
std::string readerProblemText(SheetTextProblem problem, std::size_t problemLine)
{
    const std::string line = lineText(problemLine);
    switch (problem) {
    case SheetTextProblem::TooLarge:
        // Integer division: a limit that is not a whole number of MiB would be shown rounded down.
        return "ввод больше " + std::to_string(kMaxInputBytes / (1024 * 1024))
            + " МиБ: такую матрицу программа не читает";
    case SheetTextProblem::NotText:
        return line + ": нулевой байт, это не текст (может быть, UTF-16 без метки порядка байтов)";
    case SheetTextProblem::InvalidUtf8:
        return line + ": текст не в кодировке UTF-8; сохраните файл в UTF-8 или UTF-16";
    case SheetTextProblem::InvalidUtf16:
        return line + ": испорченный текст UTF-16";
    case SheetTextProblem::Utf32:
        return "текст в кодировке UTF-32 (по метке порядка байтов), она не поддерживается; сохраните файл "
               "в UTF-8 или UTF-16";
    case SheetTextProblem::None:
        break;
    }
    return {};
}

// A row fits when the number of rows n lies between its filledCount and its cellCount. With n = 3,
// filledCount 2 and cellCount 4 pass; cellCount 2 is reported as 2 cells, filledCount 5 as 5.
std::vector<std::string> wrongLengthRows(const SheetText& text)
{
    const std::size_t n = text.rowCount;
    std::vector<std::string> lines;
    std::size_t wrong = 0;
    for (const SheetRow& row : text.rows) {
        if (row.filledCount <= n && n <= row.cellCount)
            continue;
        // Names the count that broke its bound, so the length shown always differs from n.
        const std::size_t length = row.cellCount < n ? row.cellCount : row.filledCount;
        if (++wrong <= kMaxNamed)
            lines.push_back(lineText(row.line) + ": " + cellCountText(length) + ", а строк " + std::to_string(n));
    }
    addRest(lines, wrong, "строка", "строки", "строк");
    return lines;
}

std::optional<std::string> commaDelimiterHint(const SheetText& text, std::string_view decimalSeparator)
{
    // A comma-separated file read by the other rules is one cell per row.
    if (text.rowCount < 2 || text.widestRow != 1)
        return std::nullopt;
    bool commas = false;
    for (const SheetRow& row : text.rows)
        for (const std::string& cell : row.cells)
            commas = commas || cell.find(',') != std::string::npos;
    if (!commas)
        return std::nullopt;
    // With a decimal comma, -d , alone is not the whole advice: the platform's hint also says how
    // to get a decimal point.
    if (decimalSeparator == ",")
        return std::string(commaCellsUnderDecimalCommaHint());
    return std::string("запятая не разделяет ячейки; для файла, где она их разделяет, задайте -d ,");
}

std::optional<std::string> semicolonDelimiterHint(const SheetText& text)
{
    // A line without a semicolon is then one cell, though it may look like
    // several to its author: that is where the hint helps.
    const bool oneCellRow =
        std::any_of(text.rows.begin(), text.rows.end(), [&](const SheetRow& row) { return row.cellCount == 1; });
    // A semicolonLine of 0 means that there is no semicolon to point at.
    if (text.semicolonLine == 0 || text.rowCount < 2 || !oneCellRow)
        return std::nullopt;
    return "точка с запятой в строке " + std::to_string(text.semicolonLine)
        + " делает ее разделителем ячеек во всех строках без табуляции; другой разделитель задает ключ -d";
}

// Expects checked to have been through the check already, as runExact does it: a cell empty there
// is named, and the text as read tells whether it held something that is not a number or nothing
// at all.
std::vector<std::string> emptiedCells(const SheetText& text, const SheetWindow& checked)
{
    std::vector<std::string> lines;
    std::size_t emptied = 0;
    const int n = checked.order();
    for (int r = 0; r < n && std::size_t(r) < text.rows.size(); ++r) {
        const SheetRow& row = text.rows[std::size_t(r)];
        for (int c = 0; c < n; ++c) {
            if (!checked.cellText(c, r).empty())
                continue;
            // Goes on instead of leaving the loops, since addRest needs the full count.
            if (++emptied > kMaxNamed)
                continue;
            const std::size_t col = std::size_t(c);
            const std::string where = lineText(row.line) + ", столбец " + std::to_string(col + 1) + ": ";
            // A row may hold fewer than n cells, so the bound is tested before the cell is read; a
            // cell beyond the row's end counts as empty.
            if (col < row.cells.size() && !row.cells[col].empty())
                lines.push_back(where + quoted(row.cells[col]) + " — не число");
            else
                lines.push_back(where + "пусто");
        }
    }
    addRest(lines, emptied, "ячейка", "ячейки", "ячеек");
    return lines;
}

} // namespace kvadrik::cli
