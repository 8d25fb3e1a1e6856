// Placeholder grid: stores the cells; drawing and editing are being written.
#include "stringgrid.h"

#include <algorithm>

namespace kvadrik::ui {
namespace {
quint64 key(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }
}

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent) {}
StringGrid::~StringGrid() = default;
QString StringGrid::cell(int col, int row) const { return cells_.value(key(col, row)); }
void StringGrid::setCell(int col, int row, const QString& text)
{
    if (text.isEmpty()) cells_.remove(key(col, row)); else cells_.insert(key(col, row), text);
    viewport()->update();
}
int StringGrid::colCount() const { return colCount_; }
int StringGrid::rowCount() const { return rowCount_; }
void StringGrid::setColCount(int count) { colCount_ = std::clamp(count, 1, kMaxCount); }
void StringGrid::setRowCount(int count) { rowCount_ = std::clamp(count, 1, kMaxCount); }
int StringGrid::col() const { return col_; }
int StringGrid::row() const { return row_; }
void StringGrid::setDefaultColWidth(int pixels) { colWidth_ = pixels; }
void StringGrid::setDefaultRowHeight(int pixels) { rowHeight_ = pixels; }
void StringGrid::setGridLineWidth(int pixels) { lineWidth_ = pixels; }
void StringGrid::sendKeyDown(int, Qt::KeyboardModifiers) {}
} // namespace kvadrik::ui
