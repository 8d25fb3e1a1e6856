// The order box: an editable integer with an up/down arrow pair inside its
// right end. Its text is its only state; the value is read from the text on
// every use and is clamped only when written.
#pragma once

#include <functional>

#include <QWidget>

class QLineEdit;

namespace kvadrik::ui {

class SpinEdit : public QWidget {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);
    ~SpinEdit() override;

    void setMinValue(int value);
    void setMaxValue(int value);
    void setIncrement(int value);
    int minValue() const;
    int maxValue() const;
    int increment() const;

    // The integer the text denotes, in or out of range; minValue() when the
    // text denotes none. Never changes the text.
    int value() const;
    // Sets the text to the decimal form of the clamped value; when that equals
    // the text already shown nothing happens, otherwise onChange runs.
    void setValue(int value);

    QString text() const;
    // Replaces the text as a paste would (unfiltered); onChange runs if it changed.
    void setText(const QString& text);

    QLineEdit* lineEdit() const;

    // Runs after every change of the text, whatever its cause.
    std::function<void()> onChange;

private:
    QLineEdit* edit_;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
};

} // namespace kvadrik::ui
