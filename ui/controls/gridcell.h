// A cell's address in the grid: its column and its row, both counted from 0,
// the column always first. Shared by the sheet, the table of key moves and
// the widget, none of which should need another's header for it.
#pragma once

namespace kvadrik::ui {

struct GridCell {
    int col = 0;
    int row = 0;
    friend bool operator==(GridCell, GridCell) = default;
};

} // namespace kvadrik::ui
