// A sheet window on plain data for the core's tests: cells in a map, the
// order as a number, and a record of every write, result and message box.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/sheetwindow.h"

namespace kvadrik::testing {

class FakeSheet : public SheetWindow {
public:
    struct MessageBox {
        std::string text;
        std::string caption;
        std::size_t writesBefore; // cell writes made before the box was shown
    };

    explicit FakeSheet(int order = 3, int sheetExtent = 25) : n(order), extent(sheetExtent) {}

    std::string cellText(int col, int row) const override
    {
        const auto it = cells.find({col, row});
        return it == cells.end() ? std::string() : it->second;
    }
    void setCellText(int col, int row, std::string_view text) override
    {
        writes.emplace_back(col, row);
        if (text.empty())
            cells.erase({col, row});
        else
            cells[{col, row}] = std::string(text);
    }
    int cellExtent() const override { return extent; }
    int order() const override
    {
        ++orderReads;
        return n;
    }
    void setResultText(std::string_view text) override { result = std::string(text); }
    void showMessageBox(std::string_view text, std::string_view caption) override
    {
        boxes.push_back({std::string(text), std::string(caption), writes.size()});
    }

    // Fills column-major: columns[c][r] goes to cell (c, r).
    void setColumns(const std::vector<std::vector<std::string>>& columns)
    {
        for (std::size_t c = 0; c < columns.size(); ++c)
            for (std::size_t r = 0; r < columns[c].size(); ++r)
                if (!columns[c][r].empty())
                    cells[{int(c), int(r)}] = columns[c][r];
    }

    int n;
    int extent;
    std::map<std::pair<int, int>, std::string> cells;
    std::vector<std::pair<int, int>> writes;
    mutable int orderReads = 0;
    std::string result = "Результат:";
    std::vector<MessageBox> boxes;
};

} // namespace kvadrik::testing
