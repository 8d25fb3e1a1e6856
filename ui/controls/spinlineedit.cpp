// The order box's keys and focus: which typed characters reach the text, the
// Up and Down steps, Enter going on to the window, leaving the box, and its
// pastes and drops.
#include "ui/controls/spinlineedit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "core/decimalseparator.h"
#include "ui/boundary/eventguard.h"
#include "ui/controls/plainpaste.h"

namespace kvadrik::ui {
namespace {

bool isControlCharacter(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// Only what could be part of a typed number gets in: digits, the signs and
// the decimal separator in force. Control characters (Backspace, the Ctrl
// shortcuts) are not typed text and always pass.
bool mayBeTyped(QStringView text)
{
    const QString separator = QString::fromStdString(kvadrik::decimalSeparator());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (isControlCharacter(c) || (u >= u'0' && u <= u'9') || u == u'+' || u == u'-') {
            ++i;
        } else if (!separator.isEmpty() && text.sliced(i).startsWith(separator)) {
            i += separator.size(); // one character, perhaps a surrogate pair
        } else {
            return false;
        }
    }
    return true;
}

// A key whose text would be inserted. With Ctrl (and no Alt, which together
// with Ctrl is AltGr) the key is a shortcut, whatever text the platform
// attaches to it.
bool typesText(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier))
        return false;
    for (const QChar c : text)
        if (!isControlCharacter(c))
            return true;
    return false;
}

// The standard menu's Paste: named "edit-paste", and in any case shown with
// the paste shortcut after a tab.
bool isPasteAction(const QAction& action)
{
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return action.objectName() == u"edit-paste" || (!shortcut.isEmpty() && action.text().endsWith(u'\t' + shortcut));
}

constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

} // namespace

SpinLineEdit::SpinLineEdit(QWidget* parent) : QLineEdit(parent) {}

void SpinLineEdit::keyPressEvent(QKeyEvent* event)
{
    guardEvent([&] { handleKey(event); });
}

void SpinLineEdit::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!(event->modifiers() & kShiftCtrlAlt)) {
            // Not ours: the window clicks its default button with the order
            // exactly as it stands typed.
            event->ignore();
            return;
        }
        // With Shift the Enter character itself would be typed, and it is
        // not one the box takes; with Ctrl or Alt nothing happens.
        if ((event->modifiers() & kShiftCtrlAlt) == Qt::ShiftModifier)
            refuse();
        event->accept();
        return;
    case Qt::Key_Escape:
        // Esc means nothing here; above all it must not reach the grid's
        // clearing of the cells.
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        if (onStepKey)
            onStepKey(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteFrom(QClipboard::Clipboard);
        return;
    }

    if (typesText(*event) && !mayBeTyped(event->text())) {
        refuse();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);

    // The caret keys stay in the box even at the ends of the text: the
    // window would otherwise take them to move the focus.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->accept();
        break;
    default:
        break;
    }
}

void SpinLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    guardEvent([&] {
        if (event->commitString().isEmpty() || mayBeTyped(event->commitString())) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        refuse();
        // Keep the composition's own state, drop what it wanted to insert.
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutCommit);
    });
}

void SpinLineEdit::focusInEvent(QFocusEvent* event)
{
    guardEvent([&] {
        QLineEdit::focusInEvent(event);
        // Tabbing in selects everything so that typing replaces the order;
        // a click only places the caret.
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            selectAll();
        if (onFocusChange)
            onFocusChange();
    });
}

void SpinLineEdit::focusOutEvent(QFocusEvent* event)
{
    guardEvent([&] {
        QLineEdit::focusOutEvent(event);
        if (onFocusChange)
            onFocusChange();
        if (leavesForAnotherControl(event->reason()) && onLeave)
            onLeave();
    });
}

bool SpinLineEdit::leavesForAnotherControl(Qt::FocusReason reason) const
{
    // The window losing activation, or a context menu opening, takes the
    // focus away only for a while: the box is not left.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // By the time the focus-out arrives the application already names the
    // new focus widget.
    const QWidget* next = QApplication::focusWidget();
    return next && next != this && next->window() == window();
}

void SpinLineEdit::refuse()
{
    if (onRefuse)
        onRefuse();
}

} // namespace kvadrik::ui

namespace kvadrik::ui {

namespace {

// A cell copied from a spreadsheet comes with the line break that ends its
// row ("5\n"); kept, it would stay invisible in the box while the order reads
// as no integer. Only that one break goes: "5\n\n" keeps one.
QString withoutFinalLineBreak(QString text)
{
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace

// Pasted text is taken unfiltered but for one final line break (only the
// edit's length limit applies); a clipboard without plain text changes
// nothing.
void SpinLineEdit::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString text = withoutFinalLineBreak(plainTextOf(QGuiApplication::clipboard()->mimeData(mode)));
    if (!text.isEmpty())
        insert(text);
}

void SpinLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // Where the desktop has a selection clipboard the middle button pastes it.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        guardEvent([this] {
            deselect();
            pasteFrom(QClipboard::Selection);
        });
        return;
    }
    guardEvent([&] { QLineEdit::mouseReleaseEvent(event); });
}

void SpinLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    guardEvent([&] {
        const QPointer<QMenu> menu(createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            if (isPasteAction(*action)) {
                // Whatever the line edit bound it to gives way to our paste.
                disconnect(action, nullptr, this, nullptr);
                connect(action, &QAction::triggered, this,
                        [this] { guardEvent([this] { pasteFrom(QClipboard::Clipboard); }); });
            }
        }
        menu->exec(event->globalPos());
        delete menu.data();
    });
}

// A dragged file is the window's to open; other drags bring their plain text.
void SpinLineEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesLocalFile(event->mimeData()) || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void SpinLineEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (carriesLocalFile(event->mimeData()) || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void SpinLineEdit::dropEvent(QDropEvent* event)
{
    guardEvent([&] {
        const QString text =
            carriesLocalFile(event->mimeData()) ? QString() : withoutFinalLineBreak(plainTextOf(event->mimeData()));
        if (text.isEmpty()) {
            event->ignore();
            return;
        }
        // The line edit places the text where it was dropped; it gets the
        // plain text alone, in data of our own.
        QMimeData plain;
        plain.setText(text);
        QDropEvent copy(event->position(), event->possibleActions(), &plain, event->buttons(), event->modifiers());
        copy.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&copy);
        event->setDropAction(copy.dropAction());
        event->setAccepted(copy.isAccepted());
    });
}

} // namespace kvadrik::ui
