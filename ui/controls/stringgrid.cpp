// The grid's face over its sheet: construction, the writes of cells (each
// repainted and told to assistive technology), the counts, and every move of
// the current cell, which goes through the ordinary cell selection so that
// the window's handler sees it.
#include "ui/controls/stringgrid.h"

#include <QCoreApplication>
#include <QScrollBar>

#include "ui/controls/celleditor.h"
#include "ui/controls/stringgridaccessible.h"

namespace kvadrik::ui {

StringGrid::StringGrid(int maxCount, QWidget* parent) : QAbstractScrollArea(parent), sheet_(maxCount)
{
    installGridAccessibility();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Tab reaches the grid; a press on its cells takes the focus in
    // mousePressEvent, while one on its frame or a scroll bar leaves the
    // focus where it is, so that a grid too large for its area can be
    // scrolled over while another control keeps the focus.
    setFocusPolicy(Qt::TabFocus);
    // Cells and editor are drawn in the palette's Base and Text, and in the
    // grid's font: the window that holds the grid chooses all three.
    viewport()->setBackgroundRole(QPalette::Base);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);

    editor_ = new CellEditor(this, viewport());
    loadEditor();
    updateScrollBars();
    // For the wheel, which goes to the focused control wherever the pointer
    // is, and for a release that reaches no widget (eventFilter).
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

StringGrid::~StringGrid() = default;

int StringGrid::maxCount() const
{
    return sheet_.capacity();
}

// --- The cells --------------------------------------------------------------

QString StringGrid::cell(int col, int row) const
{
    return sheet_.cell({col, row});
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    storeCell({col, row}, text);
    if (GridCell{col, row} == sheet_.current())
        loadEditor();
}

quint64 StringGrid::changeCount() const
{
    return sheet_.changeCount();
}

void StringGrid::storeCell(GridCell at, const QString& text)
{
    sheet_.store(at, text);
    updateCell(at);
    notifyGridCellChanged(this, at.col, at.row);
}

void StringGrid::setCells(int col, int row, const QList<QStringList>& rows)
{
    bool current = false;
    sheet_.storeBlock({col, row}, rows, [&](GridCell at) {
        notifyGridCellChanged(this, at.col, at.row);
        current = current || at == sheet_.current();
    });
    viewport()->update();
    if (current)
        loadEditor();
}

// --- Counts -----------------------------------------------------------------

int StringGrid::colCount() const
{
    return sheet_.colCount();
}
int StringGrid::rowCount() const
{
    return sheet_.rowCount();
}

void StringGrid::setColCount(int count)
{
    if (sheet_.setColCount(count))
        countsChanged();
}

void StringGrid::setRowCount(int count)
{
    if (sheet_.setRowCount(count))
        countsChanged();
}

void StringGrid::countsChanged()
{
    updateScrollBars();
    viewport()->update();
    notifyGridCountsChanged(this);
    // Only the count just lowered can have left the current cell outside, so
    // the move inside changes that one coordinate alone.
    if (!sheet_.contains(sheet_.current()))
        moveInside(sheet_.clamped(sheet_.current()));
}

void StringGrid::moveInside(GridCell target)
{
    try {
        selectCell(target, false, true);
    } catch (...) {
        // The selection handler failed: the current cell must still not stay
        // outside, and the editor must not carry the old cell's text along.
        editorCell_ = sheet_.setCurrent(target, false);
        editor_->load(cell(editorCell_.col, editorCell_.row));
        placeEditor();
        throw;
    }
}

// --- The current cell -------------------------------------------------------

int StringGrid::col() const
{
    return sheet_.current().col;
}
int StringGrid::row() const
{
    return sheet_.current().row;
}
int StringGrid::anchorCol() const
{
    return sheet_.anchor().col;
}
int StringGrid::anchorRow() const
{
    return sheet_.anchor().row;
}

void StringGrid::setCurrentCell(int col, int row)
{
    selectCell(sheet_.clamped({col, row}), false);
}

bool StringGrid::selectCell(GridCell target, bool keepAnchor, bool forced)
{
    if (target == sheet_.current())
        return false;
    bool canSelect = true;
    if (onSelectCell)
        onSelectCell(target.col, target.row, canSelect);
    if (!canSelect && !forced)
        return false;
    // The handler may have changed the counts: the cell is clamped into the
    // counts as they are now.
    sheet_.setCurrent(target, keepAnchor);
    writeBackEditor();
    editorHeldBack_ = false;
    scrollToCurrent();
    loadEditor();
    viewport()->update();
    notifyGridCurrentChanged(this);
    return true;
}

} // namespace kvadrik::ui
