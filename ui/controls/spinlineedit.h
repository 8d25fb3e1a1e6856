// The text part of the order box: a line edit that refuses characters which
// cannot belong to a number, steps the value with Up and Down, lets Enter
// through to the window, and tells the box when the focus leaves it for
// another control of the window. What a step or a leave does is the box's.
#pragma once

#include <functional>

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

private:
    void handleKey(QKeyEvent* event);
    bool leavesForAnotherControl(Qt::FocusReason reason) const;
    void refuse();
};

} // namespace kvadrik::ui
