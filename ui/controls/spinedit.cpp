// Placeholder order box: a line edit; the arrows and rules are being written.
#include "spinedit.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLineEdit>

namespace kvadrik::ui {

SpinEdit::SpinEdit(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textChanged, this, [this] { if (onChange) onChange(); });
}
SpinEdit::~SpinEdit() = default;
void SpinEdit::setMinValue(int value) { min_ = value; }
void SpinEdit::setMaxValue(int value) { max_ = value; }
void SpinEdit::setIncrement(int value) { increment_ = value; }
int SpinEdit::minValue() const { return min_; }
int SpinEdit::maxValue() const { return max_; }
int SpinEdit::increment() const { return increment_; }
int SpinEdit::value() const
{
    bool ok = false;
    const int v = edit_->text().toInt(&ok);
    return ok ? v : min_;
}
void SpinEdit::setValue(int value)
{
    const QString text = QString::number(std::clamp(value, min_, max_));
    if (text != edit_->text()) edit_->setText(text);
}
QString SpinEdit::text() const { return edit_->text(); }
void SpinEdit::setText(const QString& text) { edit_->setText(text); }
QLineEdit* SpinEdit::lineEdit() const { return edit_; }

} // namespace kvadrik::ui
