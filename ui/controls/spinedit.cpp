// The order box's text and value: reading, clamped writes, steps, the change
// notification and leaving the box. The arrow buttons are in
// spinedit_arrows.cpp.
#include "ui/controls/spinedit.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>

#include "ui/boundary/eventguard.h"
#include "ui/controls/integertext.h"
#include "ui/controls/spinlineedit.h"

namespace kvadrik::ui {

SpinEdit::SpinEdit(QWidget* parent) : QWidget(parent), edit_(new SpinLineEdit(this)), repeatTimer_(new QTimer(this))
{
    onRefuse = [] { QApplication::beep(); };

    // The box takes the focus by Tab and by click, never by the wheel, and
    // hands it to its text.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_);
    edit_->setFrame(false);
    // The line edit keeps Qt's limit of 32767 characters, so a pasted
    // megabyte is cut there; the reading of the value copes with any length.

    connect(edit_, &QLineEdit::textChanged, this, [this] {
        // Our own writes notify on their own, outside Qt's frames, so that
        // an error reaches the writer.
        if (!writingText_)
            guardEvent([this] { notifyChange(); });
    });
    edit_->onStepKey = [this](int direction) { step(direction); };
    edit_->onLeave = [this] { leave(); };
    edit_->onFocusChange = [this] { update(); };
    edit_->onRefuse = [this] {
        if (onRefuse)
            onRefuse();
    };

    repeatTimer_->setSingleShot(true);
    connect(repeatTimer_, &QTimer::timeout, this, [this] { repeatHeldArrow(); });

    placeLineEdit();
}

SpinEdit::~SpinEdit() = default;

void SpinEdit::setMinValue(int value)
{
    min_ = value;
}
void SpinEdit::setMaxValue(int value)
{
    max_ = value;
}
void SpinEdit::setIncrement(int value)
{
    increment_ = value;
}
int SpinEdit::minValue() const
{
    return min_;
}
int SpinEdit::maxValue() const
{
    return max_;
}
int SpinEdit::increment() const
{
    return increment_;
}

int SpinEdit::value() const
{
    return readInteger(edit_->text()).value_or(min_);
}

qint64 SpinEdit::clamped(qint64 value) const
{
    // Equal bounds mean "no range": the value is kept as it is, within what
    // the text can denote.
    if (min_ == max_)
        return std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (value < min_)
        return min_;
    if (value > max_)
        return max_;
    return value;
}

void SpinEdit::setValue(qint64 value)
{
    const QString text = QString::number(clamped(value));
    if (text != edit_->text())
        replaceText(text);
}

void SpinEdit::step(int direction)
{
    setValue(qint64(value()) + qint64(direction) * increment_);
}

QString SpinEdit::text() const
{
    return edit_->text();
}

void SpinEdit::setText(const QString& text)
{
    if (text != edit_->text())
        replaceText(text);
}

void SpinEdit::replaceText(const QString& text)
{
    const QString before = edit_->text();
    {
        const QScopedValueRollback writing(writingText_, true);
        edit_->setText(text);
    }
    // The line edit keeps at most its maximum length, so what it holds may
    // still equal what it held.
    if (edit_->text() != before)
        notifyChange();
}

void SpinEdit::notifyChange()
{
    if (onChange)
        onChange();
}

void SpinEdit::leave()
{
    // An out-of-range number is brought into range; a text that is no
    // number, or an in-range number written otherwise ("05"), stays.
    const int v = value();
    if (clamped(v) != v)
        setValue(v);
}

QLineEdit* SpinEdit::lineEdit() const
{
    return edit_;
}

} // namespace kvadrik::ui
