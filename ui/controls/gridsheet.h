// The sheet behind the grid: the texts of its cells, its column and row
// counts, the current cell with its anchor, and the rules that keep them
// together. It knows no pixels, keys or events, so that these rules can be
// read, and tested, without a widget; the grid draws it and turns input into
// calls on it.
#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "ui/controls/gridcell.h"

namespace kvadrik::ui {

class GridSheet {
public:
    // capacity: the most columns and rows the sheet ever has, at least 1.
    explicit GridSheet(int capacity);

    int capacity() const { return capacity_; }

    // Any cell may hold a text, inside the counts or not: texts outside stay
    // stored when the counts go down and show again when they come back up.
    // A cell never written, or written empty, reads as the empty text.
    QString cell(GridCell at) const;
    // True when text differs from what the cell held; only then does the
    // change count go up.
    bool store(GridCell at, const QString& text);
    // Stores rows[r][c] into (origin.col + c, origin.row + r), rows of any
    // length, leaving out every cell at or beyond the capacity. written runs
    // for each cell stored, changed or not, right after it is stored.
    void storeBlock(GridCell origin, const QList<QStringList>& rows, const std::function<void(GridCell)>& written);
    // Goes up with every change of a cell's text.
    quint64 changeCount() const { return changeCount_; }

    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    // Brings count into 1 … capacity; false when that is the present count.
    // A smaller count pulls the anchor inside but leaves the current cell
    // where it is: the grid moves that through its ordinary selection, whose
    // handler must still see the cell being left (see contains, clamped).
    bool setColCount(int count);
    bool setRowCount(int count);

    // Whether a cell lies inside the counts, and the nearest one that does.
    bool contains(GridCell at) const;
    GridCell clamped(GridCell at) const;

    // The current cell, and the anchor: the other corner of the highlighted
    // block, which a move with Shift held leaves behind. Both start at (0, 0).
    GridCell current() const { return current_; }
    GridCell anchor() const { return anchor_; }
    // Makes target, clamped inside, the current cell, and the anchor too
    // unless keepAnchor; returns the cell it became.
    GridCell setCurrent(GridCell target, bool keepAnchor);
    // Whether a cell lies in the block from the anchor to the current cell.
    bool inBlock(GridCell at) const;

private:
    bool setCount(int& kept, int GridCell::*axis, int count);

    int capacity_;
    QHash<quint64, QString> cells_;
    quint64 changeCount_ = 0;
    int colCount_;
    int rowCount_;
    GridCell current_;
    GridCell anchor_;
};

} // namespace kvadrik::ui
