// The grid of text cells that shows the sheet: cells addressed (column, row),
// a current cell with an always-shown cell editor over it, keyboard and mouse
// moves, row and column counts, and the mouse wheel. Events are plain
// callbacks with in/out arguments, so the window's handlers can answer them.
//
// The widget is one class over four files: its face over the sheet (the
// writes, the counts and the moves of the current cell, stringgrid.cpp), the
// view (geometry, scrolling, painting, tooltips, stringgrid_view.cpp), the
// input (keys, mouse, menu, wheel, stringgrid_input.cpp) and the cell
// editor's life cycle (stringgrid_editor.cpp). The texts, counts and current
// cell themselves live in a GridSheet, which knows nothing of the widget.
#pragma once

#include <functional>

#include <QAbstractScrollArea>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "ui/controls/gridcell.h"
#include "ui/controls/gridsheet.h"

class QMenu;
class QPlainTextEdit;

namespace kvadrik::ui {

class CellEditor;

class StringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    // maxCount: the most rows and columns the grid ever has, whatever it is
    // asked for; the window that holds the grid decides it.
    explicit StringGrid(int maxCount, QWidget* parent = nullptr);
    ~StringGrid() override;

    int maxCount() const;

    // The sheet. Texts outside the current counts stay stored.
    QString cell(int col, int row) const;
    // Stores text exactly as given and repaints the cell; writing the current
    // cell reloads the cell editor through onGetEditText.
    void setCell(int col, int row, const QString& text);
    // Goes up with every change of a cell's text, by any write or by the
    // editor; a write of the text a cell already holds does not count.
    quint64 changeCount() const;

    int colCount() const;
    int rowCount() const;
    // Below 1 becomes 1, above maxCount becomes maxCount; the present value
    // changes nothing. Growing raises no event. Shrinking past the current
    // cell moves it to the new last column or row through the ordinary cell
    // selection (onSelectCell, then the move, then the editor follows).
    void setColCount(int count);
    void setRowCount(int count);

    // The current cell, and the anchor: the other corner of the highlighted
    // block, which a move with Shift held leaves behind.
    int col() const;
    int row() const;
    int anchorCol() const;
    int anchorRow() const;
    // Moves the current cell there (clamped into the grid) through the
    // ordinary cell selection, with the anchor following.
    void setCurrentCell(int col, int row);

    void setDefaultColWidth(int pixels);
    void setDefaultRowHeight(int pixels);
    void setGridLineWidth(int pixels);

    // The cell editor, shown over the current cell from the first show on.
    QPlainTextEdit* cellEditor() const;
    // The rectangle of a cell in the viewport, its grid lines left out.
    QRect cellRect(int col, int row) const;
    // True while the grid or its cell editor has the focus of its window.
    bool isFocusedControl() const;

    // A paste into the cell editor: onPaste decides first; unless it handled
    // the text, the editor inserts it at its caret as an ordinary paste.
    void pasteIntoEditor(const QString& text);

    // Writes a block of texts at once, rows[r][c] into cell (col + c, row + r),
    // as a series of setCell calls would, but with one repaint; cells beyond
    // maxCount are not stored.
    void setCells(int col, int row, const QList<QStringList>& rows);

    // Handles a key-down at once, as if it had been pressed in the grid,
    // with the given modifiers; returns when the grid has handled it.
    void sendKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Events. key holds a Qt::Key value (Shift+Tab comes as Qt::Key_Tab with
    // Shift); a handler that sets it to 0 consumes the key-down: neither the
    // grid nor its editor does anything more with it, and no character is
    // typed. canSelect and handled arrive as true and false respectively.
    // mousePos is the pointer's position on the screen.
    std::function<void(int& key, Qt::KeyboardModifiers shift)> onKeyDown;
    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void(int col, int row, QString& value)> onGetEditText;
    std::function<void(Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled)> onMouseWheelDown;
    std::function<void(Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled)> onMouseWheelUp;
    // text is never empty; handled arrives as false.
    std::function<void(const QString& text, bool& handled)> onPaste;
    // Undo (Ctrl+Z) in the cell editor: unless the handler takes it
    // (handled arrives as false), the editor undoes its own typing.
    std::function<void(bool& handled)> onUndo;
    // Raised just before the context menu opens, so that the window can
    // bring its commands up to date.
    std::function<void()> onContextMenu;

    // The grid's context menu (a press of the right button, or the Menu key)
    // holds the grid's visible actions (QWidget::addAction); over the cell
    // editor they follow the editor's own edit commands, less its paste,
    // which the grid's commands hold.

    // A cell whose text is wider than the cell shows its whole text in a
    // tooltip while the pointer rests on it.

protected:
    // The view.
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // The editor.
    void showEvent(QShowEvent* event) override;
    // The input.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class CellEditor;

    // --- The face over the sheet (stringgrid.cpp) ---
    // Stores a text, repaints its cell and tells assistive technology.
    void storeCell(GridCell at, const QString& text);
    // What follows a change of either count: the view, and the current cell
    // brought back inside after a shrink.
    void countsChanged();
    void moveInside(GridCell target);
    // Moves the current cell: onSelectCell for the target, then the move,
    // then the editor writes back, follows and loads. False when nothing
    // moved. A forced move takes place even when refused.
    bool selectCell(GridCell target, bool keepAnchor, bool forced = false);

    // --- The view (stringgrid_view.cpp) ---
    void updateCell(GridCell at);
    GridCell cellAt(QPoint viewportPos, bool* inside) const;
    int stride(bool columns) const;
    int fullyVisible(bool columns) const;
    int fitting(int extent, bool columns) const;
    void updateScrollBars();
    void scrollToCurrent();
    // The tooltip for a cell at a point of the viewport: its whole text when
    // the cell shows only part of it, else none (and any shown is hidden).
    void showCellToolTip(GridCell at, const QString& text, QPoint globalPos);
    // Whether text fits the cell's width as drawn.
    bool fitsCell(const QString& text) const;

    // --- The input (stringgrid_input.cpp) ---
    // Raises onKeyDown; key may come back as 0.
    void raiseKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    // Raises onUndo; true when the handler took it.
    bool raiseUndo();
    // The grid's own handling of a key-down after onKeyDown: the moves.
    void handleGridKey(int key, Qt::KeyboardModifiers modifiers);
    // Shows menu (nullptr for an empty one) with the grid's actions added, at
    // globalPos, and takes it back.
    void showContextMenu(QPoint globalPos, QMenu* menu);
    void handleWheel(QWheelEvent* event);
    void wheelStep(bool down, Qt::KeyboardModifiers modifiers, QPoint mousePos);

    // --- The editor (stringgrid_editor.cpp) ---
    void loadEditor();
    void writeBackEditor();
    void commitEditor();
    void holdBackEditor();
    // Shows the editor again after a press that hid it (holdBackEditor),
    // over the current cell and loaded afresh; nothing when none did.
    void releaseEditor();
    void placeEditor();

    GridSheet sheet_;
    int colWidth_ = 26;
    int rowHeight_ = 26;
    int lineWidth_ = 1;

    CellEditor* editor_;
    // The cell the editor shows and writes to: the current cell, except
    // while a move is under way.
    GridCell editorCell_;
    // Hidden by a mouse press that moved nothing, until the button is released.
    bool editorHeldBack_ = false;
    bool editorLoadedOnShow_ = false;
    // Set while the grid takes the focus itself, so that its focus-in does
    // not hand the focus straight back to the editor.
    bool takingFocus_ = false;
    // Wheel deltas in units of 1/8 degree; a standard notch is 120.
    int wheelAccumulator_ = 0;
};

} // namespace kvadrik::ui
