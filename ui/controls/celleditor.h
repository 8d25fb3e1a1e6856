// The grid's cell editor: a borderless multi-line edit over the current cell.
// It decides which key-downs are the grid's (moves, Esc) and which are its
// own (typing, caret moves within the text), raises the grid's key-down event
// once for each, and commits every change of its text into its cell at once.
// Pastes and drops come in as plain text only, and go to the grid first.
#pragma once

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace kvadrik::ui {

class StringGrid;

class CellEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CellEditor(StringGrid* grid, QWidget* parent);

    QString text() const;
    // Shows text with all of it selected and the caret at its end. Not a
    // change of the user's: nothing is committed, and the undo history of
    // the previous cell is dropped.
    void load(const QString& text);
    // Types a key as the edit box's own handling would, after the grid has
    // already raised its key-down for it.
    void typeKey(QKeyEvent* event);
    // Inserts text at the caret, over the selection, as an ordinary paste.
    void insertText(const QString& text);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Every paste (keys, context menu, middle click) and drop ends here.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool goesToGrid(int key, Qt::KeyboardModifiers modifiers) const;
    // The grid's tooltip for the editor's cell, with the text it shows.
    void showToolTip(QPoint globalPos);
    void toggleSelection();
    void caretToEnd();
    void centreFirstLine();

    StringGrid* grid_;
    bool loading_ = false;
};

// The key-down as the grid's event reports it: Backtab becomes Tab with
// Shift, and only Shift, Ctrl, Alt and Meta count as modifiers.
struct KeyDown {
    int key;
    Qt::KeyboardModifiers modifiers;
};
KeyDown keyDownOf(const QKeyEvent& event);

bool isEnterKey(int key);
// Keys the grid and its editor keep from the window's own key handling
// (default button, focus moves) and from its shortcuts.
bool isKeptKey(int key);

// The part of event() that the grid and its editor share: a kept key's
// shortcut check is accepted, so no shortcut takes it, and Tab and Shift+Tab
// go to keyPress instead of moving the focus. True when event was handled.
template <typename KeyPress> bool keepGridKeys(QEvent* event, KeyPress keyPress)
{
    if (event->type() == QEvent::ShortcutOverride && isKeptKey(static_cast<QKeyEvent*>(event)->key())) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
            keyPress(keyEvent);
            return true;
        }
    }
    return false;
}

} // namespace kvadrik::ui
