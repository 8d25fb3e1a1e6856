// The text part of the order box: a line edit that refuses characters which
// cannot belong to a number, steps the value with Up and Down, lets Enter
// through to the window, and tells the box when the focus leaves it for
// another control of the window. What a step or a leave does is the box's.
// Pastes and drops come in as plain text only, by the box's own paste.
#pragma once

#include <functional>

#include <QClipboard>
#include <QLineEdit>

namespace kvadrik::ui {

class SpinLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SpinLineEdit(QWidget* parent = nullptr);

    // Up (+1) or Down (-1) was pressed.
    std::function<void(int direction)> onStepKey;
    // The focus went from here to another control of the same window.
    std::function<void()> onLeave;
    // The focus came or went, for whatever reason (the box redraws its frame).
    std::function<void()> onFocusChange;
    // A typed character was refused.
    std::function<void()> onRefuse;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The line edit's pastes (keys, context menu, middle click) and drops,
    // all through pasteFrom.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void handleKey(QKeyEvent* event);
    bool leavesForAnotherControl(Qt::FocusReason reason) const;
    void refuse();
    void pasteFrom(QClipboard::Mode mode);
};

} // namespace kvadrik::ui
