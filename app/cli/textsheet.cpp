// The tool's sheet on the rows it read.
#include "app/cli/textsheet.h"

#include <algorithm>
#include <climits>

namespace kvadrik::cli {

TextSheet::TextSheet(const SheetText& text)
{
    const std::size_t keptRows = text.rows.size();
    std::size_t widest = 0;
    for (std::size_t r = 0; r < keptRows; ++r) {
        const std::vector<std::string>& cells = text.rows[r].cells;
        widest = std::max(widest, cells.size());
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (!cells[c].empty())
                cells_[{int(c), int(r)}] = cells[c];
    }
    // Rows the reader did not keep still count for the order; they hold no
    // cell here, so the order then exceeds the extent and the check fails.
    order_ = int(std::min<std::size_t>(text.rowCount, INT_MAX));
    extent_ = int(std::min<std::size_t>(std::max(keptRows, widest), INT_MAX));
}

std::string TextSheet::cellText(int col, int row) const
{
    const auto it = cells_.find({col, row});
    return it == cells_.end() ? std::string() : it->second;
}

void TextSheet::setCellText(int col, int row, std::string_view text)
{
    if (text.empty())
        cells_.erase({col, row});
    else
        cells_[{col, row}] = std::string(text);
}

int TextSheet::cellExtent() const
{
    return extent_;
}

int TextSheet::order() const
{
    return order_;
}

void TextSheet::setResultText(std::string_view text)
{
    result_ = std::string(text);
}

void TextSheet::showMessageBox(std::string_view text, std::string_view /*caption*/)
{
    message_ = std::string(text);
}

} // namespace kvadrik::cli
