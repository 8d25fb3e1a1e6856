// What the grid does with input: the focus, which it hands on to its editor;
// the keys, raised as onKeyDown and then the moves of the key table; the
// mouse, whose press selects a cell; the context menu with the grid's
// commands; and the wheel, turned into whole steps of onMouseWheelDown and
// onMouseWheelUp.
#include "ui/controls/stringgrid.h"

#include <algorithm>
#include <cstdlib>

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

#include "ui/boundary/eventguard.h"
#include "ui/controls/celleditor.h"
#include "ui/controls/gridmoves.h"

namespace kvadrik::ui {
namespace {

// One notch of a standard wheel.
constexpr int kWheelNotch = 120;
// A message never counts for more than this: no real wheel reports so much
// at once, and a forged delta must not keep the grid stepping for minutes.
constexpr int kMaxWheelDelta = 100 * kWheelNotch;

} // namespace

// --- Focus ------------------------------------------------------------------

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

// --- Keys -------------------------------------------------------------------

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
    const GridCell target = moveTarget(key, modifiers, sheet_.current(), sheet_.colCount(), sheet_.rowCount());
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
        if (left && inside && hit == sheet_.current() && !editorHeldBack_) {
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
        const GridCell current = sheet_.current();
        const QPoint at = event->reason() == QContextMenuEvent::Keyboard
            ? viewport()->mapToGlobal(cellRect(current.col, current.row).center())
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
    if (event->type() == QEvent::MouseButtonRelease && editorHeldBack_ && watched == window()->windowHandle())
        QMetaObject::invokeMethod(
            this, [this] { releaseEditor(); }, Qt::QueuedConnection);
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
    // Read after the handler, which may have changed the counts.
    const GridCell current = sheet_.current();
    if (down && current.row < sheet_.rowCount() - 1)
        selectCell({current.col, current.row + 1}, false);
    else if (!down && current.row > 0)
        selectCell({current.col, current.row - 1}, false);
}

} // namespace kvadrik::ui
