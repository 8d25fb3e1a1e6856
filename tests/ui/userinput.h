// What a user does in a window test, as the platform would deliver it: keys
// to the focused widget, a wheel message to a widget, and where the caret of
// an edit box stands afterwards.
#pragma once

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

namespace kvadrik::testing {

inline void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

inline void typeText(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// One wheel message with the pointer near the widget's top-left corner;
// delta is in eighths of a degree (a standard notch is 120).
inline void turnWheel(QWidget* over, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF pos(5, 5);
    QWheelEvent event(pos, over->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &event);
}

inline bool caretAtEndUnselected(const QPlainTextEdit& editor)
{
    const QTextCursor cursor = editor.textCursor();
    return !cursor.hasSelection() && cursor.position() == editor.toPlainText().size();
}

} // namespace kvadrik::testing
