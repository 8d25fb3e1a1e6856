// The grid's accessible table and its cells.
#include "ui/controls/stringgridaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include "ui/boundary/eventguard.h"
#include "ui/controls/stringgrid.h"

namespace kvadrik::ui {
namespace {

// The block is the rectangle between the anchor and the current cell, both ends included, and
// either corner may come first. With the anchor at column 3, row 1 and the current cell at column
// 1, row 2, it covers columns 1 to 3 and rows 1 to 2.
bool inBlock(const StringGrid& grid, int col, int row)
{
    return col >= std::min(grid.col(), grid.anchorCol()) && col <= std::max(grid.col(), grid.anchorCol())
        && row >= std::min(grid.row(), grid.anchorRow()) && row <= std::max(grid.row(), grid.anchorRow());
}

// One cell, known only by its position: it stores no text and asks the grid each time, so it stays
// right while contents change. A client may still call it after the grid has gone, so whatever
// reads the grid tests grid_ first.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(StringGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

    bool isValid() const override { return grid_ && col_ < grid_->colCount() && row_ < grid_->rowCount(); }
    // A cell has no QObject behind it, so events about it must be built from the interface itself,
    // as notifyGridCellChanged does.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    // Qt keeps one interface per object, so this yields the same table each time;
    // GridAccessible::indexOfChild relies on that when it compares table() with this.
    QAccessibleInterface* parent() const override
    {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!grid_ || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return grid_->cell(col_, row_);
    }
    // Called by the accessibility bridge, from Qt's frames: writing the
    // current cell reloads the editor through the window's handler.
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (grid_ && (t == QAccessible::Name || t == QAccessible::Value))
            guardEvent([&] { grid_->setCell(col_, row_, text); });
    }
    QRect rect() const override
    {
        if (!grid_)
            return {};
        const QRect local = grid_->cellRect(col_, row_);
        // cellRect counts from the viewport's corner, so only the position needs mapping to the
        // screen. A cell scrolled out of view still gets a rectangle, outside the visible area.
        return {grid_->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!grid_)
            return s;
        s.focusable = true;
        s.selectable = true;
        s.editable = true;
        s.selected = isSelected();
        // The current cell also counts as focused while the editor over it has the focus, since
        // isFocusedControl accepts the grid's descendants.
        s.focused = grid_->col() == col_ && grid_->row() == row_ && grid_->isFocusedControl();
        // A cell that shows even partly in the viewport is not reported as invisible.
        s.invisible = !grid_->viewport()->rect().intersects(grid_->cellRect(col_, row_));
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: with two base classes the table cell part lies at another address than
        // the object, and a void pointer would lose that adjustment.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // The current cell counts as selected here, although paintEvent leaves it out of the
    // highlight.
    bool isSelected() const override { return grid_ && inBlock(*grid_, col_, row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<StringGrid> grid_;
    int col_;
    int row_;
};

// The table makes its cell interfaces on demand and keeps their ids in cells_, so a repeated
// request for a position returns the same interface. Its children are the cells alone, numbered
// row by row.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override { dropCells(false); }

    StringGrid* grid() const { return static_cast<StringGrid*>(widget()); }

    int childCount() const override { return grid()->rowCount() * grid()->colCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = grid()->colCount();
        if (index < 0 || index >= childCount())
            return nullptr;
        // With 4 columns, index 6 is row 1, column 2. A grid without columns has no children, so
        // the range check has returned before this division.
        return cellAt(index / cols, index % cols);
    }
    // The inverse of child(): row 1, column 2 of 4 columns gives 6. Cells of another table and
    // interfaces that are not cells give -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->role() != QAccessible::Cell)
            return -1;
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cell || cell->table() != this)
            return -1;
        return cell->rowIndex() * grid()->colCount() + cell->columnIndex();
    }
    // A point on a grid line lies in no cellRect and gives null, whereas StringGrid::cellAt counts
    // the line to the cell before it.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint pos = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        for (int r = 0; r < grid()->rowCount(); ++r)
            for (int c = 0; c < grid()->colCount(); ++c)
                if (grid()->cellRect(c, r).contains(pos))
                    return cellAt(r, c);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return cellAt(grid()->row(), grid()->col()); }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Takes the row first, unlike the grid's own methods, which take the column first.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= grid()->rowCount() || column >= grid()->colCount())
            return nullptr;
        // Column in the upper half, row in the lower: column 2, row 5 gives 0x200000005. The range
        // check above keeps both from being negative.
        const quint64 key = (quint64(quint32(column)) << 32) | quint32(row);
        if (const auto found = cells_.constFind(key); found != cells_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* cell = new GridCellAccessible(grid(), column, row);
        // Registering hands the cell to Qt's registry, which owns it from here on; the table keeps
        // only the id, and dropCells deletes through it.
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int selectedCellCount() const override
    {
        // Both ends count, hence the added ones: columns 3 to 1 and rows 1 to 2 make 3 times 2,
        // six cells. A block of the current cell alone gives 1.
        return (std::abs(grid()->col() - grid()->anchorCol()) + 1)
            * (std::abs(grid()->row() - grid()->anchorRow()) + 1);
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int r = std::min(grid()->row(), grid()->anchorRow()); r <= std::max(grid()->row(), grid()->anchorRow());
             ++r)
            for (int c = std::min(grid()->col(), grid()->anchorCol());
                 c <= std::max(grid()->col(), grid()->anchorCol()); ++c)
                cells.append(cellAt(r, c));
        return cells;
    }
    // Descriptions count from one, so column 0 is read out as "1".
    QString columnDescription(int column) const override { return QString::number(column + 1); }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return grid()->colCount(); }
    int rowCount() const override { return grid()->rowCount(); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (int c = 0; c < grid()->colCount(); ++c)
            if (isColumnSelected(c))
                columns.append(c);
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (isRowSelected(r))
                rows.append(r);
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        // A column is selected when the block runs from the first row to the last. Row 0 is then
        // surely in the block, so testing the cell in row 0 decides the column alone.
        return std::min(grid()->row(), grid()->anchorRow()) == 0
            && std::max(grid()->row(), grid()->anchorRow()) == grid()->rowCount() - 1 && inBlock(*grid(), column, 0);
    }
    bool isRowSelected(int row) const override
    {
        return std::min(grid()->col(), grid()->anchorCol()) == 0
            && std::max(grid()->col(), grid()->anchorCol()) == grid()->colCount() - 1 && inBlock(*grid(), 0, row);
    }
    // The block follows the current cell only; it is not chosen from outside.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // The event's details are not used: cells are compared with the grid's present counts, so the
    // counts must have changed before it is sent. Cells still inside keep their interfaces and
    // ids.
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(true); }

private:
    // Cells outside the counts are gone; with all set, every cell is.
    void dropCells(bool onlyOutside)
    {
        for (auto it = cells_.begin(); it != cells_.end();) {
            const int col = int(it.key() >> 32);
            const int row = int(quint32(it.key()));
            // The flag is tested first, so the destructor's call, which drops everything, never
            // asks the grid for its counts.
            if (onlyOutside && col < grid()->colCount() && row < grid()->rowCount()) {
                ++it;
                continue;
            }
            // The interface goes before its entry, because the id is read from that entry.
            QAccessible::deleteAccessibleInterface(*it);
            it = cells_.erase(it);
        }
    }

    mutable QHash<quint64, QAccessible::Id> cells_;
};

// Qt offers the class names of an object from the most derived upwards; null for other names
// leaves them to other factories.
QAccessibleInterface* gridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(StringGrid::staticMetaObject.className()))
        if (auto* grid = qobject_cast<StringGrid*>(object))
            return new GridAccessible(grid);
    return nullptr;
}

QAccessibleInterface* gridInterface(StringGrid* grid)
{
    // Without an active accessibility client nothing is built, so the notify functions cost almost
    // nothing then.
    if (!QAccessible::isActive())
        return nullptr;
    return QAccessible::queryAccessibleInterface(grid);
}

} // namespace

void installGridAccessibility()
{
    // The static's initialiser runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&gridFactory);
        return true;
    }();
    (void)installed;
}

void notifyGridCellChanged(StringGrid* grid, int col, int row)
{
    QAccessibleInterface* table = gridInterface(grid);
    if (!table || !table->tableInterface())
        return;
    if (QAccessibleInterface* cell = table->tableInterface()->cellAt(row, col)) {
        QAccessibleEvent event(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Tells clients that the focus moved to another cell, but only while the grid or its editor holds
// the focus; otherwise a move made by the program would be announced as a focus change.
void notifyGridCurrentChanged(StringGrid* grid)
{
    QAccessibleInterface* table = gridInterface(grid);
    if (!table || !grid->isFocusedControl())
        return;
    QAccessibleEvent event(grid, QAccessible::Focus);
    // The same row by row numbering as child(), which clients use to find the cell.
    event.setChild(grid->row() * grid->colCount() + grid->col());
    QAccessible::updateAccessibility(&event);
}

// Call after the counts have changed: Qt passes the reset on to modelChange, which drops the cells
// now outside.
void notifyGridCountsChanged(StringGrid* grid)
{
    if (!gridInterface(grid))
        return;
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

} // namespace kvadrik::ui
