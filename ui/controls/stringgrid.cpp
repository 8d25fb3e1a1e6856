// The grid widget: storage of the sheet, counts, drawing, scrolling, the
// current cell and its editor, and the entries from Qt (keys, mouse, wheel).
#include "ui/controls/stringgrid.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include "ui/boundary/eventguard.h"
#include "ui/controls/celleditor.h"
#include "ui/controls/stringgridaccessible.h"

namespace kvadrik::ui {
namespace {

quint64 keyOf(int col, int row)
{
    return (quint64(quint32(col)) << 32) | quint32(row);
}

// The silver of a classic grid's lines between its cells.
const QColor kLineColor(0xC0, 0xC0, 0xC0);

// One notch of a standard wheel.
constexpr int kWheelNotch = 120;
// A message never counts for more than this: no real wheel reports so much
// at once, and a forged delta must not keep the grid stepping for minutes.
constexpr int kMaxWheelDelta = 100 * kWheelNotch;

// What a cell's text is cut to before it is drawn: more characters than its
// width in pixels could show. Laying out the whole text instead would make
// every repaint of a cell holding a pasted megabyte take a noticeable pause.
QString drawnPart(const QString& text, int cellWidth)
{
    const qsizetype most = 64 + 2 * qsizetype(cellWidth);
    if (text.size() <= most)
        return text;
    // Never split a character that takes two UTF-16 units.
    return text.left(text.at(most - 1).isHighSurrogate() ? most - 1 : most);
}

} // namespace

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent)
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
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

StringGrid::~StringGrid() = default;

// --- The sheet --------------------------------------------------------------

QString StringGrid::cell(int col, int row) const
{
    return cells_.value(keyOf(col, row));
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    storeCell({col, row}, text);
    if (GridCell{col, row} == current_)
        loadEditor();
}

quint64 StringGrid::changeCount() const
{
    return changeCount_;
}

void StringGrid::storeCell(GridCell at, const QString& text)
{
    if (text != cell(at.col, at.row))
        ++changeCount_;
    if (text.isEmpty())
        cells_.remove(keyOf(at.col, at.row));
    else
        cells_.insert(keyOf(at.col, at.row), text);
    updateCell(at);
    notifyGridCellChanged(this, at.col, at.row);
}

void StringGrid::setCells(int col, int row, const QList<QStringList>& rows)
{
    bool current = false;
    for (qsizetype r = 0; r < rows.size() && row + r < kMaxCount; ++r) {
        const QStringList& texts = rows[r];
        for (qsizetype c = 0; c < texts.size() && col + c < kMaxCount; ++c) {
            const GridCell at{col + int(c), row + int(r)};
            if (texts[c] != cell(at.col, at.row))
                ++changeCount_;
            if (texts[c].isEmpty())
                cells_.remove(keyOf(at.col, at.row));
            else
                cells_.insert(keyOf(at.col, at.row), texts[c]);
            notifyGridCellChanged(this, at.col, at.row);
            current = current || at == current_;
        }
    }
    viewport()->update();
    if (current)
        loadEditor();
}

void StringGrid::updateCell(GridCell at)
{
    if (at.col < colCount_ && at.row < rowCount_)
        viewport()->update(cellRect(at.col, at.row).adjusted(0, 0, lineWidth_, lineWidth_));
}

// --- Counts -----------------------------------------------------------------

int StringGrid::colCount() const { return colCount_; }
int StringGrid::rowCount() const { return rowCount_; }

void StringGrid::setColCount(int count)
{
    setCount(colCount_, &GridCell::col, count);
}

void StringGrid::setRowCount(int count)
{
    setCount(rowCount_, &GridCell::row, count);
}

void StringGrid::setCount(int& kept, int GridCell::*axis, int count)
{
    count = std::clamp(count, 1, kMaxCount);
    if (count == kept)
        return;
    kept = count;
    anchor_.*axis = std::min(anchor_.*axis, count - 1);
    updateScrollBars();
    viewport()->update();
    notifyGridCountsChanged(this);
    if (current_.*axis >= count) {
        GridCell inside = current_;
        inside.*axis = count - 1;
        moveInside(inside);
    }
}

void StringGrid::moveInside(GridCell target)
{
    try {
        selectCell(target, false, true);
    } catch (...) {
        // The selection handler failed: the current cell must still not stay
        // outside, and the editor must not carry the old cell's text along.
        current_ = anchor_ = editorCell_ = target;
        editor_->load(cell(target.col, target.row));
        placeEditor();
        throw;
    }
}

// --- The current cell -------------------------------------------------------

int StringGrid::col() const { return current_.col; }
int StringGrid::row() const { return current_.row; }
int StringGrid::anchorCol() const { return anchor_.col; }
int StringGrid::anchorRow() const { return anchor_.row; }

void StringGrid::setCurrentCell(int col, int row)
{
    selectCell({std::clamp(col, 0, colCount_ - 1), std::clamp(row, 0, rowCount_ - 1)}, false);
}

bool StringGrid::selectCell(GridCell target, bool keepAnchor, bool forced)
{
    if (target == current_)
        return false;
    bool canSelect = true;
    if (onSelectCell)
        onSelectCell(target.col, target.row, canSelect);
    if (!canSelect && !forced)
        return false;
    // The handler may have changed the counts.
    target.col = std::clamp(target.col, 0, colCount_ - 1);
    target.row = std::clamp(target.row, 0, rowCount_ - 1);
    current_ = target;
    if (!keepAnchor)
        anchor_ = target;
    writeBackEditor();
    editorHeldBack_ = false;
    scrollToCurrent();
    loadEditor();
    viewport()->update();
    notifyGridCurrentChanged(this);
    return true;
}

// --- The cell editor --------------------------------------------------------

QPlainTextEdit* StringGrid::cellEditor() const
{
    return editor_;
}

void StringGrid::loadEditor()
{
    editorCell_ = current_;
    QString value = cell(current_.col, current_.row);
    if (onGetEditText)
        onGetEditText(current_.col, current_.row, value);
    editor_->load(value);
    placeEditor();
    if (editorHeldBack_)
        return;
    editor_->show();
    if (hasFocus())
        editor_->setFocus(Qt::OtherFocusReason);
}

void StringGrid::pasteIntoEditor(const QString& text)
{
    bool handled = false;
    if (onPaste)
        onPaste(text, handled);
    if (!handled)
        editor_->insertText(text);
}

void StringGrid::writeBackEditor()
{
    const QString text = editor_->text();
    if (text != cell(editorCell_.col, editorCell_.row))
        storeCell(editorCell_, text);
}

void StringGrid::commitEditor()
{
    storeCell(editorCell_, editor_->text());
}

// A press that does not land in the editor writes it back and hides it; the
// grid keeps the focus meanwhile, so that hiding the editor does not send the
// focus on to the next control.
void StringGrid::holdBackEditor()
{
    writeBackEditor();
    takingFocus_ = true;
    setFocus(Qt::MouseFocusReason);
    takingFocus_ = false;
    editorHeldBack_ = true;
    editor_->hide();
}

void StringGrid::placeEditor()
{
    editor_->setGeometry(cellRect(current_.col, current_.row));
}

// --- Geometry and scrolling -------------------------------------------------

void StringGrid::setDefaultColWidth(int pixels)
{
    colWidth_ = std::max(1, pixels);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setDefaultRowHeight(int pixels)
{
    rowHeight_ = std::max(1, pixels);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setGridLineWidth(int pixels)
{
    lineWidth_ = std::max(0, pixels);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

int StringGrid::stride(bool columns) const
{
    return (columns ? colWidth_ : rowHeight_) + lineWidth_;
}

// A column (row) counts as in view when its far edge, its grid line
// included, lies within the cell area and the one pixel the frame leaves.
int StringGrid::fullyVisible(bool columns) const
{
    return fitting(columns ? viewport()->width() : viewport()->height(), columns);
}

int StringGrid::fitting(int extent, bool columns) const
{
    return std::max(1, (extent + lineWidth_) / stride(columns));
}

QRect StringGrid::cellRect(int col, int row) const
{
    const int x = (col - horizontalScrollBar()->value()) * stride(true);
    const int y = (row - verticalScrollBar()->value()) * stride(false);
    return {x, y, colWidth_, rowHeight_};
}

GridCell StringGrid::cellAt(QPoint pos, bool* inside) const
{
    const GridCell at{horizontalScrollBar()->value() + pos.x() / stride(true),
                      verticalScrollBar()->value() + pos.y() / stride(false)};
    *inside = pos.x() >= 0 && pos.y() >= 0 && at.col < colCount_ && at.row < rowCount_;
    return at;
}

// The scroll bars count in whole cells; each is shown only while its
// columns (rows) do not all fit. Whether they fit is judged on the area
// without bars first, so that two bars shown for a larger grid do not keep
// each other up once the grid fits again.
void StringGrid::updateScrollBars()
{
    const QSize full = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool needH = colCount_ > fitting(full.width(), true);
    bool needV = rowCount_ > fitting(full.height(), false);
    if (needH && !needV)
        needV = rowCount_ > fitting(full.height() - bar, false);
    if (needV && !needH)
        needH = colCount_ > fitting(full.width() - bar, true);
    const int visibleCols = fitting(full.width() - (needV ? bar : 0), true);
    const int visibleRows = fitting(full.height() - (needH ? bar : 0), false);

    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setPageStep(visibleCols);
    v->setPageStep(visibleRows);
    h->setRange(0, needH ? std::max(1, colCount_ - visibleCols) : 0);
    v->setRange(0, needV ? std::max(1, rowCount_ - visibleRows) : 0);
}

void StringGrid::scrollToCurrent()
{
    auto follow = [](QScrollBar* bar, int index, int visible) {
        if (index < bar->value())
            bar->setValue(index);
        else if (index >= bar->value() + visible)
            bar->setValue(index - visible + 1);
    };
    follow(horizontalScrollBar(), current_.col, fullyVisible(true));
    follow(verticalScrollBar(), current_.row, fullyVisible(false));
}

void StringGrid::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

void StringGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (!editorLoadedOnShow_) {
        editorLoadedOnShow_ = true;
        guardEvent([this] { loadEditor(); });
    }
}

// --- Drawing ----------------------------------------------------------------

// Where drawText puts a cell's text: inside these insets of its rectangle.
constexpr int kTextLeftInset = 2;
constexpr int kTextRightInset = 1;

bool StringGrid::fitsCell(const QString& text) const
{
    const QString drawn = drawnPart(text, colWidth_);
    if (drawn.size() < text.size())
        return false;
    // Drawn on one line, as drawText lays it out.
    QString line = drawn;
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    return fontMetrics().horizontalAdvance(line) <= colWidth_ - kTextLeftInset - kTextRightInset;
}

void StringGrid::showCellToolTip(GridCell at, const QString& text, QPoint globalPos)
{
    if (text.isEmpty() || fitsCell(text)) {
        QToolTip::hideText();
        return;
    }
    // Even a pasted megabyte shows as a tooltip of a few lines.
    constexpr qsizetype kMaxToolTipChars = 500;
    qsizetype kept = std::min(text.size(), kMaxToolTipChars);
    if (kept < text.size() && text.at(kept - 1).isHighSurrogate())
        --kept;
    QString shown = text.left(kept);
    if (shown.size() < text.size())
        shown += u'…';
    // Never read as markup: the text goes out escaped, its line breaks kept.
    const QString html = QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
                             .arg(shown.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    QToolTip::showText(globalPos, html, viewport(), cellRect(at.col, at.row));
}

bool StringGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        bool inside = false;
        const GridCell at = cellAt(help->pos(), &inside);
        guardEvent([&] {
            if (inside)
                showCellToolTip(at, cell(at.col, at.row), help->globalPos());
            else
                QToolTip::hideText();
        });
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void StringGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.fillRect(event->rect(), colours.color(QPalette::Base));

    const int firstCol = horizontalScrollBar()->value();
    const int firstRow = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int left = std::min(anchor_.col, current_.col);
    const int right = std::max(anchor_.col, current_.col);
    const int top = std::min(anchor_.row, current_.row);
    const int bottom = std::max(anchor_.row, current_.row);

    int lastX = 0;
    int lastY = 0;
    for (int r = firstRow; r < rowCount_; ++r) {
        for (int c = firstCol; c < colCount_; ++c) {
            const QRect rect = cellRect(c, r);
            if (rect.left() >= width || rect.top() >= height)
                break;
            lastX = std::max(lastX, rect.right() + 1 + lineWidth_);
            lastY = std::max(lastY, rect.bottom() + 1 + lineWidth_);
            if (!rect.intersects(event->rect()))
                continue;
            const bool highlighted = c >= left && c <= right && r >= top && r <= bottom
                                     && GridCell{c, r} != current_;
            if (highlighted)
                painter.fillRect(rect, colours.color(QPalette::Highlight));
            painter.setPen(colours.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(rect.adjusted(kTextLeftInset, 0, -kTextRightInset, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             drawnPart(cell(c, r), colWidth_));
        }
    }
    if (lineWidth_ > 0) {
        for (int c = firstCol; c < colCount_; ++c) {
            const int x = cellRect(c, firstRow).right() + 1;
            if (x >= width)
                break;
            painter.fillRect(x, 0, lineWidth_, lastY, kLineColor);
        }
        for (int r = firstRow; r < rowCount_; ++r) {
            const int y = cellRect(firstCol, r).bottom() + 1;
            if (y >= height)
                break;
            painter.fillRect(0, y, lastX, lineWidth_, kLineColor);
        }
    }
}

// --- Focus and keys ---------------------------------------------------------

bool StringGrid::isFocusedControl() const
{
    const QWidget* focused = window()->focusWidget();
    return focused && (focused == this || isAncestorOf(focused));
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // A mouse press decides itself where the focus goes: into the editor on
    // the current cell, or to the grid while the editor is hidden.
    if (!takingFocus_ && event->reason() != Qt::MouseFocusReason && editor_->isVisible())
        editor_->setFocus(event->reason());
}

bool StringGrid::event(QEvent* event)
{
    if (keepGridKeys(event, [this](QKeyEvent* key) { keyPressEvent(key); }))
        return true;
    return QAbstractScrollArea::event(event);
}

void StringGrid::raiseKeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    if (onKeyDown)
        onKeyDown(key, modifiers);
}

bool StringGrid::raiseUndo()
{
    bool handled = false;
    if (onUndo)
        onUndo(handled);
    return handled;
}

void StringGrid::handleGridKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isMoveKey(key))
        return;
    const GridCell target = moveTarget(key, modifiers, current_, colCount_, rowCount_);
    selectCell(target, movesKeepAnchor(key, modifiers));
}

void StringGrid::sendKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        modifiers |= Qt::ShiftModifier;
    }
    raiseKeyDown(key, modifiers);
    if (key != 0)
        handleGridKey(key, modifiers);
}

// Keys that reach the grid itself, in the moment when it has the focus while
// its editor does not: the grid's keys as usual, and a typed character
// reloads the editor and is typed into it.
void StringGrid::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    const KeyDown down = keyDownOf(*event);
    int key = down.key;
    const bool handled = guardEvent([&] {
        raiseKeyDown(key, down.modifiers);
        if (key != 0)
            handleGridKey(key, down.modifiers);
    });
    if (!handled || key == 0 || isMoveKey(key) || isEnterKey(key) || key == Qt::Key_Escape)
        return;
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return;
    guardEvent([&] {
        editorHeldBack_ = false;
        loadEditor();
        editor_->setFocus(Qt::OtherFocusReason);
        editor_->typeKey(event);
    });
    event->accept();
}

// --- Mouse ------------------------------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    guardEvent([&] {
        const QPoint pos = event->position().toPoint();
        bool inside = false;
        GridCell hit = cellAt(pos, &inside);
        const bool left = event->button() == Qt::LeftButton;
        if (left && inside && hit == current_ && !editorHeldBack_) {
            editor_->setFocus(Qt::MouseFocusReason);
            return;
        }
        // Taking the focus can resize the grid (the order box, when left,
        // brings a typed order into range), so the pressed cell is the one
        // under the pointer afterwards.
        holdBackEditor();
        hit = cellAt(pos, &inside);
        if (left && inside)
            selectCell(hit, false);
    });
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    releaseEditor();
}

void StringGrid::releaseEditor()
{
    if (!editorHeldBack_)
        return;
    guardEvent([this] {
        editorHeldBack_ = false;
        loadEditor();
    });
}

// Dragging selects no block.
void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

// --- Context menu -----------------------------------------------------------

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    guardEvent([&] {
        // From the Menu key the menu opens over the current cell.
        const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                              ? viewport()->mapToGlobal(cellRect(current_.col, current_.row).center())
                              : event->globalPos();
        showContextMenu(at, nullptr);
    });
}

void StringGrid::showContextMenu(QPoint globalPos, QMenu* menu)
{
    const QPointer<QMenu> shown(menu ? menu : new QMenu(this));
    const QPointer<StringGrid> self(this);
    if (onContextMenu)
        onContextMenu();
    QList<QAction*> own;
    for (QAction* action : actions())
        if (action->isVisible())
            own << action;
    if (!own.isEmpty()) {
        if (!shown->isEmpty())
            shown->addSeparator();
        shown->addActions(own);
    }
    if (!shown->isEmpty())
        shown->exec(globalPos);
    // The menu's own loop may have seen the window go.
    delete shown.data();
    if (!self)
        return;
    // The release of the press that opened the menu went to the menu, so the
    // editor that the press hid comes back here.
    if (editorHeldBack_) {
        editorHeldBack_ = false;
        loadEditor();
    }
}

// --- Wheel ------------------------------------------------------------------

// Wheel input over the grid's window goes to the focused control: while the
// grid (or its editor) has the focus it takes the wheel wherever the pointer
// is; otherwise the wheel over the grid does nothing at all.
bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the editor's own margins (outside its text area) that hid
    // it leaves the toolkit without a widget to give the release to, so that
    // release reaches no widget at all. The window still sees it: once its
    // delivery is over, the editor comes back if nothing else brought it.
    if (event->type() == QEvent::MouseButtonRelease && editorHeldBack_
        && watched == window()->windowHandle())
        QMetaObject::invokeMethod(this, [this] { releaseEditor(); }, Qt::QueuedConnection);
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window())
        return false;
    const bool overGrid = target == this || isAncestorOf(target);
    if (!isFocusedControl())
        return overGrid;
    auto* wheel = static_cast<QWheelEvent*>(event);
    wheel->accept();
    guardEvent([&] { handleWheel(wheel); });
    return true;
}

void StringGrid::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void StringGrid::handleWheel(QWheelEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    int delta = event->angleDelta().y();
    // Some platforms turn a wheel held with Alt into a sideways one.
    if (delta == 0 && modifiers.testFlag(Qt::AltModifier))
        delta = event->angleDelta().x();
    wheelAccumulator_ += std::clamp(delta, -kMaxWheelDelta, kMaxWheelDelta);
    const QPoint mousePos = event->globalPosition().toPoint();
    while (std::abs(wheelAccumulator_) >= kWheelNotch) {
        const bool down = wheelAccumulator_ < 0;
        wheelAccumulator_ += down ? kWheelNotch : -kWheelNotch;
        wheelStep(down, modifiers, mousePos);
    }
}

// One step: the window's handler first, then, unless it took the step, the
// grid's own move one row down or up.
void StringGrid::wheelStep(bool down, Qt::KeyboardModifiers modifiers, QPoint mousePos)
{
    bool handled = false;
    const auto& handler = down ? onMouseWheelDown : onMouseWheelUp;
    if (handler)
        handler(modifiers, mousePos, handled);
    if (handled)
        return;
    if (down && current_.row < rowCount_ - 1)
        selectCell({current_.col, current_.row + 1}, false);
    else if (!down && current_.row > 0)
        selectCell({current_.col, current_.row - 1}, false);
}

} // namespace kvadrik::ui
