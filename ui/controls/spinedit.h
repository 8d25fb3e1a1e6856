// The order box: an editable integer with an up/down arrow pair inside its
// right end. Its text is its only state; the value is read from the text on
// every use and is clamped only when written.
#pragma once

#include <functional>

#include <QWidget>

class QLineEdit;
class QStyleOptionSpinBox;
class QTimer;

namespace kvadrik::ui {

class SpinLineEdit;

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
    // the text already shown nothing happens, otherwise onChange runs before
    // this returns. Wide enough for value() ± increment() at either end of
    // the 32-bit range.
    void setValue(qint64 value);

    QString text() const;
    // Replaces the text as a paste would (unfiltered); onChange runs if it changed.
    void setText(const QString& text);

    QLineEdit* lineEdit() const;

    // A held arrow button steps once after the delay, then once per
    // interval (milliseconds; 400 and 100 unless changed).
    void setRepeatTiming(int delayMs, int intervalMs);
    int repeatDelay() const;
    int repeatInterval() const;

    // Where the arrow buttons are, in the box's coordinates.
    QRect upButtonRect() const;
    QRect downButtonRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Runs after every change of the text, whatever its cause. An error it
    // raises during a write (setValue, setText) goes back to the writer.
    std::function<void()> onChange;
    // Sounds when a typed character is refused: the desktop's beep.
    std::function<void()> onRefuse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Arrow { None, Up, Down };

    // Text and value.
    qint64 clamped(qint64 value) const;
    void step(int direction);
    void replaceText(const QString& text);
    void notifyChange();
    void leave();

    // Arrow buttons.
    QStyleOptionSpinBox styleOption() const;
    Arrow arrowAt(QPoint pos) const;
    void placeLineEdit();
    void repeatHeldArrow();
    void releaseArrow();

    SpinLineEdit* edit_;
    QTimer* repeatTimer_;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    bool writingText_ = false;

    Arrow heldArrow_ = Arrow::None;
    bool pointerOnHeldArrow_ = false;
    int repeatDelay_ = 400;
    int repeatInterval_ = 100;
};

} // namespace kvadrik::ui
