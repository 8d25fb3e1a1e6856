// The cell editor's key routing, selection toggle, commit of changes, and
// its pastes and drops.
#include "ui/controls/celleditor.h"

#include <algorithm>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTextCursor>

#include "ui/boundary/eventguard.h"
#include "ui/controls/gridmoves.h"
#include "ui/controls/plainpaste.h"
#include "ui/controls/stringgrid.h"

namespace kvadrik::ui {

KeyDown keyDownOf(const QKeyEvent& event)
{
    constexpr Qt::KeyboardModifiers kCounted =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    KeyDown down{event.key(), event.modifiers() & kCounted};
    if (down.key == Qt::Key_Backtab) {
        down.key = Qt::Key_Tab;
        down.modifiers |= Qt::ShiftModifier;
    }
    return down;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isKeptKey(int key)
{
    if (isMoveKey(key) || isEnterKey(key))
        return true;
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_F2:
        return true;
    default:
        return false;
    }
}

CellEditor::CellEditor(StringGrid* grid, QWidget* parent) : QPlainTextEdit(parent), grid_(grid)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);
    // Not a stop of the window's Tab order: the grid is, and hands the focus on.
    setFocusPolicy(Qt::ClickFocus);
    // The margins that centre the first line lie outside the text area.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            guardEvent([this] { grid_->commitEditor(); });
    });
}

QString CellEditor::text() const
{
    return toPlainText();
}

void CellEditor::load(const QString& text)
{
    loading_ = true;
    const auto done = qScopeGuard([this] { loading_ = false; });
    setPlainText(text);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CellEditor::typeKey(QKeyEvent* event)
{
    QPlainTextEdit::keyPressEvent(event);
}

void CellEditor::insertText(const QString& text)
{
    textCursor().insertText(text);
    ensureCursorVisible();
}

// A dragged file is the window's to open, not a path to type into the cell.
bool CellEditor::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && !carriesLocalFile(source);
}

// The toolkit's own insertion would look at rich text and at the first of
// the formats offered, which a clipboard whose owner has just gone no longer
// has; only plain text is taken, and an empty one changes nothing.
void CellEditor::insertFromMimeData(const QMimeData* source)
{
    guardEvent([&] {
        if (carriesLocalFile(source))
            return;
        const QString text = plainTextOf(source);
        if (!text.isEmpty())
            grid_->pasteIntoEditor(text);
    });
}

// The editor's own edit commands, less its paste: the grid's commands that
// follow them hold the one "Вставить", which pastes the same way.
void CellEditor::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    guardEvent([&] {
        QMenu* menu = createStandardContextMenu();
        for (QAction* action : menu->actions())
            if (action->objectName() == u"edit-paste")
                menu->removeAction(action);
        grid_->showContextMenu(event->globalPos(), menu);
    });
}

bool CellEditor::event(QEvent* event)
{
    if (keepGridKeys(event, [this](QKeyEvent* key) { keyPressEvent(key); }))
        return true;
    if (event->type() == QEvent::ToolTip) {
        showToolTip(static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    return QPlainTextEdit::event(event);
}

bool CellEditor::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        showToolTip(static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void CellEditor::showToolTip(QPoint globalPos)
{
    guardEvent([&] { grid_->showCellToolTip(grid_->editorCell_, text(), globalPos); });
}

// Left and Home leave the text only from its start, Right and End only from
// its end, and then only while nothing or all of it is selected; with Ctrl
// they always move between cells.
bool CellEditor::goesToGrid(int key, Qt::KeyboardModifiers modifiers) const
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const QTextCursor cursor = textCursor();
    const int length = document()->characterCount() - 1;
    const bool nothingOrAll =
        !cursor.hasSelection() || (cursor.selectionStart() == 0 && cursor.selectionEnd() == length);
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Home:
        return ctrl || (cursor.position() == 0 && nothingOrAll);
    case Qt::Key_Right:
    case Qt::Key_End:
        return ctrl || (cursor.position() == length && nothingOrAll);
    case Qt::Key_Insert:
        return !modifiers.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    case Qt::Key_Delete:
        return ctrl;
    default:
        return false;
    }
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    const KeyDown down = keyDownOf(*event);
    const bool toGrid = goesToGrid(down.key, down.modifiers);
    int key = down.key;
    const bool handled = guardEvent([&] {
        grid_->raiseKeyDown(key, down.modifiers);
        if (key != 0 && toGrid)
            grid_->handleGridKey(key, down.modifiers);
    });
    if (key == 0)
        return;
    // Enter never breaks the line, with or without Ctrl: it toggles the
    // selection, and does so even after a failed calculation, as the key's
    // character was already on its way when the calculation ran.
    if (isEnterKey(down.key)) {
        guardEvent([this] { toggleSelection(); });
        return;
    }
    if (!handled || toGrid)
        return;
    guardEvent([&] {
        if (down.key == Qt::Key_F2)
            caretToEnd();
        else if (event->matches(QKeySequence::Undo) && grid_->raiseUndo())
            return;
        else
            QPlainTextEdit::keyPressEvent(event);
    });
    event->accept();
}

void CellEditor::toggleSelection()
{
    QTextCursor cursor = textCursor();
    const int length = document()->characterCount() - 1;
    const bool whole = cursor.hasSelection() && cursor.selectionStart() == 0 && cursor.selectionEnd() == length;
    if (length == 0 || whole) {
        caretToEnd();
        return;
    }
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CellEditor::caretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void CellEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    centreFirstLine();
}

void CellEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        centreFirstLine();
}

// The first line sits where the grid draws a cell's text: a small inset from
// the left, centred from top to bottom.
void CellEditor::centreFirstLine()
{
    const int line = fontMetrics().height();
    const int top = std::max(0, (height() - line) / 2);
    setViewportMargins(2, top, 0, 0);
}

// The grid routes the wheel itself; the editor never scrolls its text by it.
void CellEditor::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

// A press the editor passes on (any but the left button) reaches the grid,
// which hides the editor until the release; but the release still comes
// here, to the widget that was pressed. The grid shows the editor again, and
// then the middle button pastes the selection where the desktop keeps one:
// the toolkit's own paste on that release never runs, as the editor was
// hidden when it came.
void CellEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isHidden()) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    grid_->releaseEditor();
    if (event->button() != Qt::MiddleButton || isHidden())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection())
        insertFromMimeData(clipboard->mimeData(QClipboard::Selection));
}

} // namespace kvadrik::ui
