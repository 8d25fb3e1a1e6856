// The order box's frame and arrow buttons, drawn with the style's spin-box
// parts: a step on release over the pressed arrow, and the repeat while it
// is held (after the delay, then once per interval, paused while the
// pointer is off the arrow).
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>

#include "ui/boundary/eventguard.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/spinlineedit.h"

namespace kvadrik::ui {

QStyleOptionSpinBox SpinEdit::styleOption() const
{
    QStyleOptionSpinBox option;
    option.initFrom(this);
    option.frame = true;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    // Both arrows stay usable at the limits: a step there simply writes the
    // limit again.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.activeSubControls = QStyle::SC_None;
    option.state &= ~QStyle::State_Sunken;
    if (edit_->hasFocus())
        option.state |= QStyle::State_HasFocus;
    if (heldArrow_ != Arrow::None && pointerOnHeldArrow_) {
        option.activeSubControls = heldArrow_ == Arrow::Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
        option.state |= QStyle::State_Sunken;
    }
    return option;
}

QRect SpinEdit::upButtonRect() const
{
    const QStyleOptionSpinBox option = styleOption();
    return style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
}

QRect SpinEdit::downButtonRect() const
{
    const QStyleOptionSpinBox option = styleOption();
    return style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
}

SpinEdit::Arrow SpinEdit::arrowAt(QPoint pos) const
{
    if (upButtonRect().contains(pos))
        return Arrow::Up;
    if (downButtonRect().contains(pos))
        return Arrow::Down;
    return Arrow::None;
}

void SpinEdit::placeLineEdit()
{
    const QStyleOptionSpinBox option = styleOption();
    edit_->setGeometry(style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this));
}

QSize SpinEdit::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QSize text(metrics.horizontalAdvance(QStringLiteral("188")) + 4, edit_->sizeHint().height());
    const QStyleOptionSpinBox option = styleOption();
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QSize SpinEdit::minimumSizeHint() const
{
    return sizeHint();
}

void SpinEdit::setRepeatTiming(int delayMs, int intervalMs)
{
    repeatDelay_ = delayMs;
    repeatInterval_ = intervalMs;
}

int SpinEdit::repeatDelay() const
{
    return repeatDelay_;
}
int SpinEdit::repeatInterval() const
{
    return repeatInterval_;
}

void SpinEdit::paintEvent(QPaintEvent*)
{
    guardEvent([this] {
        QPainter painter(this);
        const QStyleOptionSpinBox option = styleOption();
        style()->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, this);
    });
}

void SpinEdit::resizeEvent(QResizeEvent*)
{
    guardEvent([this] { placeLineEdit(); });
}

void SpinEdit::changeEvent(QEvent* event)
{
    guardEvent([&] {
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::FontChange:
            placeLineEdit();
            break;
        case QEvent::EnabledChange:
            if (!isEnabled())
                releaseArrow();
            break;
        case QEvent::ActivationChange:
            // The release would go elsewhere: a held arrow ends here.
            if (!isActiveWindow())
                releaseArrow();
            break;
        default:
            break;
        }
        QWidget::changeEvent(event);
    });
}

void SpinEdit::hideEvent(QHideEvent* event)
{
    guardEvent([&] {
        releaseArrow();
        QWidget::hideEvent(event);
    });
}

void SpinEdit::mousePressEvent(QMouseEvent* event)
{
    guardEvent([&] {
        if (event->button() != Qt::LeftButton || heldArrow_ != Arrow::None)
            return;
        const Arrow arrow = arrowAt(event->position().toPoint());
        if (arrow == Arrow::None)
            return;
        if (!edit_->hasFocus())
            edit_->setFocus(Qt::MouseFocusReason);
        heldArrow_ = arrow;
        pointerOnHeldArrow_ = true;
        repeatTimer_->start(repeatDelay_);
        update();
    });
}

void SpinEdit::mouseMoveEvent(QMouseEvent* event)
{
    guardEvent([&] {
        if (heldArrow_ == Arrow::None)
            return;
        // Off the arrow the repeat ticks on but makes no step, so coming
        // back resumes it at the next tick.
        const bool onArrow = arrowAt(event->position().toPoint()) == heldArrow_;
        if (onArrow == pointerOnHeldArrow_)
            return;
        pointerOnHeldArrow_ = onArrow;
        update();
    });
}

void SpinEdit::mouseReleaseEvent(QMouseEvent* event)
{
    guardEvent([&] {
        if (event->button() != Qt::LeftButton || heldArrow_ == Arrow::None)
            return;
        const Arrow arrow = heldArrow_;
        const bool onArrow = arrowAt(event->position().toPoint()) == arrow;
        releaseArrow();
        if (onArrow)
            step(arrow == Arrow::Up ? 1 : -1);
    });
}

void SpinEdit::repeatHeldArrow()
{
    if (heldArrow_ == Arrow::None)
        return;
    // The timer stays stopped while the step runs: an error box opened from
    // inside it must not be followed by more ticks.
    const bool stepped = guardEvent([this] {
        if (pointerOnHeldArrow_)
            step(heldArrow_ == Arrow::Up ? 1 : -1);
    });
    if (!stepped) {
        releaseArrow(); // an error ends the press, as it ends any drag
        return;
    }
    if (heldArrow_ != Arrow::None)
        repeatTimer_->start(repeatInterval_);
}

void SpinEdit::releaseArrow()
{
    repeatTimer_->stop();
    if (heldArrow_ == Arrow::None)
        return;
    heldArrow_ = Arrow::None;
    pointerOnHeldArrow_ = false;
    update();
}

} // namespace kvadrik::ui
