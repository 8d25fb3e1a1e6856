// Splitting the tool's input into rows and cells.
#include "sheetreader.h"

namespace kvadrik::cli {
namespace {

bool isBlankLine(std::string_view line)
{
    return line.find_first_not_of(' ') == std::string_view::npos;
}

std::vector<std::string> splitCells(std::string_view line, std::size_t maxCells)
{
    std::vector<std::string> cells;
    if (line.find('\t') != std::string_view::npos) {
        // With tabs, every tab ends a cell and blanks belong to the cells,
        // as they would when typed into the grid.
        std::size_t start = 0;
        while (cells.size() < maxCells) {
            const std::size_t tab = line.find('\t', start);
            cells.emplace_back(line.substr(start, tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        return cells;
    }
    std::size_t pos = 0;
    while (pos < line.size() && cells.size() < maxCells) {
        const std::size_t start = line.find_first_not_of(' ', pos);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = line.find(' ', start);
        cells.emplace_back(line.substr(start, end - start));
        pos = end;
    }
    return cells;
}

} // namespace

SheetText parseSheetText(std::string_view text, std::size_t maxOrder)
{
    SheetText sheet;
    // Editors on Windows often begin a UTF-8 file with a byte-order mark;
    // it belongs to no cell.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!isBlankLine(line)) {
            if (sheet.rows.size() < maxOrder)
                sheet.rows.push_back(splitCells(line, maxOrder));
            ++sheet.rowCount;
        }
        start = end + 1;
    }
    return sheet;
}

ReadResult readAll(std::istream& input, std::string& text)
{
    text.clear();
    if (!input)
        return ReadResult::Failed;
    char buffer[64 * 1024];
    while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
        const auto count = static_cast<std::size_t>(input.gcount());
        if (text.size() + count > kMaxInputBytes)
            return ReadResult::TooLarge;
        text.append(buffer, count);
    }
    // The end of the input sets only eof and fail; a read that broke off,
    // as on a directory, sets bad.
    return input.bad() ? ReadResult::Failed : ReadResult::Whole;
}

} // namespace kvadrik::cli
