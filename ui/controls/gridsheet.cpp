// The sheet's store and its rules for counts and the current cell.
#include "ui/controls/gridsheet.h"

#include <algorithm>

namespace kvadrik::ui {
namespace {

// A new grid shows three columns and three rows until it is told otherwise.
constexpr int kStartCount = 3;

// Any two ints make a key of their own, negative ones included.
quint64 keyOf(GridCell at)
{
    return (quint64(quint32(at.col)) << 32) | quint32(at.row);
}

} // namespace

GridSheet::GridSheet(int capacity)
    : capacity_(std::max(1, capacity)),
      colCount_(std::min(kStartCount, capacity_)),
      rowCount_(std::min(kStartCount, capacity_))
{
}

QString GridSheet::cell(GridCell at) const
{
    return cells_.value(keyOf(at));
}

bool GridSheet::store(GridCell at, const QString& text)
{
    const bool changed = text != cell(at);
    if (changed)
        ++changeCount_;
    // Empty texts are not kept, so that the store only ever holds what was
    // typed or pasted, however many cells were visited.
    if (text.isEmpty())
        cells_.remove(keyOf(at));
    else
        cells_.insert(keyOf(at), text);
    return changed;
}

void GridSheet::storeBlock(GridCell origin, const QList<QStringList>& rows,
                           const std::function<void(GridCell)>& written)
{
    for (qsizetype r = 0; r < rows.size() && origin.row + r < capacity_; ++r) {
        const QStringList& texts = rows[r];
        for (qsizetype c = 0; c < texts.size() && origin.col + c < capacity_; ++c) {
            const GridCell at{origin.col + int(c), origin.row + int(r)};
            store(at, texts[c]);
            if (written)
                written(at);
        }
    }
}

bool GridSheet::setColCount(int count)
{
    return setCount(colCount_, &GridCell::col, count);
}

bool GridSheet::setRowCount(int count)
{
    return setCount(rowCount_, &GridCell::row, count);
}

bool GridSheet::setCount(int& kept, int GridCell::*axis, int count)
{
    count = std::clamp(count, 1, capacity_);
    if (count == kept)
        return false;
    kept = count;
    anchor_.*axis = std::min(anchor_.*axis, count - 1);
    return true;
}

bool GridSheet::contains(GridCell at) const
{
    return at.col >= 0 && at.row >= 0 && at.col < colCount_ && at.row < rowCount_;
}

GridCell GridSheet::clamped(GridCell at) const
{
    return {std::clamp(at.col, 0, colCount_ - 1), std::clamp(at.row, 0, rowCount_ - 1)};
}

GridCell GridSheet::setCurrent(GridCell target, bool keepAnchor)
{
    current_ = clamped(target);
    if (!keepAnchor)
        anchor_ = current_;
    return current_;
}

bool GridSheet::inBlock(GridCell at) const
{
    const auto between = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
    return between(at.col, anchor_.col, current_.col) && between(at.row, anchor_.row, current_.row);
}

} // namespace kvadrik::ui
