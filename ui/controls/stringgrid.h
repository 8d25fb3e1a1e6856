// The grid of text cells that shows the sheet: cells addressed (column, row),
// a current cell with an always-shown cell editor over it, keyboard and mouse
// moves, row and column counts, and the mouse wheel. Events are plain
// callbacks with in/out arguments, so the window's handlers can answer them.
#pragma once

#include <functional>

#include <QAbstractScrollArea>
#include <QHash>
#include <QPoint>
#include <QString>

namespace kvadrik::ui {

class StringGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The grid never grows beyond this many rows or columns, whatever order
    // is typed: the largest order the engine computes.
    static constexpr int kMaxCount = 25;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // The sheet. Texts outside the current counts stay stored.
    QString cell(int col, int row) const;
    // Stores text exactly as given and repaints the cell; writing the current
    // cell reloads the cell editor through onGetEditText.
    void setCell(int col, int row, const QString& text);

    int colCount() const;
    int rowCount() const;
    // Below 1 becomes 1, above kMaxCount becomes kMaxCount. Shrinking past
    // the current cell moves it through the ordinary cell selection.
    void setColCount(int count);
    void setRowCount(int count);

    // The current cell.
    int col() const;
    int row() const;

    void setDefaultColWidth(int pixels);
    void setDefaultRowHeight(int pixels);
    void setGridLineWidth(int pixels);

    // Handles a key-down at once, as if it had been pressed in the grid,
    // with the given modifiers; returns when the grid has handled it.
    void sendKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Events. key holds a Qt::Key value; canSelect and handled arrive as true
    // and false respectively.
    std::function<void(int& key, Qt::KeyboardModifiers shift)> onKeyDown;
    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void(int col, int row, QString& value)> onGetEditText;
    std::function<void(Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled)> onMouseWheelDown;
    std::function<void(Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled)> onMouseWheelUp;

private:
    QHash<quint64, QString> cells_;
    int colCount_ = 3;
    int rowCount_ = 3;
    int col_ = 0;
    int row_ = 0;
    int colWidth_ = 26;
    int rowHeight_ = 26;
    int lineWidth_ = 1;
};

} // namespace kvadrik::ui
