// The table of keyboard moves of the grid.
#include "ui/controls/gridmoves.h"

#include <algorithm>

namespace kvadrik::ui {

// Qt::Key_Backtab is left out because keyDownOf has already turned it into Tab with Shift;
// isKeptKey, which sees the raw key, lists it itself. A key added here needs its own case in
// moveTarget, whose default gives current back.
bool isMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool movesKeepAnchor(int key, Qt::KeyboardModifiers modifiers)
{
    return key != Qt::Key_Tab && modifiers.testFlag(Qt::ShiftModifier);
}

// Needs cols and rows of at least 1, as GridSheet keeps them: with 0 the upper bound of std::clamp
// would be -1, below its lower bound, which is undefined.
GridCell moveTarget(int key, Qt::KeyboardModifiers modifiers, GridCell current, int cols, int rows)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const int lastCol = cols - 1;
    const int lastRow = rows - 1;
    // A page is one grid less one line: with every line in view it takes
    // the current cell to the edge.
    const int pageCols = std::max(1, lastCol);
    // With 10 rows a page is 9: from row 4, PageUp reaches -5, clamped to 0, and PageDown 13,
    // clamped to 9.
    const int pageRows = std::max(1, lastRow);
    auto col = [&](int c) { return GridCell{std::clamp(c, 0, lastCol), current.row}; };
    auto row = [&](int r) { return GridCell{current.col, std::clamp(r, 0, lastRow)}; };

    switch (key) {
    case Qt::Key_Tab:
        // isMoveKey is still true here, so a true there does not promise a new cell.
        if (ctrl)
            return current;
        // Tab runs row by row and wraps: in a 3 × 3 grid (2, 0) leads to (0, 1), and (2, 2) to (0,
        // 0).
        if (!shift) {
            if (current.col < lastCol)
                return {current.col + 1, current.row};
            if (current.row < lastRow)
                return {0, current.row + 1};
            return {0, 0};
        }
        if (current.col > 0)
            return {current.col - 1, current.row};
        if (current.row > 0)
            return {lastCol, current.row - 1};
        return {lastCol, lastRow};
    case Qt::Key_Up:
        return ctrl ? current : row(current.row - 1);
    case Qt::Key_Down:
        return ctrl ? current : row(current.row + 1);
    case Qt::Key_Left:
        return col(current.col - (ctrl ? pageCols : 1));
    case Qt::Key_Right:
        return col(current.col + (ctrl ? pageCols : 1));
    case Qt::Key_PageUp:
        return ctrl ? row(0) : row(current.row - pageRows);
    case Qt::Key_PageDown:
        return ctrl ? row(lastRow) : row(current.row + pageRows);
    case Qt::Key_Home:
        return ctrl ? GridCell{0, 0} : col(0);
    case Qt::Key_End:
        return ctrl ? GridCell{lastCol, lastRow} : col(lastCol);
    default:
        return current;
    }
}

} // namespace kvadrik::ui
